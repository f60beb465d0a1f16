// Complete console sessions of the built generators, shared by the tests
// that cut, pad or garble them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vasko::testing {

// Marks a console line that answers a "[RETURN]" pause: read from the
// console like an answer, but never logged.
inline const char* const kPause = "\x01pause";

struct Session {
  const char* name;
  std::vector<std::string> lines;  // console lines, kPause where a pause waits
};

// Each session answers every question of one dialogue against the numbered
// catalog and ends with status 0. Refused answers ("maybe", "x", "16",
// NXGRID 1, the reserved name "pi") are part of the dialogue too: they are
// logged like accepted ones.
inline const std::vector<Session>& complete_sessions() {
  static const std::vector<Session> table = {
    {"ZeroDNonlinearSteadyWithRefusedAnswers",
     {
      "maybe", "n", "x", "0", "n", "1.0", "", "n", "1", "n", "1.0", "1", "u1", "n", "0", "n", "1.0",
      "1.0", "1.0", "n", "1.0", "0", "n"
     }},
    {"ZeroDTimeDependentDoublePrecisionWithParameters",
     {
      "n", "0", "y", "1.0", "pi", "alpha", "2.5", "", "y", "4", "2", "1.0", "1.0", "n", "n", "1.0",
      "n", "2", "u1", "u2", "n", "0", "n", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0",
      "1.0", "1.0", "n", "1.0", "1.0", "n", "n", "1.0", "1.0", "1", "1", "1", "T", "2", "1", "1.0",
      "1.0", "T", "0", "n"
     }},
    {"ZeroDComplexEigenvalue",
     {
      "n", "0", "n", "1.0", "", "n", "3", kPause, "y", "1.0", "1.0", "1.0", "1", "u1", "0", "n",
      "1.0", "1.0", "1.0", "n", "1.0", "1", "1", "T", "0", "n"
     }},
    {"OneDTimeDependentPeriodicWithEveryOutputAndAFunction",
     {
      "n", "1", "2", "n", "1.0", "", "n", "1", "5", "1.0", "1.0", "1.0", "1.0", "1.0", "2", "1.0",
      "1.0", "n", "n", "1.0", "n", "2", "u1", "u2", "n", "0", "0", "n", "1.0", "1.0", "1.0", "1.0",
      "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0",
      "1.0", "1.0", "1.0", "n", "n", "1", kPause, kPause, "1.0", "1.0", "1.0", "1.0", "1", "1.0",
      "1.0", "1", "1", "1", "1.0", "1.0", "1.0", "T", "2", "1", "1", "1.0", "1.0", "1.0", "1.0",
      "1.0", "T", "3", "1", "1.0", "1.0", "1.0", "1.0", "T", "0", "n", "y", "f", "5", "T", "1.0",
      "1", "n"
     }},
    {"OneDSteadyAfterAVariantWithFiniteDifferenceJacobian",
     {
      "y", "16", "2", kPause, "1", "2", "n", "1.0", "", "n", "3", "1.0", "1.0", "1.0", "1", "n",
      "1.0", "1", "u1", "y", "0", "0", "n", "1.0", "1.0", "n", "0", "1.0", "1.0", "1.0", "1.0", "1",
      "1.0", "1.0", "2", "1", "1", "1.0", "1.0", "T", "0", "n", "n"
     }},
    {"OneDEigenvalueWithOutputPointsFromABlock",
     {
      "n", "1", "2", "n", "1.0", "", "y", "2", "1.0", "1.0", "3", kPause, "n", "1.0", "1.0", "3",
      "u1", "u2", "u3", "0", "0", "n", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0",
      "1.0", "1.0", "1.0", "1.0", "n", "1.0", "1.0", "1.0", "n", "0", "n", "1.0", "1.0", "1.0", "n",
      "1.0", "1.0", "1.0", "n", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "-4", "      xout8z(0)=0",
      "      xout8z(1)=1", "", "0", "n", "n"
     }},
  };
  return table;
}

// Test listings show the session's name, not its bytes.
inline void PrintTo(const Session& s, std::ostream* os) { *os << s.name; }

inline bool is_pause(const std::string& line) { return line == kPause; }

// The console text of the first `count` lines.
inline std::string console_text(const Session& s, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += (is_pause(s.lines[i]) ? "" : s.lines[i]) + "\n";
  return text;
}

// Answers (lines that are not pauses) among the first `count` lines.
inline std::size_t answers_before(const Session& s, std::size_t count) {
  std::size_t answers = 0;
  for (std::size_t i = 0; i < count; ++i) answers += is_pause(s.lines[i]) ? 0 : 1;
  return answers;
}

}  // namespace vasko::testing
