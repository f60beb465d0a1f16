
#include "dialogue/constant_evaluator.h"
#include "dialogue/expression_input.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "run/console.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

namespace {

constexpr int kExpressionWidth = 65;
constexpr int kTitleWidth = 40;

// With its newline: the bar precedes every expression answer, so it is one
// write rather than two.
const std::string kExpressionBarLine =
    "|----Enter constant or FORTRAN expression" + std::string(23, '-') + "|\n";
const std::string kExpressionRefusal = "|----Illegal blank line. Enter constant or FORTRAN expression---|";
const std::string kTitleBar = "|----Enter title or name" + std::string(15, '-') + "|";
const std::string kTitleRefusal = "|----Illegal blank line. Re-enter------|";
const std::string kDefaultHint = "(Press [RETURN] to default)";
// Said right after an answer whose line went on past the field with more
// than blanks: the cut changed what was typed.
const std::string kExpressionCut =
    "|---- Only columns 1-65 kept; a FORTRAN block can define a longer expression";
const std::string kTitleCut = "|---- Only columns 1-40 kept: a title holds at most 40 characters";

const Answer& read_field(Console& console, int width, std::string_view prompt, const std::string& cut_notice) {
  const Answer& answer = console.read_answer(width, prompt);
  if (answer.nonblank_beyond_width) console.print(cut_notice, '\n');
  return answer;
}

// Checks an answer about to be taken: its form first, then what `check`
// knows of its value; the first fault found is shown.
void check_answer(Console& console, const Answer& answer, const ValueCheck& check) {
  if (answer.blank) {
    if (check) check({.blank = true, .plain = std::nullopt, .shown = {}});
    return;
  }
  const JudgedExpression judged = judge_expression(answer.text);
  if (judged.fault) console.notice(notice_text(*judged.fault));
  if (!check) return;
  const std::optional<std::string> fault =
      check({.blank = false, .plain = judged.plain, .shown = judged.shown});
  if (fault && !judged.fault) {
    const auto column = static_cast<int>(answer.text.find_first_not_of(' ')) + 1;
    console.notice(notice_text({column, *fault}));
  }
}

}  // namespace

std::string notice_text(const ExpressionFault& fault) {
  return "column " + std::to_string(fault.column) + ": " + fault.text;
}

bool read_expression(Console& console, std::string_view prompt, Blank on_blank, std::string& text,
                     const ValueCheck& check) {
  console.print(kExpressionBarLine);
  for (;;) {
    const Answer& answer = read_field(console, kExpressionWidth, prompt, kExpressionCut);
    if (!answer.blank || on_blank == Blank::kKeepsDefault) {
      check_answer(console, answer, check);
      console.accept();
      if (answer.blank) return false;
      text = answer.text;
      return true;
    }
    console.refuse(kExpressionRefusal + "\n");
  }
}

void write_definition(ProgramText& program, std::string_view head, const std::string& expression) {
  // Both lines in one write: this runs once for every array element asked.
  std::string lines;
  lines.reserve(6 + head.size() + 8 + expression.size());
  lines.append("      ").append(head).append("\n     & ").append(expression);
  program.write_line(lines);
}

namespace {

// Asks one labelled element (label already built to its field width).
void ask_labelled_element(RunState& state, const std::string& label, Blank on_blank,
                          const ValueCheck& check) {
  std::string prompt;
  prompt.reserve(2 + label.size() + 3 + kDefaultHint.size() + 1);
  prompt.append("  ").append(label);
  if (on_blank == Blank::kKeepsDefault) prompt.append("   ").append(kDefaultHint);
  prompt.push_back('\n');
  state.console.print(prompt);
  std::string expression;
  if (read_expression(state.console, trimmed_right(label), on_blank, expression, check))
    write_definition(state.program, label, expression);
}

// "  NAME =", with the default hint when a blank answer is allowed.
void show_name_line(Console& console, std::string_view name, Blank on_blank) {
  console.print("  ", name, " =");
  if (on_blank == Blank::kKeepsDefault) console.print(std::string(13, ' '), kDefaultHint);
  console.print('\n');
}

}  // namespace

void ask_expression(RunState& state, std::string_view name, Blank on_blank, const ValueCheck& check) {
  show_name_line(state.console, name, on_blank);
  const std::string head = std::string(name) + " =";
  std::string expression;
  if (read_expression(state.console, head, on_blank, expression, check))
    write_definition(state.program, head, expression);
}

void ask_title(RunState& state, std::string_view name, Blank on_blank) {
  show_name_line(state.console, name, on_blank);
  state.console.print(kTitleBar, '\n');
  const std::string prompt = std::string(name) + " =";
  for (;;) {
    const Answer& answer = read_field(state.console, kTitleWidth, prompt, kTitleCut);
    if (!answer.blank || on_blank == Blank::kKeepsDefault) {
      state.console.accept();
      if (!answer.blank) state.program.write_line("      " + std::string(name) + " = '" + answer.text + "'");
      return;
    }
    state.console.refuse(kTitleRefusal + "\n");
  }
}

void ask_elements(RunState& state, std::string_view name, int first, int last, Blank on_blank,
                  const ValueCheck& check) {
  // Only the index changes from one element to the next; compacting the
  // index field would just give its digits, so the label is put together
  // from the compacted name part and the digits (a grid can have 100,000).
  const std::string prefix = compacted(text_field(name, 7) + "(");
  std::string label;
  for (int i = first; i <= last; ++i) {
    label.assign(prefix).append(std::to_string(i)).append(") =");
    label.resize(21, ' ');
    ask_labelled_element(state, label, on_blank, check);
  }
}

void ask_matrix_elements(RunState& state, std::string_view name, int first_j, int last_j, int first_i,
                         int last_i, Blank on_blank, const ValueCheck& check) {
  for (int i = first_i; i <= last_i; ++i) {
    if (last_j > first_j) write_separator(state);
    for (int j = first_j; j <= last_j; ++j) {
      const std::string label =
          compacted(text_field(name, 7) + "(" + int_field(j, 10) + "," + int_field(i, 10) + ")$=", 32);
      ask_labelled_element(state, label, on_blank, check);
    }
  }
}

}  // namespace vasko
