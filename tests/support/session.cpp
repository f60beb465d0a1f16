/*
 * Records a dialogue as an ordered list of answers, pauses and switch lines, and derives from it
 * what a test types and what echo it expects. The builder methods append entries and return the
 * session for chaining. The same list can be typed whole at the console, or split into a script of
 * answers and a console of pauses. The methods that add slips or help return a changed copy, and
 * repeat the pauses a question waits at each time it is asked again. Jacobian tables produce their
 * answers, program lines and questions through one shared walk, which keeps the three in step.
 */
#include "tests/support/session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/driver_formats.h"
#include "tests/support/expected_text.h"

namespace vasko::testing {

// The text is kept whole and goes to the console uncut; the width matters only later, when the
// echo is built or an expression is recognized by it.
Session& Session::add(const std::string& text, std::size_t width) {
  entries_.push_back({Kind::kAnswer, text, width});
  return *this;
}

Session& Session::yes_no(const std::string& answer) { return add(answer, kYesNoWidth); }
Session& Session::integer(const std::string& answer) { return add(answer, kLineWidth); }
Session& Session::expression(const std::string& answer) { return add(answer, kExpressionWidth); }
Session& Session::title(const std::string& answer) { return add(answer, kTitleWidth); }
Session& Session::parameter_name(const std::string& answer) { return add(answer, kParameterNameWidth); }
Session& Session::unknown_name(const std::string& answer) { return add(answer, kUnknownNameWidth); }
Session& Session::function_name(const std::string& answer) { return add(answer, kFunctionNameWidth); }

Session& Session::expressions(const std::vector<std::string>& answers) {
  for (const std::string& answer : answers) expression(answer);
  return *this;
}

Session& Session::fortran_block(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) add(line, kLineWidth);
  // A blank answer ends the block, even when no lines are given.
  return add("", kLineWidth);
}

Session& Session::pause(const std::string& line) {
  entries_.push_back({Kind::kPause, line, 0});
  return *this;
}

Session& Session::spare_pauses(std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) pause();
  return *this;
}

Session& Session::script_switch(const std::string& line) {
  entries_.push_back({Kind::kSwitch, line, 0});
  return *this;
}

Session& Session::time_dependent_problem(const TimeDependentProblem& problem) {
  integer("2").expression(problem.t0).expression(problem.tf);
  yes_no(problem.linear ? "y" : "n").yes_no(problem.adaptive ? "y" : "n");
  // Adaptive steps take precedence: the tolerance is then answered and the no-update question is
  // left out, even for a linear problem. A problem that is neither adaptive nor linear gets
  // neither answer.
  if (problem.adaptive) {
    expression(problem.toler);
  } else if (problem.linear) {
    yes_no(problem.no_update ? "y" : "n");
  }
  return expression(problem.nsteps).yes_no(problem.crank_nicolson ? "y" : "n");
}

Session& Session::then(const Session& more) {
  entries_.insert(entries_.end(), more.entries_.begin(), more.entries_.end());
  return *this;
}

std::string Session::console() const { return console(entries_.size()); }

std::string Session::console(std::size_t count) const {
  std::string text;
  // A count beyond the entries throws through at(), whereas first() and after() clamp it.
  for (std::size_t k = 0; k < count; ++k) text += entries_.at(k).text + "\n";
  return text;
}

std::vector<std::string> Session::console_lines() const {
  std::vector<std::string> lines;
  for (const Entry& entry : entries_) lines.push_back(entry.text);
  return lines;
}

Session Session::after(std::size_t count) const {
  Session rest;
  rest.entries_.assign(entries_.begin() + static_cast<std::ptrdiff_t>(std::min(count, entries_.size())),
                       entries_.end());
  return rest;
}

std::size_t Session::answers_in_first(std::size_t count) const {
  std::size_t answers = 0;
  for (std::size_t k = 0; k < count; ++k) answers += is_answer(k) ? 1 : 0;
  return answers;
}

// Keeps the answers only; pauses go to replay_console, and switch lines go to neither.
std::string Session::script() const {
  std::string text;
  for (const Entry& entry : entries_) {
    if (entry.kind == Kind::kAnswer) text += entry.text + "\n";
  }
  return text;
}

std::string Session::replay_console(const std::string& switch_line) const {
  std::string text = switch_line + "\n";
  for (const Entry& entry : entries_) {
    if (entry.kind == Kind::kPause) text += entry.text + "\n";
  }
  return text;
}

std::string Session::echo() const { return echo_of_first(entries_.size()); }

// Taking back: the sessions with slips take back only questions answered in
// one line, so "#<" takes back the last answer given.
std::string Session::echo_of_first(std::size_t count) const {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < count; ++k) {
    const Entry& entry = entries_.at(k);
    // The answer is cut to its field before padding, so "abcdef" in a field of 4 gives "abcd".
    if (entry.kind == Kind::kAnswer) lines.push_back(pad(entry.text.substr(0, entry.width), entry.width) + "\n");
    // Other switch lines leave the echo as it is. Answers A and B, then "#<" and C, echo as A and
    // C.
    if (entry.kind == Kind::kSwitch && entry.text == "#<" && !lines.empty()) lines.pop_back();
  }
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

Session Session::first(std::size_t count) const {
  Session head;
  head.entries_.assign(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(std::min(count, entries_.size())));
  return head;
}

Session Session::with_console_line(std::size_t index, const std::string& text) const {
  Session copy = *this;
  copy.entries_.at(index).text = text;
  return copy;
}

// Walks back to the previous answer, passing over switch lines without collecting them. For
// answer, pause, switch, pause, answer, index 4 gives 1 and 3; inserting at the front keeps them
// in ascending order. Index 0 gives none.
std::vector<std::size_t> Session::pauses_before(std::size_t index) const {
  std::vector<std::size_t> pauses;
  for (std::size_t k = index; k-- > 0 && entries_[k].kind != Kind::kAnswer;) {
    if (entries_[k].kind == Kind::kPause) pauses.insert(pauses.begin(), k);
  }
  return pauses;
}

// True only if the next count answers are all non-blank expressions with no switch line among or
// just before them. A session that ends too early gives false.
bool Session::takes_slips_at(std::size_t index, std::size_t count) const {
  std::size_t answers = 0;
  for (std::size_t k = index; k < entries_.size() && answers < count; ++k) {
    const Entry& e = entries_[k];
    if (e.kind == Kind::kSwitch) return false;
    if (e.kind == Kind::kPause) continue;
    // An expression is taken whenever it is not blank; a blank line before
    // it may have been refused by the same prompt.
    if (e.width != kExpressionWidth || e.text.find_first_not_of(' ') == std::string::npos) return false;
    // Steps back over pauses to the entry before them. If there is none, the unsigned index wraps
    // to its largest value, so the tests of before < k below fail and no entry is read.
    std::size_t before = k;
    while (before-- > 0 && entries_[before].kind == Kind::kPause) {
    }
    if (before < k && entries_[before].kind == Kind::kSwitch) return false;
    if (before < k && entries_[before].kind == Kind::kAnswer && entries_[before].width == kExpressionWidth &&
        entries_[before].text.find_first_not_of(' ') == std::string::npos) {
      return false;
    }
    ++answers;
  }
  return answers == count;
}

// For answer A, pause, answer B and slips x, y at index 0, the result is x, pause, y, "#<", pause,
// "#<", A, pause, B. Each slip is taken back, so the echo is the same as without slips.
Session Session::with_slips(std::size_t index, const std::vector<std::string>& slips) const {
  // The answers the slips stand for, with the pauses before each.
  std::vector<std::size_t> answers;
  // Fewer answers than slips from here on makes at() throw.
  for (std::size_t k = index; answers.size() < slips.size(); ++k) {
    if (entries_.at(k).kind == Kind::kAnswer) answers.push_back(k);
  }
  Session copy;
  copy.entries_.assign(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t s = 0; s < slips.size(); ++s) {
    if (s > 0) {
      for (std::size_t p : pauses_before(answers[s])) copy.entries_.push_back(entries_[p]);
    }
    copy.entries_.push_back({Kind::kAnswer, slips[s], entries_[answers[s]].width});
  }
  // Taken back from the last: each "#<" asks the question again, which
  // waits at the pauses before it again.
  for (std::size_t s = slips.size(); s-- > 0;) {
    copy.entries_.push_back({Kind::kSwitch, "#<", 0});
    for (std::size_t p : pauses_before(answers[s])) copy.entries_.push_back(entries_[p]);
  }
  copy.entries_.insert(copy.entries_.end(), entries_.begin() + static_cast<std::ptrdiff_t>(answers.front()),
                       entries_.end());
  return copy;
}

// Pause, A with index 1 becomes pause, "#?", pause, A: the question is asked again and waits at
// its pauses once more.
Session Session::with_help_again(std::size_t index) const {
  Session copy;
  copy.entries_.assign(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(index));
  copy.entries_.push_back({Kind::kSwitch, "#?", 0});
  for (std::size_t p : pauses_before(index)) copy.entries_.push_back(entries_[p]);
  copy.entries_.insert(copy.entries_.end(), entries_.begin() + static_cast<std::ptrdiff_t>(index), entries_.end());
  return copy;
}

DriverRun run_typed(const DriverSandbox& sandbox, const Session& session) {
  return sandbox.run(session.console());
}

DriverRun run_replayed(const DriverSandbox& sandbox, const Session& session, const std::string& switch_line) {
  // The script must be written before the run starts, since the console then holds only the switch
  // line and the pauses.
  sandbox.write_work_file("vasko.in", session.script());
  return sandbox.run(session.replay_console(switch_line));
}

void expect_complete_run(const DriverSandbox& sandbox, const DriverRun& run, const Session& session) {
  expect_complete_program(sandbox, run);
  // A mismatch is recorded without stopping the test, so run_complete still returns its run.
  EXPECT_EQ(run.echo, session.echo());
}

namespace {

// Calls each(quantity, variable, i, j) for every entry of the table in the
// order the dialogue asks them.
template <typename Each>
void for_each_entry(const JacobianTable& t, Each each) {
  const int n = static_cast<int>(t.unknowns.size());
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (const JacobianRow& row : t.rows) {
        // A single unknown leaves the equation number off the name. The factors and offsets map i
        // and j to table positions: factor 2 and offset -1 turn 1, 2 into 1, 3.
        each(row.name + (n > 1 ? std::to_string(i) : ""),
             t.unknowns[static_cast<std::size_t>(j - 1)] + row.suffix, row.i_factor * i + row.i_offset,
             row.j_factor * j + row.j_offset);
      }
    }
  }
}

// The first match wins; an entry without an answer yields a blank one, both typed in session() and
// passed on in expected().
std::string answer_of(const JacobianTable& t, const std::string& entry) {
  for (const auto& [e, a] : t.answers) {
    if (e == entry) return a;
  }
  return "";
}

}  // namespace

Session JacobianTable::session() const {
  Session s;
  for_each_entry(*this, [&](const std::string& q, const std::string& v, int, int) {
    s.expression(answer_of(*this, q + "." + v));
  });
  return s;
}

Lines JacobianTable::expected(bool asked) const {
  Lines lines;
  for_each_entry(*this, [&](const std::string& q, const std::string& v, int i, int j) {
    // With asked false, the table's answers are ignored and each entry is expected as if left
    // blank.
    const Lines entry = jacobian_entry(q + "." + v, i, j, target, asked ? answer_of(*this, q + "." + v) : "");
    lines.insert(lines.end(), entry.begin(), entry.end());
  });
  return lines;
}

Lines JacobianTable::questions() const {
  Lines lines;
  for_each_entry(*this, [&](const std::string& q, const std::string& v, int, int) {
    const Lines question = jacobian_question(q, v);
    lines.insert(lines.end(), question.begin(), question.end());
  });
  return lines;
}

// Pointers keep the list from copying whole sessions; each must be non-null, as it is dereferenced
// unchecked.
Session joined(std::initializer_list<const Session*> parts) {
  Session all;
  for (const Session* part : parts) all.then(*part);
  return all;
}

DriverRun run_complete(const DriverSandbox& sandbox, const Session& session) {
  const DriverRun run = run_typed(sandbox, session);
  expect_complete_run(sandbox, run, session);
  return run;
}

}  // namespace vasko::testing
