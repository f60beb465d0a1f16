#include "run/script_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "run/text_buffer.h"

namespace vasko {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

ScriptFile::ScriptFile(const std::filesystem::path& path, std::function<void()> before_waiting)
    : path_(path), before_waiting_(std::move(before_waiting)) {
  // Without O_NONBLOCK, opening a pipe that nobody writes would wait
  // without a word.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    problem_ = std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    problem_ = std::strerror(errno);
    return;
  }
  if (S_ISREG(info.st_mode)) {
    state_ = State::kReady;
  } else if (S_ISFIFO(info.st_mode)) {
    is_pipe_ = true;
    // Data already there means a writer is (or was) at work.
    pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
    state_ = ::poll(&ready, 1, 0) > 0 ? State::kReady : State::kAwaitingWriter;
  } else {
    state_ = State::kNotAFileOrPipe;
    return;
  }
  if (state_ == State::kReady) (void)::fcntl(fd_, F_SETFL, 0);
  buffer_.reset(new char[kBufferSize]);
}

ScriptFile::ScriptFile(int fd, std::size_t length)
    : state_(State::kReady), fd_(fd), buffer_(new char[kBufferSize]), owns_fd_(false), positional_(true),
      limit_(length) {}

ScriptFile::~ScriptFile() {
  if (fd_ >= 0 && owns_fd_) ::close(fd_);
}

void ScriptFile::wait_for_writer() {
  if (state_ != State::kAwaitingWriter) return;
  if (before_waiting_) before_waiting_();
  // A blocking open of the read end returns once a writer has opened it.
  int fd;
  do {
    fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    at_end_ = true;
  } else {
    ::close(fd_);
    fd_ = fd;
  }
  state_ = State::kReady;
}

bool ScriptFile::fill() {
  if (at_end_ || state_ != State::kReady) return false;
  if (is_pipe_ && before_waiting_) before_waiting_();
  for (;;) {
    const std::size_t wanted = positional_ ? std::min(kBufferSize, limit_ - position_) : kBufferSize;
    const ssize_t n = wanted == 0 ? 0
                      : positional_ ? ::pread(fd_, buffer_.get(), wanted, static_cast<off_t>(position_))
                                    : ::read(fd_, buffer_.get(), wanted);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      at_end_ = true;  // a read error counts as the end of the script
      return false;
    }
    begin_ = 0;
    end_ = static_cast<std::size_t>(n);
    position_ += end_;
    return true;
  }
}

bool ScriptFile::read_line(std::size_t width, FixedWidthLine& line) {
  // A line that holds one read before at this width is blank from its
  // typed columns on: only those are blanked again, where the new line does
  // not cover them, rather than the whole field, of which most answers use
  // a few columns.
  std::size_t stale = 0;
  if (line.text.size() == width) {
    stale = std::min(line.typed, width);
  } else {
    line.text.assign(width, ' ');
  }
  line.typed = 0;
  line.nonblank_beyond_width = false;
  if (begin_ == end_ && !fill()) {
    std::fill_n(line.text.data(), stale, ' ');
    return false;
  }
  std::size_t kept = 0;
  // Beyond the width only whether more than blanks follow matters; a
  // carriage return counts only when something follows it on the line.
  bool carriage_return_pending = false;
  // Copied in runs from the buffer: most lines are short and lie in it whole.
  for (;;) {
    if (begin_ == end_ && !fill()) break;
    const char* start = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const void* newline = std::memchr(start, '\n', available);
    const std::size_t run = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : available;
    const std::size_t copy = run < width - kept ? run : width - kept;
    copy_text(std::string_view(start, copy), line.text.data() + kept);
    kept += copy;
    for (std::size_t i = copy; i < run && !line.nonblank_beyond_width; ++i) {
      line.nonblank_beyond_width = carriage_return_pending || (start[i] != ' ' && start[i] != '\r');
      carriage_return_pending = start[i] == '\r';
    }
    begin_ += run;
    consumed_ += run;
    if (newline) {
      ++begin_;
      ++consumed_;
      break;
    }
  }
  if (kept < stale) std::fill_n(line.text.data() + kept, stale - kept, ' ');
  if (kept > 0 && kept < width && line.text[kept - 1] == '\r') line.text[kept - 1] = ' ';
  line.typed = typed_columns(line.text, kept);
  ++lines_read_;
  return true;
}

}  // namespace vasko
