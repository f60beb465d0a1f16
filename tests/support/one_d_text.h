// The expected text that the whole-program runs of both one-dimensional
// generators share: a steady-state linear problem in U in single precision
// with the one global parameter BETA, a grid from 0.0 to 1.0, ten output
// points and a table of one variable with a title. Their catalogs give the
// precision question and the grid their texts from here.
#pragma once

#include <string>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {

/// The method that the opening chooses for one space variable.
enum class OneDMethod { kGalerkin, kCollocation };

/// The catalog texts of the precision question (message 7) and of the grid.
inline const std::string kOneDPrecisionMessage = "PRECISION?";
inline const std::string kOneDGridMessage = "X GRID";

/// The parameter-common line with BETA.
inline const std::string kOneDCommonWithBeta = "      common/parm8z/ pi,BETA  ";

/// The answers from the opening to the FORTRAN-block offer: no variant, one
/// space variable, the method, single precision, NPROB kept, BETA = 0.5 and
/// no blocks offered.
Session one_d_opening(OneDMethod method);

/// The answers from the output points to the end: ten points with XA and XB
/// kept, a table of variable `ivar` with `title`, the end of the output
/// menu, no user block and no user functions.
Session one_d_closing(int ivar, const std::string& title);

/// The head of main.f up to the neqnmx parameter: the banner, the method's
/// title comment, the precision message and the implicit statement.
Lines one_d_program_head(OneDMethod method);

/// The grid's message and the lines of XGRID(1) = 0.0 and XGRID(NXGRID) =
/// 1.0 between the two tdpwx calls.
Lines one_d_unit_grid();

/// The regular output points and the solution saved every NOUT iterations.
Lines one_d_output_points_saved_every_nout();

/// From the restart hints after the solver call to the end of the main
/// program: the table of `ivar` with `title` after the message
/// `output_message`.
Lines one_d_table_to_the_end(const std::string& output_message, int ivar, const std::string& title);

/// The console from the opening to the grid's message; `before_parameters`
/// is what the generator shows before the parameter names are asked.
Lines one_d_console_opening(const Lines& before_parameters);

/// The console from the question for the number of output points to the
/// end of the run; `output_message` is shown once the table is chosen.
Lines one_d_console_closing(const std::string& output_message);

}  // namespace vasko::testing
