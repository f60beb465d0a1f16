// The output points, and the workspace and the call of the solver dtdp2x
// with the jumps and the postpr call after it.
#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "generators/galerkin_2d/galerkin_2d_problem.h"
#include "sections/output_points.h"
#include "sections/solver_call.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// The grids the solver and the default output rectangle start from: the
// P,Q grid when it is mapped, otherwise the X,Y grid (unused, of size 0, when
// the initial triangles are given).
std::string grid_arrays(const TwoDGalerkinProblem& p, std::string_view separator) {
  const bool mapped = p.intri == InitialTriangulation::kMappedPQGrid;
  const std::string s(separator);
  return mapped ? "pgrid" + s + "npgrid" + s + "qgrid" + s + "nqgrid"
                : "xgrid" + s + "nxgrid" + s + "ygrid" + s + "nygrid";
}

std::string solver_call(const TwoDGalerkinProblem& p) {
  const bool mapped = p.intri == InitialTriangulation::kMappedPQGrid;
  return "call dtdp2x(" + grid_arrays(p, ", ") + (mapped ? ", iparc, iqarc" : ", ixarc, iyarc") +
         ", vxy, nv0, iabc, nt0, iarc, restrt, gridid,"
         " neqn, ntf, ideg, isolve, nsteps, nout, t0, dt,"
         " plot, symm, fdiff, itype, nint, nbint, ndel,"
         " xd0, yd0, crankn, noupdt, xbd8z, ybd8z, nbd8z,"
         " xout8z, yout8z, uout, inrg8z, npts8z, ny, tout8z,"
         " nsave, iwrk8z, ii8z, rwrk8z, ir8z)";
}

}  // namespace

void ask_output_points(RunState& state, TwoDGalerkinProblem& p) {
  state.program.expect(Output::MainScratch);
  {
    const OutputScope main_f = state.program.write_to(Output::MainF);
    show_message(state, kShownAndCopied, 252);
    ask_parameter(state, "NX", 1, kOpenHigh);
    p.ny = ask_parameter(state, "NY", 0, kOpenHigh);
  }
  if (p.ny == 0) {
    ask_output_points_in_block(state, "npts8z = nx+1", 253);
    return;
  }
  const std::string defaults = "call dtdpv   (" + grid_arrays(p, ",") + ",vxy,nv0,iarc,nt0,xa,xb,ya,yb)";
  ask_output_grid(state, {.message = 254,
                          .defaults_comment = "   defaults for xa,xb,ya,yb",
                          .defaults = {defaults},
                          .define_comment = "   DEFINE XA,XB,YA,YB IMMEDIATELY BELOW:",
                          .bounds = {"XA", "XB", "YA", "YB"},
                          .defaults_are = OutputBounds::kRegion,
                          .grid_call = "call dtdpx2(nx,ny,xa,xb,ya,yb,hx8z,hy8z,xout8z,yout8z,npts8z)"});
}

void write_solver_call(ProgramText& program, const TwoDGalerkinProblem& p) {
  write_workspace_and_solver(
      program, "call dtdpzz(ntf,ideg,isolve,symm,neqn,ii8z,ir8z)",
      [&program] {
        comment(program, "   *******DRAW TRIANGULATION PLOTS (OVER");
        comment(program, "   *******RECTANGLE (XA,XB) x (YA,YB))?");
        statement(program, "PLOT = .TRUE.");
      },
      solver_call(p));
  write_convergence_jumps(program, p.type.kind, p.type.linear, p.loop_label);
  write_restart_hints(program, "dtdpr2", "xres8z,nxp8z,yres8z,nyp8z,ures8z,neqn");
  write_postprocessor_call(program, "call postpr(tout8z,nsave,xout8z,yout8z,inrg8z,nx,ny,uout,neqn)");
}

}  // namespace vasko
