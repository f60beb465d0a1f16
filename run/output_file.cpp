/*
 * Gathers text in a memory buffer and moves it to a file descriptor with raw system calls, keeping
 * track of where the last complete line ends. Two counters carry this: flushed_ is what the file
 * holds, complete_on_disk_ the part up to its last known line end, and note_written() moves both
 * after every write. A failed write cuts the file back to the second counter, sets failed_ and
 * throws; from then on flush() just empties the buffer. A signal handler may interrupt at almost
 * any point, so the writing paths block its signals while buffer and counters disagree.
 */
#include "run/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "run/run_error.h"

namespace vasko {

namespace {

// Blocks a set of signals for the life of the object (nothing when `hold`
// is false).
class HeldSignals {
 public:
  HeldSignals(bool hold, const sigset_t& set) : hold_(hold) {
    if (hold_) ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  // Puts the earlier mask back instead of unblocking the set, so signals that were already blocked
  // before stay blocked. This also runs when a failed write throws.
  ~HeldSignals() {
    if (hold_) ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  bool hold_;
  sigset_t previous_{};
};

// Offset just past the last newline of data[0, size), or npos.
std::size_t past_last_newline(const char* data, std::size_t size) {
  for (std::size_t i = size; i-- > 0;) {
    if (data[i] == '\n') return i + 1;
  }
  return std::string_view::npos;
}

}  // namespace

OutputFile::OutputFile(int fd, std::string name, std::size_t buffer_size)
    : fd_(fd), name_(std::move(name)), buffer_(new char[buffer_size]), capacity_(buffer_size) {
  // A file opened with content starts both counters at its current position, so cutting back never
  // touches what was there before. Where the position cannot be told, counting starts at 0.
  const off_t end = ::lseek(fd_, 0, SEEK_CUR);
  flushed_ = end > 0 ? static_cast<std::size_t>(end) : 0;
  complete_on_disk_ = flushed_;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void OutputFile::note_written(const char* data, std::size_t size) {
  // The line end is relative to the old flushed_, so it must be worked out before flushed_ grows.
  // With flushed_ at 100, writing "ab\ncd" gives complete_on_disk_ 103 and flushed_ 105.
  const std::size_t line_end = past_last_newline(data, size);
  if (line_end != std::string_view::npos) complete_on_disk_ = flushed_ + line_end;
  flushed_ += size;
}

void OutputFile::write_all(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing is reported as a full disk, since errno says nothing then and
    // retrying could loop forever.
    if (n <= 0) cut_back_and_fail(n < 0 ? errno : ENOSPC);
    note_written(data, static_cast<std::size_t>(n));
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// What reached the file of a line that did not is cut off again, so that
// the file ends with its last complete line.
void OutputFile::cut_back_and_fail(int error) {
  failed_ = true;
  if (::ftruncate(fd_, static_cast<off_t>(complete_on_disk_)) == 0) flushed_ = complete_on_disk_;
  fail(error, name_);
}

void OutputFile::fail(int error, const std::string& name) {
  throw RunError("vasko: cannot write " + name + (error != 0 ? std::string(": ") + std::strerror(error) : ""));
}

void OutputFile::flush() {
  if (failed_) {
    used_.store(0, std::memory_order_relaxed);
    return;
  }
  const HeldSignals held(hold_signals_, held_signals_);
  // Read only once the signals are held, and reset before they are released: otherwise the handler
  // could find bytes both in the file and still counted in the buffer.
  const std::size_t used = used_.load(std::memory_order_relaxed);
  if (used == 0) return;
  write_all(buffer_.get(), used);
  used_.store(0, std::memory_order_relaxed);
}

void OutputFile::write_through(std::string_view text) {
  flush();
  if (failed_) return;
  // With a capacity of 65536, a text of 10000 is buffered after the flush, while one of 70000 goes
  // straight to the file.
  if (text.size() <= capacity_) {
    text.copy(buffer_.get(), text.size());
    publish(text.size());
    return;
  }
  const HeldSignals held(hold_signals_, held_signals_);
  write_all(text.data(), text.size());
}

void OutputFile::finish() {
  flush();
  if (failed_) return;
  const int fd = fd_;
  // Given up before closing, so that the destructor does not close the same number again if this
  // throws.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) fail(errno, name_);
}

void OutputFile::reserve(std::size_t length) {
  if (failed_ || fd_ < 0 || length == 0) return;
  (void)::fallocate(fd_, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(size()), static_cast<off_t>(length));
}

void OutputFile::append_file(int source, std::size_t length, const std::string& source_name) {
  // Buffered text comes before the appended bytes, so it has to reach the file first.
  flush();
  if (failed_) return;
  const HeldSignals held(hold_signals_, held_signals_);
  off_t from = 0;
  bool in_kernel = true;
  std::unique_ptr<char[]> block;
  constexpr std::size_t kBlock = 1 << 20;
  while (length > 0) {
    if (in_kernel) {
      const ssize_t n = ::copy_file_range(source, &from, fd_, nullptr, length, 0);
      if (n > 0) {
        flushed_ += static_cast<std::size_t>(n);
        // These bytes never pass through memory to be searched for a newline, so the end of each
        // copied piece counts as a line end.
        complete_on_disk_ = flushed_;
        length -= static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // Another file system, or a kernel that cannot: copy through memory.
      if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                    errno == EBADF || errno == ETXTBSY || errno == EPERM)) {
        in_kernel = false;
        continue;
      }
      // The source ended before `length` bytes were read, so the error names the source.
      if (n == 0) fail(EIO, source_name);
      cut_back_and_fail(errno);
    }
    if (!block) block.reset(new char[kBlock]);
    // Carries on at `from`, which the kernel copy has already advanced past what it managed.
    const ssize_t n = ::pread(source, block.get(), std::min(length, kBlock), from);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(n < 0 ? errno : EIO, source_name);
    write_all(block.get(), static_cast<std::size_t>(n));
    from += n;
    length -= static_cast<std::size_t>(n);
  }
}

void OutputFile::truncate(std::size_t size) {
  if (size >= flushed_) {
    // Only buffered bytes go: with 100 flushed and 50 buffered, a cut to 120 keeps 20 of them.
    used_.store(std::min(size - flushed_, used_.load(std::memory_order_relaxed)), std::memory_order_relaxed);
    return;
  }
  used_.store(0, std::memory_order_relaxed);
  if (failed_) return;
  // ftruncate leaves the write position alone; without the seek the next write would land past the
  // new end and leave a gap of zeros.
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0 || ::lseek(fd_, static_cast<off_t>(size), SEEK_SET) < 0) {
    const int error = errno;
    failed_ = true;
    fail(error, name_);
  }
  flushed_ = size;
  complete_on_disk_ = size;
}

void OutputFile::write_pending_from_signal_handler() noexcept {
  if (failed_ || fd_ < 0) return;
  std::atomic_signal_fence(std::memory_order_acquire);
  const std::size_t used = used_.load(std::memory_order_relaxed);
  const std::size_t line_end = past_last_newline(buffer_.get(), used);
  std::size_t to_write = line_end == std::string_view::npos ? 0 : line_end;
  const char* data = buffer_.get();
  std::size_t written = 0;
  while (written < to_write) {
    const ssize_t n = ::write(fd_, data + written, to_write - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // The file must end with a complete line: a part of one that reached it
  // (from a flush in the middle of a line, or from this write) goes again.
  std::size_t complete = complete_on_disk_;
  const std::size_t line_in_written = past_last_newline(data, written);
  if (line_in_written != std::string_view::npos) complete = flushed_ + line_in_written;
  // With flushed_ 105, complete_on_disk_ 103 and no newline in the buffer, nothing is written and
  // the file is cut to 103. Had "ef\n" been buffered and written, both sides would be 108 and the
  // file stays as it is.
  if (flushed_ + written != complete) (void)::ftruncate(fd_, static_cast<off_t>(complete));
}

}  // namespace vasko
