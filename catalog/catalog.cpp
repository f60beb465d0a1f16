#include "catalog/catalog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ios>
#include <istream>
#include <span>
#include <streambuf>

#include "run/line_reader.h"
#include "run/run_error.h"
#include "writer/fortran_format.h"

namespace vasko {

namespace {

constexpr int kTerminator = 9999;
constexpr std::size_t kLineWidth = 77;
// Columns read of each catalog line; the rest of a longer line is skipped.
constexpr std::size_t kColumnsRead = 80;

// Columns 1-4 as an integer: optional blanks, an optional sign, digits,
// optional blanks. Anything else (an all-blank field included) is refused.
bool parse_number_field(std::string_view field, int& number) {
  std::size_t pos = field.find_first_not_of(' ');
  if (pos == std::string_view::npos) return false;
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
  if (pos == digits_start) return false;
  if (field.find_first_not_of(' ', pos) != std::string_view::npos) return false;
  number = negative ? -value : value;
  return true;
}

// Control characters mean the file is not a text catalog at all. Counted
// rather than searched for: a loop without an early exit is one the
// compiler runs over many bytes at once, and every line is checked at every
// start.
bool has_binary_bytes(std::string_view line) {
  std::size_t binary = 0;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    binary += static_cast<std::size_t>((byte < 0x20 && byte != '\t') || byte == 0x7f);
  }
  return binary != 0;
}

// Reads an open descriptor; a read error is thrown, so that the line reader
// reports it as a stream that went bad.
class DescriptorReader : public std::streambuf {
 public:
  explicit DescriptorReader(int fd) : fd_(fd) {}
  ~DescriptorReader() override { ::close(fd_); }
  /// The errno of a read that failed, 0 while none has.
  int read_error() const { return read_error_; }
  DescriptorReader(const DescriptorReader&) = delete;
  DescriptorReader& operator=(const DescriptorReader&) = delete;

 protected:
  int_type underflow() override {
    ssize_t count;
    do {
      count = ::read(fd_, buffer_, sizeof buffer_);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
      read_error_ = errno;
      throw std::ios_base::failure(std::strerror(errno));
    }
    if (count == 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + count);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  int fd_;
  int read_error_ = 0;
  char buffer_[1 << 16];
};

}  // namespace

Catalog load_catalog(std::istream& in, const std::string& name) {
  Catalog catalog;
  int last_number = 0;
  FixedWidthLine line;
  long line_number = 0;
  for (;;) {
    if (!read_fixed_width_line(in, kColumnsRead, line)) {
      // A read that failed (an I/O error) is not a short file.
      if (in.bad()) throw RunError("vasko: " + name + ": cannot be read");
      throw RunError("vasko: " + name + ": no terminator line 9999");
    }
    ++line_number;
    if (has_binary_bytes(line.text)) {
      throw RunError("vasko: " + name + ": line " + std::to_string(line_number) + " holds binary bytes");
    }
    // The line as read is at least as wide as the record, blank-padded.
    const std::string_view fields = std::string_view(line.text).substr(0, kLineWidth);
    int number = 0;
    if (!parse_number_field(fields.substr(0, 4), number)) {
      throw RunError("vasko: " + name + ": line " + std::to_string(line_number) +
                     ": columns 1-4 are not a message number");
    }
    if (number == kTerminator) break;
    // Built in place: a catalog has thousands of lines, and each is read at
    // every start.
    std::string& record_text = catalog.records.emplace_back(fields);
    write_int_field(number, std::span(record_text).first(4));
    const int record = static_cast<int>(catalog.records.size());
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

// Opened without blocking, so that a FIFO cannot hold the start-up in
// open(); only a regular file is read, so that a device cannot feed it
// forever.
Catalog load_catalog_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw RunError("vasko: cannot open the message catalog " + path + ": " + std::strerror(errno));
  DescriptorReader reader(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    throw RunError("vasko: " + path + ": not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::istream in(&reader);
  try {
    return load_catalog(in, path);
  } catch (const RunError&) {
    // The stream keeps only that a read failed; the reader knows why.
    if (reader.read_error() != 0) {
      throw RunError("vasko: " + path + ": cannot be read: " + std::strerror(reader.read_error()));
    }
    throw;
  }
}

}  // namespace vasko
