// The collocation generators of two and three space variables, run end to
// end with the same dialogues, once per number of coordinates:
// time-dependent problems answered by a front end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/collocation/collocation_suite.h"

namespace vasko::testing {
namespace {

using namespace collocation;

// Time-dependent problems, answered by a front end: "#@" sets the GUI-input
// flag, so every place that carries a marker shows it. In two dimensions
// ITRANS -2 is refused before -3.

TEST_P(Collocation, TimeDependentFromAFrontEndMarksEveryAnswerCopiedIntoTheProgram) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, true);
  const CollocationText::Messages& m = t.messages();
  // ITRANS = -3 asks for the coordinates alone, without the derivatives that ITRANS = 3 asks for,
  // so one expression per coordinate is enough.
  const std::vector<std::string> coordinates =
      n == 2 ? std::vector<std::string>{"p1", "2*p2"} : std::vector<std::string>{"p1", "p2", "2*p3"};
  CollocationDialogue d(n);
  d.precision = Session().yes_no("y");
  // Starting from an empty session drops the answer the dialogue came with. In two dimensions -2
  // is typed first and refused, and -3 answers the repeated question.
  d.transformation = Session();
  if (n == 2) d.transformation.integer("-2");
  d.transformation.integer("-3");
  for (const std::string& x : coordinates) d.transformation.expression(x);
  d.solver = Session().integer("2");
  // T0, TF, linear, fixed steps, NOUPDT, NSTEPS, Crank-Nicolson.
  const TimeDependentProblem problem = {
      .linear = true, .no_update = false, .nsteps = "10", .crank_nicolson = true};
  // The same problem object produces the typed answers here and the expected set-up lines below,
  // so a change to one of its fields reaches both.
  d.problem = Session().time_dependent_problem(problem);
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // Each count is followed by that many integrands: first one volume integral, U*V, then one
  // boundary integral, Unorm.
  d.integrals = Session().integer("1").expression("U*V").integer("1").expression("Unorm");
  // After the "n" the answers go row by row: C(1,1), C(1,2), F1, then C(2,1), C(2,2), F2. The
  // blanks are the two entries off the diagonal.
  d.coefficients = Session()
                       .yes_no("n")
                       .expression("1.0")
                       .expression("")
                       .expression(laplacian("U", n))
                       .expression("")
                       .expression("1.0")
                       .expression(laplacian("V", n));
  // Here "y" gives LSQFIT = .TRUE. and "n" gives RESTRT = .FALSE. With no restart there is no
  // further question, and the program gets GRIDID = .TRUE. together with a comment.
  d.initial_values = Session().expression("sin(pi*x)").expression("").yes_no("y").yes_no("n");
  // Two conditions on each of 2n faces make 4n answers, 8 or 12. This count holds only while
  // IPERDC is 0, because a periodic face takes pauses instead of conditions.
  d.boundary = repeated("U", 4 * n);
  d.output_modification = repeated("", 2 * (n + 1));
  d.nsave = Session().integer("5");
  const Session session = d.session();
  // The session is kept in a variable because it is needed twice: to run the script that begins
  // with "#@", and to check the finished run against it.
  const DriverRun run = run_replayed(sandbox, session, "#@");
  expect_complete_run(sandbox, run, session);

  // The refused -2 leaves its assignment in tran8z, ahead of the accepted one. Neither ITRANS line
  // has a marker; only the coordinates do.
  Lines definitions = n == 2 ? Lines{"      ITRANS =         -2"} : Lines{};
  definitions.push_back("      ITRANS =         -3");
  // The loop is bounded by the coordinates, not by this array, so "Z =" is used only in three
  // dimensions and more than three coordinates would read past its end.
  const char* const names[] = {"X =", "Y =", "Z ="};
  for (std::size_t c = 0; c < coordinates.size(); ++c)
    definitions = concat({definitions, {kGuiMarker}, assignment(names[c], coordinates[c])});
  EXPECT_TRUE(same_lines(program_unit(run.main_f, transformation_heading(n)),
                         merged(concat({t.transformation_heading(), definitions, t.transformation_end()}))));
  // The answers come from a script, so the console shows each one padded to the line width after
  // its question. In a typed run, as in FullTransformationAsksEveryDerivative, the refusal follows
  // the question directly.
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
  // The PARAMETER line comes straight after the framed message: NSAVE has no marker, unlike the
  // grid sizes, and the total at the end leaves it out.
  EXPECT_TRUE(contains_block(split_lines(run.main_f),
                             concat({framed(53), {pad("      PARAMETER (NSAVE = 5)", 38)}})));

  // Two of the three markers per grid are built here, for the first and the last line; the third
  // stands before the grid's size. For c = 2 the assignments are P2GRID(1) and P2GRID(NP2GRID).
  Lines grids;
  for (int c = 1; c <= n; ++c) {
    const std::string p = "P" + std::to_string(c);
    grids = concat({grids,
                    {comment("   " + p + "GRID DEFINED"), kGuiMarker},
                    assignment(p + "GRID(1) =", "0.0"),
                    {kGuiMarker},
                    assignment(p + "GRID(N" + p + "GRID) =", "1.0")});
  }
  // The section ends at IPERDC = 0, whose marker comes just before it. Unlike the grid sizes, the
  // integral counts and the time set-up are expected through helpers that are told to include
  // markers.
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

  // The sign of kint8z separates the integrals: 1 selects U*V, scaled by dvol, and -1 selects
  // Unorm, scaled by darea. Entries of C use i8z = -(100*row + column), so C(2,1) is -201, while
  // F1 and F2 use 1 and 2. A marker precedes the first entry of a C row but not the second, and
  // the boundary integral has none.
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
  // Both starting values carry a marker, even V0, whose answer was blank.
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
  // With blank answers no assignment follows the heading; the subroutine goes straight to its
  // return.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, output_modification_heading(n)),
      merged(concat({t.output_modification_heading({"U", "V"}, 1), {"      return", "      end"}}))));
  // The global parameters, the coordinates, three per grid, the problem
  // type, NINT and INTEGRAL1, the C rows and F, U0 and V0, IPERDC and the
  // conditions.
  const std::size_t coordinates_count = coordinates.size();
  // An exact total also catches a marker in a place the block checks do not cover. In two
  // dimensions it is 1 + 2 + 6 + 5 + 2 + 4 + 2 + 1 + 8 = 31, in three 1 + 3 + 9 + 5 + 2 + 4 + 2 +
  // 1 + 12 = 39.
  EXPECT_EQ(count_lines(run.main_f, kGuiMarker),
            1u + coordinates_count + 3u * n + 5u + 2u + 4u + 2u + 1u + 4u * n);
}

}  // namespace
}  // namespace vasko::testing
