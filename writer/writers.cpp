#include "writer/writers.h"

#include <algorithm>

#include "writer/fortran_format.h"

namespace vasko {

using enum CommentStyle;

namespace {

constexpr std::size_t kStatementWidth = 66;
constexpr int kCommentWidth = 72;

// Grows four-fold rather than two-fold: a scratch of megabytes is then copied
// and touched afresh far less often on its way up (and, measured, peaks lower).
void append_line(std::string& scratch, std::string_view line) {
  const std::size_t needed = scratch.size() + line.size() + 1;
  if (needed > scratch.capacity()) scratch.reserve(std::max(needed, 4 * scratch.capacity()));
  scratch.append(line).push_back('\n');
}

}  // namespace

void write_line(RunState& state, std::string_view line) {
  switch (state.current) {
    case Output::MainF:
      state.main_f.stream.write(line.data(), static_cast<std::streamsize>(line.size()));
      state.main_f.stream.put('\n');
      break;
    case Output::MainScratch:
      append_line(state.main_scratch, line);
      break;
    case Output::SubScratch:
      append_line(state.sub_scratch, line);
      break;
  }
}

void switch_output(RunState& state, Output output) { state.current = output; }

void write_statement(RunState& state, std::string_view text) {
  std::string line = "      ";
  line.append(text.substr(0, std::min(text.size(), kStatementWidth)));
  write_line(state, line);
  for (std::size_t pos = kStatementWidth; pos < text.size(); pos += kStatementWidth) {
    line = "     &";
    line.append(text.substr(pos, kStatementWidth));
    write_line(state, line);
  }
  // A text of exactly one line's width still gets its (empty) continuation.
  if (text.size() == kStatementWidth) write_line(state, "     &");
}

void write_comment(RunState& state, CommentStyle style, std::string_view text) {
  const std::string body = padded(text, kCommentWidth);
  switch (style) {
    case kBoxComment: {
      const std::string ruler = "C" + std::string(78, '#');
      write_line(state, ruler);
      write_line(state, "C     " + body + "#");
      write_line(state, ruler);
      break;
    }
    case kPlainComment:
      write_line(state, "C     " + body);
      break;
    case kDormantStatement:
      write_line(state, "C!     " + body);
      break;
    default:
      write_line(state, "C!" + body);
      break;
  }
}

void write_separator(RunState& state) {
  state.console.print("\n\n");
  write_line(state, "C" + std::string(77, ' '));
}

void write_gui_marker(RunState& state) {
  if (!state.console.gui_input()) return;
  write_line(state, "C" + std::string(40, '-') + "-> INPUT FROM GUI <-" + std::string(18, '-'));
}

void statement(RunState& state, std::string_view double_form) {
  write_statement(state, precision_form(state, double_form));
}

void comment(RunState& state, std::string_view text) { write_comment(state, kPlainComment, text); }

void write_flag(RunState& state, std::string_view name, bool value) {
  write_statement(state, std::string(name) + (value ? " = .TRUE." : " = .FALSE."));
}

void write_gui_marker_if(RunState& state, bool wanted) {
  if (wanted) write_gui_marker(state);
}

int next_label(RunState& state) { return ++state.label_counter; }

void write_implicit(RunState& state) { statement(state, "implicit double precision (a-h,o-z)"); }

std::string precision_form(const RunState& state, std::string_view double_form) {
  std::string text(double_form);
  if (state.double_precision) return text;
  for (std::size_t pos = 0; (pos = text.find("double precision", pos)) != std::string::npos;) {
    text.replace(pos, 16, "real");
    pos += 4;
  }
  for (std::size_t pos = 0; (pos = text.find("dtdp", pos)) != std::string::npos; pos += 4) {
    text[pos] = ' ';
  }
  return text;
}

}  // namespace vasko
