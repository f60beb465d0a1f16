/*
 * Checks how numbered text lines become a catalog: the fixed-width records, the index from message
 * number to first record, and the ranges drawn from it. Most tests build a text, load it through a
 * string, stream or file, and compare records, counted from 1, with lines padded to 77 columns.
 * Tests of refused input compare the text of the run error instead. Special stream buffers supply
 * what a plain string cannot conveniently give, a huge line and a device that fails partway.
 */
#include "catalog/catalog.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include "run/run_error.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

// A run of index entries, both ends included, that hold the same record number.
struct Entries {
  int from;
  int to;
  int record;
};

// Entries outside the given runs are expected to be 0, so each test also checks the unused tail.
// Entry 0 is not compared, since message numbers start at 1 here.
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
  // Records 1 and 2 carry number 5 and record 3 carries 7. Entries 1 to 5 therefore hold 1, and
  // the missing 6 shares 3 with 7.
  expect_index(catalog, {{1, 5, 1}, {6, 7, 3}});

  // The expected ranges fit a rule: from the number's own entry to one before the next entry. For
  // 5 that is 1 to 3-1=2; for 6 it is 3 to 2, which is empty.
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
  // The 3 after the 5 becomes record 2 but changes no entry. The 7 then fills from 4 up,
  // overwriting entries 4 and 5, which held 1.
  expect_index(catalog, {{1, 3, 1}, {4, 7, 3}, {8, 8, 4}});
  EXPECT_EQ(catalog.range(3).first, 1);
  // The range of 3 takes in both records before the 7, including record 1, whose own number is 5.
  EXPECT_EQ(catalog.range(3).last, 2);
  EXPECT_TRUE(catalog.range(5).empty());
  // Message 7 is not empty here because the line numbered 8 gives it an end: entry 8 is 4, so the
  // range stops at 3.
  EXPECT_EQ(catalog.range(7).first, 3);
  EXPECT_EQ(catalog.range(7).last, 3);
}

TEST(CatalogRecords, SeventySevenColumnsWithTheNumberRightJustified) {
  // A record is 4 columns of number, 1 of flag and 72 of text, 77 in all, so "CUT" falls just
  // outside.
  const std::string long_text = std::string(72, 'x') + "CUT";
  const Catalog catalog = catalog_from(catalog_line(12, 'A', "short") + "3   Bleft-justified number\n" +
                                       catalog_line(40, ' ', long_text) + catalog_line(41, ' ', "") + "  12\n" +
                                       "9999 ignored\nnot a catalog line\n");
  // The line after the terminator has no number in columns 1-4, yet it raises no error and adds no
  // record.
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
  // In order: no input at all, a missing terminator, letters in the number columns, and a number
  // that is not whole.
  const std::string broken[] = {
      "",
      catalog_line(1, ' ', "no terminator"),
      catalog_line(1, ' ', "x") + "abcdtext\n9999\n",
      catalog_line(1, ' ', "x") + "1.5 text\n9999\n",
  };
  for (const std::string& text : broken) {
    try {
      catalog_from(text);
      // Reached only when the load returns normally, which would otherwise let the test pass
      // unnoticed.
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
  // The peak is in KiB, so the allowance is 16 MiB against a line of 200 MiB; keeping the line in
  // memory would exceed it many times over.
  EXPECT_LT(peak_memory_kib() - before, 16 * 1024);
  ASSERT_EQ(catalog.record_count(), 2);
  // The opening text takes 11 columns, and 66 more fill the record to 77.
  EXPECT_EQ(catalog.record(1), "   1 first " + std::string(66, 'x'));
  EXPECT_EQ(catalog.record(2), pad("   2 second", 77));
}

// What of a line is read: columns 1-80, a carriage return only where it
// ends a line within them, a last line without its newline.
TEST(CatalogLoader, LineEndsAndTheColumnsRead) {
  // Each case fills in either the record or the error; the other stays empty and is compared as
  // well.
  struct Case {
    const char* what;
    std::string text;
    std::string first_record;  // when the catalog loads
    std::string error;         // when it does not
  };
  // "   1 " takes 5 columns. With 74 more the next byte is in column 80, the last one read; with
  // 75 it is in column 81. The 72 are what a record keeps.
  const std::string x72(72, 'x');
  const std::string x74(74, 'x');
  const std::string x75(75, 'x');
  // The first bad line decides the error, and within a line binary bytes are reported before a bad
  // number. The NUL case gives its length of 14 explicitly, because a plain literal would end at
  // the NUL.
  const Case cases[] = {
      {"a line ended by CR LF", "   1 dos\r\n9999\n", pad("   1 dos", 77), ""},
      {"a carriage return inside a line", "   1 a\rb\n9999\n", "", "test catalog: line 1 holds binary bytes"},
      {"a carriage return before the one at the end", "   1 a\r\r\n9999\n", "",
       "test catalog: line 1 holds binary bytes"},
      {"a carriage return ending a line in column 80", "   1 " + x74 + "\r\n9999\n", "   1 " + x72, ""},
      {"a carriage return in column 80 of a longer line", "   1 " + x74 + "\rmore\n9999\n", "",
       "test catalog: line 1 holds binary bytes"},
      {"a carriage return in column 81", "   1 " + x75 + "\r\n9999\n", "   1 " + x72, ""},
      {"a control byte in column 80", "   1 " + x74 + "\x01\n9999\n", "", "test catalog: line 1 holds binary bytes"},
      {"a control byte past column 80", "   1 " + x75 + "\x01\x7f\n9999\n", "   1 " + x72, ""},
      {"a NUL byte", std::string("   1 a\0b\n9999\n", 14), "", "test catalog: line 1 holds binary bytes"},
      {"DEL", "   1 a\x7f\n9999\n", "", "test catalog: line 1 holds binary bytes"},
      {"a tab is text", "   1 a\tb\n9999\n", pad("   1 a\tb", 77), ""},
      {"bytes above 127 are text", "   1 \xe9t\xe9\n9999\n", pad("   1 \xe9t\xe9", 77), ""},
      {"a terminator without its newline", "   1 last\n9999", pad("   1 last", 77), ""},
      {"a last line without its newline", "   1 x\n   2 y", "", "test catalog: no terminator line 9999"},
      {"binary bytes on a later line", "   1 a\n   2 b\n   3 \x02\n9999\n", "",
       "test catalog: line 3 holds binary bytes"},
      {"a bad number before binary bytes", "   1 a\nx    \x02\n9999\n", "",
       "test catalog: line 2 holds binary bytes"},
      {"binary bytes after a bad number", "   1 a\nx    b\n\x02\n9999\n", "",
       "test catalog: line 2: columns 1-4 are not a message number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = run_error_of([&] {
      const Catalog catalog = catalog_from(c.text);
      // ASSERT leaves only the lambda, but that is enough to keep record(1) from being asked of an
      // empty catalog.
      ASSERT_GE(catalog.record_count(), 1);
      EXPECT_EQ(catalog.record(1), c.first_record);
    });
    // The comparison starts at the catalog's name, leaving out what the message has before it. The
    // empty case is split off because substr() would throw on the position find() gives for no
    // match.
    EXPECT_EQ(error.empty() ? "" : error.substr(error.find("test catalog")), c.error);
  }
}

// Columns 1-4 of a record hold the number as read, right-justified without
// its sign or leading zeros, whatever the line before held.
TEST(CatalogRecords, TheNumberColumnsOfEachRecord) {
  const Catalog catalog = catalog_from(
      "0    zero first\n"
      "-0   minus zero\n"
      "  5  five\n"
      "+5   plus five\n"
      "005  five with zeros\n"
      "5    five again\n"
      "-3   minus three\n"
      "  12 twelve\n"
      "12   twelve again\n"
      "9999\n");
  // The plus sign, the leading zeros and the minus of -0 disappear, but -3 keeps its minus.
  // Neighbouring lines write the same number differently, so columns carried over from the line
  // before would show up.
  const std::string expected[] = {
      "   0 zero first", "   0 minus zero",     "   5 five",        "   5 plus five",   "   5 five with zeros",
      "   5 five again", "  -3 minus three",    "  12 twelve",      "  12 twelve again",
  };
  ASSERT_EQ(catalog.record_count(), static_cast<int>(std::size(expected)));
  for (int r = 1; r <= catalog.record_count(); ++r) EXPECT_EQ(catalog.record(r), pad(expected[r - 1], 77)) << r;
}

// A catalog several times the loader's buffer, of lines of every length
// from empty to past the columns read, some ended by CR LF, with one line
// longer than the buffer among them: every record as its line, from a file
// and from a stream alike.
TEST(CatalogLoader, LinesOfEveryLengthAcrossTheBuffer) {
  std::string text;
  std::vector<std::string> lines;
  for (int k = 0; k < 6000; ++k) {
    // Eight lines share a number, and the text length cycles from 0 to 90. With the 5 columns in
    // front, the longest of these lines reach column 95, beyond the 80 that are read.
    std::string line = catalog_line(1 + k / 8, static_cast<char>('A' + k % 15), std::string(k % 91, 'a' + k % 26));
    // Takes off the newline that catalog_line() adds, so that the line can be lengthened and given
    // either ending below.
    line.pop_back();
    if (k == 3000) line += std::string(300'000, 'y');
    lines.push_back(line);
    text += line + (k % 3 == 0 ? "\r\n" : "\n");
  }
  text += "9999\n";
  TestState t;
  const auto path = t.dir() / "VASKO.SEQ";
  // Binary mode keeps the line ends as built. The temporary stream closes at the end of the
  // statement, so the file is complete before it is loaded.
  std::ofstream(path, std::ios::binary) << text;
  const std::pair<const char*, std::function<Catalog()>> loaders[] = {
      {"file", [&] { return load_catalog_file(path); }},
      {"stream", [&] { return catalog_from(text); }},
  };
  for (const auto& [source, load] : loaders) {
    SCOPED_TRACE(source);
    const Catalog catalog = load();
    ASSERT_EQ(catalog.record_count(), static_cast<int>(lines.size()));
    for (std::size_t r = 0; r < lines.size(); ++r) {
      // ASSERT stops at the first wrong record instead of reporting thousands. pad() has to cut
      // the longer lines here as well as fill the short ones.
      ASSERT_EQ(catalog.record(static_cast<int>(r + 1)), pad(lines[r], 77)) << "line " << r + 1;
    }
    // 6000 lines at 8 a number end with 750, whose first line is k = 749 * 8 = 5992, record 5993.
    EXPECT_EQ(catalog.index[750], 750 * 8 - 7);
    EXPECT_EQ(catalog.index[751], 0);
  }
}

// Serves a text, then fails as a device that cannot be read does.
class FailingSource : public std::streambuf {
 public:
  explicit FailingSource(std::string text) : text_(std::move(text)) {}

 protected:
  // The first call hands out the whole text, and the next one throws. An empty text has no byte to
  // return, so the call goes straight on to the failure.
  int_type underflow() override {
    if (served_) throw std::ios_base::failure("device error");
    served_ = true;
    // The stream reads directly from text_, which must therefore stay unchanged while the buffer
    // is in use.
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return text_.empty() ? underflow() : traits_type::to_int_type(text_[0]);
  }

 private:
  std::string text_;
  bool served_ = false;
};

// A read that fails counts only where the lines before it do not settle the
// catalog: a line is complete at its newline or at the end of the input.
TEST(CatalogLoader, AReadFailureCountsWhereMoreIsNeeded) {
  // A record count of -1 marks a case that must fail. "9999" without its newline is one: the
  // failure comes before the line is known to be complete, whereas at a real end of input the same
  // text loads.
  const struct {
    const char* text;
    int records;  // when it loads
  } cases[] = {
      {"   1 x\n9999\n", 1},
      {"   1 x\n9999 rest\n   2 never read", 1},
      {"   1 x\n   2 y", -1},
      {"   1 x\n   2 y\n", -1},
      {"   1 x\n9999", -1},
      {"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    FailingSource source(c.text);
    std::istream in(&source);
    // Stays -1 when the load throws, which matches the mark in the table.
    int records = -1;
    const std::string error = run_error_of([&] {
      const Catalog catalog = load_catalog(in, "test catalog");
      records = catalog.record_count();
    });
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(error, c.records < 0 ? "vasko: test catalog: cannot be read" : "");
  }
}

// Only a regular file is read; a FIFO neither blocks the start in open()
// nor is read.
TEST(CatalogLoader, WhatIsNotARegularFileIsRefused) {
  TestState t;
  const auto fifo = t.dir() / "fifo";
  // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang the test
  // rather than fail it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A directory and a FIFO must give the same message, each with its own path.
  for (const std::filesystem::path& path : {t.dir(), fifo}) {
    EXPECT_EQ(run_error_of([&] { load_catalog_file(path); }), "vasko: " + path.string() + ": not a regular file");
  }
}

TEST(CatalogLoader, MissingFileIsARunErrorNamingIt) {
  TestState t;
  // Nothing in the test creates this file. Only the path is looked for in the message, so the rest
  // of its wording may change.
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
