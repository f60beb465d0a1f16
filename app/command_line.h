#pragma once

#include <iosfwd>
#include <string>

namespace vasko {

/// What the arguments of one start ask for.
enum class CommandAction {
  kDialogue,    ///< no arguments: the dialogue
  kHelp,        ///< --help or -h
  kVersion,     ///< --version
  kExplain,     ///< --explain FILE
  kDraw,        ///< --draw FILE [OUT.svg]
  kUsageError,  ///< anything else
};

/// The action, and for a usage error its one-line report. Reads nothing and
/// writes nothing.
struct CommandLine {
  CommandAction action = CommandAction::kDialogue;
  std::string report;
  std::string script;   ///< the FILE of --explain and --draw
  std::string picture;  ///< the OUT.svg of --draw ("": the default)
};

/// Reads the arguments after the program name.
CommandLine parse_command_line(int argc, const char* const* argv);

/// Answers help, version or a usage error without touching any file: the
/// usage text or the version line to `out`, the report to `errors`. Returns
/// the exit status: 0, or 2 for a usage error, or 1 when `out` cannot be
/// written.
int answer_command_line(const CommandLine& command, std::ostream& out, std::ostream& errors);

}  // namespace vasko
