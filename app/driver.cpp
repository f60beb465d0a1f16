/*
 * Runs the question-and-answer dialogue live with a console and output files, or replays a script
 * of answers into a report or a picture. Each way uses the same run_dialogue: it writes the
 * banner, lets run_opening_dialogue choose the problem class and hands over to the matching
 * generator, with RunState carrying console, catalog, program text and answers between them.
 * Control leaves a pass early by exception: RunError for a failure, TakeBack for a withdrawn
 * answer, ReplayEnded for a script that is too short.
 */
#include "app/driver.h"

#include <memory>
#include <optional>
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
#include "app/explain_report.h"
#include "app/region_drawing.h"
#include "run/console.h"
#include "run/driver_environment.h"
#include "run/output_file.h"
#include "run/run_error.h"
#include "run/session_files.h"
#include "run/signal_exit.h"
#include "writer/writers.h"

namespace vasko {

using enum CommentStyle;
using enum DisplayMode;

namespace {

// This form of exists does not throw: a path that cannot be examined counts as absent and the
// search goes on. Once a path exists the choice is final, and a failure to load it does not lead
// on to the next one. The paths passed over are collected for the report, as "a, b".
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

// The cases name every ProblemClass, so there is no default. A new enumerator needs its case here,
// or the dialogue would end without running a generator.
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

// One pass of the dialogue, from the banner to the complete program.
void run_dialogue(RunState& state) {
  // The banner has to come first, because the opening dialogue may already copy message 3 into the
  // program.
  write_banner(state.program);
  const ProblemClass problem = run_opening_dialogue(state);
  run_generator(state, problem);
}

// The dialogue, run again on the answers kept each time one is taken back.
void run_dialogue_taking_answers_back(Console& console, const Catalog& catalog, OutputFile& main_f,
                                      OutputFile& echo_log, const std::filesystem::path& folder) {
  // Each pass gets a fresh ProgramText and RunState, so nothing set by a withdrawn answer carries
  // over; the console lives outside the loop and keeps the remaining answers. A RunError is not
  // caught here and leaves the loop for run_driver.
  for (;;) {
    ProgramText program(main_f, folder, &echo_log);
    RunState state(console, catalog, program);
    try {
      run_dialogue(state);
      return;
    } catch (const TakeBack& back) {
      console.rerun(back);
    }
  }
}

// What a failed run still owes: every accepted answer in the log, the lines
// of "main.f" written so far, and what was shown on the screen. A second
// failure on the way adds nothing to the report of the first.
void save_what_can_be_saved(Console* console, SessionFiles* files) noexcept {
  // Each flush gets its own try, so a log that fails does not keep the program text or the screen
  // from being flushed. Only RunError is swallowed; another exception would end the process, since
  // the function is noexcept.
  const auto quietly = [](auto&& write) {
    try {
      write();
    } catch (const RunError&) {
    }
  };
  // Either pointer is null when the run failed before that object was made, for example on a
  // missing catalog.
  if (files != nullptr) {
    quietly([files] { files->echo_log->flush(); });
    quietly([files] { files->program->flush(); });
  }
  if (console != nullptr) quietly([console] { console->flush(); });
}

}  // namespace

ProblemClass run_opening_dialogue(RunState& state) {
  show_message(state, kShown, 1);
  // A "no" skips the number, and variant keeps the value it already has in the state.
  if (ask_yes_no(state.console)) {
    show_message(state, kShown, 2);
    state.answers.variant = ask_integer(state, " ", 0, 15);
  }
  // Variant 0 can be entered and counts as none: message 3 is then neither shown nor copied.
  if (state.answers.variant > 0) {
    show_message(state, kShownAndCopied, 3);
    pause_for_return(state.console);
  }
  show_message(state, kShown, 4);
  // The first number is the space dimension, the second the method: 2 and then 1 gives
  // TwoDGalerkin. Dimensions 0 and 3 have a single class each, so no method is asked. The default
  // branch takes 3, the upper bound of the question.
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
  // Declared outside the try so that the handler can still reach them. The console is built on the
  // echo log in files, so it comes second and is destroyed first.
  std::optional<SessionFiles> files;
  std::unique_ptr<Console> console;
  try {
    // One run per folder; and the catalog before the outputs, so that a
    // start that fails on either leaves the previous session as it was.
    const FolderLock lock(env.work_dir);
    const Catalog catalog = load_catalog_from_first_existing(env.catalog_paths);
    files = create_session_files(env.work_dir);
    std::optional<LogSavedOnSignal> saved_on_signal;
    if (env.save_log_on_signals) saved_on_signal.emplace(*files->echo_log);
    console = std::make_unique<Console>(*env.console_in, *env.console_out, *files->echo_log, env.work_dir);
    run_dialogue_taking_answers_back(*console, catalog, *files->program, *files->echo_log, env.work_dir);
    // Output that never reached the disk or the screen is a failure, not a
    // finished program.
    files->echo_log->finish();
    files->program->finish();
    console->flush();
    return 0;
  } catch (const RunError& error) {
    save_what_can_be_saved(console.get(), files ? &*files : nullptr);
    // Screen text goes out before the report, so that on a shared terminal the report comes last.
    env.console_out->flush();
    errors << error.what() << '\n';
    errors.flush();
    return 1;
  }
}

std::size_t replay_script(const std::filesystem::path& script,
                          const std::vector<std::filesystem::path>& catalog_paths, ReplayObserver& observer) {
  const Catalog catalog = load_catalog_from_first_existing(catalog_paths);
  Console console(script, observer);
  // Built without an output file or folder, unlike the program text of a live run.
  ProgramText nothing_kept;
  RunState state(console, catalog, nothing_kept);
  run_dialogue(state);
  return console.script_lines_read();
}

int explain_script(const std::filesystem::path& script, const std::vector<std::filesystem::path>& catalog_paths,
                   std::ostream& out, std::ostream& errors) {
  // A script that ends early is a result: it closes the report on out and gives status 1. A
  // RunError instead goes to errors. The test of out sits inside the outer try so that a failed
  // write is handled like other run errors.
  try {
    ExplainReport report(out);
    int status = 0;
    try {
      report.complete(replay_script(script, catalog_paths, report));
    } catch (const ReplayEnded& ended) {
      report.ended_early(script.string(), ended.lines, ended.prompt);
      status = 1;
    }
    out.flush();
    if (!out) throw RunError("vasko: cannot write standard output");
    return status;
  } catch (const RunError& error) {
    out.flush();
    errors << error.what() << '\n';
    errors.flush();
    return 1;
  }
}

int draw_script(const std::filesystem::path& script, const std::filesystem::path& picture,
                const std::vector<std::filesystem::path>& catalog_paths, std::ostream& out,
                std::ostream& errors) {
  // The replay is handed over as a callback, which drops the line count. It holds catalog_paths by
  // reference, so it is valid only while this call lasts.
  return draw_region(script, picture, out, errors,
                     [&catalog_paths](const std::filesystem::path& replayed, ReplayObserver& observer) {
                       replay_script(replayed, catalog_paths, observer);
                     });
}

}  // namespace vasko
