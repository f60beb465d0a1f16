#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "sections/problem.h"

namespace vasko {

struct RunState;
class ProgramText;

// Pieces of the output options every generator offers. All of them write to
// the current output (the main-program scratch output), which stays current.

/// One output option of a menu.
struct OutputOption {
  std::function<void()> write;
  int labels = 0;  ///< the most statement labels writing it takes
};

/// The menu of output options: the message (shown only) and the choice in
/// 0..options.size(), asked again after each option until the answer 0;
/// answer k writes option k. An option that could need more statement
/// labels than the program has left is refused with one line, and the menu
/// is asked again.
void ask_output_menu(RunState& state, int message, std::span<const OutputOption> options);

/// How an output option numbers the variables it asks for.
struct VariableChoice {
  int message = 0;     ///< explains the output variables, already with +g
  int quantities = 1;  ///< output quantities per unknown
};

/// The message that explains the output variables and the IVAR prompt in
/// 1..quantities*NEQN; the prompt writes its assignment.
void ask_output_variable(RunState& state, const VariableChoice& choice, int neqn);

/// The message that explains the output variables, one integer prompt per
/// name in 1..quantities*NEQN (each writes its assignment), then the split
/// of each (write_variable_split with the name in lower case): IVAR alone,
/// or IVARX and IVARY of a vector plot, and so on.
void ask_output_variables(RunState& state, const VariableChoice& choice, int neqn,
                          std::initializer_list<std::string_view> names);

/// "ivara8z = mod(ivar-1,q)+1" and "ivarb8z = (ivar-1)/q+1": which quantity
/// of which unknown IVAR selects, for `quantities` q per unknown; for another
/// `variable` ("ivar1") the names follow it ("ivar1a8z", "ivar1b8z").
void write_variable_split(ProgramText& program, int quantities, std::string_view variable = "ivar");

/// Which saved solutions an output option covers: for a time-dependent
/// problem message 123 and ISET1, ISET2, ISINC with defaults; otherwise only
/// the default statements.
void ask_saved_set(RunState& state, ProblemKind kind);

/// The head of the loop over the saved set: the dtdprx call and the
/// "do <label> is8z=iset1,iset2,isinc" line. The caller closes it with
/// write_continue_line.
void write_saved_set_loop(ProgramText& program, int label);

/// One output of every saved solution: the next label, the loop head, the
/// library `call` and the continue line.
void write_saved_set_output(ProgramText& program, std::string_view call);

/// Tables of one variable: the comment "*******TABULAR OUTPUT", the IVAR
/// message and prompt and its split, the saved set, the title, and `call`
/// over the saved set.
void write_tabular_output(RunState& state, const GeneratorState& p, const VariableChoice& choice,
                          std::string_view call);

/// Message 260 and the NODIST flag: whether the plot keeps the region's
/// proportions.
void ask_distortion(RunState& state);

/// "NAME = max(abs(amin8z(V)),abs(amax8z(V)))": the largest magnitude of the
/// output variable V.
void write_magnitude(ProgramText& program, std::string_view name, std::string_view variable);

/// Where amin8z and amax8z hold the range of an output variable: at its
/// number, or, where a menu offers fewer quantities per unknown than the
/// library keeps (three of four in two-dimensional collocation), at its
/// place among four per unknown.
enum class RangeIndex { kVariable, kFourPerUnknown };

/// The index of output variable `variable` ("ivar", "ivar1") into amin8z
/// and amax8z: the variable itself, or "ivar8z" after the statement
/// "ivar8z = 4*(ivarb8z-1)+ivara8z" that computes it from the split.
std::string write_range_index(ProgramText& program, RangeIndex index, std::string_view variable = "ivar");

/// The scale of a vector plot whose components are the output variables
/// `first` and `second`: a blank comment, their range indexes, their
/// magnitudes a1mag and a2mag, and the limits VR1MAG and VR2MAG with
/// message 267.
void ask_vector_scale(RunState& state, std::string_view first, std::string_view second,
                      RangeIndex index = RangeIndex::kVariable);

/// The view of a surface plot: message 127, "VLON = 45.0", "VLAT = 45.0",
/// and the prompts VLAT, then VLON, with defaults.
void ask_view_angles(RunState& state);

/// A blank comment and the variable's own range, "alow = amin8z(ivar)" and
/// "ahigh = amax8z(ivar)" (or at the range index), which the message of a
/// following ask_plot_range refers to.
void write_variable_range(ProgramText& program, RangeIndex index = RangeIndex::kVariable);

/// Limits of an output option that default to 0.0: the message, one
/// "NAME = 0.0" per name, then one prompt with default per name.
void ask_limits(RunState& state, int message, std::initializer_list<std::string_view> names);

/// The plot range of an output option: the limits UMIN and UMAX.
void ask_plot_range(RunState& state, int message);

/// Message 59, "TITLE = ' ' " and the TITLE prompt with default.
void ask_plot_title(RunState& state);

}  // namespace vasko
