/*
 * Checks, line by line and blank by blank, the Fortran text and console dialogue that the section
 * writers and prompt functions produce. Where a run is needed, a test builds a TestState with
 * scripted console input, fills in the recorded answers the section reads, selects an output
 * through an OutputScope, runs the section and compares the lines kept for main.f and the two
 * scratch outputs. Scripted answers are consumed in the order the section asks, so reordering
 * questions means reordering the input. Some sections write to more than one output, so their
 * tests also check which one is current afterwards. Trailing blanks count, hence the widths given
 * to pad.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "sections/boundary_conditions.h"
#include "sections/closing.h"
#include "sections/coefficients.h"
#include "sections/galerkin.h"
#include "dialogue/prompts.h"
#include "sections/opening.h"
#include "sections/output_modification.h"
#include "sections/postprocessor.h"
#include "sections/problem.h"
#include "sections/program_units.h"
#include "sections/solver_call.h"
#include "sections/unknown_bindings.h"
#include "tests/unit/test_state.h"
#include "writer/writers.h"

namespace vasko::unit {
namespace {

using Lines = std::vector<std::string>;

// Seven characters per entry: the comma and a six-character name field, so entry(1) is ",P1    "
// and entry(16) is ",P16   ".
std::string entry(int k) { return "," + pad("P" + std::to_string(k), 6); }

// Entries first..last joined.
std::string entries(int first, int last) {
  // Entries need no separator, as each carries its own leading comma; a range with first > last
  // gives an empty text.
  std::string text;
  for (int k = first; k <= last; ++k) text += entry(k);
  return text;
}

// A number of parameters and the complete lines the common statement must then take, empty
// continuation lines included.
struct CommonCase {
  int count;
  Lines lines;
};

TEST(ParameterCommon, SixEntriesOnTheFirstLineAndNineOnEachFurtherLine) {
  const std::string head = "      common/parm8z/ pi";
  // The head is 23 characters, so six entries bring the first line to 23 + 6*7 = 65; a
  // continuation holds 6 + 9*7 = 69. The two kinds of line fill differently: the sixth entry opens
  // a continuation at once, even when nothing follows (count 6 ends in a bare "     &"), while a
  // full continuation opens the next one only when there is another entry (counts 15 and 24 end
  // without a bare line).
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
    // The record holds entries already in their written form, comma and padding included; the
    // writer only joins and breaks them.
    for (int k = 1; k <= c.count; ++k) t.state().answers.parameters.entries.push_back(entry(k));
    // The scope must be a named object: a temporary would be destroyed at the end of this
    // statement, before the section runs.
    const OutputScope subprograms = t.program().write_to(Output::SubScratch);
    write_parameter_common(t.program(), t.state().answers.parameters);
    EXPECT_EQ(t.sub_scratch(), c.lines) << c.count << " entries";
    // Fixed-form Fortran ignores what stands beyond column 72, so a longer line would silently
    // lose part of a name.
    for (const std::string& line : t.sub_scratch()) EXPECT_LE(line.size(), 72u);
  }
}

TEST(ParameterCommon, NamesInTheirSixCharacterFields) {
  // No OutputScope here: a new program text starts with main.f as its current output, which is why
  // the line is looked for in main_f().
  TestState t;
  t.state().answers.parameters.entries = {",A     ", ",BETA  "};
  write_parameter_common(t.program(), t.state().answers.parameters);
  EXPECT_EQ(t.main_f(), Lines{"      common/parm8z/ pi,A     ,BETA  "});
}

TEST(EquationGroup, OneLessThanNeqnUpToFour) {
  // The result follows min(neqn - 1, 3): 4 gives 3, and 5 and 99 stay at 3.
  const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {99, 3}};
  for (const auto& [neqn, group] : cases) EXPECT_EQ(equation_group(neqn), group) << neqn;
}

TEST(ProblemLoop, DefaultNprobAndTheFirstLabelOfTheRun) {
  // A blank answer accepts the default, so the loop statement follows directly on NPROB = 1 with
  // no second assignment.
  TestState t("\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  EXPECT_EQ(write_problem_loop(t.state()), 78755);
  // The parentheses around a list of several lines are needed because the preprocessor would
  // otherwise split the macro's arguments at the commas between the braces.
  EXPECT_EQ(t.main_scratch(), (Lines{"      NPROB = 1", "      do 78755 iprob=1,nprob"}));
}

TEST(ProblemLoop, AnsweredNprobFollowsTheDefault) {
  TestState t("3\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  write_problem_loop(t.state());
  // The default is not replaced but overridden by a later assignment. The answer goes on its own
  // continuation line, 7 characters of prefix plus 65 of padded text, which ends exactly at column
  // 72.
  EXPECT_EQ(t.main_scratch(), (Lines{"      NPROB = 1", "      NPROB =", "     & " + pad("3", 65),
                                     "      do 78755 iprob=1,nprob"}));
}

// Problem kind and linearity together choose the lines; empty lines mean that no jump is written
// at all.
struct JumpCase {
  ProblemKind kind;
  bool linear;
  Lines lines;
};

TEST(ConvergenceJumps, DependOnTheProblemKind) {
  const std::string converged = "C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED";
  // Only a nonlinear steady-state problem has a convergence flag to test, NCON8Z; the eigenvalue
  // problem uses ECON8Z. The test on the flag is written as a comment for the user to activate,
  // whereas the itype.eq.4 jump is live code.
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
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    // Called without the side and the jump position, so the defaults apply: the lines before the
    // postpr call, with the live eigenvalue jump among them.
    write_convergence_jumps(t.program(), c.kind, c.linear, 78760);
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
  // With the live jump moved behind the call, ITYPE 4 still reaches the commented test, so that
  // test has to limit itself to ITYPE 3. In the default position ITYPE 4 has already left and the
  // plain flag is enough.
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
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    write_convergence_jumps(t.program(), c.kind, c.linear, 78760, CallSide::kBeforeCall,
                            EigenvalueJump::kAfterPostprocessor);
    EXPECT_EQ(t.main_scratch(), c.before) << static_cast<int>(c.kind);
    // A second state keeps the lines after the call apart from those before it; both sides jump to
    // the same label.
    TestState after;
    const OutputScope after_main_program = after.program().write_to(Output::MainScratch);
    write_convergence_jumps(after.program(), c.kind, c.linear, 78760, CallSide::kAfterCall,
                            EigenvalueJump::kAfterPostprocessor);
    EXPECT_EQ(after.main_scratch(), c.after) << static_cast<int>(c.kind);
  }
  // The jump before the call writes nothing after it.
  TestState t;
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  // Leaving out the last argument puts the live jump in front of the call, so the same eigenvalue
  // problem that wrote a line above now writes none on this side.
  write_convergence_jumps(t.program(), ProblemKind::kEigenvalue, true, 78760, CallSide::kAfterCall);
  EXPECT_EQ(t.main_scratch(), Lines{});
}

// ITRANS = +-2 in two dimensions, IPERDC = 3, IDEG = 0: refused answers are
// asked again, and each one's assignment stays before the accepted one.
TEST(IntegerExcept, RefusedValuesAreAskedAgainAndKeepTheirAssignments) {
  // Three answers for one question: 2 and -2 lie inside the range -3 to 3 but are on the refused
  // list, and only 3 ends the loop.
  TestState t("2\n-2\n3\n");
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  const int refused[] = {2, -2};
  EXPECT_EQ(ask_integer_except(t.state(), "ITRANS", -3, 3, refused), 3);
  // The accepted value takes effect because its assignment comes last. The number is right-aligned
  // in eleven columns, so the minus sign of -2 takes the place of one blank.
  EXPECT_EQ(t.sub_scratch(),
            (Lines{"      ITRANS =          2", "      ITRANS =         -2", "      ITRANS =          3"}));
  const std::string prompt = pad("|---- Enter an integer value in the range -3 to 3", 66);
  // After the refusal, the values the prompt does take.
  const std::string offered = " is not offered here: the values offered are -3, -1, 0, 1 and 3";
  // A refusal adds two lines, the general message and the reason with the value typed, and then
  // the variable name and the full prompt appear again.
  EXPECT_EQ(t.console(),
            (Lines{"  ITRANS =", prompt, "|---- Illegal input", "|---- 2" + offered, "  ITRANS =", prompt,
                   "|---- Illegal input", "|---- -2" + offered, "  ITRANS =", prompt}));
}

TEST(IntegerExcept, NothingRefusedIsTheIntegerPrompt) {
  // 7 is the upper limit itself, so this also shows that the range includes its end.
  TestState t("7\n");
  const OutputScope main_program = t.program().write_to(Output::MainScratch);
  EXPECT_EQ(ask_integer_except(t.state(), "IPERDC", 0, 7, {}), 7);
  EXPECT_EQ(t.main_scratch(), Lines{"      IPERDC =          7"});
  EXPECT_EQ(t.console(), (Lines{"  IPERDC =", pad("|---- Enter an integer value in the range 0 to 7", 66)}));
}

TEST(WorkArrayParameters, WrittenIntoMainFWhichStaysCurrent) {
  TestState t;
  // The section requires main.f to be current on entry and does not switch outputs itself.
  const OutputScope main_f = t.program().write_to(Output::MainF);
  write_work_array_parameters(t.program());
  EXPECT_EQ(t.program().current(), Output::MainF);
  EXPECT_EQ(t.main_f(),
            (Lines{pad("C        DIMENSIONS OF WORK ARRAYS", 78),
                   pad("C        SET TO 1 FOR AUTOMATIC ALLOCATION", 78),
                   "      PARAMETER (IRWK8Z=           1)", "      PARAMETER (IIWK8Z=           1)"}));
  // Guards against the parameters being written a second time or into the main program's scratch
  // lines.
  EXPECT_EQ(t.main_scratch(), Lines{});
}

TEST(Nsave, AskedOnlyForTimeDependentProblems) {
  {
    TestState t;
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    // Entered with the main scratch output current, this section still puts its PARAMETER line
    // into main.f and must then switch back, or the NOUT assignment and whatever the caller writes
    // next would land there too.
    write_nsave(t.state(), ProblemKind::kSteadyState);
    EXPECT_EQ(t.program().current(), Output::MainScratch);
    EXPECT_EQ(t.main_f(), Lines{"      PARAMETER (NSAVE = 1)"});
    EXPECT_EQ(t.main_scratch(),
              (Lines{pad("C        SOLUTION SAVED EVERY NOUT ITERATIONS", 78), "      NOUT = NSTEPS"}));
  }
  {
    // 0 is below the lower limit of 1 and is refused; 50 is then taken. Unlike ITRANS above, the
    // refused value leaves no line in the program, since NSAVE is set in a PARAMETER statement.
    TestState t("0\n50\n");
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    write_nsave(t.state(), ProblemKind::kTimeDependent);
    EXPECT_EQ(t.program().current(), Output::MainScratch);
    EXPECT_EQ(t.main_f(), Lines{"      PARAMETER " + pad("(NSAVE = 50)", 22)});
    EXPECT_EQ(t.main_scratch(), Lines{});
    // The repeated request is a single line holding both the refusal and the range; the name and
    // the first prompt are not shown again.
    EXPECT_EQ(t.console(),
              (Lines{"  NSAVE =", "|---- Enter an integer value " + pad("in the range 1 to +INFINITY", 37),
                     "|---- Illegal input.  Re-enter integer " + pad("in the range 1 to +INFINITY", 37)}));
  }
}

#ifndef VASKO_CHECKED_OUTPUTS
#error "the tests are built with the output checks"
#endif

// A section states on entry the output it writes to; entered with another
// one current it is a logic error before its first line, so that no line
// lands in the wrong program unit.
TEST(CheckedOutputs, ASectionEnteredWithAnotherOutputCurrentWritesNothing) {
  // A section, the output it insists on and a call to run it. Wrapping the calls in std::function
  // lets sections with different parameters share one loop.
  struct Case {
    const char* section;
    Output output;  // the one it writes to
    std::function<void(RunState&)> run;
  };
  // The arguments are the smallest each section can run with, since the test is about the output
  // on entry and not about the text. NSAVE also writes to main.f, but its entry condition is the
  // main scratch output.
  const Case cases[] = {
      {"pdes8z heading", Output::SubScratch,
       [](RunState& s) {
         write_pde_heading(
             s, {}, {.heading = "subroutine pdes8z()", .comments = {}, .declarations = {}, .bindings = {}});
       }},
      {"dummy routines", Output::SubScratch,
       [](RunState& s) {
         write_dummy_routines(s.program, {{"subroutine xy8z()", ""}});
       }},
      {"work arrays", Output::MainF, [](RunState& s) { write_work_array_parameters(s.program); }},
      {"NSAVE", Output::MainScratch, [](RunState& s) { write_nsave(s, ProblemKind::kSteadyState); }},
      {"solver call", Output::MainScratch,
       [](RunState& s) { write_workspace_and_solver(s.program, "call dtdp1q()", {}, "call dtdp1x()"); }},
  };
  for (const Case& c : cases) {
    // Five sections with three outputs give fifteen runs: five with the required output, which
    // must succeed, and ten with another one, which must throw.
    for (const Output current : {Output::MainF, Output::MainScratch, Output::SubScratch}) {
      // A fresh state for each run, so that lines from a successful section cannot be taken for
      // lines of a rejected one.
      TestState t;
      const OutputScope chosen = t.program().write_to(current);
      if (current == c.output) {
        EXPECT_NO_THROW(c.run(t.state())) << c.section;
        continue;
      }
      EXPECT_THROW(c.run(t.state()), std::logic_error)
          << c.section << " with output " << static_cast<int>(current);
      // All three outputs are checked, because a section that switched outputs before its check
      // could leave a line in one that was not current.
      EXPECT_EQ(t.main_f(), Lines{}) << c.section;
      EXPECT_EQ(t.main_scratch(), Lines{}) << c.section;
      EXPECT_EQ(t.sub_scratch(), Lines{}) << c.section;
    }
  }
}

TEST(FinishProgram, ScratchLinesFollowMainFPaddedToSeventyNineColumns) {
  TestState t;
  // Goes straight into main.f, which is current before any scope is opened; such lines are not
  // padded by the merge.
  t.program().write_line("C direct line");
  t.state().answers.parameters.entries = {",A     "};
  {
    // The inner block ends this scope before the subprogram scope begins, so the two selections do
    // not overlap.
    const OutputScope main_program = t.program().write_to(Output::MainScratch);
    write_statement(t.program(), "x = 1");
  }
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  write_comment(t.program(), CommentStyle::kBoxComment, "box");
  write_statement(t.program(), "end");
  // The label must be the one the problem loop's do statement names. The call adds the common line
  // to main.f, then the main scratch lines, the loop's end and the closing statements, and last
  // the subprogram lines.
  finish_program(t.state(), 78755);

  // Read from the file and not from the kept lines, because the padding to 79 is applied to the
  // scratch lines during the merge. The box borders need none: "C" and 78 characters already make
  // 79.
  const Lines main_f = t.main_f_file();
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
  // Unknowns are stored from index 1, with the name and its length, so VEL has 3.
  t.state().answers.unknowns[1] = {"U", 1};
  t.state().answers.unknowns[2] = {"VEL", 3};
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  // Goes through unknowns 1 to 2 and writes all forms of one before the next. The suffix fills a
  // two-character field, which keeps the equals signs of U, Ux and Uxx in one column.
  write_unknown_bindings(t.program(), t.state().answers.unknowns, 2, kOneDBindings);
  // Each form is a suffix and a row of uu8z: {"23", 10} for unknown 2 gives VEL23= uu8z(10, 2).
  const BindingForm three_d[] = {{"1", 2}, {"23", 10}};
  write_unknown_binding(t.program(), t.state().answers.unknowns, 2, three_d);
  const BindingForm swapped[] = {{"", 1}, {"y", 3}};
  // Here the unknown's number is the first subscript and the row the second, so {"y", 3} for
  // unknown 1 becomes uu8z( 1,3).
  write_unknown_binding(t.program(), t.state().answers.unknowns, 1, swapped, BindingLayout::kUnknownFirst);
  EXPECT_EQ(t.sub_scratch(),
            (Lines{"      U  = uu8z(1, 1)", "      Ux = uu8z(2, 1)", "      Uxx= uu8z(3, 1)",
                   "      VEL  = uu8z(1, 2)", "      VELx = uu8z(2, 2)", "      VELxx= uu8z(3, 2)",
                   "      VEL1 = uu8z(2, 2)", "      VEL23= uu8z(10, 2)", "      U  = uu8z( 1,1)",
                   "      Uy = uu8z( 1,3)"}));
}

// A Galerkin-style table: F and A rows 2i-1 and 2i, with respect to U and Ux
// as 2j-1 and 2j; equations outside, unknowns inside, rows in table order.
TEST(JacobianRows, TermTableGivesNamesAndTestValues) {
  // A pair {m, c} stands for m*i + c, or m*j + c for the unknown. For F with respect to Vx in
  // equation 1, i = 1 gives 2*1 - 1 = 1 and j = 2 gives 2*2 + 0 = 4.
  const JacobianTerm terms[] = {
      {.name = "F", .suffix = "", .i_value = {2, -1}, .j_value = {2, -1}},
      {.name = "F", .suffix = "x", .i_value = {2, -1}, .j_value = {2, 0}},
      {.name = "A", .suffix = "", .i_value = {2, 0}, .j_value = {2, -1}},
      {.name = "A", .suffix = "x", .i_value = {2, 0}, .j_value = {2, 0}},
  };
  TestState t;  // mode kDefault asks nothing
  t.state().answers.unknowns[1] = {"U", 1};
  t.state().answers.unknowns[2] = {"V", 1};
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_jacobian_rows(t.state(), terms, 2, "yd8z", CoefficientMode::kDefault);
  Lines markers;
  Lines guards;
  // Sorts the output into two lists, so that names and test values can be compared separately. A
  // marker starts after "C" and 50 blanks, 51 characters in all, which substr drops.
  for (const std::string& line : t.sub_scratch()) {
    if (line.starts_with("C" + std::string(50, ' '))) markers.push_back(line.substr(51));
    if (line.starts_with("C     if (")) guards.push_back(line);
  }
  EXPECT_EQ(markers, (Lines{"F1.U DEFINED", "F1.Ux DEFINED", "A1.U DEFINED", "A1.Ux DEFINED", "F1.V DEFINED",
                            "F1.Vx DEFINED", "A1.V DEFINED", "A1.Vx DEFINED", "F2.U DEFINED", "F2.Ux DEFINED",
                            "A2.U DEFINED", "A2.Ux DEFINED", "F2.V DEFINED", "F2.Vx DEFINED", "A2.V DEFINED",
                            "A2.Vx DEFINED"}));
  // The numbers stand in five-character fields; the four blanks are fixed here, so the helper
  // suits one-digit values only.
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
  // For equation 1 and unknown 1 the pairs give i = 1*1 + 0 = 1 and j = 3*1 - 2 = 1.
  const JacobianTerm terms[] = {{.name = "F", .suffix = "", .i_value = {1, 0}, .j_value = {3, -2}}};
  TestState without;
  without.state().answers.unknowns[1] = {"U", 1};
  const OutputScope subprograms = without.program().write_to(Output::SubScratch);
  // A linear problem gets only the closing lines of both open branches and of the routine, and no
  // question is asked.
  end_pde_subroutine(without.state(), {.type = {.linear = true}}, terms);
  EXPECT_EQ(without.sub_scratch(),
            (Lines{"                endif", "                          endif", "      return", "      end"}));
  TestState with("2*U\n");
  with.state().answers.unknowns[1] = {"U", 1};
  const OutputScope with_subprograms = with.program().write_to(Output::SubScratch);
  end_pde_subroutine(with.state(), {.type = {.linear = false}}, terms);
  // A typed answer makes the guard live code, without the leading "C", and puts the expression on
  // a continuation line. With one equation the marker carries no number: F.U, not F1.U.
  EXPECT_EQ(with.sub_scratch(),
            (Lines{"C" + std::string(50, ' ') + "F.U DEFINED",
                   "      if (i8z.eq.    1.and.j8z.eq.    1) yd8z =", "     & " + pad("2*U", 65),
                   "                endif", "                          endif", "      return", "      end"}));
}

// The markers and guards among the lines, as "QUANTITY DEFINED" and the
// guard without its target.
Lines markers_of(const Lines& lines) {
  Lines markers;
  for (const std::string& line : lines) {
    if (line.starts_with("C" + std::string(50, ' '))) markers.push_back(line.substr(51));
  }
  return markers;
}

// Three coefficients per equation, as the two-dimensional Galerkin
// generator defines them: F, A, B tested against 3i-2, 3i-1, 3i, default 0,
// no GUI markers, and RHO passed to dtdpza with three rows of uu8z.
TEST(PdeCoefficients, NamesTakeConsecutiveTestValuesPerEquation) {
  const std::string_view names[] = {"F", "A", "B"};
  TestState t("n\n\n\n\n\n\n\n");  // no block; six blank coefficients
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  // Makes the section offer a block of Fortran first, which is what the leading "n" in the input
  // declines.
  t.state().answers.fortran_block_level = BlockOffer::kAlways;
  ask_pde_coefficients(t.state(), {.neqn = 2},
                       {.names = names, .mode = CoefficientMode::kDefaultZero, .gui_markers = false});
  EXPECT_EQ(markers_of(t.sub_scratch()),
            (Lines{"F1 DEFINED", "A1 DEFINED", "B1 DEFINED", "F2 DEFINED", "A2 DEFINED", "B2 DEFINED"}));
  Lines guards;
  // Characters 17 to 21 hold the value compared with i8z, after "C     if (" (10) and "i8z.eq."
  // (7). With three names per equation, A of equation 2 has 3*2 - 1 = 5.
  for (const std::string& line : t.sub_scratch()) {
    if (line.starts_with("C     if (")) guards.push_back(line.substr(17, 5));
  }
  EXPECT_EQ(guards, (Lines{"    1", "    2", "    3", "    4", "    5", "    6"}));

  TestState eigen("n\n\n\n\n1.0\n");  // F, A, B blank; RHO required
  const OutputScope eigen_subprograms = eigen.program().write_to(Output::SubScratch);
  eigen.state().answers.fortran_block_level = BlockOffer::kAlways;
  ask_pde_coefficients(eigen.state(), {.type = {.kind = ProblemKind::kEigenvalue}, .neqn = 1},
                       {.names = names,
                        .mode = CoefficientMode::kDefaultZero,
                        .gui_markers = false,
                        .eigenvalue_routine = "dtdpza",
                        .solution_rows = 3});
  const Lines lines = eigen.sub_scratch();
  // Only the call is looked for, wherever it stands. The 3 before neqn is solution_rows, and the
  // routine name appears with a blank in place of its first letter, hence the two blanks after
  // "call".
  EXPECT_NE(std::find(lines.begin(), lines.end(), "      call  tdpza (yd8z,i8z,uu8z,un8z,rho,3,neqn)"),
            lines.end());
}

// Point sources with two coordinates each and a separator before each
// source, as the two-dimensional Galerkin generator asks them; none and
// nothing asked for an eigenvalue problem.
TEST(PointSources, CoordinatesPerSourceThenAmplitudes) {
  const std::string_view positions[] = {"XD0", "YD0"};
  const PointSources sources = {.question_message = 216,
                                .positions_message = 217,
                                .amplitudes_message = 218,
                                .positions = positions,
                                .separators = true};
  // In the order asked: use point sources, how many, then x and y of source 1, x and y of source
  // 2, and finally one amplitude per source.
  TestState t("y\n2\n0.1\n0.2\n0.3\n0.4\n1.0\n2.0\n");
  t.state().answers.fortran_block_level = BlockOffer::kAlways;
  t.state().answers.unknowns[1] = {"U", 1};
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  ask_point_sources(t.state(), {.neqn = 1}, sources);
  const std::string separator = "C" + std::string(77, ' ');
  // The count and coordinates belong to the main program, so the section switches to the main
  // scratch output for them although the subprogram output is current on entry.
  EXPECT_EQ(t.main_scratch(),
            (Lines{"      NDEL =          2", separator, "      " + pad("XD0(1) =", 21),
                   "     & " + pad("0.1", 65), "      " + pad("YD0(1) =", 21), "     & " + pad("0.2", 65),
                   separator, "      " + pad("XD0(2) =", 21), "     & " + pad("0.3", 65),
                   "      " + pad("YD0(2) =", 21), "     & " + pad("0.4", 65)}));
  // The amplitudes go into the subprogram instead. DELAMP takes the source number first and the
  // equation second, so with two sources and one equation the subscripts are (1,1) and (2,1).
  EXPECT_EQ(t.sub_scratch(), (Lines{"                if (kint8z.eq.0) then", separator,
                                    "      " + pad("DELAMP(1,1) =", 32), "     & " + pad("1.0", 65),
                                    "      " + pad("DELAMP(2,1) =", 32), "     & " + pad("2.0", 65),
                                    "      yd8z = delamp(idel8z,jdel8z)", "                endif"}));
  EXPECT_EQ(t.program().current(), Output::SubScratch);

  // For an eigenvalue problem the count is still set, to zero, and the current output must be
  // restored on this path as well.
  TestState eigen;  // reads nothing
  const OutputScope eigen_subprograms = eigen.program().write_to(Output::SubScratch);
  ask_point_sources(eigen.state(), {.type = {.kind = ProblemKind::kEigenvalue}}, sources);
  EXPECT_EQ(eigen.main_scratch(), Lines{"      ndel = 0"});
  EXPECT_EQ(eigen.console(), Lines{});
  EXPECT_EQ(eigen.program().current(), Output::SubScratch);
}

// An arc of the two-dimensional Galerkin gb8z: asked conditions with their
// Jacobian, or models of both without a question; fb8z, which has no
// Jacobian, has no j8z branches.
TEST(BoundaryFace, ArcAskedOrModelsOnly) {
  // The offset of 200 sets this derivative apart from others: unknown 1 gives 1*1 + 200 = 201 in
  // the j8z test.
  const JacobianTerm terms[] = {{.name = "GB", .suffix = "y", .i_value = {1, 0}, .j_value = {1, 200}}};
  const BoundaryConditions free = {
      .name = "GB", .asked_mode = CoefficientMode::kDefaultZero, .gui_markers = false, .jacobian = terms};
  // The first answer is the condition itself, written under j8z.eq.0; the second is its derivative
  // with respect to Uy, written in the else branch.
  TestState t("U\nUy\n");
  t.state().answers.unknowns[1] = {"U", 1};
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  write_boundary_face(t.state(), {.type = {.linear = false}}, free,
                      {.guard = arc_guard("iarc"), .explanation = 243, .block_subject = "the arc"});
  EXPECT_EQ(t.sub_scratch(),
            (Lines{"                if (iarc8z.eq.iarc) then", "                          if (j8z.eq.0) then",
                   "C" + std::string(50, ' ') + "GB DEFINED",
                   "      if (i8z.eq.    1) gd8z =", "     & " + pad("U", 65),
                   "                          else", "C" + std::string(50, ' ') + "GB.Uy DEFINED",
                   "      if (i8z.eq.    1.and.j8z.eq.  201) gd8z =", "     & " + pad("Uy", 65),
                   "                          endif", "                endif"}));

  // The same conditions as a model: both markers still appear, but no input is read, and the note
  // comes directly after the line that opens the face.
  TestState models;  // reads nothing
  models.state().answers.unknowns[1] = {"U", 1};
  const OutputScope models_subprograms = models.program().write_to(Output::SubScratch);
  write_boundary_face(models.state(), {.type = {.linear = false}}, free,
                      {.guard = arc_guard("iarc"), .kind = FaceKind::kModel, .notes = {"   NOTE"}});
  EXPECT_EQ(markers_of(models.sub_scratch()), (Lines{"GB DEFINED", "GB.Uy DEFINED"}));
  EXPECT_EQ(models.sub_scratch()[1], "C     " + pad("   NOTE", 72));
  EXPECT_EQ(models.console(), Lines{});

  TestState fixed("0.5\n");
  fixed.state().answers.unknowns[1] = {"U", 1};
  const OutputScope fixed_subprograms = fixed.program().write_to(Output::SubScratch);
  // Without a Jacobian table the condition stands directly inside the arc test, and the target is
  // set explicitly because fb8z is assigned where the faces above assign gd8z.
  write_boundary_face(
      fixed.state(), {.type = {.linear = false}},
      {.name = "FB", .target = "fb8z", .asked_mode = CoefficientMode::kDefaultZero, .gui_markers = false},
      {.guard = arc_guard("-1")});
  EXPECT_EQ(fixed.sub_scratch(),
            (Lines{"                if (iarc8z.eq.-1) then", "C" + std::string(50, ' ') + "FB DEFINED",
                   "      if (i8z.eq.    1) fb8z =", "     & " + pad("0.5", 65), "                endif"}));
}

// The head of the two-dimensional Galerkin gb8z: no dimension statement, the
// statement function after the parameter-common line, uu8z passed the other
// way round, and no message.
TEST(BoundaryHeading, GalerkinHeadWithUnknownFirstBindings) {
  const BindingForm forms[] = {{"", 1}, {"x", 2}, {"y", 3}};
  TestState t;
  t.state().answers.unknowns[1] = {"U", 1};
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  write_boundary_heading(t.state(), {.neqn = 1},
                         {.heading = "subroutine gb8z(gd8z,i8z,j8z,iarc8z,ktri,s,x,y,t)",
                          .comments = {"   NOTE"},
                          .declarations = {"common/dtdp49/bign8z"},
                          .after_common = {"zero(f8z) = bign8z*f8z"},
                          .bindings = forms,
                          .layout = BindingLayout::kUnknownFirst});
  // Only the last five lines are compared, which fixes their order: the statement function, the
  // bindings, then the initial zero. Fortran requires a statement function to come before the
  // first executable statement.
  const Lines lines = t.sub_scratch();
  const Lines expected = {"      zero(f8z) = bign8z*f8z", "      U  = uu8z( 1,1)", "      Ux = uu8z( 1,2)",
                          "      Uy = uu8z( 1,3)", "      if (j8z.eq.0) gd8z = 0.0"};
  // ASSERT and not EXPECT: with fewer lines, the iterator computed below would lie before the
  // beginning of the list.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), lines.end() - static_cast<long>(expected.size())));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("dimension") != std::string::npos; }),
            0);
  EXPECT_EQ(t.console(), Lines{});
}

// pmod8z with coefficient lines a<k> and b<k> and the replacements of U and
// of the coefficients, shown with their numbers when there are several.
TEST(OutputModification, CoefficientLinesAndReplacementsPerUnknown) {
  // The letter is joined with the unknown's number and the row selects from upr8z, so {"b", 3} for
  // unknown 2 gives b2 = upr8z(3, 2).
  const CoefficientBinding coefficients[] = {{.letter = "a", .row = 2}, {.letter = "b", .row = 3}};
  // The entry without a coefficient replaces the unknown itself; the others name the coefficient
  // to be replaced, numbered per unknown.
  const PrintReplacement replacements[] = {
      {"", "UPRINT"}, {.array = "APRINT", .coefficient = "A"}, {.array = "BPRINT", .coefficient = "B"}};
  // Six answers for three replacements of each of two unknowns: five blank ones, and B2*2 for the
  // last question, which is B2.
  TestState t("\n\n\n\n\nB2*2\n");
  t.state().answers.fortran_block_level = BlockOffer::kAlways;
  t.state().answers.unknowns[1] = {"U", 1};
  t.state().answers.unknowns[2] = {"V", 1};
  const OutputScope subprograms = t.program().write_to(Output::SubScratch);
  write_output_modification(t.state(),
                            {.heading = "subroutine pmod8z(x,y,ktri,t,a,b)",
                             .bindings = std::span(kOneDBindings).first(1),
                             .coefficients = coefficients,
                             .define_comment = "   DEFINE HERE:",
                             .replacements = replacements},
                            2);
  const Lines lines = t.sub_scratch();
  const Lines expected_values = {"      U  = uu8z(1, 1)", "      a1 = upr8z(2, 1)", "      b1 = upr8z(3, 1)",
                                 "      V  = uu8z(1, 2)", "      a2 = upr8z(2, 2)", "      b2 = upr8z(3, 2)"};
  // Searches for the six lines as one unbroken run, so a line between them or a changed order
  // fails the test.
  EXPECT_NE(std::search(lines.begin(), lines.end(), expected_values.begin(), expected_values.end()),
            lines.end());
  Lines questions;
  for (const std::string& line : t.console()) {
    if (line.starts_with("      Replace ")) questions.push_back(line);
  }
  EXPECT_EQ(questions,
            (Lines{"      Replace U for postprocessing?", "      Replace A1 for postprocessing?",
                   "      Replace B1 for postprocessing?", "      Replace V for postprocessing?",
                   "      Replace A2 for postprocessing?", "      Replace B2 for postprocessing?"}));
  // The replacement goes to an array element with the unknown's number as subscript, here 2 for V.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "      " + pad("BPRINT(2) =", 21)), lines.end());
}

}  // namespace
}  // namespace vasko::unit
