// The zero-dimensional generator, end to end: a steady-state nonlinear
// system of two equations, the whole program in double precision, and its
// Jacobian by finite differences.
#include <gtest/gtest.h>

#include "tests/e2e/zero_d/zero_d_text.h"

namespace vasko::testing {
namespace {

using namespace zero_d;

// Runs two scripted question-and-answer sessions for a steady-state nonlinear problem and checks
// the FORTRAN source, the echo and the console text they produce. A Session holds the answers in
// the order of the questions, and it runs in a sandbox with a numbered catalog, so the expected
// texts can name messages by number. The first test gives the Jacobian by hand, takes FORTRAN
// blocks and compares all of main.f. The second lets finite differences form the Jacobian, has no
// integrals and checks chosen stretches of main.f.
TEST(ZeroDSteadyNonlinear, JacobianFortranBlocksAndConvergenceJumpInDoublePrecision) {
  DriverSandbox sandbox(numbered_catalog());
  Session s = zero_d_opening(true);
  // Earlier answers decide which questions follow, so none can be added or dropped on its own.
  // Accepting the optional blocks brings offers for the integrals, the initial values and the
  // output variables; the offer for the coefficients comes even when they are declined, as the
  // second test shows. Answering "n" to FDIFF leads to NEQN * NEQN = 2 * 2 = 4 Jacobian entries,
  // taken row by row.
  s.expression("3")  // NPROB
      .parameter_name("A")
      .expression("2.5")
      .parameter_name("")
      .yes_no("y")       // offer the optional FORTRAN blocks
      .integer("1")      // steady state
      .yes_no("n")       // nonlinear
      .expression("20")  // NSTEPS
      .integer("2")      // NEQN
      .unknown_name("U")
      .unknown_name("V")
      .yes_no("n")   // the Jacobian is given, not formed by finite differences
      .integer("2")  // NINT
      .yes_no("y")   // block for the integrals
      .fortran_block({"      w8 = a*2.0"})
      .expression("u*v")
      .expression("v**2")
      .yes_no("n")  // no block for the coefficients
      .expression("u - v + a")
      .expression("v*v - u")
      .expression("1.0")   // F1.U
      .expression("")      // F1.V keeps its default
      .expression("-1.0")  // F2.U
      .expression("2*v")   // F2.V
      .yes_no("n")         // no block for the initial values
      .expression("1.0")   // U0
      .expression("")      // V0 defaults to 0
      .yes_no("y")         // restart
      .yes_no("y")         // block for the output variables
      .fortran_block({"      s8 = u + v"})
      .expression("u*a")  // UPRINT(1)
      .expression("")     // UPRINT(2)
      .integer("0")       // no output at all
      .yes_no("y")        // subprograms of the user's own
      .fortran_block({"      subroutine usr8(x)", "      x = 1.0", "      end"});
  const DriverRun run = run_typed(sandbox, s);

  // The parameter name takes six columns, so A is followed by five blanks. Those trailing blanks
  // are part of the expected text.
  const Lines common = {"      common/parm8z/ pi,A     "};
  // The head of main.f is compared exactly as listed here, while the two later parts pass through
  // merged() first. A line moved from one part to another would therefore be expected in a
  // different form.
  const Lines direct = concat({
      kBanner,
      {kTitleComment},
      framed(7),
      {"      implicit double precision (a-h,o-z)", "      parameter (neqnmx=  99)"},
      framed(25),
      {pad("      PARAMETER (NEQN = 2)", 38), "      parameter (nxgrid = 1)"},
      kWorkArrayParameters,
      {"      PARAMETER (NSAVE = 1)"},
      common,
  });
  // A default is written before the user's own value: NPROB = 1 comes first and the typed 3 is
  // assigned after it. The commented-out jump on NCON8Z near the end belongs to steady nonlinear
  // problems; the linear and time-dependent tests expect none.
  const Lines main_program = concat({
      main_declarations(true),
      framed(8),
      {"      NPROB = 1"},
      assignment("NPROB =", "3"),
      {"      do 78755 iprob=1,nprob"},
      framed(9),
      assignment("A      =", "2.5"),
      {"C", "      xgrid(1) = 0.0"},
      kSteadyStateHead,
      framed(18),
      nonlinear_steady_state(),
      assignment("NSTEPS =", "20"),
      framed(27),
      {"      FDIFF = .FALSE."},
      framed(28),
      {"      NINT =          2", "      nbint = 0", "      lsqfit = .false."},
      framed(48),
      {"      RESTRT = .TRUE."},
      kSavedEveryNout,
      workspace_and_solver(true),
      {"C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED", "C      IF (.NOT.NCON8Z) GO TO 78755",
       "C        *******call user-written postprocessor", kPostprocessorCall},
      kMainProgramEnd,
  });
  // Equation group 1: messages 30, 38 and 50.
  const Lines subprograms = concat({
      pdes_heading(true, {}, {}, common),
      {"      U  = uu8z(1, 1)", "      V  = uu8z(1, 2)", "                          if (i8z.eq.0) then",
       "      yd8z = 0.0"},
      framed(30),
      {pad("      w8 = a*2.0", 72)},
      coefficient("INTEGRAL1", "kint8z", 1, "yd8z", "u*v"),
      coefficient("INTEGRAL2", "kint8z", 2, "yd8z", "v**2"),
      {"                          else"},
      framed(38),
      pde_coefficient_branches(concat({coefficient("F1", "i8z", 1, "yd8z", "u - v + a"),
                                       coefficient("F2", "i8z", 2, "yd8z", "v*v - u")}),
                               jacobian_entries("F", 2, kUV, "yd8z", {"1.0", "", "-1.0", "2*v"})),
      initial_values_heading(true, common),
      {"      u8z = 0.0"},
      framed(46),
      coefficient("U0", "i8z", 1, "u8z", "1.0"),
      coefficient("V0", "i8z", 2, "u8z", ""),
      {"      return", "      end"},
      pmod_heading(true, common),
      {"      U  = uu8z(1, 1)", "      V  = uu8z(1, 2)"},
      framed(50),
      {"      s8 = u + v", "C        DEFINE UPRINT(*) HERE:"},
      element("UPRINT(1) =", "u*a"),
      {"      return", "      end"},
      zero_d_dummy_routines(true),
      postprocessor(true, common),
      {"      subroutine usr8(x)", "      x = 1.0", "      end"},
  });
  // The three parts are joined in file order and compared as a whole, so an extra, missing or
  // misplaced line anywhere in main.f fails here, which the contains_block checks cannot promise.
  EXPECT_TRUE(same_text(run.main_f, concat({direct, merged(main_program), merged(subprograms)})));
  EXPECT_EQ(run.echo, s.echo());

  const Lines console = split_lines(run.console);
  EXPECT_TRUE(contains_block(console, {shown(27), kYesNo}));
  // The block is read before the first integral is asked, which lets the integrals use w8, the
  // variable it sets. A blank is refused for an integral, whereas a blank initial value becomes
  // zero.
  EXPECT_TRUE(contains_block(console, concat({{shown(30)},
                                              block_offer("the integrals"),
                                              kFortranBlockHeader,
                                              coefficient_question("INTEGRAL1", Blank::kRefused),
                                              coefficient_question("INTEGRAL2", Blank::kRefused)})));
  // The four questions must stand next to each other in row order: both derivatives of F1, then
  // both of F2. The typed answers 1.0, blank, -1.0 and 2*v rely on that order.
  EXPECT_TRUE(contains_block(console, concat({jacobian_question("F1", "U"), jacobian_question("F1", "V"),
                                              jacobian_question("F2", "U"), jacobian_question("F2", "V")})));
  // Message 48 and its yes/no prompt close this stretch, so the restart question has to come
  // straight after the last initial value.
  EXPECT_TRUE(contains_block(console, concat({{shown(46)},
                                              block_offer("the initial values"),
                                              coefficient_question("U0", Blank::kDefaultToZero),
                                              coefficient_question("V0", Blank::kDefaultToZero),
                                              {shown(48), kYesNo}})));
  // The output menu of a steady-state problem offers 0 and 1 only.
  EXPECT_TRUE(contains_block(console, {shown(54), integer_prompt("in the range 0 to 1"), shown(61), kYesNo}));
  // The user's own subprograms are read without a further question; the
  // closing message is the last thing shown.
  EXPECT_TRUE(contains_block(console, concat({{shown(61), kYesNo}, kFortranBlockHeader, {shown(411)}})));
  // The block check above would still pass with more text after the closing message; this one ties
  // that message to the end of the console.
  EXPECT_EQ(console.back(), shown(411));
  expect_zero_d_program(sandbox, run);
}

// Covers the other side of the choices above: one equation, FDIFF answered "y", NINT = 0 and
// blanks wherever a default exists. What must be absent matters as much here as what is written.
TEST(ZeroDSteadyNonlinear, FiniteDifferenceJacobianAsksNoEntriesAndNoIntegralsLeaveTheDefault) {
  DriverSandbox sandbox(numbered_catalog());
  Session s = zero_d_opening(false);
  // The blanks leave NPROB at its default, end the parameter list at once and leave NSTEPS at its
  // default, which the program check below expects to be 15.
  s.expression("").parameter_name("").yes_no("n").integer("1").yes_no("n").expression("").integer("1");
  // With FDIFF set to "y" the session goes from the equation straight to U0, with no answers for
  // derivatives between them.
  s.unknown_name("U")
      .yes_no("y")   // FDIFF
      .integer("0")  // NINT
      .yes_no("n")   // no block for the coefficients
      .expression("u**3 - 1.0")
      .expression("0.5")  // U0
      .yes_no("n")        // no restart
      .expression("")
      .integer("0")
      .yes_no("n");
  const DriverRun run = run_typed(sandbox, s);
  const Lines lines = split_lines(run.main_f);

  // Covers the stretch from NSTEPS to the number of integrals in one piece, so nothing else may be
  // written between these settings.
  EXPECT_TRUE(contains_block(lines, merged(concat({framed(24),
                                                   {"      NSTEPS = 15"},
                                                   framed(27),
                                                   {"      FDIFF = .TRUE."},
                                                   framed(28),
                                                   {"      NINT =          0", "      nbint = 0"}}))));
  // No integrals: message 29 only in the program, with the default lines.
  EXPECT_TRUE(contains_block(
      lines,
      merged(concat(
          {{"      U  = uu8z(1, 1)", "                          if (i8z.eq.0) then", "      yd8z = 0.0"},
           framed(29),
           no_integral("INTEGRAL1", 1),
           {"                          else"},
           framed(37),
           {"                if (j8z.eq.0) then", "      yd8z = 0.0"},
           coefficient("F", "i8z", 1, "yd8z", "u**3 - 1.0"),
           {"                else", "                endif", "                          endif"}}))));
  // The test on j8z joined by .and. marks a Jacobian entry. With finite differences the else
  // branch stays empty, so no line may contain it.
  EXPECT_FALSE(any_line_contains(lines, ".and.j8z.eq."));
  EXPECT_TRUE(contains_block(lines, merged(concat({framed(46), coefficient("U0", "i8z", 1, "u8z", "0.5")}))));
  // Declining the restart still writes an explicit RESTRT = .FALSE. after message 48.
  EXPECT_TRUE(contains_block(
      lines, merged(concat({framed(48), {"      RESTRT = .FALSE.", "      gridid = .true."}}))));
  // The jump past the postprocessor goes with a steady nonlinear problem and not with the way the
  // Jacobian is formed, so it is expected here too.
  EXPECT_TRUE(contains_block(
      lines, merged({"      deallocate (iwrk8z,rwrk8z)",
                     "C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED",
                     "C      IF (.NOT.NCON8Z) GO TO 78755", "C        *******call user-written postprocessor",
                     kPostprocessorCall, "78755 continue"})));
  const Lines console = split_lines(run.console);
  // With a single equation the coefficient is named F, without a number, and message 37 comes
  // before the offer of a block.
  EXPECT_TRUE(contains_block(console, concat({integer_question("NINT", "in the range 0 to 20"),
                                              {shown(37)},
                                              block_offer("these coefficients")})));
  // Message 29 is expected in main.f but not on the console: with NINT = 0 there is no integral to
  // ask for, so there is nothing for the user to read it for.
  EXPECT_EQ(count_lines(console, shown(29)), 0u);
  EXPECT_FALSE(any_line_contains(console, "is a linear function of"));
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

}  // namespace
}  // namespace vasko::testing
