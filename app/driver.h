#pragma once

#include <iosfwd>

#include "run/driver_environment.h"

namespace vasko {

struct RunState;
class ReplayObserver;

/// The problem classes the opening dialogue can choose.
enum class ProblemClass {
  ZeroD,
  OneDGalerkin,
  OneDCollocation,
  TwoDGalerkin,
  TwoDCollocation,
  ThreeD,
};

/// The variant question (message 3 into the current output, "main.f", when a
/// variant is chosen), the space dimensions and the method; returns the
/// class.
ProblemClass run_opening_dialogue(RunState& state);

/// Runs one whole dialogue: takes the folder (one run at a time), loads the
/// catalog, then creates "echo.out" and "main.f" (so that a start that fails
/// leaves the previous pair as it was, and a previous session is kept as
/// "echo.out~" and "main.f~"), asks the opening questions and runs the
/// chosen generator, again on the answers kept each time "#<" takes one
/// back. Returns the exit status: 0 on a complete run, 1 after an
/// environment failure, whose one-line report goes to `errors`.
int run_driver(const DriverEnvironment& env, std::ostream& errors);

/// Replays `script` as "vasko.in" would be replayed, with no console (every
/// pause passes), writing no file, and reports each line of it to `out`
/// (see ExplainReport). Returns 0 when the dialogue is complete within the
/// script, 1 when the script ends first or the run cannot go on (one line
/// to `errors`).
int explain_script(const std::filesystem::path& script, const std::vector<std::filesystem::path>& catalog_paths,
                   std::ostream& out, std::ostream& errors);

/// Runs the whole dialogue on a replay of `script` with no console (every
/// pause passes, no file written) that tells `observer` about every line;
/// returns the number of script lines read once the dialogue is complete.
/// Throws ReplayEnded when the script ends first and RunError when the run
/// cannot go on.
std::size_t replay_script(const std::filesystem::path& script,
                          const std::vector<std::filesystem::path>& catalog_paths, ReplayObserver& observer);

/// `vasko --draw FILE [OUT.svg]`: replays `script` as explain_script does and
/// draws what its answers define to `picture` ("": region.svg beside the
/// script), with the one line of draw_region. Returns 0 when the picture is
/// written, 1 otherwise (one line to `errors`).
int draw_script(const std::filesystem::path& script, const std::filesystem::path& picture,
                const std::vector<std::filesystem::path>& catalog_paths, std::ostream& out, std::ostream& errors);

}  // namespace vasko
