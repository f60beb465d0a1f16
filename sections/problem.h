#pragma once

namespace vasko {

// What every generator has fixed about the problem once the problem-type
// dialogue is over, and the message numbers that depend on it.

/// The problem kind chosen in the problem-type dialogue; the values are the
/// answers to message 11.
enum class ProblemKind { kSteadyState = 1, kTimeDependent = 2, kEigenvalue = 3 };

/// The answers of the problem-type dialogue that later sections depend on.
struct ProblemType {
  ProblemKind kind = ProblemKind::kSteadyState;  ///< the answer to message 11
  bool linear = true;     ///< the answer to message 18; always true for an eigenvalue problem
  bool adaptive = false;  ///< time-dependent problems: the answer to message 19
};

/// The equation group g = min(NEQN, 4) - 1 (0..3), added to the numbers of the
/// messages that depend on the number of equations. Writes nothing.
inline int equation_group(int neqn) { return (neqn < 4 ? neqn : 4) - 1; }

/// What every generator has fixed once the unknowns are named and the
/// Jacobian choice is made; each generator keeps its own further answers
/// beside it.
struct GeneratorState {
  ProblemType type{};
  int neqn = 1;
  int loop_label = 0;  ///< the problem-loop label
  bool fdiff = false;  ///< FDIFF: the Jacobian by finite differences

  /// The equation group of NEQN.
  int group() const { return equation_group(neqn); }
  /// Jacobian entries are asked for a nonlinear problem without FDIFF.
  bool asks_jacobian() const { return !type.linear && !fdiff; }
};

/// A message number that depends on the problem kind.
struct KindMessages {
  int steady_state = 0;
  int time_dependent = 0;
  int eigenvalue = 0;

  /// The number for `kind`. Writes nothing.
  int for_kind(ProblemKind kind) const {
    switch (kind) {
      case ProblemKind::kSteadyState:
        return steady_state;
      case ProblemKind::kTimeDependent:
        return time_dependent;
      default:
        return eigenvalue;
    }
  }
};

}  // namespace vasko
