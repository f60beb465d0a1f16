#include <algorithm>
#include <cctype>

#include "dialogue/expression_input.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "run/console.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

namespace {

constexpr int kParameterNameWidth = 7;
constexpr int kUnknownNameWidth = 4;

bool is_reserved(const NameRules& rules, std::string_view first_three) {
  return std::find(rules.reserved.begin(), rules.reserved.end(), first_three) != rules.reserved.end();
}

// A name whose column 2 is blank has one character and must come from the
// single-letter set; a longer one must start with an allowed letter and must
// not be a reserved two-letter name standing alone.
bool is_allowed_name(const NameRules& rules, std::string_view name) {
  if (name[1] == ' ') return rules.single_letters.find(name[0]) != std::string_view::npos;
  return rules.first_letters.find(name[0]) != std::string_view::npos &&
         !is_reserved(rules, name.substr(0, 3));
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

// A second definition of a name in parm8z, or a second binding of it to an
// unknown, makes the generated program invalid or silently wrong.
bool is_name_taken(const RunState& state, std::string_view name) {
  const std::string key = fortran_name(name);
  for (const std::string& entry : state.answers.parameters.entries) {
    if (fortran_name(std::string_view(entry).substr(1)) == key) return true;
  }
  for (const UnknownName& unknown : state.answers.unknowns.entries) {
    if (unknown.length > 0 && fortran_name(unknown.text) == key) return true;
  }
  return false;
}

bool names_an_integer(char first) {
  return std::string_view("IJKLMNijklmn").find(first) != std::string_view::npos;
}

}  // namespace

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
    if (typed[6] != ' ' || typed[0] == ' ' || !is_allowed_name(rules, typed) ||
        is_name_taken(state, typed.substr(0, 6))) {
      state.console.refuse("|---- Illegal parameter name, re-enter in columns 1-6\n");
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
      if (typed[3] != ' ' || typed[0] == ' ' || !is_allowed_name(rules, typed) ||
          is_name_taken(state, typed.substr(0, 3))) {
        state.console.refuse("|---- Illegal variable name, re-enter in columns 1-3\n");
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
    state.console.accept();
    if (answer.blank) return;
    state.program.write_line(answer.text);
  }
}

}  // namespace vasko
