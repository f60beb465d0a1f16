/*
 * Reads one source line from the left and stops at the first character in the label columns that
 * settles the answer. A fault carries that character's column, counted from 1.
 */
#include "dialogue/fortran_block_line.h"

#include <algorithm>
#include <cstddef>

namespace vasko {

namespace {

constexpr std::size_t kLabelColumns = 5;

bool is_comment_mark(char c) { return c == 'C' || c == 'c' || c == '*' || c == '!'; }

}  // namespace

std::optional<ExpressionFault> check_block_line(std::string_view line) {
  if (line.empty() || is_comment_mark(line[0]) || line[0] == '#') return std::nullopt;
  bool label = false;
  // The min keeps a line of fewer than five characters from being read past its end.
  for (std::size_t i = 0; i < std::min(line.size(), kLabelColumns); ++i) {
    const char c = line[i];
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') {
      label = true;
      continue;
    }
    // A tab ends the label field; "!" after blanks makes the line a comment.
    if (c == '\t' || (c == '!' && !label)) return std::nullopt;
    return ExpressionFault{static_cast<int>(i) + 1,
                           "statements begin in column 7; columns 1-5 hold only a label"};
  }
  return std::nullopt;
}

}  // namespace vasko
