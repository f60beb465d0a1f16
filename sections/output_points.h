#pragma once

#include <string_view>
#include <vector>

#include "dialogue/prompts.h"

namespace vasko {

struct RunState;

// The points at which the solution is saved: a regular grid between bounds
// the user may change, or points the user computes in a FORTRAN block. The
// generator asks the grid sizes itself (into "main.f") and then calls one of
// these with the main-program scratch output current; it stays current.

/// What the default bounds of a regular output grid are.
enum class OutputBounds {
  kGridEnds,  ///< the ends of the coordinate's grid, beyond which no output point lies
  kRegion,    ///< computed by the program from the region; points beyond it are allowed
};

/// A regular output grid: its message, the default bounds and the call that
/// lays the points out.
struct OutputGrid {
  int message = 0;                         ///< explains the bounds
  std::string_view defaults_comment;       ///< "   defaults for xa,xb"
  std::vector<std::string_view> defaults;  ///< statements that set the default bounds
  std::string_view define_comment;         ///< "   DEFINE XA,XB IMMEDIATELY BELOW:"
  std::vector<std::string_view> bounds;    ///< the bounds asked, with defaults: "XA", "XB"
  OutputBounds defaults_are = OutputBounds::kGridEnds;  ///< what the default bounds are
  std::string_view grid_call;              ///< "call dtdpx1(nx,xa,xb,hx8z,xout8z,npts8z)"
};

/// The message, the default bounds, the bound prompts and the grid call.
/// Each bound <c>A or <c>B bounds the coordinate <c>: its value, where the
/// run knows it, goes into the coordinate's extent in the run's answers, and
/// a check notice says when a bound that must lie within the grid does not.
void ask_output_grid(RunState& state, const OutputGrid& grid);

/// The check of a value that the output points of `coordinate` must hold
/// (a cross-section of it): a notice when it lies outside the bounds, where
/// the run knows both.
ValueCheck within_output_bounds(RunState& state, std::string_view coordinate);

/// Points from the user instead: the statement that counts them
/// ("npts8z = nx+1"), the message, and a FORTRAN block read at once.
void ask_output_points_in_block(RunState& state, std::string_view count_statement, int message);

}  // namespace vasko
