#pragma once

#include <signal.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "run/text_buffer.h"

namespace vasko {

/// A file written through one buffer of its own: a piece of a line costs a
/// copy into the buffer, and a system call comes only when the buffer is
/// full or the caller flushes. Callers write whole lines before they flush,
/// so that the file on disk always ends with a complete line; a write that
/// fails cuts the file back to its last complete line and ends the run with
/// a RunError naming the file and the reason. Afterwards everything written
/// to it is dropped, so that the report of the first failure stands alone.
class OutputFile {
 public:
  /// Takes over `fd` (open for writing, positioned at its end); `name` is
  /// the file as error reports name it.
  OutputFile(int fd, std::string name, std::size_t buffer_size = kDefaultBufferSize);
  /// Closes the file without flushing: what is still buffered when a run
  /// ends without finish() was not asked to reach the disk.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  static constexpr std::size_t kDefaultBufferSize = 1 << 16;

  /// Appends text to the buffer, flushing first when it is full.
  void write(std::string_view text) {
    const std::size_t used = used_.load(std::memory_order_relaxed);
    if (text.size() <= capacity_ - used) {
      copy_text(text, buffer_.get() + used);
      publish(used + text.size());
    } else {
      write_through(text);
    }
  }
  /// Appends one line and its newline.
  void write_line(std::string_view line) {
    const std::size_t used = used_.load(std::memory_order_relaxed);
    if (line.size() < capacity_ - used) {
      *copy_text(line, buffer_.get() + used) = '\n';
      publish(used + line.size() + 1);
    } else {
      write(line);
      write("\n");
    }
  }

  /// Writes the buffer to the file; throws RunError when that fails.
  void flush();
  /// Flushes and closes the file; throws RunError when either fails.
  void finish();

  /// Tells the file system that `length` more bytes follow, so that it can
  /// allocate them at once rather than page by page; the file's size does
  /// not change, and where the file system cannot, nothing happens.
  void reserve(std::size_t length);

  /// Appends `length` bytes of `source` (an open file, read from offset 0)
  /// to this file, inside the kernel where it can; throws RunError naming
  /// `source_name` or this file when reading or writing fails.
  void append_file(int source, std::size_t length, const std::string& source_name);

  /// Bytes written so far, buffered ones included.
  std::size_t size() const { return flushed_ + used_.load(std::memory_order_relaxed); }
  /// Cuts the file back to its first `size` bytes (at most size()), buffered
  /// bytes included; later writes follow them.
  void truncate(std::size_t size);

  /// The file's descriptor (for reading back what it holds).
  int descriptor() const { return fd_; }
  const std::string& name() const { return name_; }

  /// Writes the complete lines still buffered with nothing but system calls
  /// that a signal handler may make, and cuts a write that fails back to a
  /// complete line. For the log's last words before a signal ends the run.
  void write_pending_from_signal_handler() noexcept;

  /// While a flush runs, the signals of `held` wait: their handler then
  /// cannot write the same bytes a second time. Set once, before the
  /// dialogue.
  void hold_signals_while_flushing(const sigset_t& held) {
    held_signals_ = held;
    hold_signals_ = true;
  }

 private:
  void publish(std::size_t used) {
    // A signal handler reads the count: it must never count bytes whose copy
    // has not finished.
    std::atomic_signal_fence(std::memory_order_release);
    used_.store(used, std::memory_order_relaxed);
  }
  void write_through(std::string_view text);
  void write_all(const char* data, std::size_t size);
  [[noreturn]] void fail(int error, const std::string& name);
  [[noreturn]] void cut_back_and_fail(int error);
  void note_written(const char* data, std::size_t size);

  int fd_;
  std::string name_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::atomic<std::size_t> used_{0};
  std::size_t flushed_ = 0;           // bytes in the file
  std::size_t complete_on_disk_ = 0;  // bytes in the file up to its last newline
  bool failed_ = false;
  bool hold_signals_ = false;
  sigset_t held_signals_{};
};

}  // namespace vasko
