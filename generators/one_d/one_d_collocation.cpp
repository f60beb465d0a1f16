#include "generators/one_d/one_d_collocation.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "generators/one_d/one_d_sections.h"
#include "sections/boundary_conditions.h"
#include "sections/coefficients.h"
#include "sections/initial_values.h"
#include "sections/opening.h"
#include "sections/output_modification.h"
#include "sections/problem.h"
#include "sections/problem_type.h"
#include "sections/program_units.h"
#include "sections/unknown_bindings.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// Letters and reserved two-letter names allowed for the user's names.
const NameRules kParameterRules = {
    "ABCDEFGHOPQRSUVWYZabcdefghopqrsuvwyzIJKLMNijklmn",
    "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyzIJKLMNijklmn",
    {"PI ", "Pi ", "pI ", "pi ", "NX ", "Nx ", "nX ", "nx ", "DT ", "Dt ", "dT ", "dt ", "TF ",
     "Tf ", "tF ", "tf ", "XA ", "Xa ", "xA ", "xa ", "XB ", "Xb ", "xB ", "xb ", "T0 ", "t0 "}};
const NameRules kUnknownRules = kParameterRules.leading(36, 40, 4);

constexpr std::string_view kSolverCall =
    "call dtdp1x(xgrid, nxgrid, neqn, nint, nbint, xout8z, uout, tout8z, iperdc, plot, lsqfit, fdiff,"
    " npts8z, t0, dt, nsteps, nout, nsave, crankn, noupdt,"
    " itype, linear, rwrk8z, ir8z, iwrk8z, ii8z, restrt, gridid)";

// U, Ux, Uxx in the rows of uu8z(3,neqnmx); Jacobian entries numbered
// three per unknown.
constexpr JacobianTerm kPdeJacobianTerms[] = {
    {.name = "F", .suffix = "", .i_value = {1, 0}, .j_value = {3, -2}},
    {.name = "F", .suffix = "x", .i_value = {1, 0}, .j_value = {3, -1}},
    {.name = "F", .suffix = "xx", .i_value = {1, 0}, .j_value = {3, 0}},
};
constexpr JacobianTerm kBoundaryJacobianTerms[] = {
    {.name = "G", .suffix = "", .i_value = {1, 0}, .j_value = {3, -2}},
    {.name = "G", .suffix = "x", .i_value = {1, 0}, .j_value = {3, -1}},
};

struct Problem : GeneratorState {
  int periodic = 0;
};

// The generator's own common block: the periodicity of each unknown.
constexpr std::string_view kPeriodicityBlock[] = {"common/dtdp45/ perdc(neqnmx)"};

void write_declarations(ProgramText& program) {
  write_one_d_declarations(
      program, "dimension xgrid(nxgrid),xout8z(0:nx),xcross(100),tout8z(0:nsave)",
      "logical linear,crankn,noupdt,nodist,fillin,evcmpx,adapt,plot,lsqfit,fdiff,econ8z,ncon8z,restrt,gridid",
      {kCommonBlocks14To19, kCommonBlocks30To43, kPeriodicityBlock, kCommonBlocks46To75});
}

// pdes8z: integrals, boundary integrals, coefficients over U, Ux, Uxx and
// the Jacobian.
void write_pde_subroutine(RunState& state, const Problem& p) {
  write_pde_heading(state, p,
                    {.heading = "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)",
                     .comments = {"   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values",
                                  "   of UI,UIx,UIxx from the previous iteration or time step"},
                     .declarations = {"common /dtdp4x/un8z(3,neqnmx)", "common /dtdp11/normx",
                                      "double precision normx,uu8z(3,neqnmx)"},
                     .bindings = kOneDBindings});
  ask_integrals(state, {.help_message = 138 + p.group(), .gui_markers = true});
  ask_boundary_integrals(state, 142 + p.group());
  ask_pde_coefficients(state, p,
                       {.messages = {.steady_state = 150, .time_dependent = 154, .eigenvalue = 146},
                        .jacobian = kPdeJacobianTerms});
}

void write_boundary_conditions(RunState& state, const Problem& p) {
  write_boundary_heading(state, p,
                         {.heading = "subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)",
                          .dimension = "dimension uu8z(3,neqnmx)",
                          .comments = {"   un8z(1,I),un8z(2,I) hold the (rarely used) values",
                                       "   of UI,UIx from the previous iteration or time step"},
                          .declarations = {"common /dtdp4x/ un8z(3,neqnmx)", "double precision none"},
                          .after_common = {"none = dtdplx(2)"},
                          .bindings = std::span(kOneDBindings).first(2),
                          .message = 160 + p.group()});
  for (int endpoint = 1; endpoint <= 2; ++endpoint) {
    write_boundary_face(state, p, {.name = "G", .jacobian = kBoundaryJacobianTerms},
                        {.guard = face_guard(endpoint),
                         .kind = p.periodic == 1 ? FaceKind::kPeriodic : FaceKind::kAsked,
                         .message = 163 + endpoint,
                         .periodicity = p.periodic,
                         .block_subject = "the boundary conditions (at this endpoint only)"});
  }
  end_program_unit(state.program);
}

}  // namespace

void generate_one_d_collocation(RunState& state) {
  ProgramText& program = state.program;
  Problem p;
  write_opening(state, {.title = "*** 1D PROBLEM SOLVED (COLLOCATION METHOD) ***"});
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    write_declarations(program);
    p.loop_label = write_problem_loop(state);
    ask_global_parameters(state, {.message = 135, .gui_marker = true}, kParameterRules);
    ask_x_grid(state, {.message = 136, .fewest_points = 2, .gui_markers = true});
    p.type =
        ask_problem_type(state, {.crank_nicolson_message = 65, .gui_markers = true, .write_linear = true});
    p.neqn = ask_number_of_equations(state, 137, kUnknownRules);
    p.fdiff = ask_finite_difference_jacobian(state, p.type.linear);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_pde_subroutine(state, p);
    write_initial_value_function(state, p,
                                 {.heading = "function u8z(i8z,x,t0)",
                                  .messages = {.steady_state = 95, .time_dependent = 96, .eigenvalue = 94},
                                  .gui_markers = true,
                                  .least_squares_fit = true});
  }
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    p.periodic = ask_periodicity(state, {.message = 159, .highest = 1});
    state.answers.coordinates["X"].periodic = p.periodic == 1;
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_boundary_conditions(state, p);
    write_output_modification(state,
                              {.heading = "subroutine pmod8z(x,t,uu8z,uprint,uxprint)",
                               .declarations = {"dimension uu8z(3,*),uprint(*),uxprint(*)"},
                               .bindings = kOneDBindings,
                               .message = 166 + p.group(),
                               .define_comment = "   DEFINE UPRINT(*),UXPRINT(*) HERE:",
                               .replacements = kOneDReplacements},
                              p.neqn);
  }
  write_one_d_tail(state, p,
                   {.work_arrays = true,
                    .sizing_call = "call dtdp1q(nxgrid,neqn,ii8z,ir8z)",
                    .solver_call = kSolverCall,
                    .output_message_base = 170,
                    .dummy_routines = {{"subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", ""},
                                       {"subroutine dis8z(x,y,ktri,triden,shape)", ""},
                                       {"function fb8z(i8z,iarc8z,ktri,s,x,y,t)", "fb8z = 0"},
                                       {"function axis8z(i8z,x,y,z,ical8z)", "axis8z = 0"},
                                       {"subroutine tran8z(itrans,x,y,z)", ""}},
                    .layout_first = "UOUT(I,IDER,IEQ,L) = U_IEQ,  if IDER=1",
                    .layout_second = "                     Ux_IEQ, if IDER=2",
                    .plot_writer = "mtdp1dc"});
}

}  // namespace vasko
