#pragma once

#include <string>
#include <string_view>

#include "run/run_state.h"

namespace vasko {

// The line writers of the generated program. Every writer here writes to
// the current output of the run state and leaves it current; only
// switch_output changes it.

/// Comment styles of the comment writer.
enum class CommentStyle {
  kBoxComment = 1,        ///< ruler, text line, ruler
  kPlainComment = 2,      ///< "C" + five blanks + text
  kDormantStatement = 3,  ///< "C!" + five blanks + text
  kDormantLabelled = 4,   ///< "C!" + text; any other value writes this style too
};

/// Writes one line, exactly as given, to the current output. A text that
/// holds newlines is written as those lines (callers in hot paths join a
/// definition's two lines into one write).
void write_line(RunState& state, std::string_view line);

/// Makes `output` the current output; writes nothing.
void switch_output(RunState& state, Output output);

/// One statement from column 7, with "     &" continuation lines every 66
/// characters (and a lone "     &" after a text of exactly 66).
void write_statement(RunState& state, std::string_view text);

/// One comment line (or a box of three) in the given style; the text is cut
/// or padded to 72 characters.
void write_comment(RunState& state, CommentStyle style, std::string_view text);

/// Two empty console lines and one blank comment line ("C" and 77 blanks)
/// in the current output.
void write_separator(RunState& state);

/// The "INPUT FROM GUI" marker comment, only when a front end feeds the
/// answers (a console line began with "#@"); otherwise nothing.
void write_gui_marker(RunState& state);

/// A generated statement given in its double-precision form, written by the
/// statement writer in the run's precision.
void statement(RunState& state, std::string_view double_form);

/// A "C" comment (style 2).
void comment(RunState& state, std::string_view text);

/// The logical assignment "NAME = .TRUE." or "NAME = .FALSE.".
void write_flag(RunState& state, std::string_view name, bool value);

/// The GUI marker where the generator writes one at this place.
void write_gui_marker_if(RunState& state, bool wanted);

/// The next statement label: 78755, 78756, ... Writes nothing.
int next_label(RunState& state);

/// The IMPLICIT statement of the chosen precision, as a statement.
void write_implicit(RunState& state);

/// The precision rule. Generated texts are written in their double-precision
/// form; in single precision every library prefix "dtdp" becomes " tdp" (the
/// same width) and "double precision" becomes "real". Writes nothing.
std::string precision_form(const RunState& state, std::string_view double_form);

}  // namespace vasko
