// The region and its initial triangulation: a grid of X and Y lines, a grid
// of P and Q lines mapped by the user's transformation, or vertices and
// triangles with curved boundary arcs.
#include <algorithm>
#include <climits>
#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "generators/galerkin_2d/galerkin_2d_problem.h"
#include "sections/grids.h"
#include "sections/program_units.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;
using enum InitialTriangulation;

namespace {

// tran8z maps the P,Q grid onto the region; only INTRI = 2 lets the user
// define it, the other options keep the identity.
void write_transformation(RunState& state, bool user_defined) {
  begin_subprogram(state.program, "subroutine tran8z(p,q,x,y)");
  if (user_defined) write_parameter_common(state.program, state.answers.parameters);
  statement(state.program, "x = p");
  statement(state.program, "y = q");
  if (user_defined) {
    show_message(state, kShownAndCopied, 178);
    ask_fortran_block(state, 3, "X and Y");
    ask_expression(state, "X", false);
    ask_expression(state, "Y", false);
  }
  end_program_unit(state.program);
}

// One curved arc of xy8z, by a parametrization X(S), Y(S) or by points.
void ask_curved_arc(RunState& state) {
  show_message(state, kShownAndCopied, 184);
  ask_integer(state, "IARC", kOpenLow, kOpenHigh);
  statement(state.program, "          if (iarc8z.eq.iarc) then");
  show_message(state, kShown, 185);
  if (ask_yes_no(state.console)) {
    show_message(state, kShownAndCopied, 186);
    ask_fortran_block(state, 3, "S0,SF,X(S) and Y(S) (on this arc only)");
    statement(state.program, "     if (i8z.eq.0) then");
    ask_expression(state, "S0", false);
    ask_expression(state, "SF", false);
    statement(state.program, "     else");
    ask_expression(state, "X", true);
    ask_expression(state, "Y", true);
  } else {
    show_message(state, kShownAndCopied, 187);
    ask_fortran_block(state, 3, "PXY (on this arc only)");
    statement(state.program, "     if (i8z.eq.1) then");
    const int points = ask_integer(state, "NPTS", 2, 1000);
    ask_matrix_elements(state, "PXY", 1, 2, 1, points, true);
    statement(state.program, "call dtdpw(npts, pxy, s, x, y)");
  }
  statement(state.program, "     endif");
  statement(state.program, "          endif");
}

// tran8z and xy8z, the routine that gives the points of the curved arcs;
// with grids of P and Q lines their sides follow the transformation.
void write_region_subprograms(RunState& state, InitialTriangulation intri) {
  state.program.expect(Output::SubScratch);
  write_transformation(state, intri == kMappedPQGrid);
  begin_subprogram(state.program, "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)");
  if (intri == kMappedPQGrid) statement(state.program, "common /dtdp66/ p1,pn,q1,qn,ip1,ip2,iq1,iq2");
  if (intri == kTriangles) {
    statement(state.program, "dimension pxy(2,1000)");
    write_parameter_common(state.program, state.answers.parameters);
  }
  statement(state.program, "x = 0.0");
  statement(state.program, "y = 0.0");
  if (intri == kMappedPQGrid) {
    for (auto text :
         {"if (iarc8z.eq.ip1) call tran8z(p1,s,x,y)", "if (iarc8z.eq.ip2) call tran8z(pn,s,x,y)",
          "if (iarc8z.eq.iq1) call tran8z(s,q1,x,y)", "if (iarc8z.eq.iq2) call tran8z(s,qn,x,y)"}) {
      statement(state.program, text);
    }
  }
  if (intri == kTriangles) {
    show_message(state, kShown, 183);
    if (ask_yes_no(state.console)) {
      do {
        ask_curved_arc(state);
        show_message(state, kShown, 188);
      } while (ask_yes_no(state.console));
    }
  }
  end_program_unit(state.program);
}

// The grid lines of two coordinates ("X" and "Y", or "P" and "Q") and the
// arc numbers of the four sides, into the main program. Returns the number
// of initial triangles: four in each grid rectangle.
int ask_grid_region(RunState& state, std::string_view first, std::string_view second, int grid_message,
                    int arc_message) {
  state.program.expect(Output::MainScratch);
  show_message(state, kShownAndCopied, grid_message);
  write_grid_call(state.program, first, 0);
  write_grid_call(state.program, second, 0);
  const long long first_lines = ask_grid_lines(state, first, 2, false);
  const long long second_lines = ask_grid_lines(state, second, 2, false);
  // Grids so large that the count leaves the integers ask for the largest.
  const long long rectangles = std::min<long long>((first_lines - 1) * (second_lines - 1), INT_MAX);
  write_grid_call(state.program, first, 1);
  write_grid_call(state.program, second, 1);
  show_message(state, kShownAndCopied, arc_message);
  ask_elements(state, "I" + std::string(first) + "ARC", 1, 2, true);
  ask_elements(state, "I" + std::string(second) + "ARC", 1, 2, true);
  return static_cast<int>(std::min<long long>(4 * rectangles, INT_MAX));
}

// The vertices and the triangles, each with its arc number, into the main
// program. Returns the number of triangles.
int ask_triangles(RunState& state) {
  state.program.expect(Output::MainScratch);
  show_message(state, kShownAndCopied, 181);
  statement(state.program, "call dtdpwx(vxy,2*nv0,0)");
  const int vertices =
      ask_count_parameter(state, "NV0", "number of vertices in initial triangulation", 4, false);
  ask_matrix_elements(state, "VXY", 1, 2, 1, vertices, false);
  show_message(state, kShownAndCopied, 182);
  const int triangles =
      ask_count_parameter(state, "NT0", "number of triangles in initial triangulation", 3, false);
  for (int t = 1; t <= triangles; ++t) {
    ask_matrix_elements(state, "IABC", 1, 3, t, t, false);
    ask_elements(state, "IARC", t, t, false);
  }
  statement(state.program, "call dtdpu(vxy,nv0,iabc,iarc,nt0)");
  return triangles;
}

// The counts of the two options not chosen, which are 0.
std::string_view unused_counts(InitialTriangulation intri) {
  switch (intri) {
    case kXYGrid:
      return "nv0=0,nt0=0,npgrid=0,nqgrid=0";
    case kMappedPQGrid:
      return "nv0=0,nt0=0,nxgrid=0,nygrid=0";
    default:
      return "nxgrid=0,nygrid=0,npgrid=0,nqgrid=0";
  }
}

}  // namespace

void ask_region(RunState& state, TwoDGalerkinProblem& p) {
  state.program.expect(Output::MainScratch);
  comment(state.program, "   *******INITIAL TRIANGULATION OPTION");
  show_message(state, kShown, 175);
  p.intri = static_cast<InitialTriangulation>(ask_integer(state, "INTRI", 1, 3));
  comment(state.program, "   *******SET IOTRI = 1 TO DUMP FINAL TRIANGULATION TO FILE vasko.tri");
  statement(state.program, "IOTRI = 0");
  {
    const OutputScope main_f = state.program.write_to(Output::MainF);
    statement(state.program, "parameter (" + std::string(unused_counts(p.intri)) + ")");
  }
  // The vertices and triangles are asked before tran8z and xy8z, the grids
  // after them.
  if (p.intri == kTriangles) p.ntf_minimum = ask_triangles(state);
  {
    const OutputScope subprograms = state.program.write_to(Output::SubScratch);
    write_region_subprograms(state, p.intri);
  }
  if (p.intri == kXYGrid) p.ntf_minimum = ask_grid_region(state, "X", "Y", 176, 177);
  if (p.intri == kMappedPQGrid) p.ntf_minimum = ask_grid_region(state, "P", "Q", 179, 180);
}

}  // namespace vasko
