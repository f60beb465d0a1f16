// The one-dimensional collocation generator, run end to end: eigenvalue
// problems.
#include <gtest/gtest.h>

#include "tests/e2e/one_d_collocation/one_d_collocation_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_collocation;

// The sections assigned here replace the defaults of OneDDialogue, the others keep theirs, and
// run_complete joins them into one console session. Sections compared with same_lines must match
// line for line, so an extra or absent statement fails as surely as a wrong one. The console
// blocks then show which question was asked and whether a blank was acceptable.
TEST(OneDCollocation, EigenvalueTwoEquationsAsksRhoRowsAndJumpsOutOfTheLoop) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  // The pause after message 12, real eigenvalues.
  d.problem = Session().integer("3").pause("(pause)").yes_no("n").expressions({"1.0", ""});
  // The count 2 has to agree with the sections that follow: two names, two equations with a RHO
  // row of two elements after each, two initial values and four boundary conditions. One answer
  // too many or too few would shift the later answers onto the wrong prompts.
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // F1, RHO(1,1..2), F2, RHO(2,1..2).
  d.coefficients = Session().yes_no("n").expressions({"Uxx", "1.0", "0.0", "Vxx", "0.0", "1.0"});
  d.initial_values = Session().expressions({"", ""}).yes_no("n");
  d.boundary = Session().expressions({"U", "V", "U", "V"});
  d.output_modification = Session().expressions({"", "", "", ""});
  // A line plot of V; axis 2 is refused.
  d.menu =
      Session().integer("2").integer("3").integer("2").integer("1").expressions({"", ""}).title("").integer(
          "0");
  const DriverRun run = run_complete(sandbox, d);

  // The heading leaves the i8z.eq.0 branch open, the default integrals fill it, and the else line
  // starts the coefficient part. RHO is expected row by row, each row after its own F: F1,
  // RHO(1,1), RHO(1,2), then F2, RHO(2,1), RHO(2,2). The library call that takes rho comes once,
  // after the last row, when the whole matrix has been set.
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)"),
                 merged(concat({
                     pde_heading(false, 2, kCommon, {"U", "V"}),
                     default_integrals_for_two_equations(),
                     {"                          else"},
                     framed(147),
                     pde_coefficient_branches(concat({coefficient("F1", "i8z", 1, "yd8z", "Uxx"),
                                                      {marker("RHO")},
                                                      matrix_element("RHO(1,1) =", "1.0"),
                                                      matrix_element("RHO(1,2) =", "0.0"),
                                                      coefficient("F2", "i8z", 2, "yd8z", "Vxx"),
                                                      {marker("RHO")},
                                                      matrix_element("RHO(2,1) =", "0.0"),
                                                      matrix_element("RHO(2,2) =", "1.0"),
                                                      {"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)"}}),
                                              {}),
                 }))));
  // Both initial values were left blank, so the expected definitions carry empty text and the
  // function keeps the library starting value that initial_values_unit writes for an eigenvalue
  // problem.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         initial_values_unit(false, kCommon, true, 94,
                                             concat({coefficient("U0", "i8z", 1, "u8z", ""),
                                                     coefficient("V0", "i8z", 2, "u8z", "")}))));

  // The answer "n" to complex values gives EVCMPX = .FALSE. and message 14, and only EV0R is
  // asked. Its answer 1.0 becomes a second assignment after the default 0.0. The blank for NSTEPS
  // adds no assignment, so FDIFF must follow NSTEPS = 25 directly.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, eigenvalue_head().front(), "      FDIFF = .FALSE."),
                         merged(concat({
                             eigenvalue_head(),
                             framed(13),
                             {"      EVCMPX = .FALSE."},
                             framed(14),
                             {"      EV0R = 0.0"},
                             assignment("EV0R =", "1.0"),
                             framed(16),
                             {"      NSTEPS = 25", "      FDIFF = .FALSE."},
                         }))));
  EXPECT_TRUE(contains_block(
      run.main_f, merged(concat({{"      lsqfit = .false."}, framed(48), {"      RESTRT = .FALSE."}}))));

  // Label 78755 closes the section, so the jump for itype.eq.4 passes over the restart hints, the
  // postprocessor call and the plot. The IF on ECON8Z is expected as a Fortran comment, inactive
  // until the user removes the C. The blank limits and title leave UMIN, UMAX and TITLE at their
  // defaults. The tdpzp call fills column 72 in the middle of its arguments and goes on behind the
  // & of the next line.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      deallocate (iwrk8z,rwrk8z)", "78755 continue"),
                         merged(concat({
                             {
                                 "      deallocate (iwrk8z,rwrk8z)",
                                 "      if (itype.eq.4) go to 78755",
                                 comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                 "C      IF (.NOT.ECON8Z) GO TO 78755",
                             },
                             one_d_restart_hints_and_postprocessor_call(false),
                             {
                                 comment("   *******LINE PLOTS"),
                             },
                             framed(171),
                             {
                                 "      IVAR =          3",
                                 comment("   X IS VARIABLE"),
                                 "      ics8z = 1",
                                 "      ISET1 = 1",
                                 "      ISET2 = NSAVE",
                                 "      ISINC = 1",
                                 comment(" "),
                                 "      alow = amin8z(ivar)",
                                 "      ahigh = amax8z(ivar)",
                             },
                             framed(126),
                             {"      UMIN = 0.0", "      UMAX = 0.0"},
                             framed(59),
                             {
                                 "      TITLE = ' ' ",
                                 "      call  tdprx(tout8z,nsave,iset1,iset2,isinc)",
                                 "      do 78756 is8z=iset1,iset2,isinc",
                                 "      call  tdpzp(ics8z,ivar,tout8z,nsave,xout8z,nx,uout,neqn,title,umin",
                                 "     &,umax,ix8z,is8z)",
                                 "78756 continue",
                                 "78755 continue",
                             },
                         }))));

  // Message 13 must come right after the pause line, which shows that the answer to the pause was
  // consumed there and not taken for the next question.
  EXPECT_TRUE(contains_block(run.console, {shown(12), kPauseLine, shown(13)}));
  // The pause was answered with visible text so that this check means something: an answer to a
  // pause must not reach the echo log.
  EXPECT_FALSE(contains(run.echo, "(pause)"));
  // A blank is a valid answer for an initial value, since the function already holds a starting
  // value, but it is refused for F and for the RHO elements checked below.
  EXPECT_TRUE(contains_block(run.console, coefficient_question("U0", Blank::kDefault)));
  // The matrix-element labels fill 32 columns on the console too.
  EXPECT_TRUE(contains_block(run.console, concat({coefficient_question("F1", Blank::kRefused),
                                                  matrix_element_question("RHO(1,1) =", Blank::kRefused),
                                                  matrix_element_question("RHO(1,2) =", Blank::kRefused)})));
  EXPECT_TRUE(contains_block(run.console, matrix_element_question("RHO(2,2) =", Blank::kRefused)));
  // The menu answers are 2 for a line plot, 3 for IVAR, 2 refused and 1 accepted for the axis. Two
  // unknowns with a value and an x derivative each give IVAR the range 1 to 4, in the order U, Ux,
  // V, Vx, so 3 selects V. The problem has one space variable, which leaves 1 as the only axis.
  EXPECT_TRUE(contains_block(run.console, concat({{integer_prompt("in the range 0 to 2"), shown(171)},
                                                  integer_question("IVAR", "in the range 1 to 4"),
                                                  {shown(124), integer_prompt("in the range 1 to 1"),
                                                   refused_integer("in the range 1 to 1")}})));
  // No separator between the elements of one RHO row.
  EXPECT_FALSE(contains(run.console, "\n\n\n"));
}

// The counterpart with one equation, double precision and complex values. The equations section is
// not set, so the default of OneDDialogue supplies the single unknown. With one equation the
// labels lose their numbers: F, U0 and RHO instead of F1 and RHO(1,1).
TEST(OneDCollocation, EigenvalueOneEquationWithComplexValuesAsksAScalarRho) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  // The answer "y" adds a question for the imaginary part, so the three expressions go to EV0R,
  // EV0I and NSTEPS in that order.
  d.problem = Session().integer("3").pause().yes_no("y").expressions({"1.0", "0.5", "40"});
  d.coefficients = Session().yes_no("n").expressions({"Uxx", "2.0"});
  d.initial_values = Session().expression("x*(1-x)").yes_no("n");
  const DriverRun run = run_complete(sandbox, d);

  // Both defaults are written before either answer, and message 15 stands where the real case has
  // message 14. The section stops at the default NSTEPS = 25, and the user's 40 is checked
  // separately below.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      noupdt = .true.", "      NSTEPS = 25"),
                         merged(concat({
                             {"      noupdt = .true."},
                             framed(13),
                             {"      EVCMPX = .TRUE."},
                             framed(15),
                             {"      EV0R = 0.0", "      EV0I = 0.0"},
                             assignment("EV0R =", "1.0"),
                             assignment("EV0I =", "0.5"),
                             framed(16),
                             {"      NSTEPS = 25"},
                         }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(assignment("NSTEPS =", "40"))));
  // NEQN is declared for a single equation too, although no RHO array needs it here.
  EXPECT_TRUE(contains_block(run.main_f,
                             merged({
                                 "      parameter (neqnmx=  99)",
                                 "      parameter (NEQN=   1)",
                                 comment("   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values"),
                             })));
  // The common block directly after the normx line leaves no room for a dimension statement. The
  // next check extends this to the whole of main.f, because a scalar RHO must not be declared as
  // an array anywhere.
  EXPECT_TRUE(contains_block(run.main_f, merged({"      double precision normx,uu8z(3,neqnmx)", kCommon})));
  EXPECT_FALSE(contains(run.main_f, "dimension rho"));
  // RHO is a plain assignment here, not a matrix element, yet it keeps its marker and its place
  // between F and the library call. The double precision name dtdpsx takes up the second blank
  // that stands before tdpsx in single precision.
  EXPECT_TRUE(contains_block(
      run.main_f, merged(concat({
                      coefficient("F", "i8z", 1, "yd8z", "Uxx"),
                      {marker("RHO")},
                      assignment("RHO =", "2.0"),
                      {"      call dtdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)", "                else"},
                  }))));
  // The answer comes after the library starting value, so x*(1-x) is the value the function
  // returns for U0.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      u8z = dtdpxx()"}, framed(94), coefficient("U0", "i8z", 1, "u8z", "x*(1-x)")}))));
  EXPECT_TRUE(contains_block(run.console, concat({coefficient_question("F", Blank::kRefused),
                                                  expression_question("RHO", Blank::kRefused)})));
}

}  // namespace
}  // namespace vasko::testing
