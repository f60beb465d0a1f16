/*
 * Asks for the definitions inside the generated pdes8z and writes them as FORTRAN branches on i8z,
 * j8z and kint8z. write_pde_heading opens the "i8z.eq.0" branch, which holds the integrals;
 * ask_pde_coefficients adds its "else" with the coefficients, and end_pde_subroutine adds the
 * Jacobian entries and closes everything. They must run in that order, since each leaves blocks
 * open for the next. The generated routine tells its definitions apart by test value alone, so the
 * values computed here must not collide.
 */
#include "sections/coefficients.h"

#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/program_units.h"
#include "sections/unknown_bindings.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// An integral kind asked by its count.
struct IntegralSet {
  std::string_view count_name;  // "NINT"
  int count_message = 28;       // explains the count
  std::string_view subject;     // of the FORTRAN block
  std::string_view name;        // "INTEGRAL"
  // The sign lets both kinds share kint8z: with counts up to 20, integrals use 1..20 and boundary
  // integrals -1..-20.
  int sign = 1;                 // test values k or -k
};

int ask_integral_set(RunState& state, const IntegralSet& set, const Integrals& integrals) {
  ProgramText& program = state.program;
  program.expect(Output::SubScratch);
  int count = 0;
  {
    // The count belongs to the main program, the definitions to pdes8z. The scope covers just the
    // question, so the text after it goes to the subprogram scratch output again.
    const OutputScope main_program = program.write_to(Output::MainScratch);
    show_message(state, kShownAndCopied, set.count_message);
    write_gui_marker_if(state, integrals.gui_markers);
    count = ask_integer(state, set.count_name, 0, 20);
  }
  // With no integrals nothing is asked; the help text and a model in comment lines are left for
  // someone editing the generated program by hand.
  if (count == 0) {
    show_message(state, kCopied, integrals.help_message);
    program.write_line("C" + std::string(50, ' ') + std::string(set.name) + "1 DEFINED");
    program.write_line("C     if (kint8z.eq." + std::string(set.sign < 0 ? "-1" : "1") + ") yd8z =");
    program.write_line("C    & [DEFAULT SELECTED, DEFINITION COMMENTED OUT]");
    return 0;
  }
  show_message(state, kShownAndCopied, integrals.help_message);
  ask_fortran_block(state, BlockOffer::kOnRequest, set.subject);
  for (int k = 1; k <= count; ++k) {
    write_gui_marker_if(state, integrals.gui_markers);
    ask_coefficient(state, {.name = set.name,
                            .index = k,
                            .count = count,
                            .test_value = set.sign * k,
                            .target = "yd8z",
                            .mode = CoefficientMode::kRequired,
                            .index_variable = "kint8z"});
  }
  return count;
}

}  // namespace

bool ask_finite_difference_jacobian(RunState& state, bool linear, bool forced) {
  // Linear wins over forced: a linear problem gets false even when forced is true.
  bool fdiff = !linear && forced;
  if (!linear && !forced) {
    show_message(state, kShownAndCopied, 27);
    fdiff = ask_yes_no(state.console);
  }
  write_flag(state.program, "FDIFF", fdiff);
  return fdiff;
}

void write_pde_heading(RunState& state, const GeneratorState& p, const PdeHeading& h) {
  ProgramText& program = state.program;
  const int neqn = p.neqn;
  const bool eigenvalue = p.type.kind == ProblemKind::kEigenvalue;
  program.expect(Output::SubScratch);
  begin_subprogram(program, h.heading);
  program.write_line("      parameter (neqnmx=  99)");
  // The dimension of rho and the later call of the eigenvalue routine use neqn, so the constant
  // must exist in the routine. FORTRAN ignores case, so NEQN and neqn are one name.
  if (eigenvalue) program.write_line("      parameter (NEQN=" + int_field(neqn, 4) + ")");
  if (h.ndelmx) program.write_line("      parameter (ndelmx=  20)");
  for (auto text : h.comments) comment(program, text);
  for (auto text : h.declarations) statement(program, text);
  // With one equation RHO is a scalar and needs no dimension; ask_rho_row makes the same
  // distinction.
  if (eigenvalue && neqn >= 2) statement(program, "dimension rho(neqn,neqn)");
  write_parameter_common(program, state.answers.parameters);
  for (auto text : h.after_common) statement(program, text);
  write_unknown_bindings(program, state.answers.unknowns, neqn, h.bindings);
  if (h.after_bindings) h.after_bindings();
  // This "if" stays open on return. Its "else" comes from ask_pde_coefficients and its "endif"
  // from end_pde_subroutine.
  statement(program, "                    if (i8z.eq.0) then");
  statement(program, "yd8z = 0.0");
}

int ask_integrals(RunState& state, const Integrals& integrals) {
  return ask_integral_set(
      state,
      {.count_name = "NINT", .count_message = 28, .subject = "the integrals", .name = "INTEGRAL", .sign = 1},
      integrals);
}

int ask_boundary_integrals(RunState& state, int help_message) {
  return ask_integral_set(state,
                          {.count_name = "NBINT",
                           .count_message = 74,
                           .subject = "the boundary integrals",
                           .name = "BND. INTEGRAL",
                           .sign = -1},
                          {.help_message = help_message});
}

std::string time_coefficient_name(int i, int j, int neqn) {
  if (neqn == 1) return "C";
  // The width follows neqn, not i or j, so all names of a system have the same length: for neqn =
  // 12, i = 3 and j = 10 the name is "C( 3,10)".
  const int width = neqn <= 9 ? 1 : 2;
  return "C(" + int_field(i, width) + "," + int_field(j, width) + ")";
}

void ask_time_coefficients(RunState& state, int i, int neqn, bool gui_marker) {
  write_gui_marker_if(state, gui_marker);
  for (int j = 1; j <= neqn; ++j) {
    const std::string name = time_coefficient_name(i, j, neqn);
    // The test value packs both indices: i = 2 and j = 13 give -213. The minus sign keeps it apart
    // from the positive values of the other coefficients, and pairs stay distinct while j is below
    // 100, which agrees with neqnmx = 99. The name already carries its indices, hence index and
    // count of 1.
    ask_coefficient(state, {.name = name,
                            .index = 1,
                            .count = 1,
                            .test_value = -(100 * i + j),
                            .target = "yd8z",
                            .mode = CoefficientMode::kDefaultZero,
                            .index_variable = "i8z"});
  }
}

void ask_rho_row(RunState& state, int i, int neqn, bool gui_marker) {
  write_gui_marker_if(state, gui_marker);
  comment(state.program, std::string(45, ' ') + "RHO DEFINED");
  if (neqn == 1) {
    ask_expression(state, "RHO", Blank::kRefused);
  } else {
    // The row range i..i limits the questions to one row, so a caller must go through all
    // equations to fill rho.
    ask_matrix_elements(state, "RHO", i, i, 1, neqn, Blank::kRefused);
  }
}

void ask_jacobian_rows(RunState& state, std::span<const JacobianTerm> terms, int neqn,
                       std::string_view target, CoefficientMode mode) {
  for (int i = 1; i <= neqn; ++i) {
    for (int j = 1; j <= neqn; ++j) {
      // Unknowns are numbered from 1 here, as in FORTRAN, so unknowns must hold at least neqn + 1
      // elements.
      const std::string& unknown = state.answers.unknowns[j].text;
      for (const JacobianTerm& term : terms) {
        const std::string entry = unknown + std::string(term.suffix);
        // For the term {"F", "x", {1, 0}, {3, -1}} with i = 1 and j = 2, the guard tests i8z = 1
        // and j8z = 3*2-1 = 5.
        ask_jacobian_entry(state, {.name = term.name,
                                   .index = i,
                                   .count = neqn,
                                   .unknown = entry,
                                   .i = term.i_value.of(i),
                                   .j = term.j_value.of(j),
                                   .target = target,
                                   .mode = mode});
      }
    }
  }
}

void end_pde_subroutine(RunState& state, const GeneratorState& p, std::span<const JacobianTerm> terms) {
  ProgramText& program = state.program;
  if (p.asks_jacobian()) ask_jacobian_rows(state, terms, p.neqn, "yd8z", CoefficientMode::kRequired);
  // The first "endif" closes the test of j8z, the second the test of i8z; both must be open on
  // entry.
  statement(program, "          endif");
  statement(program, "                    endif");
  end_program_unit(program);
}

void ask_pde_coefficients(RunState& state, const GeneratorState& p, const PdeCoefficients& c) {
  ProgramText& program = state.program;
  program.expect(Output::SubScratch);
  const ProblemKind kind = p.type.kind;
  const int per_equation = static_cast<int>(c.names.size());
  statement(program, "                    else");
  show_message(state, kShownAndCopied, p.group() + c.messages.for_kind(kind));
  ask_fortran_block(state, BlockOffer::kAlways, "these coefficients");
  statement(program, "          if (j8z.eq.0) then");
  statement(program, "yd8z = 0.0");
  for (int i = 1; i <= p.neqn; ++i) {
    if (kind == ProblemKind::kTimeDependent) ask_time_coefficients(state, i, p.neqn, c.gui_markers);
    for (int d = 0; d < per_equation; ++d) {
      write_gui_marker_if(state, c.gui_markers);
      // The values run without gaps from 1 to per_equation * neqn. With three names, equation 2
      // gets 3*2-2 = 4, then 5 and 6.
      ask_coefficient(state, {.name = c.names[static_cast<std::size_t>(d)],
                              .index = i,
                              .count = p.neqn,
                              .test_value = per_equation * i - (per_equation - 1 - d),
                              .target = "yd8z",
                              .mode = c.mode,
                              .index_variable = "i8z"});
    }
    if (kind == ProblemKind::kEigenvalue) ask_rho_row(state, i, p.neqn, c.gui_markers);
  }
  if (kind == ProblemKind::kEigenvalue) {
    // The call stands after the equation loop because it needs every row of rho, and before the
    // next "else" so that it runs only when j8z is 0.
    statement(program, "call " + std::string(c.eigenvalue_routine) + " (yd8z,i8z,uu8z,un8z,rho," +
                           std::to_string(c.solution_rows) + ",neqn)");
  }
  statement(program, "          else");
  end_pde_subroutine(state, p, c.jacobian);
}

}  // namespace vasko
