
/*
 * Asks for one coefficient or Jacobian entry and writes the outcome into the program as a guarded
 * definition. Both functions print a prompt, let read_expression take the reply, write a marker
 * comment, and leave the guard to write_guarded. Where no question is asked, answered stays false
 * and the guard goes out commented out.
 */
#include "dialogue/expression_input.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum CoefficientMode;

namespace {

// The name after this indent starts in column 52.
const std::string kMarkerIndent = "C" + std::string(50, ' ');
const std::string kInactiveTail = "C    & [DEFAULT SELECTED, DEFINITION COMMENTED OUT]";

// The index is added only where there are several to tell apart; a single one keeps its bare name.
std::string shown_name(std::string_view name, int index, int count) {
  return count >= 2 ? std::string(name) + short_index(index) : std::string(name);
}

// The guard with its definition, or the same guard commented out when the
// default (written earlier by the caller) is to stay in force.
void write_guarded(ProgramText& program, const std::string& guard, bool answered, std::string_view expression) {
  if (answered) {
    write_definition(program, guard, expression);
  } else {
    program.write_line("C     " + guard);
    program.write_line(kInactiveTail);
  }
}

}  // namespace

void ask_coefficient(RunState& state, const Coefficient& c) {
  // A value outside the enum's range asks nothing. The test relies on kRequired being the lowest
  // mode and kNoQuestion the highest.
  const CoefficientMode mode = (c.mode >= kRequired && c.mode <= kNoQuestion) ? c.mode : kNoQuestion;
  const std::string name = shown_name(c.name, c.index, c.count);
  std::string_view expression;
  bool answered = false;
  if (mode != kNoQuestion) {
    state.console.print(' ', name, " =");
    if (mode == kDefault) state.console.print(std::string(9, ' '), "(Press [RETURN] to default)");
    if (mode == kDefaultZero) state.console.print(std::string(9, ' '), "(Press [RETURN] to default to 0)");
    state.console.print('\n');
    // Only kRequired insists on an expression; in the other modes a blank line leaves answered
    // false.
    answered = read_expression(state.console, name + " =",
                               mode == kRequired ? Blank::kRefused : Blank::kKeepsDefault, expression);
  }
  state.program.write_line(kMarkerIndent + name + " DEFINED");
  const std::string guard = "if (" + std::string(c.index_variable) + ".eq." + int_field(c.test_value, 5) +
                            ") " + std::string(c.target) + " =";
  write_guarded(state.program, guard, answered, expression);
}

// A system of n equations asks n*n entries: the prompt, the marker and the
// guard are each built in one string and written once.
void ask_jacobian_entry(RunState& state, const JacobianEntry& e) {
  const std::string name = shown_name(e.name, e.index, e.count);
  std::string entry = name;
  entry.append(".").append(e.unknown);
  std::string_view expression;
  bool answered = false;
  // Unlike in ask_coefficient, kRequired here still accepts a blank reply, and every other mode
  // skips the question.
  if (e.mode == kRequired) {
    std::string prompt;
    // The fixed words take 64 characters; the entry appears once, and its name and unknown once
    // more.
    prompt.reserve(64 + 2 * entry.size());
    prompt.append(" ").append(entry).append(" =   (Press [RETURN] to default, if ").append(name);
    prompt.append(" is a linear function of ").append(e.unknown).append(")\n");
    state.console.print(prompt);
    // Skips the leading blank and takes the entry with its " =": for "F.U" that is five
    // characters, "F.U =". The view points into prompt, which must live through the call.
    answered = read_expression(state.console, std::string_view(prompt).substr(1, entry.size() + 2),
                               Blank::kKeepsDefault, expression);
  }
  std::string marker = kMarkerIndent;
  marker.append(entry).append(" DEFINED");
  state.program.write_line(marker);
  // Both indices must match, so each definition applies to a single entry of the matrix.
  std::string guard = "if (i8z.eq.";
  guard.append(int_field(e.i, 5)).append(".and.j8z.eq.").append(int_field(e.j, 5)).append(") ");
  guard.append(e.target).append(" =");
  write_guarded(state.program, guard, answered, expression);
}

}  // namespace vasko
