#include "dialogue/fortran_block_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/unit/gfortran_check.h"

namespace vasko::unit {
namespace {

struct BlockLine {
  std::string line;
  std::optional<int> column;  // of the fault; nothing for a line that is fine
};

const std::string kFault = "statements begin in column 7; columns 1-5 hold only a label";

const std::vector<BlockLine> kLines = {
    // statements typed before column 7
    {"R0 = 1.0", 1},
    {"  x = 1", 3},
    {"    x = 1", 5},
    {" 10x = 2", 4},
    {"D     x = 2", 1},
    {"10 ! c", 4},
    {"\x01     x = 2", 1},
    // labels, statements from column 7, continuation lines, comments
    {"      R0 = 1.0", std::nullopt},
    {"10    x = 2", std::nullopt},
    {"1 0   x = 2", std::nullopt},
    {"    1 x = 2", std::nullopt},
    {"     0x = 2", std::nullopt},
    {"     &+ 2", std::nullopt},
    {"C comment", std::nullopt},
    {"c comment", std::nullopt},
    {"*comment", std::nullopt},
    {"!comment", std::nullopt},
    {"   ! note", std::nullopt},
    // gfortran's tab form and preprocessor lines
    {"\tx = 2", std::nullopt},
    {"1\tx = 2", std::nullopt},
    {"  \tx = 2", std::nullopt},
    {"# 1 \"main.f\"", std::nullopt},
    // a blank line ends the block
    {"", std::nullopt},
    {std::string(72, ' '), std::nullopt},
};

TEST(BlockLineCheck, AStatementBeforeColumnSevenIsFoundAtItsColumn) {
  for (const BlockLine& c : kLines) {
    const std::optional<ExpressionFault> fault = check_block_line(c.line);
    ASSERT_EQ(fault.has_value(), c.column.has_value()) << c.line;
    if (fault) {
      EXPECT_EQ(fault->column, *c.column) << c.line;
      EXPECT_EQ(fault->text, kFault);
    }
  }
}

// Each line where the block puts it, after a statement that a continuation
// line can continue.
TEST(BlockLineCheck, GfortranAgreesWithEveryLine) {
  for (const BlockLine& c : kLines) {
    std::string diagnostics;
    const std::string source = "      subroutine t8z\n      x = 1\n" + c.line + "\n      x = 1\n      end\n";
    EXPECT_EQ(gfortran_accepts(source, diagnostics), !c.column.has_value()) << c.line << "\n" << diagnostics;
  }
}

}  // namespace
}  // namespace vasko::unit
