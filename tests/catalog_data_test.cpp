// Checks the project's own message catalog data/VASKO.SEQ and its list
// data/MESSAGES.md: the catalog loads with the driver's loader, every line
// keeps the fixed column layout, the name markers "$$k" only appear where
// unknown k has a name, and every message the list documents shows text.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"
#include "run/run_error.h"

#ifndef VASKO_SOURCE_DIR
#error "VASKO_SOURCE_DIR must name the project root"
#endif

namespace {

const std::filesystem::path kDataDir = std::filesystem::path(VASKO_SOURCE_DIR) / "data";
const std::filesystem::path kCatalogPath = kDataDir / "VASKO.SEQ";
const std::filesystem::path kListPath = kDataDir / "MESSAGES.md";

constexpr int kTerminator = 9999;
constexpr char kVariantLetters[] = "ABCDEFGHIJKLMNO";

// The dialogue shows every message number from 1 to this one.
constexpr int kLastDialogueMessage = 411;

struct RawLine {
  int line_number = 0;  // 1-based line of the file
  std::string text;     // the line as read, without the line end
};

std::vector<RawLine> read_raw_lines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  std::vector<RawLine> lines;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) lines.push_back({++number, line});
  return lines;
}

// Columns 1-4 as a right-justified unsigned integer; -1 when they are not.
int number_field(const std::string& line) {
  if (line.size() < 4) return -1;
  const std::string field = line.substr(0, 4);
  static const std::regex right_justified(R"(^ *[0-9]+$)");
  if (!std::regex_match(field, right_justified)) return -1;
  return std::stoi(field);
}

// The raw lines before the terminator, which must exist.
std::vector<RawLine> lines_before_terminator() {
  std::vector<RawLine> lines = read_raw_lines(kCatalogPath);
  const auto end = std::find_if(lines.begin(), lines.end(), [](const RawLine& l) {
    return number_field(l.text) == kTerminator;
  });
  EXPECT_NE(end, lines.end()) << "no terminator line " << kTerminator;
  return {lines.begin(), end};
}

vasko::Catalog load() { return vasko::load_catalog_file(kCatalogPath); }

bool is_tagged(std::string_view record) {
  return std::string_view(kVariantLetters).find(record[4]) != std::string_view::npos;
}

std::string text_of(std::string_view record) { return std::string(record.substr(5)); }

bool has_untagged_text(const vasko::Catalog& catalog, int n) {
  const auto range = catalog.range(n);
  for (int r = range.first; r <= range.last; ++r) {
    const std::string_view record = catalog.record(r);
    if (!is_tagged(record) && text_of(record).find_first_not_of(' ') != std::string::npos) {
      return true;
    }
  }
  return false;
}

int highest_message_number(const vasko::Catalog& catalog) {
  int highest = 0;
  for (int r = 1; r <= catalog.record_count(); ++r) {
    highest = std::max(highest, std::stoi(std::string(catalog.record(r).substr(0, 4))));
  }
  return highest;
}

// Message numbers in the first column of the rows of data/MESSAGES.md.
std::vector<int> documented_numbers() {
  std::vector<int> numbers;
  static const std::regex row(R"(^\|\s*([0-9]+)\s*\|)");
  for (const RawLine& line : read_raw_lines(kListPath)) {
    std::smatch match;
    if (std::regex_search(line.text, match, row)) numbers.push_back(std::stoi(match[1]));
  }
  return numbers;
}

// The highest unknown number k that message n may name with "$$k".
// Messages shown before the unknown names are asked may name none; a
// family member for the equation group g (g = min(NEQN,4) - 1) may name
// unknowns 1 to g+1; every other message only unknown 1, which exists
// whenever the names have been asked.
int highest_named_unknown(int n) {
  struct Span {
    int first, last;
  };
  // Opening questions and, per generator, its steps up to the names.
  static const Span before_names[] = {{1, 26},    {62, 66},   {135, 137},
                                      {174, 195}, {279, 283}, {341, 344}};
  for (const Span& s : before_names) {
    if (n >= s.first && n <= s.last) return 0;
  }
  // Bases of the families shown as base + g.
  static const int family_bases[] = {29,  33,  37,  41,  49,  55,  70,  75,  82,  86,  90,
                                     102, 107, 111, 119, 138, 142, 146, 150, 154, 160, 166,
                                     170, 196, 200, 204, 208, 212, 219, 223, 227, 236, 243,
                                     248, 256, 263, 284, 288, 292, 296, 300, 309, 319, 327,
                                     331, 345, 349, 353, 357, 361, 369, 373, 381, 399};
  for (int base : family_bases) {
    if (n >= base && n <= base + 3) return n - base + 1;
  }
  // The stress plot needs two or more equations: 271 + g for g = 1..3.
  if (n >= 272 && n <= 274) return n - 271 + 1;
  return 1;
}

TEST(CatalogData, LoaderIndexesEveryMessageAsWritten) {
  vasko::Catalog catalog;
  ASSERT_NO_THROW(catalog = load());
  const std::vector<RawLine> raw = lines_before_terminator();
  ASSERT_EQ(static_cast<std::size_t>(catalog.record_count()), raw.size());

  std::map<int, std::vector<std::string>> by_number;
  for (const RawLine& line : raw) {
    std::string padded = line.text;
    padded.resize(77, ' ');
    by_number[number_field(line.text)].push_back(padded);
  }
  ASSERT_FALSE(by_number.empty());
  const int highest = by_number.rbegin()->first;
  for (const auto& [n, lines] : by_number) {
    const auto range = catalog.range(n);
    if (n == highest) {
      EXPECT_TRUE(range.empty()) << "the highest message " << n << " is never shown";
      continue;
    }
    ASSERT_FALSE(range.empty()) << "message " << n;
    std::vector<std::string> shown;
    for (int r = range.first; r <= range.last; ++r) shown.emplace_back(catalog.record(r));
    EXPECT_EQ(shown, lines) << "message " << n;
  }
}

TEST(CatalogData, EveryLineKeepsTheColumnLayout) {
  const std::vector<RawLine> raw = lines_before_terminator();
  ASSERT_FALSE(raw.empty());
  int previous = 0;
  for (const RawLine& line : raw) {
    SCOPED_TRACE("line " + std::to_string(line.line_number) + ": " + line.text);
    EXPECT_LE(line.text.size(), 77u);
    const int number = number_field(line.text);
    ASSERT_GE(number, 1) << "columns 1-4 must hold a right-justified message number";
    EXPECT_LE(number, 1000);
    EXPECT_GE(number, previous) << "message numbers must not decrease";
    previous = number;
    if (line.text.size() > 4) {
      const char variant = line.text[4];
      EXPECT_TRUE(variant == ' ' || (variant >= 'A' && variant <= 'O'))
          << "column 5 must be blank or A to O, not '" << variant << "'";
    }
  }
}

TEST(CatalogData, CatalogIsPlainPrintableAscii) {
  for (const RawLine& line : read_raw_lines(kCatalogPath)) {
    for (char c : line.text) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte <= 0x7e)
          << "line " << line.line_number << " holds byte " << static_cast<int>(byte);
    }
  }
}

TEST(CatalogData, NameMarkersAreWellFormed) {
  const vasko::Catalog catalog = load();
  for (int r = 1; r <= catalog.record_count(); ++r) {
    const std::string_view record = catalog.record(r);
    const std::string text = text_of(record);
    SCOPED_TRACE("record " + std::to_string(r) + ": " + std::string(record));
    if (is_tagged(record)) {
      // Variant lines are shown literally: a "$" would appear as it is.
      EXPECT_EQ(text.find('$'), std::string::npos);
      continue;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '$') continue;
      // Only "$$" followed by a digit 1 to 9, starting within the columns
      // that the substitution scans (text positions 1 to 69).
      ASSERT_LT(i + 2, text.size());
      EXPECT_EQ(text[i + 1], '$') << "a single $ at text position " << i + 1;
      EXPECT_TRUE(text[i + 2] >= '1' && text[i + 2] <= '9') << "$$ without an unknown number";
      EXPECT_LE(i + 1, 69u) << "$$ beyond text position 69 is not substituted";
      i += 2;
    }
  }
}

TEST(CatalogData, NameMarkersOnlyNameUnknownsThatExist) {
  const vasko::Catalog catalog = load();
  for (int n = 1; n <= kLastDialogueMessage; ++n) {
    const auto range = catalog.range(n);
    const int allowed = highest_named_unknown(n);
    for (int r = range.first; r <= range.last; ++r) {
      const std::string_view record = catalog.record(r);
      if (is_tagged(record)) continue;
      const std::string text = text_of(record);
      for (std::size_t i = text.find("$$"); i != std::string::npos; i = text.find("$$", i + 3)) {
        ASSERT_LT(i + 2, text.size());
        EXPECT_LE(text[i + 2] - '0', allowed)
            << "message " << n << " names unknown " << text[i + 2] << ": " << text;
      }
    }
  }
}

TEST(CatalogData, EveryDialogueMessageHasCommonText) {
  const vasko::Catalog catalog = load();
  for (int n = 1; n <= kLastDialogueMessage; ++n) {
    EXPECT_TRUE(has_untagged_text(catalog, n)) << "message " << n << " shows nothing for variant 0";
  }
}

TEST(CatalogData, ListDocumentsExactlyTheShownMessages) {
  const vasko::Catalog catalog = load();
  const std::vector<int> listed = documented_numbers();
  ASSERT_FALSE(listed.empty()) << "no message rows in " << kListPath;
  const std::set<int> unique(listed.begin(), listed.end());
  EXPECT_EQ(unique.size(), listed.size()) << "a message is listed twice";

  const int highest = highest_message_number(catalog);
  EXPECT_EQ(unique.count(highest), 0u) << "the highest message " << highest << " is never shown";
  for (int n : unique) {
    EXPECT_TRUE(has_untagged_text(catalog, n)) << "listed message " << n << " shows nothing";
  }
  // And the other way round: every catalog message but the dummy is listed.
  std::set<int> in_catalog;
  for (int r = 1; r <= catalog.record_count(); ++r) {
    in_catalog.insert(std::stoi(std::string(catalog.record(r).substr(0, 4))));
  }
  in_catalog.erase(highest);
  EXPECT_EQ(in_catalog, unique);
}

// The menus and the value lists of the dialogue. Each help text lists
// exactly the values its prompt takes, one option a line ("  3  ..." or
// "  1, -1  ..." for several values that share a meaning): those every
// problem may choose first, then, after a line "... may also choose", those
// that only some may (the prompt's range is narrower for the others).
struct Menu {
  int message;
  std::set<int> for_every_problem;
  std::set<int> for_some_problems = {};
};

std::set<int> choices(int low, int high) {
  std::set<int> numbers;
  for (int k = low; k <= high; ++k) numbers.insert(k);
  return numbers;
}

const Menu kMenus[] = {
    {4, choices(0, 3)},                         // space dimensions
    {5, choices(1, 2)},                         // method in one dimension
    {6, choices(1, 2)},                         // method in two dimensions
    {11, choices(1, 3)},                        // problem kind
    {54, choices(0, 1), {2}},                   // 0D output: the plot against T for time-dependent problems
    {64, choices(1, 4)},                        // 1D Galerkin IDEG
    {118, choices(0, 2), {3}},                  // 1D output: the surface plot for time-dependent problems
    {124, {1}, {2}},                            // 1D line plots: the axis T for time-dependent problems
    {159, choices(0, 1)},                       // 1D collocation IPERDC
    {175, choices(1, 3)},                       // INTRI
    {193, choices(1, 4)},                       // 2D Galerkin ISOLVE
    {194, {-4, -3, -2, -1, 1, 2, 3, 4}},        // 2D Galerkin IDEG: 0 is refused
    {255, choices(0, 5), {6}},                  // 2D Galerkin output: the stress plot for two or more equations
    {268, choices(1, 2), {3}},                  // 2D Galerkin cross-sections: T for time-dependent problems
    {280, {-3, -1, 0, 1, 3}},                   // 2D collocation ITRANS: 2 and -2 are refused
    {282, choices(1, 3)},                       // collocation ISOLVE
    {308, {0, 1, 2, 4}},                        // 2D collocation IPERDC: 3 is refused
    {326, choices(0, 5)},                       // 2D collocation output
    {335, choices(1, 2), {3}},                  // 2D collocation cross-sections: T for time-dependent problems
    {342, choices(-3, 3)},                      // 3D ITRANS
    {368, choices(0, 7)},                       // 3D IPERDC
    {380, choices(0, 6)},                       // 3D output
    {388, choices(1, 3)},                       // 3D cross-section direction
    {392, choices(-1, 2)},                      // ITPLOT, P1 = constant
    {393, choices(-1, 2)},                      // ITPLOT, P2 = constant
    {394, choices(-1, 2)},                      // ITPLOT, P3 = constant
    {404, choices(1, 3), {4}},                  // 3D 1D cross-sections: T for time-dependent problems
};

// The values at the head of an option line, or none.
std::vector<int> option_values(const std::string& text) {
  static const std::regex option(R"(^ {1,4}(-?[0-9]+(?:, -?[0-9]+)*) {2,}\S)");
  std::smatch match;
  if (!std::regex_search(text, match, option)) return {};
  std::vector<int> values;
  static const std::regex value(R"(-?[0-9]+)");
  const std::string list = match[1];
  for (auto it = std::sregex_iterator(list.begin(), list.end(), value); it != std::sregex_iterator(); ++it) {
    values.push_back(std::stoi(it->str()));
  }
  return values;
}

TEST(CatalogData, MenusListOnlyTheChoicesTheirPromptsTake) {
  const vasko::Catalog catalog = load();
  for (const Menu& menu : kMenus) {
    SCOPED_TRACE("message " + std::to_string(menu.message));
    std::set<int> for_every_problem;
    std::set<int> for_some_problems;
    bool some_problems = false;
    const auto range = catalog.range(menu.message);
    for (int r = range.first; r <= range.last; ++r) {
      const std::string_view record = catalog.record(r);
      if (is_tagged(record)) continue;
      const std::string text = text_of(record);
      const std::vector<int> values = option_values(text);
      if (!values.empty()) {
        std::set<int>& listed = some_problems ? for_some_problems : for_every_problem;
        for (int v : values) EXPECT_TRUE(listed.insert(v).second) << v << " is listed twice";
      } else if (text.find("may also choose") != std::string::npos) {
        some_problems = true;
      }
    }
    EXPECT_EQ(for_every_problem, menu.for_every_problem);
    EXPECT_EQ(for_some_problems, menu.for_some_problems);
  }
}

// The display removes the "$" signs from text positions 1 to 71 but keeps
// position 72 in place, so a line with a name marker that fills position 72
// would show its last character apart from the rest.
TEST(CatalogData, LinesWithNameMarkersEndBeforeTheLastColumn) {
  const vasko::Catalog catalog = load();
  for (int r = 1; r <= catalog.record_count(); ++r) {
    const std::string_view record = catalog.record(r);
    if (is_tagged(record)) continue;
    const std::string text = text_of(record);
    if (text.find('$') == std::string::npos) continue;
    EXPECT_LE(text.find_last_not_of(' ') + 1, 71u) << "record " << r << ": " << record;
  }
}

TEST(CatalogData, EachVariantCarriesAModelProblem) {
  const vasko::Catalog catalog = load();
  const auto range = catalog.range(3);
  ASSERT_FALSE(range.empty());
  std::set<char> variants;
  for (int r = range.first; r <= range.last; ++r) {
    const std::string_view record = catalog.record(r);
    if (is_tagged(record)) variants.insert(record[4]);
  }
  EXPECT_EQ(variants, std::set<char>(std::begin(kVariantLetters), std::end(kVariantLetters) - 1));
}

// The text at the end of every dialogue names what a user can type at a
// prompt beside "#" and that the next run keeps this session.
TEST(CatalogData, TheClosingTextNamesTakingBackAndTheKeptSession) {
  const vasko::Catalog catalog = load();
  std::string text;
  const auto range = catalog.range(411);
  for (int r = range.first; r <= range.last; ++r) text += text_of(catalog.record(r)) + "\n";
  for (const char* part : {"#<", "#?", "main.f~", "echo.out~", " # "}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
  }
}

}  // namespace
