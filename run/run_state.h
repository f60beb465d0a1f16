#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "run/catalog_data.h"
#include "run/console.h"
#include "run/driver_environment.h"
#include "run/output_file.h"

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

/// The one record of a run, passed by reference to every routine.
struct RunState {
  static constexpr int kMaxUnknowns = 99;

  explicit RunState(const DriverEnvironment& env);

  Console console;
  OutputFile main_f;
  std::string main_scratch;
  std::string sub_scratch;
  Output current = Output::MainF;

  // Catalog and display.
  Catalog catalog;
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
