/*
 * Builds the headings, operators and prompt answers that change with the number of coordinates n,
 * and registers the Collocation suite for n = 2 and 3. The builders single out n == 2 and give any
 * other value the three-dimensional form. Tests use a heading to find a subprogram in the
 * generated program and compare its body with text such as pde_subroutine() assembles.
 */
#include "tests/e2e/collocation/collocation_suite.h"

namespace vasko::testing::collocation {

std::string laplacian(const std::string& u, int n) {
  return n == 2 ? u + "xx+" + u + "yy" : u + "xx+" + u + "yy+" + u + "zz";
}

// Two dimensions still pass a third coordinate argument, under the name p38z, so both forms have
// three.
std::string point_arguments(int n) { return n == 2 ? "p1,p2,p38z" : "p1,p2,p3"; }

std::string pde_heading(int n) {
  return "subroutine pdes8z(yd8z,i8z,j8z,kint8z," + point_arguments(n) + ",t,uu8z)";
}

std::string initial_value_heading(int n) { return "function u8z(i8z," + point_arguments(n) + ",t0)"; }

std::string boundary_heading(int n) {
  return "subroutine gb8z(gd8z,ifac8z,i8z,j8z," + point_arguments(n) + ",t,uu8z)";
}

std::string transformation_heading(int n) { return "subroutine tran8z(itrans," + point_arguments(n) + ")"; }

std::string output_modification_heading(int n) {
  return n == 2 ? "subroutine pmod8z(p1,p2,p38z,t,uu8z,uprint,uxprint,uyprint,uzp8z)"
                : "subroutine pmod8z(p1,p2,p3,t,uu8z,uprint,uxprint,uyprint,uzprint)";
}

std::string periodicity_range(int n) { return n == 2 ? "in the range 0 to 4" : "in the range 0 to 7"; }

Session unit_grids(int n) {
  Session s;
  // Each coordinate takes three answers: the line count, then the two line positions.
  // SingleGridLineAsksOnlyItsFirstLine passes n - 1 to fill just the remaining coordinates.
  for (int c = 0; c < n; ++c) s.integer("2").expression("0.0").expression("1.0");
  return s;
}

namespace {

std::string dimension_name(const ::testing::TestParamInfo<int>& info) {
  return info.param == 2 ? "TwoD" : "ThreeD";
}

}  // namespace

// GoogleTest joins this instantiation with the TEST_P bodies of other source files when the tests
// are registered, so those files need none of their own.
INSTANTIATE_TEST_SUITE_P(Dimensions, Collocation, ::testing::Values(2, 3), dimension_name);

Lines pde_subroutine(const CollocationText& t, int eigenvalue_equations, int message,
                     const Lines& coefficients, const Lines& jacobian) {
  return merged(concat({t.pde_heading(eigenvalue_equations, {"U", "V"}), t.default_integrals(1),
                        framed(message), pde_coefficient_branches(coefficients, jacobian)}));
}

}  // namespace vasko::testing::collocation
