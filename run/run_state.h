#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "run/catalog_data.h"

namespace vasko {

/// The three places a generated line can go. Lines for "main.f" are written
/// straight to the file; the two scratch outputs are kept in memory and
/// appended to "main.f" when the program is complete.
enum class Output { MainF, MainScratch, SubScratch };

/// A name of an unknown of the PDE system: up to three characters.
struct UnknownName {
  std::string text;  ///< exactly `length` characters
  int length = 0;    ///< 0 while the unknown has no name yet
};

/// Global parameters chosen by the user, each stored as "," followed by the
/// name in a 6-character field, ready for the parm8z common line.
struct GlobalParameters {
  static constexpr int kLimit = 176;
  std::vector<std::string> entries;
  int count() const { return static_cast<int>(entries.size()); }
};

/// Where the driver finds its console and files. Supplied by the caller so
/// that whole dialogues can run in-process (tests, fuzzing).
struct DriverEnvironment {
  std::istream* console_in = nullptr;
  std::ostream* console_out = nullptr;
  std::filesystem::path work_dir;                    ///< echo.out, main.f, vasko.in
  std::vector<std::filesystem::path> catalog_paths;  ///< tried in order
};

/// The one record of a run, passed by reference to every routine.
struct RunState {
  static constexpr int kMaxUnknowns = 99;

  explicit RunState(const DriverEnvironment& env);

  // Console and files.
  std::istream& console_in;
  std::ostream& console_out;
  std::filesystem::path work_dir;
  /// Buffers of echo.out and main.f, larger than the streams' own: a long
  /// replay writes megabytes, and every buffer-full costs a system call.
  static constexpr std::size_t kOutputBufferSize = 1 << 16;
  std::unique_ptr<char[]> echo_buffer;
  std::unique_ptr<char[]> main_f_buffer;
  std::ofstream echo_log;
  std::ifstream replay_script;
  std::ofstream main_f;
  std::string main_scratch;
  std::string sub_scratch;
  Output current = Output::MainF;

  // Line reader state.
  bool script_active = false;
  bool script_opened = false;
  bool gui_input = false;

  // Catalog and display.
  Catalog catalog;
  int page_length = 22;
  int variant = 0;

  /// Limits of the solver-choice answers of the 2D/3D generators.
  int galerkin_solver_choice_limit = 4;
  int collocation_solver_choice_limit = 3;

  /// Answers that steer every later line.
  bool double_precision = false;
  int fortran_block_level = 0;
  std::array<UnknownName, kMaxUnknowns + 1> unknowns{};  ///< [0] unused
  GlobalParameters parameters;
  int label_counter = 78754;
};

}  // namespace vasko
