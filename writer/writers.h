#pragma once

#include <string_view>

namespace vasko {

class Console;
class ProgramText;

// The line writers of the generated program. Every writer here writes to
// the current output of the program text and leaves it current.

/// Comment styles of the comment writer.
enum class CommentStyle {
  kBoxComment = 1,        ///< ruler, text line, ruler
  kPlainComment = 2,      ///< "C" + five blanks + text
  kDormantStatement = 3,  ///< "C!" + five blanks + text
  kDormantLabelled = 4,   ///< "C!" + text; any other value writes this style too
};

/// One statement from column 7, with "     &" continuation lines every 66
/// characters (and a lone "     &" after a text of exactly 66).
void write_statement(ProgramText& program, std::string_view text);

/// One comment line (or a box of three) in the given style; the text is cut
/// or padded to 72 characters.
void write_comment(ProgramText& program, CommentStyle style, std::string_view text);

/// Two empty console lines and one blank comment line ("C" and 77 blanks)
/// in the current output.
void write_separator(ProgramText& program, Console& console);

/// The "INPUT FROM GUI" marker comment, only when a front end feeds the
/// answers (a console line began with "#@"); otherwise nothing.
void write_gui_marker(ProgramText& program, const Console& console);

/// The GUI marker where the generator writes one at this place.
void write_gui_marker_if(ProgramText& program, const Console& console, bool wanted);

/// A generated statement given in its double-precision form, written by the
/// statement writer in the run's precision.
void statement(ProgramText& program, std::string_view double_form);

/// A "C" comment (style 2).
void comment(ProgramText& program, std::string_view text);

/// The logical assignment "NAME = .TRUE." or "NAME = .FALSE.".
void write_flag(ProgramText& program, std::string_view name, bool value);

/// The IMPLICIT statement of the chosen precision, as a statement.
void write_implicit(ProgramText& program);

}  // namespace vasko
