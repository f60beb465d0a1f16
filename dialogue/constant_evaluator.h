#pragma once

#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/fortran_expression.h"

namespace vasko {

/// Gives the value of a name the caller knows (a global parameter whose
/// value is itself constant, say), or nothing. The name comes in lower case.
using ConstantLookup = std::function<std::optional<double>(std::string_view name)>;

/// The value of a constant FORTRAN expression, in double precision, or
/// nothing when it cannot be known. Integer operands follow FORTRAN's integer
/// arithmetic (7/2 = 3, 2**-1 = 0, mod with the sign of the first argument);
/// a name beginning with I to N is an integer, its looked-up value cut
/// towards zero as an assignment would. Known: numbers, pi, names the lookup
/// gives, + - * / **, parentheses and the intrinsics sin cos tan asin acos
/// atan atan2 sinh cosh tanh exp log log10 sqrt abs min max mod sign with
/// their D-forms (dsin ... dsqrt, dabs, dmin1, dmax1, dmod, dsign), alog
/// alog10 amod amin0 amax0 amin1 amax1 min0 max0 min1 max1 iabs isign, and
/// the conversions float dble real sngl int ifix idint nint idnint. Anything
/// else (an unknown name, a user function, an argument of the wrong type, a
/// domain error, division by zero, an integer beyond 32 bits, a constant
/// beyond its kind) gives nothing. Kinds are not told apart: single and
/// double precision constants are both taken in double.
std::optional<double> evaluate_constant(std::string_view expression, const ConstantLookup& lookup);

/// The value of an answer that is a plain, optionally signed, integer or
/// real constant ("2", "-0.5", "1.D0", " + 3 "), blanks not counting; nothing
/// for anything else (a name, an expression, a kind suffix).
std::optional<double> plain_constant(std::string_view answer);

/// The type FORTRAN gives a constant.
enum class ConstantType {
  kInteger,          ///< no point and no exponent
  kReal,             ///< default real: an E exponent or none
  kDoublePrecision,  ///< a D (or Q) exponent
};

/// The precision of a real variable.
enum class RealPrecision { kSingle, kDouble };

/// A plain constant answer: its value (as plain_constant gives it) and type.
struct PlainConstant {
  double value = 0;                            ///< in double precision
  ConstantType type = ConstantType::kInteger;  ///< what the program makes of it

  /// The value of the constant itself: a default real is single precision.
  double own_value() const { return type == ConstantType::kReal ? to_single(value) : value; }
  /// The value a real variable of `precision` holds once assigned the
  /// constant.
  double as_assigned(RealPrecision precision) const {
    return precision == RealPrecision::kDouble ? own_value() : to_single(own_value());
  }

 private:
  // Rounded to single precision; beyond its range, an infinity.
  static double to_single(double v) {
    if (std::fabs(v) > FLT_MAX) return v > 0 ? HUGE_VAL : -HUGE_VAL;
    return static_cast<double>(static_cast<float>(v));
  }
};

/// One expression answer judged in one pass: the fault check_expression
/// finds and the constant plain_constant gives, with its type. Plain numbers,
/// the answers a large grid consists of, are read without building a tree.
struct JudgedExpression {
  std::optional<ExpressionFault> fault;  ///< as check_expression finds it
  std::optional<PlainConstant> plain;    ///< as plain_constant gives it

  /// A plain constant as typed, without blanks and comment; as long as the
  /// answer judged, where it stands there whole.
  std::string_view shown() const { return shown_apart.empty() ? shown_in_answer : shown_apart; }
  std::string_view shown_in_answer;  ///< shown() where it is a part of the answer: most are
  std::string shown_apart;           ///< shown() where it is not
};
/// Judges one answer; linear in its length for any bytes.
JudgedExpression judge_expression(std::string_view answer);
/// The same for an answer none of whose columns from `typed` on is typed
/// (Answer::typed): its trailing blanks are not looked at again.
JudgedExpression judge_expression(std::string_view answer, std::size_t typed);

}  // namespace vasko
