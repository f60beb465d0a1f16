#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace vasko {

/// Where the driver finds its console and files. Supplied by the caller so
/// that whole dialogues can run in-process (tests, fuzzing).
struct DriverEnvironment {
  std::istream* console_in = nullptr;
  std::ostream* console_out = nullptr;
  std::filesystem::path work_dir;                    ///< echo.out, main.f, vasko.in
  std::vector<std::filesystem::path> catalog_paths;  ///< tried in order
  /// The driver's own process: SIGTERM, SIGINT and SIGHUP write the log's
  /// pending answers before they end the run. Runs inside another program
  /// (tests, fuzzing) leave that program's signal handling alone.
  bool save_log_on_signals = false;
};

}  // namespace vasko
