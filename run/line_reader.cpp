#include "run/line_reader.h"

#include <istream>

namespace vasko {

namespace {

// The rest of a line beyond its width, read in blocks and only looked at:
// whether it holds more than blanks. A carriage return at the very end of
// the line is its line end, not text.
bool skip_rest_of_line(std::istream& in) {
  char block[4096];
  bool nonblank = false;
  bool carriage_return_pending = false;
  for (;;) {
    in.getline(block, sizeof block);
    auto count = static_cast<std::size_t>(in.gcount());
    const bool block_full = in.fail() && !in.eof() && !in.bad();
    if (!block_full && !in.eof() && count > 0) --count;  // the newline
    for (std::size_t i = 0; i < count && !nonblank; ++i) {
      nonblank = carriage_return_pending || (block[i] != ' ' && block[i] != '\r');
      carriage_return_pending = block[i] == '\r';
    }
    if (!block_full) break;
    in.clear(in.rdstate() & ~std::ios::failbit);
  }
  if (in.eof()) in.clear(std::ios::eofbit);  // the line itself was read
  return nonblank;
}

}  // namespace

bool read_fixed_width_line(std::istream& in, std::size_t width, FixedWidthLine& line) {
  line.text.reserve(width + 1);  // room for the newline read_answer appends
  line.text.assign(width, ' ');
  line.typed = 0;
  line.nonblank_beyond_width = false;
  if (!in.good()) return false;
  // getline stores at most `width` characters and a terminating NUL, which
  // lands on the string's own terminator when the line fills the width.
  in.getline(line.text.data(), static_cast<std::streamsize>(width + 1));
  if (in.bad() || (in.eof() && in.gcount() == 0)) {
    line.text.assign(width, ' ');
    return false;
  }
  const bool longer = in.fail() && !in.eof();
  auto kept = static_cast<std::size_t>(in.gcount());
  if (!longer && !in.eof()) --kept;  // the newline
  if (kept < width) line.text[kept] = ' ';
  if (longer) {
    in.clear(in.rdstate() & ~std::ios::failbit);
    line.nonblank_beyond_width = skip_rest_of_line(in);
  } else if (kept > 0 && line.text[kept - 1] == '\r') {
    line.text[kept - 1] = ' ';
  }
  line.typed = typed_columns(line.text, kept);
  return !in.bad();
}

}  // namespace vasko
