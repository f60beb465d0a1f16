#include "catalog/catalog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <istream>
#include <optional>
#include <span>
#include <streambuf>
#include <utility>

#include "run/run_error.h"
#include "writer/fortran_format.h"

namespace vasko {

namespace {

constexpr int kTerminator = 9999;
constexpr std::size_t kRecordWidth = Catalog::kRecordWidth;
// Columns read of each catalog line; the rest of a longer line is skipped.
constexpr std::size_t kColumnsRead = 80;

// The position of the first column from `pos` on that is not blank.
std::size_t skip_blanks(std::string_view field, std::size_t pos) {
  while (pos < field.size() && field[pos] == ' ') ++pos;
  return pos;
}

// Columns 1-4 as an integer: optional blanks, an optional sign, digits,
// optional blanks. Anything else (an all-blank field included) is refused.
bool parse_number_field(std::string_view field, int& number) {
  std::size_t pos = skip_blanks(field, 0);
  if (pos == field.size()) return false;
  bool negative = false;
  if (field[pos] == '+' || field[pos] == '-') {
    negative = field[pos] == '-';
    ++pos;
  }
  const std::size_t digits_start = pos;
  int value = 0;
  while (pos < field.size() && field[pos] >= '0' && field[pos] <= '9') {
    value = value * 10 + (field[pos] - '0');
    ++pos;
  }
  if (pos == digits_start || skip_blanks(field, pos) != field.size()) return false;
  number = negative ? -value : value;
  return true;
}

// A line's columns read, blank-padded to their full width: the checks and
// the record work on a fixed size, which the compiler unrolls.
using PaddedColumns = std::array<char, kColumnsRead>;

// Control characters mean the file is not a text catalog at all. Gathered
// with a bytewise or rather than searched for: a loop without an early exit
// is one the compiler runs over many bytes at once, and every line is
// checked at every start.
bool has_binary_bytes(const PaddedColumns& columns) {
  unsigned char binary = 0;
  for (const char c : columns) {
    const auto byte = static_cast<unsigned char>(c);
    binary |= static_cast<unsigned char>((byte < 0x20 && byte != '\t') | (byte == 0x7f));
  }
  return binary != 0;
}

// The columns read of a whole line: its first kColumnsRead. A carriage
// return that ends a line within them is its line end, not text.
std::string_view columns_read(std::string_view line) {
  if (line.size() > kColumnsRead) return line.substr(0, kColumnsRead);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// An input's lines cut in place in one buffer of fixed size: the rest of a
// line longer than the buffer is skipped as it is read, so that a line of
// any length costs no more memory than a short one. `Read` is
// std::size_t(char* into, std::size_t room), 0 at the end of the input; it
// is called only when the line at hand is not complete in the buffer, so
// that a read that fails (it throws) ends the loading only where the lines
// read before it do not settle the catalog.
template <class Read>
class LineCutter {
 public:
  explicit LineCutter(Read read) : read_(std::move(read)) {}

  /// The next line's columns read, without its line end; valid until the
  /// next call. None at the end of the input.
  std::optional<std::string_view> next() {
    for (;;) {
      const char* start = buffer_.data() + begin_;
      const std::size_t left = end_ - begin_;
      if (const auto* newline = static_cast<const char*>(std::memchr(start, '\n', left))) {
        begin_ += static_cast<std::size_t>(newline - start) + 1;
        return columns_read({start, static_cast<std::size_t>(newline - start)});
      }
      if (input_ended_) {
        if (left == 0) return std::nullopt;
        begin_ = end_;
        return columns_read({start, left});  // the last line, without a newline
      }
      // The line goes on past what was read: it moves to the front, and
      // more is read behind it.
      std::memmove(buffer_.data(), start, left);
      begin_ = 0;
      end_ = left;
      if (end_ == buffer_.size()) return skip_rest_of_line();
      read_more();
    }
  }

 private:
  void read_more() {
    const std::size_t count = read_(buffer_.data() + end_, buffer_.size() - end_);
    input_ended_ = count == 0;
    end_ += count;
  }

  // The buffer holds the start of a line and no line end: the line's
  // columns stay at the front, the rest is read over the room behind them
  // until its newline turns up.
  std::string_view skip_rest_of_line() {
    const char* rest = buffer_.data() + kColumnsRead;
    for (;;) {
      end_ = kColumnsRead;
      read_more();
      const auto* newline = static_cast<const char*>(std::memchr(rest, '\n', end_ - kColumnsRead));
      if (newline != nullptr || input_ended_) {
        begin_ = newline != nullptr ? static_cast<std::size_t>(newline - buffer_.data()) + 1 : end_;
        return {buffer_.data(), kColumnsRead};
      }
    }
  }

  Read read_;
  std::array<char, 1 << 16> buffer_;
  std::size_t begin_ = 0;  // the unread part is [begin_, end_)
  std::size_t end_ = 0;
  bool input_ended_ = false;
};

// Columns 1-4 of a record: its number right-justified. The lines of one
// message share it, so it is written once for them all.
class NumberColumns {
 public:
  /// The columns of `number`.
  const std::array<char, 4>& of(int number) {
    if (number != number_) {
      write_int_field(number, columns_);
      number_ = number;
    }
    return columns_;
  }

 private:
  std::array<char, 4> columns_{' ', ' ', ' ', '0'};
  int number_ = 0;
};

// Loads the catalog from `read` (see LineCutter). `expected_bytes` is the
// size of the input where it is known, 0 where not.
template <class Read>
Catalog read_catalog(Read read, const std::string& name, std::size_t expected_bytes) {
  Catalog catalog;
  // A record is wider than a catalog line usually is: twice the input's
  // bytes hold the records of all but a catalog of very short lines, whose
  // block then grows as it goes.
  catalog.records.reserve(std::min(2 * expected_bytes, Catalog::kMaxRecords * kRecordWidth));
  LineCutter lines(std::move(read));
  int last_number = 0;
  long line_number = 0;
  PaddedColumns columns;
  NumberColumns number_columns;
  for (;;) {
    const std::optional<std::string_view> line = lines.next();
    if (!line) throw RunError("vasko: " + name + ": no terminator line 9999");
    ++line_number;
    columns.fill(' ');
    line->copy(columns.data(), columns.size());
    if (has_binary_bytes(columns)) {
      throw RunError("vasko: " + name + ": line " + std::to_string(line_number) + " holds binary bytes");
    }
    int number = 0;
    if (!parse_number_field(std::string_view(columns.data(), 4), number)) {
      throw RunError("vasko: " + name + ": line " + std::to_string(line_number) +
                     ": columns 1-4 are not a message number");
    }
    if (number == kTerminator) break;
    std::ranges::copy(number_columns.of(number), columns.begin());
    catalog.records.append(columns.data(), kRecordWidth);
    const int record = catalog.record_count();
    if (number > last_number) {
      const int first = std::max(last_number + 1, 1);
      const int last = std::min(number, Catalog::kIndexSize);
      for (int k = first; k <= last; ++k) catalog.index[k] = record;
    }
    last_number = number;
    if (record == Catalog::kMaxRecords) break;
  }
  return catalog;
}

// Closes the descriptor however the loading ends.
struct OpenDescriptor {
  explicit OpenDescriptor(int opened) : fd(opened) {}
  ~OpenDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  OpenDescriptor(const OpenDescriptor&) = delete;
  OpenDescriptor& operator=(const OpenDescriptor&) = delete;
  const int fd;
};

}  // namespace

// What the stream holds ready, taken from its buffer directly: a stream's
// own read would drop what it had copied when a later refill fails.
Catalog load_catalog(std::istream& in, const std::string& name) {
  const auto read = [&in, &name](char* into, std::size_t room) {
    using traits = std::istream::traits_type;
    bool failed = in.bad();
    std::size_t count = 0;
    if (in.good()) {
      try {
        std::streambuf& source = *in.rdbuf();
        if (!traits::eq_int_type(source.sgetc(), traits::eof())) {
          const std::streamsize ready = std::max<std::streamsize>(source.in_avail(), 1);
          count = static_cast<std::size_t>(source.sgetn(into, std::min(ready, static_cast<std::streamsize>(room))));
        }
      } catch (...) {
        failed = true;
      }
    }
    if (failed) throw RunError("vasko: " + name + ": cannot be read");
    return count;
  };
  return read_catalog(read, name, 0);
}

// Opened without blocking, so that a FIFO cannot hold the start-up in
// open(); only a regular file is read, so that a device cannot feed it
// forever.
Catalog load_catalog_file(const std::string& path) {
  const OpenDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    throw RunError("vasko: cannot open the message catalog " + path + ": " + std::strerror(errno));
  }
  struct stat status {};
  if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    throw RunError("vasko: " + path + ": not a regular file");
  }
  ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
  const auto read = [fd = file.fd, &path](char* into, std::size_t room) {
    ssize_t count;
    do {
      count = ::read(fd, into, room);
    } while (count < 0 && errno == EINTR);
    if (count < 0) throw RunError("vasko: " + path + ": cannot be read: " + std::strerror(errno));
    return static_cast<std::size_t>(count);
  };
  return read_catalog(read, path, static_cast<std::size_t>(status.st_size));
}

}  // namespace vasko
