// The expected text of the one-dimensional Galerkin generator and the
// answers of its dialogue, grouped by the steps that ask them: shared by the
// end-to-end tests of its stages.
#pragma once

#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing::one_d_galerkin {

/// The parameter-common line of a run without global parameters.
inline const std::string kCommon = "      common/parm8z/ pi";

/// U and Ux of every unknown, as the Galerkin subprograms read them.
Lines values_of(const Lines& unknowns);

/// The declarations of the main program, from its dimension statement to
/// "kd8z = kdeg8z".
Lines main_declarations(bool dbl);

/// FIXL and FIXR with the arc numbers they give the ends, against the
/// numbered catalog.
Lines fixed_endpoint_lines(bool left_fixed, bool right_fixed);

/// Workspace, the 203-character solver call and the deallocation.
Lines workspace_and_solver(bool dbl);

/// pdes8z from its heading to "yd8z = 0.0"; an eigenvalue problem declares
/// NEQN, and RHO as an array when there are several equations.
Lines pde_heading(bool dbl, int eigenvalue_equations, const std::string& common, const Lines& unknowns);

/// u8z from its heading to its default value.
Lines initial_values_heading(bool dbl, const std::string& common, bool eigenvalue);

/// fb8z from its heading to its default.
Lines fixed_conditions_heading(bool dbl, const std::string& common);

/// gb8z from its heading to the default "gd8z = 0.0".
Lines free_conditions_heading(bool dbl, const std::string& common, const Lines& unknowns);

/// The comments at an end whose conditions the routine holds as models only.
Lines no_fixed_conditions(int end);

/// The same for the free conditions.
Lines no_free_conditions(int end);

/// The block of end `end` in gb8z: its explaining lines, the conditions and
/// the Jacobian entries.
Lines free_end(int end, const Lines& explanation, const Lines& conditions, const Lines& entries);

/// The block of end `end` in fb8z.
Lines fixed_end(int end, const Lines& explanation, const Lines& conditions);

/// pmod8z from its heading to the a-line of the last unknown.
Lines output_modification_heading(bool dbl, const std::string& common, const Lines& unknowns);

/// The dummy routines and the postprocessor template, in the run's precision.
Lines dummy_routines_and_postpr(bool dbl, const std::string& common);

/// The answers of one dialogue, grouped by the steps that ask them, in the
/// order the generator asks them. The defaults make a linear steady-state
/// problem in one unknown U in single precision, fixed at the left end and
/// free at the right one.
struct GalerkinDialogue {
  Session opening = Session().yes_no("n").integer("1").integer("1");
  Session precision = Session().yes_no("n");
  Session nprob = Session().expression("");
  Session parameters = Session().parameter_name("");
  Session block_offers = Session().yes_no("n");
  Session grid = Session().integer("3").expressions({"0.0", "", "1.0"});
  Session degree = Session().integer("1");
  Session problem = Session().integer("1").yes_no("y");
  Session equations = Session().integer("1").unknown_name("U");
  Session symmetry = Session().yes_no("n");
  Session fdiff;
  Session integrals = Session().integer("0").integer("0");
  Session sources = Session().yes_no("n");
  Session coefficients = Session().yes_no("n").expressions({"1.0", "Ux"});
  Session jacobian;
  Session initial_values;
  Session endpoints = Session().yes_no("y").yes_no("n");
  Session fixed_conditions = Session().expression("0.0");
  Session free_conditions = Session().pause().expression("");
  Session output_modification = Session().expressions({"", ""});
  Session output_points = Session().integer("10").expressions({"", ""});
  Session nsave;
  Session menu = Session().integer("0");
  Session user_block = Session().yes_no("n");
  Session functions = Session().yes_no("n");

  /// The answers of every step, in order.
  Session session() const;
};

/// A typed run that must end normally with a program that compiles and
/// exactly the dialogue's answers in echo.out.
DriverRun run_complete(const DriverSandbox& sandbox, const GalerkinDialogue& dialogue);

/// The console lines that ask `subject`'s FORTRAN block, in the order asked.
Lines offered_blocks(const std::string& console);

/// A nonlinear steady-state system in U and V, both ends free, double
/// precision, against the numbered catalog.
GalerkinDialogue nonlinear_two_equations();

/// A time-dependent problem with point sources and every FORTRAN block offer.
GalerkinDialogue time_dependent_with_point_sources();

}  // namespace vasko::testing::one_d_galerkin
