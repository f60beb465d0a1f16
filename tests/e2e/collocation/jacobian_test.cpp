// The collocation generators of two and three space variables, run end to
// end with the same dialogues, once per number of coordinates: a
// nonlinear problem and its Jacobian.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/collocation/collocation_suite.h"

namespace vasko::testing {
namespace {

using namespace collocation;

// A nonlinear problem in U and V without finite differences: every Jacobian
// entry of pdes8z is asked, those of gb8z on the faces that are asked; the
// periodic faces of P1 and, in three dimensions, the degenerate faces of P3
// (one grid line) write their conditions and entries at the defaults
// without a question. In two dimensions IPERDC 3 is refused first.

TEST_P(Collocation, SteadyNonlinearAsksTheJacobianOfEveryDerivative) {
  // The parameter is the number of space variables, 2 or 3. It sets the number of faces (2n, so 4
  // or 6) and with it how many boundary answers the dialogue must hold; one answer too many or too
  // few would shift those that follow.
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  // The tests that pass true here also answer "y" to the precision question, while those that pass
  // false leave that answer alone. Keep the two in step.
  const CollocationText t(n, true);
  const CollocationText::Messages& m = t.messages();
  // The last derivative by the last coordinate in each equation.
  const std::string z = n == 2 ? "y" : "z";
  // One table supplies both the typed answers, through session(), and the expected FORTRAN,
  // through expected(), so the two cannot drift apart. In two dimensions "F1.U" + z + z is F1.Uyy
  // again, with the same value as the entry before it; in three it is F1.Uzz. Likewise "F2.Vy" + z
  // is Vyy or Vyz.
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
  const JacobianTable face3{t.boundary_rows("G"), {"U", "V"}, "gd8z", {{"G1.U", "1.0"}, {"G2.V" + z, "1.0"}}};
  const JacobianTable face4{t.boundary_rows("G"), {"U", "V"}, "gd8z", {{"G1.Ux", "1.0"}, {"G2.V", "1.0"}}};
  // This table names no entries and its session() is not used: it only supplies the text expected
  // on faces that ask nothing.
  const JacobianTable defaults{t.boundary_rows("G"), {"U", "V"}, "gd8z"};
  // Only the parts that matter to this test are replaced. The others, such as the menu, keep the
  // answers the dialogue object starts with.
  CollocationDialogue d(n);
  d.precision = Session().yes_no("y");
  // A count comes first, then that many grid lines: 3 with 0.0, 0.5 and 1.0 for P1, 2 with 0.0 and
  // 1.0 for P2.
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
  // Declining finite differences is what makes the generator ask for the Jacobian, so the answers
  // in d.jacobian below depend on this "n".
  d.fdiff = Session().yes_no("n");
  d.coefficients =
      Session().yes_no("n").expression(laplacian("U", n) + "+V").expression(laplacian("V", n) + "+U*V");
  d.jacobian = pde.session();
  // The blank keeps the default for U0 and 1.0 goes to V0. The "y" then answers message 48 and
  // gives RESTRT = .TRUE., which brings up message 307; its "n" gives GRIDID = .FALSE.
  d.initial_values = Session().expression("").expression("1.0").yes_no("y").yes_no("n");
  d.periodicity = n == 2 ? Session().integer("3").integer("1") : Session().integer("1");
  // The answers run in face order. The two pauses acknowledge the notices of periodic faces 1 and
  // 2; faces 3 and 4 then take G1, G2 and the Jacobian entries of those conditions.
  d.boundary = Session()
                   .pause()
                   .pause()
                   .expression("U")
                   .expression("V-1.0")
                   .then(face3.session())
                   .expression("Ux")
                   .expression("V" + z)
                   .then(face4.session());
  // Faces 5 and 6 ask for no conditions but still stop at a notice, so each needs its own pause.
  if (n == 3) d.boundary.pause().pause();
  // There are n + 1 blanks for each of the two unknowns: 6 answers in two dimensions, 8 in three.
  d.output_modification = repeated("", 2 * (n + 1));
  const DriverRun run = run_complete(sandbox, d.session());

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

  // Builds the G1 and G2 assignments of one face. Empty strings stand for conditions that were not
  // asked and so appear at their defaults.
  const auto conditions = [](const std::string& g1, const std::string& g2) {
    return concat({coefficient("G1", "i8z", 1, "gd8z", g1), coefficient("G2", "i8z", 2, "gd8z", g2)});
  };
  Lines degenerate;
  // Faces come in pairs, one pair per coordinate. With n = 2 the bound is 4 and the loop does not
  // run, leaving the list empty; with n = 3 it adds faces 5 and 6.
  for (int f = 5; f <= 2 * n; ++f)
    degenerate =
        concat({degenerate, face_block(f, Face::kDegenerate, conditions("", ""), defaults.expected(false))});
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

  // The section runs up to the accepted IPERDC = 1, so in two dimensions it also takes in the
  // refused IPERDC = 3. That assignment stays in the program and the later one overrides it when
  // the program runs.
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

  // The finite difference question must appear here; CollocationLibraryTransformation checks that
  // the same message is missing when ITRANS rules the choice out.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(27), kYesNo}})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(48), kYesNo, shown(307), kYesNo}})));
  const Lines iperdc = integer_question("IPERDC", periodicity_range(n));
  const Lines periodic = {"", "   IPERDC = 1, so periodic boundary conditions set automatically", kPauseLine};
  // Face f is announced by message 312 + f, so 313 and 314 belong to the periodic faces and 315 to
  // face 3, the first that asks for G1. The refusal sits between two copies of the IPERDC
  // question.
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
  // Holds what must follow the last question of face 4. In two dimensions that is the output
  // modification message at once; in three the notices of faces 5 and 6 are put in front of it.
  Lines after_face4 = {shown(m.output_modification + 1)};
  if (n == 3) {
    // A single grid line in P3: P3GRID(1) alone is asked, and its faces
    // need no conditions.
    const Lines degenerate_notice = {"", "   No boundary conditions required on this face", kPauseLine};
    after_face4 = concat({{shown(317)}, degenerate_notice, {shown(318)}, degenerate_notice, after_face4});
    // Message 282 directly after P3GRID(1) shows that a grid of one line is not asked for a second
    // end point.
    EXPECT_TRUE(
        contains_block(run.console, concat({integer_question("NP3GRID", "in the range 1 to +INFINITY"),
                                            expression_question("P3GRID(1)", Blank::kRefused),
                                            {shown(282)}})));
  }
  EXPECT_TRUE(contains_block(run.console, concat({jacobian_question("G2", "V" + z), after_face4})));
  Lines first_row;
  // Builds the questions in the order of the rows, all derivatives of U before V. The check that
  // follows ends with F1 by V, which pins the change from one unknown to the next.
  for (const JacobianRow& derivative : t.pde_rows("F"))
    first_row = concat({first_row, jacobian_question("F1", "U" + derivative.suffix)});
  EXPECT_TRUE(contains_block(run.console, concat({first_row, jacobian_question("F1", "V")})));
  // The last two rows of the second equation, followed by the starting value message, show that
  // the Jacobian questions end exactly there.
  const std::vector<JacobianRow> derivatives = t.pde_rows("F");
  EXPECT_TRUE(contains_block(
      run.console, concat({jacobian_question("F2", "V" + derivatives[derivatives.size() - 2].suffix),
                           jacobian_question("F2", "V" + derivatives.back().suffix),
                           {shown(m.steady_state_start)}})));
}

}  // namespace
}  // namespace vasko::testing
