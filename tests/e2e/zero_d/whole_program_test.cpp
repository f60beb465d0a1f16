// The zero-dimensional generator, end to end: a steady-state linear problem of
// one equation, the whole program, echo.out and the console.
#include <gtest/gtest.h>

#include "tests/e2e/zero_d/zero_d_text.h"

namespace vasko::testing {
namespace {

using namespace zero_d;

// Runs the smallest kind of session, a steady-state linear problem with one equation and one
// integral, and compares main.f, the echo and the console in full. The catalog holds just two
// messages, so the expected text shows what the generator writes by itself, with little message
// text in between. Because the console is compared from first prompt to last, this test also fixes
// the order of the questions for this kind of problem.
TEST(ZeroDSteadyLinear, WholeProgramEchoAndConsoleInSinglePrecision) {
  // The $$1 in message 29 is filled in with the unknown's name. With U typed below, the text
  // becomes "Integrals of U over the interval." in both main.f and the console.
  DriverSandbox sandbox(make_catalog({
      {7, ' ', "Single or double precision?"},
      {29, ' ', "Integrals of $$1 over the interval."},
  }));
  // A steady linear problem is not asked for NSTEPS, FDIFF, initial values or a restart, so the
  // session goes from "linear" straight to NEQN, and from F straight to UPRINT(1).
  Session s = zero_d_opening(false);
  s.expression("")         // NPROB keeps its default
      .parameter_name("")  // no global parameters
      .yes_no("n")         // no optional FORTRAN blocks
      .integer("1")        // steady state
      .yes_no("y")         // linear
      .integer("1")        // NEQN
      .unknown_name("U")
      .integer("1")           // NINT
      .expression("u**2")     // INTEGRAL
      .yes_no("n")            // no block for the coefficients
      .expression("u - 2.0")  // F
      .expression("")         // UPRINT(1) keeps its default
      .integer("2")           // out of range for a steady-state problem
      .integer("1")           // tabular output
      .integer("1")           // IVAR
      .title("STEADY U")
      .integer("0")
      .yes_no("n");  // no subprograms of the user's own
  const DriverRun run = run_typed(sandbox, s);

  // With no global parameters the common block holds pi alone, and no comma or padding follows it.
  const Lines common = {"      common/parm8z/ pi"};
  const Lines direct = concat({
      kBanner,
      {kTitleComment},
      framed("Single or double precision?"),
      {
          "      implicit real (a-h,o-z)",
          "      parameter (neqnmx=  99)",
          pad("      PARAMETER (NEQN = 1)", 38),
          "      parameter (nxgrid = 1)",
      },
      kWorkArrayParameters,
      {"      PARAMETER (NSAVE = 1)"},
      common,
  });
  // Settings that were never asked for are still written with fixed values, such as FDIFF and
  // RESTRT as .FALSE. There is no commented-out jump on convergence before the postprocessor,
  // unlike in the nonlinear case.
  const Lines main_program = concat({
      main_declarations(false),
      {"      NPROB = 1", "      do 78755 iprob=1,nprob", "C", "      xgrid(1) = 0.0"},
      kSteadyStateHead,
      kLinearSteadyState,
      {
          "      FDIFF = .FALSE.",
          "      NINT =          1",
          "      nbint = 0",
          "      lsqfit = .false.",
          "      RESTRT = .FALSE.",
      },
      kSavedEveryNout,
      workspace_and_solver(false),
      {
          "C        *******call user-written postprocessor",
          kPostprocessorCall,
          "C        *******TABULAR OUTPUT",
          "      IVAR =          1",
          "      TITLE = ' ' ",
          "      TITLE = 'STEADY U                                '",
          "      call  tdp1f(tout8z,uout(1,ivar,0),nsave,neqn,title)",
      },
      kMainProgramEnd,
  });
  // With one equation and one integral the names are plain F and INTEGRAL, without numbers. The
  // initial value routine keeps only its zero setting, as nothing was asked for it.
  const Lines subprograms = concat({
      pdes_heading(false, {}, {}, common),
      {"      U  = uu8z(1, 1)", "                          if (i8z.eq.0) then", "      yd8z = 0.0"},
      framed("Integrals of U over the interval."),
      coefficient("INTEGRAL", "kint8z", 1, "yd8z", "u**2"),
      {"                          else"},
      pde_coefficient_branches(coefficient("F", "i8z", 1, "yd8z", "u - 2.0"), {}),
      initial_values_heading(false, common),
      {"      u8z = 0.0", "      return", "      end"},
      pmod_heading(false, common),
      {"      U  = uu8z(1, 1)", "C        DEFINE UPRINT(*) HERE:", "      return", "      end"},
      zero_d_dummy_routines(false),
      postprocessor(false, common),
  });
  EXPECT_TRUE(same_text(run.main_f, concat({direct, merged(main_program), merged(subprograms)})));
  EXPECT_EQ(run.echo, s.echo());
  // The first four entries come from the opening that zero_d_opening answers, before NPROB is
  // asked. Near the end, the 2 typed at the output menu gives the refusal for the range 0 to 1,
  // and the menu prompt shows once more after the table, where 0 ends it.
  EXPECT_TRUE(same_text(
      run.console,
      concat({
          {kYesNo, integer_prompt("in the range 0 to 3"), shown("Single or double precision?"), kYesNo},
          expression_question("NPROB", Blank::kDefault),
          {kParameterNameQuestion, kYesNo, integer_prompt("in the range 1 to 3"), kYesNo},
          integer_question("NEQN", "in the range 1 to 99"),
          {" U1 ="},
          integer_question("NINT", "in the range 0 to 20"),
          {shown("Integrals of U over the interval.")},
          coefficient_question("INTEGRAL", Blank::kRefused),
          block_offer("these coefficients"),
          coefficient_question("F", Blank::kRefused),
          {"      Replace U for postprocessing?"},
          element_question("UPRINT(1) =", Blank::kDefault),
          {integer_prompt("in the range 0 to 1"), refused_integer("in the range 0 to 1")},
          integer_question("IVAR", "in the range 1 to 1"),
          title_question("TITLE", Blank::kDefault),
          {integer_prompt("in the range 0 to 1"), kYesNo},
      })));
  expect_zero_d_program(sandbox, run);
}

}  // namespace
}  // namespace vasko::testing
