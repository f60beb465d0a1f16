#include "run/text_buffer.h"

#include <algorithm>

namespace vasko {

void TextBuffer::reserve(std::size_t capacity) {
  if (capacity <= capacity_ && data_) return;
  // Doubling: a text appended piece by piece is copied a bounded number of
  // times on its way up.
  const std::size_t grown = std::max(capacity, 2 * capacity_);
  std::unique_ptr<char[]> data(new char[grown]);
  std::copy_n(data_.get(), size_, data.get());
  data_ = std::move(data);
  capacity_ = grown;
}

}  // namespace vasko
