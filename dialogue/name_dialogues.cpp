#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "dialogue/expression_input.h"
#include "dialogue/fortran_block_line.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "run/console.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

namespace {

constexpr int kParameterNameWidth = 7;
constexpr int kUnknownNameWidth = 4;

// The runs of one case of the alphabet that `letters` holds: "A-H, O-S, U, V".
std::string letter_runs(std::string_view letters, char a) {
  std::string runs;
  for (int from = 0; from < 26;) {
    if (letters.find(static_cast<char>(a + from)) == std::string_view::npos) {
      ++from;
      continue;
    }
    int to = from;
    while (to + 1 < 26 && letters.find(static_cast<char>(a + to + 1)) != std::string_view::npos) ++to;
    if (!runs.empty()) runs += ", ";
    runs += static_cast<char>(a + from);
    if (to == from + 1) runs += ", ";
    if (to > from + 1) runs += '-';
    if (to > from) runs += static_cast<char>(a + to);
    from = to + 1;
  }
  return runs;
}

// The letters of `letters` as a reason names them: runs of the alphabet,
// "A-H, O-S, U-Z, in either case" when both cases hold the same letters.
std::string letter_list(std::string_view letters) {
  const std::string upper = letter_runs(letters, 'A');
  const std::string lower = letter_runs(letters, 'a');
  std::string lower_as_upper = lower;
  for (char& c : lower_as_upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (upper.empty() && lower.empty()) return "no letter at all";
  if (upper == lower_as_upper) return upper + ", in either case";
  if (upper.empty() || lower.empty()) return upper + lower;
  return upper + ", " + lower;
}

bool is_reserved(const NameRules& rules, std::string_view first_three) {
  return std::find(rules.reserved.begin(), rules.reserved.end(), first_three) != rules.reserved.end();
}

// FORTRAN reads names without regard to case, and fixed form ignores
// blanks: "Alpha", "ALPHA " and "AL PHA" all name one variable.
std::string fortran_name(std::string_view name) {
  std::string key;
  for (const char c : name) {
    if (c != ' ') key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return key;
}

// What a name given twice was given to first: a second definition of a
// name in parm8z, or a second binding of it to an unknown, makes the
// generated program invalid or silently wrong.
std::optional<std::string> taken_by(const RunState& state, std::string_view name) {
  const std::string key = fortran_name(name);
  // The name as it was first given, where it was spelled otherwise.
  const auto spelled = [name](std::string_view given) {
    return given == trimmed_right(name) ? std::string() : ", " + std::string(given);
  };
  for (const std::string& entry : state.answers.parameters.entries) {
    const std::string_view given = trimmed_right(std::string_view(entry).substr(1));
    if (fortran_name(given) == key) return "a global parameter" + spelled(given);
  }
  for (int k = 1; k <= UnknownNames::kMax; ++k) {
    const UnknownName& unknown = state.answers.unknowns[k];
    if (unknown.length > 0 && fortran_name(unknown.text) == key)
      return "unknown " + std::to_string(k) + spelled(unknown.text);
  }
  return std::nullopt;
}

// A character as a reason shows it: in quotes, or by its code when it does
// not print.
std::string quoted_character(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code >= 0x20 && code < 0x7f) return "'" + std::string(1, c) + "'";
  return "character " + std::to_string(code);
}

// Why a name typed in the columns of `typed` (its last column the one that
// must stay blank) is refused by the rules and the names given so far, or
// nothing when it is legal. The rules are tried in the order the dialogue
// states them; a name whose column 2 is blank has one character and must
// come from the single-letter set; a longer one must start with an allowed
// letter and must not be a reserved two-letter name standing alone.
std::optional<std::string> name_refusal(const RunState& state, const NameRules& rules, std::string_view typed,
                                        std::string_view kind) {
  const std::size_t longest = typed.size() - 1;
  if (typed[longest] != ' ')
    return std::string(kind) + " holds at most " + std::to_string(longest) + " characters";
  const char first = typed[0];
  if (typed.find_first_not_of(' ') == std::string_view::npos) return "a blank line gives no name";
  if (first == ' ') return "a name begins in column 1";
  const std::string_view name = trimmed_right(typed);
  if (typed[1] == ' ') {
    if (rules.single_letters.find(first) == std::string_view::npos)
      return quoted_character(first) + " is not a one-letter name here: those are " +
             letter_list(rules.single_letters);
  } else {
    if (rules.first_letters.find(first) == std::string_view::npos)
      return "a longer name cannot begin with " + quoted_character(first) + " here: it begins with one of " +
             letter_list(rules.first_letters);
    if (is_reserved(rules, typed.substr(0, 3)))
      return std::string(typed.substr(0, 2)) + " is reserved for the generated program";
  }
  if (const std::optional<std::string> given = taken_by(state, name.substr(0, longest)))
    return std::string(name) + " is already the name of " + *given;
  return std::nullopt;
}

bool names_an_integer(char first) {
  return std::string_view("IJKLMNijklmn").find(first) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> function_name_refusal(std::string_view typed, std::string_view letters) {
  const char first = typed.empty() ? ' ' : typed[0];
  if (first != ' ' && letters.find(first) != std::string_view::npos) return std::nullopt;
  const std::string letters_named = letter_list(letters);
  if (first == ' ') return "a function name begins in column 1, with one of " + letters_named;
  return "a function name cannot begin with " + quoted_character(first) + ": it begins with one of " +
         letters_named;
}

void ask_parameter_names(RunState& state, const NameRules& rules) {
  ProgramText& program = state.program;
  const OutputScope main_program = program.write_to(Output::MainScratch);
  state.answers.parameters.entries.clear();
  for (;;) {
    state.console.print(" Parameter name = (type blank line to terminate)\n");
    const Answer& answer = state.console.read_answer(kParameterNameWidth, "Parameter name =");
    if (answer.blank) {
      state.console.accept();
      return;
    }
    const std::string& typed = answer.text;
    if (const std::optional<std::string> why = name_refusal(state, rules, typed, "a parameter name")) {
      state.console.refuse("|---- Illegal parameter name, re-enter in columns 1-6\n", *why);
      continue;
    }
    state.console.accept();
    const std::string name = typed.substr(0, 6);
    if (names_an_integer(name[0])) {
      const std::string note = " Note: " + name + " must be an integer.";
      state.console.print(note, '\n');
      write_comment(program, CommentStyle::kPlainComment, note);
    }
    state.console.print("  ", name, " =\n");
    std::string_view expression;
    read_expression(state.console, std::string(trimmed_right(name)) + " =", Blank::kRefused, expression);
    write_definition(program, name + " =", expression);
    state.answers.parameters.entries.push_back("," + name);
    if (state.answers.parameters.count() == GlobalParameters::kLimit) {
      state.console.print(" Limit on number of global parameters reached\n");
      return;
    }
  }
}

void ask_unknown_names(RunState& state, const NameRules& rules, int neqn) {
  for (int k = 1; k <= neqn; ++k) {
    for (;;) {
      const std::string prompt = "U" + std::to_string(k) + " =";
      state.console.print(' ', prompt, '\n');
      std::string typed = state.console.read_answer(kUnknownNameWidth, prompt).text;
      if (typed[1] == ' ') typed[2] = ' ';  // a one-character name ignores column 3
      if (const std::optional<std::string> why =
              name_refusal(state, rules, typed, "the name of an unknown")) {
        state.console.refuse("|---- Illegal variable name, re-enter in columns 1-3\n", *why);
        continue;
      }
      state.console.accept();
      const int length = typed[1] == ' ' ? 1 : (typed[2] == ' ' ? 2 : 3);
      state.answers.unknowns[k] = {typed.substr(0, static_cast<std::size_t>(length)), length};
      break;
    }
  }
}

void ask_fortran_block(RunState& state, BlockOffer offer, std::string_view subject) {
  if (offer != BlockOffer::kWithoutAsking) {
    if (offer > state.answers.fortran_block_level) return;
    state.console.print("\n  Do you want to write a FORTRAN block to define some parameters to be\n",
                        "   used in the definition of ", subject, "?\n");
    if (!ask_yes_no(state.console)) return;
  }
  state.console.print(" Remember to begin FORTRAN statements in column 7\n",
                      "|-----7-----Input FORTRAN now (type blank line to terminate)-----------|\n");
  // Every line is a question of its own: "#<" takes back one line.
  for (;;) {
    const Answer& answer = state.console.read_answer(72, "FORTRAN block line");
    if (const std::optional<ExpressionFault> fault = check_block_line(answer.text))
      state.console.notice(notice_text(*fault));
    state.console.accept();
    if (answer.blank) return;
    state.program.write_line(answer.text);
  }
}

}  // namespace vasko
