#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace vasko {

/// One line cut or padded to a fixed width.
struct FixedWidthLine {
  std::string text;                    // exactly the width asked for
  bool nonblank_beyond_width = false;  // the cut dropped more than blanks
};

/// Reads the next line of `in`: its first `width` characters, padded with
/// blanks, go into `line`; the rest of the line is skipped as it is read, so
/// that memory stays bounded whatever the line's length. A carriage return
/// that ends the line is dropped. Returns false at the end of the input (or
/// after a read error), when there is no line left.
bool read_fixed_width_line(std::istream& in, std::size_t width, FixedWidthLine& line);

}  // namespace vasko
