/*
 * Turns the arguments into a CommandLine and answers those that need no run. parse_command_line
 * has no side effects: it returns an action with its file names, or a usage error that carries its
 * whole report. The caller then branches on the action: answer_command_line writes the help, the
 * version or the report and gives the exit status, while the dialogue, --explain and --draw are
 * left for the caller to run. Help and usage errors share kUsage, so both show the same syntax.
 */
#include "app/command_line.h"

#include <ostream>
#include <string_view>

#include "app/catalog_location.h"

namespace vasko {

namespace {

// Holds no line break, since usage_error puts it into a report that has to stay on one line.
constexpr std::string_view kUsage =
    "usage: vasko [--help | --version | --explain FILE | --draw FILE [OUT.svg]]";
constexpr std::size_t kShownArgumentLength = 40;

// An argument quoted in the report: control characters would break the one
// line, and a long argument says nothing more for being long.
std::string quoted(std::string_view argument) {
  // Bytes are counted and tested, not characters: anything outside 0x20 to 0x7e turns into a
  // question mark, so a two-byte UTF-8 letter shows as two of them. An argument of 40 bytes is
  // shown whole, one of 41 as its first 40 and three dots.
  std::string text = "'";
  for (std::size_t i = 0; i < argument.size() && i < kShownArgumentLength; ++i) {
    const auto byte = static_cast<unsigned char>(argument[i]);
    text.push_back(byte >= 0x20 && byte < 0x7f ? argument[i] : '?');
  }
  if (argument.size() > kShownArgumentLength) text += "...";
  return text + "'";
}

void write_help(std::ostream& out) {
  out << kUsage << "\n\n"
      << "Leads you through a question-and-answer dialogue about one partial\n"
         "differential equation problem and writes a FORTRAN program that solves\n"
         "it once it is compiled and linked with the VASKO library.\n\n"
         "Files, all in the current directory:\n"
         "  main.f     the generated program\n"
         "  echo.out   every answer of the run, one a line\n"
         "  vasko.in   answers to replay: typing # at a prompt reads the following\n"
         "             answers from it (an earlier echo.out, copied)\n"
         "main.f and echo.out are replaced once the message catalog has loaded; the\n"
         "previous pair is kept as main.f~ and echo.out~ when its echo.out holds an\n"
         "answer. One run at a time works in a folder.\n"
         "Batch replay of a complete vasko.in:  printf '#\\n' | vasko\n\n"
         "Typed at a prompt:\n"
         "  #          take the following answers from vasko.in (#@: a front end's)\n"
         "  #<         take the last answer back and ask its question again (also\n"
         "             at a [RETURN] pause; again and again, down to the first)\n"
         "  #?         show the help text before the prompt again\n\n"
         "The message catalog VASKO.ITL/VASKO.SEQ is looked for, in this order, at\n";
  // The paths are worked out for this executable at run time, so the help shows the places a run
  // from here would try.
  for (const auto& path : default_catalog_paths()) out << "  " << path.string() << '\n';
  out << "\nExit status: 0 the program is complete; 1 the run could not go on (the\n"
         "catalog missing or broken, a file that cannot be written, the input ended\n"
         "before the dialogue), reported in one line on standard error; 2 a wrong\n"
         "argument.\n\n"
         "Options:\n"
         "  -h, --help        show this text and exit\n"
         "      --version     show the version and exit\n"
         "      --explain FILE\n"
         "                    replay FILE as vasko.in would be replayed, writing no\n"
         "                    file, and show for each of its lines the prompt it\n"
         "                    answers; exit 0 when the dialogue is complete within\n"
         "                    FILE, 1 when FILE ends first\n"
         "      --draw FILE [OUT.svg]\n"
         "                    replay FILE in the same way and draw what its answers\n"
         "                    define (grids, vertices and triangles with their\n"
         "                    numbers, arcs, output points, cross-sections) as an SVG\n"
         "                    picture, OUT.svg or region.svg beside FILE, then say in\n"
         "                    one line what it drew and what it could not; exit 0\n"
         "                    when the picture is written\n";
}

// One action with its files.
CommandLine command(CommandAction action, std::string script = "", std::string picture = "") {
  return {.action = action, .report = "", .script = std::move(script), .picture = std::move(picture)};
}

// The report carries no line end; answer_command_line adds it when it writes the report.
CommandLine usage_error(const std::string& report) {
  return {.action = CommandAction::kUsageError,
          .report = report + "; " + std::string(kUsage),
          .script = "",
          .picture = ""};
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  // An argc of 0 is covered too, so argv[1] is read only when it exists. The default CommandLine
  // asks for the dialogue.
  if (argc <= 1) return {};
  const std::string_view argument = argv[1];
  if (argument == "--explain") {
    if (argc == 2) return usage_error("vasko: --explain needs a FILE");
    if (argc > 3) return usage_error("vasko: too many arguments");
    return command(CommandAction::kExplain, argv[2]);
  }
  if (argument == "--draw") {
    if (argc == 2) return usage_error("vasko: --draw needs a FILE");
    if (argc > 4) return usage_error("vasko: too many arguments");
    // argc counts the program name: 3 is --draw with its FILE, 4 adds the picture. The empty
    // string asks for the default picture.
    return command(CommandAction::kDraw, argv[2], argc == 4 ? argv[3] : "");
  }
  // The options from here on take no operand. The count is tested before the name, so "--foo bar"
  // is reported as too many arguments and "--foo" alone as unknown.
  if (argc > 2) return usage_error("vasko: too many arguments");
  if (argument == "--help" || argument == "-h") return command(CommandAction::kHelp);
  if (argument == "--version") return command(CommandAction::kVersion);
  return usage_error("vasko: unknown argument " + quoted(argument));
}

int answer_command_line(const CommandLine& command, std::ostream& out, std::ostream& errors) {
  switch (command.action) {
    case CommandAction::kUsageError:
      errors << command.report << '\n';
      errors.flush();
      return 2;
    case CommandAction::kHelp:
      write_help(out);
      break;
    case CommandAction::kVersion:
      out << "vasko (VASKO interactive driver) 9.6\n";
      break;
    // These need a run, which is the caller's part: nothing is written for them here.
    case CommandAction::kDialogue:
    case CommandAction::kExplain:
    case CommandAction::kDraw:
      return 0;
  }
  // A buffered stream may show a failed write only once it is flushed, so its state is tested
  // after the flush. Help redirected to a full disk then ends with 1 instead of 0.
  out.flush();
  if (out) return 0;
  errors << "vasko: cannot write standard output\n";
  return 1;
}

}  // namespace vasko
