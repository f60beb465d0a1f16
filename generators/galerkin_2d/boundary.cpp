// The boundary conditions, arc by arc: fixed ones (FB) in fb8z on the arcs
// with negative numbers, free ones (GB) and their Jacobian in gb8z on the
// arcs with positive numbers; then pmod8z, which may replace U, A and B for
// the output.
#include <functional>
#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "generators/galerkin_2d/galerkin_2d_problem.h"
#include "generators/galerkin_2d/galerkin_2d_terms.h"
#include "sections/boundary_conditions.h"
#include "sections/output_modification.h"
#include "sections/program_units.h"
#include "sections/unknown_bindings.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// The conditions of one routine on the arcs of one sign.
struct ArcConditions {
  int question = 0;        // whether there are such arcs (shown only)
  int number_message = 0;  // explains IARC
  int lowest = 0;          // range of IARC
  int highest = 0;
  int message = 0;  // explains the conditions, already with +g
  int next_question = 0;
  std::string_view sign;  // "NEGATIVE", "POSITIVE"
  std::function<void(CoefficientMode)> conditions;  // the definitions inside an arc's block
};

// One block per arc the user names; without any, one model block for
// IARC = 0 whose definitions are commented out.
void ask_arc_conditions(RunState& state, const ArcConditions& a) {
  show_message(state, kShown, a.question);
  if (!ask_yes_no(state)) {
    const std::string sign(a.sign);
    comment(state, "   NO BOUNDARY CONDITIONS DEFINED ON " + sign + " ARCS.");
    comment(state, "   TO ADD BCs FOR " + sign + " ARCS, USE BLOCK BELOW AS MODEL");
    statement(state, "IARC = 0");
    statement(state, "          if (iarc8z.eq.iarc) then");
    show_message(state, kCopied, a.message);
    a.conditions(CoefficientMode::kNoQuestion);
    statement(state, "          endif");
    return;
  }
  do {
    show_message(state, kShownAndCopied, a.number_message);
    ask_integer(state, "IARC", a.lowest, a.highest);
    statement(state, "          if (iarc8z.eq.iarc) then");
    show_message(state, kShownAndCopied, a.message);
    ask_fortran_block(state, 3, "the boundary conditions (on this arc only)");
    a.conditions(CoefficientMode::kDefaultZero);
    statement(state, "          endif");
    show_message(state, kShown, a.next_question);
  } while (ask_yes_no(state));
}

void write_fixed_conditions(RunState& state, const TwoDGalerkinProblem& p) {
  switch_output(state, Output::SubScratch);
  begin_subprogram(state, "function fb8z(i8z,iarc8z,ktri,s,x,y,t)");
  write_parameter_common(state);
  statement(state, "fb8z = 0.0");
  if (p.type.kind == ProblemKind::kEigenvalue) {
    show_message(state, kShownAndCopied, 100);
  } else {
    ask_arc_conditions(state, {.question = 234,
                               .number_message = 235,
                               .lowest = kOpenLow,
                               .highest = -1,
                               .message = 236 + p.group(),
                               .next_question = 240,
                               .sign = "NEGATIVE",
                               .conditions = [&](CoefficientMode mode) {
                                 ask_boundary_conditions(state, "FB", p.neqn, "fb8z", mode, false);
                               }});
  }
  end_program_unit(state);
}

void write_free_conditions(RunState& state, const TwoDGalerkinProblem& p) {
  begin_subprogram(state, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,ktri,s,x,y,t)");
  write_line(state, "      parameter (neqnmx=  99)");
  comment(state, "   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values");
  comment(state, "   of UI,UIx,UIy from the previous iteration or time step.");
  comment(state, "   (normx,normy) is the (rarely used) unit outward normal vector");
  for (auto text : {"common/dtdp4/un8z(3,neqnmx),uu8z(neqnmx,3)", "common/dtdp17/normx,normy,ibarc8z",
                    "common/dtdp49/bign8z", "double precision normx,normy"}) {
    statement(state, text);
  }
  write_parameter_common(state);
  statement(state, "zero(f8z) = bign8z*f8z");
  write_unknown_bindings(state, p.neqn, kTwoDGalerkinBindings, BindingLayout::kUnknownFirst);
  statement(state, "if (j8z.eq.0) gd8z = 0.0");
  ask_arc_conditions(state, {.question = 241,
                             .number_message = 242,
                             .lowest = 1,
                             .highest = 999,
                             .message = 243 + p.group(),
                             .next_question = 247,
                             .sign = "POSITIVE",
                             .conditions = [&](CoefficientMode mode) {
                               write_boundary_branches(
                                   state, p, {.name = "GB", .mode = mode, .jacobian = kTwoDGalerkinBoundaryTerms});
                             }});
  end_program_unit(state);
}

// pmod8z names A and B of unknown k a<k> and b<k>; U, A and B may be
// replaced for the output.
constexpr CoefficientBinding kCoefficientBindings[] = {{.letter = "a", .row = 2}, {.letter = "b", .row = 3}};
constexpr PrintReplacement kPrintReplacements[] = {
    {.array = "UPRINT"}, {.array = "APRINT", .coefficient = "A"}, {.array = "BPRINT", .coefficient = "B"}};

void write_output_modification_routine(RunState& state, const TwoDGalerkinProblem& p) {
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

}  // namespace

void write_boundary_and_output_routines(RunState& state, const TwoDGalerkinProblem& p) {
  write_fixed_conditions(state, p);
  write_free_conditions(state, p);
  write_output_modification_routine(state, p);
}

}  // namespace vasko
