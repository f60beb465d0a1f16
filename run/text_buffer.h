#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

namespace vasko {

/// Text gathered in memory, growing as needed: an append is an inline copy
/// (the console gathers several pieces for every answer a replay reads).
class TextBuffer {
 public:
  /// Room for `capacity` bytes before the first growth.
  explicit TextBuffer(std::size_t capacity = 64) { reserve(capacity); }

  void append(std::string_view text) {
    if (text.size() > capacity_ - size_) reserve(size_ + text.size());
    std::copy_n(text.data(), text.size(), data_.get() + size_);
    size_ += text.size();
  }
  /// `line` and a newline.
  void append_line(std::string_view line) {
    if (line.size() + 1 > capacity_ - size_) reserve(size_ + line.size() + 1);
    std::copy_n(line.data(), line.size(), data_.get() + size_);
    data_[size_ + line.size()] = '\n';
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
