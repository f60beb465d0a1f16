#include "dialogue/fortran_expression.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "dialogue/constant_evaluator.h"
#include "tests/unit/gfortran_check.h"

#ifndef VASKO_SOURCE_DIR
#error "VASKO_SOURCE_DIR must name the source tree"
#endif

namespace vasko::unit {
namespace {

struct ExampleAnswers {
  const char* script;
  std::vector<std::string> answers;  // in the order the dialogue asks them
};

// Every answer of the scripts in examples/ that the dialogue reads at an
// expression prompt (65 columns) and copies into the program: grid values,
// time limits and steps, coefficients, Jacobian entries, matrix elements,
// initial values, boundary conditions, arc numbers and the transformation.
// Blank answers keep defaults and are not checked.
const std::vector<ExampleAnswers> kExampleAnswers = {
    // XGRID(1), XGRID(NXGRID); F; G at both ends
    {"a-heat-conduction-in-a-rod.in", {"0", "1", "Uxx + 2", "U", "U"}},
    // XGRID(1), XGRID(NXGRID); T0, TF, NSTEPS; C, F; U0; G at both ends
    {"b-diffusion-in-a-rod.in", {"0", "1", "0", "0.1", "20", "1", "Uxx", "sin(pi*x)", "U", "U"}},
    // XGRID(1), XGRID(NXGRID); EV0R; F, RHO; G at both ends
    {"c-vibrating-string.in", {"0", "1", "10", "-Uxx", "1", "U", "U"}},
    // T0, TF, NSTEPS; C(1,1), C(1,2), F1, C(2,1), C(2,2), F2; A0, B0
    {"d-decay-chain.in", {"0", "5", "50", "1", "0", "-2*A", "0", "1", "2*A - B", "1", "0"}},
    // F1, F2; F1.U, F1.V, F2.U, F2.V; U0, V0
    {"e-circle-meets-hyperbola.in", {"U**2 + V**2 - 4", "U*V - 1", "2*U", "2*V", "V", "U", "2", "0.5"}},
    // EV0R; F1, RHO(1,1), RHO(1,2), F2, RHO(2,1), RHO(2,2)
    {"f-two-by-two-eigenvalues.in", {"0.5", "2*U - V", "1", "0", "-U + 2*V", "0", "1"}},
    // XGRID(1), XGRID(NXGRID); F, A; FB, GB
    {"g-elastic-bar.in", {"0", "1", "1", "Ux", "0", "0"}},
    // P1GRID(1), P1GRID(NP1GRID), P2GRID(1), P2GRID(NP2GRID); F; G on four sides
    {"h-poisson-on-the-unit-square.in",
     {"0.0", "1.0", "0.0", "1.0", "Uxx + Uyy + 2*(X*(1-X) + Y*(1-Y))", "U", "U", "U", "U"}},
    // P1GRID and P2GRID ends; T0, TF, NSTEPS; C, F; U0; G on four sides
    {"i-cooling-of-a-square-plate.in",
     {"0.0", "1.0", "0.0", "1.0", "0.0", "0.05", "10", "1.0", "Uxx + Uyy", "sin(pi*X)*sin(pi*Y)", "U", "U",
      "U", "U"}},
    // P1GRID and P2GRID ends; EV0R; F, RHO; G on four sides
    {"j-vibrating-square-membrane.in",
     {"0.0", "1.0", "0.0", "1.0", "20", "-(Uxx + Uyy)", "1.0", "U", "U", "U", "U"}},
    // XGRID and YGRID ends; IXARC(1), IXARC(2), IYARC(1), IYARC(2); INTEGRAL;
    // F, A, B; FB on four arcs
    {"k-torsion-of-a-rectangular-bar.in",
     {"0", "2", "0", "1", "-1", "-2", "-3", "-4", "2*U", "2", "Ux", "Uy", "0", "0", "0", "0"}},
    // X, Y of the transformation; PGRID and QGRID ends; IPARC(1), IPARC(2),
    // IQARC(1), IQARC(2); F, A, B; FB, FB, GB, GB
    {"l-temperature-in-a-quarter-ring.in",
     {"P*cos(Q)", "P*sin(Q)", "1", "2", "0", "pi/2", "-1", "-2", "1", "2", "0", "Ux", "Uy", "0", "1", "0",
      "0"}},
    // P1GRID, P2GRID and P3GRID ends; F; G on six faces
    {"m-steady-cube.in",
     {"0.0", "1.0", "0.0", "1.0", "0.0", "1.0", "Uxx + Uyy + Uzz", "U - X*Y*Z", "U - X*Y*Z", "U - X*Y*Z",
      "U - X*Y*Z", "U - X*Y*Z", "U - X*Y*Z"}},
    // P1GRID, P2GRID and P3GRID ends; T0, TF, NSTEPS; C, F; U0; G on six faces
    {"n-cooling-cube.in",
     {"0.0", "1.0", "0.0", "1.0", "0.0", "1.0", "0.0", "0.02", "10", "1.0", "Uxx + Uyy + Uzz",
      "sin(pi*X)*sin(pi*Y)*sin(pi*Z)", "U", "U", "U", "U", "U", "U"}},
    // XGRID(1), XGRID(NXGRID); F1, F2; G1, G2 at both ends
    {"o-simply-supported-beam.in", {"0", "1", "Uxx - V", "Vxx - 1", "U", "V", "U", "V"}},
};

// The corners of fixed-form FORTRAN that gfortran accepts. The names L and M
// are logical and S is character*8 where the compiler sees them; every other
// name has its implicit type.
const std::vector<std::string> kValidCorners = {
    "-x**2",
    "a**-b",
    ".5e-3",
    "1.D0",
    "x.lt.1.and..not.l",
    "f(a,(b),c)",
    // character constants, doubled quotes inside
    "'it''s'",
    "\"say \"\"hi\"\"\"",
    "'a\"b'",
    "\"it's\"",
    "'!'",
    "s//'x'",
    "'a' // 'b'",
    // blanks do not count outside character constants
    "x . lt . 1",
    "1 2",
    "x 1 + y",
    "1 . 5 e - 3",
    "s/ /s",
    "a< =b",
    // a real-looking constant before an operator name
    "1.eq.x",
    "1.5.lt.x",
    "x.lt.1.e5",
    "1.e5.gt.x",
    "3 .eq. 3",
    // constants
    "1.",
    "2e5",
    "1.0E-5",
    "1d-5",
    "1.5q0",
    ".true.",
    ".FALSE.",
    // signs, also right after an operator (a gfortran extension)
    "+x",
    "--x",
    "a*-b",
    "a/-b",
    "a+-b",
    "x**-2**2",
    "2*-3**2",
    "x.eq.-1",
    "x.lt.-.5",
    "x*.5",
    // relational and logical operators in both spellings and any case
    "x/=y",
    "x==y",
    "x>=y",
    "x<y",
    "x>y",
    "x<=y",
    "x.ne.y",
    "x.GE.y",
    "x.le.y",
    "x.gt.y",
    "x.LT.1.AnD..NoT.l",
    "l.eqv.m.neqv.l",
    "l.eqv..not.m",
    ".not.x.lt.1",
    "l.and.x.lt.1.or..not.m",
    // references and parentheses
    "f()",
    "x(1,2)",
    "((x))",
    "sin(x)**2 + cos(x)**2",
    "atan2(y, x)",
    "max(a, b, c)",
    "exp(-t/tau)*cos(omega*t)",
    "1.0/(1.0 + x**2)",
    "Ux*(1-Ux)/(1+Ux)**2",
    // comments
    "U ! a comment",
    "x+1 ! comment with ( and '",
    // the longest name gfortran takes
    "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij123",
    // forms the check does not model but gfortran accepts
    "(1.0,2.0)",
    "1.0_8",
    "3_8",
    ".true._4",
    "1_'abc'",
    "s(1:2)",
    "'abc'(1:2)",
    "[1,2]",
    "(/1,2/)",
    "3Habc",
    "l.xor.m",
};

// Forms the check leaves alone although gfortran may refuse them for reasons
// beyond the expression's syntax (a keyword argument without an interface,
// a component of an undeclared structure, a BOZ constant as an argument).
const std::vector<std::string> kLeftAlone = {
    "z'ff'",    "'ff'x",
    "f(x=1)",   "a%b",
    "a;b",      "1.0_dp",
    "a.myop.b", "k_'abc'",
    "x\ty",     std::string("x\0y", 3),
    "x\ry",     "! only a comment",
};

struct Fault {
  std::string answer;
  int column;
  std::string text;
};

const std::vector<Fault> kFaults = {
    // unbalanced parentheses
    {"2*U*Ux*(", 9, "')' missing"},
    {"sin(x*(y+1)", 12, "')' missing"},
    {"f(a", 4, "')' missing"},
    {"x*(y ! (", 5, "')' missing"},
    {"a+b)", 4, "')' without '('"},
    {"(a+b))*c", 6, "')' without '('"},
    {"()", 1, "nothing between '(' and ')'"},
    // an operator without an operand
    {"a*/b", 2, "'*' needs an operand after it"},
    {"x+", 2, "'+' needs an operand after it"},
    {"x .and. ", 3, "'.and.' needs an operand after it"},
    {"(a**)", 3, "'**' needs an operand after it"},
    {"*a", 1, "'*' needs an operand before it"},
    {"f(a, *b)", 6, "'*' needs an operand before it"},
    {"a+.not.l", 3, "'.not.' needs parentheses here"},
    {".not..not.l", 6, "'.not.' needs parentheses here"},
    {"a<b<c", 4, "'<' cannot follow a comparison"},
    // two operands without an operator
    {"2x", 2, "an operator is missing between '2' and 'x'"},
    {"(a)(b)", 4, "an operator is missing between ')' and '('"},
    {"x .5", 3, "an operator is missing between 'x' and '.5'"},
    {"'a' 'b'", 5, "an operator is missing between 'a' and 'b'"},
    {"1.true.", 2, "an operator is missing between '1' and '.true.'"},
    {"x(1)x", 5, "an operator is missing between ')' and 'x'"},
    {"f(a 2.5)", 6, "an operator is missing between 'a2' and '.5'"},
    // malformed constants and operators
    {"1.5.2", 1, "malformed constant '1.5.2'"},
    {"x+1..2", 3, "malformed constant '1..2'"},
    {"1e", 1, "malformed constant '1e'"},
    {"1.e+", 1, "malformed constant '1.e+'"},
    {"2*1.5d", 3, "malformed constant '1.5d'"},
    {"x.lt 1", 2, "'.lt' is missing its closing '.'"},
    {".e5", 1, "'.e' is missing its closing '.'"},
    {"x.", 2, "'.' is neither a number nor an operator"},
    {"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij1234", 1,
     "a name holds at most 63 characters"},
    // characters FORTRAN does not allow outside a character constant
    {"a{b", 2, "'{' is not allowed in an expression"},
    {"a}b", 2, "'}' is not allowed in an expression"},
    {"a?b", 2, "'?' is not allowed in an expression"},
    {"x@1", 2, "'@' is not allowed in an expression"},
    {"a#b", 2, "'#' is not allowed in an expression"},
    {"a\\b", 2, "'\\' is not allowed in an expression"},
    {"~a", 1, "'~' is not allowed in an expression"},
    {"a^2", 2, "'^' is not allowed in an expression"},
    {"a & b", 3, "'&' is not allowed in an expression"},
    {"a$b", 2, "'$' is not allowed in an expression"},
    {"a|b", 2, "'|' is not allowed in an expression"},
    {"a`b", 2, "'`' is not allowed in an expression"},
    {"a\x0b"
     "b",
     2, "character 0x0B is not allowed in an expression"},
    {"x*\xc3\xa9", 3, "character 0xC3 is not allowed in an expression"},
    {"_a", 1, "'_' cannot begin a name"},
    // empty arguments
    {"f(a,,b)", 5, "empty argument"},
    {"f(a,)", 5, "empty argument"},
    {"f(,a)", 3, "empty argument"},
    // unterminated character constants
    {"'abc", 1, "character constant not closed"},
    {"x + 'it''s", 5, "character constant not closed"},
    {"s//\"ab", 4, "character constant not closed"},
    // the leftmost fault counts
    {"a@b+(", 2, "'@' is not allowed in an expression"},
    {"f(,a)+(", 3, "empty argument"},
};

std::vector<std::string> valid_answers() {
  std::vector<std::string> all;
  for (const ExampleAnswers& example : kExampleAnswers)
    all.insert(all.end(), example.answers.begin(), example.answers.end());
  all.insert(all.end(), kValidCorners.begin(), kValidCorners.end());
  return all;
}

std::string fault_text(const std::optional<ExpressionFault>& fault) {
  return fault ? "column " + std::to_string(fault->column) + ": " + fault->text : "no finding";
}

TEST(ExpressionCheck, ValidAnswersGiveNoFinding) {
  const std::vector<std::string> answers = valid_answers();
  EXPECT_GE(answers.size(), 60u);
  for (const std::string& answer : answers)
    EXPECT_EQ(fault_text(check_expression(answer)), "no finding") << answer;
}

TEST(ExpressionCheck, FormsItDoesNotModelGiveNoFinding) {
  for (const std::string& answer : kLeftAlone) {
    EXPECT_EQ(parse_expression(answer).verdict == ExpressionVerdict::kFault, false) << answer;
  }
  EXPECT_EQ(check_expression(""), std::nullopt);
  EXPECT_EQ(check_expression(std::string(65, ' ')), std::nullopt);
}

TEST(ExpressionCheck, EachFaultIsFoundAtItsColumn) {
  for (const Fault& f : kFaults) {
    const std::optional<ExpressionFault> found = check_expression(f.answer);
    EXPECT_EQ(fault_text(found), "column " + std::to_string(f.column) + ": " + f.text) << f.answer;
  }
}

// The answer as the program holds it: on a continuation line of its own, so
// that a comment in it ends there; L, M logical and S character where used.
std::string program_with(const std::string& answer) {
  return "      subroutine t8z\n      logical l, m\n      character*8 s\n      call sub8z(\n     & " +
         answer + "\n     & )\n      end\n";
}

TEST(ExpressionCheck, GfortranAcceptsEveryValidAnswer) {
  for (const std::string& answer : valid_answers()) {
    std::string diagnostics;
    EXPECT_TRUE(gfortran_accepts(program_with(answer), diagnostics)) << answer << "\n" << diagnostics;
  }
}

TEST(ExpressionCheck, GfortranRefusesEveryFaultyAnswer) {
  for (const Fault& f : kFaults) {
    std::string diagnostics;
    EXPECT_FALSE(gfortran_accepts(program_with(f.answer), diagnostics)) << f.answer;
  }
}

// The lines of a script, as the dialogue reads them.
std::vector<std::string> script_lines(const std::string& name) {
  std::ifstream in(std::string(VASKO_SOURCE_DIR) + "/examples/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The example table above is taken from the scripts: each answer is a line
// of its script, in the script's order.
TEST(ExpressionCheck, ExampleAnswersAreLinesOfTheirScripts) {
  for (const ExampleAnswers& example : kExampleAnswers) {
    const std::vector<std::string> lines = script_lines(example.script);
    ASSERT_FALSE(lines.empty()) << example.script;
    std::size_t next = 0;
    for (const std::string& answer : example.answers) {
      while (next < lines.size() && lines[next] != answer) ++next;
      EXPECT_LT(next, lines.size()) << example.script << ": " << answer;
      ++next;
    }
  }
}

// Answers of any bytes: no crash, a column inside the answer (or just after
// it, where a ')' is missing), and the evaluator and plain_constant alike.
TEST(ExpressionCheck, AnyBytesGiveAColumnWithinTheAnswer) {
  std::uint32_t seed = 12345;
  const auto next_byte = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<char>((seed >> 16) & 0xff);
  };
  const std::string fortranish = "ax1.e+-*/()'\" ,!<>=_";
  for (int round = 0; round < 20000; ++round) {
    std::string answer;
    const std::size_t length = static_cast<std::size_t>(round % 70);
    for (std::size_t k = 0; k < length; ++k) {
      const char b = next_byte();
      answer += round % 2 == 0 ? b : fortranish[static_cast<unsigned char>(b) % fortranish.size()];
    }
    const std::optional<ExpressionFault> fault = check_expression(answer);
    if (fault) {
      EXPECT_GE(fault->column, 1) << answer;
      EXPECT_LE(fault->column, static_cast<int>(answer.size()) + 1) << answer;
      EXPECT_FALSE(fault->text.empty()) << answer;
    }
    evaluate_constant(answer, [](std::string_view) { return std::optional<double>(1.0); });
    plain_constant(answer);
  }
}

// Each of these would take hours if any step went back over the answer; a
// linear check reads these 256 KiB in well under a second.
TEST(ExpressionCheck, TimeStaysLinearOnLongAnswers) {
  const std::size_t size = 1 << 18;
  const auto repeated = [size](const std::string& unit) {
    std::string text;
    while (text.size() < size) text += unit;
    return text;
  };
  const std::vector<std::string> answers = {
      repeated("a+"),
      repeated("("),
      repeated("-"),
      repeated("a**"),
      repeated("x "),
      repeated("1.a"),
      repeated("'it''s'//"),
      std::string(size, 'a'),
      "x" + std::string(size, ' ') + "y",
      "'" + std::string(size, 'x'),
      repeated("f(a,"),
      repeated(".not."),
      "1." + std::string(size, 'e'),
      repeated("x.lt.1.and."),
  };
  for (const std::string& answer : answers) {
    const auto start = std::chrono::steady_clock::now();
    check_expression(answer);
    evaluate_constant(answer, [](std::string_view) { return std::optional<double>(2.0); });
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 20.0) << answer.substr(0, 20);
  }
}

}  // namespace
}  // namespace vasko::unit
