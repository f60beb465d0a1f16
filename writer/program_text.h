#pragma once

#include <filesystem>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "run/scratch_file.h"

namespace vasko {

class OutputFile;

/// The three places a generated line can go: "main.f" itself, the scratch
/// of the main program and the scratch of the subprograms. The scratch
/// outputs are appended to "main.f" once the program is complete, so that
/// what the dialogue learns late (PARAMETER values) stands first.
enum class Output { MainF, MainScratch, SubScratch };

class ProgramText;

/// Keeps one output current for as long as it lives and then makes the
/// output current again that was current before. Scopes nest: the
/// innermost one decides.
class [[nodiscard]] OutputScope {
 public:
  OutputScope(const OutputScope&) = delete;
  OutputScope& operator=(const OutputScope&) = delete;
  ~OutputScope();

 private:
  friend class ProgramText;
  OutputScope(ProgramText& program, Output previous) : program_(program), previous_(previous) {}

  ProgramText& program_;
  Output previous_;
};

/// The generated program while it is written: "main.f", the two scratch
/// outputs, the output that lines go to, the label counter and the
/// precision of the run.
class ProgramText {
 public:
  /// Writes into `main_f`, emptied first; "main.f" is current. Beyond a
  /// buffer each scratch output goes to an unnamed temporary file in
  /// `folder`, written as the lines will stand in "main.f"; `log`, when
  /// given, is written out before a scratch output takes disk space, so
  /// that no accepted answer waits behind it.
  ProgramText(OutputFile& main_f, const std::filesystem::path& folder, OutputFile* log);
  /// A program text that keeps nothing: for a replay that only explains.
  ProgramText();
  ~ProgramText();
  ProgramText(const ProgramText&) = delete;
  ProgramText& operator=(const ProgramText&) = delete;

  /// Makes `output` current until the returned scope ends:
  ///   const OutputScope main_program = program.write_to(Output::MainScratch);
  [[nodiscard]] OutputScope write_to(Output output);

  /// States on entry of a section which output it writes to. In test and
  /// fuzz builds (VASKO_CHECKED_OUTPUTS) another current output is a
  /// std::logic_error; otherwise this checks nothing.
  void expect([[maybe_unused]] Output output) const {
#ifdef VASKO_CHECKED_OUTPUTS
    if (output != current_) fail_expectation(output);
#endif
  }

  /// The output that lines go to now.
  Output current() const { return current_; }

  /// Writes one line, exactly as given, to the current output: `pieces`
  /// (texts without newlines) one after the other, put together where the
  /// line goes rather than in a string of their own:
  ///   program.write_line("      ", label);
  template <typename... Pieces>
  void write_line(const Pieces&... pieces) {
    // The lines of a large session go to a scratch output: written there in
    // place, the lengths of constant pieces known where they are copied.
    ScratchFile* const scratch = current_scratch();
    if (scratch != nullptr && !keep_as_written_) {
      scratch->write_line({std::string_view(pieces)...});
      return;
    }
    write_pieces({std::string_view(pieces)...});
  }

  /// The next statement label: 78755, 78756, ... Writes nothing.
  int next_label() { return ++label_counter_; }
  /// Labels still free: a statement label has at most five digits.
  int labels_left() const { return kLastLabel - label_counter_; }
  static constexpr int kLastLabel = 99999;

  /// The precision of the library names and real declarations; single until
  /// the generator's precision question is answered.
  void set_double_precision(bool double_precision) { double_precision_ = double_precision; }
  bool double_precision() const { return double_precision_; }

  /// The precision rule. Generated texts are written in their
  /// double-precision form; in single precision every library prefix
  /// "dtdp" becomes " tdp" (the same width) and "double precision" becomes
  /// "real". Writes nothing.
  std::string precision_form(std::string_view double_form) const;

  /// Appends the main-program scratch and then the subprogram scratch to
  /// "main.f", every line padded to 79 columns; both scratch outputs are
  /// empty afterwards.
  void append_scratch_to_main_f();

  /// Writes out what "main.f" holds so far; a RunError naming it, with the
  /// reason, when the file could not be written.
  void flush();

  /// Everything `output` holds so far, as it will stand in "main.f" (the
  /// scratch lines padded); read back from disk where it lies there.
  std::string contents(Output output) const;

  /// For tests of the writers: from now on every line is also kept exactly
  /// as written, before any padding, for lines_written().
  void keep_lines_as_written() { keep_as_written_ = true; }
  /// The lines written to `output` since keep_lines_as_written().
  const std::string& lines_written(Output output) const {
    return as_written_[static_cast<std::size_t>(output)];
  }

 private:
  friend class OutputScope;
  [[noreturn]] void fail_expectation(Output output) const;
  void write_pieces(std::initializer_list<std::string_view> pieces);
  // The current output when it is a scratch output that keeps its lines.
  ScratchFile* current_scratch() const {
    switch (current_) {
      case Output::MainScratch:
        return main_scratch_.get();
      case Output::SubScratch:
        return sub_scratch_.get();
      case Output::MainF:
        break;
    }
    return nullptr;
  }

  OutputFile* main_f_ = nullptr;  // none: everything is dropped
  std::unique_ptr<ScratchFile> main_scratch_;
  std::unique_ptr<ScratchFile> sub_scratch_;
  Output current_ = Output::MainF;
  bool keep_as_written_ = false;
  std::string as_written_[3];
  int label_counter_ = 78754;
  bool double_precision_ = false;
};

}  // namespace vasko
