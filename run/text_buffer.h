#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace vasko {

namespace text_copy {
// `size` bytes, at least `kMove` and at most twice that, as two moves of
// `kMove` that overlap in the middle.
template <std::size_t kMove>
inline void by_two_moves(const char* from, std::size_t size, char* to) {
  std::memcpy(to, from, kMove);
  std::memcpy(to + size - kMove, from + size - kMove, kMove);
}
}  // namespace text_copy

/// Copies `text` to `to` and returns the end of the copy. The texts of an
/// answer's way through the dialogue are short (an answer, a label, a
/// prompt line) and of many lengths: they are copied by moves of fixed size
/// that the compiler inlines, rather than by a call for each.
inline char* copy_text(std::string_view text, char* to) {
  const char* const from = text.data();
  const std::size_t size = text.size();
  if (size >= 16) {
    if (size <= 32) {
      text_copy::by_two_moves<16>(from, size, to);
    } else if (size <= 64) {
      text_copy::by_two_moves<32>(from, size, to);
    } else if (size <= 128) {
      text_copy::by_two_moves<64>(from, size, to);
    } else {
      std::memcpy(to, from, size);
    }
  } else if (size >= 4) {
    if (size >= 8) {
      text_copy::by_two_moves<8>(from, size, to);
    } else {
      text_copy::by_two_moves<4>(from, size, to);
    }
  } else if (size > 0) {
    // 1, 2 or 3 bytes: the first, the middle and the last.
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
  return to + size;
}

/// Text gathered in memory, growing as needed: an append is an inline copy
/// (the console gathers several pieces for every answer a replay reads).
class TextBuffer {
 public:
  /// Room for `capacity` bytes before the first growth.
  explicit TextBuffer(std::size_t capacity = 64) { reserve(capacity); }

  void append(std::string_view text) {
    if (text.size() > capacity_ - size_) reserve(size_ + text.size());
    copy_text(text, data_.get() + size_);
    size_ += text.size();
  }
  /// `line` and a newline.
  void append_line(std::string_view line) {
    if (line.size() + 1 > capacity_ - size_) reserve(size_ + line.size() + 1);
    *copy_text(line, data_.get() + size_) = '\n';
    size_ += line.size() + 1;
  }

  /// Makes room for `capacity` bytes in all, keeping the text.
  void reserve(std::size_t capacity);
  void clear() { size_ = 0; }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace vasko
