#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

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
constexpr std::string_view kExpressionBarLine = "|----Enter constant or FORTRAN expression-----------------------|\n";
const std::string kExpressionRefusal = "|----Illegal blank line. Enter constant or FORTRAN expression---|";
const std::string kTitleBar = "|----Enter title or name" + std::string(15, '-') + "|";
const std::string kTitleRefusal = "|----Illegal blank line. Re-enter------|";
constexpr std::string_view kDefaultHint = "(Press [RETURN] to default)";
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
  const JudgedExpression judged = judge_expression(answer.text, answer.typed);
  if (judged.fault) console.notice(notice_text(*judged.fault));
  if (!check) return;
  const std::optional<std::string> fault =
      check({.blank = false, .plain = judged.plain, .shown = judged.shown()});
  if (fault && !judged.fault) {
    const auto column = static_cast<int>(answer.text.find_first_not_of(' ')) + 1;
    console.notice(notice_text({column, *fault}));
  }
}

}  // namespace

std::string notice_text(const ExpressionFault& fault) {
  return "column " + std::to_string(fault.column) + ": " + fault.text;
}

namespace {

// read_expression once the bar is shown.
bool read_expression_after_bar(Console& console, std::string_view prompt, Blank on_blank, std::string_view& text,
                               const ValueCheck& check) {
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

}  // namespace

bool read_expression(Console& console, std::string_view prompt, Blank on_blank, std::string_view& text,
                     const ValueCheck& check) {
  console.print(kExpressionBarLine);
  return read_expression_after_bar(console, prompt, on_blank, text, check);
}

void write_definition(ProgramText& program, std::string_view head, std::string_view expression) {
  program.write_line("      ", head);
  program.write_line("     & ", expression);
}

namespace {

// The prompt of the elements of one array: "  NAME(i) =" with the label in
// its field (21 columns for one index, 32 for two), the default hint when a
// blank answer keeps the default, and the expression. The console lines,
// this one and the bar, are put together once and only the label rewritten
// for each element: a grid or a triangulation asks hundreds of thousands of
// them, most of them the element after the one before, whose label differs
// only in digits rewritten where they stand.
class ElementPrompt {
 public:
  ElementPrompt(std::string_view name, std::size_t label_width, Blank on_blank)
      : label_width_(std::min(label_width, kMaxLabelWidth)), on_blank_(on_blank) {
    // The name in its field of 7 and "(", compacted: the blanks that
    // right-justify a short name go, and so do its own. The compacted index
    // fields are just their digits.
    for (const char c : name.substr(0, 7)) {
      if (c != ' ') prefix_[prefix_size_++] = c == '$' ? ' ' : c;
    }
    prefix_[prefix_size_++] = '(';
    shown_[0] = ' ';
    shown_[1] = ' ';
    shown_size_ = 2 + label_width_;
    if (on_blank == Blank::kKeepsDefault) {
      shown_size_ += std::string_view("   ").copy(shown_ + shown_size_, 3);
      shown_size_ += kDefaultHint.copy(shown_ + shown_size_, kDefaultHint.size());
    }
    shown_[shown_size_++] = '\n';
    shown_size_ += kExpressionBarLine.copy(shown_ + shown_size_, kExpressionBarLine.size());
  }

  // Asks NAME(indexes) and writes its definition.
  void ask(RunState& state, std::initializer_list<int> indexes, const ValueCheck& check) {
    if (!count_up(indexes)) write_label(indexes);
    char* const label = shown_ + 2;
    state.console.print(std::string_view(shown_, shown_size_));
    std::string_view expression;
    if (read_expression_after_bar(state.console, std::string_view(label, prompt_size_), on_blank_, expression, check))
      write_definition(state.program, std::string_view(label, label_width_), expression);
  }

 private:
  static constexpr std::size_t kMaxLabelWidth = 32;
  static constexpr std::size_t kMaxIndexes = 2;
  static constexpr std::size_t kIndexWidth = 10;

  // The label of `indexes` put together whole, cut or padded to its field.
  void write_label(std::initializer_list<int> indexes) {
    char compacted[sizeof prefix_ + kMaxIndexes * (kIndexWidth + 1) + 3];
    std::size_t end = std::string_view(prefix_, prefix_size_).copy(compacted, prefix_size_);
    // Digits written whole can be counted up in place: those of indexes
    // that are not negative, in a label that fits its field.
    bool counts_up = true;
    std::size_t k = 0;
    for (const int index : indexes) {
      if (end > prefix_size_) compacted[end++] = ',';
      digits_[k] = {end, 0};
      end += index_digits(index, compacted + end);
      digits_[k].end = end;
      indexes_[k++] = index;
      counts_up = counts_up && index >= 0 && compacted[end - 1] != '*';
    }
    index_count_ = k;
    end += std::string_view(") =").copy(compacted + end, 3);
    counts_up_ = counts_up && end <= label_width_;
    char* const label = shown_ + 2;
    const std::size_t kept = std::min(end, label_width_);
    std::memcpy(label, compacted, kept);
    std::memset(label + kept, ' ', label_width_ - kept);
    prompt_size_ = trimmed_right(std::string_view(label, kept)).size();
  }

  // Rewrites the label in place when each of `indexes` is the label's own,
  // or greater by one, or a single digit where the label has one (a row's
  // first element after its last), so that no digits move: false when the
  // label is to be written whole.
  bool count_up(std::initializer_list<int> indexes) {
    if (!counts_up_ || indexes.size() != index_count_) return false;
    std::size_t k = 0;
    for (const int index : indexes) {
      if (index != indexes_[k]) {
        char* const digits = shown_ + 2 + digits_[k].begin;
        std::size_t n = digits_[k].end - digits_[k].begin;
        if (n == 1 && index >= 0 && index <= 9) {
          digits[0] = static_cast<char>('0' + index);
        } else if (std::int64_t{index} == std::int64_t{indexes_[k]} + 1) {
          while (n > 0 && digits[n - 1] == '9') digits[--n] = '0';
          if (n == 0) return false;  // one more digit: the label moves
          ++digits[n - 1];
        } else {
          return false;
        }
        indexes_[k] = index;
      }
      ++k;
    }
    return true;
  }

  // An index in its 10 columns compacted: its digits, or asterisks where it
  // does not fit.
  static std::size_t index_digits(int index, char* out) {
    const auto [end, error] = std::to_chars(out, out + kIndexWidth, index);
    if (error != std::errc{}) {
      std::memset(out, '*', kIndexWidth);
      return kIndexWidth;
    }
    return static_cast<std::size_t>(end - out);
  }

  std::size_t label_width_;
  Blank on_blank_;
  char prefix_[8];  // the compacted name and "("
  std::size_t prefix_size_ = 0;
  // "  ", label, "   ", hint, newline, bar
  char shown_[2 + kMaxLabelWidth + 3 + kDefaultHint.size() + 1 + kExpressionBarLine.size()];
  std::size_t shown_size_ = 0;
  std::size_t prompt_size_ = 0;  // the label without the blanks that pad it
  // The indexes of the label shown, and where their digits stand in it.
  int indexes_[kMaxIndexes] = {};
  std::size_t index_count_ = 0;
  struct Digits {
    std::size_t begin, end;
  };
  Digits digits_[kMaxIndexes] = {};
  bool counts_up_ = false;
};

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
  std::string_view expression;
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

namespace {

// A row of one array's elements: NAME(i), or NAME(first_j,i) ..
// NAME(last_j,i) after a separator when there is more than one.
void ask_row(RunState& state, ElementPrompt& prompt, const ElementRow& array, int i, const ValueCheck& check) {
  if (array.indexes == Indexes::kOne) {
    prompt.ask(state, {i}, check);
    return;
  }
  if (array.last_j > array.first_j) write_separator(state);
  for (int j = array.first_j; j <= array.last_j; ++j) prompt.ask(state, {j, i}, check);
}

std::size_t label_width(Indexes indexes) { return indexes == Indexes::kOne ? 21 : 32; }

}  // namespace

// One array's rows are asked without the loop over several arrays: a grid
// asks a million of them.
void ask_elements(RunState& state, std::string_view name, int first, int last, Blank on_blank,
                  const ValueCheck& check) {
  const ElementRow array{.name = name};
  ElementPrompt prompt(name, label_width(array.indexes), on_blank);
  for (int i = first; i <= last; ++i) ask_row(state, prompt, array, i, check);
}

void ask_matrix_elements(RunState& state, std::string_view name, int first_j, int last_j, int first_i,
                         int last_i, Blank on_blank, const ValueCheck& check) {
  const ElementRow array{.name = name, .indexes = Indexes::kTwo, .first_j = first_j, .last_j = last_j};
  ElementPrompt prompt(name, label_width(array.indexes), on_blank);
  for (int i = first_i; i <= last_i; ++i) ask_row(state, prompt, array, i, check);
}

void ask_element_rows(RunState& state, int first_i, int last_i, Blank on_blank,
                      std::initializer_list<ElementRow> arrays) {
  // Each array's prompt is put together once for all its rows.
  std::vector<ElementPrompt> prompts;
  prompts.reserve(arrays.size());
  for (const ElementRow& array : arrays) prompts.emplace_back(array.name, label_width(array.indexes), on_blank);
  static const ValueCheck kFormOnly;
  for (int i = first_i; i <= last_i; ++i) {
    ElementPrompt* prompt = prompts.data();
    for (const ElementRow& array : arrays) {
      ask_row(state, *prompt++, array, i, array.check != nullptr ? *array.check : kFormOnly);
    }
  }
}

}  // namespace vasko
