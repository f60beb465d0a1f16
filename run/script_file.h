#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "run/line_reader.h"

namespace vasko {

/// The replay script "vasko.in", read line by line through a buffer of its
/// own. It may be a regular file or a pipe that a front end writes; reading
/// a pipe can wait, so every read that may wait first calls the caller's
/// `before_waiting` (which makes sure that every accepted answer is on disk).
class ScriptFile {
 public:
  /// What opening found.
  enum class State {
    kReady,            ///< a regular file, or a pipe whose writer is there
    kAwaitingWriter,   ///< a pipe nobody writes yet: wait_for_writer() waits
    kCannotOpen,       ///< missing or unreadable; `problem` says why
    kNotAFileOrPipe,   ///< a device, a folder, a socket: never read
  };

  /// Opens `path` without waiting; see state().
  ScriptFile(const std::filesystem::path& path, std::function<void()> before_waiting);
  /// Reads the first `length` bytes of the open file `fd` (which stays the
  /// caller's, its offset untouched): the log read back.
  ScriptFile(int fd, std::size_t length);
  ~ScriptFile();
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  State state() const { return state_; }
  /// Why the script cannot be used (the system's reason), for kCannotOpen.
  const std::string& problem() const { return problem_; }

  /// Waits until a program opens the pipe for writing (after before_waiting).
  void wait_for_writer();

  /// Reads the next line: its first `width` characters, padded with blanks;
  /// the rest of a longer line is skipped as it is read, so that memory stays
  /// bounded whatever the line's length, and a carriage return that ends the
  /// line is dropped. False at the end of the script or after a read error.
  bool read_line(std::size_t width, FixedWidthLine& line);

  /// Lines read so far.
  std::size_t lines_read() const { return lines_read_; }
  /// Bytes of the lines read so far, newlines included.
  std::size_t bytes_read() const { return consumed_; }

 private:
  bool fill();

  std::filesystem::path path_;
  std::function<void()> before_waiting_;
  State state_ = State::kCannotOpen;
  std::string problem_;
  int fd_ = -1;
  bool is_pipe_ = false;
  bool at_end_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t lines_read_ = 0;
  std::size_t consumed_ = 0;
  bool owns_fd_ = true;
  bool positional_ = false;  // read with pread, up to limit_
  std::size_t position_ = 0;
  std::size_t limit_ = 0;
};

}  // namespace vasko
