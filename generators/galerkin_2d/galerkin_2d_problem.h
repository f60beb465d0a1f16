#pragma once

#include "sections/problem.h"

namespace vasko {

struct RunState;
class ProgramText;

// The stages of the two-dimensional Galerkin generator, each in its own
// file of this folder; galerkin_2d_generator.cpp runs them in order.

/// How the region and its initial triangulation are given (INTRI).
enum class InitialTriangulation { kXYGrid = 1, kMappedPQGrid = 2, kTriangles = 3 };

/// What the stages of the two-dimensional Galerkin generator have fixed.
struct TwoDGalerkinProblem : GeneratorState {
  InitialTriangulation intri = InitialTriangulation::kXYGrid;
  int ntf_minimum = 0;  ///< the fewest final triangles: the initial ones
  int ny = 0;           ///< NY; 0 when the user gives the output points
};

/// The initial-triangulation option and the region, entered with the
/// main-program scratch output current: tran8z and xy8z into the subprogram
/// scratch output, the grids or the vertices and triangles into "main.f"
/// and the main program. Sets p.intri and p.ntf_minimum.
void ask_region(RunState& state, TwoDGalerkinProblem& p);

/// NTF (at least the initial triangles) in the main program and dis8z with
/// TRIDEN, ADAPT and SHAPE in the subprogram scratch output; then ISOLVE and
/// IDEG (0 refused) in the main program, current on entry.
void ask_triangulation_and_solver(RunState& state, const TwoDGalerkinProblem& p);

/// The subroutine pdes8z with the integrals, the point sources, the
/// coefficients F, A and B (C and RHO where the kind has them) and their
/// Jacobian, into the subprogram scratch output.
void write_pde_subroutine(RunState& state, const TwoDGalerkinProblem& p);

/// fb8z, the conditions FB on the arcs with negative numbers (none in an
/// eigenvalue problem), into the subprogram scratch output.
void write_fixed_conditions(RunState& state, const TwoDGalerkinProblem& p);

/// gb8z, the conditions GB on the arcs with positive numbers and their
/// Jacobian, into the subprogram scratch output.
void write_free_conditions(RunState& state, const TwoDGalerkinProblem& p);

/// pmod8z, which names A and B of every unknown and lets the user replace
/// U, A and B for the output, into the subprogram scratch output.
void write_output_variables(RunState& state, const TwoDGalerkinProblem& p);

/// NX and NY into "main.f", then in the main program, current on entry, the
/// rectangle of the output points, or the user's block that computes them.
/// Sets p.ny.
void ask_output_points(RunState& state, TwoDGalerkinProblem& p);

/// The workspace and the solver call, the jumps after it and the postpr
/// call, into the main program.
void write_solver_call(ProgramText& program, const TwoDGalerkinProblem& p);

/// The menu of output options until the answer 0, into the main program.
void ask_output_options(RunState& state, const TwoDGalerkinProblem& p);

/// axis8z, postpr, the user's block and the table functions, into the
/// subprogram scratch output.
void write_closing_subprograms(RunState& state);

}  // namespace vasko
