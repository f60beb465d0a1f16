// The collocation generators of two and three space variables, run end to
// end with the same dialogues, once per number of coordinates: the
// end of the dialogue, the user's block and functions.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/e2e/collocation/collocation_suite.h"

namespace vasko::testing {
namespace {

using namespace collocation;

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
  // The same bound serves three times: least - 1 is the NWORK answer that must be refused, least
  // itself must be accepted for G, and the range text on the console is built from it. In two
  // dimensions 9 is refused and 10 accepted.
  const int least = n == 2 ? 10 : 17;
  CollocationDialogue d(n);
  d.precision = Session().yes_no(dbl ? "y" : "n");
  // These three lines must reappear unchanged in main.f, after the end of the last generated
  // subprogram and before the first function.
  d.user_block =
      Session().yes_no("y").fortran_block({"      subroutine extra8", "      return", "      end"});
  // The answers follow the questions one for one, refused ones included. Three names fail before
  // FUN, 20 replaces the refused NWORK, and the blank expression leaves ISET at its default. The
  // yes after KDEG opens the second function and the last no ends the list.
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
  // Builds the expected text of one function. ISET = 1 is written in either case; an answered ISET
  // adds its own assignment after it, so the later one takes effect. FUN passes no extra lines, G
  // passes ISET = 2.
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
  // The comparison runs to the last line of main.f, so nothing may follow G. Both names are padded
  // to six characters, as in 'FUN   '.
  EXPECT_TRUE(ends_with_lines(
      split_lines(run.main_f),
      merged(concat({
          {"C!      call " + std::string(n == 2 ? "mtdp2dc" : "mtdp3d") + "(itype,lun)", "      return",
           "      end", "      subroutine extra8", "      return", "      end"},
          function("FUN   ", 20, "fun.dat", {}, 2),
          function("G     ", least, "g.dat", assignment("ISET =", "2"), 1),
      }))));
  const std::string range = "in the range " + std::to_string(least) + " to +INFINITY";
  // The block stops at the NWORK message of G: what is asked for G after that is checked through
  // its text in main.f.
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
  // The no after G must lead straight to the closing message, with nothing printed after it.
  EXPECT_EQ(split_lines(run.console).back(), shown(411));
}

// Combine gives four runs, two dimensions by two precisions, with names such as TwoDSingle and
// ThreeDDouble.
INSTANTIATE_TEST_SUITE_P(Functions, CollocationUserFunctions,
                         ::testing::Combine(::testing::Values(2, 3), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           const int n = std::get<0>(info.param);
                           const bool dbl = std::get<1>(info.param);
                           return std::string(n == 2 ? "TwoD" : "ThreeD") + (dbl ? "Double" : "Single");
                         });

}  // namespace
}  // namespace vasko::testing
