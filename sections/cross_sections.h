#pragma once

#include <span>
#include <string_view>

#include "sections/output_menu.h"
#include "sections/problem.h"

namespace vasko {

struct RunState;
class ProgramText;

// The cross-sections of the output menus in two and three dimensions: the
// values at which a coordinate is held constant, the loops over them and the
// grid index of the current one. All write to the current output (the
// main-program scratch output), which stays current.

/// The names of one coordinate that a cross-section holds constant: "X"
/// gives NXVALS, XCROSS and the output grid's xa, xb and nx; "P2" gives
/// NP2VALS, P2CROSS and p2a, p2b, np2.
struct CrossSectionCoordinate {
  std::string_view name;   ///< "X", "P2"
  std::string_view loop;   ///< the loop variable over the values: "ixv8z"
  std::string_view index;  ///< the output grid's index of the current value: "ix8z"
};

/// N<name>VALS in 1..100 and the required values <name>CROSS(1..N<name>VALS),
/// each checked against the output bounds <name>A..<name>B.
void ask_cross_section_values(RunState& state, const CrossSectionCoordinate& c);

/// The "do" line of the loop over the values, for example
/// "      do 78757 jyv8z=1,np2vals".
void write_cross_section_loop(ProgramText& program, const CrossSectionCoordinate& c, int label);

/// The output grid's index of the current value, for example
/// "call dtdpzx(p2cross(jyv8z),p2a,p2b,np2,jy8z)".
void write_slice_call(ProgramText& program, const CrossSectionCoordinate& c);

/// How a plot on cross-sections meets the saved solutions.
enum class SavedSolutions {
  kOneByOne,      ///< one plot per saved solution of the saved set
  kAlongTheAxis,  ///< all of them in one plot against T: "is8z = 0"
};

/// The loops of a plot on cross-sections, one label each, taken in order so
/// that the innermost loop has the smallest: over the saved solutions (or
/// "is8z = 0"), then over the values of each coordinate of `held`, the first
/// outermost; the slice calls, the plot `call` and the continue lines,
/// innermost first.
void write_cross_section_plot_loops(ProgramText& program, SavedSolutions saved,
                                    std::span<const CrossSectionCoordinate> held, std::string_view call);

/// A generator's own values in its plots of one output variable along one
/// coordinate.
struct CrossSectionPlots {
  std::span<const CrossSectionCoordinate> coordinates;  ///< every coordinate, in order
  int variable_message = 0;                             ///< explains IVAR; the equation group is added
  int quantities = 1;                                   ///< output quantities per unknown
  int axis_question = 0;  ///< which variable runs along the axis; axis_question + v explains the values
  std::string_view call;  ///< the library's plot call
  bool split = false;     ///< IVAR is split into quantity and unknown
  RangeIndex range = RangeIndex::kVariable;
  int time_code = 0;  ///< ics8z of the plots against T; 0: T's own choice
};

/// The "1D cross-section plots" output option: IVAR (and its split), then
/// the variable v along the horizontal axis (a coordinate, or T, one past
/// the last, for a time-dependent problem), "ics8z = v" (or the time code
/// for T), the values of every other
/// coordinate, the saved solutions (but along T), the range, UMIN, UMAX and
/// the title, then the plot loops of write_cross_section_plot_loops. Into the
/// current output (the main-program scratch output), which stays current.
void write_one_d_cross_section_plots(RunState& state, const GeneratorState& p,
                                     const CrossSectionPlots& plots);

/// The most statement labels those plots take: one loop for each coordinate
/// held, and one over the saved solutions unless T varies (then every
/// coordinate is held).
constexpr int cross_section_plot_labels(const CrossSectionPlots& plots) {
  return static_cast<int>(plots.coordinates.size());
}

}  // namespace vasko
