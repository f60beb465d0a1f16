#include "generators/collocation/collocation_generator.h"

#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "writer/fortran_format.h"
#include "writer/shared_sections.h"
#include "writer/writers.h"

namespace vasko {

namespace {

constexpr std::string_view kCoordinateLetters = "XYZ";

// "P1", "P2", "P3".
std::string coordinate(int c) { return "P" + std::to_string(c); }

std::string lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// The template with every "@" replaced by the unknown's name.
std::string with_name(std::string_view pattern, std::string_view name) {
  std::string text;
  for (char ch : pattern) {
    if (ch == '@') {
      text += name;
    } else {
      text += ch;
    }
  }
  return text;
}

void write_extra_lines(RunState& state, const std::vector<ExtraLine>& lines) {
  for (const ExtraLine& line : lines) {
    if (line.kind == ExtraLine::Comment) {
      comment(state, line.text);
    } else {
      statement(state, line.text);
    }
  }
}

const std::string& unknown_name(const RunState& state, int k) {
  return state.unknowns[static_cast<std::size_t>(k)].text;
}

void write_declarations(RunState& state, const CollocationGeometry& g) {
  statement(state, g.dimensions);
  comment(state, " dimension xres8z(nxp8z),yres8z(nyp8z),zres8z(nzp8z),");
  comment(state, "& ures8z(neqn,nxp8z,nyp8z,nzp8z)");
  write_allocatable_declarations(state);
  statement(state,
            "logical linear,crankn,noupdt,nodist,fillin,evcmpx,adapt,plot,lsqfit,fdiff,solid,econ8z,ncon8z,restrt,"
            "gridid");
  for (auto block : {"common/dtdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
                     "common/dtdp15/ evlr8z,ev0r,evli8z,ev0i,evcmpx", "common/dtdp16/ p8z,evr8z(50),evi8z(50)",
                     "common/dtdp19/ toler(neqnmx),adapt", "common/dtdp30/ econ8z,ncon8z",
                     "common/dtdp45/ perdc(neqnmx)", "common/dtdp46/ eps8z,cgtl8z,npmx8z,itype,near8z",
                     "common/dtdp52/ nxa8z,nya8z,nza8z,kd8z", "common/dtdp53/ work8z(nxp8z*nyp8z*nzp8z+9)",
                     "common/dtdp64/ amin8z(4*neqnmx),amax8z(4*neqnmx)"}) {
    statement(state, block);
  }
  statement(state, g.solution_common);
  for (auto text : g.settings) statement(state, text);
}

// The names the user defines in tran8z: the coordinates, their first
// derivatives by P1..Pn and their second derivatives (X11, X12, ..., X22, ...).
std::vector<std::vector<std::string>> transformation_groups(int n) {
  std::vector<std::vector<std::string>> groups(1);
  for (int c = 0; c < n; ++c) groups[0].emplace_back(1, kCoordinateLetters[c]);
  for (int c = 0; c < n; ++c) {
    std::vector<std::string>& group = groups.emplace_back();
    for (int d = 1; d <= n; ++d) group.push_back(kCoordinateLetters[c] + std::to_string(d));
  }
  for (int c = 0; c < n; ++c) {
    std::vector<std::string>& group = groups.emplace_back();
    for (int d = 1; d <= n; ++d) {
      for (int e = d; e <= n; ++e) group.push_back(kCoordinateLetters[c] + std::to_string(d) + std::to_string(e));
    }
  }
  return groups;
}

// The coordinate names joined by commas: "X,Y,Z".
std::string coordinate_list(int n) {
  std::string list;
  for (int c = 0; c < n; ++c) list += (c > 0 ? "," : "") + std::string(1, kCoordinateLetters[c]);
  return list;
}

int write_coordinate_transformation(RunState& state, const CollocationGeometry& g) {
  switch_output(state, Output::SubScratch);
  statement(state, " ");
  statement(state, " ");
  statement(state, g.transformation_heading);
  write_implicit(state);
  statement(state, g.transformation_common);
  write_parameter_common(state);
  show_message(state, kShownAndCopied, g.messages.transformation);
  const int itrans = ask_integer_refusing(state, "ITRANS", -3, 3, g.refused_transformations);
  const std::string coordinates = coordinate_list(g.space_variables);
  if (itrans == 3) {
    ask_fortran_block(state, 3, coordinates + ",X1,...");
    const auto groups = transformation_groups(g.space_variables);
    for (std::size_t k = 0; k < groups.size(); ++k) {
      if (k > 0) write_separator(state);
      for (const std::string& name : groups[k]) ask_expression(state, name, true);
    }
  } else if (itrans == -3) {
    ask_fortran_block(state, 3, coordinates);
    for (const std::string& name : transformation_groups(g.space_variables)[0]) {
      write_gui_marker(state);
      ask_expression(state, name, true);
    }
  }
  write_extra_lines(state, g.transformation_closing);
  statement(state, "return");
  statement(state, "end");
  return itrans;
}

void write_grid_calls(RunState& state, int n, int stage) {
  for (int c = 1; c <= n; ++c) {
    const std::string array = lower(coordinate(c)) + "grid";
    statement(state, "call dtdpwx(" + array + ",n" + array + "," + std::to_string(stage) + ")");
  }
}

void ask_grids(RunState& state, const CollocationGeometry& g, CollocationProblem& p) {
  switch_output(state, Output::MainScratch);
  show_message(state, kShownAndCopied, g.messages.grids);
  write_grid_calls(state, g.space_variables, 0);
  for (int c = 1; c <= g.space_variables; ++c) {
    p.grid_lines[static_cast<std::size_t>(c - 1)] = ask_grid_lines(state, coordinate(c), 1, true);
  }
  write_extra_lines(state, g.grid_closing);
  write_grid_calls(state, g.space_variables, 1);
}

void ask_linear_solver(RunState& state) {
  show_message(state, kShownAndCopied, 282);
  ask_integer(state, "ISOLVE", 1, state.collocation_solver_choice_limit);
}

// The local names of the derivatives of unknown k by x, y, z, from one
// library call; `volume` ends its argument list.
void write_derivative_call(RunState& state, const CollocationGeometry& g, int k, std::string_view volume) {
  const std::string& name = unknown_name(state, k);
  statement(state, "call dtdpcc(" + std::string(g.point_arguments) + ",");
  for (std::size_t l = 0; l < g.derivative_call_lines.size(); ++l) {
    std::string line = with_name(g.derivative_call_lines[l], name);
    if (l + 1 == g.derivative_call_lines.size()) line += volume;
    write_line(state, line);
  }
}

void write_pde_subroutine(RunState& state, const CollocationGeometry& g, const CollocationProblem& p) {
  write_pde_heading(state,
                    {.heading = g.pde_heading,
                     .comments = {"   un8z(1,I),un8z(2,I),... hold the (rarely used) values",
                                  "   of UI,UI1,... from the previous iteration or time step"},
                     .declarations = {"common /dtdp5x/un8z(10,neqnmx)", g.norm_common, g.norm_declaration,
                                      "dimension uu8z(10,neqnmx)"},
                     .rows = g.pde_rows,
                     .after_common = g.after_parameter_common,
                     .after_bindings =
                         [&] {
                           statement(state, "call dtdpcd(" + std::string(g.point_arguments) + ")");
                           statement(state, g.normal_call);
                           for (int k = 1; k <= p.neqn; ++k) {
                             write_derivative_call(state, g, k, "dvol,darea)");
                             write_line(state, with_name(g.normal_derivative_line, unknown_name(state, k)));
                           }
                         }},
                    p.type.kind, p.neqn);
  ask_integral_set(state, {.count_message = 28,
                           .gui_marker_before_count = true,
                           .count_name = "NINT",
                           .help_message = g.messages.integrals + p.group,
                           .subject = "the integrals",
                           .name = "INTEGRAL",
                           .sign = 1,
                           .gui_markers = true});
  ask_integral_set(state, {.count_message = 74,
                           .count_name = "NBINT",
                           .help_message = g.messages.boundary_integrals + p.group,
                           .subject = "the boundary integrals",
                           .name = "BND. INTEGRAL",
                           .sign = -1});
  statement(state, "if (kint8z.gt.0) yd8z = yd8z*dvol");
  statement(state, "if (kint8z.lt.0) yd8z = yd8z*darea");
  ask_collocation_coefficients(state, p.type.kind, p.neqn,
                               g.messages.coefficients.for_kind(p.type.kind) + p.group, 10);
  if (!p.type.linear && !p.fdiff) ask_jacobian_rows(state, "F", p.neqn, g.pde_rows, 10, "yd8z", kRequired);
  end_pde_subroutine(state);
}

void write_initial_values(RunState& state, const CollocationGeometry& g, const CollocationProblem& p) {
  ask_initial_values_and_restart(
      state, {.heading = g.initial_value_heading,
              .heading_lines = {"call dtdpcd(" + std::string(g.point_arguments) + ")", g.coordinate_call},
              .messages = g.messages.initial_values,
              .grid_message = 307},
      p.type, p.neqn);
}

// Each coordinate is periodic for some values of IPERDC; the two-dimensional
// generator refuses the values that would name the third.
bool is_periodic(int iperdc, int c) {
  static constexpr bool kPeriodic[8][3] = {{false, false, false}, {true, false, false}, {false, true, false},
                                           {false, false, true},  {true, true, false},  {true, false, true},
                                           {false, true, true},   {true, true, true}};
  return kPeriodic[iperdc][c - 1];
}

void write_boundary_conditions(RunState& state, const CollocationGeometry& g, const CollocationProblem& p) {
  write_boundary_heading(
      state, {.heading = g.boundary_heading,
              .dimension = "dimension uu8z(10,neqnmx)",
              .comments = {"   un8z(1,I),un8z(2,I),... hold the (rarely used) values",
                           "   of UI,UI1,... from the previous iteration or time step"},
              .declarations = {"common /dtdp5x/ un8z(10,neqnmx)", g.norm_common, g.boundary_norm_declaration},
              .after_none = g.after_parameter_common,
              .rows = g.boundary_rows,
              .after_bindings =
                  [&] {
                    statement(state, "call dtdpcd(" + std::string(g.point_arguments) + ")");
                    statement(state, g.normal_call);
                    for (int k = 1; k <= p.neqn; ++k) {
                      const std::string& name = unknown_name(state, k);
                      statement(state, "call dtdpcb(");
                      write_line(state, with_name(g.boundary_derivative_line, name));
                      write_line(state, with_name(g.normal_derivative_line, name));
                    }
                  },
              .message = g.messages.boundary_conditions + p.group});
  for (int face = 1; face <= 2 * g.space_variables; ++face) {
    const int c = (face + 1) / 2;
    FaceState kind = FaceState::Real;
    if (is_periodic(p.periodic, c)) {
      kind = FaceState::Periodic;
    } else if (p.grid_lines[static_cast<std::size_t>(c - 1)] == 1) {
      kind = FaceState::Degenerate;
    }
    write_boundary_face(state, {.number = face,
                                .message = 312 + face,
                                .state = kind,
                                .periodicity = p.periodic,
                                .block_subject = "the boundary conditions (on this face only)"},
                        {.neqn = p.neqn, .jacobian = !p.type.linear && !p.fdiff, .rows = g.boundary_rows, .stride = 10});
  }
  statement(state, "return");
  statement(state, "end");
}

// UPRINT and the arrays of the first derivatives, one per coordinate.
std::vector<PrintArray> print_arrays(int n) {
  static const PrintArray kArrays[] = {{"", "UPRINT"}, {"x", "UXPRINT"}, {"y", "UYPRINT"}, {"z", "UZPRINT"}};
  return {kArrays, kArrays + n + 1};
}

std::string define_comment(int n) {
  std::string text = "   DEFINE ";
  for (const PrintArray& array : print_arrays(n)) text += std::string(array.array) + "(*),";
  text.back() = ' ';
  return text + "HERE:";
}

void write_output_modification(RunState& state, const CollocationGeometry& g, const CollocationProblem& p) {
  const std::vector<PrintArray> arrays = print_arrays(g.space_variables);
  write_output_modification(
      state,
      {.heading = g.output_modification_heading,
       .dimension = g.output_modification_dimension,
       .after_common = g.after_parameter_common,
       .rows = g.pde_rows,
       .after_bindings =
           [&] {
             statement(state, "call dtdpcd(" + std::string(g.point_arguments) + ")");
             for (int k = 1; k <= p.neqn; ++k) {
               write_derivative_call(state, g, k, "dvol8z,dare8z)");
               for (std::size_t a = 1; a < arrays.size(); ++a) {
                 write_line(state, "      " + lower(std::string(arrays[a].array)) + "(" + int_field(k, 2) +
                                       ") = " + unknown_name(state, k) + std::string(arrays[a].suffix));
               }
             }
           },
       .message = g.messages.output_modification + p.group,
       .define_comment = define_comment(g.space_variables),
       .arrays = arrays},
      p.neqn);
}

void write_work_arrays(RunState& state, const CollocationGeometry& g) {
  switch_output(state, Output::MainF);
  for (auto text : g.before_work_arrays) statement(state, text);
  write_work_array_parameters(state);
  statement(state, g.work_array_sizes);
}

// NP1 (at least 1), NP2 (0 asks for output points of the user's own), and
// NP3, which must then be 0 too.
void ask_output_grid(RunState& state, const CollocationGeometry& g, CollocationProblem& p) {
  show_message(state, kShownAndCopied, g.messages.output_grid);
  for (int c = 1; c <= g.space_variables; ++c) {
    int low = c == 1 ? 1 : (c == 2 ? 0 : 1);
    int high = kOpenHigh;
    if (c == 3 && p.output_intervals[1] == 0) low = high = 0;
    p.output_intervals[static_cast<std::size_t>(c - 1)] = ask_parameter(state, "NP" + std::to_string(c), low, high);
  }
  switch_output(state, Output::MainScratch);
  if (p.output_intervals[1] != 0) {
    show_message(state, kShownAndCopied, g.messages.output_limits);
    std::string defaults = "   defaults for ";
    std::string define = "   DEFINE ";
    for (int c = 1; c <= g.space_variables; ++c) {
      const std::string name = lower(coordinate(c));
      defaults += name + "a," + name + "b,";
      define += coordinate(c) + "A," + coordinate(c) + "B,";
    }
    defaults.pop_back();
    define.back() = ' ';
    comment(state, defaults);
    for (int c = 1; c <= g.space_variables; ++c) {
      const std::string name = lower(coordinate(c));
      statement(state, name + "a = " + name + "grid(1)");
      statement(state, name + "b = " + name + "grid(n" + name + "grid)");
    }
    comment(state, define + "IMMEDIATELY BELOW:");
    for (int c = 1; c <= g.space_variables; ++c) {
      ask_expression(state, coordinate(c) + "A", false);
      ask_expression(state, coordinate(c) + "B", false);
    }
    statement(state, g.output_grid_call);
    return;
  }
  statement(state, "npts8z = np1+1");
  show_message(state, kShownAndCopied, g.messages.user_points);
  ask_fortran_block(state, 0, " ");
  if (!g.user_point_fill.empty()) {
    const int label = next_label(state);
    write_line(state, "      do " + int_field(label, 5) + " i8z=0,np1");
    statement(state, g.user_point_fill);
    write_continue_line(state, label);
  }
}

void write_solver_call(RunState& state, const CollocationGeometry& g, const CollocationProblem& p) {
  write_nsave(state, p.type.kind);
  write_workspace_and_solver(
      state, "call dtdpqx(np1grid,np2grid,np3grid,isolve,neqn,ii8z,ir8z,iperdc)",
      [&state] {
        comment(state, "   *******DRAW GRID LINES?");
        statement(state, "PLOT = .TRUE.");
      },
      g.solver_call);
  write_post_processing(state,
                        {.jumps = g.convergence_jumps,
                         .restart_hints = {" call dtdpr3(1,xres8z,nxp8z,yres8z,nyp8z,zres8z,nzp8z,ures8z,neqn)",
                                           " call dtdpr3(2,xres8z,nxp8z,yres8z,nyp8z,zres8z,nzp8z,ures8z,neqn)"},
                         .call = g.postprocessor_call},
                        p.type, p.loop_label);
}

// axis8z stays open for the definitions the output menu may add.
void write_axis_function_head(RunState& state, const CollocationGeometry& g) {
  switch_output(state, Output::SubScratch);
  statement(state, " ");
  statement(state, " ");
  statement(state, g.axis_heading);
  write_implicit(state);
  if (g.axis_parameter_common) write_parameter_common(state);
  statement(state, "call dtdpcd(" + std::string(g.point_arguments) + ")");
  statement(state, g.coordinate_call);
  for (auto text : g.axis_body) statement(state, text);
  switch_output(state, Output::MainScratch);
}

void ask_output_menu(RunState& state, const CollocationGeometry& g, CollocationProblem& p) {
  g.output_menu(state, p);
  switch_output(state, Output::SubScratch);
  for (auto text : g.axis_closing) statement(state, text);
}

}  // namespace

void generate_collocation(RunState& state, const CollocationGeometry& g) {
  CollocationProblem p;
  write_opening(state, g.title, false);
  write_declarations(state, g);
  p.loop_label = write_problem_loop(state);
  ask_global_parameters(state, g.messages.global_parameters, true, g.parameter_rules);
  p.itrans = write_coordinate_transformation(state, g);
  ask_grids(state, g, p);
  ask_linear_solver(state);
  p.type = ask_problem_type(state, {.crank_nicolson_message = 65});
  p.neqn = ask_number_of_equations(state, g.messages.unknown_names, g.unknown_rules);
  p.group = equation_group(p.neqn);
  p.fdiff = ask_finite_difference_jacobian(state, p.type.linear, p.itrans != 0);
  write_pde_subroutine(state, g, p);
  write_initial_values(state, g, p);
  p.periodic = ask_periodicity(state, g.messages.periodicity, g.highest_periodicity, g.refused_periodicities);
  write_boundary_conditions(state, g, p);
  write_output_modification(state, g, p);
  write_work_arrays(state, g);
  ask_output_grid(state, g, p);
  write_solver_call(state, g, p);
  write_axis_function_head(state, g);
  ask_output_menu(state, g, p);
  write_dummy_routines(state, {{"subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", ""},
                               {"subroutine dis8z(x,y,ktri,triden,shape)", ""},
                               {"function fb8z(i8z,iarc8z,ktri,s,x,y,t)", "fb8z = 0"}});
  write_postprocessor_template(state, g.postprocessor);
  offer_user_block(state);
  ask_user_functions(state, g.user_functions);
  finish_program(state, p.loop_label);
}

}  // namespace vasko
