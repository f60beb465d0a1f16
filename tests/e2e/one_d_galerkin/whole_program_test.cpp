// The one-dimensional Galerkin generator, run end to end: one whole program,
// main.f and the console line by line.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/one_d_galerkin/one_d_galerkin_text.h"
#include "tests/support/one_d_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_galerkin;

// Runs one steady-state linear dialogue and compares both results in full, so a missing, extra or
// moved line anywhere in main.f or on the console fails it. The script deliberately mixes refused
// numbers, blank answers and typed expressions. An answer added or dropped shifts those after it,
// so the script, the expected program and the expected transcript have to be changed together.
TEST(OneDGalerkin, SteadyLinearSinglePrecisionWritesTheWholeProgram) {
  // The texts are short and distinct so that a framed message in the expected program can be
  // recognised by its wording. $$1 stands for the name of the unknown: with the answer "U",
  // message 86 is expected as "F AND A FOR U". Message 75 has no placeholder and is expected
  // unchanged.
  DriverSandbox sandbox(make_catalog({
      {7, ' ', kOneDPrecisionMessage},
      {18, ' ', "LINEAR?"},
      {62, ' ', "GLOBAL PARAMETERS"},
      {63, ' ', kOneDGridMessage},
      {64, ' ', "DEGREE"},
      {66, ' ', "NAMES OF THE UNKNOWNS"},
      {68, ' ', "SYMMETRIC?"},
      {70, ' ', "INTEGRALS OF $$1"},
      {75, ' ', "BOUNDARY INTEGRALS"},
      {79, ' ', "POINT SOURCES?"},
      {86, ' ', "F AND A FOR $$1"},
      {98, ' ', "LEFT FIXED?"},
      {99, ' ', "RIGHT FIXED?"},
      {101, ' ', "LEFT END"},
      {102, ' ', "FIXED CONDITION FOR $$1"},
      {106, ' ', "RIGHT END"},
      {107, ' ', "FREE CONDITION FOR $$1"},
      {111, ' ', "OUTPUT VARIABLES"},
      {119, ' ', "OUTPUT OF $$1 OR A"},
  }));
  Session s = one_d_opening(OneDMethod::kGalerkin);
  // A refused number uses up an answer, so the 2 and its replacement must both be in the script.
  // The expected PARAMETER line carries the accepted 3, while the transcript shows a single
  // refusal line after the NXGRID question. IDEG 5 followed by 2 works the same way.
  s.integer("2").integer("3");                           // NXGRID 2 refused, then 3
  s.expression("0.0").expression("").expression("1.0");  // XGRID(2) keeps its default
  s.integer("5").integer("2");                           // IDEG 5 refused, then 2
  s.integer("1").yes_no("y");                            // steady-state, linear
  s.integer("1").unknown_name("U");                      // one unknown
  s.yes_no("y");                                         // symmetric
  s.integer("0").integer("0");                           // NINT, NBINT
  s.yes_no("n");                                         // no point sources
  s.yes_no("n").expression("1.0").expression("Ux");      // no block; F and A
  s.yes_no("y").yes_no("n");                             // left end fixed, right end free
  s.expression("0.0");                                   // FB at the left end
  // The pause answers the stop printed between "RIGHT END" and the free condition's message. GB is
  // asked for the right end alone, because the left one is fixed; the GB block expected for the
  // left end is a model written without a question.
  s.pause().expression("");                              // GB at the right end keeps 0
  s.expression("").expression("");                       // UPRINT(1), APRINT(1) kept
  // The 2 and the title come back in the expected table lines further down, so they have to be
  // changed in both places.
  s.then(one_d_closing(2, "A PROFILE"));                 // tabular output of A
  const DriverRun run = run_complete(sandbox, s);

  const std::string common = kOneDCommonWithBeta;
  // The parts are listed in the order they stand in main.f. The opening declarations are compared
  // as they are, while the main program and the subprograms pass through merged(), which gives
  // lines a different form. A line put in the wrong group therefore fails even when its Fortran is
  // right.
  const Lines expected = concat({
      one_d_program_head(OneDMethod::kGalerkin),
      {"      parameter (ndelmx=  20)"},
      framed("NXGRID = number of X-grid lines"),
      {pad("      PARAMETER (NXGRID = 3)", 38)},
      {pad("      PARAMETER (NEQN = 1)", 38)},
      kWorkArrayParameters,
      {"      PARAMETER (NXP8Z=1001,KDEG8Z=1)"},
      {"      PARAMETER (NX =         10)", "      PARAMETER (NSAVE = 1)", common},
      // The main program.
      merged(concat({
          main_declarations(false),
          {"      NPROB = 1", "      do 78755 iprob=1,nprob"},
          framed("GLOBAL PARAMETERS"),
          assignment("BETA   =", "0.5"),
          one_d_unit_grid(),
          framed("DEGREE"),
          {"      IDEG =          2"},
          kSteadyStateHead,
          // Message 18 is only shown, and LINEAR is never written.
          {comment("   Number of Newton iterations"), "      NSTEPS = 1"},
          framed("SYMMETRIC?"),
          {
              "      SYMM = .TRUE.",
              "      FDIFF = .FALSE.",
              "      NINT =          0",
              "      NBINT =          0",
              "      ndel = 0",
              "      RESTRT = .FALSE.",
              "      GRIDID = .TRUE.",
          },
          framed("LEFT FIXED?"),
          {"      FIXL = .TRUE.", comment(" "), "      ixarc(1) = 1", "      if (fixl) ixarc(1) = -1"},
          framed("RIGHT FIXED?"),
          {"      FIXR = .FALSE.", comment(" "), "      ixarc(2) = 2", "      if (fixr) ixarc(2) = -2"},
          one_d_output_points_saved_every_nout(),
          workspace_and_solver(false),
          one_d_table_to_the_end("OUTPUT OF U OR A", 2, "A PROFILE"),
      })),
      // The subprograms.
      merged(concat({
          {"       ", "       "},
          pde_heading(false, 0, common, {"U"}),
          framed("INTEGRALS OF U"),
          no_integral("INTEGRAL1", 1),
          framed("BOUNDARY INTEGRALS"),
          no_integral("BND. INTEGRAL1", -1),
          {"                          else"},
          framed("F AND A FOR U"),
          pde_coefficient_branches(
              concat({coefficient("F", "i8z", 1, "yd8z", "1.0"), coefficient("A", "i8z", 2, "yd8z", "Ux")}),
              {}),
          {"       ", "       "},
          initial_values_heading(false, common, false),
          {"      return", "      end", "       ", "       "},
          fixed_conditions_heading(false, common),
          fixed_end(1, concat({framed("LEFT END"), framed("FIXED CONDITION FOR U")}),
                    coefficient("FB", "i8z", 1, "fb8z", "0.0")),
          fixed_end(2, concat({no_fixed_conditions(2), framed("FIXED CONDITION FOR U")}),
                    coefficient("FB", "i8z", 1, "fb8z", "")),
          {"      return", "      end", "       ", "       "},
          free_conditions_heading(false, common, {"U"}),
          free_end(1, concat({no_free_conditions(1), framed("FREE CONDITION FOR U")}),
                   coefficient("GB", "i8z", 1, "gd8z", ""), {}),
          free_end(2, concat({framed("RIGHT END"), framed("FREE CONDITION FOR U")}),
                   coefficient("GB", "i8z", 1, "gd8z", ""), {}),
          {"      return", "      end", "       ", "       "},
          output_modification_heading(false, common, {"U"}),
          framed("OUTPUT VARIABLES"),
          {comment("   DEFINE UPRINT(*),APRINT(*) HERE:"), "      return", "      end"},
      })),
      dummy_routines_and_postpr(false, common),
  });
  EXPECT_TRUE(same_text(run.main_f, expected));

  // The transcript is not a mirror of the program. With NINT and NBINT both 0, "INTEGRALS OF U"
  // and "BOUNDARY INTEGRALS" are framed in pdes8z but are not shown here, and "LINEAR?" is shown
  // here but is absent from the program. The models for the other end of fb8z and gb8z leave no
  // trace on the console either.
  EXPECT_TRUE(
      same_text(run.console, concat({
                                 one_d_console_opening({shown("GLOBAL PARAMETERS")}),
                                 integer_question("NXGRID", "in the range 3 to +INFINITY"),
                                 {refused_integer("in the range 3 to +INFINITY")},
                                 expression_question("XGRID(1)", Blank::kRefused),
                                 element_question("XGRID(2) =", Blank::kDefault),
                                 expression_question("XGRID(NXGRID)", Blank::kRefused),
                                 {shown("DEGREE")},
                                 integer_question("IDEG", "in the range 1 to 4"),
                                 {refused_integer("in the range 1 to 4")},
                                 {integer_prompt("in the range 1 to 3"), shown("LINEAR?"), kYesNo},
                                 integer_question("NEQN", "in the range 1 to 99"),
                                 {shown("NAMES OF THE UNKNOWNS"), " U1 =", shown("SYMMETRIC?"), kYesNo},
                                 integer_question("NINT", "in the range 0 to 20"),
                                 integer_question("NBINT", "in the range 0 to 20"),
                                 {shown("POINT SOURCES?"), kYesNo, shown("F AND A FOR U")},
                                 block_offer("these coefficients"),
                                 coefficient_question("F", Blank::kDefaultToZero),
                                 coefficient_question("A", Blank::kDefaultToZero),
                                 {shown("LEFT FIXED?"), kYesNo, shown("RIGHT FIXED?"), kYesNo},
                                 {shown("LEFT END"), shown("FIXED CONDITION FOR U")},
                                 coefficient_question("FB", Blank::kDefaultToZero),
                                 {shown("RIGHT END"), kPauseLine, shown("FREE CONDITION FOR U")},
                                 coefficient_question("GB", Blank::kDefaultToZero),
                                 {shown("OUTPUT VARIABLES"), "      Replace U for postprocessing?"},
                                 element_question("UPRINT(1) =", Blank::kDefault),
                                 {"      Replace A for postprocessing?"},
                                 element_question("APRINT(1) =", Blank::kDefault),
                                 one_d_console_closing("OUTPUT OF U OR A"),
                             })));
}

}  // namespace
}  // namespace vasko::testing
