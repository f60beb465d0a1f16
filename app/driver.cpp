#include "app/driver.h"

#include <ostream>
#include <system_error>

#include "catalog/catalog.h"
#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "generators/collocation/three_d_collocation.h"
#include "generators/collocation/two_d_collocation.h"
#include "generators/galerkin_2d/galerkin_2d_generator.h"
#include "generators/one_d/one_d_collocation.h"
#include "generators/one_d/one_d_galerkin.h"
#include "generators/zero_d/zero_d_generator.h"
#include "run/console.h"
#include "run/run_error.h"
#include "writer/writers.h"

namespace vasko {

using enum CommentStyle;
using enum DisplayMode;

namespace {

Catalog load_catalog_from_first_existing(const std::vector<std::filesystem::path>& paths) {
  std::string tried;
  for (const auto& path : paths) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) return load_catalog_file(path.string());
    tried += (tried.empty() ? "" : ", ") + path.string();
  }
  throw RunError("vasko: cannot open the message catalog VASKO.ITL/VASKO.SEQ (tried " + tried + ")");
}

// Into "main.f", current from the start.
void write_banner(ProgramText& program) {
  write_comment(program, kPlainComment, "**************************");
  write_comment(program, kPlainComment, "* VASKO 9.6 MAIN PROGRAM *");
  write_comment(program, kPlainComment, "**************************");
}

void run_generator(RunState& state, ProblemClass problem) {
  switch (problem) {
    case ProblemClass::ZeroD:
      generate_zero_d(state);
      return;
    case ProblemClass::OneDCollocation:
      generate_one_d_collocation(state);
      return;
    case ProblemClass::OneDGalerkin:
      generate_one_d_galerkin(state);
      return;
    case ProblemClass::TwoDGalerkin:
      generate_two_d_galerkin(state);
      return;
    case ProblemClass::TwoDCollocation:
      generate_two_d_collocation(state);
      return;
    case ProblemClass::ThreeD:
      generate_three_d_collocation(state);
      return;
  }
}

// Output that never reached the disk or the screen is a failure, not a
// finished program.
void check_written(RunState& state) {
  state.console.flush_echo_log();
  state.program.flush();
  state.console.flush_console();
}

}  // namespace

ProblemClass run_opening_dialogue(RunState& state) {
  show_message(state, kShown, 1);
  if (ask_yes_no(state.console)) {
    show_message(state, kShown, 2);
    state.answers.variant = ask_integer(state, " ", 0, 15);
  }
  if (state.answers.variant > 0) {
    show_message(state, kShownAndCopied, 3);
    pause_for_return(state.console);
  }
  show_message(state, kShown, 4);
  switch (ask_integer(state, " ", 0, 3)) {
    case 0:
      return ProblemClass::ZeroD;
    case 1:
      show_message(state, kShown, 5);
      return ask_integer(state, " ", 1, 2) == 1 ? ProblemClass::OneDGalerkin : ProblemClass::OneDCollocation;
    case 2:
      show_message(state, kShown, 6);
      return ask_integer(state, " ", 1, 2) == 1 ? ProblemClass::TwoDGalerkin : ProblemClass::TwoDCollocation;
    default:
      return ProblemClass::ThreeD;
  }
}

int run_driver(const DriverEnvironment& env, std::ostream& errors) {
  try {
    // The catalog first: a start that fails on it must not have replaced
    // the main.f and echo.out of the previous session.
    Catalog catalog = load_catalog_from_first_existing(env.catalog_paths);
    RunState state(env, std::move(catalog));
    write_banner(state.program);
    state.answers.variant = 0;
    const ProblemClass problem = run_opening_dialogue(state);
    run_generator(state, problem);
    check_written(state);
    return 0;
  } catch (const RunError& error) {
    env.console_out->flush();
    errors << error.what() << '\n';
    errors.flush();
    return 1;
  }
}

}  // namespace vasko
