#pragma once

#include <string>
#include <string_view>

namespace vasko {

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
  /// Creates (or empties) "main.f" at `main_f_path`; a RunError naming it
  /// when that fails. "main.f" is current.
  explicit ProgramText(const std::string& main_f_path);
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

  /// Writes one line, exactly as given, to the current output. A text that
  /// holds newlines is written as those lines.
  void write_line(std::string_view line);

  /// The next statement label: 78755, 78756, ... Writes nothing.
  int next_label() { return ++label_counter_; }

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

  /// Writes out what "main.f" holds so far; a RunError naming it when the
  /// file could not be written.
  void flush();

  /// For tests: everything written to `output` so far ("main.f" as far as
  /// it has been written out).
  std::string contents(Output output) const;

 private:
  friend class OutputScope;
  [[noreturn]] void fail_expectation(Output output) const;

  struct Files;
  Files* files_;  // owned: "main.f" and the scratch outputs, kept out of this header
  Output current_ = Output::MainF;
  int label_counter_ = 78754;
  bool double_precision_ = false;
};

}  // namespace vasko
