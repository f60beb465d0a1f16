#include <gtest/gtest.h>

#include "sections/closing.h"
#include "sections/coefficients.h"
#include "sections/integer_choice.h"
#include "sections/opening.h"
#include "sections/problem.h"
#include "sections/program_units.h"
#include "sections/solver_call.h"
#include "sections/unknown_bindings.h"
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

// With the active jump after the postpr call (three dimensions), the
// convergence test before it names ITYPE; only an eigenvalue problem writes
// anything after the call.
TEST(ConvergenceJumps, AroundThePostprocessorCall) {
  const std::string converged = "C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED";
  struct Case {
    ProblemKind kind;
    bool linear;
    Lines before;
    Lines after;
  };
  const Case cases[] = {
      {ProblemKind::kEigenvalue,
       true,
       {pad(converged, 78), "C      IF (ITYPE.EQ.3.AND.(.NOT.ECON8Z)) GO TO 78760"},
       {"      if (itype.eq.4) go to 78760"}},
      {ProblemKind::kSteadyState, false, {pad(converged, 78), "C      IF (.NOT.NCON8Z) GO TO 78760"}, {}},
      {ProblemKind::kTimeDependent, false, {}, {}},
  };
  for (const Case& c : cases) {
    TestState t;
    t.state().current = Output::MainScratch;
    write_convergence_jumps(t.state(), c.kind, c.linear, 78760, CallSide::kBeforeCall,
                            EigenvalueJump::kAfterPostprocessor);
    EXPECT_EQ(t.main_scratch(), c.before) << static_cast<int>(c.kind);
    TestState after;
    after.state().current = Output::MainScratch;
    write_convergence_jumps(after.state(), c.kind, c.linear, 78760, CallSide::kAfterCall,
                            EigenvalueJump::kAfterPostprocessor);
    EXPECT_EQ(after.main_scratch(), c.after) << static_cast<int>(c.kind);
  }
  // The jump before the call writes nothing after it.
  TestState t;
  t.state().current = Output::MainScratch;
  write_convergence_jumps(t.state(), ProblemKind::kEigenvalue, true, 78760, CallSide::kAfterCall);
  EXPECT_EQ(t.main_scratch(), Lines{});
}

// ITRANS = +-2 in two dimensions, IPERDC = 3, IDEG = 0: refused answers are
// asked again, and each one's assignment stays before the accepted one.
TEST(IntegerExcept, RefusedValuesAreAskedAgainAndKeepTheirAssignments) {
  TestState t("2\n-2\n3\n");
  t.state().current = Output::SubScratch;
  const int refused[] = {2, -2};
  EXPECT_EQ(ask_integer_except(t.state(), "ITRANS", -3, 3, refused), 3);
  EXPECT_EQ(t.sub_scratch(),
            (Lines{"      ITRANS =          2", "      ITRANS =         -2", "      ITRANS =          3"}));
  const std::string prompt = pad("|---- Enter an integer value in the range -3 to 3", 66);
  EXPECT_EQ(t.console(), (Lines{"  ITRANS =", prompt, "|---- Illegal input", "  ITRANS =", prompt,
                                "|---- Illegal input", "  ITRANS =", prompt}));
}

TEST(IntegerExcept, NothingRefusedIsTheIntegerPrompt) {
  TestState t("7\n");
  t.state().current = Output::MainScratch;
  EXPECT_EQ(ask_integer_except(t.state(), "IPERDC", 0, 7, {}), 7);
  EXPECT_EQ(t.main_scratch(), Lines{"      IPERDC =          7"});
  EXPECT_EQ(t.console(), (Lines{"  IPERDC =", pad("|---- Enter an integer value in the range 0 to 7", 66)}));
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

// The binding tables: the one-dimensional forms, a two-digit row and
// suffix of the three-dimensional forms, and the unknown-first layout of a
// boundary routine whose uu8z is passed the other way round.
TEST(UnknownBindings, OneLinePerFormAndUnknown) {
  TestState t;
  t.state().unknowns[1] = {"U", 1};
  t.state().unknowns[2] = {"VEL", 3};
  t.state().current = Output::SubScratch;
  write_unknown_bindings(t.state(), 2, kOneDBindings);
  const BindingForm three_d[] = {{"1", 2}, {"23", 10}};
  write_unknown_binding(t.state(), 2, three_d);
  const BindingForm swapped[] = {{"", 1}, {"y", 3}};
  write_unknown_binding(t.state(), 1, swapped, BindingLayout::kUnknownFirst);
  EXPECT_EQ(t.sub_scratch(),
            (Lines{"      U  = uu8z(1, 1)", "      Ux = uu8z(2, 1)", "      Uxx= uu8z(3, 1)",
                   "      VEL  = uu8z(1, 2)", "      VELx = uu8z(2, 2)", "      VELxx= uu8z(3, 2)",
                   "      VEL1 = uu8z(2, 2)", "      VEL23= uu8z(10, 2)", "      U  = uu8z( 1,1)",
                   "      Uy = uu8z( 1,3)"}));
}

// A Galerkin-style table: F and A rows 2i-1 and 2i, with respect to U and Ux
// as 2j-1 and 2j; equations outside, unknowns inside, rows in table order.
TEST(JacobianRows, TermTableGivesNamesAndTestValues) {
  const JacobianTerm terms[] = {
      {.name = "F", .suffix = "", .i_value = {2, -1}, .j_value = {2, -1}},
      {.name = "F", .suffix = "x", .i_value = {2, -1}, .j_value = {2, 0}},
      {.name = "A", .suffix = "", .i_value = {2, 0}, .j_value = {2, -1}},
      {.name = "A", .suffix = "x", .i_value = {2, 0}, .j_value = {2, 0}},
  };
  TestState t;  // mode kDefault asks nothing
  t.state().unknowns[1] = {"U", 1};
  t.state().unknowns[2] = {"V", 1};
  t.state().current = Output::SubScratch;
  ask_jacobian_rows(t.state(), terms, 2, "yd8z", CoefficientMode::kDefault);
  Lines markers;
  Lines guards;
  for (const std::string& line : t.sub_scratch()) {
    if (line.starts_with("C" + std::string(50, ' '))) markers.push_back(line.substr(51));
    if (line.starts_with("C     if (")) guards.push_back(line);
  }
  EXPECT_EQ(markers, (Lines{"F1.U DEFINED", "F1.Ux DEFINED", "A1.U DEFINED", "A1.Ux DEFINED", "F1.V DEFINED",
                            "F1.Vx DEFINED", "A1.V DEFINED", "A1.Vx DEFINED", "F2.U DEFINED", "F2.Ux DEFINED",
                            "A2.U DEFINED", "A2.Ux DEFINED", "F2.V DEFINED", "F2.Vx DEFINED", "A2.V DEFINED",
                            "A2.Vx DEFINED"}));
  const auto guard = [](const char* i, const char* j) {
    return std::string("C     if (i8z.eq.    ") + i + ".and.j8z.eq.    " + j + ") yd8z =";
  };
  EXPECT_EQ(guards, (Lines{guard("1", "1"), guard("1", "2"), guard("2", "1"), guard("2", "2"),
                           guard("1", "3"), guard("1", "4"), guard("2", "3"), guard("2", "4"),
                           guard("3", "1"), guard("3", "2"), guard("4", "1"), guard("4", "2"),
                           guard("3", "3"), guard("3", "4"), guard("4", "3"), guard("4", "4")}));
  EXPECT_EQ(t.console(), Lines{});
}

// Without a Jacobian (a linear problem, or FDIFF) the branch is empty.
TEST(PdeSubroutineEnd, JacobianOnlyWhenWanted) {
  const JacobianTerm terms[] = {{.name = "F", .suffix = "", .i_value = {1, 0}, .j_value = {3, -2}}};
  TestState without;
  without.state().unknowns[1] = {"U", 1};
  without.state().current = Output::SubScratch;
  end_pde_subroutine(without.state(), {.type = {.linear = true}}, terms);
  EXPECT_EQ(without.sub_scratch(),
            (Lines{"                endif", "                          endif", "      return", "      end"}));
  TestState with("2*U\n");
  with.state().unknowns[1] = {"U", 1};
  with.state().current = Output::SubScratch;
  end_pde_subroutine(with.state(), {.type = {.linear = false}}, terms);
  EXPECT_EQ(with.sub_scratch(),
            (Lines{"C" + std::string(50, ' ') + "F.U DEFINED",
                   "      if (i8z.eq.    1.and.j8z.eq.    1) yd8z =", "     & " + pad("2*U", 65),
                   "                endif", "                          endif", "      return", "      end"}));
}

}  // namespace
}  // namespace vasko::unit
