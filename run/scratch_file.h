#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "run/output_file.h"
#include "run/text_buffer.h"
#include "run/write_behind.h"

namespace vasko {

/// Lines set aside until the program is assembled, each already padded (or
/// cut) to the width it will have there. The first of them stay in memory
/// up to a limit; the lines beyond it go, a block at a time, to an unnamed
/// temporary file on the file system of the program's folder, so that
/// memory stays bounded and the final copy can stay inside the kernel. A
/// block is written on a thread of the scratch's own while the next block
/// fills. A temporary file that cannot be created or written ends the run
/// with a RunError naming the scratch and the reason, at the latest when
/// the scratch is appended.
class ScratchFile {
 public:
  /// `name` as error reports name it; lines are `line_width` columns wide
  /// (below kLongestLine); the temporary file is made in `folder` (or,
  /// where that file system refuses unnamed files, where the system keeps
  /// its temporary files). The first `memory_limit` bytes stay
  /// in memory to the end; the rest passes through two blocks of
  /// `block_size` bytes, one filled while the other is written.
  /// `before_spilling`, when given, is flushed every time the scratch takes
  /// disk space: what the log holds must reach the disk before the scratch
  /// can fill it.
  ScratchFile(std::string name, std::filesystem::path folder, std::size_t line_width, std::size_t memory_limit,
              std::size_t block_size, OutputFile* before_spilling = nullptr);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  /// The longest line a scratch holds, its newline included.
  static constexpr std::size_t kLongestLine = 80;

  /// Appends one line made of `pieces` one after the other, padded with
  /// blanks or cut to the line width.
  void write_line(std::initializer_list<std::string_view> pieces) {
    if (used_ + width_ + 1 > capacity_) make_room();
    char* const line = memory_ + used_;
    // Blanks first, as many as the longest line holds: a fill of fixed
    // size is a few stores rather than a call. The mapping has room for it
    // past its end.
    std::fill_n(line, kLongestLine, ' ');
    char* out = line;
    std::size_t left = width_;
    for (const std::string_view piece : pieces) {
      // Whole where it fits, so that a constant piece is copied by a move
      // or two; else cut at the line's end.
      if (piece.size() <= left) {
        out = copy_text(piece, out);
        left -= piece.size();
      } else {
        out = copy_text(piece.substr(0, left), out);
        left = 0;
      }
    }
    line[width_] = '\n';
    used_ += width_ + 1;
  }
  void write_line(std::string_view line) { write_line({line}); }

  /// Bytes of all the lines.
  std::size_t size() const { return head().size() + on_disk_ + block().size(); }
  /// Appends every line to `out` and empties the scratch.
  void append_to(OutputFile& out);
  /// Every line, newlines included (for tests and diagnostics: reads the
  /// temporary file back).
  std::string contents() const;

 private:
  void make_room();
  void spill();
  void settle();
  void create_file();
  [[noreturn]] void fail(int error) const;
  std::string_view head() const { return {memory_, head_full_ ? head_ : used_}; }
  std::string_view block() const {
    return head_full_ ? std::string_view(memory_ + block_at_, used_ - block_at_) : "";
  }

  std::string name_;
  std::filesystem::path folder_;
  std::size_t width_;
  std::size_t limit_;
  std::size_t block_size_;
  OutputFile* before_spilling_;
  // The head (the lines that stay in memory) and after it the two blocks,
  // used in turn, mapped at once and never moved: pages never touched cost
  // no memory.
  char* memory_ = nullptr;
  std::size_t mapped_;
  std::size_t used_ = 0;
  std::size_t capacity_;
  bool head_full_ = false;
  std::size_t head_ = 0;  // once full: the bytes the head holds
  std::size_t block_at_ = 0;  // once full: where the block being filled starts
  int fd_ = -1;
  std::size_t on_disk_ = 0;  // bytes written or handed over to be written
  WriteBehind writer_;
  WriteBehind::Job job_;  // the other block, while it is out
  bool in_flight_ = false;
};

}  // namespace vasko
