#include "tests/support/complete_sessions.h"

#include <string>

namespace vasko::testing {

namespace {

// No variant, then the dimensions and, for one dimension, the method.
Session opening(const std::string& dimensions, const std::string& method = "") {
  Session s;
  s.yes_no("n").integer(dimensions);
  if (!method.empty()) s.integer(method);
  return s;
}

Session repeated_expression(const std::string& answer, int count) {
  Session s;
  for (int k = 0; k < count; ++k) s.expression(answer);
  return s;
}

// The lines of a grid from 0 to 1, as a grid must be: each greater than the
// one before.
Session grid_from_0_to_1(int lines) {
  Session s;
  for (int k = 0; k < lines; ++k) s.expression(std::to_string(static_cast<double>(k) / (lines - 1)));
  return s;
}

Session zero_d_nonlinear_steady_with_refused_answers() {
  Session s;
  s.yes_no("maybe").yes_no("n").integer("x").integer("0");
  s.yes_no("n").expression("1.0").parameter_name("").yes_no("n");
  s.integer("1").yes_no("n").expression("1.0");  // steady, nonlinear, NSTEPS
  s.integer("1").unknown_name("u1").yes_no("n").integer("0");
  s.yes_no("n").expression("1.0").expression("1.0");  // F and F.U
  s.expression("1.0").yes_no("n").expression("1.0");  // U0, restart, UPRINT
  s.integer("0").yes_no("n");
  return s;
}

Session zero_d_time_dependent_double_precision_with_parameters() {
  Session s = opening("0");
  s.yes_no("y").expression("1.0");
  s.parameter_name("pi").parameter_name("alpha").expression("2.5").parameter_name("");
  s.yes_no("y");
  s.integer("4").integer("2").expression("1.0").expression("1.0");  // a refused kind, T0, TF
  s.yes_no("n").yes_no("n").expression("1.0").yes_no("n");          // nonlinear, fixed steps, NSTEPS, CRANKN
  s.integer("2").unknown_name("u1").unknown_name("u2").yes_no("n").integer("0");
  s.yes_no("n").then(repeated_expression("1.0", 6 + 4));  // C, F and the Jacobian
  s.yes_no("n").expression("1.0").expression("1.0").yes_no("n");
  s.yes_no("n").expression("1.0").expression("1.0");
  s.integer("1");                                                              // NSAVE
  s.integer("1").integer("1").title("T");                                      // a table
  s.integer("2").integer("1").expression("1.0").expression("1.0").title("T");  // a line plot
  s.integer("0").yes_no("n");
  return s;
}

Session zero_d_complex_eigenvalue() {
  Session s = opening("0");
  s.yes_no("n").expression("1.0").parameter_name("").yes_no("n");
  s.integer("3").pause().yes_no("y").expression("1.0").expression("1.0").expression("1.0");
  s.integer("1").unknown_name("u1").integer("0");
  s.yes_no("n").expression("1.0").expression("1.0");  // F, RHO
  s.expression("1.0").yes_no("n").expression("1.0");
  s.integer("1").integer("1").title("T").integer("0").yes_no("n");
  return s;
}

Session one_d_time_dependent_periodic_with_every_output_and_a_function() {
  Session s = opening("1", "2");
  s.yes_no("n").expression("1.0").parameter_name("").yes_no("n");
  s.integer("1").integer("5").then(grid_from_0_to_1(5));  // NXGRID 1 refused, then five points
  s.integer("2").expression("1.0").expression("1.0").yes_no("n").yes_no("n").expression("1.0").yes_no("n");
  s.integer("2").unknown_name("u1").unknown_name("u2").yes_no("n");
  s.integer("0").integer("0");
  s.yes_no("n").then(repeated_expression("1.0", 6 + 12 + 2));  // C and F, the Jacobian, U0 and V0
  s.yes_no("n").yes_no("n");                                   // LSQFIT, restart
  s.integer("1").pause().pause();                              // periodic: a pause at each end point
  s.then(repeated_expression("1.0", 4));                       // UPRINT, UXPRINT
  s.integer("1").expression("1.0").expression("1.0");          // output points
  s.integer("1");                                              // NSAVE
  s.integer("1").integer("1").then(repeated_expression("1.0", 3)).title("T");
  s.integer("2").integer("1").integer("1").then(repeated_expression("1.0", 5)).title("T");
  s.integer("3").integer("1").then(repeated_expression("1.0", 4)).title("T");
  s.integer("0").yes_no("n");
  s.yes_no("y").function_name("f").integer("5").title("T").expression("1.0").integer("1").yes_no("n");
  return s;
}

Session one_d_steady_after_a_variant_with_finite_difference_jacobian() {
  Session s;
  s.yes_no("y").integer("16").integer("2").pause().integer("1").integer("2");
  s.yes_no("n").expression("1.0").parameter_name("").yes_no("n");
  s.integer("3").then(grid_from_0_to_1(3));
  s.integer("1").yes_no("n").expression("1.0");  // steady, nonlinear, NSTEPS
  s.integer("1").unknown_name("u1").yes_no("y").integer("0").integer("0");
  s.yes_no("n").expression("1.0").expression("1.0").yes_no("n");  // F, U0, restart
  s.integer("0").expression("1.0").expression("1.0");             // IPERDC, G at both end points
  s.expression("1.0").expression("1.0");
  s.integer("1").expression("1.0").expression("1.0");
  s.integer("2").integer("1").integer("1").expression("1.0").expression("1.0").title("T");
  s.integer("0").yes_no("n").yes_no("n");
  return s;
}

Session one_d_eigenvalue_with_output_points_from_a_block() {
  Session s = opening("1", "2");
  s.yes_no("n").expression("1.0").parameter_name("").yes_no("y");
  s.integer("2").then(grid_from_0_to_1(2));
  s.integer("3").pause().yes_no("n").expression("1.0").expression("1.0");
  s.integer("3").unknown_name("u1").unknown_name("u2").unknown_name("u3").integer("0").integer("0");
  s.yes_no("n").then(repeated_expression("1.0", 3 * 4));  // F and a row of RHO per equation
  s.yes_no("n").then(repeated_expression("1.0", 3)).yes_no("n");
  s.integer("0");
  s.yes_no("n").then(repeated_expression("1.0", 3));  // the left end point
  s.yes_no("n").then(repeated_expression("1.0", 3));  // the right one
  s.yes_no("n").then(repeated_expression("1.0", 6));
  s.integer("-4").fortran_block({"      xout8z(0)=0", "      xout8z(1)=1"});
  s.integer("0").yes_no("n").yes_no("n");
  return s;
}

Session one_d_galerkin_time_dependent_with_point_sources_and_both_kinds_of_ends() {
  Session s = opening("1", "1");
  s.yes_no("n").expression("1.0").parameter_name("a1").parameter_name("").yes_no("n");  // a1 is reserved
  s.integer("2").integer("3").then(grid_from_0_to_1(3));                                // NXGRID 2 refused
  s.integer("5").integer("2");                                                          // IDEG 5 refused
  s.integer("2").expression("1.0").expression("1.0").yes_no("n").yes_no("n").expression("1.0").yes_no("n");
  s.integer("2").unknown_name("A1").unknown_name("u1").unknown_name("u2");  // A1 is reserved
  s.yes_no("n").yes_no("n").integer("0").integer("0");                      // SYMM, FDIFF, NINT, NBINT
  s.yes_no("y").integer("2").then(repeated_expression("1.0", 2 + 4));       // two point sources
  s.yes_no("n").then(repeated_expression("1.0", 8 + 16));                   // C, F, A and the Jacobian
  s.then(repeated_expression("1.0", 2)).yes_no("n");                        // U0, V0, restart
  s.yes_no("y").yes_no("n").then(repeated_expression("1.0", 2));            // FB at the fixed left end
  s.pause().then(repeated_expression("1.0", 2 + 8));                // GB and its Jacobian at the right
  s.then(repeated_expression("1.0", 4));                            // UPRINT, APRINT
  s.integer("1").expression("1.0").expression("1.0").integer("1");  // output points, NSAVE
  s.integer("3").integer("1").then(repeated_expression("1.0", 4)).title("T");
  s.integer("0").yes_no("n").yes_no("n");
  return s;
}

Session one_d_galerkin_eigenvalue() {
  Session s = opening("1", "1");
  s.yes_no("y").expression("1.0").parameter_name("").yes_no("n");
  s.integer("3").then(grid_from_0_to_1(3)).integer("1");
  s.integer("3").pause().yes_no("n").expression("1.0").expression("1.0");
  s.integer("1").unknown_name("u1").yes_no("y").integer("0").integer("0");
  s.yes_no("n").then(repeated_expression("1.0", 3));  // F, A, RHO
  s.expression("1.0").yes_no("n");                    // U0, restart
  s.yes_no("n").yes_no("n").pause();                  // both ends free; fb8z pauses
  s.pause().expression("1.0").pause().expression("1.0");
  s.then(repeated_expression("1.0", 2));
  s.integer("-2").fortran_block({"      xout8z(0)=0"});
  s.integer("0").yes_no("n").yes_no("n");
  return s;
}

// ITRANS 4 refused; one P1 line (faces 1 and 2 degenerate), P2 periodic.
Session three_d_time_dependent_transformed_with_cross_sections_and_a_function() {
  Session s = opening("3");
  s.yes_no("n").expression("").parameter_name("").yes_no("n");
  s.integer("4").integer("-3").expression("p1").expression("p2").expression("p3");
  s.integer("1").expression("0.0").integer("2").expression("0.0").expression("1.0");
  s.integer("3").expression("0.0").expression("").expression("1.0").integer("1");  // the grids, ISOLVE
  s.integer("2").expression("").expression("1.0").yes_no("n").yes_no("n").expression("10").yes_no("n");
  s.integer("1").unknown_name("u1").integer("0").integer("0");  // no FDIFF question: ITRANS is not 0
  s.yes_no("n").expression("1.0").expression("1.0").expression("1.0").yes_no("n").yes_no("n");
  s.integer("2").pause().pause().pause().pause().expression("1.0").expression("1.0");
  s.then(repeated_expression("1.0", 4));
  s.integer("2").integer("2").integer("2").then(repeated_expression("", 6)).integer("2");  // NSAVE
  s.integer("4").integer("1").integer("3").integer("1").expression("0.5").integer("2");
  s.expression("x").expression("y").then(repeated_expression("", 7)).yes_no("n");
  s.expression("").expression("").yes_no("n").title("T");
  s.integer("6").integer("1").integer("4").integer("1").expression("0.5").integer("1").expression("0.5");
  s.integer("1").expression("0.5").expression("").expression("").title("T");
  s.integer("0").yes_no("n");
  s.yes_no("y").function_name("f").integer("17").title("T").expression("1.0").integer("1").yes_no("n");
  return s;
}

// Triangles with a curved arc of each kind; NTF below NT0, IDEG 0, the
// reserved names B1 and pi refused; a nonlinear system with a point source,
// the Jacobian in pdes8z and on a positive arc; the cross-sections against T
// and the stress field; a table function.
Session two_d_galerkin_time_dependent_on_triangles_with_every_kind_of_arc() {
  Session s = opening("2", "1");
  s.yes_no("n").expression("1.0").parameter_name("B1").parameter_name("cx").expression("2.0");
  s.parameter_name("").yes_no("n");
  s.integer("3").integer("4").then(repeated_expression("1.0", 8));             // INTRI, NV0, VXY
  s.integer("3").then(repeated_expression("1", 12));                           // NT0, IABC and IARC
  s.yes_no("y").integer("5").yes_no("y").then(repeated_expression("1.0", 4));  // S0, SF, X, Y
  s.yes_no("y").integer("-5").yes_no("n").integer("2").then(repeated_expression("1.0", 4));  // NPTS, PXY
  s.yes_no("n").integer("2").integer("3");                                                   // NTF 2 refused
  s.expression("1.0").yes_no("n").expression("1.0");  // TRIDEN, ADAPT, SHAPE
  s.integer("1").integer("0").integer("1");           // ISOLVE, IDEG 0 refused
  s.integer("2").expression("").expression("1.0").yes_no("n").yes_no("n").expression("10").yes_no("n");
  s.integer("2").unknown_name("pi").unknown_name("u").unknown_name("v");
  s.yes_no("n").yes_no("n").integer("0").integer("0");                          // SYMM, FDIFF, NINT, NBINT
  s.yes_no("y").integer("1").then(repeated_expression("1.0", 2 + 2));           // a point source
  s.yes_no("n").then(repeated_expression("1.0", 10 + 36));                      // C, F, A, B, the Jacobian
  s.then(repeated_expression("1.0", 2)).yes_no("n");                            // U0, V0, restart
  s.yes_no("y").integer("-1").then(repeated_expression("1.0", 2)).yes_no("n");  // FB
  s.yes_no("y").integer("1").then(repeated_expression("1.0", 2 + 12)).yes_no("n");  // GB, Jacobian
  s.then(repeated_expression("", 6));                                               // pmod8z
  s.integer("2").integer("2").then(repeated_expression("", 4)).integer("2");        // NX, NY, NSAVE
  s.integer("5").integer("1").integer("3").integer("1").expression("0.5").integer("1").expression("0.5");
  s.expression("").expression("").title("T");
  s.integer("6").integer("1").integer("4").integer("2").then(repeated_expression("", 3)).yes_no("n");
  s.expression("").title("T");
  s.integer("0").yes_no("n");
  s.yes_no("y").function_name("f").integer("10").title("T").expression("1.0").integer("1").yes_no("n");
  return s;
}

// A P,Q grid with every block offered (and declined), a complex eigenvalue,
// output points from a block and the user's own subprogram.
Session two_d_galerkin_eigenvalue_on_a_mapped_grid() {
  Session s = opening("2", "1");
  s.yes_no("y").expression("").parameter_name("").yes_no("y");
  s.integer("2").yes_no("n").expression("").expression("");  // INTRI, tran8z
  s.integer("2").expression("0.0").expression("1.0").integer("2").expression("0.0").expression("1.0");
  s.then(repeated_expression("1", 4));                                   // IPARC, IQARC
  s.integer("4").yes_no("n").expression("").yes_no("y").expression("");  // NTF, dis8z
  s.integer("4").integer("-2");                                          // ISOLVE, IDEG
  s.integer("3").pause().yes_no("y").expression("1.0").expression("").expression("");
  s.integer("1").unknown_name("u").yes_no("y");
  s.integer("1").yes_no("n").expression("u").integer("0");  // NINT, NBINT
  s.yes_no("n").then(repeated_expression("1.0", 4));        // F, A, B, RHO
  s.yes_no("n").expression("").yes_no("y").yes_no("y");     // U0, restart, GRIDID
  s.yes_no("n");                                            // no positive arc
  s.yes_no("n").then(repeated_expression("", 3));           // pmod8z
  s.integer("3").integer("0").fortran_block({"      xout8z(0,0) = 0.0"});
  s.integer("1").integer("1").title("T").integer("0");
  s.yes_no("y").fortran_block({"      subroutine extra9", "      return", "      end"}).yes_no("n");
  return s;
}

// ITRANS 2 and IPERDC 3 refused; P1 periodic; output points of the user's
// own, whose third coordinate the program sets in a loop.
Session two_d_eigenvalue_transformed_with_own_output_points_and_a_function() {
  Session s = opening("2", "2");
  s.yes_no("n").expression("").parameter_name("").yes_no("n");
  s.integer("2").integer("-3").expression("p1").expression("p2");
  s.integer("3").expression("0.0").expression("").expression("1.0");
  s.integer("2").expression("0.0").expression("1.0").integer("1");  // the grids, ISOLVE
  s.integer("3").pause().yes_no("n").expression("1.0").expression("");
  s.integer("1").unknown_name("u1").integer("0").integer("0");
  s.yes_no("n").expression("1.0").expression("1.0");  // F, RHO
  s.expression("").yes_no("n");                       // U0, restart
  s.integer("3").integer("1").pause().pause().expression("1.0").expression("1.0");
  s.then(repeated_expression("", 3));
  s.integer("4").integer("0").fortran_block({"      p1out8z(0,0)=0"});
  s.integer("2").integer("1").integer("1").title("T").integer("0").yes_no("n");
  s.yes_no("y").function_name("f").integer("10").title("T").expression("1.0").integer("1").yes_no("n");
  return s;
}

}  // namespace

const std::vector<CompleteSession>& complete_sessions() {
  static const std::vector<CompleteSession> table = {
      {"ZeroDNonlinearSteadyWithRefusedAnswers", zero_d_nonlinear_steady_with_refused_answers()},
      {"ZeroDTimeDependentDoublePrecisionWithParameters",
       zero_d_time_dependent_double_precision_with_parameters()},
      {"ZeroDComplexEigenvalue", zero_d_complex_eigenvalue()},
      {"OneDTimeDependentPeriodicWithEveryOutputAndAFunction",
       one_d_time_dependent_periodic_with_every_output_and_a_function()},
      {"OneDSteadyAfterAVariantWithFiniteDifferenceJacobian",
       one_d_steady_after_a_variant_with_finite_difference_jacobian()},
      {"OneDEigenvalueWithOutputPointsFromABlock", one_d_eigenvalue_with_output_points_from_a_block()},
      {"ThreeDTimeDependentTransformedWithCrossSectionsAndAFunction",
       three_d_time_dependent_transformed_with_cross_sections_and_a_function()},
      {"OneDGalerkinTimeDependentWithPointSourcesAndBothKindsOfEnds",
       one_d_galerkin_time_dependent_with_point_sources_and_both_kinds_of_ends()},
      {"OneDGalerkinEigenvalue", one_d_galerkin_eigenvalue()},
      {"TwoDGalerkinTimeDependentOnTrianglesWithEveryKindOfArc",
       two_d_galerkin_time_dependent_on_triangles_with_every_kind_of_arc()},
      {"TwoDGalerkinEigenvalueOnAMappedGrid", two_d_galerkin_eigenvalue_on_a_mapped_grid()},
      {"TwoDEigenvalueTransformedWithOwnOutputPointsAndAFunction",
       two_d_eigenvalue_transformed_with_own_output_points_and_a_function()},
  };
  return table;
}

}  // namespace vasko::testing
