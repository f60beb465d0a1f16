/*
 * Asks the integer and yes-or-no questions of the dialogue and writes the integers taken into the
 * generated program. The integer prompts share one loop that reads an answer, parses it, checks it
 * against the range and then against a list of refused values, and repeats until a value passes.
 * Questions and refusals go to the console, while the program text receives an assignment from
 * inside the loop or a PARAMETER statement after it.
 */
#include <algorithm>
#include <climits>
#include <span>
#include <string>
#include <vector>

#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "run/console.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

namespace {

// The longest field before compaction: 13 characters of "in$the$range$", 10 for each bound and 4
// of "$to$" make 37.
constexpr int kRangeWidth = 37;
constexpr int kIntegerWidth = 72;

bool lower_closed(int low) { return low > kOpenLow; }
bool upper_closed(int high) { return high < kOpenHigh; }

}  // namespace

std::string range_text(int low, int high) {
  std::string field;
  if (lower_closed(low) && upper_closed(high)) {
    field = "in$the$range$" + int_field(low, 10) + "$to$" + int_field(high, 10);
  } else if (lower_closed(low)) {
    field = "in$the$range$" + int_field(low, 10) + "$to$+INFINITY ";
  } else if (upper_closed(high)) {
    field = "in$the$range$-INFINITY$to$" + int_field(high, 10) + " ";
  }
  return compacted(field, kRangeWidth);
}

// Scans from the last non-blank character to the left, so a digit's weight follows from its
// column. The value is set only on success.
bool parse_integer_answer(std::string_view answer, int& value) {
  const std::size_t last = answer.find_last_not_of(' ');
  if (last == std::string_view::npos) return false;
  // Digits are weighed by their column, so an embedded blank acts as a zero
  // ("1 2" reads as 102). The magnitude may reach 2^31 for a negative value.
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  long long magnitude = 0;
  long long power = 1;
  bool power_overflowed = false;
  bool negative = false;
  std::size_t sign_at = std::string_view::npos;
  for (std::size_t p = last + 1; p-- > 0;) {
    const char c = answer[p];
    if (c >= '0' && c <= '9') {
      if (c != '0') {
        if (power_overflowed) return false;
        // Power stops growing at 10^10, the first power of ten above the limit, so a product is at
        // most 9 * 10^10 and fits a long long.
        magnitude += (c - '0') * power;
        if (magnitude > kLimit) return false;
      }
    } else if (c == '+' || c == '-') {
      negative = c == '-';
      sign_at = p;
      break;
    } else if (c != ' ') {
      return false;
    }
    // Only a nonzero digit too far left is an error, so leading zeros do no harm: 000000000000007
    // reads as 7.
    if (power > kLimit) {
      power_overflowed = true;
    } else {
      power *= 10;
    }
  }
  // The loop stopped at the sign, leaving the text before it unread: "  -5" passes, "1-5" does
  // not.
  if (sign_at != std::string_view::npos && !is_blank(answer.substr(0, sign_at))) return false;
  if (negative) magnitude = -magnitude;
  // The limit let 2147483648 through for the negative end; without a minus sign it is refused
  // here.
  if (magnitude > INT_MAX || magnitude < INT_MIN) return false;
  value = static_cast<int>(magnitude);
  return true;
}

namespace {

// Why `value`, inside low..high, is refused: the values the prompt does
// take, listed while there are few of them.
std::string not_offered(int value, int low, int high, std::span<const int> refused) {
  constexpr long long kListed = 20;
  std::string why = std::to_string(value) + " is not offered here: ";
  const auto is_refused = [refused](long long v) {
    return std::find(refused.begin(), refused.end(), v) != refused.end();
  };
  // A difference of 19 is the largest that gets listed, so at most 20 values appear. Subtracting
  // in long long keeps distant bounds from overflowing.
  if (!lower_closed(low) || !upper_closed(high) || static_cast<long long>(high) - low >= kListed) {
    why += "the values offered are those in the range except ";
    for (std::size_t k = 0; k < refused.size(); ++k) why += (k == 0 ? "" : ", ") + std::to_string(refused[k]);
    return why;
  }
  std::vector<long long> offered;
  for (long long v = low; v <= high; ++v) {
    if (!is_refused(v)) offered.push_back(v);
  }
  why += "the values offered are ";
  // For -1..2 with 0 refused this gives "-1, 1 and 2".
  for (std::size_t k = 0; k < offered.size(); ++k) {
    why += k == 0 ? "" : k + 1 == offered.size() ? " and " : ", ";
    why += std::to_string(offered[k]);
  }
  return why;
}

// One integer question: the value must lie in the range and not be one of
// `refused`. A refused value is written like an accepted one (it stays in
// the program before the value taken) and the question is shown again.
// `shown_as` names the prompt where the name line was shown by the caller.
int ask_integer_not_in(RunState& state, std::string_view name, int low, int high, std::span<const int> refused,
                       std::string_view shown_as = {}) {
  const std::string range = range_text(low, high);
  const bool named = !is_blank(name);
  const std::string prompt = !shown_as.empty() ? std::string(shown_as)
                             : named           ? std::string(name) + " ="
                                               : "Enter an integer value " + std::string(trimmed_right(range));
  const std::string question =
      (named ? "  " + std::string(name) + " =\n" : std::string()) + "|---- Enter an integer value " + range + "\n";
  const std::string refusal = "|---- Illegal input.  Re-enter integer " + range + "\n";
  state.console.print(question);
  int value = 0;
  for (;;) {
    const Answer& answer = state.console.read_answer(kIntegerWidth, prompt);
    // The parse comes first because value means something only when it succeeds. An open bound is
    // not compared: with high = 10000 an answer of 25000 is taken.
    if (!parse_integer_answer(answer.text, value) || (lower_closed(low) && value < low) ||
        (upper_closed(high) && value > high)) {
      state.console.refuse(refusal);
      continue;
    }
    // Written before the refused list is consulted, so a refused value leaves its assignment
    // behind and the later one overrides it when the program runs.
    if (named) state.program.write_line("      " + std::string(name) + " = " + int_field(value, 10));
    if (std::find(refused.begin(), refused.end(), value) == refused.end()) break;
    state.console.refuse("|---- Illegal input\n", not_offered(value, low, high, refused));
    state.console.print(question);
  }
  state.console.accept();
  return value;
}

}  // namespace

int ask_integer(RunState& state, std::string_view name, int low, int high) {
  return ask_integer_not_in(state, name, low, high, {});
}

int ask_integer_except(RunState& state, std::string_view name, int low, int high, std::span<const int> refused) {
  return ask_integer_not_in(state, name, low, high, refused);
}

int ask_parameter(RunState& state, std::string_view name, int low, int high) {
  state.console.print("  ", name, " =\n");
  // The blank name suppresses the name line and the assignment, while shown_as still gives the
  // console the real prompt.
  const int value = ask_integer_not_in(state, " ", low, high, {}, std::string(name) + " =");
  std::string field = "(";
  field.append(text_field(name, 7)).append("$=$").append(int_field(value, 10)).append(")");
  const std::string text = compacted(field, 22);
  state.program.write_line("      PARAMETER " + text);
  return value;
}

bool ask_yes_no(Console& console) {
  console.print("|---- Enter yes or no\n");
  for (;;) {
    // Column 1 alone decides: "yep" is a yes, " yes" is asked again.
    const char first = console.read_answer(3, "Enter yes or no").text[0];
    if (first == 'y' || first == 'Y' || first == 'n' || first == 'N') {
      console.accept();
      return first == 'y' || first == 'Y';
    }
    console.refuse("|---- What?  yes or no, starting in first column please.\n");
  }
}

}  // namespace vasko
