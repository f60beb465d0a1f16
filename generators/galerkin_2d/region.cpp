// The region and its initial triangulation: a grid of X and Y lines, a grid
// of P and Q lines mapped by the user's transformation, or vertices and
// triangles with curved boundary arcs.
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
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
  ProgramText& program = state.program;
  begin_subprogram(program, "subroutine tran8z(p,q,x,y)");
  if (user_defined) write_parameter_common(program, state.answers.parameters);
  statement(program, "x = p");
  statement(program, "y = q");
  if (user_defined) {
    show_message(state, kShownAndCopied, 178);
    ask_fortran_block(state, BlockOffer::kOnRequest, "X and Y");
    ask_expression(state, "X", Blank::kKeepsDefault);
    ask_expression(state, "Y", Blank::kKeepsDefault);
  }
  end_program_unit(program);
}

// One curved arc of xy8z, by a parametrization X(S), Y(S) or by points.
void ask_curved_arc(RunState& state) {
  ProgramText& program = state.program;
  show_message(state, kShownAndCopied, 184);
  ask_integer(state, "IARC", kOpenLow, kOpenHigh);
  statement(program, "          if (iarc8z.eq.iarc) then");
  show_message(state, kShown, 185);
  if (ask_yes_no(state.console)) {
    show_message(state, kShownAndCopied, 186);
    ask_fortran_block(state, BlockOffer::kOnRequest, "S0,SF,X(S) and Y(S) (on this arc only)");
    statement(program, "     if (i8z.eq.0) then");
    ask_expression(state, "S0", Blank::kKeepsDefault);
    ask_expression(state, "SF", Blank::kKeepsDefault);
    statement(program, "     else");
    ask_expression(state, "X", Blank::kRefused);
    ask_expression(state, "Y", Blank::kRefused);
  } else {
    show_message(state, kShownAndCopied, 187);
    ask_fortran_block(state, BlockOffer::kOnRequest, "PXY (on this arc only)");
    statement(program, "     if (i8z.eq.1) then");
    const int points = ask_integer(state, "NPTS", 2, 1000);
    ask_matrix_elements(state, "PXY", 1, 2, 1, points, Blank::kRefused);
    statement(program, "call dtdpw(npts, pxy, s, x, y)");
  }
  statement(program, "     endif");
  statement(program, "          endif");
}

// tran8z and xy8z, the routine that gives the points of the curved arcs;
// with grids of P and Q lines their sides follow the transformation.
void write_region_subprograms(RunState& state, InitialTriangulation intri) {
  ProgramText& program = state.program;
  program.expect(Output::SubScratch);
  write_transformation(state, intri == kMappedPQGrid);
  begin_subprogram(program, "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)");
  if (intri == kMappedPQGrid) statement(program, "common /dtdp66/ p1,pn,q1,qn,ip1,ip2,iq1,iq2");
  if (intri == kTriangles) {
    statement(program, "dimension pxy(2,1000)");
    write_parameter_common(program, state.answers.parameters);
  }
  statement(program, "x = 0.0");
  statement(program, "y = 0.0");
  if (intri == kMappedPQGrid) {
    for (auto text :
         {"if (iarc8z.eq.ip1) call tran8z(p1,s,x,y)", "if (iarc8z.eq.ip2) call tran8z(pn,s,x,y)",
          "if (iarc8z.eq.iq1) call tran8z(s,q1,x,y)", "if (iarc8z.eq.iq2) call tran8z(s,qn,x,y)"}) {
      statement(program, text);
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
  end_program_unit(program);
}

// A region made of the grid lines of two coordinates.
struct GridRegion {
  std::string_view first;   // "X" or "P"
  std::string_view second;  // "Y" or "Q"
  int grid_message;         // explains the grids
  int arc_message;          // explains the arc numbers of the sides
};

// The grid lines of two coordinates and the arc numbers of the four sides,
// into the main program. Returns the number of initial triangles: four in
// each grid rectangle.
int ask_grid_region(RunState& state, const GridRegion& region) {
  ProgramText& program = state.program;
  program.expect(Output::MainScratch);
  show_message(state, kShownAndCopied, region.grid_message);
  write_grid_call(program, region.first, GridStage::kBeforeLines);
  write_grid_call(program, region.second, GridStage::kBeforeLines);
  const long long first_lines = ask_grid_lines(state, {.coordinate = region.first, .fewest = 2});
  const long long second_lines = ask_grid_lines(state, {.coordinate = region.second, .fewest = 2});
  // Grids so large that the count leaves the integers ask for the largest.
  const long long rectangles = std::min<long long>((first_lines - 1) * (second_lines - 1), INT_MAX);
  write_grid_call(program, region.first, GridStage::kAfterLines);
  write_grid_call(program, region.second, GridStage::kAfterLines);
  show_message(state, kShownAndCopied, region.arc_message);
  ask_elements(state, "I" + std::string(region.first) + "ARC", 1, 2, Blank::kRefused);
  ask_elements(state, "I" + std::string(region.second) + "ARC", 1, 2, Blank::kRefused);
  return static_cast<int>(std::min<long long>(4 * rectangles, INT_MAX));
}

// The vertices and the triangles, each with its arc number, into the main
// program. Returns the number of triangles.
int ask_triangles(RunState& state) {
  ProgramText& program = state.program;
  program.expect(Output::MainScratch);
  show_message(state, kShownAndCopied, 181);
  statement(program, "call dtdpwx(vxy,2*nv0,0)");
  const int vertices = ask_count_parameter(
      state, {.name = "NV0", .meaning = "number of vertices in initial triangulation", .fewest = 4});
  ask_matrix_elements(state, "VXY", 1, 2, 1, vertices, Blank::kKeepsDefault);
  show_message(state, kShownAndCopied, 182);
  const int triangles = ask_count_parameter(
      state, {.name = "NT0", .meaning = "number of triangles in initial triangulation", .fewest = 3});
  // A vertex number typed as a plain constant names one of the vertices;
  // a real constant is cut towards zero as the assignment to iabc does.
  const ValueCheck vertex_number = [vertices](const ExpressionValue& value) -> std::optional<std::string> {
    if (!value.plain) return std::nullopt;
    const double number = std::trunc(value.plain->own_value());
    if (number >= 1 && number <= vertices) return std::nullopt;
    return std::string(value.shown) + " lies outside 1..NV0 = 1.." + std::to_string(vertices);
  };
  ask_element_rows(state, 1, triangles, Blank::kKeepsDefault,
                   {{.name = "IABC", .indexes = Indexes::kTwo, .last_j = 3, .check = &vertex_number}, {.name = "IARC"}});
  statement(program, "call dtdpu(vxy,nv0,iabc,iarc,nt0)");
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
  ProgramText& program = state.program;
  program.expect(Output::MainScratch);
  comment(program, "   *******INITIAL TRIANGULATION OPTION");
  show_message(state, kShown, 175);
  p.intri = static_cast<InitialTriangulation>(ask_integer(state, "INTRI", 1, 3));
  comment(program, "   *******SET IOTRI = 1 TO DUMP FINAL TRIANGULATION TO FILE vasko.tri");
  statement(program, "IOTRI = 0");
  {
    const OutputScope main_f = program.write_to(Output::MainF);
    statement(program, "parameter (" + std::string(unused_counts(p.intri)) + ")");
  }
  // The vertices and triangles are asked before tran8z and xy8z, the grids
  // after them.
  if (p.intri == kTriangles) p.ntf_minimum = ask_triangles(state);
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_region_subprograms(state, p.intri);
  }
  if (p.intri == kXYGrid) {
    p.ntf_minimum =
        ask_grid_region(state, {.first = "X", .second = "Y", .grid_message = 176, .arc_message = 177});
  } else if (p.intri == kMappedPQGrid) {
    p.ntf_minimum =
        ask_grid_region(state, {.first = "P", .second = "Q", .grid_message = 179, .arc_message = 180});
  }
}

}  // namespace vasko
