/*
 * Holds the dialogue for a two-dimensional Galerkin problem and writes the Fortran program from
 * the answers, stage by stage. The stages share one TwoDGalerkinProblem: early questions fill in
 * its type, neqn and loop label, and later stages read them to choose messages and conditions.
 * Output moves between the main-program scratch, main.f and the subprogram scratch, selected by an
 * OutputScope in each block, and finish_program must come last because it completes main.f.
 */
#include "generators/galerkin_2d/galerkin_2d_generator.h"

#include <string>
#include <string_view>
#include <vector>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "generators/galerkin_2d/galerkin_2d_problem.h"
#include "sections/closing.h"
#include "sections/coefficients.h"
#include "sections/galerkin.h"
#include "sections/initial_values.h"
#include "sections/opening.h"
#include "sections/problem_type.h"
#include "sections/solver_call.h"
#include "writer/writers.h"

namespace vasko {

namespace {

// Two-letter names the user may not take: pmod8z names the coefficients
// A and B of the unknowns a1, b1, ..., and the main program uses the others.
// The unknowns' rules count the first 40.
constexpr std::string_view kReservedNames =
    "A1 A2 A3 A4 A5 A6 A7 A8 A9 PI a1 a2 a3 a4 a5 a6 a7 a8 a9 Pi B1 B2 B3 B4 B5 B6 B7 B8 B9 pI "
    "b1 b2 b3 b4 b5 b6 b7 b8 b9 pi NX NY DT TF XA XB YA YB SF T0 Nx Ny Dt Tf Xa Xb Ya Yb Sf t0 "
    "nX nY dT tF xA xB yA yB sF S0 nx ny dt tf xa xb ya yb sf s0 ";
// These are the a and b names with the four spellings of pi, 30 on the first line and 10 on the
// second, so further names for the main program belong after them.
constexpr std::size_t kReservedForUnknowns = 40;

// Cuts the list into pieces of three characters, so k = 1 gives A2 with its trailing blank. A name
// of another length, or a missing blank, would shift the cuts for the names after it.
std::vector<std::string> reserved_names(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k < count; ++k) names.emplace_back(kReservedNames.substr(3 * k, 3));
  return names;
}

const NameRules kParameterRules = {"CDEFGHORUVWZcdefghoruvwzIJKLMNijklmn",
                                   "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyzIJKLMNijklmn",
                                   reserved_names(kReservedNames.size() / 3)};
const NameRules kUnknownRules = {"PQpqCDEFGHORUVWZcdefghoruvwz", "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyz",
                                 reserved_names(kReservedForUnknowns)};

void write_declarations(ProgramText& program) {
  statement(program,
            "dimension vxy(2,nv0+1),iabc(3,nt0+1),iarc(nt0+1),xgrid(nxgrid+1),ygrid(nygrid+1),ixarc(2),"
            "iyarc(2),pgrid(npgrid+1),qgrid(nqgrid+1),iparc(2),iqarc(2),"
            "xbd8z(nbpt8z,nt0+4),ybd8z(nbpt8z,nt0+4),xout8z(0:nx,0:ny),"
            "yout8z(0:nx,0:ny),inrg8z(0:nx,0:ny),xcross(100),ycross(100),"
            "tout8z(0:nsave),xd0(ndelmx),yd0(ndelmx)");
  comment(program, " dimension xres8z(nxp8z),yres8z(nyp8z),ures8z(neqn,nxp8z,nyp8z)");
  write_allocatable_declarations(program);
  statement(program,
            "logical plot,symm,fdiff,evcmpx,crankn,noupdt,adapt,nodist,fillin,econ8z,ncon8z,restrt,gridid");
  // The common blocks have to stay ahead of pi, the first executable statement, since Fortran
  // wants its declarations before those. Values such as nxp8z are copied because a PARAMETER
  // constant cannot itself sit in a common block. The output grid runs from 0 to nx, so nx = 10
  // makes nx18z 11; mdim8z repeats the third extent of uout.
  for (auto text : {"common/dtdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
                    "common/dtdp15/ evlr8z,ev0r,evli8z,ev0i,evcmpx", "common/dtdp16/ p8z,evr8z(50),evi8z(50)",
                    "common/dtdp19/ toler(neqnmx),adapt", "common/dtdp22/ nxa8z,nya8z,ifgr8z,kd8z,nbp8z",
                    "common/dtdp23/ work8z(nxp8z*nyp8z+6)", "common/dtdp30/ econ8z,ncon8z",
                    "common/dtdp46/ eps8z,cgtl8z,npmx8z,itype,near8z",
                    "common/dtdp63/ amin8z(3*neqnmx),amax8z(3*neqnmx)", "common/dtdp65/ intri,iotri",
                    "common/dtdp76/ mdim8z,nx18z,ny18z,xa,xb,ya,yb,uout(0:nx,0:ny,3,neqn,0:nsave)",
                    "pi = 4.0*atan(1.d0)", "nxa8z = nxp8z", "nya8z = nyp8z", "nx18z = nx+1", "ny18z = ny+1",
                    "mdim8z = 3", "kd8z = kdeg8z", "nbp8z = nbpt8z"}) {
    statement(program, text);
  }
}

// The symmetry question depends on the kind and on the number of equations.
constexpr KindMessages kSymmetryMessages = {.steady_state = 200, .time_dependent = 204, .eigenvalue = 196};

// The declarations take their sizes from these constants: work8z, for one, gets 101*101+6 = 10207
// elements.
void write_work_arrays(ProgramText& program) {
  write_work_array_parameters(program);
  statement(program, "PARAMETER (NXP8Z=101,NYP8Z=101,KDEG8Z=1,NBPT8Z=51)");
}

}  // namespace

void generate_two_d_galerkin(RunState& state) {
  ProgramText& program = state.program;
  TwoDGalerkinProblem p;
  write_opening(state, {.title = "*** 2D PROBLEM SOLVED (GALERKIN METHOD) ***", .ndelmx_line = true});
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    write_declarations(program);
    p.loop_label = write_problem_loop(state);
    ask_global_parameters(state, {.message = 174}, kParameterRules);
    // Sets p.ntf_minimum, the lower limit for NTF in the next call, so these two cannot change
    // places.
    ask_region(state, p);
    ask_triangulation_and_solver(state, p);
    p.type =
        ask_problem_type(state, {.crank_nicolson_message = 65, .gui_markers = false, .write_linear = false});
    p.neqn = ask_number_of_equations(state, 195, kUnknownRules);
    // The three bases lie four apart, so an offset from p.group() of 0 to 3 stays within its kind;
    // a steady-state problem with offset 1 shows message 201.
    ask_symmetry(state, kSymmetryMessages.for_kind(p.type.kind) + p.group());
    p.fdiff = ask_finite_difference_jacobian(state, p.type.linear);
  }
  {
    const OutputScope main_f = program.write_to(Output::MainF);
    write_work_arrays(program);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_pde_subroutine(state, p);
    write_initial_value_function(
        state, p,
        {.heading = "function u8z(i8z,x,y,ktri,t0)",
         .messages = {.steady_state = 232, .time_dependent = 233, .eigenvalue = 231}});
    write_fixed_conditions(state, p);
    write_free_conditions(state, p);
    write_output_variables(state, p);
  }
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    // Sets p.ny, which ask_output_options reads below: 0 limits its menu to tables.
    ask_output_points(state, p);
    write_nsave(state, p.type.kind);
    write_solver_call(program, p);
    ask_output_options(state, p);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_closing_subprograms(state);
  }
  finish_program(state, p.loop_label);
}

}  // namespace vasko
