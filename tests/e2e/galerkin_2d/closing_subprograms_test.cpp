// The two-dimensional Galerkin generator, run end to end: the user's block
// and the table functions after the postprocessor.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"

namespace vasko::testing {
namespace {

using namespace galerkin_2d;

// Walks both tail sections in one dialogue: a block typed by the user, then two table functions,
// so that their order in the program can be checked together.
TEST(TwoDGalerkin, TableFunctionsOfXAndYAreInterpolatedByTheLibrary) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.user_block =
      Session().yes_no("y").fortran_block({"      subroutine extra8", "      return", "      end"});
  // Each refused answer is followed by another try at the same question. The blank name, Iota and
  // 9F are turned down before F is taken, 9 gives way to 10 for NWORK, and 4 gives way to 2 for
  // KDEG. The second function, GRAV, has valid answers throughout, and the last no ends the
  // offers.
  d.functions = Session()
                    .yes_no("y")
                    .function_name("")
                    .function_name("Iota")
                    .function_name("9F")
                    .function_name("F")
                    .integer("9")  // NWORK below 10
                    .integer("10")
                    .title("table.dat")
                    .expression("")
                    .integer("4")  // KDEG above 3
                    .integer("2")
                    .yes_no("y")
                    .function_name("GRAV")
                    .integer("20")
                    .title("g.dat")
                    .expression("2")
                    .integer("1")
                    .yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());

  // Builds the expected text of one table function. The default ISET = 1 is written in both cases,
  // so iset holds just the lines that override it: none for F, whose answer was blank, and an
  // assignment of 2 for GRAV.
  const auto function = [&](const std::string& name, int nwork, const std::string& fname, const Lines& iset,
                            int kdeg) {
    return concat(
        {{"", "", "      function " + name + "(x,y)", implicit_statement(false)},
         framed(277),
         {parameter("NWORK", nwork), "      dimension work(nwork)", "      character*40 fname",
          "      data work(1) /0.0/"},
         framed(278),
         {"      FNAME = '" + pad(fname, 40) + "'"},
         framed(132),
         {"      ISET = 1"},
         iset,
         framed(133),
         {"      KDEG = " + right_justified(kdeg, 10),
          "      " + name + " =  tdpt(fname,iset,work,nwork,kdeg,x,y)", "      return", "      end"}});
  };
  // The match is anchored at the end of the program. It starts with the last lines of postpr,
  // which proves that the user's block comes straight after the postprocessor and the functions
  // after that block, in the order they were entered. Names are padded to six characters, as in "F
  // ".
  EXPECT_TRUE(ends_with_lines(split_lines(run.main_f),
                              merged(concat({
                                  {"C!      call mtdp2dg(itype,lun)", "      return", "      end",
                                   "      subroutine extra8", "      return", "      end"},
                                  function("F     ", 10, "table.dat", {}, 2),
                                  function("GRAV  ", 20, "g.dat", assignment("ISET =", "2"), 1),
                              }))));
  // Checks that each refusal prints its own reason and asks the same question again before the
  // dialogue moves on. The block runs as far as the name question of the second function.
  EXPECT_TRUE(contains_block(
      run.console, concat({
                       {shown(61), kYesNo},
                       kFortranBlockHeader,
                       {shown(128), kYesNo, shown(276), kFunctionNameQuestion, kRefusedFunctionName,
                        "|---- a function name begins in column 1, with one of A-H, O-Z, in either case",
                        kFunctionNameQuestion, kRefusedFunctionName,
                        "|---- a function name cannot begin with 'I': it begins with one of A-H, O-Z, in "
                        "either case",
                        kFunctionNameQuestion, kRefusedFunctionName,
                        "|---- a function name cannot begin with '9': it begins with one of A-H, O-Z, in "
                        "either case",
                        kFunctionNameQuestion, shown(277)},
                       integer_question("NWORK", "in the range 10 to +INFINITY"),
                       {refused_integer("in the range 10 to +INFINITY"), shown(278)},
                       title_question("FNAME", Blank::kRefused),
                       {shown(132)},
                       expression_question("ISET", Blank::kDefault),
                       {shown(133)},
                       integer_question("KDEG", "in the range 1 to 3"),
                       {refused_integer("in the range 1 to 3"), shown(134), kYesNo, shown(276),
                        kFunctionNameQuestion, shown(277)},
                   })));
  EXPECT_EQ(split_lines(run.console).back(), shown(411));
}

}  // namespace
}  // namespace vasko::testing
