// The collocation generators of two and three space variables, run end to
// end with the same dialogues, once per number of coordinates:
// periodicity and grids of a single line: which faces are asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/collocation/collocation_suite.h"

namespace vasko::testing {
namespace {

using namespace collocation;

// One dialogue and the treatment expected of each face. Faces 2k - 1 and 2k belong to coordinate
// k. The test reads 2n entries of faces and the last entry of iperdc, so faces needs that many and
// iperdc at least one.
struct FaceCase {
  const char* name;
  int coordinates;
  std::vector<std::string> iperdc;  // the answers; all but the last refused
  int np1grid;                      // 1 or 2; P2 (in three dimensions P3 too) has two
  int np2grid;
  std::vector<Face> faces;  // faces 1..2n
};

// Kept apart from the Collocation suite because each case carries its own number of coordinates,
// and the meaning of an IPERDC answer depends on it.
class CollocationFaces : public ::testing::TestWithParam<FaceCase> {};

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
  std::vector<int> grid_lines = {c.np1grid, c.np2grid};
  if (n == 3) grid_lines.push_back(2);
  for (int lines : grid_lines) {
    // A grid of one line takes only its first position; the second, 1.0, is answered just when
    // there are two lines. A surplus answer would be read by the next prompt.
    d.grids.integer(std::to_string(lines)).expression("0.0");
    if (lines == 2) d.grids.expression("1.0");
  }
  d.periodicity = Session();
  for (const std::string& answer : c.iperdc) d.periodicity.integer(answer);
  d.boundary = Session();
  // The loop below builds three things in step, face by face: the answers, the expected subroutine
  // and the expected console text.
  Lines faces = t.boundary_heading({"U"}, 0);
  Lines console = {shown(t.messages().boundary_conditions)};
  for (int f = 1; f <= 2 * n; ++f) {
    const Face kind = c.faces[static_cast<std::size_t>(f - 1)];
    const std::string g = "U-" + std::to_string(f);
    // Each face has its own message, numbered from 313 for face 1 to 318 for face 6.
    console.push_back(shown(312 + f));
    // An asked face consumes an expression, the others only a pause. The expression names its
    // face, such as U-3, so an answer written to the wrong face shows up.
    if (kind == Face::kAsked) {
      d.boundary.expression(g);
      console = concat({console, coefficient_question("G", Blank::kRefused)});
    } else {
      d.boundary.pause();
      console.insert(console.end(),
                     {"",
                      kind == Face::kPeriodic ? "   IPERDC = " + c.iperdc.back() +
                                                    ", so periodic boundary conditions set automatically"
                                              : "   No boundary conditions required on this face",
                      kPauseLine});
    }
    // Faces that were not asked still get a block in the subroutine, with an empty G.
    faces = concat(
        {faces, face_block(f, kind, coefficient("G", "i8z", 1, "gd8z", kind == Face::kAsked ? g : ""))});
  }
  const DriverRun run = run_complete(sandbox, d.session());

  EXPECT_TRUE(same_lines(program_unit(run.main_f, boundary_heading(n)),
                         merged(concat({faces, {"      return", "      end"}}))));
  // Ending the block with the output modification message shows that nothing else is printed
  // between the last face and the next section.
  EXPECT_TRUE(contains_block(run.console, concat({console, {shown(t.messages().output_modification)}})));
  // Each answer but the last is refused once: {"3", "3", "4"} gives two refusals, a single answer
  // none.
  EXPECT_EQ(count_lines(run.console, kIllegalInput), c.iperdc.size() - 1);
}

// The same answer can differ by dimension: 3 is refused in two and selects P3 in three, while 4
// means both coordinates in two and P1 with P2 in three. When a coordinate is both periodic and of
// a single line, periodic wins, as in ThreeDPeriodicBeforeDegenerate, where faces 1 and 2 are P
// and not D.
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
  // P1 has one line at 0.5 and the other n - 1 coordinates two each. Faces 1 and 2 therefore only
  // pause, and the remaining 2n - 2 faces are asked.
  d.grids = Session().integer("1").expression("0.5").then(unit_grids(n - 1));
  d.boundary = Session().pause().pause().then(repeated("U", 2 * n - 2));
  const DriverRun run = run_complete(sandbox, d.session());

  // The block runs from the P1GRID comment straight to that of P2GRID, so a second assignment to
  // P1GRID would break it.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({{t.grid_calls(0).back(), comment("   P1GRID DEFINED")},
                                                assignment("P1GRID(1) =", "0.5"),
                                                {comment("   P2GRID DEFINED")}}))));
  EXPECT_TRUE(contains_block(run.main_f, {pad("      PARAMETER (NP1GRID = 1)", 38)}));
  // Likewise on the console: the question for NP2GRID comes directly after P1GRID(1), which leaves
  // no room for one about P1GRID(2).
  EXPECT_TRUE(
      contains_block(run.console, concat({integer_question("NP1GRID", "in the range 1 to +INFINITY"),
                                          expression_question("P1GRID(1)", Blank::kRefused),
                                          integer_question("NP2GRID", "in the range 1 to +INFINITY")})));
}

}  // namespace
}  // namespace vasko::testing
