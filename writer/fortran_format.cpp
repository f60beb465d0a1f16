#include "writer/fortran_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vasko {

std::string int_field(long long value, int width) {
  std::string field(static_cast<std::size_t>(width), ' ');
  write_int_field(value, field);
  return field;
}

void write_int_field(long long value, std::span<char> field) {
  char digits[24];
  const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  if (length > field.size()) {
    std::fill(field.begin(), field.end(), '*');
    return;
  }
  const auto digits_at = std::fill_n(field.begin(), field.size() - length, ' ');
  std::copy_n(digits, length, digits_at);
}

std::string text_field(std::string_view text, int width) {
  if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string padded(std::string_view text, int width) {
  std::string out(static_cast<std::size_t>(width), ' ');  // one allocation
  text.copy(out.data(), out.size());
  return out;
}

std::string compacted(std::string_view text, int width) {
  // Starts all blank, so the columns after the last character kept are
  // already padded; it is cut to the width at the end.
  std::string out(std::max(static_cast<std::size_t>(width), text.size()), ' ');
  std::size_t kept = 0;
  for (char c : text) {
    if (c != ' ') out[kept++] = c == '$' ? ' ' : c;
  }
  out.resize(static_cast<std::size_t>(width));
  return out;
}

std::string compacted(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out.push_back(c == '$' ? ' ' : c);
  }
  return out;
}

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view trimmed_right(std::string_view text) {
  auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// One column up to 9, two up to 99; larger indexes are never asked, and are
// shown in full rather than as asterisks.
std::string short_index(int index) { return std::to_string(index); }

}  // namespace vasko
