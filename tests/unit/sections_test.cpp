#include <gtest/gtest.h>

#include "sections/closing.h"
#include "sections/opening.h"
#include "sections/problem.h"
#include "sections/program_units.h"
#include "sections/solver_call.h"
#include "tests/unit/test_state.h"
#include "writer/writers.h"

namespace vasko::unit {
namespace {

using Lines = std::vector<std::string>;

std::string entry(int k) { return "," + pad("P" + std::to_string(k), 6); }

// Entries first..last joined.
std::string entries(int first, int last) {
  std::string text;
  for (int k = first; k <= last; ++k) text += entry(k);
  return text;
}

struct CommonCase {
  int count;
  Lines lines;
};

TEST(ParameterCommon, SixEntriesOnTheFirstLineAndNineOnEachFurtherLine) {
  const std::string head = "      common/parm8z/ pi";
  const CommonCase cases[] = {
      {0, {head}},
      {1, {head + ",P1    "}},
      {6, {head + entries(1, 6), "     &"}},
      {7, {head + entries(1, 6), "     &" + entry(7)}},
      {15, {head + entries(1, 6), "     &" + entries(7, 15)}},
      {16, {head + entries(1, 6), "     &" + entries(7, 15), "     &" + entry(16)}},
      {24, {head + entries(1, 6), "     &" + entries(7, 15), "     &" + entries(16, 24)}},
  };
  for (const CommonCase& c : cases) {
    TestState t;
    for (int k = 1; k <= c.count; ++k) t.state().parameters.entries.push_back(entry(k));
    t.state().current = Output::SubScratch;
    write_parameter_common(t.state());
    EXPECT_EQ(t.sub_scratch(), c.lines) << c.count << " entries";
    for (const std::string& line : t.sub_scratch()) EXPECT_LE(line.size(), 72u);
  }
}

TEST(ParameterCommon, NamesInTheirSixCharacterFields) {
  TestState t;
  t.state().parameters.entries = {",A     ", ",BETA  "};
  write_parameter_common(t.state());
  EXPECT_EQ(t.main_f(), Lines{"      common/parm8z/ pi,A     ,BETA  "});
}

TEST(EquationGroup, OneLessThanNeqnUpToFour) {
  const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {99, 3}};
  for (const auto& [neqn, group] : cases) EXPECT_EQ(equation_group(neqn), group) << neqn;
}

TEST(ProblemLoop, DefaultNprobAndTheFirstLabelOfTheRun) {
  TestState t("\n");
  t.state().current = Output::MainScratch;
  EXPECT_EQ(write_problem_loop(t.state()), 78755);
  EXPECT_EQ(t.main_scratch(), (Lines{"      NPROB = 1", "      do 78755 iprob=1,nprob"}));
}

TEST(ProblemLoop, AnsweredNprobFollowsTheDefault) {
  TestState t("3\n");
  t.state().current = Output::MainScratch;
  write_problem_loop(t.state());
  EXPECT_EQ(t.main_scratch(), (Lines{"      NPROB = 1", "      NPROB =", "     & " + pad("3", 65),
                                     "      do 78755 iprob=1,nprob"}));
}

struct JumpCase {
  ProblemKind kind;
  bool linear;
  Lines lines;
};

TEST(ConvergenceJumps, DependOnTheProblemKind) {
  const std::string converged = "C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED";
  const JumpCase cases[] = {
      {ProblemKind::kSteadyState, true, {}},
      {ProblemKind::kSteadyState, false, {pad(converged, 78), "C      IF (.NOT.NCON8Z) GO TO 78760"}},
      {ProblemKind::kTimeDependent, true, {}},
      {ProblemKind::kTimeDependent, false, {}},
      {ProblemKind::kEigenvalue,
       true,
       {"      if (itype.eq.4) go to 78760", pad(converged, 78), "C      IF (.NOT.ECON8Z) GO TO 78760"}},
  };
  for (const JumpCase& c : cases) {
    TestState t;
    t.state().current = Output::MainScratch;
    write_convergence_jumps(t.state(), c.kind, c.linear, 78760);
    EXPECT_EQ(t.main_scratch(), c.lines) << static_cast<int>(c.kind) << " " << c.linear;
  }
}

TEST(WorkArrayParameters, WrittenIntoMainFWhichStaysCurrent) {
  TestState t;
  t.state().current = Output::MainScratch;
  write_work_array_parameters(t.state());
  EXPECT_EQ(t.state().current, Output::MainF);
  EXPECT_EQ(t.main_f(),
            (Lines{pad("C        DIMENSIONS OF WORK ARRAYS", 78),
                   pad("C        SET TO 1 FOR AUTOMATIC ALLOCATION", 78),
                   "      PARAMETER (IRWK8Z=           1)", "      PARAMETER (IIWK8Z=           1)"}));
  EXPECT_EQ(t.main_scratch(), Lines{});
}

TEST(Nsave, AskedOnlyForTimeDependentProblems) {
  {
    TestState t;
    t.state().current = Output::MainScratch;
    write_nsave(t.state(), ProblemKind::kSteadyState);
    EXPECT_EQ(t.state().current, Output::MainScratch);
    EXPECT_EQ(t.main_f(), Lines{"      PARAMETER (NSAVE = 1)"});
    EXPECT_EQ(t.main_scratch(),
              (Lines{pad("C        SOLUTION SAVED EVERY NOUT ITERATIONS", 78), "      NOUT = NSTEPS"}));
  }
  {
    TestState t("0\n50\n");
    t.state().current = Output::MainScratch;
    write_nsave(t.state(), ProblemKind::kTimeDependent);
    EXPECT_EQ(t.state().current, Output::MainScratch);
    EXPECT_EQ(t.main_f(), Lines{"      PARAMETER " + pad("(NSAVE = 50)", 22)});
    EXPECT_EQ(t.main_scratch(), Lines{});
    EXPECT_EQ(t.console(),
              (Lines{"  NSAVE =", "|---- Enter an integer value " + pad("in the range 1 to +INFINITY", 37),
                     "|---- Illegal input.  Re-enter integer " + pad("in the range 1 to +INFINITY", 37)}));
  }
}

TEST(FinishProgram, ScratchLinesFollowMainFPaddedToSeventyNineColumns) {
  TestState t;
  write_line(t.state(), "C direct line");
  t.state().parameters.entries = {",A     "};
  switch_output(t.state(), Output::MainScratch);
  write_statement(t.state(), "x = 1");
  switch_output(t.state(), Output::SubScratch);
  write_comment(t.state(), CommentStyle::kBoxComment, "box");
  write_statement(t.state(), "end");
  finish_program(t.state(), 78755);

  const Lines main_f = t.main_f();
  EXPECT_EQ(main_f, (Lines{"C direct line", "      common/parm8z/ pi,A     ", pad("      x = 1", 79),
                           pad("78755 continue", 79), pad("      call endgks", 79), pad("      stop", 79),
                           pad("      end", 79), "C" + std::string(78, '#'), pad("C     box", 78) + "#",
                           "C" + std::string(78, '#'), pad("      end", 79)}));
}

}  // namespace
}  // namespace vasko::unit
