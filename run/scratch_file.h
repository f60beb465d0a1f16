#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "run/output_file.h"

namespace vasko {

/// Lines set aside until the program is assembled, each already padded (or
/// cut) to the width it will have there: in memory up to a limit, beyond it
/// in an unnamed temporary file on the file system of the program's folder,
/// so that memory stays bounded and the final copy can stay inside the
/// kernel. A temporary file that cannot be created or written ends the run
/// with a RunError naming the scratch and the reason.
class ScratchFile {
 public:
  /// `name` as error reports name it; the temporary file is made in
  /// `folder` (or, where that file system refuses unnamed files, where the
  /// system keeps its temporary files). `before_spilling`, when given, is
  /// flushed before the scratch first takes disk space and every time it
  /// takes more: what the log holds must reach the disk before the scratch
  /// can fill it.
  ScratchFile(std::string name, std::filesystem::path folder, std::size_t line_width, std::size_t memory_limit,
              OutputFile* before_spilling = nullptr);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  /// Appends one line, padded with blanks or cut to the line width.
  void write_line(std::string_view line) {
    if (memory_.size() + width_ + 1 > limit_) spill();
    const std::size_t kept = line.size() < width_ ? line.size() : width_;
    memory_.append(line.data(), kept).append(width_ - kept, ' ').push_back('\n');
  }

  /// Appends every line to `out` and empties the scratch.
  void append_to(OutputFile& out);
  /// Forgets every line.
  void clear();
  /// Every line, newlines included (for tests and diagnostics: reads the
  /// temporary file back).
  std::string contents() const;

 private:
  void spill();
  void create_file();
  [[noreturn]] void fail(int error) const;

  std::string name_;
  std::filesystem::path folder_;
  std::size_t width_;
  std::size_t limit_;
  OutputFile* before_spilling_;
  std::string memory_;
  int fd_ = -1;
  std::size_t on_disk_ = 0;
};

}  // namespace vasko
