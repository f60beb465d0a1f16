// The boundary conditions, arc by arc: fixed ones (FB) in fb8z on the arcs
// with negative numbers, free ones (GB) and their Jacobian in gb8z on the
// arcs with positive numbers; then pmod8z, which may replace U, A and B for
// the output.
#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "generators/galerkin_2d/galerkin_2d_problem.h"
#include "generators/galerkin_2d/galerkin_2d_terms.h"
#include "sections/boundary_conditions.h"
#include "sections/output_modification.h"
#include "sections/program_units.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// The fixed conditions FB in fb8z, the free ones GB with their Jacobian in
// gb8z; a blank answer means 0.
constexpr BoundaryConditions kFixedConditions = {
    .name = "FB", .target = "fb8z", .asked_mode = CoefficientMode::kDefaultZero, .gui_markers = false};
constexpr BoundaryConditions kFreeConditions = {.name = "GB",
                                                .asked_mode = CoefficientMode::kDefaultZero,
                                                .gui_markers = false,
                                                .jacobian = kTwoDGalerkinBoundaryTerms};

// The arcs of one sign and the conditions their routine holds.
struct Arcs {
  int question = 0;        // whether there are such arcs (shown only)
  int number_message = 0;  // explains IARC
  int lowest = 0;          // the range of IARC
  int highest = 0;
  int explanation = 0;  // explains the conditions, already with +g
  int next_question = 0;
  std::string_view sign;  // "NEGATIVE", "POSITIVE"
  const BoundaryConditions& conditions;
};

// One block per arc the user names, after the assignment of its number;
// without any, one model block for IARC = 0 with its definitions commented
// out.
void ask_arc_conditions(RunState& state, const TwoDGalerkinProblem& p, const Arcs& arcs) {
  ProgramText& program = state.program;
  BoundaryFace arc = {.guard = arc_guard("iarc"),
                      .explanation = arcs.explanation,
                      .block_subject = "the boundary conditions (on this arc only)"};
  show_message(state, kShown, arcs.question);
  if (!ask_yes_no(state.console)) {
    const std::string sign(arcs.sign);
    comment(program, "   NO BOUNDARY CONDITIONS DEFINED ON " + sign + " ARCS.");
    comment(program, "   TO ADD BCs FOR " + sign + " ARCS, USE BLOCK BELOW AS MODEL");
    statement(program, "IARC = 0");
    arc.kind = FaceKind::kModel;
    write_boundary_face(state, p, arcs.conditions, arc);
    return;
  }
  do {
    show_message(state, kShownAndCopied, arcs.number_message);
    ask_integer(state, "IARC", arcs.lowest, arcs.highest);
    write_boundary_face(state, p, arcs.conditions, arc);
    show_message(state, kShown, arcs.next_question);
  } while (ask_yes_no(state.console));
}

// pmod8z names A and B of unknown k a<k> and b<k>; U, A and B may be
// replaced for the output.
constexpr CoefficientBinding kCoefficientBindings[] = {{.letter = "a", .row = 2}, {.letter = "b", .row = 3}};
constexpr PrintReplacement kPrintReplacements[] = {
    {.array = "UPRINT"}, {.array = "APRINT", .coefficient = "A"}, {.array = "BPRINT", .coefficient = "B"}};

}  // namespace

void write_fixed_conditions(RunState& state, const TwoDGalerkinProblem& p) {
  ProgramText& program = state.program;
  program.expect(Output::SubScratch);
  begin_subprogram(program, "function fb8z(i8z,iarc8z,ktri,s,x,y,t)");
  write_parameter_common(program, state.answers.parameters);
  statement(program, "fb8z = 0.0");
  // An eigenvalue problem has no fixed conditions other than 0.
  if (p.type.kind == ProblemKind::kEigenvalue) {
    show_message(state, kShownAndCopied, 100);
  } else {
    ask_arc_conditions(state, p,
                       {.question = 234,
                        .number_message = 235,
                        .lowest = kOpenLow,
                        .highest = -1,
                        .explanation = 236 + p.group(),
                        .next_question = 240,
                        .sign = "NEGATIVE",
                        .conditions = kFixedConditions});
  }
  end_program_unit(program);
}

void write_free_conditions(RunState& state, const TwoDGalerkinProblem& p) {
  write_boundary_heading(
      state, p,
      {.heading = "subroutine gb8z(gd8z,i8z,j8z,iarc8z,ktri,s,x,y,t)",
       .comments = {"   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values",
                    "   of UI,UIx,UIy from the previous iteration or time step.",
                    "   (normx,normy) is the (rarely used) unit outward normal vector"},
       .declarations = {"common/dtdp4/un8z(3,neqnmx),uu8z(neqnmx,3)", "common/dtdp17/normx,normy,ibarc8z",
                        "common/dtdp49/bign8z", "double precision normx,normy"},
       .after_common = {"zero(f8z) = bign8z*f8z"},
       .bindings = kTwoDGalerkinBindings,
       .layout = BindingLayout::kUnknownFirst});
  ask_arc_conditions(state, p,
                     {.question = 241,
                      .number_message = 242,
                      .lowest = 1,
                      .highest = 999,
                      .explanation = 243 + p.group(),
                      .next_question = 247,
                      .sign = "POSITIVE",
                      .conditions = kFreeConditions});
  end_program_unit(state.program);
}

void write_output_variables(RunState& state, const TwoDGalerkinProblem& p) {
  write_output_modification(
      state,
      {.heading = "subroutine pmod8z(x,y,ktri,t,a,b)",
       .declarations = {"parameter (neqnmx=  99)", "common/dtdp4/un8z(3,neqnmx),uu8z(3,neqnmx)",
                        "common/dtdp6/upr8z(3,neqnmx),uab8z(3,neqnmx)",
                        "common/dtdp9/uprint(neqnmx),aprint(neqnmx),bprint(neqnmx)"},
       .bindings = kTwoDGalerkinBindings,
       .coefficients = kCoefficientBindings,
       .message = 248 + p.group(),
       .define_comment = "   DEFINE UPRINT(*),APRINT(*),BPRINT(*) HERE:",
       .replacements = kPrintReplacements},
      p.neqn);
}

}  // namespace vasko
