// The collocation generators of two and three space variables, run end to
// end with the same dialogues, once per number of coordinates: one whole
// program, main.f and the console line by line. The output menus, which differ
// in most options, have tests of their own.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/collocation/collocation_suite.h"

namespace vasko::testing {
namespace {

using namespace collocation;

// The test pins both products of one run, main.f and the console, so a change in the generator's
// wording may have to be made in two lists here.
TEST_P(Collocation, SteadyLinearSinglePrecisionWritesTheWholeProgram) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  // The common line is handed to CollocationText and also placed by hand after NSAVE in the
  // expected text, so it has to name the parameter that the dialogue defines below, BETA.
  const std::string common = "      common/parm8z/ pi,BETA  ";
  const CollocationText t(n, false, common);
  const CollocationText::Messages& m = t.messages();
  CollocationDialogue d(n);
  // The blank name ends the list of parameters: the console must show the name question once more
  // after BETA's value.
  d.parameters = Session().parameter_name("BETA").expression("0.5").parameter_name("");
  // P1 takes three answers, its size and two ends, as it has no line between them. P2 has three
  // lines and so a fourth answer, the blank for P2GRID(2), which must leave no assignment in
  // main.f.
  d.grids = Session()
                .integer("2")
                .expression("0.0")
                .expression("1.0")  // no interior line
                .integer("3")
                .expression("0.0")
                .expression("")
                .expression("1.0");  // P2GRID(2) kept
  // P3 ends at 2.0 while P1 and P2 end at 1.0, so a value written to the wrong grid shows up.
  if (n == 3) d.grids.integer("2").expression("0.0").expression("2.0");
  // U-1.0 on face 2 and U-BETA on the last face.
  d.boundary =
      Session().expression("U").expression("U-1.0").then(repeated("U", 2 * n - 3)).expression("U-BETA");
  // Option 1 of the menu is a table, the second 1 is IVAR and the final 0 leaves the menu, which
  // is why the console shows the menu twice.
  d.menu = Session().integer("1").integer("1").title("U TABLE").integer("0");
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  // The heading text is padded to 72 characters so that the closing # falls in a fixed column,
  // whatever the coordinate.
  const auto grid_parameter = [](const std::string& c, int lines) {
    return concat(
        {{kRuler, "C     " + pad("NP" + c + "GRID = number of P" + c + "-grid lines", 72) + "#", kRuler},
         {pad("      PARAMETER (NP" + c + "GRID = " + std::to_string(lines) + ")", 38)}});
  };
  // The dialogue sets no output grid of its own, and the sizes expected for it are 2 in each
  // coordinate.
  Lines output_grid_sizes;
  Lines faces;
  for (int c = 1; c <= n; ++c)
    output_grid_sizes.push_back(pad("      PARAMETER (NP" + std::to_string(c) + " = 2)", 38));
  // The conditions must follow the order of the boundary answers: in two dimensions faces 1 to 4
  // get U, U-1.0, U and U-BETA; in three, U-BETA moves to face 6 and faces 3 to 5 get U.
  for (int f = 1; f <= 2 * n; ++f) {
    const std::string g = f == 2 ? "U-1.0" : f == 2 * n ? "U-BETA" : "U";
    faces = concat({faces, face_block(f, Face::kAsked, coefficient("G", "i8z", 1, "gd8z", g))});
  }
  // The pieces follow main.f from top to bottom: title, array sizes, the main program, then the
  // subprograms for the transformation, the equations, the starting values, the boundary
  // conditions and the output. A part that exists in three dimensions alone is replaced by empty
  // Lines, so one list serves both.
  const Lines expected = concat({
      kBanner,
      {comment(t.title())},
      framed(7),
      {t.implicit(), "      parameter (neqnmx=  99)"},
      grid_parameter("1", 2),
      grid_parameter("2", 3),
      n == 3 ? grid_parameter("3", 2) : Lines{},
      framed(25),
      {pad("      PARAMETER (NEQN = 1)", 38)},
      t.work_array_lines(),
      framed(m.output_grid),
      output_grid_sizes,
      {"      PARAMETER (NSAVE = 1)", common},
      // The main program.
      merged(concat({
          t.declarations(),
          framed(8),
          {"      NPROB = 1", "      do 78755 iprob=1,nprob"},
          framed(m.global_parameters),
          assignment("BETA   =", "0.5"),
          framed(m.grids),
          t.grid_calls(0),
          {comment("   P1GRID DEFINED")},
          assignment("P1GRID(1) =", "0.0"),
          assignment("P1GRID(NP1GRID) =", "1.0"),
          {comment("   P2GRID DEFINED")},
          assignment("P2GRID(1) =", "0.0"),
          assignment("P2GRID(NP2GRID) =", "1.0"),
          n == 3 ? concat({{comment("   P3GRID DEFINED")},
                           assignment("P3GRID(1) =", "0.0"),
                           assignment("P3GRID(NP3GRID) =", "2.0")})
                 : Lines{},
          t.grid_calls(1),
          framed(282),
          {"      ISOLVE =          1"},
          kSteadyStateHead,
          framed(18),
          kLinearSteadyState,
          {"      FDIFF = .FALSE."},
          integral_counts(0, 0),
          {"      lsqfit = .false.", "      RESTRT = .FALSE.", "      GRIDID = .TRUE."},
          framed(m.periodicity),
          {"      IPERDC =          0"},
          framed(m.output_limits),
          t.output_grid_defaults(),
          t.output_grid_call(),
          {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS"), "      NOUT = NSTEPS"},
          t.workspace_and_solver(),
          t.restart_hints(),
          t.postprocessor_call(),
          {comment("   *******TABULAR OUTPUT")},
          t.output_variable(1),
          {"      ISET1 = 1", "      ISET2 = NSAVE", "      ISINC = 1"},
          framed(59),
          {"      TITLE = ' ' ", "      TITLE = '" + pad("U TABLE", 40) + "'"},
          t.saved_set_loop(78756),
          t.table_call(),
          {"78756 continue"},
          kMainProgramEnd,
      })),
      // The subprograms.
      merged(concat({
          {"       ", "       "},
          t.transformation_heading(),
          {"      ITRANS =          0"},
          t.transformation_end(),
          {"       ", "       "},
          t.pde_heading(0, {"U"}),
          t.default_integrals(0),
          framed(m.steady_state),
          pde_coefficient_branches(coefficient("F", "i8z", 1, "yd8z", laplacian("U", n)), {}),
          {"       ", "       "},
          t.initial_value_heading(false),
          {"      return", "      end", "       ", "       "},
          t.boundary_heading({"U"}, 0),
          faces,
          {"      return", "      end", "       ", "       "},
          t.output_modification_heading({"U"}, 0),
          {"      return", "      end", "       ", "       "},
          t.axis_function(),
      })),
      t.closing_subprograms(),
  });
  EXPECT_TRUE(same_lines(split_lines(run.main_f), expected));

  // The ends of a grid refuse a blank; the interior line P2GRID(2) accepts one and keeps its
  // default. P1 has no such question because it has no interior line.
  Lines grids = concat({{shown(m.grids)},
                        integer_question("NP1GRID", "in the range 1 to +INFINITY"),
                        expression_question("P1GRID(1)", Blank::kRefused),
                        expression_question("P1GRID(NP1GRID)", Blank::kRefused),
                        integer_question("NP2GRID", "in the range 1 to +INFINITY"),
                        expression_question("P2GRID(1)", Blank::kRefused),
                        element_question("P2GRID(2) =", Blank::kDefault),
                        expression_question("P2GRID(NP2GRID)", Blank::kRefused)});
  if (n == 3) {
    grids = concat({grids, integer_question("NP3GRID", "in the range 1 to +INFINITY"),
                    expression_question("P3GRID(1)", Blank::kRefused),
                    expression_question("P3GRID(NP3GRID)", Blank::kRefused)});
  }
  // The message numbers of the faces are consecutive: face 1 is 313, and the last is 316 in two
  // dimensions and 318 in three.
  Lines conditions = {shown(m.boundary_conditions)};
  for (int f = 1; f <= 2 * n; ++f)
    conditions = concat({conditions, {shown(312 + f)}, coefficient_question("G", Blank::kRefused)});
  Lines replacements = {shown(m.output_modification)};
  Lines output_grid = {shown(m.output_grid)};
  Lines limits = {shown(m.output_limits)};
  // Step 0 stands for the unknown itself and steps 1 to n for its derivatives: UPRINT with no
  // suffix, then UXPRINT with Ux, and so on. Two dimensions give three replacement questions,
  // three dimensions four.
  for (int c = 0; c <= n; ++c) {
    const std::string suffix = c == 0 ? "" : std::string(1, "xyz"[c - 1]);
    std::string array = c == 0 ? "UPRINT" : std::string("U") + "XYZ"[c - 1] + "PRINT";
    replacements = concat({replacements,
                           {"      Replace U" + suffix + " for postprocessing?"},
                           element_question(array + "(1) =", Blank::kDefault)});
    // The unknown itself has no coordinate, so it adds neither an output size nor limits.
    if (c == 0) continue;
    const std::string p = "P" + std::to_string(c);
    // NP2 alone admits 0, the answer that stands for no output grid.
    output_grid = concat(
        {output_grid, integer_question("NP" + std::to_string(c), c == 2 ? "in the range 0 to +INFINITY"
                                                                        : "in the range 1 to +INFINITY")});
    limits = concat({limits, expression_question(p + "A", Blank::kDefault),
                     expression_question(p + "B", Blank::kDefault)});
  }
  // The menu of three dimensions has one option more.
  const std::string menu = n == 2 ? "in the range 0 to 5" : "in the range 0 to 6";
  // The whole transcript is compared, so a question added, dropped or moved fails the test.
  // Message 6 and its choice of 1 or 2 belong to two dimensions alone. IVAR runs to n + 1, the
  // unknown and its n derivatives: 3 in two dimensions, 4 in three.
  EXPECT_TRUE(same_lines(split_lines(run.console),
                         concat({
                             {shown(1), kYesNo, shown(4), integer_prompt("in the range 0 to 3")},
                             n == 2 ? Lines{shown(6), integer_prompt("in the range 1 to 2")} : Lines{},
                             {shown(7), kYesNo, shown(8)},
                             expression_question("NPROB", Blank::kDefault),
                             {shown(m.global_parameters), kParameterNameQuestion,
                              "  BETA   =", kExpressionBar, kParameterNameQuestion},
                             {shown(10), kYesNo},
                             {shown(m.transformation)},
                             integer_question("ITRANS", "in the range -3 to 3"),
                             grids,
                             {shown(282)},
                             integer_question("ISOLVE", "in the range 1 to 3"),
                             {shown(11), integer_prompt("in the range 1 to 3"), shown(18), kYesNo},
                             {shown(25)},
                             integer_question("NEQN", "in the range 1 to 99"),
                             {shown(m.unknown_names), " U1 =", shown(28)},
                             integer_question("NINT", "in the range 0 to 20"),
                             {shown(74)},
                             integer_question("NBINT", "in the range 0 to 20"),
                             {shown(m.steady_state)},
                             block_offer("these coefficients"),
                             coefficient_question("F", Blank::kRefused),
                             {shown(m.periodicity)},
                             integer_question("IPERDC", periodicity_range(n)),
                             conditions,
                             replacements,
                             output_grid,
                             limits,
                             {shown(m.menu), integer_prompt(menu), shown(m.output_variable)},
                             integer_question("IVAR", "in the range 1 to " + std::to_string(n + 1)),
                             {shown(59)},
                             title_question("TITLE", Blank::kDefault),
                             {shown(m.menu), integer_prompt(menu)},
                             {shown(61), kYesNo, shown(128), kYesNo, shown(411)},
                         })));
}

}  // namespace
}  // namespace vasko::testing
