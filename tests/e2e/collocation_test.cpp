// The collocation generators of two and three space variables, run end to
// end with the same dialogues: every test runs once per number of
// coordinates, and the generated "main.f", "echo.out" and the console
// transcript are compared with the texts each dialogue must produce. Every
// generated program is compiled (syntax only). The output menus, which
// differ in most options, have tests of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/collocation_text.h"
#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

// First line of a refusal; the line after it gives the reason. Counting this line therefore counts
// the refused answers, as the test of the faces does.
const std::string kIllegalInput = "|---- Illegal input";
// After the refusal of a transformation two dimensions do not offer.
const std::string kTransformationsOffered = " is not offered here: the values offered are -3, -1, 0, 1 and 3";

// The coordinates' names and the sum of an unknown's second derivatives.
std::string laplacian(const std::string& u, int n) {
  // Gives Uxx+Uyy for U in two dimensions and Uxx+Uyy+Uzz in three. The tests use it both as the
  // typed answer and as the expected text in main.f, so the two stay equal.
  return n == 2 ? u + "xx+" + u + "yy" : u + "xx+" + u + "yy+" + u + "zz";
}
// The plane keeps a third argument under the name p38z, so the headings built from this list have
// the same number of arguments in both dimensions.
std::string point_arguments(int n) { return n == 2 ? "p1,p2,p38z" : "p1,p2,p3"; }
// The headings here and below are the keys with which program_unit finds a subprogram in main.f.
// One that differs from the generated heading leaves the test without the text it wants to
// compare.
std::string pde_heading(int n) {
  return "subroutine pdes8z(yd8z,i8z,j8z,kint8z," + point_arguments(n) + ",t,uu8z)";
}
std::string initial_value_heading(int n) { return "function u8z(i8z," + point_arguments(n) + ",t0)"; }
std::string boundary_heading(int n) {
  return "subroutine gb8z(gd8z,ifac8z,i8z,j8z," + point_arguments(n) + ",t,uu8z)";
}
std::string transformation_heading(int n) { return "subroutine tran8z(itrans," + point_arguments(n) + ")"; }
// The plane keeps the places of the third coordinate and of the z derivative, as p38z and uzp8z,
// so both forms take nine arguments.
std::string output_modification_heading(int n) {
  return n == 2 ? "subroutine pmod8z(p1,p2,p38z,t,uu8z,uprint,uxprint,uyprint,uzp8z)"
                : "subroutine pmod8z(p1,p2,p3,t,uu8z,uprint,uxprint,uyprint,uzprint)";
}
// The ranges of IPERDC, IVAR of one unknown and the output menu.
std::string periodicity_range(int n) { return n == 2 ? "in the range 0 to 4" : "in the range 0 to 7"; }

// Two grid lines from 0 to 1 in P1 and P2 and, in three dimensions, P3.
Session unit_grids(int n) {
  // Each coordinate takes three answers: the number of lines, the first and the last. With two
  // lines there is no interior one to ask for. A smaller n fills up the grids left over after a
  // special first one.
  Session s;
  for (int c = 0; c < n; ++c) s.integer("2").expression("0.0").expression("1.0");
  return s;
}

// Names the instances TwoD and ThreeD in place of the plain index that googletest would give.
std::string dimension_name(const ::testing::TestParamInfo<int>& info) {
  return info.param == 2 ? "TwoD" : "ThreeD";
}

// pdes8z of the unknowns U and V without integrals: its heading, the
// coefficient message and the branches of the coefficients and of the
// Jacobian entries.
Lines pde_subroutine(const CollocationText& t, int eigenvalue_equations, int message,
                     const Lines& coefficients, const Lines& jacobian) {
  // Passing empty Lines for the Jacobian describes a subprogram without Jacobian entries, as the
  // eigenvalue test needs. The message number is the caller's, since the steady and the eigenvalue
  // coefficients are announced by different messages.
  return merged(concat({t.pde_heading(eigenvalue_equations, {"U", "V"}), t.default_integrals(1),
                        framed(message), pde_coefficient_branches(coefficients, jacobian)}));
}

// The parameter is the number of coordinates. The instantiation at the end of the file supplies 2
// and 3, so a test of this suite has to hold for both and branches on n where the texts differ.
class Collocation : public ::testing::TestWithParam<int> {};

// ---------------------------------------------------------------------------
// A whole program, line by line.

TEST_P(Collocation, SteadyLinearSinglePrecisionWritesTheWholeProgram) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  // BETA must be the name answered below: the line appears by itself after NSAVE in the expected
  // text, and CollocationText receives it too for the texts that it builds.
  const std::string common = "      common/parm8z/ pi,BETA  ";
  const CollocationText t(n, false, common);
  const CollocationText::Messages& m = t.messages();
  CollocationDialogue d(n);
  // One name with its value, then a blank name, which closes the list. The name question is thus
  // expected twice on the console.
  d.parameters = Session().parameter_name("BETA").expression("0.5").parameter_name("");
  // The number of answers depends on the size just given: two lines take a first and a last value,
  // three lines take one more between them. The blank for P2GRID(2) must produce a question but no
  // line in main.f.
  d.grids = Session()
                .integer("2")
                .expression("0.0")
                .expression("1.0")  // no interior line
                .integer("3")
                .expression("0.0")
                .expression("")
                .expression("1.0");  // P2GRID(2) kept
  // The end at 2.0 tells P3 apart from the other two grids, which end at 1.0.
  if (n == 3) d.grids.integer("2").expression("0.0").expression("2.0");
  // U-1.0 on face 2 and U-BETA on the last face.
  d.boundary =
      Session().expression("U").expression("U-1.0").then(repeated("U", 2 * n - 3)).expression("U-BETA");
  // The answers are the table option, variable 1, the title and 0 to leave. After the table the
  // menu is offered again, so without the 0 the dialogue would not go on.
  d.menu = Session().integer("1").integer("1").title("U TABLE").integer("0");
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  // A grid size is announced by a ruled heading built from the coordinate's number, not by a
  // message of the catalogue as the other parameters are.
  const auto grid_parameter = [](const std::string& c, int lines) {
    return concat(
        {{kRuler, "C     " + pad("NP" + c + "GRID = number of P" + c + "-grid lines", 72) + "#", kRuler},
         {pad("      PARAMETER (NP" + c + "GRID = " + std::to_string(lines) + ")", 38)}});
  };
  Lines output_grid_sizes;
  Lines faces;
  for (int c = 1; c <= n; ++c)
    output_grid_sizes.push_back(pad("      PARAMETER (NP" + std::to_string(c) + " = 2)", 38));
  // Repeats the choice made in the boundary answers, face by face. For n = 3 the answers are U,
  // U-1.0, three times U and U-BETA, and here f = 2 and f = 6 pick the two special ones.
  for (int f = 1; f <= 2 * n; ++f) {
    const std::string g = f == 2 ? "U-1.0" : f == 2 * n ? "U-BETA" : "U";
    faces = concat({faces, face_block(f, Face::kAsked, coefficient("G", "i8z", 1, "gd8z", g))});
  }
  // The order is that of main.f itself. The table's loop takes label 78756, the first after the
  // 78755 of the problem loop. Kept defaults leave no trace beyond the default lines: there is no
  // P2GRID(2) and nothing between the heading and the return of the output modification.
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
  // Comparing the complete file also catches lines that should not be there, which the block
  // searches of the later tests cannot see.
  EXPECT_TRUE(same_lines(split_lines(run.main_f), expected));

  // P2GRID(2) is asked as an array element with a blank allowed, whereas the ends are asked as
  // expressions that refuse a blank. That difference is what makes the blank answer above valid.
  Lines grids = concat({{shown(m.grids)},
                        integer_question("NP1GRID", "in the range 1 to +INFINITY"),
                        expression_question("P1GRID(1)", Blank::kRefused),
                        expression_question("P1GRID(NP1GRID)", Blank::kRefused),
                        integer_question("NP2GRID", "in the range 1 to +INFINITY"),
                        expression_question("P2GRID(1)", Blank::kRefused),
                        element_question("P2GRID(2) =", Blank::kDefault),
                        expression_question("P2GRID(NP2GRID)", Blank::kRefused)});
  // P3 has two lines, so its questions are those of P1 with another number and no element
  // question.
  if (n == 3) {
    grids = concat({grids, integer_question("NP3GRID", "in the range 1 to +INFINITY"),
                    expression_question("P3GRID(1)", Blank::kRefused),
                    expression_question("P3GRID(NP3GRID)", Blank::kRefused)});
  }
  Lines conditions = {shown(m.boundary_conditions)};
  // One condition per face, because there is one unknown. The face messages begin at 313, hence
  // the offset 312 + f.
  for (int f = 1; f <= 2 * n; ++f)
    conditions = concat({conditions, {shown(312 + f)}, coefficient_question("G", Blank::kRefused)});
  Lines replacements = {shown(m.output_modification)};
  Lines output_grid = {shown(m.output_grid)};
  Lines limits = {shown(m.output_limits)};
  // Three lists grow in one loop because they share the coordinates, although the console shows
  // them one after the other: all replacements, then the output sizes, then the limits. For c = 2
  // the additions are Uy with UYPRINT(1), NP2, and P2A with P2B.
  for (int c = 0; c <= n; ++c) {
    const std::string suffix = c == 0 ? "" : std::string(1, "xyz"[c - 1]);
    std::string array = c == 0 ? "UPRINT" : std::string("U") + "XYZ"[c - 1] + "PRINT";
    replacements = concat({replacements,
                           {"      Replace U" + suffix + " for postprocessing?"},
                           element_question(array + "(1) =", Blank::kDefault)});
    // Index 0 is the unknown without a derivative. It has a replacement question but no
    // coordinate, and going on would make up a size NP0.
    if (c == 0) continue;
    const std::string p = "P" + std::to_string(c);
    // The lower bound 0 is offered for NP2 and for no other size; choosing it means that the user
    // computes the output points.
    output_grid = concat(
        {output_grid, integer_question("NP" + std::to_string(c), c == 2 ? "in the range 0 to +INFINITY"
                                                                        : "in the range 1 to +INFINITY")});
    limits = concat({limits, expression_question(p + "A", Blank::kDefault),
                     expression_question(p + "B", Blank::kDefault)});
  }
  const std::string menu = n == 2 ? "in the range 0 to 5" : "in the range 0 to 6";
  // The first lines depend on n too: message 6 with its choice of 1 or 2 is asked in two
  // dimensions alone. The end shows both closing offers, 61 for a block and 128 for functions,
  // before the last message.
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

// ---------------------------------------------------------------------------
// The coordinate transformation.

// The number of coordinates and ITRANS.
class CollocationLibraryTransformation : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Every ITRANS other than 3 and -3 asks nothing more, and a nonlinear
// problem then always gets its Jacobian by finite differences.
TEST_P(CollocationLibraryTransformation, AsksNothingAndForcesFiniteDifferences) {
  // A case fixes both values, so each ITRANS runs in the dimension that offers it and not in the
  // other.
  const auto [n, itrans] = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, false);
  CollocationDialogue d(n);
  // ITRANS is the single answer of this part. If the generator asked for a coordinate or a
  // derivative here, that question would take the answer meant for the grids and the dialogue
  // would fall out of step.
  d.transformation = Session().integer(std::to_string(itrans));
  // A steady problem that is not linear, with a blank for the number of steps. The blank leads to
  // NSTEPS = 15 in the check below.
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.initial_values = Session().expression("").yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());

  // The number is right justified in ten columns, so 1 and -1 end in the same column.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, transformation_heading(n)),
                         merged(concat({t.transformation_heading(),
                                        {"      ITRANS = " + right_justified(itrans, 10)},
                                        t.transformation_end()}))));
  // FDIFF has to follow NSTEPS at once: the choice is written without a message before it, since
  // the user is not asked.
  EXPECT_TRUE(contains_block(run.main_f, merged({"      NSTEPS = 15", "      FDIFF = .TRUE."})));
  // Message 27 is the offer of finite differences, which the nonlinear test with a user's Jacobian
  // does expect. Its absence here shows that the choice was forced.
  EXPECT_FALSE(contains(run.console, shown(27)));
  // A test on j8z guards a Jacobian entry, so its absence shows that no entry was written.
  EXPECT_FALSE(contains(run.main_f, ".and.j8z.eq."));
  EXPECT_TRUE(contains_block(run.console, concat({integer_question("ITRANS", "in the range -3 to 3"),
                                                  {shown(t.messages().grids)}})));
}

// The plane has no library transformation 2 or -2 (refused below).
INSTANTIATE_TEST_SUITE_P(Itrans, CollocationLibraryTransformation,
                         ::testing::Values(std::tuple{2, 1}, std::tuple{2, -1}, std::tuple{3, 1},
                                           std::tuple{3, 2}, std::tuple{3, -1}, std::tuple{3, -2}),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           // The sign is spelled out because a test name may hold only letters,
                           // digits and underscores: n = 3 with ITRANS -2 becomes ThreeDMinus2.
                           const int n = std::get<0>(info.param);
                           const int itrans = std::get<1>(info.param);
                           return (n == 2 ? std::string("TwoD") : std::string("ThreeD")) +
                                  (itrans < 0 ? "Minus" : "Plus") + std::to_string(std::abs(itrans));
                         });

// ITRANS = 3: the coordinates, their first and their second derivatives, in
// groups set apart by separators, after a FORTRAN block. In two dimensions
// ITRANS 2 comes first, is refused and asked again, and its assignment stays
// in tran8z.
TEST_P(Collocation, FullTransformationAsksEveryDerivative) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, false);
  // The order of the names is the order of the questions. Mixed second derivatives appear once, as
  // X12 without X21. That makes 12 questions in two dimensions, 2 + 4 + 6, and 30 in three, 3 + 9
  // + 18.
  const std::vector<std::vector<std::string>> groups =
      n == 2
          ? std::vector<std::vector<std::string>>{{"X", "Y"},
                                                  {"X1", "X2"},
                                                  {"Y1", "Y2"},
                                                  {"X11", "X12", "X22"},
                                                  {"Y11", "Y12", "Y22"}}
          : std::vector<std::vector<std::string>>{{"X", "Y", "Z"},
                                                  {"X1", "X2", "X3"},
                                                  {"Y1", "Y2", "Y3"},
                                                  {"Z1", "Z2", "Z3"},
                                                  {"X11", "X12", "X13", "X22", "X23", "X33"},
                                                  {"Y11", "Y12", "Y13", "Y22", "Y23", "Y33"},
                                                  {"Z11", "Z12", "Z13", "Z22", "Z23", "Z33"}};
  CollocationDialogue d(n);
  d.block_offers = Session().yes_no("y");  // the offers of level 3 are made
  d.transformation = Session();
  // The refused 2 is answered first in the plane; the 3 that follows answers the repeated
  // question.
  if (n == 2) d.transformation.integer("2");
  // The yes accepts the block offered before the coordinates. The block sets S, and the answer for
  // X uses it, so in the program the block has to come before the assignments.
  d.transformation.integer("3").yes_no("y").fortran_block({"      S = 2.0"});
  // Only X gets a value of its own. The zeros keep the script short, and the names alone tell the
  // other assignments apart.
  for (const auto& group : groups) {
    for (const std::string& name : group) d.transformation.expression(name == "X" ? "S*p1" : "0.0");
  }
  d.boundary = Session();
  // With the level-3 offers switched on, each face first offers a block. The no has to come before
  // the condition, or the condition would be taken as the answer to the offer.
  for (int f = 1; f <= 2 * n; ++f) d.boundary.yes_no("n").expression("U");
  // The output modification makes one offer as well, before the n + 1 replacements of U and its
  // derivatives.
  d.output_modification = Session().yes_no("n").then(repeated("", n + 1));
  const DriverRun run = run_complete(sandbox, d.session());

  const Lines itrans = integer_question("ITRANS", "in the range -3 to 3");
  // The expected program and the expected console are built side by side from the same groups, so
  // the names cannot drift apart. The program starts with the block's line, the console with the
  // message, the question and the block's offer.
  Lines body = {"      S = 2.0"};
  Lines console =
      concat({{shown(t.messages().transformation)},
              itrans,
              n == 2 ? concat({{kIllegalInput, "|---- 2" + kTransformationsOffered}, itrans}) : Lines{},
              block_offer(n == 2 ? "X,Y,X1,..." : "X,Y,Z,X1,..."),
              kFortranBlockHeader});
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // A separator stands between two groups and not before the first. In the program it is a C
    // followed by 77 blanks, on the console two empty lines.
    if (g > 0) {
      body.push_back("C" + std::string(77, ' '));
      console.insert(console.end(), {"", ""});
    }
    for (const std::string& name : groups[g]) {
      body = concat({body, assignment(name + " =", name == "X" ? "S*p1" : "0.0")});
      console = concat({console, expression_question(name, Blank::kRefused)});
    }
  }
  // The ITRANS = 2 of the refused answer stays in the plane's program. It does no harm to the
  // result, as ITRANS = 3 is assigned after it.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, transformation_heading(n)),
                         merged(concat({
                             t.transformation_heading(),
                             n == 2 ? Lines{"      ITRANS =          2"} : Lines{},
                             {"      ITRANS =          3"},
                             body,
                             t.transformation_end(),
                         }))));
  // The block begins at the transformation's message and ends at that of the grids, so no question
  // may be added on either side of the derivatives.
  EXPECT_TRUE(contains_block(run.console, concat({console, {shown(t.messages().grids)}})));
  // The level-3 offers follow the answer yes to message 10: one per face.
  EXPECT_EQ(
      count_lines(run.console, "   used in the definition of the boundary conditions (on this face only)?"),
      static_cast<std::size_t>(2 * n));
}

// ---------------------------------------------------------------------------
// A nonlinear problem in U and V without finite differences: every Jacobian
// entry of pdes8z is asked, those of gb8z on the faces that are asked; the
// periodic faces of P1 and, in three dimensions, the degenerate faces of P3
// (one grid line) write their conditions and entries at the defaults
// without a question. In two dimensions IPERDC 3 is refused first.

TEST_P(Collocation, SteadyNonlinearAsksTheJacobianOfEveryDerivative) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, true);
  const CollocationText::Messages& m = t.messages();
  // The last derivative by the last coordinate in each equation.
  const std::string z = n == 2 ? "y" : "z";
  // One table serves twice: session() gives the answers and expected() the lines of pdes8z. The
  // table names the entries that get a value. In two dimensions the second and third keys are both
  // F1.Uyy, with the same value; in three the third is F1.Uzz. F2.U and F2.V come from the product
  // U*V.
  const JacobianTable pde{t.pde_rows("F"),
                          {"U", "V"},
                          "yd8z",
                          {{"F1.Uxx", "1.0"},
                           {"F1.Uyy", "1.0"},
                           {"F1.U" + z + z, "1.0"},
                           {"F1.V", "1.0"},
                           {"F2.U", "V"},
                           {"F2.V", "U"},
                           {"F2.Vxx", "1.0"},
                           {"F2.Vy" + z, "2.0"}}};
  // The two faces that are asked get different tables, so entries written to the wrong face are
  // noticed. In three dimensions the last coordinate's derivative is Vz, in two Vy.
  const JacobianTable face3{t.boundary_rows("G"), {"U", "V"}, "gd8z", {{"G1.U", "1.0"}, {"G2.V" + z, "1.0"}}};
  const JacobianTable face4{t.boundary_rows("G"), {"U", "V"}, "gd8z", {{"G1.Ux", "1.0"}, {"G2.V", "1.0"}}};
  // A table without values describes the faces that are not asked. It yields expected lines
  // through expected(false), and its session is not used.
  const JacobianTable defaults{t.boundary_rows("G"), {"U", "V"}, "gd8z"};
  CollocationDialogue d(n);
  d.precision = Session().yes_no("y");
  // P1 has an interior line with a value of its own, so this time the element P1GRID(2) is
  // expected in main.f; the whole-program test leaves its interior line at the default.
  d.grids = Session()
                .integer("3")
                .expression("0.0")
                .expression("0.5")
                .expression("1.0")
                .integer("2")
                .expression("0.0")
                .expression("1.0");
  if (n == 3) d.grids.integer("1").expression("0.5");  // P3 held constant
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // Declining finite differences is what brings up the questions of the Jacobian. This is possible
  // because the transformation is not one that forces them.
  d.fdiff = Session().yes_no("n");
  d.coefficients =
      Session().yes_no("n").expression(laplacian("U", n) + "+V").expression(laplacian("V", n) + "+U*V");
  // The entries of the equations are asked after both equations, not after each one.
  d.jacobian = pde.session();
  // The first two answers are the starting values of U and V. The yes then sets RESTRT, which
  // leads to the question about GRIDID, answered no.
  d.initial_values = Session().expression("").expression("1.0").yes_no("y").yes_no("n");
  // The plane needs two answers, since its 3 is refused; in three dimensions 1 is accepted at
  // once. Both end with P1 periodic.
  d.periodicity = n == 2 ? Session().integer("3").integer("1") : Session().integer("1");
  // Faces 1 and 2 are periodic and wait for a key in place of an answer. Faces 3 and 4 take both
  // conditions first and then their Jacobian entries.
  d.boundary = Session()
                   .pause()
                   .pause()
                   .expression("U")
                   .expression("V-1.0")
                   .then(face3.session())
                   .expression("Ux")
                   .expression("V" + z)
                   .then(face4.session());
  // Faces 5 and 6 belong to P3, which has a single line, so each shows a notice and takes a pause.
  if (n == 3) d.boundary.pause().pause();
  // Two unknowns, each with its value and n derivatives, give 6 questions in two dimensions and 8
  // in three.
  d.output_modification = repeated("", 2 * (n + 1));
  const DriverRun run = run_complete(sandbox, d.session());

  // With two unknowns the message is one above the number used for a single unknown; the same step
  // of one applies to the boundary conditions and the output modification in this test.
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, pde_heading(n)),
                 pde_subroutine(t, 0, m.steady_state + 1,
                                concat({coefficient("F1", "i8z", 1, "yd8z", laplacian("U", n) + "+V"),
                                        coefficient("F2", "i8z", 2, "yd8z", laplacian("V", n) + "+U*V")}),
                                pde.expected())));
  // Default 0 for the starting values, each with its question.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, initial_value_heading(n)),
                         merged(concat({
                             t.initial_value_heading(false),
                             framed(m.steady_state_start),
                             coefficient("U0", "i8z", 1, "u8z", ""),
                             coefficient("V0", "i8z", 2, "u8z", "1.0"),
                             {"      return", "      end"},
                         }))));

  // Pairs the two conditions of a face with their indices: i8z = 1 selects G1 and i8z = 2 selects
  // G2, and both set gd8z.
  const auto conditions = [](const std::string& g1, const std::string& g2) {
    return concat({coefficient("G1", "i8z", 1, "gd8z", g1), coefficient("G2", "i8z", 2, "gd8z", g2)});
  };
  // The loop starts at face 5 and so does not run in two dimensions, where 2 * n is 4. In three it
  // adds faces 5 and 6.
  Lines degenerate;
  for (int f = 5; f <= 2 * n; ++f)
    degenerate =
        concat({degenerate, face_block(f, Face::kDegenerate, conditions("", ""), defaults.expected(false))});
  // Faces that are not asked still have their blocks in the program, in their place by number. The
  // face kind changes what a block says, not whether it exists.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, boundary_heading(n)),
                         merged(concat({
                             t.boundary_heading({"U", "V"}, 1),
                             face_block(1, Face::kPeriodic, conditions("", ""), defaults.expected(false)),
                             face_block(2, Face::kPeriodic, conditions("", ""), defaults.expected(false)),
                             face_block(3, Face::kAsked, conditions("U", "V-1.0"), face3.expected()),
                             face_block(4, Face::kAsked, conditions("Ux", "V" + z), face4.expected()),
                             degenerate,
                             {"      return", "      end"},
                         }))));

  // The section runs from the first grid call to the accepted IPERDC. In two dimensions the
  // refused 3 has left its own assignment, and the 1 that follows overrides it. RESTRT = .TRUE. is
  // followed by message 307, which a run with .FALSE. does not show.
  EXPECT_TRUE(same_lines(
      merged_section(run.main_f, t.grid_calls(0)[0], "      IPERDC =          1"),
      merged(concat({
          t.grid_calls(0),
          {comment("   P1GRID DEFINED")},
          assignment("P1GRID(1) =", "0.0"),
          element("P1GRID(2) =", "0.5"),
          assignment("P1GRID(NP1GRID) =", "1.0"),
          {comment("   P2GRID DEFINED")},
          assignment("P2GRID(1) =", "0.0"),
          assignment("P2GRID(NP2GRID) =", "1.0"),
          n == 3 ? concat({{comment("   P3GRID DEFINED")}, assignment("P3GRID(1) =", "0.5")}) : Lines{},
          t.grid_calls(1),
          framed(282),
          {"      ISOLVE =          1"},
          nonlinear_steady_problem_with_jacobian(),
          integral_counts(0, 0),
          {"      lsqfit = .false."},
          framed(48),
          {"      RESTRT = .TRUE."},
          framed(307),
          {"      GRIDID = .FALSE."},
          framed(m.periodicity),
          n == 2 ? Lines{"      IPERDC =          3"} : Lines{},
          {"      IPERDC =          1"},
      }))));
  // The guards of the second unknown start at j8z = 11.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(jacobian_entry("F2.Vy" + z, 2, n == 2 ? 16 : 20, "yd8z", "2.0"))));

  // The convergence test stays a comment the user may activate.
  EXPECT_TRUE(contains_block(run.main_f, merged({
                                             "      deallocate (iwrk8z,rwrk8z)",
                                             comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                             "C      IF (.NOT.NCON8Z) GO TO 78755",
                                             comment("   *******read from restart file to array ures8z"),
                                         })));

  // The counterpart of the forced choice: here the offer of finite differences has to appear.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(27), kYesNo}})));
  // The question about the grid, 307, follows at once on the yes to the restart, 48.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(48), kYesNo, shown(307), kYesNo}})));
  const Lines iperdc = integer_question("IPERDC", periodicity_range(n));
  // The periodic faces show the value of IPERDC, a blank line before it and a prompt to continue.
  // This is all the console says of such a face.
  const Lines periodic = {"", "   IPERDC = 1, so periodic boundary conditions set automatically", kPauseLine};
  // From the IPERDC question to the first condition of face 3, with nothing left out: the messages
  // of faces 1 and 2 still appear, but the first G1 question belongs to face 3.
  EXPECT_TRUE(contains_block(run.console, concat({iperdc,
                                                  n == 2 ? concat({{kIllegalInput,
                                                                    "|---- 3 is not offered here: the values "
                                                                    "offered are 0, 1, 2 and 4"},
                                                                   iperdc})
                                                         : Lines{},
                                                  {shown(m.boundary_conditions + 1), shown(313)},
                                                  periodic,
                                                  {shown(314)},
                                                  periodic,
                                                  {shown(315)},
                                                  coefficient_question("G1", Blank::kRefused)})));
  // In the plane face 4 is the last one, and the output modification follows it directly.
  Lines after_face4 = {shown(m.output_modification + 1)};
  if (n == 3) {
    // A single grid line in P3: P3GRID(1) alone is asked, and its faces
    // need no conditions.
    const Lines degenerate_notice = {"", "   No boundary conditions required on this face", kPauseLine};
    // The notices of faces 5 and 6, messages 317 and 318, are put in front of what was expected
    // after face 4.
    after_face4 = concat({{shown(317)}, degenerate_notice, {shown(318)}, degenerate_notice, after_face4});
    EXPECT_TRUE(
        contains_block(run.console, concat({integer_question("NP3GRID", "in the range 1 to +INFINITY"),
                                            expression_question("P3GRID(1)", Blank::kRefused),
                                            {shown(282)}})));
  }
  // The last entry asked on face 4 is that of G2 by the derivative along the last coordinate. What
  // follows depends on whether there are faces after it.
  EXPECT_TRUE(contains_block(run.console, concat({jacobian_question("G2", "V" + z), after_face4})));
  // A row runs through all derivatives of U before it turns to V, so F1 by V must come right after
  // the last derivative of U.
  Lines first_row;
  for (const JacobianRow& derivative : t.pde_rows("F"))
    first_row = concat({first_row, jacobian_question("F1", "U" + derivative.suffix)});
  EXPECT_TRUE(contains_block(run.console, concat({first_row, jacobian_question("F1", "V")})));
  // The end of the last row is checked too: after F2 by the last derivative of V the starting
  // values follow, so no entry is asked beyond it.
  const std::vector<JacobianRow> derivatives = t.pde_rows("F");
  EXPECT_TRUE(contains_block(
      run.console, concat({jacobian_question("F2", "V" + derivatives[derivatives.size() - 2].suffix),
                           jacobian_question("F2", "V" + derivatives.back().suffix),
                           {shown(m.steady_state_start)}})));
}

// ---------------------------------------------------------------------------
// Time-dependent problems, answered by a front end: "#@" sets the GUI-input
// flag, so every place that carries a marker shows it. In two dimensions
// ITRANS -2 is refused before -3.

TEST_P(Collocation, TimeDependentFromAFrontEndMarksEveryAnswerCopiedIntoTheProgram) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, true);
  const CollocationText::Messages& m = t.messages();
  // The last coordinate is doubled, so that the answers differ in more than the name. One
  // expression per coordinate is enough for ITRANS -3, which does not ask for derivatives.
  const std::vector<std::string> coordinates =
      n == 2 ? std::vector<std::string>{"p1", "2*p2"} : std::vector<std::string>{"p1", "p2", "2*p3"};
  CollocationDialogue d(n);
  d.precision = Session().yes_no("y");
  d.transformation = Session();
  // The refused -2 is answered first in the plane, just as 2 is before 3 in the test of the full
  // transformation.
  if (n == 2) d.transformation.integer("-2");
  d.transformation.integer("-3");
  for (const std::string& x : coordinates) d.transformation.expression(x);
  d.solver = Session().integer("2");
  // T0, TF, linear, fixed steps, NOUPDT, NSTEPS, Crank-Nicolson.
  const TimeDependentProblem problem = {
      .linear = true, .no_update = false, .nsteps = "10", .crank_nicolson = true};
  // The same description of the problem gives the answers here and the expected set-up further
  // down, so both change together.
  d.problem = Session().time_dependent_problem(problem);
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // One integral, U*V, and one boundary integral, Unorm, each preceded by its count.
  d.integrals = Session().integer("1").expression("U*V").integer("1").expression("Unorm");
  // Each equation takes its row of C and then its F: C(1,1), C(1,2), F1, then C(2,1), C(2,2), F2.
  // The blanks are the elements off the diagonal.
  d.coefficients = Session()
                       .yes_no("n")
                       .expression("1.0")
                       .expression("")
                       .expression(laplacian("U", n))
                       .expression("")
                       .expression("1.0")
                       .expression(laplacian("V", n));
  // After the two starting values the yes sets LSQFIT and the no leaves RESTRT false. Because of
  // that no, the question about the changed grid is not asked.
  d.initial_values = Session().expression("sin(pi*x)").expression("").yes_no("y").yes_no("n");
  // Two conditions on each of the 2n faces: 8 answers in two dimensions and 12 in three.
  d.boundary = repeated("U", 4 * n);
  d.output_modification = repeated("", 2 * (n + 1));
  // Five saved solutions; the number must come back as the size NSAVE in main.f.
  d.nsave = Session().integer("5");
  const Session session = d.session();
  // The answers come from a script and not from the console, and "#@" is the line that announces a
  // front end. The general checks of a finished run are therefore called separately on the next
  // line.
  const DriverRun run = run_replayed(sandbox, session, "#@");
  expect_complete_run(sandbox, run, session);

  // The ITRANS lines carry no marker, the refused one included; the coordinates below each get
  // one.
  Lines definitions = n == 2 ? Lines{"      ITRANS =         -2"} : Lines{};
  definitions.push_back("      ITRANS =         -3");
  // The loop is bounded by the number of coordinates, so the third name is used in three
  // dimensions alone.
  const char* const names[] = {"X =", "Y =", "Z ="};
  for (std::size_t c = 0; c < coordinates.size(); ++c)
    definitions = concat({definitions, {kGuiMarker}, assignment(names[c], coordinates[c])});
  EXPECT_TRUE(same_lines(program_unit(run.main_f, transformation_heading(n)),
                         merged(concat({t.transformation_heading(), definitions, t.transformation_end()}))));
  // Answers read from the script are shown on the console, padded to the line width. The refused
  // -2 is thus visible between the question and the refusal, and the script goes on with -3.
  if (n == 2) {
    EXPECT_TRUE(contains_block(
        run.console, concat({integer_question("ITRANS", "in the range -3 to 3"),
                             {pad("-2", kLineWidth), kIllegalInput, "|---- -2" + kTransformationsOffered},
                             integer_question("ITRANS", "in the range -3 to 3"),
                             {pad("-3", kLineWidth)}})));
  }

  // A grid's size goes into main.f after its marker.
  EXPECT_TRUE(contains_block(split_lines(run.main_f),
                             {kRuler, "C     " + pad("NP1GRID = number of P1-grid lines", 72) + "#", kRuler,
                              kGuiMarker, pad("      PARAMETER (NP1GRID = 2)", 38)}));
  // Unlike the grid sizes, NSAVE is written directly after its message, without a marker.
  EXPECT_TRUE(contains_block(split_lines(run.main_f),
                             concat({framed(53), {pad("      PARAMETER (NSAVE = 5)", 38)}})));

  // In the main program the marker is repeated before each assignment, so a grid of two lines has
  // two of them here and a third at its size.
  Lines grids;
  for (int c = 1; c <= n; ++c) {
    const std::string p = "P" + std::to_string(c);
    grids = concat({grids,
                    {comment("   " + p + "GRID DEFINED"), kGuiMarker},
                    assignment(p + "GRID(1) =", "0.0"),
                    {kGuiMarker},
                    assignment(p + "GRID(N" + p + "GRID) =", "1.0")});
  }
  // Comparing the whole section also shows where markers must be missing, as at ISOLVE, FDIFF,
  // LSQFIT and RESTRT. Message 48 is followed by a fixed comment on GRIDID and its default, since
  // the restart was declined.
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, "      NPROB = 1", "      IPERDC =          0"),
                 merged(concat({
                     {"      NPROB = 1", "      do 78755 iprob=1,nprob"},
                     framed(m.global_parameters),
                     {kGuiMarker},
                     framed(m.grids),
                     t.grid_calls(0),
                     grids,
                     t.grid_calls(1),
                     framed(282),
                     {"      ISOLVE =          2"},
                     time_dependent_set_up(problem, 65, true),
                     {"      FDIFF = .FALSE."},
                     integral_counts(1, 1, true),
                     framed(158),
                     {"      LSQFIT = .TRUE."},
                     framed(48),
                     {"      RESTRT = .FALSE.",
                      comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                      "      GRIDID = .TRUE."},
                     framed(m.periodicity),
                     {kGuiMarker, "      IPERDC =          0"},
                 }))));

  // The sign of kint8z tells the integrals apart: a positive index is multiplied by dvol, a
  // negative one by darea. The elements of C use negative i8z, 100 times the row plus the column,
  // so C(2,1) is -201 and cannot be taken for an F. A row of C has one marker, before its first
  // element.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, pde_heading(n)),
      merged(concat({
          t.pde_heading(0, {"U", "V"}),
          framed(m.integrals + 1),
          {kGuiMarker},
          coefficient("INTEGRAL", "kint8z", 1, "yd8z", "U*V"),
          framed(m.boundary_integrals + 1),
          coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "Unorm"),
          {"      if (kint8z.gt.0) yd8z = yd8z*dvol", "      if (kint8z.lt.0) yd8z = yd8z*darea",
           "                          else"},
          framed(m.time_dependent + 1),
          pde_coefficient_branches(concat({{kGuiMarker},
                                           coefficient("C(1,1)", "i8z", -101, "yd8z", "1.0"),
                                           coefficient("C(1,2)", "i8z", -102, "yd8z", ""),
                                           {kGuiMarker},
                                           coefficient("F1", "i8z", 1, "yd8z", laplacian("U", n)),
                                           {kGuiMarker},
                                           coefficient("C(2,1)", "i8z", -201, "yd8z", ""),
                                           coefficient("C(2,2)", "i8z", -202, "yd8z", "1.0"),
                                           {kGuiMarker},
                                           coefficient("F2", "i8z", 2, "yd8z", laplacian("V", n))}),
                                   {}),
      }))));
  // V0 has a marker although its answer was blank: with a front end the marker belongs to the
  // question, not to a value given.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, initial_value_heading(n)),
                         merged(concat({
                             t.initial_value_heading(false),
                             framed(m.initial_values),
                             {kGuiMarker},
                             coefficient("U0", "i8z", 1, "u8z", "sin(pi*x)"),
                             {kGuiMarker},
                             coefficient("V0", "i8z", 2, "u8z", ""),
                             {"      return", "      end"},
                         }))));
  // Every condition of a face that is asked carries a marker.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({
                                     {"            if (ifac8z.eq. " + std::to_string(2 * n) + ") then"},
                                     framed(312 + 2 * n),
                                     {"                          if (j8z.eq.0) then", kGuiMarker},
                                     coefficient("G1", "i8z", 1, "gd8z", "U"),
                                     {kGuiMarker},
                                     coefficient("G2", "i8z", 2, "gd8z", "U"),
                                     {"                          else", "                          endif"},
                                 }))));
  // Blank replacements leave neither an assignment nor a marker, so the return follows the heading
  // directly.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, output_modification_heading(n)),
      merged(concat({t.output_modification_heading({"U", "V"}, 1), {"      return", "      end"}}))));
  // The global parameters, the coordinates, three per grid, the problem
  // type, NINT and INTEGRAL1, the C rows and F, U0 and V0, IPERDC and the
  // conditions.
  const std::size_t coordinates_count = coordinates.size();
  // The terms follow the list above in order. For n = 2 they are 1 + 2 + 6 + 5 + 2 + 4 + 2 + 1 + 8
  // = 31, for n = 3 they are 1 + 3 + 9 + 5 + 2 + 4 + 2 + 1 + 12 = 39. A marker added anywhere in
  // main.f changes the total, even where no block is compared.
  EXPECT_EQ(count_lines(run.main_f, kGuiMarker),
            1u + coordinates_count + 3u * n + 5u + 2u + 4u + 2u + 1u + 4u * n);
}

// ---------------------------------------------------------------------------
// Eigenvalue problems.

// RHO by rows, the library's starting values without markers, and the
// jumps around the postprocessor call: in two dimensions the active jump
// and the ECON8Z test before the call, in three dimensions the test before
// and the active jump after it. IPERDC makes every face periodic.
TEST_P(Collocation, EigenvalueAsksRhoRowsAndJumpsAroundThePostprocessor) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, true);
  const CollocationText::Messages& m = t.messages();
  // The highest value in each dimension makes the faces of all coordinates periodic.
  const std::string iperdc = n == 2 ? "4" : "7";
  CollocationDialogue d(n);
  d.precision = Session().yes_no("y");
  // Type 3 is the eigenvalue problem. After a pause the no declines complex eigenvalues, 20.0 is
  // the value for EV0R, and the blank keeps the number of steps, 25.
  d.problem = Session().integer("3").pause().yes_no("n").expression("20.0").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // The answers go by equation: F1 with RHO(1,1) and RHO(1,2), then F2 with RHO(2,1) and RHO(2,2).
  // The four values of RHO are not all alike, so a swapped 1.0 and 2.0 would be seen.
  d.coefficients = Session()
                       .yes_no("n")
                       .expression(laplacian("U", n))
                       .expression("1.0")
                       .expression("0.0")
                       .expression(laplacian("V", n))
                       .expression("0.0")
                       .expression("2.0");
  d.initial_values = Session().expression("").expression("1.0").yes_no("n");
  d.periodicity = Session().integer(iperdc);
  d.boundary = Session();
  // No condition is asked on a periodic face, so the 2n answers are pauses.
  for (int f = 1; f <= 2 * n; ++f) d.boundary.pause();
  // UYPRINT(1) and the array of V's derivative by the last coordinate replaced.
  const std::string z = n == 2 ? "y" : "z";
  // The answers run through U and its derivatives, then V and its own. After UPRINT(1) and
  // UXPRINT(1) comes UYPRINT(1); then 2n - 2 blanks lead to the last array of V. That is 6 answers
  // in two dimensions and 8 in three.
  d.output_modification =
      repeated("", 2).expression("2*Uy").then(repeated("", 2 * n - 2)).expression("V" + z + "+1.0");
  // The output grid ends on a single line of the last coordinate, whose
  // limits are both 0.5.
  d.output_grid = Session().integer("4");
  if (n == 3) d.output_grid.integer("2");
  // The sizes are 4 and 1 in the plane, 4, 2 and 1 in space. The blanks keep both limits of each
  // coordinate before the last: two of them for n = 2, four for n = 3.
  d.output_grid.integer("1").then(repeated("", 2 * n - 2)).expression("0.5").expression("0.5");
  // U and its n derivatives are variables 1 to n + 1, so n + 2 is V: 4 in two dimensions and 5 in
  // three.
  d.menu = Session().integer("1").integer(std::to_string(n + 2)).title("").integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  // Each row of RHO is written after the F of its equation. The call to dtdpsx stands once, after
  // the second row, and starts with d because the program is in double precision.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, pde_heading(n)),
                         pde_subroutine(t, 2, m.eigenvalue + 1,
                                        concat({coefficient("F1", "i8z", 1, "yd8z", laplacian("U", n)),
                                                {comment(std::string(45, ' ') + "RHO DEFINED")},
                                                matrix_element("RHO(1,1) =", "1.0"),
                                                matrix_element("RHO(1,2) =", "0.0"),
                                                coefficient("F2", "i8z", 2, "yd8z", laplacian("V", n)),
                                                {comment(std::string(45, ' ') + "RHO DEFINED")},
                                                matrix_element("RHO(2,1) =", "0.0"),
                                                matrix_element("RHO(2,2) =", "2.0"),
                                                {"      call dtdpsx (yd8z,i8z,uu8z,un8z,rho,10,neqn)"}}),
                                        {})));
  // The starting values keep the library's default without a marker.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, initial_value_heading(n)),
                         merged(concat({
                             t.initial_value_heading(true),
                             framed(m.eigenvalue_start),
                             coefficient("U0", "i8z", 1, "u8z", ""),
                             coefficient("V0", "i8z", 2, "u8z", "1.0"),
                             {"      return", "      end"},
                         }))));
  // The question says that a blank is accepted, although the program shows no sign of a default
  // taken.
  EXPECT_TRUE(contains_block(run.console, {" U0 =         (Press [RETURN] to default)", kExpressionBar}));

  // The convergence test is expected as a comment line in both dimensions. The three-dimensional
  // form also tests the problem type.
  const Lines converged = {comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                           n == 2 ? "C      IF (.NOT.ECON8Z) GO TO 78755"
                                  : "C      IF (ITYPE.EQ.3.AND.(.NOT.ECON8Z)) GO TO 78755"};
  // This jump is active code and not a comment; its place relative to the postprocessor call is
  // what the next check fixes.
  const Lines jump = {"      if (itype.eq.4) go to 78755"};
  // In two dimensions itype 4 skips the postprocessor call as well as the table; in three the call
  // is made first and only what comes after it is skipped. The section ends at the label of the
  // table's loop, so both orders are compared in full.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      deallocate (iwrk8z,rwrk8z)", "78756 continue"),
                         merged(concat({
                             {"      deallocate (iwrk8z,rwrk8z)"},
                             n == 2 ? concat({jump, converged}) : converged,
                             t.restart_hints(),
                             t.postprocessor_call(),
                             n == 3 ? jump : Lines{},
                             {comment("   *******TABULAR OUTPUT")},
                             t.output_variable(n + 2, 1),
                             {"      ISET1 = 1", "      ISET2 = NSAVE", "      ISINC = 1"},
                             blank_title(),
                             t.saved_set_loop(78756),
                             t.table_call(),
                             {"78756 continue"},
                         }))));
  // EV0R first gets its default and then the answer, which takes effect. With EVCMPX false there
  // is no line for EV0I.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             eigenvalue_head(),
                                             framed(13),
                                             {"      EVCMPX = .FALSE."},
                                             framed(14),
                                             {"      EV0R = 0.0"},
                                             assignment("EV0R =", "20.0"),
                                             framed(16),
                                             {"      NSTEPS = 25", "      FDIFF = .FALSE."},
                                         }))));
  // V is the second unknown, hence index 2, and the array is that of the last coordinate.
  const std::string last = n == 2 ? "UYPRINT(2) =" : "UZPRINT(2) =";
  // Of all the replacements offered, the two that were answered leave a line.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, output_modification_heading(n)),
                         merged(concat({t.output_modification_heading({"U", "V"}, 1),
                                        element("UYPRINT(1) =", "2*Uy"),
                                        element(last, "V" + z + "+1.0"),
                                        {"      return", "      end"}}))));
  // The last coordinate's prefix, P2 or P3, from which the names of its two limits are formed.
  const std::string p = "P" + std::to_string(n);
  EXPECT_TRUE(contains_block(
      split_lines(run.main_f),
      concat({framed(m.output_grid),
              {pad("      PARAMETER (NP1 = 4)", 38)},
              n == 3 ? Lines{pad("      PARAMETER (NP2 = 2)", 38)} : Lines{},
              {pad("      PARAMETER (" + std::string(n == 3 ? "NP3" : "NP2") + " = 1)", 38)}})));
  // The defaults are written for all limits first and the answers after them, so the 0.5 values
  // must come later to take effect. The output grid call reads the limits and closes the block.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({framed(m.output_limits), t.output_grid_defaults(), assignment(p + "A =", "0.5"),
                     assignment(p + "B =", "0.5"), t.output_grid_call()}))));
  // The end of main.f in double precision.
  EXPECT_TRUE(ends_with_lines(split_lines(run.main_f), t.closing_subprograms()));
  // The console notice and the comment in main.f are counted separately, 4 in two dimensions and 6
  // in three: the user is told of each face, and each face is marked in the program.
  EXPECT_EQ(count_lines(run.console,
                        "   IPERDC = " + iperdc + ", so periodic boundary conditions set automatically"),
            static_cast<std::size_t>(2 * n));
  EXPECT_EQ(count_lines(run.main_f, merged_line(comment("   PERIODIC BOUNDARY CONDITIONS SET (SEE IPERDC)"))),
            static_cast<std::size_t>(2 * n));
}

TEST_P(Collocation, EigenvalueOfOneEquationAsksAScalarRho) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  CollocationDialogue d(n);
  // The yes asks for complex eigenvalues, which adds a second starting value. The three blanks are
  // for EV0R, EV0I and the number of steps.
  d.problem = Session().integer("3").pause().yes_no("y").expression("").expression("").expression("");
  // A single equation has a single RHO, so one expression follows its F.
  d.coefficients = Session().yes_no("n").expression(laplacian("U", n)).expression("1.0");
  d.initial_values = Session().expression("").yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());

  const Lines pdes8z = program_unit(run.main_f, pde_heading(n));
  // RHO is assigned as a scalar, without subscripts. In single precision the call is to tdpsx,
  // with a blank where the double precision name has its d.
  EXPECT_TRUE(contains_block(pdes8z, merged(concat({
                                         coefficient("F", "i8z", 1, "yd8z", laplacian("U", n)),
                                         {comment(std::string(45, ' ') + "RHO DEFINED")},
                                         assignment("RHO =", "1.0"),
                                         {"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,10,neqn)"},
                                     }))));
  // NEQN must be 1 in the subprogram itself, next to the limit neqnmx.
  EXPECT_TRUE(
      contains_block(pdes8z, merged({"      parameter (neqnmx=  99)", "      parameter (NEQN=   1)"})));
  // A scalar needs no dimension statement, and one would contradict the assignment checked above.
  EXPECT_FALSE(any_line_contains(pdes8z, "dimension rho"));
  // Message 15 announces the complex pair, where 14 announces a real EV0R alone. Both parts keep
  // the default 0.0.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      EVCMPX = .TRUE."}, framed(15), {"      EV0R = 0.0", "      EV0I = 0.0"}}))));
}

// ---------------------------------------------------------------------------
// Periodicity and grids of a single line: which faces are asked.

struct FaceCase {
  // Becomes the name of the test instance through CaseName, so it has to be unique and free of
  // blanks.
  const char* name;
  // Fixes the length of the list of faces, 4 or 6, and decides whether P3 is added to the grids.
  int coordinates;
  std::vector<std::string> iperdc;  // the answers; all but the last refused
  int np1grid;                      // 1 or 2; P2 (in three dimensions P3 too) has two
  // Also 1 or 2. With 1, faces 3 and 4 are degenerate unless P2 is periodic.
  int np2grid;
  // Face f is at index f - 1. Faces 2c - 1 and 2c belong to coordinate c.
  std::vector<Face> faces;  // faces 1..2n
};

// The case carries its own number of coordinates, as the values of IPERDC and the number of faces
// differ between the dimensions.
class CollocationFaces : public ::testing::TestWithParam<FaceCase> {};

// Short names keep a row of the table below on one line, so its faces can be read at a glance.
constexpr Face A = Face::kAsked;
constexpr Face P = Face::kPeriodic;
constexpr Face D = Face::kDegenerate;

TEST_P(CollocationFaces, PeriodicAndDegenerateFacesAreWrittenWithoutAQuestion) {
  const FaceCase& c = GetParam();
  const int n = c.coordinates;
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, false);
  CollocationDialogue d(n);
  d.grids = Session();
  // P3 has two lines in each case, so its faces are never degenerate here.
  std::vector<int> grid_lines = {c.np1grid, c.np2grid};
  if (n == 3) grid_lines.push_back(2);
  // The last value is answered for two lines only. With one line the first value is the whole
  // grid, and a further answer would go to the next question.
  for (int lines : grid_lines) {
    d.grids.integer(std::to_string(lines)).expression("0.0");
    if (lines == 2) d.grids.expression("1.0");
  }
  d.periodicity = Session();
  // Each refused answer is followed by the same question, so the answers are simply queued.
  for (const std::string& answer : c.iperdc) d.periodicity.integer(answer);
  d.boundary = Session();
  // The loop below builds three things in step, the answers, the text of gb8z and the console, so
  // that a face has the same kind in all of them.
  Lines faces = t.boundary_heading({"U"}, 0);
  Lines console = {shown(t.messages().boundary_conditions)};
  for (int f = 1; f <= 2 * n; ++f) {
    const Face kind = c.faces[static_cast<std::size_t>(f - 1)];
    // The face's number is part of its condition, as in U-3 for face 3. A condition written to
    // another face would then not match.
    const std::string g = "U-" + std::to_string(f);
    console.push_back(shown(312 + f));
    if (kind == Face::kAsked) {
      d.boundary.expression(g);
      console = concat({console, coefficient_question("G", Blank::kRefused)});
    } else {
      // A face that is not asked waits for a key. Leaving out the pause would shift the answers of
      // the faces after it.
      d.boundary.pause();
      // The notice gives the reason. For a periodic face it shows the value finally accepted, for
      // instance 4 after two refused 3s.
      console.insert(console.end(),
                     {"",
                      kind == Face::kPeriodic ? "   IPERDC = " + c.iperdc.back() +
                                                    ", so periodic boundary conditions set automatically"
                                              : "   No boundary conditions required on this face",
                      kPauseLine});
    }
    // All three kinds have a block in the program; the answer goes in only where it was asked.
    faces = concat(
        {faces, face_block(f, kind, coefficient("G", "i8z", 1, "gd8z", kind == Face::kAsked ? g : ""))});
  }
  const DriverRun run = run_complete(sandbox, d.session());

  EXPECT_TRUE(same_lines(program_unit(run.main_f, boundary_heading(n)),
                         merged(concat({faces, {"      return", "      end"}}))));
  // The transcript is compared from the message of the boundary conditions to that of the output
  // modification, so an unexpected question on any face fails.
  EXPECT_TRUE(contains_block(run.console, concat({console, {shown(t.messages().output_modification)}})));
  // One refusal for each answer but the last: the answers 3, 3 and 4 give two, a single answer
  // gives none.
  EXPECT_EQ(count_lines(run.console, kIllegalInput), c.iperdc.size() - 1);
}

// The two cases named PeriodicBeforeDegenerate fix the order of the decision. In the plane with
// IPERDC 2 and one line in both grids, faces 3 and 4 are periodic although P2 is degenerate, while
// faces 1 and 2 are degenerate. In space the values 4 to 6 choose pairs of coordinates: 5 takes P1
// and P3.
INSTANTIATE_TEST_SUITE_P(
    Faces, CollocationFaces,
    ::testing::Values(FaceCase{"TwoDNoneAtZero", 2, {"0"}, 2, 2, {A, A, A, A}},
                      FaceCase{"TwoDP1AtOne", 2, {"1"}, 2, 2, {P, P, A, A}},
                      FaceCase{"TwoDP2AtTwo", 2, {"2"}, 2, 2, {A, A, P, P}},
                      FaceCase{"TwoDThreeRefusedTwiceThenBothAtFour", 2, {"3", "3", "4"}, 2, 2, {P, P, P, P}},
                      FaceCase{"TwoDOneP2LineMakesItsFacesDegenerate", 2, {"0"}, 2, 1, {A, A, D, D}},
                      FaceCase{"TwoDOneLineInEachCoordinate", 2, {"0"}, 1, 1, {D, D, D, D}},
                      FaceCase{"TwoDPeriodicBeforeDegenerate", 2, {"2"}, 1, 1, {D, D, P, P}},
                      FaceCase{"ThreeDNoneAtZero", 3, {"0"}, 2, 2, {A, A, A, A, A, A}},
                      FaceCase{"ThreeDP1AtOne", 3, {"1"}, 2, 2, {P, P, A, A, A, A}},
                      FaceCase{"ThreeDP2AtTwo", 3, {"2"}, 2, 2, {A, A, P, P, A, A}},
                      FaceCase{"ThreeDP3AtThree", 3, {"3"}, 2, 2, {A, A, A, A, P, P}},
                      FaceCase{"ThreeDP1AndP2AtFour", 3, {"4"}, 2, 2, {P, P, P, P, A, A}},
                      FaceCase{"ThreeDP1AndP3AtFive", 3, {"5"}, 2, 2, {P, P, A, A, P, P}},
                      FaceCase{"ThreeDP2AndP3AtSix", 3, {"6"}, 2, 2, {A, A, P, P, P, P}},
                      FaceCase{"ThreeDAllAtSeven", 3, {"7"}, 2, 2, {P, P, P, P, P, P}},
                      FaceCase{"ThreeDOneP1LineMakesItsFacesDegenerate", 3, {"0"}, 1, 2, {D, D, A, A, A, A}},
                      FaceCase{"ThreeDPeriodicBeforeDegenerate", 3, {"1"}, 1, 2, {P, P, A, A, A, A}}),
    CaseName());

TEST_P(Collocation, SingleGridLineAsksOnlyItsFirstLine) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, false);
  CollocationDialogue d(n);
  // The single line of P1 takes a size and one value; the other n - 1 coordinates get ordinary
  // grids, so the questions after it show whether the dialogue is still in step.
  d.grids = Session().integer("1").expression("0.5").then(unit_grids(n - 1));
  // Faces 1 and 2 belong to P1 and need no condition. The remaining 2n - 2 faces are asked as
  // usual.
  d.boundary = Session().pause().pause().then(repeated("U", 2 * n - 2));
  const DriverRun run = run_complete(sandbox, d.session());

  // The comment on P2GRID must follow P1GRID(1) at once, which leaves no room for an assignment to
  // the last line.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({{t.grid_calls(0).back(), comment("   P1GRID DEFINED")},
                                                assignment("P1GRID(1) =", "0.5"),
                                                {comment("   P2GRID DEFINED")}}))));
  EXPECT_TRUE(contains_block(run.main_f, {pad("      PARAMETER (NP1GRID = 1)", 38)}));
  // The console shows the same thing: after P1GRID(1) comes the size of P2, and the last line of
  // P1 is not asked.
  EXPECT_TRUE(
      contains_block(run.console, concat({integer_question("NP1GRID", "in the range 1 to +INFINITY"),
                                          expression_question("P1GRID(1)", Blank::kRefused),
                                          integer_question("NP2GRID", "in the range 1 to +INFINITY")})));
}

// ---------------------------------------------------------------------------
// The output grid.

// NP2 = 0: the user computes the output points in a FORTRAN block read at
// once and only tables are offered. In three dimensions NP3 can then only be
// 0; in two the program sets the third coordinate of each point in a loop
// of its own, which takes the next label.
TEST_P(Collocation, NoOutputGridTakesThePointsFromABlockAndOffersOnlyTables) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, false);
  const CollocationText::Messages& m = t.messages();
  // The array of points has as many subscripts as there are coordinates, so the user's block
  // differs between the dimensions.
  const Lines block = n == 2 ? Lines{"      do 10 i=0,4", "      p1out8z(i,0) = 0.25*i", "   10 continue"}
                             : Lines{"      do 10 i=0,4", "      p1out8z(i,0,0) = 0.25*i", "   10 continue"};
  CollocationDialogue d(n);
  d.output_grid = Session().integer("4").integer("0");
  // With NP2 = 0 the range for NP3 shrinks to 0 alone. The 1 tests that refusal and the 0 is then
  // accepted.
  if (n == 3) d.output_grid.integer("1").integer("0");
  // No yes comes before the block: it is read without an offer, since there is no other source for
  // the points.
  d.output_grid.fortran_block(block);
  // The 2 is outside the menu's range of 0 to 1 and is refused. Then follow the table, variable 1,
  // its title and the end of the menu.
  d.menu = Session().integer("2").integer("1").integer("1").title("POINTS").integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  // NP3 appears once, with 0: the refused 1 leaves no PARAMETER line.
  EXPECT_TRUE(
      contains_block(split_lines(run.main_f),
                     concat({framed(m.output_grid),
                             {pad("      PARAMETER (NP1 = 4)", 38), pad("      PARAMETER (NP2 = 0)", 38)},
                             n == 3 ? Lines{pad("      PARAMETER (NP3 = 0)", 38)} : Lines{},
                             {"      PARAMETER (NSAVE = 1)"}})));
  // The loop is expected in two dimensions alone and runs from 0 to np1, which matches the np1+1
  // points announced in npts8z.
  const Lines third_coordinate =
      n == 2 ? Lines{"      do 78756 i8z=0,np1", "         p3out8z(i8z,0) = 0", "78756 continue"} : Lines{};
  // The section starts at IPERDC and goes straight to the number of points: neither the message of
  // the output limits nor their defaults may come between.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({{"      IPERDC =          0", "      npts8z = np1+1"},
                                                framed(m.user_points),
                                                block,
                                                third_coordinate,
                                                {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS")}}))));
  // Labels are handed out in order. In the plane the loop above has used 78756, so the table's
  // loop gets 78757; in space 78756 is still free.
  const std::string table = n == 2 ? "78757" : "78756";
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      do " + table + " is8z=iset1,iset2,isinc"},
                                                        t.table_call(),
                                                        {table + " continue"}}))));
  // These two texts belong to the default limits and to the call that builds an output grid.
  // Neither makes sense when the user supplies the points.
  EXPECT_FALSE(contains(run.main_f, "p1a = p1grid(1)"));
  EXPECT_FALSE(contains(run.main_f, "tdpx3("));
  Lines sizes = concat({integer_question("NP1", "in the range 1 to +INFINITY"),
                        integer_question("NP2", "in the range 0 to +INFINITY")});
  // The refusal of 1 appears after the NP3 question, with the range 0 to 0. In the plane the two
  // sizes are all that is asked.
  if (n == 3) {
    sizes = concat(
        {sizes, integer_question("NP3", "in the range 0 to 0"), {refused_integer("in the range 0 to 0")}});
  }
  // The check stops at the first line of the block's header; it is enough to show that reading
  // starts without an offer.
  EXPECT_TRUE(contains_block(
      run.console, concat({{shown(m.output_grid)}, sizes, {shown(m.user_points), kFortranBlockHeader[0]}})));
  // The refusal must be followed by the variable's message, that is, by the effect of the next
  // answer.
  EXPECT_TRUE(
      contains_block(run.console, {shown(m.menu), integer_prompt("in the range 0 to 1"),
                                   refused_integer("in the range 0 to 1"), shown(m.output_variable)}));
}

// ---------------------------------------------------------------------------
// The end of the dialogue: the user's block and functions.

// The number of coordinates and the precision.
class CollocationUserFunctions : public ::testing::TestWithParam<std::tuple<int, bool>> {};

// Functions of the coordinates that the library interpolates from a data
// file: their names are refused when they would be integers, NWORK below
// the class's least (17 in three dimensions, 10 in two) is refused.
TEST_P(CollocationUserFunctions, AreFunctionsOfTheCoordinatesInterpolatedByTheLibrary) {
  const auto [n, dbl] = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, dbl);
  const CollocationText::Messages& m = t.messages();
  // Used for the refused answer just below it, for the accepted NWORK of G and for the range on
  // the console: 16 and 17 in three dimensions.
  const int least = n == 2 ? 10 : 17;
  CollocationDialogue d(n);
  d.precision = Session().yes_no(dbl ? "y" : "n");
  // The block goes into main.f as typed, between the last generated subprogram and the functions.
  d.user_block =
      Session().yes_no("y").fortran_block({"      subroutine extra8", "      return", "      end"});
  // The first three names test three refusals: a digit first, a letter outside A-H and O-Z, and no
  // name at all. FUN then tests a refused NWORK and a default ISET, G the lowest NWORK and an ISET
  // of its own.
  d.functions = Session()
                    .yes_no("y")
                    .function_name("1ab")
                    .function_name("Kx")
                    .function_name("")
                    .function_name("FUN")
                    .integer(std::to_string(least - 1))
                    .integer("20")
                    .title("fun.dat")
                    .expression("")
                    .integer("2")
                    .yes_no("y")
                    .function_name("G")
                    .integer(std::to_string(least))
                    .title("g.dat")
                    .expression("2")
                    .integer("1")
                    .yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());

  const std::string arguments = n == 2 ? "(p1,p2)" : "(p1,p2,p3)";
  const std::string call =
      n == 2 ? "t(fname,iset,work,nwork,kdeg,p1,p2)" : "ex(fname,iset,work,nwork,kdeg,p1,p2,p3)";
  // Captures the texts that depend on dimension and precision and leaves the four that differ
  // between FUN and G as parameters. The optional ISET lines come after ISET = 1, so an answer
  // overrides the default.
  const auto function = [&](const std::string& name, int nwork, const std::string& fname, const Lines& iset,
                            int kdeg) {
    return concat(
        {{"", "", "      function " + name + arguments, t.implicit()},
         framed(m.work),
         {pad("      PARAMETER (NWORK = " + std::to_string(nwork) + ")", 38), "      dimension work(nwork)",
          "      character*40 fname", dbl ? "      data work(1) /0.0d0/" : "      data work(1) /0.0/"},
         framed(278),
         {"      FNAME = '" + pad(fname, 40) + "'"},
         framed(132),
         {"      ISET = 1"},
         iset,
         framed(133),
         {"      KDEG = " + right_justified(kdeg, 10), "      " + name + " = " + t.prefix() + call,
          "      return", "      end"}});
  };
  // Since the end of main.f is compared, the order is fixed as well: the user's block, FUN, then
  // G, in the order in which they were given.
  EXPECT_TRUE(ends_with_lines(
      split_lines(run.main_f),
      merged(concat({
          {"C!      call " + std::string(n == 2 ? "mtdp2dc" : "mtdp3d") + "(itype,lun)", "      return",
           "      end", "      subroutine extra8", "      return", "      end"},
          function("FUN   ", 20, "fun.dat", {}, 2),
          function("G     ", least, "g.dat", assignment("ISET =", "2"), 1),
      }))));
  const std::string range = "in the range " + std::to_string(least) + " to +INFINITY";
  // Each refused name repeats the name question without the message before it. The check ends
  // where G reaches its NWORK message, which shows that a yes to 134 starts the same questions
  // again.
  EXPECT_TRUE(contains_block(
      run.console,
      concat({
          {shown(61), kYesNo},
          kFortranBlockHeader,
          {shown(128), kYesNo, shown(m.function_name), kFunctionNameQuestion, kRefusedFunctionName,
           "|---- a function name cannot begin with '1': it begins with one of A-H, O-Z, in either case",
           kFunctionNameQuestion, kRefusedFunctionName,
           "|---- a function name cannot begin with 'K': it begins with one of A-H, O-Z, in either case",
           kFunctionNameQuestion, kRefusedFunctionName,
           "|---- a function name begins in column 1, with one of A-H, O-Z, in either case",
           kFunctionNameQuestion, shown(m.work)},
          integer_question("NWORK", range),
          {refused_integer(range), shown(278)},
          title_question("FNAME", Blank::kRefused),
          {shown(132)},
          expression_question("ISET", Blank::kDefault),
          {shown(133)},
          integer_question("KDEG", "in the range 1 to 3"),
          {shown(134), kYesNo, shown(m.function_name), kFunctionNameQuestion, shown(m.work)},
      })));
  EXPECT_EQ(split_lines(run.console).back(), shown(411));
}

// The precision changes more than the prefix of the library call: the constant in the data
// statement is 0.0d0 or 0.0. Hence both precisions run in both dimensions.
INSTANTIATE_TEST_SUITE_P(Functions, CollocationUserFunctions,
                         ::testing::Combine(::testing::Values(2, 3), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           const int n = std::get<0>(info.param);
                           const bool dbl = std::get<1>(info.param);
                           return std::string(n == 2 ? "TwoD" : "ThreeD") + (dbl ? "Double" : "Single");
                         });

// ---------------------------------------------------------------------------
// Replay.

// A run's echo.out, used as vasko.in after a "#", gives the same program.
TEST_P(Collocation, EchoReplayedAsScriptGivesTheSameProgram) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  CollocationDialogue d(n);
  // The dialogue is made rich on purpose: parameters, an integral, two unknowns, a refused answer
  // in the plane, a table and a function, so that many kinds of answers pass through the echo.
  d.precision = Session().yes_no("y");
  d.parameters = Session().parameter_name("AMP").expression("2.0").parameter_name("");
  d.transformation = Session().integer("1");
  d.problem = Session().time_dependent_problem({.linear = false, .adaptive = true, .nsteps = "20"});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.integrals = Session().integer("1").expression("U").integer("0");
  d.coefficients = Session()
                       .yes_no("n")
                       .expression("1.0")
                       .expression("")
                       .expression(laplacian("U", n) + "-V")
                       .expression("")
                       .expression("1.0")
                       .expression(laplacian("V", n) + "+U");
  // The blank V0 and the yes and no answers have to survive the echo too. After the starting
  // values they are no, yes and yes; the second brings up the third.
  d.initial_values = Session().expression("AMP*x").expression("").yes_no("n").yes_no("y").yes_no("y");
  // P2 periodic; in two dimensions IPERDC 3 is refused first.
  d.periodicity = n == 2 ? Session().integer("3").integer("2") : Session().integer("2");
  // Faces 1 and 2 take two conditions each, the periodic faces 3 and 4 a pause each. The last term
  // is zero in the plane and gives the four conditions of faces 5 and 6 in space.
  d.boundary = Session().expression("U").expression("V").expression("U").expression("V").pause().pause().then(
      repeated("Unorm", 4 * (n - 2)));
  d.output_modification = repeated("", 2 * (n + 1));
  d.nsave = Session().integer("4");
  // With four saved solutions the table takes three more answers between the variable and the
  // title than it does with one; all three are left blank.
  d.menu =
      Session().integer("1").integer("6").expression("").expression("").expression("").title("V").integer(
          "0");
  // NWORK = 17 is accepted in both dimensions, being the least in space and above the 10 of the
  // plane. KDEG = 3 is the top of its range.
  d.functions = Session()
                    .yes_no("y")
                    .function_name("TAB")
                    .integer("17")
                    .title("tab.dat")
                    .expression("")
                    .integer("3")
                    .yes_no("n");
  const Session session = d.session();
  const DriverRun typed = run_complete(sandbox, session);

  // The echo is written only after the first run has finished, and it takes the place of the
  // script. The second run then reads its answers from it, with replay_console() as its console
  // input.
  sandbox.write_work_file("vasko.in", typed.echo);
  const DriverRun replayed = sandbox.run(session.replay_console());
  expect_complete_program(sandbox, replayed);
  // An equal program shows that the echo holds every answer that matters. An equal echo shows that
  // replaying it once more would start from the same script.
  EXPECT_EQ(replayed.main_f, typed.main_f);
  EXPECT_EQ(replayed.echo, typed.echo);
}

// Runs the tests of the Collocation suite in both dimensions; the suites with parameters of their
// own are instantiated next to their tests.
INSTANTIATE_TEST_SUITE_P(Dimensions, Collocation, ::testing::Values(2, 3), dimension_name);

}  // namespace
}  // namespace vasko::testing
