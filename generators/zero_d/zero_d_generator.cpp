/*
 * Generates a complete program for equations without space variables by giving a one-dimensional
 * solver a grid of one point at 0.0. generate_zero_d drives the dialogue and collects the loop
 * label, problem type, number of equations and Jacobian choice in one Problem, which the later
 * sections read, so those questions come first. OutputScope blocks switch between the main-program
 * scratch, the subprogram scratch and "main.f", and returning to an output continues its text.
 * finish_program closes the loop and joins the pieces.
 */
#include "generators/zero_d/zero_d_generator.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/closing.h"
#include "sections/coefficients.h"
#include "sections/initial_values.h"
#include "sections/opening.h"
#include "sections/output_menu.h"
#include "sections/output_modification.h"
#include "sections/postprocessor.h"
#include "sections/problem.h"
#include "sections/problem_type.h"
#include "sections/solver_call.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// Letters and reserved two-letter names allowed for the user's names.
const NameRules kParameterRules = {
    "ABCDEFGHOPQRSUVWXYZabcdefghopqrsuvwxyzIJKLMNijklmn",
    "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyzIJKLMNijklmn",
    {"PI ", "Pi ", "pI ", "pi ", "DT ", "Dt ", "dT ", "dt ", "TF ", "Tf ", "tF ", "tf ", "T0 ", "t0 "}};
const NameRules kUnknownRules = kParameterRules.leading(38, 40, 4);

// FORTRAN matches these arguments by position. Several get constants instead of a question: nbint
// in write_pde_subroutine, lsqfit, gridid and iperdc in write_initial_values, and npts8z and plot
// in write_solver_call.
constexpr std::string_view kSolverCall =
    "call dtdp1x(xgrid, -1, neqn, nint, nbint, xout8z, uout, tout8z, iperdc, plot, lsqfit, fdiff,"
    " npts8z, t0, dt, nsteps, nout, nsave, crankn, noupdt,"
    " itype, linear, rwrk8z, ir8z, iwrk8z, ii8z, restrt, gridid)";

// One point, no derivatives: the unknowns themselves in row 1 of uu8z(3,neqnmx).
constexpr std::span<const BindingForm> kBindings = std::span(kOneDBindings).first(1);
// The pair {3, -2} stands for 3*k - 2, the storage position of row 1, column k in uu8z(3,neqnmx):
// unknown 1 is at position 1, unknown 2 at 4, unknown 3 at 7.
constexpr JacobianTerm kJacobianTerms[] = {
    {.name = "F", .suffix = "", .i_value = {1, 0}, .j_value = {3, -2}}};

using Problem = GeneratorState;

void write_declarations(ProgramText& program) {
  statement(program, "dimension xgrid(nxgrid),xout8z(0:0),tout8z(0:nsave),uout(2,neqn,0:nsave)");
  write_allocatable_declarations(program);
  statement(program,
            "logical "
            "linear,crankn,noupdt,nodist,fillin,evcmpx,adapt,plot,lsqfit,fdiff,econ8z,ncon8z,restrt,gridid");
  for (auto block : {"common/dtdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
                     "common/dtdp15/ evlr8z,ev0r,evli8z,ev0i,evcmpx",
                     "common/dtdp16/ p8z,evr8z(50),evi8z(50)", "common/dtdp19/ toler(neqnmx),adapt",
                     "common/dtdp30/ econ8z,ncon8z", "common/dtdp46/ eps8z,cgtl8z,npmx8z,itype,near8z"}) {
    statement(program, block);
  }
  // The first executable statement, so declarations must be added above it.
  statement(program, "pi = 4.0*atan(1.d0)");
}

// pdes8z: integrals for i8z = 0, coefficients for j8z = 0, else the Jacobian.
void write_pde_subroutine(RunState& state, const Problem& p) {
  write_pde_heading(state, p,
                    {.heading = "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x8z,t,uu8z)",
                     .comments = {"   un8z(1,I) hold the (rarely used) values",
                                  "   of UI from the previous iteration or time step"},
                     .declarations = {"common /dtdp4x/un8z(3,neqnmx)", "double precision uu8z(3,neqnmx)"},
                     .bindings = kBindings});
  ask_integrals(state, {.help_message = p.group() + 29});
  {
    // NBINT belongs to the main program, which passes it to the solver, while pdes8z is still
    // being written. The short scope puts this one line there and then returns to the subroutine.
    const OutputScope main_program = state.program.write_to(Output::MainScratch);
    statement(state.program, "nbint = 0");
  }
  ask_pde_coefficients(
      state, p,
      {.messages = {.steady_state = 37, .time_dependent = 41, .eigenvalue = 33}, .jacobian = kJacobianTerms});
}

// u8z, and in the main program the restart choice and IPERDC.
void write_initial_values(RunState& state, const Problem& p) {
  ProgramText& program = state.program;
  const bool asked =
      ask_initial_value_function(state, p,
                                 {.heading = "function u8z(i8z,x8z,t0)",
                                  .messages = {.steady_state = 46, .time_dependent = 47, .eigenvalue = 45},
                                  .gui_markers = true});
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    statement(program, "lsqfit = .false.");
    // RESTRT is a solver argument, so it needs a value on both paths; without the initial-value
    // question the restart question is skipped as well.
    if (asked) {
      show_message(state, kShownAndCopied, 48);
      write_flag(program, "RESTRT", ask_yes_no(state.console));
    } else {
      statement(program, "RESTRT = .FALSE.");
    }
    statement(program, "gridid = .true.");
  }
  // This must stay outside the scope above: the closing lines of u8z belong in the subprogram
  // scratch, not in the main program.
  end_initial_value_function(program);
  const OutputScope main_program = program.write_to(Output::MainScratch);
  statement(program, "iperdc = 0");
}

// The one grid point and the work arrays, into "main.f".
void write_work_arrays(ProgramText& program) {
  // NXGRID has to be a named constant because the declarations dimension xgrid with it. The value
  // 1 matches the single assignment to xgrid(1) in generate_zero_d.
  statement(program, "parameter (nxgrid = 1)");
  write_work_array_parameters(program);
}

void write_solver_call(RunState& state, const Problem& p) {
  ProgramText& program = state.program;
  statement(program, "npts8z = 1");
  // The same coordinate as xgrid(1), so the one output point coincides with the one grid point.
  statement(program, "xout8z(0) = 0.0");
  write_nsave(state, p.type.kind);
  // The sizing call comes with ii8z and ir8z, which the solver call passes beside its work arrays,
  // so the two calls must keep using the same names.
  write_workspace_and_solver(
      program, "call dtdp1q(nxgrid,neqn,ii8z,ir8z)", [&program] { statement(program, "plot = .false."); },
      kSolverCall);
  write_convergence_jumps(program, p.type.kind, p.type.linear, p.loop_label);
  write_postprocessor_call(program, "call postpr(tout8z,nsave,uout,neqn)");
}

void ask_output_options(RunState& state, const Problem& p) {
  ProgramText& program = state.program;
  // Line plots run along T, so other problem kinds are limited to the table and the answer 2 is
  // refused.
  const int last_option = p.type.kind == ProblemKind::kTimeDependent ? 2 : 1;
  // Each round appends the text of one output, so the same kind may be chosen repeatedly for
  // different unknowns. An immediate 0 writes nothing.
  for (;;) {
    show_message(state, kShown, 54);
    const int option = ask_integer(state, " ", 0, last_option);
    if (option == 0) return;
    comment(program, option == 1 ? "   *******TABULAR OUTPUT" : "   *******LINE PLOTS");
    ask_output_variable(state, {.message = p.group() + 55, .quantities = 1}, p.neqn);
    if (option == 1) {
      ask_plot_title(state);
      statement(program, "call dtdp1f(tout8z,uout(1,ivar,0),nsave,neqn,title)");
    } else {
      comment(program, "   T IS VARIABLE");
      statement(program, "ics8z = 2");
      ask_plot_range(state, 60);
      ask_plot_title(state);
      statement(program, "is8z = 0");
      statement(program, "ix8z = 0");
      // uout holds two rows per unknown and the values are in row 1, so unknown ivar is entry
      // 2*ivar - 1 of the flattened pair: 1, 3, 5 for unknowns 1, 2, 3. NX is passed as 0 because
      // xout8z has just element 0, and with one point no loop over crossings is needed.
      statement(program,
                "call dtdpzp(ics8z,2*ivar-1,tout8z,nsave,xout8z,0,uout,neqn,title,umin,umax,ix8z,is8z)");
    }
  }
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The heading must agree by position with the postpr call in write_solver_call.
const PostprocessorTemplate& postprocessor_template() {
  static const PostprocessorTemplate t = {
      .heading = "subroutine postpr(tout,nsave,uout,neqn)",
      .dimensions = {"dimension tout(0:nsave)", "dimension uout(2,neqn,0:nsave)"},
      .layout_comments = {"UOUT(1,IEQ,L) = U_IEQ", "  (possibly as modified by UPRINT,..)",
                          "  at time/iteration TOUT(L)."},
      .example_tail =
          {
              {CommentStyle::kDormantLabelled, "78754 format (i8)"},
              {CommentStyle::kDormantStatement, " do 78756 l=0,nsave0"},
              {CommentStyle::kDormantStatement, "    write (lud,78757) tout(l)"},
              {CommentStyle::kDormantStatement, "    do 78755 ieq=1,neqn"},
              {CommentStyle::kDormantStatement, "       write (lud,78757) uout(1,ieq,l)"},
              {CommentStyle::kDormantLabelled, "78755    continue"},
              {CommentStyle::kDormantLabelled, "78756 continue"},
              {CommentStyle::kDormantLabelled, "78757 format (e16.8)"},
          },
      .plot_writer = "mtdp0d",
  };
  return t;
}

// An entry pairs a heading with a body statement. The functions assign their own name because a
// FORTRAN function must define its result; the subroutines need no statement, so theirs is empty.
const std::vector<DummyRoutine>& dummy_routines() {
  static const std::vector<DummyRoutine> routines = {
      {"subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)", ""},
      {"subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", ""},
      {"subroutine dis8z(x,y,ktri,triden,shape)", ""},
      {"function fb8z(i8z,iarc8z,ktri,s,x,y,t)", "fb8z = 0"},
      {"function axis8z(i8z,x,y,z,ical8z)", "axis8z = 0"},
      {"subroutine tran8z(itrans,x,y,z)", ""},
  };
  return routines;
}

}  // namespace

void generate_zero_d(RunState& state) {
  ProgramText& program = state.program;
  Problem p;
  write_opening(state, {.title = "*** 0D PROBLEM SOLVED ***"});
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    write_declarations(program);
    p.loop_label = write_problem_loop(state);
    ask_global_parameters(state, {.message = 9, .gui_marker = true}, kParameterRules);
    comment(program, " ");
    statement(program, "xgrid(1) = 0.0");
    // The type is asked before the Jacobian choice, which depends on whether the problem is
    // linear, and before the sections below, whose message numbers come from p.group().
    p.type =
        ask_problem_type(state, {.crank_nicolson_message = 23, .gui_markers = true, .write_linear = true});
    p.neqn = ask_number_of_equations(state, 26, kUnknownRules);
    p.fdiff = ask_finite_difference_jacobian(state, p.type.linear);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_pde_subroutine(state, p);
    write_initial_values(state, p);
    // The bindings are the ones pdes8z uses, so an unknown's name refers to the same row of uu8z
    // in both subroutines.
    write_output_modification(state,
                              {.heading = "subroutine pmod8z(x8z,t,uu8z,uprint,uxp8z)",
                               .declarations = {"dimension uu8z(3,*),uprint(*),uxp8z(*)"},
                               .bindings = kBindings,
                               .message = p.group() + 49,
                               .define_comment = "   DEFINE UPRINT(*) HERE:",
                               .replacements = kUnknownReplacement},
                              p.neqn);
  }
  {
    const OutputScope main_f = program.write_to(Output::MainF);
    write_work_arrays(program);
  }
  {
    // Returns to the main program after the subprograms: the solver call must follow the settings
    // written there by the earlier sections, and the output menu must follow the solver that fills
    // uout.
    const OutputScope main_program = program.write_to(Output::MainScratch);
    write_solver_call(state, p);
    ask_output_options(state, p);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_dummy_routines(program, dummy_routines());
    write_postprocessor_template(program, state.answers.parameters, postprocessor_template());
    offer_user_block(state);
  }
  // Takes the label from write_problem_loop, so that the loop opened there is the one closed here.
  finish_program(state, p.loop_label);
}

}  // namespace vasko
