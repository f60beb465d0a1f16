// The expected text of the zero-dimensional generator and what every
// complete run of it leaves: shared by the end-to-end tests of its stages.
#pragma once

#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing::zero_d {

/// The title comment of main.f.
inline const std::string kTitleComment = comment("*** 0D PROBLEM SOLVED ***");

/// Declarations of the main program, from the first line of the scratch
/// output up to "pi = ...".
Lines main_declarations(bool dbl);

/// After RESTRT in a problem that is not time-dependent: one output point,
/// and the solution saved every NOUT iterations.
inline const Lines kSavedEveryNout = {
    "      gridid = .true.",
    "      iperdc = 0",
    "      npts8z = 1",
    "      xout8z(0) = 0.0",
    "C        SOLUTION SAVED EVERY NOUT ITERATIONS",
    "      NOUT = NSTEPS",
};

/// From the workspace query to the deallocation.
Lines workspace_and_solver(bool dbl);

/// The call of postpr in the main program.
inline const std::string kPostprocessorCall = "      call postpr(tout8z,nsave,uout,neqn)";

/// pdes8z from its heading to the parameter-common lines `common`, with the
/// NEQN parameter and the RHO dimension of an eigenvalue problem.
Lines pdes_heading(bool dbl, const Lines& extra_parameter, const Lines& rho_dimension, const Lines& common);

/// The columns of the Jacobian entries of a system in U and V.
inline const std::vector<JacobianColumn> kUV = {{"U", 1}, {"V", 4}};

/// The start of u8z: the default initial value follows.
Lines initial_values_heading(bool dbl, const Lines& common);

/// pmod8z from its heading to the parameter-common lines.
Lines pmod_heading(bool dbl, const Lines& common);

/// The dummy routines of this generator.
Lines zero_d_dummy_routines(bool dbl);

/// The postprocessor template.
Lines postprocessor(bool dbl, const Lines& common);

/// What every complete run of this generator leaves; its main program's
/// scratch output starts with the dimension statement.
void expect_zero_d_program(const DriverSandbox& sandbox, const DriverRun& run);

/// The opening answers: no variant, zero dimensions, the precision.
Session zero_d_opening(bool dbl);

}  // namespace vasko::testing::zero_d
