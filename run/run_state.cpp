/*
 * Builds a run's starting record from its environment.
 */
#include "run/run_state.h"

namespace vasko {

// An empty work_dir gives plain "main.f", relative to the current folder.
RunState::RunState(const DriverEnvironment& env) : console(env), main_f((env.work_dir / "main.f").string()) {}

}  // namespace vasko
