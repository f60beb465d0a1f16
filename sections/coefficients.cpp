#include "sections/coefficients.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "sections/program_units.h"
#include "sections/unknown_bindings.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

bool ask_finite_difference_jacobian(RunState& state, bool linear) {
  bool fdiff = false;
  if (!linear) {
    show_message(state, kShownAndCopied, 27);
    fdiff = ask_yes_no(state);
  }
  write_flag(state, "FDIFF", fdiff);
  return fdiff;
}

void write_pde_heading(RunState& state, const PdeHeading& h, ProblemKind kind, int neqn) {
  const bool eigenvalue = kind == ProblemKind::kEigenvalue;
  switch_output(state, Output::SubScratch);
  begin_subprogram(state, h.heading);
  write_line(state, "      parameter (neqnmx=  99)");
  if (eigenvalue) write_line(state, "      parameter (NEQN=" + int_field(neqn, 4) + ")");
  if (h.ndelmx) write_line(state, "      parameter (ndelmx=  20)");
  for (auto text : h.comments) comment(state, text);
  for (auto text : h.declarations) statement(state, text);
  if (eigenvalue && neqn >= 2) statement(state, "dimension rho(neqn,neqn)");
  write_parameter_common(state);
  write_unknown_bindings(state, neqn, h.derivatives);
  statement(state, "                    if (i8z.eq.0) then");
  statement(state, "yd8z = 0.0");
}

int ask_integral_set(RunState& state, const IntegralSet& set) {
  switch_output(state, Output::MainScratch);
  show_message(state, kShownAndCopied, set.count_message);
  write_gui_marker_if(state, set.gui_marker_before_count);
  const int count = ask_integer(state, set.count_name, 0, 20);
  switch_output(state, Output::SubScratch);
  if (count == 0) {
    show_message(state, kCopied, set.help_message);
    write_line(state, "C" + std::string(50, ' ') + std::string(set.name) + "1 DEFINED");
    write_line(state, "C     if (kint8z.eq." + std::string(set.sign < 0 ? "-1" : "1") + ") yd8z =");
    write_line(state, "C    & [DEFAULT SELECTED, DEFINITION COMMENTED OUT]");
    return 0;
  }
  show_message(state, kShownAndCopied, set.help_message);
  ask_fortran_block(state, 3, set.subject);
  for (int k = 1; k <= count; ++k) {
    write_gui_marker_if(state, set.gui_markers);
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

void ask_collocation_coefficients(RunState& state, ProblemKind kind, int neqn, int message) {
  statement(state, "                    else");
  show_message(state, kShownAndCopied, message);
  ask_fortran_block(state, 2, "these coefficients");
  statement(state, "          if (j8z.eq.0) then");
  statement(state, "yd8z = 0.0");
  for (int i = 1; i <= neqn; ++i) {
    if (kind == ProblemKind::kTimeDependent) ask_time_coefficients(state, i, neqn, true);
    write_gui_marker(state);
    ask_coefficient(state, {.name = "F",
                            .index = i,
                            .count = neqn,
                            .test_value = i,
                            .target = "yd8z",
                            .mode = CoefficientMode::kRequired,
                            .index_variable = "i8z"});
    if (kind == ProblemKind::kEigenvalue) ask_rho_row(state, i, neqn, true);
  }
  if (kind == ProblemKind::kEigenvalue) statement(state, "call dtdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)");
  statement(state, "          else");
}

std::string time_coefficient_name(int i, int j, int neqn) {
  if (neqn == 1) return "C";
  const int width = neqn <= 9 ? 1 : 2;
  return "C(" + int_field(i, width) + "," + int_field(j, width) + ")";
}

void ask_time_coefficients(RunState& state, int i, int neqn, bool gui_marker) {
  write_gui_marker_if(state, gui_marker);
  for (int j = 1; j <= neqn; ++j) {
    const std::string name = time_coefficient_name(i, j, neqn);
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
  comment(state, std::string(45, ' ') + "RHO DEFINED");
  if (neqn == 1) {
    ask_expression(state, "RHO", true);
  } else {
    ask_matrix_elements(state, "RHO", i, i, 1, neqn, true);
  }
}

void ask_jacobian_rows(RunState& state, std::string_view name, int neqn,
                       const std::vector<std::string_view>& suffixes, std::string_view target,
                       CoefficientMode mode) {
  for (int i = 1; i <= neqn; ++i) {
    for (int j = 1; j <= neqn; ++j) {
      const std::string& unknown = state.unknowns[static_cast<std::size_t>(j)].text;
      for (std::size_t d = 0; d < suffixes.size(); ++d) {
        const std::string entry = unknown + std::string(suffixes[d]);
        ask_jacobian_entry(state, {.name = name,
                                   .index = i,
                                   .count = neqn,
                                   .unknown = entry,
                                   .i = i,
                                   .j = 3 * (j - 1) + static_cast<int>(d) + 1,
                                   .target = target,
                                   .mode = mode});
      }
    }
  }
}

void end_pde_subroutine(RunState& state) {
  statement(state, "          endif");
  statement(state, "                    endif");
  end_program_unit(state);
}

}  // namespace vasko
