/*
 * Turns a typed FORTRAN expression into a flat list of nodes, a fault with its column, or the
 * verdict that the form is not modelled. lay_out drops blanks and folds each character constant
 * into one entry, the Lexer cuts those entries into tokens on demand, and the Parser pulls one
 * token at a time while it descends through the precedence levels. The lexer refers to the layout
 * and to the answer's text, so both must outlive the parse. The first fault or unmodelled form
 * ends the parse.
 */
#include "dialogue/fortran_expression.h"

#include <cstddef>
#include <cstdio>
#include <utility>

namespace vasko {

namespace {

// gfortran's longest name.
constexpr std::size_t kLongestName = 63;
// Nesting beyond any 65-column answer; deeper input is not judged, so that
// no input can exhaust the stack.
constexpr int kDeepestNesting = 128;

// Takes an int so that the -1 from Lexer::at can be passed in; it is simply no letter.
bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
char to_lower(int c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// A character that counts: outside a character constant each non-blank
// byte; a whole character constant is one entry spanning its raw bytes.
struct Significant {
  int c = 0;  // the byte; the opening quote for a character constant
  // Counted from 1 in the raw answer, so a fault points at what was typed although blanks are
  // gone.
  int column = 0;
  // Counts raw bytes, with the quotes of a character constant included.
  std::size_t length = 1;
  bool quoted = false;
  bool closed = true;  // a character constant met its closing quote
};

struct Layout {
  std::vector<Significant> chars;
  // When set, chars is empty as well, so this must be tested before chars.empty().
  bool unmodelled = false;
  int end_column = 1;  // just after the last character that counts
};

// For "a + 'it''s'" this gives three entries, the last at column 5 with length 7, and end_column
// 12.
Layout lay_out(std::string_view answer) {
  Layout layout;
  // The whole text is searched first, so such a byte decides the verdict even inside a character
  // constant or after "!".
  for (const char c : answer) {
    if (read_specially(c)) {
      layout.unmodelled = true;
      return layout;
    }
  }
  for (std::size_t i = 0; i < answer.size(); ++i) {
    // Going through unsigned char keeps bytes from 0x80 up positive, so none can be taken for the
    // -1 of Lexer::at.
    const int c = static_cast<unsigned char>(answer[i]);
    if (c == ' ') continue;
    // A "!" inside a character constant never gets here, because the constant is skipped in one
    // step below.
    if (c == '!') break;
    Significant s;
    s.c = c;
    s.column = static_cast<int>(i) + 1;
    if (c == '\'' || c == '"') {
      std::size_t j = i + 1;
      s.quoted = true;
      s.closed = false;
      while (j < answer.size()) {
        if (answer[j] != c) {
          ++j;
        } else if (j + 1 < answer.size() && answer[j + 1] == c) {
          j += 2;  // a doubled quote stands for one
        } else {
          s.closed = true;
          ++j;
          break;
        }
      }
      // j is now just past the closing quote, or at the end of the answer when there was none.
      // Setting i to j - 1 lets the loop's own increment resume at j.
      s.length = j - i;
      i = j - 1;
    }
    // Blanks and a comment after the last entry do not move this, so a missing ")" is reported
    // right after the last thing typed.
    layout.end_column = s.column + static_cast<int>(s.length);
    layout.chars.push_back(s);
  }
  return layout;
}

enum class TokenKind {
  kInteger,
  kReal,
  kLogical,
  kCharacter,
  kName,
  kOperator,
  kLeft,
  kRight,
  kComma,
  kEnd,
  kFault,
  kUnmodelled,
  kNone,  // before the first token
};

// For "1.5D0_8" shown is the whole constant and text is "1.5d0"; has_kind records that a kind was
// given, and its digits stay in shown alone.
struct Token {
  TokenKind kind = TokenKind::kNone;
  ExpressionOperator op = ExpressionOperator::kNone;
  std::string shown;  // as typed, without blanks
  std::string text;   // ExpressionNode::text
  bool has_kind = false;
  int column = 0;
  std::string fault;  // kFault
};

struct DottedWord {
  std::string_view word;
  ExpressionOperator op;
};

// The words are in lower case because dotted() compares them with text that take() has already
// lowered. ".LT." and "<" end up as the same operator.
constexpr DottedWord kDottedOperators[] = {
    {"lt", ExpressionOperator::kLess},
    {"le", ExpressionOperator::kLessEqual},
    {"eq", ExpressionOperator::kEqual},
    {"ne", ExpressionOperator::kNotEqual},
    {"gt", ExpressionOperator::kGreater},
    {"ge", ExpressionOperator::kGreaterEqual},
    {"not", ExpressionOperator::kNot},
    {"and", ExpressionOperator::kAnd},
    {"or", ExpressionOperator::kOr},
    {"eqv", ExpressionOperator::kEquivalent},
    {"neqv", ExpressionOperator::kNotEquivalent},
};

std::string printable(int c) {
  if (c >= 0x20 && c < 0x7f) return "'" + std::string(1, static_cast<char>(c)) + "'";
  // Twelve fixed characters, two hex digits and the terminator need 15 bytes. c started as an
  // unsigned char, so two digits are enough.
  char code[16];
  std::snprintf(code, sizeof code, "character 0x%02X", static_cast<unsigned>(c));
  return code;
}

// Cuts the significant characters into tokens, one at a time.
class Lexer {
 public:
  Lexer(std::string_view answer, const Layout& layout) : answer_(answer), chars_(layout.chars) {}

  // The first entry picks the kind of token. Numbers are tried before dotted words so that ".5" is
  // not taken for the start of an operator. The end token has column 0, which is why faults at the
  // end use the parser's end_column_ instead.
  Token next() {
    if (p_ >= chars_.size()) return simple(TokenKind::kEnd, 0, 0);
    const Significant& s = chars_[p_];
    if (s.quoted) return character_constant();
    const int c = s.c;
    if (is_digit(c) || (c == '.' && is_digit(at(p_ + 1)))) return number();
    if (is_letter(c)) return name();
    if (c == '.') return dotted();
    switch (c) {
      case '+':
        return op(ExpressionOperator::kPlus, 1);
      case '-':
        return op(ExpressionOperator::kMinus, 1);
      case '*':
        // Blanks are already gone, so "* *" is the power operator just like "**".
        return at(p_ + 1) == '*' ? op(ExpressionOperator::kPower, 2) : op(ExpressionOperator::kTimes, 1);
      case '/':
        if (at(p_ + 1) == '/') return op(ExpressionOperator::kConcatenate, 2);
        if (at(p_ + 1) == '=') return op(ExpressionOperator::kNotEqual, 2);
        return op(ExpressionOperator::kDivide, 1);
      case '<':
        return at(p_ + 1) == '=' ? op(ExpressionOperator::kLessEqual, 2) : op(ExpressionOperator::kLess, 1);
      case '>':
        return at(p_ + 1) == '=' ? op(ExpressionOperator::kGreaterEqual, 2)
                                 : op(ExpressionOperator::kGreater, 1);
      case '=':
        // A lone "=" is a keyword argument.
        return at(p_ + 1) == '=' ? op(ExpressionOperator::kEqual, 2) : unmodelled();
      case '(':
        // "(/" opens an array constructor.
        return at(p_ + 1) == '/' ? unmodelled() : simple(TokenKind::kLeft, 1, s.column);
      case ')':
        return simple(TokenKind::kRight, 1, s.column);
      case ',':
        return simple(TokenKind::kComma, 1, s.column);
      case ':':  // sections and substrings
      case '%':  // components
      case '[':  // array constructors
      case ']':
      case ';':  // a second statement
        return unmodelled();
      case '_':
        return fault(s.column, "'_' cannot begin a name");
      default:
        return fault(s.column, printable(c) + " is not allowed in an expression");
    }
  }

 private:
  std::string_view answer_;
  const std::vector<Significant>& chars_;
  // Index of the next unread entry; it moves forward and never back.
  std::size_t p_ = 0;

  // The byte at index i, or -1 beyond the end and for a character constant.
  int at(std::size_t i) const { return i < chars_.size() && !chars_[i].quoted ? chars_[i].c : -1; }

  // The index just after ".word." starting at index i, or 0 when none starts there.
  std::size_t dotted_word_end(std::size_t i) const {
    // 0 can mean "none" because a real result is at least i + 3. In "1.eq.x" the word starts at
    // index 1 and the result is 5.
    if (at(i) != '.') return 0;
    std::size_t k = i + 1;
    while (is_letter(at(k))) ++k;
    return k > i + 1 && at(k) == '.' ? k + 1 : 0;
  }

  Token simple(TokenKind kind, std::size_t length, int column) {
    Token t;
    t.kind = kind;
    t.column = column;
    // Entries are read relative to p_, so p_ moves only after this loop. The caller must know that
    // length entries are left.
    for (std::size_t i = 0; i < length; ++i) t.shown += static_cast<char>(chars_[p_ + i].c);
    p_ += length;
    return t;
  }

  Token op(ExpressionOperator o, std::size_t length) {
    Token t = simple(TokenKind::kOperator, length, chars_[p_].column);
    t.op = o;
    return t;
  }

  // p_ may stay where it was, since the parser asks for no token after a fault.
  static Token fault(int column, std::string text) {
    Token t;
    t.kind = TokenKind::kFault;
    t.column = column;
    t.fault = std::move(text);
    return t;
  }

  static Token unmodelled() {
    Token t;
    t.kind = TokenKind::kUnmodelled;
    return t;
  }

  // Consumes the character at p_ into the token's texts.
  void take(Token& t) {
    const int c = chars_[p_++].c;
    t.shown += static_cast<char>(c);
    t.text += to_lower(c);
  }

  Token character_constant() {
    const Significant& s = chars_[p_++];
    Token t;
    t.kind = TokenKind::kCharacter;
    t.column = s.column;
    // Cut from the raw answer, because blanks inside the constant count and the layout holds just
    // its opening quote.
    t.shown = std::string(answer_.substr(static_cast<std::size_t>(s.column - 1), s.length));
    if (!s.closed) return fault(s.column, "character constant not closed");
    // Drops the two outer quotes, which is why the closed test comes first. A doubled quote stays
    // doubled: 'it''s' gives it''s.
    t.text = t.shown.substr(1, t.shown.size() - 2);
    return t;
  }

  Token malformed(Token& t) {
    while (at(p_) == '.' || is_digit(at(p_))) take(t);
    // The loop above takes the remaining digits and points, so "1.2.3" is shown whole and not as
    // "1.2".
    return fault(t.column, "malformed constant '" + t.shown + "'");
  }

  Token number() {
    Token t;
    t.kind = TokenKind::kInteger;
    t.column = chars_[p_].column;
    while (is_digit(at(p_))) take(t);
    // "1.eq.x" is 1 .eq. x, "1.e5" a real.
    if (at(p_) == '.' && (t.text.empty() || dotted_word_end(p_) == 0)) {
      // The point belongs to the number unless it opens a dotted word. No digit has to follow it,
      // so "1." is a real.
      t.kind = TokenKind::kReal;
      take(t);
      while (is_digit(at(p_))) take(t);
    }
    // At the end of the input at() gives -1, which matches none of the letters tested here.
    const int e = to_lower(at(p_));
    if (e == 'e' || e == 'd' || e == 'q') {
      t.kind = TokenKind::kReal;
      take(t);
      if (at(p_) == '+' || at(p_) == '-') take(t);
      // An exponent letter commits to an exponent, so "1.e+x" is the malformed constant '1.e+'.
      if (!is_digit(at(p_))) return fault(t.column, "malformed constant '" + t.shown + "'");
      while (is_digit(at(p_))) take(t);
    } else if (t.kind == TokenKind::kInteger && e == 'h') {
      return unmodelled();  // a Hollerith constant
    }
    if (at(p_) == '_') {
      if (!is_digit(at(p_ + 1))) return unmodelled();  // a named kind, or a kind before a string
      t.has_kind = true;
      // The suffix goes into shown alone, so text stays the bare value without its kind.
      t.shown += '_';
      ++p_;
      while (is_digit(at(p_))) t.shown += static_cast<char>(chars_[p_++].c);
    }
    if (at(p_) == '.' && dotted_word_end(p_) == 0) return malformed(t);
    // A letter may still follow directly: "2x" becomes the integer 2 and the name x, and the
    // parser then reports the missing operator between them.
    return t;
  }

  Token name() {
    Token t;
    t.kind = TokenKind::kName;
    t.column = chars_[p_].column;
    while (is_letter(at(p_)) || is_digit(at(p_)) || at(p_) == '_') take(t);
    // Blanks typed inside a name do not count towards the limit, since the layout has dropped
    // them.
    if (t.text.size() > kLongestName) return fault(t.column, "a name holds at most 63 characters");
    return t;
  }

  Token dotted() {
    const int column = chars_[p_].column;
    if (!is_letter(at(p_ + 1))) return fault(column, "'.' is neither a number nor an operator");
    Token t;
    t.column = column;
    take(t);
    while (is_letter(at(p_))) take(t);
    // ".and(b)" stops at the parenthesis and is reported as '.and'.
    if (at(p_) != '.') return fault(column, "'" + t.shown + "' is missing its closing '.'");
    take(t);
    // A view into t.text without its two points; it is valid only until t.text changes.
    const std::string_view word = std::string_view(t.text).substr(1, t.text.size() - 2);
    for (const DottedWord& d : kDottedOperators) {
      if (word == d.word) {
        t.kind = TokenKind::kOperator;
        t.op = d.op;
        return t;
      }
    }
    if (word != "true" && word != "false") return unmodelled();  // a defined operator
    t.kind = TokenKind::kLogical;
    // The copy is made before the assignment, because word points into t.text itself.
    t.text = std::string(word);
    if (at(p_) == '_') {
      if (!is_digit(at(p_ + 1))) return unmodelled();
      t.has_kind = true;
      t.shown += '_';
      ++p_;
      while (is_digit(at(p_))) t.shown += static_cast<char>(chars_[p_++].c);
    }
    return t;
  }
};

// A token as a fault text shows it: a character constant in its own quotes.
std::string quoted(const Token& t) { return t.kind == TokenKind::kCharacter ? t.shown : "'" + t.shown + "'"; }

// Relies on the six comparisons standing together in the enum, from kLess to kGreaterEqual. An
// operator put between them would count as a comparison.
bool is_relational(ExpressionOperator op) {
  return op >= ExpressionOperator::kLess && op <= ExpressionOperator::kGreaterEqual;
}

bool is_sign(const Token& t) {
  return t.kind == TokenKind::kOperator &&
         (t.op == ExpressionOperator::kPlus || t.op == ExpressionOperator::kMinus);
}

bool is_operator(const Token& t, ExpressionOperator op) {
  return t.kind == TokenKind::kOperator && t.op == op;
}

// Tells a missing operator from other leftovers. Signs are not included, because after a complete
// operand they are binary operators.
bool begins_operand(const Token& t) {
  switch (t.kind) {
    case TokenKind::kInteger:
    case TokenKind::kReal:
    case TokenKind::kLogical:
    case TokenKind::kCharacter:
    case TokenKind::kName:
    case TokenKind::kLeft:
      return true;
    default:
      return is_operator(t, ExpressionOperator::kNot);
  }
}

// Recursive descent by gfortran's levels, with its extension of a sign right
// after an arithmetic operator ("a*-b", "a**-b" as a*(-b), a**(-b)). Every
// function returns the index of the node it built, or -1 once the parse has
// ended with a fault or an unmodelled form.
class Parser {
 public:
  Parser(std::string_view answer, const Layout& layout)
      : lexer_(answer, layout), end_column_(layout.end_column) {}

  ParsedExpression run() {
    // The result can be ignored: if the first token ends the parse, stopped_ is set and primary()
    // returns -1 without reading on.
    advance();
    const int root = expression();
    // expression() stops at the first token it cannot use. Anything but the end is then an error
    // or a form not modelled, as in "a b" or "a,b".
    if (root >= 0 && current_.kind != TokenKind::kEnd) after_operand();
    if (!stopped_) {
      result_.verdict = ExpressionVerdict::kValid;
      // Each -1 comes with stopped_ set, so root is a real index here. After a stop, nodes may
      // still hold pieces built earlier.
      result_.root = root;
    }
    // Moves the result out, so a parser can be run once.
    return std::move(result_);
  }

 private:
  Lexer lexer_;
  int end_column_;
  Token current_;
  Token previous_;
  int open_ = 0;   // parentheses opened and not yet closed
  int depth_ = 0;  // recursion into nested operands
  bool stopped_ = false;
  ParsedExpression result_;

  // Counts one level for as long as it lives, so that early returns lower depth_ too.
  class Nesting {
   public:
    explicit Nesting(Parser& p) : p_(p) { ++p_.depth_; }
    ~Nesting() { --p_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    bool too_deep() const { return p_.depth_ > kDeepestNesting; }

   private:
    Parser& p_;
  };

  int fail(int column, std::string text) {
    // The first verdict stands; calls made while the recursion unwinds change nothing.
    if (!stopped_) {
      stopped_ = true;
      result_.verdict = ExpressionVerdict::kFault;
      result_.fault = {column, std::move(text)};
    }
    return -1;
  }

  int give_up() {
    if (!stopped_) {
      stopped_ = true;
      result_.verdict = ExpressionVerdict::kUnmodelled;
    }
    return -1;
  }

  // Moves to the next token; false when that token ends the parse.
  bool advance() {
    // The parser looks one token ahead. The token before is kept because fault texts name it and
    // missing_operand() tests it.
    previous_ = std::move(current_);
    current_ = lexer_.next();
    // fail() returns -1, so the comparison gives the false that tells callers to stop.
    if (current_.kind == TokenKind::kFault) return fail(current_.column, current_.fault) >= 0;
    if (current_.kind == TokenKind::kUnmodelled) return give_up() >= 0;
    return true;
  }

  // Operands are added before the node that uses them, so their indices are lower. "a+b*c" gives
  // a, b, c, then "*" on 1 and 2, then "+" on 0 and 3. Indices stay good when the vector grows,
  // where references would not.
  int add(ExpressionNode node) {
    result_.nodes.push_back(std::move(node));
    return static_cast<int>(result_.nodes.size()) - 1;
  }

  int combine(ExpressionOperator op, std::vector<int> operands) {
    ExpressionNode node;
    node.kind = operands.size() == 1 ? ExpressionNodeKind::kUnary : ExpressionNodeKind::kBinary;
    node.op = op;
    node.operands = std::move(operands);
    return add(std::move(node));
  }

  // One level of binary operators: first {op next}.
  template <typename IsOperator, typename First, typename Next>
  int chain(IsOperator is_operator_here, First first, Next next) {
    int left = first();
    while (left >= 0 && is_operator_here(current_)) {
      // Copied now, since advance() replaces current_.
      const ExpressionOperator op = current_.op;
      if (!advance()) return -1;
      const int right = next();
      if (right < 0) return -1;
      // The result becomes the left operand of the next round, so "a-b-c" groups as (a-b)-c.
      left = combine(op, {left, right});
    }
    return left;
  }

  template <typename IsOperator, typename Operand>
  int chain(IsOperator is_operator_here, Operand operand) {
    return chain(is_operator_here, operand, operand);
  }

  int expression() {
    return chain(
        [](const Token& t) {
          return is_operator(t, ExpressionOperator::kEquivalent) ||
                 is_operator(t, ExpressionOperator::kNotEquivalent);
        },
        [this] { return equivalence_operand(); });
  }

  int equivalence_operand() {
    return chain([](const Token& t) { return is_operator(t, ExpressionOperator::kOr); },
                 [this] { return or_operand(); });
  }

  int or_operand() {
    return chain([](const Token& t) { return is_operator(t, ExpressionOperator::kAnd); },
                 [this] { return and_operand(); });
  }

  // Takes one .not. that covers a whole comparison: ".not.a==b" negates a==b. A second .not. right
  // after it falls through to primary() and is reported as needing parentheses.
  int and_operand() {
    if (!is_operator(current_, ExpressionOperator::kNot)) return comparison();
    if (!advance()) return -1;
    const int operand = comparison();
    return operand < 0 ? -1 : combine(ExpressionOperator::kNot, {operand});
  }

  int comparison() {
    const int left = concatenation();
    if (left < 0 || current_.kind != TokenKind::kOperator || !is_relational(current_.op)) return left;
    const ExpressionOperator op = current_.op;
    if (!advance()) return -1;
    const int right = concatenation();
    if (right < 0) return -1;
    // Comparisons do not chain, hence no loop: "a<b<c" fails at column 4, on the second "<".
    if (current_.kind == TokenKind::kOperator && is_relational(current_.op))
      return fail(current_.column, "'" + current_.shown + "' cannot follow a comparison");
    return combine(op, {left, right});
  }

  int concatenation() {
    return chain([](const Token& t) { return is_operator(t, ExpressionOperator::kConcatenate); },
                 [this] { return sum(); });
  }

  // [sign] term {(+|-) term}; every term after a sign may carry signs of
  // its own ("a - -b").
  int sum() {
    // A leading sign covers the whole first term, so "-a*b" is -(a*b), while "-a+b" is (-a)+b.
    return chain(
        is_sign, [this] { return is_sign(current_) ? signed_term() : term(); },
        [this] { return signed_term(); });
  }

  // factor {(*|/) factor}; a factor after "*" or "/" may carry signs.
  int term() {
    return chain(
        [](const Token& t) {
          return is_operator(t, ExpressionOperator::kTimes) || is_operator(t, ExpressionOperator::kDivide);
        },
        [this] { return factor(); }, [this] { return signed_factor(); });
  }

  // primary [** factor]; the exponent may carry signs.
  int factor() {
    const int base = primary();
    if (base < 0 || !is_operator(current_, ExpressionOperator::kPower)) return base;
    if (!advance()) return -1;
    // signed_factor() comes back to factor(), so powers group from the right: "a**b**c" is
    // a**(b**c) and "a**-b**c" is a**(-(b**c)).
    const int exponent = signed_factor();
    return exponent < 0 ? -1 : combine(ExpressionOperator::kPower, {base, exponent});
  }

  int signed_term() { return with_signs(&Parser::term, &Parser::signed_term); }
  int signed_factor() { return with_signs(&Parser::factor, &Parser::signed_factor); }

  // Any number of signs, each applied to all that follows it at this level.
  int with_signs(int (Parser::*operand)(), int (Parser::*again)()) {
    // Each sign and each exponent adds a level of recursion, so a long run of them must count
    // towards the limit as parentheses do.
    Nesting nesting(*this);
    if (nesting.too_deep()) return give_up();
    if (!is_sign(current_)) return (this->*operand)();
    const ExpressionOperator sign = current_.op;
    if (!advance()) return -1;
    const int signed_operand = (this->*again)();
    return signed_operand < 0 ? -1 : combine(sign, {signed_operand});
  }

  // Expects the lowered text of a name token, so z and Z both match.
  static bool is_boz_letter(const std::string& name) {
    return name == "b" || name == "o" || name == "z" || name == "x";
  }

  int primary() {
    // Parentheses and arguments re-enter the grammar through here, which makes this the place to
    // bound their nesting.
    Nesting nesting(*this);
    if (nesting.too_deep()) return give_up();
    ExpressionNode node;
    switch (current_.kind) {
      case TokenKind::kInteger:
      case TokenKind::kReal:
      case TokenKind::kLogical:
        node.kind = current_.kind == TokenKind::kInteger ? ExpressionNodeKind::kInteger
                    : current_.kind == TokenKind::kReal  ? ExpressionNodeKind::kReal
                                                         : ExpressionNodeKind::kLogical;
        node.text = current_.text;
        node.has_kind = current_.has_kind;
        // The node is filled before advance(), which overwrites current_.
        return advance() ? add(std::move(node)) : -1;
      case TokenKind::kCharacter:
        node.kind = ExpressionNodeKind::kCharacter;
        node.text = current_.text;
        if (!advance()) return -1;
        // A substring of the constant, or a BOZ constant written 'ff'x.
        if (current_.kind == TokenKind::kLeft ||
            (current_.kind == TokenKind::kName && is_boz_letter(current_.text)))
          return give_up();
        return add(std::move(node));
      case TokenKind::kName:
        return reference();
      case TokenKind::kLeft:
        return parenthesized();
      default:
        return missing_operand();
    }
  }

  int reference() {
    ExpressionNode node;
    node.kind = ExpressionNodeKind::kName;
    node.text = current_.text;
    if (!advance()) return -1;
    // z'ff' (BOZ) and kind_'text' (a kind before a character constant).
    if (current_.kind == TokenKind::kCharacter && (is_boz_letter(node.text) || node.text.back() == '_'))
      return give_up();
    if (current_.kind != TokenKind::kLeft) return add(std::move(node));
    // A function call and an array element look the same in an expression, so one kind serves
    // both.
    node.kind = ExpressionNodeKind::kReference;
    ++open_;
    if (!advance()) return -1;
    // "f()" is accepted and gives a reference without operands, unlike a bare "()".
    if (current_.kind != TokenKind::kRight) {
      for (;;) {
        // Catches "f(,a)" at the comma and "f(a,)" at the closing parenthesis, column 5.
        if (current_.kind == TokenKind::kComma || current_.kind == TokenKind::kRight)
          return fail(current_.column, "empty argument");
        const int argument = expression();
        if (argument < 0) return -1;
        node.operands.push_back(argument);
        if (current_.kind == TokenKind::kRight) break;
        if (current_.kind != TokenKind::kComma) return after_operand();
        if (!advance()) return -1;
      }
    }
    --open_;
    if (!advance()) return -1;
    if (current_.kind == TokenKind::kLeft) return give_up();  // a substring
    return add(std::move(node));
  }

  int parenthesized() {
    // Kept because "()" is reported at its "(", which is no longer current by then.
    const int column = current_.column;
    ++open_;
    if (!advance()) return -1;
    if (current_.kind == TokenKind::kRight) return fail(column, "nothing between '(' and ')'");
    const int inner = expression();
    if (inner < 0) return -1;
    if (current_.kind != TokenKind::kRight) return after_operand();
    --open_;
    // Parentheses add no node of their own. They mark the node inside, so "(a+b)*c" can be told
    // from "a+b*c", and "((a))" gives the same as "(a)".
    result_.nodes[static_cast<std::size_t>(inner)].parenthesized = true;
    return advance() ? inner : -1;
  }

  // The current token cannot begin the operand that is due.
  int missing_operand() {
    const bool after_operator = previous_.kind == TokenKind::kOperator;
    if (current_.kind == TokenKind::kEnd) {
      // An open parenthesis is reported ahead of a dangling operator: "(a+" gives "')' missing" at
      // column 4.
      if (open_ > 0) return fail(end_column_, "')' missing");
      if (after_operator)
        return fail(previous_.column, "'" + previous_.shown + "' needs an operand after it");
      return give_up();
    }
    // Tested before after_operator, so "a+.not.b" asks for parentheses around .not. and does not
    // blame the "+".
    if (is_operator(current_, ExpressionOperator::kNot))
      return fail(current_.column, "'" + current_.shown + "' needs parentheses here");
    // The earlier operator gets the blame: "a+*b" is reported at the "+", column 2.
    if (after_operator) return fail(previous_.column, "'" + previous_.shown + "' needs an operand after it");
    if (current_.kind == TokenKind::kOperator)
      return fail(current_.column, "'" + current_.shown + "' needs an operand before it");
    if (current_.kind == TokenKind::kRight && open_ == 0) return fail(current_.column, "')' without '('");
    return give_up();
  }

  // A complete operand is followed by something that neither continues nor
  // ends it.
  int after_operand() {
    switch (current_.kind) {
      case TokenKind::kEnd:
        // Reached from inside parentheses only, since run() does not call this at the end of the
        // input.
        return fail(end_column_, "')' missing");
      case TokenKind::kRight:
        // Reached from run() only; the callers inside parentheses deal with ")" themselves.
        return fail(current_.column, "')' without '('");
      default:
        if (begins_operand(current_))
          return fail(current_.column,
                      "an operator is missing between " + quoted(previous_) + " and " + quoted(current_));
        return give_up();  // a list in parentheses: a complex constant, say
    }
  }
};

}  // namespace

ParsedExpression parse_expression(std::string_view answer) {
  const Layout layout = lay_out(answer);
  ParsedExpression empty;
  // Tested before the empty case, because an unmodelled layout has no entries either.
  if (layout.unmodelled) {
    empty.verdict = ExpressionVerdict::kUnmodelled;
    return empty;
  }
  // A blank answer, or one with nothing but a comment, returns the default result without a parse.
  if (layout.chars.empty()) return empty;
  return Parser(answer, layout).run();
}

std::optional<ExpressionFault> check_expression(std::string_view answer) {
  ParsedExpression parsed = parse_expression(answer);
  // No fault does not mean a valid expression: blank answers and unmodelled forms give nothing as
  // well. Callers that need the difference must use parse_expression.
  if (parsed.verdict != ExpressionVerdict::kFault) return std::nullopt;
  return std::move(parsed.fault);
}

}  // namespace vasko
