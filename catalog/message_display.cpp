/*
 * Sends the lines of one catalog message to the console, the program being written, or both.
 * show_message takes the record range from the catalog, drops lines meant for other variants, has
 * substitute_names fill in the unknowns on lines common to all variants, and gives both outputs
 * the same text. pause_for_return holds the console at each full page.
 */
#include "catalog/message_display.h"

#include "catalog/catalog.h"
#include "run/answers.h"
#include "run/console.h"
#include "writer/program_text.h"

namespace vasko {

using enum DisplayMode;

namespace {

constexpr std::string_view kVariantLetters = "ABCDEFGHIJKLMNO";
constexpr std::size_t kTextWidth = 72;

// 79 characters, the width of a framed line: six in front, 72 of text and the closing "#".
const std::string& ruler() {
  static const std::string line = "C" + std::string(78, '#');
  return line;
}

}  // namespace

std::string substitute_names(const UnknownNames& names, std::string text) {
  text.resize(kTextWidth, ' ');
  // Positions are 0-based here: i runs over columns 1..69 of the text.
  for (std::size_t i = 0; i + 2 < kTextWidth && i < 69; ++i) {
    if (text[i] != '$' || text[i + 1] != '$') continue;
    const char digit = text[i + 2];
    if (digit < '1' || digit > '9') continue;  // not a name reference
    const UnknownName& name = names[digit - '0'];
    // The name is set flush right over the three characters, and leftover "$" signs go in the pass
    // below: "$$2" with name "U" turns into "$$U", then "U".
    switch (name.length) {
      case 1:
        text[i + 2] = name.text[0];
        break;
      case 2:
        text[i + 1] = name.text[0];
        text[i + 2] = name.text[1];
        break;
      case 3:
        text.replace(i, 3, name.text, 0, 3);
        break;
      default:
        break;  // unknown not named yet: left as typed
    }
  }
  // Remove every "$" from columns 1..71; column 72 keeps its character.
  std::string result;
  result.reserve(kTextWidth);
  for (std::size_t i = 0; i + 1 < kTextWidth; ++i) {
    if (text[i] != '$') result.push_back(text[i]);
  }
  // Removed signs shift the text left, so blanks refill it to 71 before column 72 is put back in
  // its place.
  result.resize(kTextWidth - 1, ' ');
  result.push_back(text[kTextWidth - 1]);
  return result;
}

void show_message(const Catalog& catalog, const Answers& answers, Console& console, ProgramText& program,
                  DisplayMode mode, int number) {
  const Catalog::Range range = catalog.range(number);
  if (range.empty()) return;
  const bool to_console = mode != kCopied;
  const bool to_program = mode != kShown;
  if (to_program) program.write_line(ruler());
  int screen_lines = 0;
  bool shown_any = false;
  for (int r = range.first; r <= range.last; ++r) {
    const std::string_view record = catalog.record(r);
    const char letter = record[4];
    std::string text(record.substr(5, kTextWidth));
    const std::size_t variant = kVariantLetters.find(letter);
    if (letter != ' ' && variant != std::string_view::npos) {
      // The letter's place gives the variant: "C" is at 2 and belongs to variant 3. Such lines
      // skip the substitution and keep their "$" signs.
      if (static_cast<int>(variant) + 1 != answers.variant) continue;
    } else {
      text = substitute_names(answers.unknowns, std::move(text));
    }
    if (to_console) {
      // A replay that explains itself heads the prompts with each help
      // text's first line.
      if (screen_lines == 0 && !shown_any) console.help_text(text);
      // Stays set when a pause resets the line count, so a later page does not report a second
      // heading.
      shown_any = true;
      console.print("   ", text, '\n');
      ++screen_lines;
    }
    if (to_program) program.write_line("C     " + text + "#");
    if (screen_lines == console.page_length()) {
      pause_for_return(console);
      screen_lines = 0;
    }
  }
  if (to_program) program.write_line(ruler());
}

void pause_for_return(Console& console) { console.pause(); }

}  // namespace vasko
