#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace vasko {

/// One line cut or padded to a fixed width.
struct FixedWidthLine {
  std::string text;                    // exactly the width asked for
  std::size_t typed = 0;               // columns up to the last one not blank; 0 for a blank line
  bool nonblank_beyond_width = false;  // the cut dropped more than blanks
};

/// FixedWidthLine::typed of `text`, none of whose columns from `kept` on is
/// typed: the readers know where the padding starts, so only blanks typed
/// at the end of the line are looked at.
inline std::size_t typed_columns(const std::string& text, std::size_t kept) {
  while (kept > 0 && text[kept - 1] == ' ') --kept;
  return kept;
}

/// Reads the next line of `in`: its first `width` characters, padded with
/// blanks, go into `line`; the rest of the line is skipped as it is read, so
/// that memory stays bounded whatever the line's length. A carriage return
/// that ends the line is dropped. Returns false at the end of the input (or
/// after a read error), when there is no line left.
bool read_fixed_width_line(std::istream& in, std::size_t width, FixedWidthLine& line);

}  // namespace vasko
