/*
 * Checks three fixed-width writers: an integer too wide for its field turns into stars, long text
 * is cut, and compacted drops blanks, makes each $ one blank and pads to the width.
 */
#include "writer/fortran_format.h"

#include <gtest/gtest.h>

namespace vasko {
namespace {

TEST(FortranFormat, IntegerFieldRightJustifiesAndStarsOverflow) {
  EXPECT_EQ(int_field(99, 4), "  99");
  EXPECT_EQ(int_field(-101, 5), " -101");
  EXPECT_EQ(int_field(12345, 4), "****");
}

TEST(FortranFormat, TextFieldRightJustifiesShortAndCutsLong) {
  EXPECT_EQ(text_field("NEQN", 7), "   NEQN");
  EXPECT_EQ(text_field("ABCDEFGHI", 7), "ABCDEFG");
}

TEST(FortranFormat, CompactedRemovesBlanksAndKeepsDollarBlanks) {
  EXPECT_EQ(compacted("(   NEQN$=$         2)", 22), "(NEQN = 2)            ");
}

}  // namespace
}  // namespace vasko
