#include "generators/one_d/one_d_galerkin.h"

#include <string>
#include <vector>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "generators/one_d/one_d_sections.h"
#include "sections/boundary_conditions.h"
#include "sections/coefficients.h"
#include "sections/galerkin.h"
#include "sections/initial_values.h"
#include "sections/opening.h"
#include "sections/output_modification.h"
#include "sections/problem.h"
#include "sections/problem_type.h"
#include "sections/program_units.h"
#include "sections/unknown_bindings.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// Letters and reserved names allowed for the user's names: pmod8z names the
// coefficients A of the unknowns a1, a2, ..., so A and A1 to A9 are taken.
const NameRules kParameterRules = {
    "BCDEFGHOPQRSUVWYZbcdefghopqrsuvwyzIJKLMNijklmn",
    "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyzIJKLMNijklmn",
    {"A1 ", "A2 ", "A3 ", "A4 ", "A5 ", "A6 ", "A7 ", "A8 ", "A9 ", "PI ", "pI ", "a1 ", "a2 ", "a3 ", "a4 ",
     "a5 ", "a6 ", "a7 ", "a8 ", "a9 ", "Pi ", "pi ", "NX ", "DT ", "TF ", "XA ", "XB ", "T0 ", "Nx ", "Dt ",
     "Tf ", "Xa ", "Xb ", "t0 ", "nX ", "dT ", "tF ", "xA ", "xB ", "nx ", "dt ", "tf ", "xa ", "xb "}};
const NameRules kUnknownRules = kParameterRules.leading(34, 40, 22);

constexpr std::string_view kSolverCall =
    "call dtdpgx(xgrid, nxgrid, ixarc, restrt, gridid, neqn, ideg, nsteps, nout, t0, dt,"
    " plot, symm, fdiff, itype, nint, nbint,"
    " crankn, noupdt, xout8z, uout, npts8z, tout8z,"
    " nsave, iwrk8z, ii8z, rwrk8z, ir8z)";

// U and Ux in the rows of uu8z(2,neqnmx).
constexpr std::span<const BindingForm> kBindings = std::span(kOneDBindings).first(2);

// Two coefficients per equation, F and A (i8z = 2i-1 and 2i); their
// derivatives with respect to U and Ux of unknown j are j8z = 2j-1 and 2j.
constexpr std::string_view kCoefficientNames[] = {"F", "A"};
constexpr JacobianTerm kPdeJacobianTerms[] = {
    {.name = "F", .suffix = "", .i_value = {2, -1}, .j_value = {2, -1}},
    {.name = "F", .suffix = "x", .i_value = {2, -1}, .j_value = {2, 0}},
    {.name = "A", .suffix = "", .i_value = {2, 0}, .j_value = {2, -1}},
    {.name = "A", .suffix = "x", .i_value = {2, 0}, .j_value = {2, 0}},
};
// The free boundary conditions with respect to U and Ux: j8z = j and 100+j.
constexpr JacobianTerm kBoundaryJacobianTerms[] = {
    {.name = "GB", .suffix = "", .i_value = {1, 0}, .j_value = {1, 0}},
    {.name = "GB", .suffix = "x", .i_value = {1, 0}, .j_value = {1, 100}},
};
// The fixed conditions FB in fb8z, the free ones GB in gb8z; a blank answer
// means 0.
constexpr BoundaryConditions kFixedConditions = {
    .name = "FB", .target = "fb8z", .asked_mode = CoefficientMode::kDefaultZero, .gui_markers = false};
constexpr BoundaryConditions kFreeConditions = {.name = "GB",
                                                .asked_mode = CoefficientMode::kDefaultZero,
                                                .gui_markers = false,
                                                .jacobian = kBoundaryJacobianTerms};

constexpr std::string_view kPositions[] = {"XD0"};

// pmod8z names A of unknown k a<k>; U and A may be replaced for output.
constexpr CoefficientBinding kCoefficientBindings[] = {{.letter = "a", .row = 2}};
constexpr PrintReplacement kPrintReplacements[] = {{.array = "UPRINT"},
                                                   {.array = "APRINT", .coefficient = "A"}};

// An end of the interval. A fixed one has its conditions in fb8z, a free one
// in gb8z; the other routine keeps commented-out models there.
struct Endpoint {
  int number;                 // 1 left, 2 right: iarc8z = number, or -number when fixed
  std::string_view flag;      // "FIXL"
  std::string_view variable;  // "fixl"
  std::string_view side;      // "LEFT"
  int fixed_question;         // asks whether it is fixed
  int heading;                // names the endpoint
  std::string_view subject;   // of the FORTRAN block
  bool fixed = false;
};

struct Problem : GeneratorState {
  Endpoint ends[2] = {
      {.number = 1,
       .flag = "FIXL",
       .variable = "fixl",
       .side = "LEFT",
       .fixed_question = 98,
       .heading = 101,
       .subject = "the boundary conditions (left endpoint only)"},
      {.number = 2,
       .flag = "FIXR",
       .variable = "fixr",
       .side = "RIGHT",
       .fixed_question = 99,
       .heading = 106,
       .subject = "the boundary conditions (right endpoint only)"},
  };
};

// The generator's own common block: the point sources.
constexpr std::string_view kPointSourceBlock[] = {"common/dtdp20/ xd0(ndelmx),ndel,idel8z,jdel8z"};

void write_declarations(ProgramText& program) {
  write_one_d_declarations(
      program, "dimension xgrid(nxgrid),ixarc(2),xout8z(0:nx),xcross(100),tout8z(0:nsave)",
      "logical plot,symm,fdiff,evcmpx,crankn,fixl,fixr,noupdt,adapt,econ8z,ncon8z,restrt,gridid",
      {kCommonBlocks14To19, kPointSourceBlock, kCommonBlocks30To43, kCommonBlocks46To75});
}

// pdes8z: integrals, boundary integrals, point sources, F and A over U and
// Ux, and the Jacobian.
void write_pde_subroutine(RunState& state, const Problem& p) {
  write_pde_heading(state, p,
                    {.heading = "subroutine pdes8z (yd8z,i8z,j8z,kint8z,x,t)",
                     .ndelmx = true,
                     .comments = {"   un8z(1,I),un8z(2,I) hold the (rarely used) values",
                                  "   of UI,UIx from the previous iteration or time step"},
                     .declarations = {"common/dtdp48/un8z(2,neqnmx),uu8z(2,neqnmx)", "common/dtdp11/normx",
                                      "common/dtdp20/xd0(ndelmx),ndel,idel8z,jdel8z",
                                      "double precision normx,delamp(ndelmx,neqnmx)"},
                     .bindings = kBindings});
  ask_integrals(state, {.help_message = 70 + p.group()});
  ask_boundary_integrals(state, 75 + p.group());
  ask_point_sources(
      state, p,
      {.question_message = 79, .positions_message = 80, .amplitudes_message = 81, .positions = kPositions});
  ask_pde_coefficients(state, p,
                       {.messages = {.steady_state = 86, .time_dependent = 90, .eigenvalue = 82},
                        .names = kCoefficientNames,
                        .mode = CoefficientMode::kDefaultZero,
                        .gui_markers = false,
                        .eigenvalue_routine = "dtdpza",
                        .solution_rows = 2,
                        .jacobian = kPdeJacobianTerms});
}

// FIXL and FIXR, and the arc numbers that tell the library which ends are
// fixed.
void ask_fixed_endpoints(RunState& state, Problem& p) {
  ProgramText& program = state.program;
  for (Endpoint& end : p.ends) {
    show_message(state, kShownAndCopied, end.fixed_question);
    end.fixed = ask_yes_no(state.console);
    write_flag(program, end.flag, end.fixed);
    comment(program, " ");
    const std::string arc = "ixarc(" + std::to_string(end.number) + ")";
    statement(program, arc + " = " + std::to_string(end.number));
    statement(program, "if (" + std::string(end.variable) + ") " + arc + " = -" + std::to_string(end.number));
  }
}

// The two comments at an endpoint where the routine holds only models: the
// fixed conditions of a free endpoint, or the free ones of a fixed endpoint.
std::vector<std::string> model_notes(const Endpoint& end) {
  const std::string flag(end.flag);
  return {"   " + flag + (end.fixed ? "=.TRUE., SO NO FREE" : "=.FALSE., SO NO FIXED") + " BCs AT " +
              std::string(end.side) + " ENDPOINT.",
          "   IF " + flag + " CHANGED TO ." + (end.fixed ? "FALSE" : "TRUE") +
              "., USE MODEL BELOW TO DEFINE BCs"};
}

// fb8z: the fixed conditions FB of the fixed endpoints, models at the free
// ones; nothing for an eigenvalue problem.
void write_fixed_conditions(RunState& state, const Problem& p) {
  ProgramText& program = state.program;
  begin_subprogram(program, "function fb8z(i8z,iarc8z,x,t)");
  write_parameter_common(program, state.answers.parameters);
  statement(program, "fb8z = 0.0");
  if (p.type.kind == ProblemKind::kEigenvalue) {
    show_message(state, kShownAndCopied, 100);
    pause_for_return(state.console);
  } else {
    for (const Endpoint& end : p.ends) {
      write_boundary_face(state, p, kFixedConditions,
                          {.guard = arc_guard("-" + std::to_string(end.number)),
                           .kind = end.fixed ? FaceKind::kAsked : FaceKind::kModel,
                           .notes = end.fixed ? std::vector<std::string>{} : model_notes(end),
                           .message = end.fixed ? end.heading : 0,
                           .explanation = 102 + p.group(),
                           .block_subject = end.subject});
    }
  }
  end_program_unit(program);
}

// gb8z: the free conditions GB and their Jacobian at the free endpoints,
// models at the fixed ones.
void write_free_conditions(RunState& state, const Problem& p) {
  write_boundary_heading(
      state, p,
      {.heading = "subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)",
       .comments = {"   un8z(1,I),un8z(2,I) hold the (rarely used) values",
                    "   of UI,UIx from the previous iteration or time step."},
       .declarations = {"common/dtdp48/un8z(2,neqnmx),uu8z(2,neqnmx)", "common/dtdp49/bign8z"},
       .after_common = {"zero(f8z) = bign8z*f8z"},
       .bindings = kBindings});
  for (const Endpoint& end : p.ends) {
    write_boundary_face(state, p, kFreeConditions,
                        {.guard = arc_guard(std::to_string(end.number)),
                         .kind = end.fixed ? FaceKind::kModel : FaceKind::kAsked,
                         .notes = end.fixed ? model_notes(end) : std::vector<std::string>{},
                         .message = end.fixed ? 0 : end.heading,
                         .pause_after_message = !end.fixed,
                         .explanation = 107 + p.group(),
                         .block_subject = end.subject});
  }
  end_program_unit(state.program);
}

}  // namespace

void generate_one_d_galerkin(RunState& state) {
  ProgramText& program = state.program;
  Problem p;
  write_opening(state, {.title = "*** 1D PROBLEM SOLVED (GALERKIN METHOD) ***", .ndelmx_line = true});
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    write_declarations(program);
    p.loop_label = write_problem_loop(state);
    ask_global_parameters(state, {.message = 62}, kParameterRules);
    ask_x_grid(state, {.message = 63, .fewest_points = 3});
    show_message(state, kShownAndCopied, 64);
    ask_integer(state, "IDEG", 1, 4);
    p.type =
        ask_problem_type(state, {.crank_nicolson_message = 65, .gui_markers = false, .write_linear = false});
    p.neqn = ask_number_of_equations(state, 66, kUnknownRules);
    ask_symmetry(state, KindMessages{.steady_state = 68, .time_dependent = 69, .eigenvalue = 67}.for_kind(
                            p.type.kind));
    p.fdiff = ask_finite_difference_jacobian(state, p.type.linear);
  }
  {
    const OutputScope main_f = program.write_to(Output::MainF);
    write_one_d_work_arrays(program);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_pde_subroutine(state, p);
    write_initial_value_function(state, p,
                                 {.heading = "function u8z(i8z,x,t0)",
                                  .messages = {.steady_state = 95, .time_dependent = 96, .eigenvalue = 94}});
  }
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    ask_fixed_endpoints(state, p);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_fixed_conditions(state, p);
    write_free_conditions(state, p);
    write_output_modification(
        state,
        {.heading = "subroutine pmod8z(x,t,a)",
         .declarations = {"parameter (neqnmx=  99)", "common/dtdp48/un8z(2,neqnmx),uu8z(2,neqnmx)",
                          "common/dtdp68/upr8z(2,neqnmx),uab8z(2,neqnmx)",
                          "common/dtdp9/uprint(neqnmx),aprint(neqnmx),bpr8z(neqnmx)"},
         .bindings = kBindings,
         .coefficients = kCoefficientBindings,
         .message = 111 + p.group(),
         .define_comment = "   DEFINE UPRINT(*),APRINT(*) HERE:",
         .replacements = kPrintReplacements},
        p.neqn);
  }
  write_one_d_tail(state, p,
                   {.work_arrays = false,
                    .sizing_call = "call dtdpzg(nxgrid,ideg,symm,neqn,ii8z,ir8z)",
                    .solver_call = kSolverCall,
                    .output_message_base = 119,
                    .dummy_routines = {{"function axis8z(i8z,x,y,z,ical8z)", "axis8z = 0"},
                                       {"subroutine tran8z(p,q,x,y)", ""},
                                       {"subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", ""},
                                       {"subroutine dis8z(x,y,ktri,triden,shape)", ""}},
                    .layout_first = "UOUT(I,IDER,IEQ,L) = U_IEQ, if IDER=1",
                    .layout_second = "                     A_IEQ, if IDER=2",
                    .plot_writer = "mtdp1dg"});
}

}  // namespace vasko
