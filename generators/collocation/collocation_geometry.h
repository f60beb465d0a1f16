#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "dialogue/prompts.h"
#include "run/run_state.h"
#include "writer/shared_sections.h"

namespace vasko {

// What the collocation generators have fixed by the time they write a step:
// the answers the later steps read.
struct CollocationProblem {
  static constexpr int kMaxSpaceVariables = 3;
  int loop_label = 0;
  int itrans = 0;
  std::array<int, kMaxSpaceVariables> grid_lines{};  // NP1GRID, NP2GRID, NP3GRID
  ProblemType type;
  int neqn = 1;
  int group = 0;
  bool fdiff = false;
  int periodic = 0;                                        // IPERDC
  std::array<int, kMaxSpaceVariables> output_intervals{};  // NP1, NP2, NP3
  int cross_section_plots = 0;                             // numbers ical8z
};

// The catalog messages in which the two- and three-dimensional dialogues
// differ; "+g" marks a family shown as base + equation group.
struct CollocationMessages {
  int global_parameters = 0;
  int transformation = 0;
  int grids = 0;
  int unknown_names = 0;
  int integrals = 0;           // +g
  int boundary_integrals = 0;  // +g
  KindMessages coefficients;   // +g
  KindMessages initial_values;
  int periodicity = 0;
  int boundary_conditions = 0;  // +g
  int output_modification = 0;  // +g
  int output_grid = 0;
  int user_points = 0;
  int output_limits = 0;
};

// A line a geometry adds to a step: a statement or a comment.
struct ExtraLine {
  enum Kind { Statement, Comment };
  Kind kind = Statement;
  std::string_view text;
};

// Everything in which the two- and three-dimensional collocation programs
// differ, as values. The step list derives the per-coordinate names (grids,
// faces, output limits, print arrays) from the number of space variables.
// Texts are given in their double-precision form; "@" in a template stands
// for the name of the unknown.
struct CollocationGeometry {
  int space_variables = 3;
  std::string_view title;
  CollocationMessages messages;
  NameRules parameter_rules;
  NameRules unknown_rules;

  // Main-program declarations.
  std::string_view dimensions;
  std::string_view solution_common;  // the last of the common statements
  std::vector<std::string_view> settings;

  // tran8z.
  std::string_view transformation_heading;
  std::string_view transformation_common;
  std::vector<int> refused_transformations;
  std::vector<ExtraLine> transformation_closing;

  // Lines between the user's grid lines and the closing dtdpwx calls.
  std::vector<ExtraLine> grid_closing;

  // Arguments and library calls at a point of the box.
  std::string_view point_arguments;  // "p1,p2,p3"
  std::string_view normal_call;      // dtdpcb with the normal, last argument 3
  std::string_view coordinate_call;  // dtdpcb with the coordinates only, last argument 1
  std::vector<std::string_view> derivative_call_lines;  // after "call dtdpcc(<point>,"
  std::string_view boundary_derivative_line;            // after "call dtdpcb(" in gb8z
  std::string_view normal_derivative_line;              // "@norm = ..."
  std::vector<ExtraLine> after_parameter_common;        // in pdes8z, gb8z, pmod8z

  // Rows of the solution array that a subprogram binds to local names and
  // asks Jacobian entries for.
  std::vector<SolutionRow> pde_rows;
  std::vector<SolutionRow> boundary_rows;

  // Subprogram headings and declarations.
  std::string_view pde_heading;
  std::string_view norm_common;
  std::string_view norm_declaration;
  std::string_view initial_value_heading;
  std::string_view boundary_heading;
  std::string_view boundary_norm_declaration;
  std::string_view output_modification_heading;
  std::string_view output_modification_dimension;

  // Periodicity.
  int highest_periodicity = 7;
  std::vector<int> refused_periodicities;

  // Output grid, workspace and solver.
  std::vector<std::string_view> before_work_arrays;  // on main.f
  std::string_view work_array_sizes;
  std::string_view output_grid_call;
  std::string_view user_point_fill;  // set in a loop over the points, if any
  std::string_view solver_call;
  ConvergenceJumps convergence_jumps;
  std::string_view postprocessor_call;

  // axis8z.
  std::string_view axis_heading;
  bool axis_parameter_common = true;
  std::vector<std::string_view> axis_body;
  std::vector<std::string_view> axis_closing;  // after the output menu

  void (*output_menu)(RunState& state, CollocationProblem& p) = nullptr;

  PostprocessorTemplate postprocessor;
  UserFunctionStyle user_functions;
};

}  // namespace vasko
