#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/constant_evaluator.h"
#include "run/answers.h"

namespace vasko {

struct RunState;
class Console;

// The prompts every generator is built from. They read through the line
// reader (console or replay script, logged to "echo.out"), repeat until the
// answer is valid, and write what they define to the current output
// (except the parameter-name dialogue, which writes to the main-program
// scratch output whatever is current).

/// Bounds at or beyond these values are open.
constexpr int kOpenLow = -10000;
constexpr int kOpenHigh = 10000;  ///< see kOpenLow

// ---- Integers and decisions ------------------------------------------------

/// The 37-character range text, e.g. "in the range 0 to 3". Writes nothing.
std::string range_text(int low, int high);

/// Parses an integer answer (72 characters). Returns false for an illegal one.
/// Writes nothing.
bool parse_integer_answer(std::string_view answer, int& value);

/// Asks an integer in [low, high]. A non-blank name is shown ("  NAME =") and
/// the value is written as the assignment "      NAME = <i10>"; a blank name
/// writes nothing.
int ask_integer(RunState& state, std::string_view name, int low, int high);

/// The integer prompt NAME in low..high that also refuses the values of
/// `refused`: such an answer is written like any other (it stays in the
/// program before the value taken), "|---- Illegal input" follows and the
/// prompt is shown again. Returns the value taken.
int ask_integer_except(RunState& state, std::string_view name, int low, int high, std::span<const int> refused);

/// Asks an integer and writes it as "      PARAMETER (NAME = value)".
int ask_parameter(RunState& state, std::string_view name, int low, int high);

/// "|---- Enter yes or no"; only the first character counts. Writes nothing.
bool ask_yes_no(Console& console);

// ---- Expressions, titles, array elements -------------------------------------

/// What a blank answer to an expression, title or element prompt means.
enum class Blank {
  kRefused,       ///< the answer is blank: a blank one is asked again
  kKeepsDefault,  ///< nothing is written, so the default statement the caller wrote stays in force
};

/// An expression answer as a check of its value sees it, just before the
/// prompt takes it.
struct ExpressionValue {
  bool blank = false;                  ///< nothing typed: the default stays in force
  std::optional<PlainConstant> plain;  ///< the answer is this plain constant
  std::string_view shown;              ///< the constant as typed, without blanks; empty unless plain
};

/// Told of every expression answer a prompt takes, in order: returns what
/// the run already knows to be wrong with its value, in words ("1.5 lies
/// outside XA..XB = 0..1"), or nothing. The prompt shows it as a check
/// notice with the answer's column; the answer is taken as typed.
using ValueCheck = std::function<std::optional<std::string>(const ExpressionValue& value)>;

// Every expression answer is checked as a FORTRAN expression; a fault is
// shown as a check notice and the answer taken as typed.

/// "  NAME =" and a 65-character expression, written as "      NAME =" and
/// "     & <expression>".
void ask_expression(RunState& state, std::string_view name, Blank on_blank, const ValueCheck& check = {});

/// "  NAME =" and a 40-character title, written as "      NAME = '<title>'".
void ask_title(RunState& state, std::string_view name, Blank on_blank);

/// The expressions NAME(first)..NAME(last), each written like ask_expression
/// under its label; nothing when last < first.
void ask_elements(RunState& state, std::string_view name, int first, int last, Blank on_blank,
                  const ValueCheck& check = {});

/// The expressions NAME(j,i), j fastest, with a separator before the group of
/// each i when there is more than one j.
void ask_matrix_elements(RunState& state, std::string_view name, int first_j, int last_j, int first_i,
                         int last_i, Blank on_blank, const ValueCheck& check = {});

/// How the elements of an array in ask_element_rows() are named.
enum class Indexes {
  kOne,  ///< NAME(i)
  kTwo,  ///< NAME(j,i), j from first_j to last_j
};

/// One array of ask_element_rows().
struct ElementRow {
  std::string_view name;
  Indexes indexes = Indexes::kOne;
  int first_j = 1;
  int last_j = 1;
  const ValueCheck* check = nullptr;  ///< none: the form alone is checked
};

/// Rows first_i..last_i of several arrays asked together: in each row every
/// array in turn, as ask_elements() and ask_matrix_elements() ask one row of
/// one array. For arrays defined element by element across rows, such as a
/// triangulation's vertex numbers and arcs:
///   ask_element_rows(state, 1, nt0, Blank::kKeepsDefault,
///                    {{.name = "IABC", .indexes = Indexes::kTwo, .last_j = 3}, {.name = "IARC"}});
void ask_element_rows(RunState& state, int first_i, int last_i, Blank on_blank,
                      std::initializer_list<ElementRow> arrays);

// ---- Names -------------------------------------------------------------------

/// Letter sets and reserved names that a generator allows for user names.
struct NameRules {
  std::string_view single_letters;    ///< allowed as a one-character name
  std::string_view first_letters;     ///< allowed to begin a longer name
  std::vector<std::string> reserved;  ///< two-letter names, each "XY "

  /// The same sets cut to their first entries: a generator's rules for the
  /// names of unknowns are the leading part of its rules for parameters.
  NameRules leading(std::size_t singles, std::size_t firsts, std::size_t reserved_count) const {
    return {single_letters.substr(0, singles),
            first_letters.substr(0, firsts),
            {reserved.begin(), reserved.begin() + static_cast<std::ptrdiff_t>(reserved_count)}};
  }
};

// After a refusal the name dialogues say which rule the name broke. Both
// name dialogues refuse, like an illegal name, a name already given to
// a global parameter or an unknown of this run, compared as FORTRAN does:
// without regard to case and blanks.

/// Defines global parameters until a blank name (or the 176th); fills the
/// answers' parameters and writes their definitions, and the note on
/// integer names, to the main-program scratch output.
void ask_parameter_names(RunState& state, const NameRules& rules);

/// Asks the names of unknowns 1..neqn into the answers. Writes nothing
/// into the program.
void ask_unknown_names(RunState& state, const NameRules& rules, int neqn);

/// Why a function name typed as `typed` (6 columns) is refused: it must
/// begin in column 1 with one of `letters`. Nothing for a legal name.
std::optional<std::string> function_name_refusal(std::string_view typed, std::string_view letters);

// ---- FORTRAN blocks --------------------------------------------------------------

/// The offer of a FORTRAN block (unless it is read without asking) and the
/// block itself, each line copied as typed into the current output.
void ask_fortran_block(RunState& state, BlockOffer offer, std::string_view subject);

// ---- Coefficient definitions --------------------------------------------------

/// Whether a definition is asked, and what a blank answer means.
enum class CoefficientMode {
  kRequired = 0,     ///< asked, a blank answer refused
  kDefault = 1,      ///< asked, a blank answer keeps the default
  kDefaultZero = 2,  ///< asked, a blank answer keeps the default 0
  kNoQuestion = 3,   ///< not asked: the definition is written commented out
};

/// One quantity selected by one index, defined by a guarded assignment.
struct Coefficient {
  std::string_view name;  ///< "F", "INTEGRAL", "U0"
  int index = 0;          ///< shown when count >= 2
  int count = 1;
  int test_value = 0;                                 ///< compared with the index variable in the guard
  std::string_view target;                            ///< "yd8z"
  CoefficientMode mode = CoefficientMode::kRequired;  ///< a value outside the four acts as kNoQuestion
  std::string_view index_variable;                    ///< "i8z"
};

/// Asks one coefficient and writes its marker comment and guarded definition
/// (or the definition commented out when the default is kept).
void ask_coefficient(RunState& state, const Coefficient& c);

/// The derivative of a quantity with respect to one unknown (or one of its
/// derivatives), guarded by i8z and j8z.
struct JacobianEntry {
  std::string_view name;  ///< "F", "G"
  int index = 0;
  int count = 1;
  std::string_view unknown;  ///< "U", "Ux", "Uxx"
  int i = 0;                 ///< test value of i8z
  int j = 0;                 ///< test value of j8z
  std::string_view target;
  CoefficientMode mode = CoefficientMode::kRequired;  ///< kRequired asks; any other mode asks nothing
};

/// Asks one Jacobian entry (a blank answer keeps the default) and writes its
/// marker comment and guarded definition, or the inactive form.
void ask_jacobian_entry(RunState& state, const JacobianEntry& e);

}  // namespace vasko
