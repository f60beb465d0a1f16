// The closing subprograms: the dummy axis8z, the postpr template for output
// over the region, the user's block and the table functions of (x,y).
#include <vector>

#include "dialogue/run_state.h"
#include "generators/galerkin_2d/galerkin_2d_problem.h"
#include "sections/closing.h"
#include "sections/postprocessor.h"
#include "sections/user_functions.h"
#include "writer/writers.h"

namespace vasko {

namespace {

using enum CommentStyle;

// The example writes the output points and then every saved solution, with
// NaN outside the region.
std::vector<TemplateLine> postprocessor_example_tail() {
  // Each number takes a line of its own: format 78762 holds one descriptor, so even the pair
  // xout,yout spills onto two lines. With nx = ny = 10 and one equation that makes 2 lines of
  // sizes, 242 of points, then 364 per saved solution: its time and 3*121 values, j running
  // fastest. NaN keeps this count the same when points lie outside the region, so a reader can go
  // by position alone.
  return {
      {kDormantStatement, " write (lud,78754) nx"},
      {kDormantStatement, " write (lud,78754) ny"},
      {kDormantLabelled, "78754 format (i8)"},
      {kDormantStatement, " do 78756 i=0,nx"},
      {kDormantStatement, " do 78755 j=0,ny"},
      {kDormantStatement, "    write (lud,78762) xout(i,j),yout(i,j)"},
      {kDormantLabelled, "78755 continue"},
      {kDormantLabelled, "78756 continue"},
      {kDormantStatement, " do 78761 l=0,nsave0"},
      {kDormantStatement, "    write (lud,78762) tout(l)"},
      {kDormantStatement, "    do 78760 ieq=1,neqn"},
      {kDormantStatement, "    do 78759 ider=1,3"},
      {kDormantStatement, "    do 78758 i=0,nx"},
      {kDormantStatement, "    do 78757 j=0,ny"},
      {kDormantStatement, "       if (inrg(i,j).eq.1) then"},
      {kDormantStatement, "          write (lud,78762) uout(i,j,ider,ieq,l)"},
      {kDormantStatement, "       else"},
      {kDormantStatement, "          write (lud,78763)"},
      {kDormantStatement, "       endif"},
      {kDormantLabelled, "78757    continue"},
      {kDormantLabelled, "78758    continue"},
      {kDormantLabelled, "78759    continue"},
      {kDormantLabelled, "78760    continue"},
      {kDormantLabelled, "78761 continue"},
      {kDormantLabelled, "78762 format (e16.8)"},
      {kDormantLabelled, "78763 format ('NaN')"},
  };
}

}  // namespace

void write_closing_subprograms(RunState& state) {
  write_dummy_routines(state.program, {{"function axis8z(i8z,x,y,z,ical8z)", "axis8z = 0"}});
  // Fortran passes no array shape here, so these dimensions have to agree with the
  // uout(0:nx,0:ny,3,neqn,0:nsave) that the main program declares in common dtdp76; with another
  // extent postpr would pick up the wrong elements. The 3 stands for U, A and B: uout(i,j,2,1,0)
  // is A of the first equation in the first saved solution.
  write_postprocessor_template(
      state.program, state.answers.parameters,
      {.heading = "subroutine postpr(tout,nsave,xout,yout,inrg,nx,ny,uout,neqn)",
       .dimensions = {"dimension xout(0:nx,0:ny),yout(0:nx,0:ny),tout(0:nsave)",
                      "dimension inrg(0:nx,0:ny),uout(0:nx,0:ny,3,neqn,0:nsave)"},
       .layout_comments = {"UOUT(I,J,IDER,IEQ,L) = U_IEQ, if IDER=1",
                           "                       A_IEQ, if IDER=2",
                           "                       B_IEQ, if IDER=3", "  (possibly as modified by UPRINT,..)",
                           "  at the point (XOUT(I,J) , YOUT(I,J))", "  at time/iteration TOUT(L).",
                           "INRG(I,J) = 1 if this point is in R", "          = 0 otherwise"},
       .example_tail = postprocessor_example_tail(),
       .plot_writer = "mtdp2dg"});
  offer_user_block(state);
  // The library call text starts at the equals sign, so the function's name still has to go in
  // front of it, and its x,y must match the argument list given above it.
  ask_user_functions(state, {.name_message = 276,
                             .arguments = "(x,y)",
                             .work_message = 277,
                             .min_work = 10,
                             .fname_message = 278,
                             .library_call = " = dtdpt(fname,iset,work,nwork,kdeg,x,y)"});
}

}  // namespace vasko
