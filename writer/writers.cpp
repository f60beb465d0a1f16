/*
 * Lays out the generated program's text in fixed-form FORTRAN columns: statements are wrapped,
 * comments are brought to one width, and each finished line goes to the current output of the
 * ProgramText. Statements that depend on the precision pass through statement(), which converts
 * them before write_statement() splits them. The console is used only for spacing and to learn
 * whether a GUI supplies the input.
 */
#include "writer/writers.h"

#include <algorithm>
#include <string>

#include "run/console.h"
#include "writer/fortran_format.h"
#include "writer/program_text.h"

namespace vasko {

using enum CommentStyle;

namespace {

// Columns 7 to 72, the statement field of fixed-form FORTRAN; text beyond column 72 would be
// ignored by a standard compiler.
constexpr std::size_t kStatementWidth = 66;
// With the six-character prefix and the closing "#", a box line is 6 + 72 + 1 = 79 characters, as
// long as its ruler.
constexpr int kCommentWidth = 72;

}  // namespace

void write_statement(ProgramText& program, std::string_view text) {
  std::string line = "      ";
  line.append(text.substr(0, std::min(text.size(), kStatementWidth)));
  program.write_line(line);
  // The cut is by count alone and may fall inside a name or literal: 140 characters give pieces of
  // 66, 66 and 8.
  for (std::size_t pos = kStatementWidth; pos < text.size(); pos += kStatementWidth) {
    line = "     &";
    line.append(text.substr(pos, kStatementWidth));
    program.write_line(line);
  }
  // A text of exactly one line's width still gets its (empty) continuation.
  if (text.size() == kStatementWidth) program.write_line("     &");
}

void write_comment(ProgramText& program, CommentStyle style, std::string_view text) {
  const std::string body = padded(text, kCommentWidth);
  switch (style) {
    case kBoxComment: {
      const std::string ruler = "C" + std::string(78, '#');
      program.write_line(ruler);
      program.write_line("C     " + body + "#");
      program.write_line(ruler);
      break;
    }
    case kPlainComment:
      program.write_line("C     " + body);
      break;
    case kDormantStatement:
      program.write_line("C!     " + body);
      break;
    default:
      program.write_line("C!" + body);
      break;
  }
}

void write_separator(ProgramText& program, Console& console) {
  // Written before every group of a matrix's elements: made once.
  static const std::string blank_comment = "C" + std::string(77, ' ');
  console.print("\n\n");
  program.write_line(blank_comment);
}

void write_gui_marker(ProgramText& program, const Console& console) {
  if (!console.gui_input()) return;
  program.write_line("C" + std::string(40, '-') + "-> INPUT FROM GUI <-" + std::string(18, '-'));
}

void write_gui_marker_if(ProgramText& program, const Console& console, bool wanted) {
  if (wanted) write_gui_marker(program, console);
}

void statement(ProgramText& program, std::string_view double_form) {
  // Conversion comes first because it may change the length, and the wrapping must count the final
  // characters.
  write_statement(program, program.precision_form(double_form));
}

void comment(ProgramText& program, std::string_view text) { write_comment(program, kPlainComment, text); }

void write_flag(ProgramText& program, std::string_view name, bool value) {
  write_statement(program, std::string(name) + (value ? " = .TRUE." : " = .FALSE."));
}

void write_implicit(ProgramText& program) { statement(program, "implicit double precision (a-h,o-z)"); }

}  // namespace vasko
