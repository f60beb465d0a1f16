#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vasko::testing {

// What one run of the driver left behind.
struct DriverRun {
  int status = -1;      // exit status of the process (or of run_driver)
  std::string console;  // everything written to standard output
  std::string errors;   // everything written to standard error
  std::string main_f;   // contents of main.f ("" when absent)
  std::string echo;     // contents of echo.out ("" when absent)
  // Runs of the executable only:
  bool timed_out = false;    // killed at the end of its time
  bool over_memory = false;  // killed when its memory passed the limit
  long peak_memory_kib = 0;  // maximum resident set size
};

// How a run of the executable meets its environment, for the runs that try
// the driver's edges. The defaults give the plain run: the console text on
// standard input, standard output and error into files.
struct RunConditions {
  bool close_stdin = false;
  bool close_stdout = false;
  bool close_stderr = false;
  // Standard input read from this file (/dev/zero, say) instead of the
  // console text.
  std::filesystem::path console_file{};
  // Standard output into a pipe whose reader goes away once it has read this
  // text; the run's console is then what it read.
  std::string reader_leaves_after{};
  // Called with the driver's process id while it waits for more input.
  std::function<void(pid_t)> while_running{};
  // With either of the two above, standard input is a pipe: the console text
  // is written at once, `later_input` only after the reader has gone and
  // `while_running` has returned; then the pipe is closed. Both must fit
  // the pipe's buffer (64 KiB).
  std::string later_input{};
  // "echo.out" is an empty file on a file system without room left (a small
  // tmpfs, filled up, in a mount namespace of the run's own), so that every
  // write of the log fails for want of space while main.f is written as
  // usual. The working directory's "echo.out" stays empty.
  bool echo_log_on_full_file_system = false;
  // "echo.out" lies alone on a 64 KiB file system of its own (a tmpfs in
  // the run's mount namespace), which a long replay fills up.
  bool echo_log_on_small_file_system = false;
  // "main.f" is an empty file on a file system without room left, like the
  // full echo log above.
  bool main_f_on_full_file_system = false;
  // The working directory is a small tmpfs, filled up, in a mount namespace
  // of the run's own, with "vasko.in", "echo.out" and "main.f" bound from
  // the working directory itself (each created empty where the test wrote
  // none): those are read and written as usual, but an unnamed file made
  // in the folder finds no room.
  bool folder_on_full_file_system = false;
  int timeout_seconds = 120;
  long memory_limit_kib = 0;  // 0: none
  // Command-line arguments after the program name.
  std::vector<std::string> arguments{};
};

// A temporary directory holding a copy of the built driver with its own
// catalog beside it (bin/vasko, bin/VASKO.ITL/VASKO.SEQ) and a working
// directory (work/) in which the driver runs. Removed on destruction.
class DriverSandbox {
 public:
  explicit DriverSandbox(const std::string& catalog_text);
  // Without a catalog beside the executable.
  DriverSandbox();
  ~DriverSandbox();
  DriverSandbox(const DriverSandbox&) = delete;
  DriverSandbox& operator=(const DriverSandbox&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path work_dir() const { return root_ / "work"; }
  std::filesystem::path catalog_path() const { return root_ / "bin" / "VASKO.ITL" / "VASKO.SEQ"; }

  // Writes a file into the working directory (for example "vasko.in").
  void write_work_file(const std::string& name, const std::string& content) const;

  // Runs the built executable in the working directory with the given
  // console input (a file on standard input; end of file after it).
  DriverRun run(const std::string& console_input) const;
  DriverRun run(const std::string& console_input, const RunConditions& conditions) const;

  // Runs the driver core in-process on the same files.
  DriverRun run_in_process(const std::string& console_input) const;

 private:
  std::filesystem::path root_;
};

// The peak of a run that only prints its version: what the executable and
// its runtime take before any input is read (a few MiB in a plain build,
// far more under the sanitizers).
long startup_peak_kib();
// Whatever the input, the driver stays below this: 28 MiB above its start-up
// peak, which keeps a plain build under 32 MiB.
long memory_bound_kib();
// Runs that would grow without bound are stopped here.
long memory_limit_kib();

// Splits a text into lines (without their newline characters).
std::vector<std::string> split_lines(const std::string& text);

// Joins lines, each followed by a newline.
std::string join_lines(const std::vector<std::string>& lines);

// A line padded with blanks to `width` characters.
std::string pad(const std::string& text, std::size_t width);

// Compiles a fixed-form FORTRAN file with gfortran, syntax only. Returns
// true when it compiles; otherwise `diagnostics` holds the compiler output.
bool fortran_syntax_ok(const std::filesystem::path& file, std::string& diagnostics);

// Reads a whole file ("" when it does not exist or is no regular file).
std::string read_file(const std::filesystem::path& path);

// A small catalog text made of (number, text) messages plus the dummy
// highest message and the 9999 terminator.
struct CatalogLine {
  int number;
  char variant;  // ' ' or 'A'..'O'
  std::string text;
};
std::string make_catalog(const std::vector<CatalogLine>& lines);

// A catalog in which every message 1..999 has the one line "MSG <n>", so
// that transcripts show which message appeared where.
std::string numbered_catalog();

}  // namespace vasko::testing
