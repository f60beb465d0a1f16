#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include "run/run_error.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

struct Entries {
  int from;
  int to;
  int record;
};

void expect_index(const Catalog& catalog, const std::vector<Entries>& expected) {
  std::array<int, Catalog::kIndexSize + 1> index{};
  for (const Entries& e : expected) {
    for (int k = e.from; k <= e.to; ++k) index[k] = e.record;
  }
  for (int k = 1; k <= Catalog::kIndexSize; ++k) EXPECT_EQ(catalog.index[k], index[k]) << "entry " << k;
}

TEST(CatalogIndex, MissingNumbersPointAtTheNextMessage) {
  const Catalog catalog =
      catalog_from(catalog_line(5, ' ', "five a") + catalog_line(5, ' ', "five b") + catalog_line(7, ' ', "seven") + "9999\n");
  ASSERT_EQ(catalog.record_count(), 3);
  expect_index(catalog, {{1, 5, 1}, {6, 7, 3}});

  const Catalog::Range five = catalog.range(5);
  EXPECT_EQ(five.first, 1);
  EXPECT_EQ(five.last, 2);
  EXPECT_TRUE(catalog.range(6).empty());
  EXPECT_TRUE(catalog.range(7).empty()) << "the highest message is empty: entry 8 is 0";
  EXPECT_TRUE(catalog.range(4).empty());
  EXPECT_TRUE(catalog.range(1).empty());
  EXPECT_TRUE(catalog.range(8).empty());
  EXPECT_TRUE(catalog.range(1000).empty());
}

TEST(CatalogIndex, LowerNumberIsCopiedAndLaterHigherNumberRewritesTheEntriesAboveIt) {
  const Catalog catalog = catalog_from(catalog_line(5, ' ', "five") + catalog_line(3, ' ', "three") +
                                       catalog_line(7, ' ', "seven") + catalog_line(8, ' ', "dummy") + "9999\n");
  ASSERT_EQ(catalog.record_count(), 4);
  expect_index(catalog, {{1, 3, 1}, {4, 7, 3}, {8, 8, 4}});
  EXPECT_EQ(catalog.range(3).first, 1);
  EXPECT_EQ(catalog.range(3).last, 2);
  EXPECT_TRUE(catalog.range(5).empty());
  EXPECT_EQ(catalog.range(7).first, 3);
  EXPECT_EQ(catalog.range(7).last, 3);
}

TEST(CatalogRecords, SeventySevenColumnsWithTheNumberRightJustified) {
  const std::string long_text = std::string(72, 'x') + "CUT";
  const Catalog catalog = catalog_from(catalog_line(12, 'A', "short") + "3   Bleft-justified number\n" +
                                       catalog_line(40, ' ', long_text) + catalog_line(41, ' ', "") + "  12\n" +
                                       "9999 ignored\nnot a catalog line\n");
  ASSERT_EQ(catalog.record_count(), 5);
  EXPECT_EQ(catalog.record(1), pad("  12Ashort", 77));
  EXPECT_EQ(catalog.record(2), pad("   3Bleft-justified number", 77));
  EXPECT_EQ(catalog.record(3), "  40 " + std::string(72, 'x'));
  EXPECT_EQ(catalog.record(4), pad("  41", 77));
  EXPECT_EQ(catalog.record(5), pad("  12", 77));
}

TEST(CatalogLoader, StopsAfterTwentyThousandLines) {
  std::string text;
  for (int k = 0; k < 20005; ++k) text += catalog_line(1 + k / 25, ' ', "line " + std::to_string(k + 1));
  // No terminator: the loader must stop before it would miss one.
  const Catalog catalog = catalog_from(text);
  ASSERT_EQ(catalog.record_count(), 20000);
  EXPECT_EQ(catalog.record(20000), pad(" 800 line 20000", 77));
  EXPECT_EQ(catalog.index[800], 20000 - 24);
  EXPECT_EQ(catalog.index[801], 0);
}

TEST(CatalogLoader, BrokenCatalogsAreRunErrorsNamingTheCatalog) {
  const std::string broken[] = {
      "",
      catalog_line(1, ' ', "no terminator"),
      catalog_line(1, ' ', "x") + "abcdtext\n9999\n",
      catalog_line(1, ' ', "x") + "1.5 text\n9999\n",
  };
  for (const std::string& text : broken) {
    try {
      catalog_from(text);
      ADD_FAILURE() << "no error for:\n" << text;
    } catch (const RunError& error) {
      EXPECT_NE(std::string(error.what()).find("test catalog"), std::string::npos) << error.what();
    }
  }
}

// Only the first 80 columns of a line are read; a line of 200 MB costs no
// more memory than a short one.
TEST(CatalogLoader, AnEndlessLineIsCutAtItsColumnsWithoutGrowing) {
  LongLineSource source("   1 first ", 'x', 200u << 20, "\n" + catalog_line(2, ' ', "second") + "9999\n");
  std::istream in(&source);
  const long before = peak_memory_kib();
  const Catalog catalog = load_catalog(in, "test catalog");
  EXPECT_LT(peak_memory_kib() - before, 16 * 1024);
  ASSERT_EQ(catalog.record_count(), 2);
  EXPECT_EQ(catalog.record(1), "   1 first " + std::string(66, 'x'));
  EXPECT_EQ(catalog.record(2), pad("   2 second", 77));
}

TEST(CatalogLoader, MissingFileIsARunErrorNamingIt) {
  TestState t;
  const auto missing = t.dir() / "VASKO.SEQ";
  try {
    load_catalog_file(missing);
    ADD_FAILURE() << "no error";
  } catch (const RunError& error) {
    EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace vasko::unit
