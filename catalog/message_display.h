#pragma once

#include <string>

namespace vasko {

struct Answers;
struct Catalog;
struct UnknownNames;
class Console;
class ProgramText;

/// Display modes of a catalog message.
enum class DisplayMode {
  kShownAndCopied = 0,  ///< console and current output; any other value behaves so
  kShown = 1,           ///< console only
  kCopied = 2,          ///< current output only
};

/// Shows message `number` on the console and/or copies it as a framed comment
/// block into the current output of the program (which stays current), with
/// the lines of the answers' variant, the names of the unknowns filled in,
/// and a "[RETURN]" pause every page of screen lines. An empty message
/// writes nothing at all.
void show_message(const Catalog& catalog, const Answers& answers, Console& console, ProgramText& program,
                  DisplayMode mode, int number);

/// "[RETURN]" after 70 blanks on the console; waits for one console line,
/// which is neither replayed nor logged. Writes nothing into the program.
void pause_for_return(Console& console);

/// One catalog text line (72 characters) with "$$k" replaced by the name of
/// unknown k and every other "$" removed. Writes nothing.
std::string substitute_names(const UnknownNames& names, std::string text);

}  // namespace vasko
