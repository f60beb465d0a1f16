/*
 * Holds the dialogue of a session and writes the matching FORTRAN as the answers arrive. The
 * functions share one RunState: its current output decides where a line goes, and its names and
 * parameters, once asked, are used by later sections. Declarations with values learnt late go to
 * "main.f", executable statements of the main program to one scratch and the subprograms to the
 * other. A default is written ahead of its question, so that an assignment made from the answer
 * comes later in the program and wins. Several functions leave a loop, a routine or an IF block
 * open for another to close, and finish_program comes last because it merges the scratches.
 */
#include "writer/shared_sections.h"

#include <algorithm>
#include <ostream>

#include "catalog/message_display.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

constexpr int kMergedLineWidth = 79;

// A statement in the generator's double-precision form.

// Appends one scratch output to "main.f", every line padded to 79 columns.
void merge_scratch(RunState& state, std::string& scratch) {
  // Padded lines are gathered into blocks, so that a scratch of megabytes is
  // a few large writes.
  constexpr std::size_t kBlock = 1 << 16;
  std::string block;
  // The size is tested after a line has been added, so a block can reach kBlock - 1 plus one line
  // of 80 bytes. The extra room keeps that last line from causing a reallocation.
  block.reserve(kBlock + kMergedLineWidth + 1);
  std::size_t start = 0;
  while (start < scratch.size()) {
    std::size_t end = scratch.find('\n', start);
    // A last line without a newline runs to the end of the text and is given a newline like the
    // others.
    if (end == std::string::npos) end = scratch.size();
    // Text beyond column 79 is dropped; this also keeps the padding count below from going
    // negative. A line of 30 characters gets 49 blanks and its newline, 80 bytes in all.
    const std::size_t length = std::min<std::size_t>(end - start, kMergedLineWidth);
    block.append(scratch, start, length).append(kMergedLineWidth - length, ' ').push_back('\n');
    if (block.size() >= kBlock) {
      state.main_f.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
    start = end + 1;
  }
  state.main_f.write(block.data(), static_cast<std::streamsize>(block.size()));
  // Swapping with an empty string gives the memory back, which clear() need not do. The scratch is
  // empty afterwards, so a second merge would add no line.
  std::string().swap(scratch);
}

// A steady-state problem has no time steps to ask about, so the time variables get fixed values
// and NSTEPS counts Newton iterations instead.
void ask_steady_state(RunState& state, const ProblemTypeStyle& style, ProblemType& type) {
  comment(state, "   *******STEADY-STATE PROBLEM");
  for (auto text : {"itype = 1", "t0 = 0.0", "dt = 1.0", "crankn = .false.", "noupdt = .false."}) {
    statement(state, text);
  }
  show_message(state, style.write_linear ? kShownAndCopied : kShown, 18);
  type.linear = ask_yes_no(state);
  if (style.write_linear) write_flag(state, "LINEAR", type.linear);
  // Newton's method solves a linear problem in one iteration, so NSTEPS is settled without a
  // question. A nonlinear one starts from 15, which the user may replace.
  if (type.linear) {
    comment(state, "   Number of Newton iterations");
    statement(state, "NSTEPS = 1");
  } else {
    show_message(state, kShownAndCopied, 24);
    statement(state, "NSTEPS = 15");
    ask_expression(state, "NSTEPS", false);
  }
}

// Asks for the time range, linearity, adaptivity, tolerance, matrix update and step count in that
// order. Later questions depend on earlier answers: whether NOUPDT is asked at all depends on both
// adaptive and linear.
void ask_time_dependent(RunState& state, const ProblemTypeStyle& style, ProblemType& type) {
  comment(state, "   *******TIME-DEPENDENT PROBLEM");
  statement(state, "itype = 2");
  show_message(state, kShownAndCopied, 17);
  statement(state, "T0 = 0.0");
  write_gui_marker_if(state, style.gui_markers);
  ask_expression(state, "T0", false);
  write_gui_marker_if(state, style.gui_markers);
  ask_expression(state, "TF", true);
  show_message(state, style.write_linear ? kShownAndCopied : kShown, 18);
  type.linear = ask_yes_no(state);
  if (style.write_linear) write_flag(state, "LINEAR", type.linear);
  show_message(state, kShownAndCopied, 19);
  type.adaptive = ask_yes_no(state);
  write_gui_marker_if(state, style.gui_markers);
  write_flag(state, "ADAPT", type.adaptive);
  // Written for fixed steps too, so TOLER(1) has a value either way; the question about it comes
  // only with adaptive steps.
  statement(state, "TOLER(1) = 0.01");
  if (type.adaptive) {
    ask_expression(state, "TOLER(1)", false);
    if (type.linear) show_message(state, kCopied, 20);
    statement(state, "NOUPDT = .FALSE.");
    show_message(state, kShownAndCopied, 21);
  } else {
    // NOUPDT is a choice just for a linear problem with fixed steps. In the other cases it is
    // written as .FALSE. without a question.
    if (type.linear) {
      show_message(state, kShownAndCopied, 20);
      const bool no_update = ask_yes_no(state);
      write_gui_marker_if(state, style.gui_markers);
      write_flag(state, "NOUPDT", no_update);
    } else {
      statement(state, "NOUPDT = .FALSE.");
    }
    show_message(state, kShownAndCopied, 22);
  }
  write_gui_marker_if(state, style.gui_markers);
  ask_expression(state, "NSTEPS", true);
  // Computed when the generated program runs, so it has to stand after the assignments of T0, TF
  // and NSTEPS. With t0 = 0, tf = 1 and nsteps = 50 it gives 0.02; max keeps an nsteps of 0 from
  // dividing by zero.
  statement(state, "dt = (tf-t0)/max(nsteps,1)");
  show_message(state, kShownAndCopied, style.crank_nicolson_message);
  write_flag(state, "CRANKN", ask_yes_no(state));
}

void ask_eigenvalue(RunState& state, const ProblemTypeStyle& style, ProblemType& type) {
  comment(state, "   *******EIGENVALUE PROBLEM");
  show_message(state, kShownAndCopied, 12);
  pause_for_return(state);
  statement(state, "ITYPE = 3");
  comment(state, " ");
  comment(state, " P8Z = 0.0");
  // Linearity is set here without a question, so that callers which pass type.linear on, for
  // example to the FDIFF question, find it set for this kind too.
  type.linear = true;
  if (style.write_linear) statement(state, "linear = .true.");
  for (auto text : {"t0 = 0.0", "dt = 1.0", "crankn = .false.", "noupdt = .true."}) statement(state, text);
  show_message(state, kShownAndCopied, 13);
  const bool complex_values = ask_yes_no(state);
  write_flag(state, "EVCMPX", complex_values);
  // A complex start value needs a real and an imaginary part, both preset to zero before either is
  // asked. In the real case EV0I is not written.
  if (complex_values) {
    show_message(state, kShownAndCopied, 15);
    statement(state, "EV0R = 0.0");
    statement(state, "EV0I = 0.0");
    ask_expression(state, "EV0R", false);
    ask_expression(state, "EV0I", false);
  } else {
    show_message(state, kShownAndCopied, 14);
    statement(state, "EV0R = 0.0");
    write_gui_marker_if(state, style.gui_markers);
    ask_expression(state, "EV0R", false);
  }
  show_message(state, kShownAndCopied, 16);
  statement(state, "NSTEPS = 25");
  ask_expression(state, "NSTEPS", false);
}

}  // namespace

// Maps 1, 2, 3 and 4 or more equations to 0, 1, 2 and 3, so neqn = 7 gives 3. It needs neqn of at
// least 1, since 0 would give -1.
int equation_group(int neqn) { return std::min(neqn, 4) - 1; }

// The precision must be known before the implicit line is written, because that line depends on
// it. The text up to the switch goes to the output that is current on entry; afterwards the
// main-program scratch is current.
void write_opening(RunState& state, std::string_view title, bool with_ndelmx) {
  comment(state, title);
  show_message(state, kShownAndCopied, 7);
  state.double_precision = ask_yes_no(state);
  write_implicit(state);
  write_line(state, "      parameter (neqnmx=  99)");
  if (with_ndelmx) write_line(state, "      parameter (ndelmx=  20)");
  switch_output(state, Output::MainScratch);
}

void write_allocatable_declarations(RunState& state) {
  statement(state, "allocatable iwrk8z(:),rwrk8z(:)");
  comment(state, " dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)");
  statement(state, "character*40 title");
}

int write_problem_loop(RunState& state) {
  show_message(state, kShownAndCopied, 8);
  statement(state, "NPROB = 1");
  ask_expression(state, "NPROB", false);
  const int label = next_label(state);
  write_line(state, "      do " + int_field(label, 5) + " iprob=1,nprob");
  // The loop stays open. The caller keeps this label for write_convergence_jumps, which jumps to
  // it, and for finish_program, which writes the "continue" that ends the loop. Label 78755 gives
  // "do 78755 iprob=1,nprob".
  return label;
}

void ask_global_parameters(RunState& state, int message, bool gui_marker, const NameRules& rules) {
  show_message(state, kShownAndCopied, message);
  write_gui_marker_if(state, gui_marker);
  ask_parameter_names(state, rules);
  show_message(state, kShown, 10);
  state.fortran_block_level = ask_yes_no(state) ? 3 : 2;
}

ProblemType ask_problem_type(RunState& state, const ProblemTypeStyle& style) {
  show_message(state, kShown, 11);
  ProblemType type;
  // The range 1 to 3 matches the itype values written by the three branches, and the last branch
  // takes what is neither steady-state nor time-dependent. The branches fill in linear; adaptive
  // is asked only for time-dependent problems.
  type.kind = static_cast<ProblemKind>(ask_integer(state, " ", 1, 3));
  switch (type.kind) {
    case ProblemKind::kSteadyState:
      ask_steady_state(state, style, type);
      break;
    case ProblemKind::kTimeDependent:
      ask_time_dependent(state, style, type);
      break;
    default:
      ask_eigenvalue(state, style, type);
      break;
  }
  return type;
}

int ask_number_of_equations(RunState& state, int names_message, const NameRules& rules) {
  // NEQN becomes a PARAMETER and must stand ahead of the declarations that use it, hence the short
  // visit to "main.f". The switch back comes before the names are asked. Later sections read
  // state.unknowns at indexes 1 to neqn, so they depend on this step.
  switch_output(state, Output::MainF);
  show_message(state, kShownAndCopied, 25);
  const int neqn = ask_parameter(state, "NEQN", 1, RunState::kMaxUnknowns);
  switch_output(state, Output::MainScratch);
  show_message(state, kShown, names_message);
  ask_unknown_names(state, rules, neqn);
  return neqn;
}

bool ask_finite_difference_jacobian(RunState& state, bool linear) {
  bool fdiff = false;
  // A linear problem skips the question, but the flag is still written, as false, so the generated
  // program has a value for it in both cases.
  if (!linear) {
    show_message(state, kShownAndCopied, 27);
    fdiff = ask_yes_no(state);
  }
  write_flag(state, "FDIFF", fdiff);
  return fdiff;
}

// Opens the subroutine and its outer IF, whose first branch sets yd8z to zero.
// ask_collocation_coefficients then writes the outer ELSE and an inner IF up to its ELSE, and
// end_pde_subroutine closes both. Called in another order, the IF blocks of the generated routine
// would not match.
void write_pde_heading(RunState& state, const PdeHeading& h, ProblemKind kind, int neqn) {
  const bool eigenvalue = kind == ProblemKind::kEigenvalue;
  switch_output(state, Output::SubScratch);
  statement(state, " ");
  statement(state, " ");
  statement(state, h.heading);
  write_implicit(state);
  write_line(state, "      parameter (neqnmx=  99)");
  // The array rho and the call to dtdpsx use neqn inside this subroutine, which does not see the
  // main program's PARAMETER. For three equations the line reads "NEQN=   3".
  if (eigenvalue) write_line(state, "      parameter (NEQN=" + int_field(neqn, 4) + ")");
  if (h.ndelmx) write_line(state, "      parameter (ndelmx=  20)");
  for (auto text : h.comments) comment(state, text);
  for (auto text : h.declarations) statement(state, text);
  // With one equation RHO is asked as a plain variable in ask_rho_row, so it gets a dimension only
  // from two equations on.
  if (eigenvalue && neqn >= 2) statement(state, "dimension rho(neqn,neqn)");
  write_parameter_common(state);
  write_unknown_bindings(state, neqn, h.derivatives);
  statement(state, "                    if (i8z.eq.0) then");
  statement(state, "yd8z = 0.0");
}

// Goes through the equations one at a time, with the time coefficients before F and the RHO row
// after it. The values compared with i8z are i for F and negative for the time coefficients, so
// the two cannot be confused.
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
  // Stands after the loop because it takes the whole of rho, which is complete only when the last
  // equation's row has been asked.
  if (kind == ProblemKind::kEigenvalue) statement(state, "call dtdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)");
  statement(state, "          else");
}

void end_pde_subroutine(RunState& state) {
  for (auto text : {"          endif", "                    endif", "return", "end"}) statement(state, text);
}

int KindMessages::for_kind(ProblemKind kind) const {
  switch (kind) {
    case ProblemKind::kSteadyState:
      return steady_state;
    case ProblemKind::kTimeDependent:
      return time_dependent;
    default:
      return eigenvalue;
  }
}

bool ask_initial_value_function(RunState& state, std::string_view heading, const ProblemType& type, int neqn,
                                const KindMessages& messages, bool gui_markers) {
  statement(state, " ");
  statement(state, " ");
  statement(state, heading);
  write_implicit(state);
  write_parameter_common(state);
  statement(state, type.kind == ProblemKind::kEigenvalue ? "u8z = dtdpxx()" : "u8z = 0.0");
  // The solution of a linear steady-state problem does not depend on a starting guess, so u8z =
  // 0.0 is enough and no values are asked. The result tells the caller which case occurred; the
  // function is still open in both and needs end_initial_value_function.
  if (type.kind == ProblemKind::kSteadyState && type.linear) return false;
  show_message(state, kShownAndCopied, messages.for_kind(type.kind));
  ask_fortran_block(state, 3, "the initial values");
  ask_initial_values(state, type.kind, neqn, gui_markers);
  return true;
}

void end_initial_value_function(RunState& state) {
  // The output is chosen again here because the dialogue may have moved to another one since the
  // function was opened.
  switch_output(state, Output::SubScratch);
  statement(state, "return");
  statement(state, "end");
}

void write_output_modification(RunState& state, const OutputModification& m, int neqn) {
  switch_output(state, Output::SubScratch);
  statement(state, " ");
  statement(state, " ");
  statement(state, m.heading);
  write_implicit(state);
  statement(state, m.dimension);
  // The arrays have 20 entries, the same number as the largest count that ask_integral_set
  // accepts.
  statement(state, "common/dtdp14/sint(20),bint(20),slim8z(20),blim8z(20)");
  write_parameter_common(state);
  write_unknown_bindings(state, neqn, m.derivatives);
  show_message(state, kShownAndCopied, m.message);
  ask_fortran_block(state, 3, "these variables");
  comment(state, m.define_comment);
  // The questions run by unknown, not by array: for two unknowns with derivatives the order is
  // UPRINT(1), UXPRINT(1), UPRINT(2), UXPRINT(2).
  for (int k = 1; k <= neqn; ++k) {
    const std::string& name = state.unknowns[static_cast<std::size_t>(k)].text;
    ask_print_replacement(state, name, "UPRINT", k);
    if (m.with_x_derivative) ask_print_replacement(state, name + "x", "UXPRINT", k);
  }
  statement(state, "return");
  statement(state, "end");
}

void write_unknown_bindings(RunState& state, int neqn, int derivatives) {
  // There are three forms, so derivatives may be at most 3. Each has the same width, which lines
  // up the equals signs of one unknown: "U" as number 2 gives "U  = uu8z(1, 2)" and then "Ux =
  // uu8z(2, 2)".
  static constexpr std::string_view kForms[] = {"  = uu8z(1,", "x = uu8z(2,", "xx= uu8z(3,"};
  for (int k = 1; k <= neqn; ++k) {
    const std::string& name = state.unknowns[static_cast<std::size_t>(k)].text;
    for (int d = 0; d < derivatives; ++d) {
      write_line(state, "      " + name + std::string(kForms[d]) + int_field(k, 2) + ")");
    }
  }
}

std::string time_coefficient_name(int i, int j, int neqn) {
  if (neqn == 1) return "C";
  // The width depends on neqn and not on i or j, so the names of one problem are equally long:
  // "C(1,2)" for 3 equations, "C( 1, 2)" for 12.
  const int width = neqn <= 9 ? 1 : 2;
  return "C(" + int_field(i, width) + "," + int_field(j, width) + ")";
}

// The count is an answer for the main program, the definitions belong to a subprogram, so the
// output changes in between. On return the subprogram scratch is current, whether or not something
// was defined.
int ask_integral_set(RunState& state, const IntegralSet& set) {
  switch_output(state, Output::MainScratch);
  show_message(state, kShownAndCopied, set.count_message);
  write_gui_marker_if(state, set.gui_marker_before_count);
  const int count = ask_integer(state, set.count_name, 0, 20);
  switch_output(state, Output::SubScratch);
  // With nothing to define, the help text is copied but not shown, and a commented-out assignment
  // is left as a pattern for someone who edits the generated program later.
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
    // Asks for a single row of the matrix, row i with columns 1 to neqn. The caller's loop over
    // the equations supplies the other rows.
    ask_matrix_elements(state, "RHO", i, i, 1, neqn, true);
  }
}

// Asks for one entry per equation, unknown and suffix, with the suffix changing fastest. The
// unknown's name and the suffix together form the variable of that derivative.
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

void ask_initial_values(RunState& state, ProblemKind kind, int neqn, bool gui_markers) {
  const bool eigenvalue = kind == ProblemKind::kEigenvalue;
  for (int k = 1; k <= neqn; ++k) {
    write_gui_marker_if(state, gui_markers && !eigenvalue);
    const std::string name = state.unknowns[static_cast<std::size_t>(k)].text + "0";
    ask_coefficient(state, {.name = name,
                            .index = 0,
                            .count = 1,
                            .test_value = k,
                            .target = "u8z",
                            .mode = eigenvalue ? CoefficientMode::kDefault : CoefficientMode::kDefaultZero,
                            .index_variable = "i8z"});
  }
}

void ask_print_replacement(RunState& state, std::string_view shown_name, std::string_view array, int k) {
  // Goes straight to the console, so this question leaves no trace in the generated program.
  state.console_out << "      Replace " << shown_name << " for postprocessing?\n";
  ask_elements(state, array, k, k, false);
}

// The 1 written here means "not chosen": write_workspace_and_solver replaces a computed size only
// when the parameter is greater than 1. "main.f" stays current afterwards, so the caller must
// switch before it writes statements.
void write_work_array_parameters(RunState& state) {
  switch_output(state, Output::MainF);
  comment(state, "   DIMENSIONS OF WORK ARRAYS");
  comment(state, "   SET TO 1 FOR AUTOMATIC ALLOCATION");
  write_line(state, "      PARAMETER (IRWK8Z=" + int_field(1, 12) + ")");
  write_line(state, "      PARAMETER (IIWK8Z=" + int_field(1, 12) + ")");
}

void write_nsave(RunState& state, ProblemKind kind) {
  switch_output(state, Output::MainF);
  if (kind == ProblemKind::kTimeDependent) {
    show_message(state, kShownAndCopied, 53);
    ask_parameter(state, "NSAVE", 1, kOpenHigh);
    switch_output(state, Output::MainScratch);
    return;
  }
  statement(state, "PARAMETER (NSAVE = 1)");
  switch_output(state, Output::MainScratch);
  comment(state, "   SOLUTION SAVED EVERY NOUT ITERATIONS");
  // Makes the single save fall on the last step or iteration. NSTEPS must already be assigned at
  // this point of the main program, so the problem type has to be asked first.
  statement(state, "NOUT = NSTEPS");
}

// The order is that of the running program: the sizes are computed, then overridden where the user
// set them, then used to allocate. The arrays are released after the solver, because the loop over
// iprob comes back here and FORTRAN refuses to allocate an array that is still allocated.
void write_workspace_and_solver(RunState& state, std::string_view sizing_call,
                                const std::function<void()>& settings, std::string_view solver_call) {
  statement(state, sizing_call);
  statement(state, "if (iiwk8z.gt.1) ii8z = iiwk8z");
  statement(state, "if (irwk8z.gt.1) ir8z = irwk8z");
  comment(state, "   *******allocate workspace");
  statement(state, "allocate (iwrk8z(ii8z),rwrk8z(ir8z))");
  // The settings are optional. Calling an empty std::function throws, so it is tested first.
  if (settings) settings();
  comment(state, "   *******call pde solver");
  statement(state, solver_call);
  statement(state, "deallocate (iwrk8z,rwrk8z)");
}

// The jumps leave the current problem and go on with the next pass of the loop. A linear
// steady-state or a time-dependent problem gets none; the convergence tests are written as
// comments for the user to activate.
void write_convergence_jumps(RunState& state, ProblemKind kind, bool linear, int loop_label) {
  const std::string label = int_field(loop_label, 5);
  if (kind == ProblemKind::kEigenvalue) {
    write_line(state, "      if (itype.eq.4) go to " + label);
    comment(state, "   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED");
    write_line(state, "C      IF (.NOT.ECON8Z) GO TO " + label);
  } else if (kind == ProblemKind::kSteadyState && !linear) {
    comment(state, "   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED");
    write_line(state, "C      IF (.NOT.NCON8Z) GO TO " + label);
  }
}

void write_postprocessor_call(RunState& state, std::string_view call) {
  comment(state, "   *******call user-written postprocessor");
  statement(state, call);
}

void ask_plot_range(RunState& state, int message) {
  show_message(state, kShownAndCopied, message);
  statement(state, "UMIN = 0.0");
  statement(state, "UMAX = 0.0");
  ask_expression(state, "UMIN", false);
  ask_expression(state, "UMAX", false);
}

void ask_plot_title(RunState& state) {
  show_message(state, kShownAndCopied, 59);
  statement(state, "TITLE = ' ' ");
  ask_title(state, "TITLE", false);
}

// Splits the parameter list into lines, 6 entries after "pi" and up to 9 on each continuation: 16
// entries give lines of 6, 9 and 1. Entries are joined as they stand, so each must bring its own
// comma. The routines share one COMMON block by position, so the names must be complete before the
// first call.
void write_parameter_common(RunState& state) {
  const auto& entries = state.parameters.entries;
  std::string line = "      common/parm8z/ pi";
  const std::size_t first = std::min<std::size_t>(entries.size(), 6);
  for (std::size_t k = 0; k < first; ++k) line += entries[k];
  write_line(state, line);
  // The format's continuation group opens a line even when the six entries
  // of the first line used up the list.
  if (entries.size() == 6) write_line(state, "     &");
  for (std::size_t k = 6; k < entries.size(); k += 9) {
    line = "     &";
    for (std::size_t e = k; e < std::min(entries.size(), k + 9); ++e) line += entries[e];
    write_line(state, line);
  }
}

void write_dummy_routines(RunState& state, const std::vector<DummyRoutine>& routines) {
  switch_output(state, Output::SubScratch);
  comment(state, "   dummy routines");
  for (const DummyRoutine& routine : routines) {
    statement(state, routine.heading);
    write_implicit(state);
    // A routine without a body gets no statement at all rather than an empty line before its
    // RETURN.
    if (!routine.body.empty()) statement(state, routine.body);
    statement(state, "return");
    statement(state, "end");
  }
}

void write_postprocessor_template(RunState& state, const PostprocessorTemplate& t) {
  static const std::vector<TemplateLine> kExampleHead = {
      {CommentStyle::kDormantStatement, " if (lun.eq.0) then"},
      {CommentStyle::kDormantStatement, "    lun = 46"},
      {CommentStyle::kDormantStatement, "    open (lun,file='vasko.m')"},
      {CommentStyle::kDormantStatement, "    open (lud,file='vasko.rdm')"},
      {CommentStyle::kDormantStatement, "    write (lun,*) 'fid = fopen(''vasko.rdm'');'"},
      {CommentStyle::kDormantStatement, " endif"},
      {CommentStyle::kDormantStatement, " do 78753 l=0,nsave"},
      {CommentStyle::kDormantStatement, "    if (tout(l).ne.dtdplx(2)) nsave0 = l"},
      {CommentStyle::kDormantLabelled, "78753 continue"},
      {CommentStyle::kDormantStatement, " write (lud,78754) nsave0"},
      {CommentStyle::kDormantStatement, " write (lud,78754) neqn"},
  };
  auto write_template_line = [&state](const TemplateLine& line) {
    // The precision rule is applied here because the template texts name library routines in their
    // double-precision form: in single precision dtdplx becomes " tdplx".
    write_comment(state, line.style, precision_form(state, line.text));
  };

  statement(state, " ");
  statement(state, " ");
  statement(state, t.heading);
  write_implicit(state);
  for (auto dimension : t.dimensions) statement(state, dimension);
  write_parameter_common(state);
  statement(state, "common /dtdp27/ itask,npes,icomm");
  statement(state, "common /dtdp46/ eps8z,cgtl8z,npmx8z,itype,near8z");
  // DATA sets lun once, before the first call. The example tests for 0 to open its files on that
  // call only, and lun keeps the value 46 afterwards.
  statement(state, "data lun,lud/0,47/");
  statement(state, "if (itask.gt.0) return");
  for (auto text : t.layout_comments) comment(state, text);
  comment(state, "  ******* ADD POSTPROCESSING CODE HERE:");
  comment(state, "  IN THE EXAMPLE BELOW, MATLAB PLOTFILES vasko.m,");
  comment(state, " vasko.rdm CREATED (REMOVE C! COMMENTS TO ACTIVATE)");
  for (const TemplateLine& line : kExampleHead) write_template_line(line);
  for (const TemplateLine& line : t.example_tail) write_template_line(line);
  comment(state, "  ******* WRITE vasko.m ");
  write_comment(state, CommentStyle::kDormantStatement,
                " call " + std::string(t.plot_writer) + "(itype,lun)");
  statement(state, "return");
  statement(state, "end");
}

void offer_user_block(RunState& state) {
  show_message(state, kShown, 61);
  if (ask_yes_no(state)) ask_fortran_block(state, 0, " ");
}

// Closes the loop and the main program, then assembles "main.f". The label must be the one
// write_problem_loop returned; printed in five columns, it fills the label field of the line.
void finish_program(RunState& state, int loop_label) {
  show_message(state, kShown, 411);
  switch_output(state, Output::MainScratch);
  write_line(state, int_field(loop_label, 5) + " continue");
  statement(state, "call endgks");
  statement(state, "stop");
  statement(state, "end");
  switch_output(state, Output::MainF);
  // Held back until now so that it lists the parameters named during the whole dialogue. It still
  // stands among the declarations, because the executable statements are in the scratch that
  // follows.
  write_parameter_common(state);
  // The main program must come first: its declarations are already in "main.f" and its remaining
  // lines continue them. The subprograms follow its END.
  merge_scratch(state, state.main_scratch);
  merge_scratch(state, state.sub_scratch);
}

}  // namespace vasko
