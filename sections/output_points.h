#pragma once

#include <string_view>
#include <vector>

namespace vasko {

struct RunState;

// The points at which the solution is saved: a regular grid between bounds
// the user may change, or points the user computes in a FORTRAN block. The
// generator asks the grid sizes itself (into "main.f") and then calls one of
// these with the main-program scratch output current; it stays current.

/// A regular output grid: its message, the default bounds and the call that
/// lays the points out.
struct OutputGrid {
  int message = 0;                         ///< explains the bounds
  std::string_view defaults_comment;       ///< "   defaults for xa,xb"
  std::vector<std::string_view> defaults;  ///< statements that set the default bounds
  std::string_view define_comment;         ///< "   DEFINE XA,XB IMMEDIATELY BELOW:"
  std::vector<std::string_view> bounds;    ///< the bounds asked, with defaults: "XA", "XB"
  std::string_view grid_call;              ///< "call dtdpx1(nx,xa,xb,hx8z,xout8z,npts8z)"
};

/// The message, the default bounds, the bound prompts and the grid call.
void ask_output_grid(RunState& state, const OutputGrid& grid);

/// Points from the user instead: the statement that counts them
/// ("npts8z = nx+1"), the message, and a FORTRAN block read at once.
void ask_output_points_in_block(RunState& state, std::string_view count_statement, int message);

}  // namespace vasko
