/*
 * Parses the arguments and sends the start down one of four routes: --explain, --draw, an
 * immediate answer or the interactive dialogue. Only the dialogue prepares the standard
 * descriptors and fills a DriverEnvironment. The exit status is the one the chosen route returns.
 */
#include <iostream>

#include "app/catalog_location.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "run/standard_descriptors.h"

int main(int argc, char** argv) {
  // Options are answered before anything is opened: they touch no file.
  const vasko::CommandLine command = vasko::parse_command_line(argc, argv);
  if (command.action == vasko::CommandAction::kExplain) {
    // Has to come before any input or output on the standard streams; later its effect is
    // implementation-defined.
    std::ios::sync_with_stdio(false);
    return vasko::explain_script(command.script, vasko::default_catalog_paths(), std::cout, std::cerr);
  }
  if (command.action == vasko::CommandAction::kDraw) {
    std::ios::sync_with_stdio(false);
    return vasko::draw_script(command.script, command.picture, vasko::default_catalog_paths(), std::cout,
                              std::cerr);
  }
  if (command.action != vasko::CommandAction::kDialogue) {
    return vasko::answer_command_line(command, std::cout, std::cerr);
  }
  // An empty report means success. This step precedes the first use of cin and cout.
  if (const std::string report = vasko::prepare_standard_descriptors(); !report.empty()) {
    std::cerr << report << '\n';
    return 1;
  }
  std::ios::sync_with_stdio(false);
  vasko::DriverEnvironment env;
  env.console_in = &std::cin;
  env.console_out = &std::cout;
  env.catalog_paths = vasko::default_catalog_paths();
  env.save_log_on_signals = true;
  const int status = vasko::run_driver(env, std::cerr);
  std::cout.flush();
  return status;
}
