// The collocation generators of two and three space variables, run end to
// end with the same dialogues, once per number of coordinates: the
// coordinate transformation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/collocation/collocation_suite.h"

namespace vasko::testing {
namespace {

using namespace collocation;

// The number of coordinates and ITRANS.
class CollocationLibraryTransformation : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Every ITRANS other than 3 and -3 asks nothing more, and a nonlinear
// problem then always gets its Jacobian by finite differences.
TEST_P(CollocationLibraryTransformation, AsksNothingAndForcesFiniteDifferences) {
  const auto [n, itrans] = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, false);
  CollocationDialogue d(n);
  d.transformation = Session().integer(std::to_string(itrans));
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.initial_values = Session().expression("").yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());

  EXPECT_TRUE(same_lines(program_unit(run.main_f, transformation_heading(n)),
                         merged(concat({t.transformation_heading(),
                                        {"      ITRANS = " + right_justified(itrans, 10)},
                                        t.transformation_end()}))));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      NSTEPS = 15", "      FDIFF = .TRUE."})));
  EXPECT_FALSE(contains(run.console, shown(27)));
  EXPECT_FALSE(contains(run.main_f, ".and.j8z.eq."));
  EXPECT_TRUE(contains_block(run.console, concat({integer_question("ITRANS", "in the range -3 to 3"),
                                                  {shown(t.messages().grids)}})));
}

// The plane has no library transformation 2 or -2 (refused below).
INSTANTIATE_TEST_SUITE_P(Itrans, CollocationLibraryTransformation,
                         ::testing::Values(std::tuple{2, 1}, std::tuple{2, -1}, std::tuple{3, 1},
                                           std::tuple{3, 2}, std::tuple{3, -1}, std::tuple{3, -2}),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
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
  if (n == 2) d.transformation.integer("2");
  d.transformation.integer("3").yes_no("y").fortran_block({"      S = 2.0"});
  for (const auto& group : groups) {
    for (const std::string& name : group) d.transformation.expression(name == "X" ? "S*p1" : "0.0");
  }
  d.boundary = Session();
  for (int f = 1; f <= 2 * n; ++f) d.boundary.yes_no("n").expression("U");
  d.output_modification = Session().yes_no("n").then(repeated("", n + 1));
  const DriverRun run = run_complete(sandbox, d.session());

  const Lines itrans = integer_question("ITRANS", "in the range -3 to 3");
  Lines body = {"      S = 2.0"};
  Lines console =
      concat({{shown(t.messages().transformation)},
              itrans,
              n == 2 ? concat({{kIllegalInput, "|---- 2" + kTransformationsOffered}, itrans}) : Lines{},
              block_offer(n == 2 ? "X,Y,X1,..." : "X,Y,Z,X1,..."),
              kFortranBlockHeader});
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) {
      body.push_back("C" + std::string(77, ' '));
      console.insert(console.end(), {"", ""});
    }
    for (const std::string& name : groups[g]) {
      body = concat({body, assignment(name + " =", name == "X" ? "S*p1" : "0.0")});
      console = concat({console, expression_question(name, Blank::kRefused)});
    }
  }
  EXPECT_TRUE(same_lines(program_unit(run.main_f, transformation_heading(n)),
                         merged(concat({
                             t.transformation_heading(),
                             n == 2 ? Lines{"      ITRANS =          2"} : Lines{},
                             {"      ITRANS =          3"},
                             body,
                             t.transformation_end(),
                         }))));
  EXPECT_TRUE(contains_block(run.console, concat({console, {shown(t.messages().grids)}})));
  // The level-3 offers follow the answer yes to message 10: one per face.
  EXPECT_EQ(
      count_lines(run.console, "   used in the definition of the boundary conditions (on this face only)?"),
      static_cast<std::size_t>(2 * n));
}

}  // namespace
}  // namespace vasko::testing
