/*
 * Builds the record of a run, naming main.f in the work directory as program text.
 */
#include "dialogue/run_state.h"

#include <utility>

#include "run/driver_environment.h"

namespace vasko {

RunState::RunState(const DriverEnvironment& env, Catalog loaded_catalog)
    : console(env), catalog(std::move(loaded_catalog)), program((env.work_dir / "main.f").string()) {}

}  // namespace vasko
