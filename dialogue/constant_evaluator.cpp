#include "dialogue/constant_evaluator.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "dialogue/fortran_expression.h"

namespace vasko {

namespace {

constexpr std::int64_t kIntegerHigh = 2147483647;
constexpr std::int64_t kIntegerLow = -kIntegerHigh - 1;

// A value with FORTRAN's type: integer or real.
struct Number {
  bool integer = false;
  std::int64_t i = 0;
  double r = 0;
  double real() const { return integer ? static_cast<double>(i) : r; }
};

using Value = std::optional<Number>;
using Arguments = std::vector<Number>;

Value integer(std::int64_t v) {
  if (v < kIntegerLow || v > kIntegerHigh) return std::nullopt;
  return Number{.integer = true, .i = v};
}

Value real(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return Number{.integer = false, .r = v};
}

// Cut towards zero, as an assignment to an integer does.
Value truncated(double v) {
  if (!std::isfinite(v) || std::trunc(v) < static_cast<double>(kIntegerLow) ||
      std::trunc(v) > static_cast<double>(kIntegerHigh))
    return std::nullopt;
  return integer(static_cast<std::int64_t>(std::trunc(v)));
}

Value integer_constant(const std::string& digits) {
  std::int64_t v = 0;
  for (const char c : digits) {
    v = v * 10 + (c - '0');
    if (v > kIntegerHigh) return std::nullopt;
  }
  return integer(v);
}

// An E exponent (or none) is default real, whose range is single precision.
Value real_constant(std::string text) {
  bool single = true;
  for (char& c : text) {
    if (c == 'd' || c == 'q') {
      single = false;
      c = 'e';
    }
  }
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (single && std::fabs(v) > FLT_MAX) return std::nullopt;
  return real(v);
}

Value integer_power(std::int64_t base, std::int64_t exponent) {
  if (exponent < 0) {
    if (base == 0) return std::nullopt;  // division by zero
    if (base == 1) return integer(1);
    if (base == -1) return integer(exponent % 2 == 0 ? 1 : -1);
    return integer(0);
  }
  if (base == 0 || base == 1) return integer(exponent == 0 ? 1 : base);
  if (base == -1) return integer(exponent % 2 == 0 ? 1 : -1);
  std::int64_t result = 1;
  for (std::int64_t k = 0; k < exponent; ++k) {
    result *= base;  // |base| >= 2: out of range within 32 steps
    if (result < kIntegerLow || result > kIntegerHigh) return std::nullopt;
  }
  return integer(result);
}

Value arithmetic(ExpressionOperator op, const Number& a, const Number& b) {
  if (a.integer && b.integer) {
    switch (op) {
      case ExpressionOperator::kPlus:
        return integer(a.i + b.i);
      case ExpressionOperator::kMinus:
        return integer(a.i - b.i);
      case ExpressionOperator::kTimes:
        return integer(a.i * b.i);
      case ExpressionOperator::kDivide:
        if (b.i == 0) return std::nullopt;
        return integer(a.i / b.i);  // C++ truncates towards zero, as FORTRAN does
      case ExpressionOperator::kPower:
        return integer_power(a.i, b.i);
      default:
        return std::nullopt;
    }
  }
  const double x = a.real();
  const double y = b.real();
  switch (op) {
    case ExpressionOperator::kPlus:
      return real(x + y);
    case ExpressionOperator::kMinus:
      return real(x - y);
    case ExpressionOperator::kTimes:
      return real(x * y);
    case ExpressionOperator::kDivide:
      if (y == 0) return std::nullopt;
      return real(x / y);
    case ExpressionOperator::kPower:
      // A negative base takes only an integer power; zero no negative one.
      if ((x < 0 && !b.integer) || (x == 0 && y < 0)) return std::nullopt;
      return real(std::pow(x, y));
    default:
      return std::nullopt;
  }
}

// ---- Intrinsics ---------------------------------------------------------------

enum class Takes { kReal, kInteger, kEither };  // every argument, all of one type
enum class Gives { kSame, kReal, kInteger };    // the result, from the type of the value applied

struct Intrinsic {
  std::string_view name;
  Takes takes;
  int count;  // arguments; 0 for two or more
  Gives gives;
  Value (*apply)(const Arguments&);
};

Value real_if(bool in_domain, double v) { return in_domain ? real(v) : std::nullopt; }

Value extreme(const Arguments& a, bool greatest) {
  Number best = a[0];
  for (const Number& n : a) {
    if (greatest ? n.real() > best.real() : n.real() < best.real()) best = n;
  }
  return best;
}

Value first(const Arguments& a) { return a[0]; }
Value sine(const Arguments& a) { return real(std::sin(a[0].r)); }
Value cosine(const Arguments& a) { return real(std::cos(a[0].r)); }
Value tangent(const Arguments& a) { return real(std::tan(a[0].r)); }
Value arc_sine(const Arguments& a) { return real_if(std::fabs(a[0].r) <= 1, std::asin(a[0].r)); }
Value arc_cosine(const Arguments& a) { return real_if(std::fabs(a[0].r) <= 1, std::acos(a[0].r)); }
Value arc_tangent(const Arguments& a) { return real(std::atan(a[0].r)); }
Value arc_tangent2(const Arguments& a) {
  return real_if(a[0].r != 0 || a[1].r != 0, std::atan2(a[0].r, a[1].r));
}
Value hyperbolic_sine(const Arguments& a) { return real(std::sinh(a[0].r)); }
Value hyperbolic_cosine(const Arguments& a) { return real(std::cosh(a[0].r)); }
Value hyperbolic_tangent(const Arguments& a) { return real(std::tanh(a[0].r)); }
Value exponential(const Arguments& a) { return real(std::exp(a[0].r)); }
Value logarithm(const Arguments& a) { return real_if(a[0].r > 0, std::log(a[0].r)); }
Value logarithm10(const Arguments& a) { return real_if(a[0].r > 0, std::log10(a[0].r)); }
Value square_root(const Arguments& a) { return real_if(a[0].r >= 0, std::sqrt(a[0].r)); }
Value absolute(const Arguments& a) {
  return a[0].integer ? integer(std::abs(a[0].i)) : real(std::fabs(a[0].r));
}
Value minimum(const Arguments& a) { return extreme(a, false); }
Value maximum(const Arguments& a) { return extreme(a, true); }
Value modulo(const Arguments& a) {
  if (a[1].real() == 0) return std::nullopt;
  return a[0].integer ? integer(a[0].i % a[1].i) : real(std::fmod(a[0].r, a[1].r));
}
Value transfer_sign(const Arguments& a) {
  if (a[0].integer) return integer(a[1].i >= 0 ? std::abs(a[0].i) : -std::abs(a[0].i));
  return real(std::copysign(std::fabs(a[0].r), a[1].r));
}
Value nearest(const Arguments& a) { return real(std::round(a[0].r)); }

constexpr Intrinsic kIntrinsics[] = {
    {"sin", Takes::kReal, 1, Gives::kSame, sine},
    {"dsin", Takes::kReal, 1, Gives::kSame, sine},
    {"cos", Takes::kReal, 1, Gives::kSame, cosine},
    {"dcos", Takes::kReal, 1, Gives::kSame, cosine},
    {"tan", Takes::kReal, 1, Gives::kSame, tangent},
    {"dtan", Takes::kReal, 1, Gives::kSame, tangent},
    {"asin", Takes::kReal, 1, Gives::kSame, arc_sine},
    {"dasin", Takes::kReal, 1, Gives::kSame, arc_sine},
    {"acos", Takes::kReal, 1, Gives::kSame, arc_cosine},
    {"dacos", Takes::kReal, 1, Gives::kSame, arc_cosine},
    {"atan", Takes::kReal, 1, Gives::kSame, arc_tangent},
    {"datan", Takes::kReal, 1, Gives::kSame, arc_tangent},
    {"atan2", Takes::kReal, 2, Gives::kSame, arc_tangent2},
    {"datan2", Takes::kReal, 2, Gives::kSame, arc_tangent2},
    {"sinh", Takes::kReal, 1, Gives::kSame, hyperbolic_sine},
    {"dsinh", Takes::kReal, 1, Gives::kSame, hyperbolic_sine},
    {"cosh", Takes::kReal, 1, Gives::kSame, hyperbolic_cosine},
    {"dcosh", Takes::kReal, 1, Gives::kSame, hyperbolic_cosine},
    {"tanh", Takes::kReal, 1, Gives::kSame, hyperbolic_tangent},
    {"dtanh", Takes::kReal, 1, Gives::kSame, hyperbolic_tangent},
    {"exp", Takes::kReal, 1, Gives::kSame, exponential},
    {"dexp", Takes::kReal, 1, Gives::kSame, exponential},
    {"log", Takes::kReal, 1, Gives::kSame, logarithm},
    {"alog", Takes::kReal, 1, Gives::kSame, logarithm},
    {"dlog", Takes::kReal, 1, Gives::kSame, logarithm},
    {"log10", Takes::kReal, 1, Gives::kSame, logarithm10},
    {"alog10", Takes::kReal, 1, Gives::kSame, logarithm10},
    {"dlog10", Takes::kReal, 1, Gives::kSame, logarithm10},
    {"sqrt", Takes::kReal, 1, Gives::kSame, square_root},
    {"dsqrt", Takes::kReal, 1, Gives::kSame, square_root},
    {"abs", Takes::kEither, 1, Gives::kSame, absolute},
    {"iabs", Takes::kInteger, 1, Gives::kSame, absolute},
    {"dabs", Takes::kReal, 1, Gives::kSame, absolute},
    {"min", Takes::kEither, 0, Gives::kSame, minimum},
    {"min0", Takes::kInteger, 0, Gives::kSame, minimum},
    {"amin0", Takes::kInteger, 0, Gives::kReal, minimum},
    {"min1", Takes::kReal, 0, Gives::kInteger, minimum},
    {"amin1", Takes::kReal, 0, Gives::kSame, minimum},
    {"dmin1", Takes::kReal, 0, Gives::kSame, minimum},
    {"max", Takes::kEither, 0, Gives::kSame, maximum},
    {"max0", Takes::kInteger, 0, Gives::kSame, maximum},
    {"amax0", Takes::kInteger, 0, Gives::kReal, maximum},
    {"max1", Takes::kReal, 0, Gives::kInteger, maximum},
    {"amax1", Takes::kReal, 0, Gives::kSame, maximum},
    {"dmax1", Takes::kReal, 0, Gives::kSame, maximum},
    {"mod", Takes::kEither, 2, Gives::kSame, modulo},
    {"amod", Takes::kReal, 2, Gives::kSame, modulo},
    {"dmod", Takes::kReal, 2, Gives::kSame, modulo},
    {"sign", Takes::kEither, 2, Gives::kSame, transfer_sign},
    {"isign", Takes::kInteger, 2, Gives::kSame, transfer_sign},
    {"dsign", Takes::kReal, 2, Gives::kSame, transfer_sign},
    {"float", Takes::kInteger, 1, Gives::kReal, first},
    {"dble", Takes::kEither, 1, Gives::kReal, first},
    {"real", Takes::kEither, 1, Gives::kReal, first},
    {"sngl", Takes::kReal, 1, Gives::kSame, first},
    {"int", Takes::kEither, 1, Gives::kInteger, first},
    {"ifix", Takes::kReal, 1, Gives::kInteger, first},
    {"idint", Takes::kReal, 1, Gives::kInteger, first},
    {"nint", Takes::kReal, 1, Gives::kInteger, nearest},
    {"idnint", Takes::kReal, 1, Gives::kInteger, nearest},
};

Value call(std::string_view name, const Arguments& arguments) {
  for (const Intrinsic& f : kIntrinsics) {
    if (f.name != name) continue;
    const bool count_fits = f.count == 0 ? arguments.size() >= 2 : arguments.size() == std::size_t(f.count);
    if (!count_fits) return std::nullopt;
    for (const Number& a : arguments) {
      const bool type_fits = f.takes == Takes::kEither ? a.integer == arguments[0].integer
                                                       : a.integer == (f.takes == Takes::kInteger);
      if (!type_fits) return std::nullopt;
    }
    const Value v = f.apply(arguments);
    if (!v || f.gives == Gives::kSame) return v;
    return f.gives == Gives::kReal ? real(v->real()) : truncated(v->real());
  }
  return std::nullopt;  // a user function or an array element
}

Value name_value(const std::string& name, const ConstantLookup& lookup) {
  if (name == "pi") return real(std::numbers::pi);
  const std::optional<double> v = lookup(name);
  if (!v) return std::nullopt;
  // Implicit typing: I to N are integers.
  return name[0] >= 'i' && name[0] <= 'n' ? truncated(*v) : real(*v);
}

// Operands precede their node in the list, so one pass in order values every
// node without recursion, however deep the tree.
Value evaluate(const ParsedExpression& parsed, const ConstantLookup& lookup) {
  std::vector<Value> values(parsed.nodes.size());
  for (std::size_t k = 0; k < parsed.nodes.size(); ++k) {
    const ExpressionNode& node = parsed.nodes[k];
    Arguments operands;
    bool known = true;
    for (const int o : node.operands) {
      if (values[static_cast<std::size_t>(o)]) {
        operands.push_back(*values[static_cast<std::size_t>(o)]);
      } else {
        known = false;
      }
    }
    if (!known || node.has_kind) continue;
    switch (node.kind) {
      case ExpressionNodeKind::kInteger:
        values[k] = integer_constant(node.text);
        break;
      case ExpressionNodeKind::kReal:
        values[k] = real_constant(node.text);
        break;
      case ExpressionNodeKind::kName:
        values[k] = name_value(node.text, lookup);
        break;
      case ExpressionNodeKind::kReference:
        values[k] = call(node.text, operands);
        break;
      case ExpressionNodeKind::kUnary:
        if (node.op == ExpressionOperator::kMinus) {
          values[k] = operands[0].integer ? integer(-operands[0].i) : real(-operands[0].r);
        } else if (node.op == ExpressionOperator::kPlus) {
          values[k] = operands[0];
        }
        break;
      case ExpressionNodeKind::kBinary:
        values[k] = arithmetic(node.op, operands[0], operands[1]);
        break;
      default:  // logical and character constants
        break;
    }
  }
  return parsed.root >= 0 ? values[static_cast<std::size_t>(parsed.root)] : std::nullopt;
}

std::optional<double> as_double(const Value& v) {
  if (!v) return std::nullopt;
  return v->real();
}

}  // namespace

std::optional<double> evaluate_constant(std::string_view expression, const ConstantLookup& lookup) {
  const ParsedExpression parsed = parse_expression(expression);
  if (parsed.verdict != ExpressionVerdict::kValid) return std::nullopt;
  return as_double(evaluate(parsed, lookup));
}

namespace {

// The plain constant a parsed answer is: a number, with one sign at most,
// neither in parentheses nor with a kind.
std::optional<PlainConstant> plain_of(const ParsedExpression& parsed) {
  if (parsed.verdict != ExpressionVerdict::kValid) return std::nullopt;
  const ExpressionNode* node = &parsed.nodes[static_cast<std::size_t>(parsed.root)];
  if (node->kind == ExpressionNodeKind::kUnary && node->op != ExpressionOperator::kNot &&
      !node->parenthesized)
    node = &parsed.nodes[static_cast<std::size_t>(node->operands[0])];
  if ((node->kind != ExpressionNodeKind::kInteger && node->kind != ExpressionNodeKind::kReal) ||
      node->parenthesized)
    return std::nullopt;
  const std::optional<double> value =
      as_double(evaluate(parsed, [](std::string_view) { return std::optional<double>(); }));
  if (!value) return std::nullopt;
  ConstantType type = ConstantType::kInteger;
  if (node->kind == ExpressionNodeKind::kReal) {
    type = node->text.find_first_of("dq") == std::string::npos ? ConstantType::kReal
                                                               : ConstantType::kDoublePrecision;
  }
  return PlainConstant{*value, type};
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters of a plain constant that count: no blanks, no comment.
std::string significant(std::string_view answer) {
  std::string text;
  for (const char c : answer.substr(0, answer.find('!'))) {
    if (c != ' ') text.push_back(c);
  }
  return text;
}

// The position of the last character that is not a blank, or npos. Most
// of a 65-column answer is trailing blanks: they are passed eight at a time.
std::size_t last_not_blank(std::string_view text) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020u;
  std::size_t end = text.size();
  while (end >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + end - 8, 8);
    if (word != kBlanks) break;
    end -= 8;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return end == 0 ? std::string_view::npos : end - 1;
}

bool is_exponent_letter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Eight characters read as one little-endian word: whether all are digits,
// and the number they make. A grid line is typed with nine digits or more,
// so its mantissa takes one or two steps rather than a step per digit.
bool eight_digits(std::uint64_t word) {
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0u;
  constexpr std::uint64_t kThrees = 0x3030303030303030u;
  // '0'..'9' is 0x30..0x39: a high nibble of 3, and one that stays 3 when
  // 6 is added to the low one.
  return (word & kHighNibbles) == kThrees && ((word + 0x0606060606060606u) & kHighNibbles) == kThrees;
}

std::uint64_t eight_digits_value(std::uint64_t word) {
  word -= 0x3030303030303030u;
  word = word * 10 + (word >> 8);  // pairs of digits in every other byte
  constexpr std::uint64_t kPairs = 0x000000FF000000FFu;
  return (((word & kPairs) * (100 + (1000000ull << 32))) + (((word >> 16) & kPairs) * (1 + (10000ull << 32)))) >>
         32;
}

// The value of a decimal mantissa of at most 19 digits times ten to
// `exponent`, exactly rounded: both are exact doubles when the mantissa is
// below 2^53 and the power within 10^22, so one multiplication or division
// rounds once. Nothing when that does not hold.
std::optional<double> exactly_rounded(std::uint64_t mantissa, int exponent) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return std::nullopt;
  const double m = static_cast<double>(mantissa);
  return exponent >= 0 ? m * kPowers[exponent] : m / kPowers[-exponent];
}

// A number without blanks or comment: [sign] digits [. digits] [E|D [sign]
// digits] with at least one digit before the exponent, which the parser
// would find no fault in; it puts the constant plain_of gives, if any, into
// `judged`, with `text` as its shown_in_answer. False for any other text.
bool judge_compact_number(std::string_view text, JudgedExpression& judged) {
  const std::size_t n = text.size();
  std::size_t p = 0;
  const bool negative = p < n && text[p] == '-';
  if (p < n && (text[p] == '+' || text[p] == '-')) ++p;
  const std::size_t first_digit = p;
  // Leading zeros leave the mantissa 0. More than 19 digits may not fit in
  // 64 bits: such a mantissa is left to the exact conversion below.
  std::uint64_t mantissa = 0;
  const auto take_digits = [&] {
    const std::size_t from = p;
    if constexpr (std::endian::native == std::endian::little) {
      while (n - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + p, 8);
        if (!eight_digits(word)) break;
        mantissa = mantissa * 100000000 + eight_digits_value(word);
        p += 8;
      }
    }
    for (; p < n; ++p) {
      const auto digit = static_cast<unsigned>(text[p] - '0');
      if (digit > 9) break;
      mantissa = mantissa * 10 + digit;
    }
    return p - from;
  };
  std::size_t digits = take_digits();
  const bool has_point = p < n && text[p] == '.';
  int scale = 0;  // digits after the point
  if (has_point) {
    ++p;
    scale = static_cast<int>(take_digits());
    digits += static_cast<std::size_t>(scale);
  }
  if (digits == 0) return false;
  const bool mantissa_complete = digits <= 19;
  const std::size_t mantissa_end = p;
  ConstantType type = has_point ? ConstantType::kReal : ConstantType::kInteger;
  int exponent = 0;
  if (p < n && is_exponent_letter(text[p])) {
    type = text[p] == 'd' || text[p] == 'D' ? ConstantType::kDoublePrecision : ConstantType::kReal;
    ++p;
    const bool negative_exponent = p < n && text[p] == '-';
    if (p < n && (text[p] == '+' || text[p] == '-')) ++p;
    const std::size_t exponent_digits = p;
    for (; p < n && is_digit(text[p]); ++p) {
      if (exponent < 100000) exponent = exponent * 10 + (text[p] - '0');
    }
    if (p == exponent_digits) return false;
    if (negative_exponent) exponent = -exponent;
  }
  if (p != n) return false;

  Value v;
  if (type == ConstantType::kInteger) {
    if (mantissa_complete) {
      v = integer(static_cast<std::int64_t>(mantissa));
    } else {
      // Beyond 19 digits only leading zeros leave an integer in range.
      const std::string_view all = text.substr(first_digit);
      const std::size_t significant_from = all.find_first_not_of('0');
      if (significant_from == std::string_view::npos) {
        v = integer(0);
      } else if (all.size() - significant_from <= 10) {
        std::int64_t value = 0;
        for (const char c : all.substr(significant_from)) value = value * 10 + (c - '0');
        v = integer(value);
      }
    }
  } else if (const std::optional<double> exact =
                 mantissa_complete ? exactly_rounded(mantissa, exponent - scale) : std::nullopt) {
    v = type == ConstantType::kReal && std::fabs(*exact) > FLT_MAX ? std::nullopt : real(*exact);
  } else {
    std::string number(text.substr(first_digit, mantissa_end - first_digit));
    number += type == ConstantType::kDoublePrecision ? 'd' : 'e';
    number += std::to_string(exponent);
    v = real_constant(number);
  }
  if (v) {
    const Value signed_value = !negative ? v : v->integer ? integer(-v->i) : real(-v->r);
    judged.plain = PlainConstant{signed_value->real(), type};
    judged.shown_in_answer = text;
  }
  return true;
}

// An answer that is a compact number once its blanks and a comment after
// "!" are dropped: the parser would find no fault and the constant plain_of
// gives. False for any other answer, which the parser then reads. A grid of
// many lines is made of such answers, so the usual one, without inner
// blanks or comment, is read in place and once.
bool judge_plain_number(std::string_view answer, std::size_t typed, JudgedExpression& judged) {
  constexpr std::size_t kLongest = 40;  // longer numbers go to the parser
  if (typed == 0) return false;
  std::size_t begin = 0;
  while (answer[begin] == ' ') ++begin;
  const std::string_view span = answer.substr(begin, typed - begin);
  if (span.size() <= kLongest && judge_compact_number(span, judged)) return true;
  if (span.find_first_of(" !") == std::string_view::npos) return false;
  char compacted[kLongest];
  std::size_t kept = 0;
  for (std::size_t i = 0; i < span.size(); ++i) {
    const char c = span[i];
    if (c == ' ') continue;
    if (c == '!') {
      for (; i < span.size(); ++i) {
        if (read_specially(span[i])) return false;
      }
      break;
    }
    if (kept == kLongest) return false;
    compacted[kept++] = c;
  }
  if (!judge_compact_number(std::string_view(compacted, kept), judged)) return false;
  judged.shown_apart.assign(judged.shown_in_answer);
  judged.shown_in_answer = {};
  return true;
}

}  // namespace

std::optional<double> plain_constant(std::string_view answer) {
  const std::optional<PlainConstant> plain = plain_of(parse_expression(answer));
  if (!plain) return std::nullopt;
  return plain->value;
}

JudgedExpression judge_expression(std::string_view answer) {
  const std::size_t last = last_not_blank(answer);
  return judge_expression(answer, last == std::string_view::npos ? 0 : last + 1);
}

JudgedExpression judge_expression(std::string_view answer, std::size_t typed) {
  JudgedExpression judged;
  if (judge_plain_number(answer, typed, judged)) return judged;
  ParsedExpression parsed = parse_expression(answer);
  if (parsed.verdict == ExpressionVerdict::kFault) judged.fault = std::move(parsed.fault);
  judged.plain = plain_of(parsed);
  if (judged.plain) judged.shown_apart = significant(answer);
  return judged;
}

}  // namespace vasko
