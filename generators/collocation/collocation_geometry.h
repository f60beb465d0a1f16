#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "dialogue/prompts.h"
#include "sections/coefficients.h"
#include "sections/postprocessor.h"
#include "sections/problem.h"
#include "sections/solver_call.h"
#include "sections/unknown_bindings.h"
#include "sections/user_functions.h"

namespace vasko {

struct RunState;

/// What the collocation generators have fixed by the time they write a step.
struct CollocationProblem : GeneratorState {
  static constexpr int kMaxCoordinates = 3;
  int itrans = 0;
  std::array<int, kMaxCoordinates> grid_lines{};        ///< NP1GRID, NP2GRID, NP3GRID
  int periodic = 0;                                     ///< IPERDC
  std::array<int, kMaxCoordinates> output_intervals{};  ///< NP1, NP2, NP3 of the output grid
  int cross_section_plots = 0;                          ///< numbers the plots with an ical8z
};

/// The catalog messages in which the two- and three-dimensional dialogues
/// differ; "+g" marks a family shown as base + equation group.
struct CollocationMessages {
  int global_parameters = 0;
  int transformation = 0;
  int grids = 0;
  int unknown_names = 0;
  int integrals = 0;           ///< +g
  int boundary_integrals = 0;  ///< +g
  KindMessages coefficients;   ///< +g
  KindMessages initial_values;
  int periodicity = 0;
  int boundary_conditions = 0;  ///< +g
  int output_modification = 0;  ///< +g
  int output_grid = 0;
  int user_points = 0;
  int output_limits = 0;
};

/// Everything in which the two- and three-dimensional collocation programs
/// differ, as values; the step list derives the names of each coordinate
/// (grids, faces, output limits, replacements, the transformation's
/// derivatives) from the number of coordinates. Texts are in their
/// double-precision form; "@" in a template stands for the unknown's name.
struct CollocationGeometry {
  int coordinates = 3;  ///< P1..Pn
  std::string_view title;
  CollocationMessages messages;
  NameRules parameter_rules;
  NameRules unknown_rules;

  // Main-program declarations.
  std::string_view dimensions;
  std::string_view solution_common;        ///< the last common statement, holding uout
  std::vector<std::string_view> settings;  ///< statements after the common blocks

  // tran8z.
  std::string_view transformation_heading;
  std::string_view transformation_common;
  std::vector<int> refused_transformations{};
  /// Statements after the definitions, set apart by a blank comment.
  std::vector<std::string_view> transformation_statements{};
  /// Statements between the user's grid lines and the checking dtdpwx
  /// calls, set apart by a blank comment.
  std::vector<std::string_view> grid_statements{};

  // The library calls at a point of the box.
  std::string_view point_arguments;  ///< "p1,p2,p3"
  std::string_view point_call;       ///< "call dtdpcd(p1,p2,p3)"
  std::string_view normal_call;      ///< dtdpcb with the normal, last argument 3
  std::string_view coordinate_call;  ///< dtdpcb with the coordinates only, last argument 1
  std::vector<std::string_view>
      derivative_lines;  ///< after "call dtdpcc(<point>,"; the last one ends with the volume
  std::string_view boundary_derivative_line;               ///< after "call dtdpcb(" in gb8z
  std::string_view normal_derivative_line;                 ///< "      @norm = ..."
  std::vector<std::string_view> after_parameter_common{};  ///< in pdes8z, gb8z and pmod8z

  // Rows of uu8z bound to local names, and the Jacobian entries asked.
  std::span<const BindingForm> pde_bindings;
  std::span<const BindingForm> boundary_bindings;
  std::span<const JacobianTerm> pde_terms;
  std::span<const JacobianTerm> boundary_terms;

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
  std::vector<int> refused_periodicities{};

  // Output grid, workspace and solver.
  std::vector<std::string_view> before_work_arrays{};  ///< on "main.f"
  std::string_view work_array_sizes;
  std::string_view output_grid_call;
  std::string_view user_point_fill{};  ///< set in a loop over the user's points, if any
  std::string_view solver_call;
  EigenvalueJump eigenvalue_jump = EigenvalueJump::kBeforePostprocessor;
  std::string_view postprocessor_call;

  // axis8z.
  std::string_view axis_heading;
  bool axis_parameter_common = true;
  std::vector<std::string_view> axis_body;
  std::vector<std::string_view> axis_closing;  ///< after the output menu

  /// The output menu, on the main-program scratch output, until the answer 0.
  void (*output_menu)(RunState& state, CollocationProblem& p) = nullptr;

  PostprocessorTemplate postprocessor;
  UserFunctions user_functions;
};

}  // namespace vasko
