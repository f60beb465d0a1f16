// What the end-to-end tests of the collocation generators of two and three
// space variables share beyond the expected text in tests/support: the
// suite that runs each of them once per number of coordinates, and the
// headings and answers that differ by that number.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/collocation_text.h"
#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing::collocation {

/// The line that refuses an answer outside the values a prompt takes.
inline const std::string kIllegalInput = "|---- Illegal input";

/// After the refusal of a transformation two dimensions do not offer.
inline const std::string kTransformationsOffered =
    " is not offered here: the values offered are -3, -1, 0, 1 and 3";

/// The sum of an unknown's second derivatives in `n` coordinates.
std::string laplacian(const std::string& u, int n);

/// The coordinates in the argument lists of the subprograms.
std::string point_arguments(int n);

/// The headings of the subprograms, as program_unit() takes them.
std::string pde_heading(int n);
std::string initial_value_heading(int n);
std::string boundary_heading(int n);
std::string transformation_heading(int n);
std::string output_modification_heading(int n);

/// The range of IPERDC.
std::string periodicity_range(int n);

/// Two grid lines from 0 to 1 in P1 and P2 and, in three dimensions, P3.
Session unit_grids(int n);

/// The tests of the suite Collocation, in whichever file, run once per
/// number of coordinates (2 and 3).
class Collocation : public ::testing::TestWithParam<int> {};

/// pdes8z of the unknowns U and V without integrals: its heading, the
/// coefficient message and the branches of the coefficients and of the
/// Jacobian entries.
Lines pde_subroutine(const CollocationText& t, int eigenvalue_equations, int message,
                     const Lines& coefficients, const Lines& jacobian);

}  // namespace vasko::testing::collocation
