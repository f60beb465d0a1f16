#include "writer/fortran_format.h"

#include <algorithm>

namespace vasko {

std::string int_field(long long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > width) return std::string(width, '*');
  return std::string(width - digits.size(), ' ') + digits;
}

std::string text_field(std::string_view text, int width) {
  if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string padded(std::string_view text, int width) {
  std::string out(text.substr(0, std::min<std::size_t>(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

std::string compacted(std::string_view text, int width) {
  std::string out;
  out.reserve(width);
  for (char c : text) {
    if (c == ' ') continue;
    out.push_back(c == '$' ? ' ' : c);
  }
  return padded(out, width);
}

std::string_view trimmed_right(std::string_view text) {
  auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

bool is_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// One column up to 9, two up to 99; larger indexes are never asked, and are
// shown in full rather than as asterisks.
std::string short_index(int index) { return std::to_string(index); }

}  // namespace vasko
