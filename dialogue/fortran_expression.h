#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vasko {

// One fixed-form FORTRAN expression as gfortran reads it: blanks outside
// character constants do not count, names and keywords are case-blind, "!"
// starts a comment. The checks speak only where gfortran would refuse the
// answer; forms they do not model (complex constants, sections and
// substrings, keyword arguments, components, array constructors, BOZ and
// Hollerith constants, named kinds, defined operators) stop the parse
// without a finding.

/// Bytes that gfortran's fixed-form reader treats in ways of its own (a tab
/// moves to a tab stop, NUL ends the line, CR and FF are skipped): the
/// checks leave an answer holding one unjudged.
inline bool read_specially(char c) { return c == '\t' || c == '\0' || c == '\r' || c == '\f'; }

/// A fault an answer check found: the 1-based column of the answer as typed
/// and a short text naming the fault, for example {12, "')' missing"}. The
/// caller puts both into its console line.
struct ExpressionFault {
  int column = 0;
  std::string text;
};

/// The leftmost fault of one answer that goes into the program as an
/// expression, or nothing when the answer is valid, blank, or uses a form the
/// check does not model. Linear in the answer's length for any bytes.
std::optional<ExpressionFault> check_expression(std::string_view answer);

// ---- The syntax tree, shared by the check and the constant evaluator --------

/// What a node of the tree stands for.
enum class ExpressionNodeKind {
  kInteger,    ///< integer constant
  kReal,       ///< real constant (E, D or Q exponent or none)
  kLogical,    ///< .true. or .false.
  kCharacter,  ///< character constant
  kName,       ///< a name on its own
  kReference,  ///< a function call or an array element: name(arguments)
  kUnary,      ///< + - .not. applied to one operand
  kBinary,     ///< an operator between two operands
};

/// The operators, both spellings of a relational operator being one.
enum class ExpressionOperator {
  kNone,
  kPlus,
  kMinus,
  kTimes,
  kDivide,
  kPower,
  kConcatenate,
  kLess,
  kLessEqual,
  kEqual,
  kNotEqual,
  kGreater,
  kGreaterEqual,
  kNot,
  kAnd,
  kOr,
  kEquivalent,
  kNotEquivalent,
};

/// One node; operands are indexes into the tree's node list.
struct ExpressionNode {
  ExpressionNodeKind kind = ExpressionNodeKind::kName;
  ExpressionOperator op = ExpressionOperator::kNone;  ///< kUnary and kBinary
  /// Numbers: the digits, point, exponent letter and sign in lower case
  /// ("1.5d-3"); logicals: "true" or "false"; names and references: the name
  /// in lower case; character constants: the text between the quotes, a
  /// doubled quote left doubled.
  std::string text;
  bool has_kind = false;       ///< a constant with a kind suffix ("1.0_8")
  bool parenthesized = false;  ///< written in parentheses of its own
  std::vector<int> operands;   ///< 1 for kUnary, 2 for kBinary, the arguments of kReference
};

/// How a parse ended.
enum class ExpressionVerdict {
  kValid,       ///< `nodes` holds the tree, `root` its top
  kFault,       ///< `fault` names the leftmost fault
  kUnmodelled,  ///< a form the parser does not model: nothing can be said
  kEmpty,       ///< nothing but blanks and a comment
};

/// The result of parse_expression.
struct ParsedExpression {
  ExpressionVerdict verdict = ExpressionVerdict::kEmpty;
  std::vector<ExpressionNode> nodes;
  int root = -1;
  ExpressionFault fault;
};

/// Parses one answer as a fixed-form FORTRAN expression.
ParsedExpression parse_expression(std::string_view answer);

}  // namespace vasko
