// The collocation generators of two and three space variables, run end to
// end with the same dialogues, once per number of coordinates:
// eigenvalue problems.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/collocation/collocation_suite.h"

namespace vasko::testing {
namespace {

using namespace collocation;

// RHO by rows, the library's starting values without markers, and the
// jumps around the postprocessor call: in two dimensions the active jump
// and the ECON8Z test before the call, in three dimensions the test before
// and the active jump after it. IPERDC makes every face periodic.
TEST_P(Collocation, EigenvalueAsksRhoRowsAndJumpsAroundThePostprocessor) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t(n, true);
  const CollocationText::Messages& m = t.messages();
  // The top of the range in periodicity_range(), which makes all 2n faces periodic; the boundary
  // pauses and the two counts at the end of the test rely on that.
  const std::string iperdc = n == 2 ? "4" : "7";
  CollocationDialogue d(n);
  d.precision = Session().yes_no("y");
  // The "n" gives EVCMPX = .FALSE., so a single starting value is asked: 20.0 goes to EV0R. The
  // empty answer after it leaves NSTEPS at 25.
  d.problem = Session().integer("3").pause().yes_no("n").expression("20.0").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // After the yes/no answer the order is by equation: the operator of U, then RHO(1,1) and
  // RHO(1,2), then the operator of V, then RHO(2,1) and RHO(2,2). Swapping answers would move
  // values between rows.
  d.coefficients = Session()
                       .yes_no("n")
                       .expression(laplacian("U", n))
                       .expression("1.0")
                       .expression("0.0")
                       .expression(laplacian("V", n))
                       .expression("0.0")
                       .expression("2.0");
  // U0 is left empty and V0 is set to 1.0, so one run shows both the kept default and a replaced
  // one.
  d.initial_values = Session().expression("").expression("1.0").yes_no("n");
  d.periodicity = Session().integer(iperdc);
  d.boundary = Session();
  // A periodic face asks for no expression but still waits for a key, so the dialogue needs one
  // pause per face: 4 or 6.
  for (int f = 1; f <= 2 * n; ++f) d.boundary.pause();
  // UYPRINT(1) and the array of V's derivative by the last coordinate replaced.
  const std::string z = n == 2 ? "y" : "z";
  // The answers number 2n + 2, a value and n derivatives for each unknown. The third is Uy in both
  // dimensions; the last is Vy, the sixth, for n = 2 and Vz, the eighth, for n = 3.
  d.output_modification =
      repeated("", 2).expression("2*Uy").then(repeated("", 2 * n - 2)).expression("V" + z + "+1.0");
  // The output grid ends on a single line of the last coordinate, whose
  // limits are both 0.5.
  d.output_grid = Session().integer("4");
  if (n == 3) d.output_grid.integer("2");
  // The 2n - 2 empty answers pass over both limits of each earlier coordinate, two prompts for n =
  // 2 and four for n = 3, so that 0.5 reaches the last coordinate alone.
  d.output_grid.integer("1").then(repeated("", 2 * n - 2)).expression("0.5").expression("0.5");
  // The second number, 4 or 5, is the one that output_variable(n + 2, 1) expects in the tabular
  // output below.
  d.menu = Session().integer("1").integer(std::to_string(n + 2)).title("").integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  // The whole subroutine is compared, so an extra or missing line fails. The empty last argument
  // means that no Jacobian entries are expected, and the call is dtdpsx because the dialogue chose
  // double precision.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, pde_heading(n)),
                         pde_subroutine(t, 2, m.eigenvalue + 1,
                                        concat({coefficient("F1", "i8z", 1, "yd8z", laplacian("U", n)),
                                                {marker_comment("RHO")},
                                                matrix_element("RHO(1,1) =", "1.0"),
                                                matrix_element("RHO(1,2) =", "0.0"),
                                                coefficient("F2", "i8z", 2, "yd8z", laplacian("V", n)),
                                                {marker_comment("RHO")},
                                                matrix_element("RHO(2,1) =", "0.0"),
                                                matrix_element("RHO(2,2) =", "2.0"),
                                                {"      call dtdpsx (yd8z,i8z,uu8z,un8z,rho,10,neqn)"}}),
                                        {})));
  // The starting values keep the library's default without a marker.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, initial_value_heading(n)),
                         merged(concat({
                             t.initial_value_heading(true),
                             framed(m.eigenvalue_start),
                             coefficient("U0", "i8z", 1, "u8z", ""),
                             coefficient("V0", "i8z", 2, "u8z", "1.0"),
                             {"      return", "      end"},
                         }))));
  EXPECT_TRUE(contains_block(run.console, {" U0 =         (Press [RETURN] to default)", kExpressionBar}));

  // These lines start with C, so Fortran ignores them until a user uncomments them. The
  // three-dimensional test also names ITYPE, since there it stands without the active jump in
  // front of it.
  const Lines converged = {comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                           n == 2 ? "C      IF (.NOT.ECON8Z) GO TO 78755"
                                  : "C      IF (ITYPE.EQ.3.AND.(.NOT.ECON8Z)) GO TO 78755"};
  const Lines jump = {"      if (itype.eq.4) go to 78755"};
  // Compared as one section from the deallocation to label 78756, because the order matters: the
  // jump must come before the postprocessor call in two dimensions and after it in three.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      deallocate (iwrk8z,rwrk8z)", "78756 continue"),
                         merged(concat({
                             {"      deallocate (iwrk8z,rwrk8z)"},
                             n == 2 ? concat({jump, converged}) : converged,
                             t.restart_hints(),
                             t.postprocessor_call(),
                             n == 3 ? jump : Lines{},
                             {comment("   *******TABULAR OUTPUT")},
                             t.output_variable(n + 2, 1),
                             {"      ISET1 = 1", "      ISET2 = NSAVE", "      ISINC = 1"},
                             blank_title(),
                             t.saved_set_loop(78756),
                             t.table_call(),
                             {"78756 continue"},
                         }))));
  // The default EV0R = 0.0 is written first and the answer after it, so 20.0 is the value in force
  // when the program runs.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             eigenvalue_head(),
                                             framed(13),
                                             {"      EVCMPX = .FALSE."},
                                             framed(14),
                                             {"      EV0R = 0.0"},
                                             assignment("EV0R =", "20.0"),
                                             framed(16),
                                             {"      NSTEPS = 25", "      FDIFF = .FALSE."},
                                         }))));
  // Follows the last answer of the output modification: V's derivative by the last coordinate
  // lands in UYPRINT(2) for n = 2 and in UZPRINT(2) for n = 3.
  const std::string last = n == 2 ? "UYPRINT(2) =" : "UZPRINT(2) =";
  EXPECT_TRUE(same_lines(program_unit(run.main_f, output_modification_heading(n)),
                         merged(concat({t.output_modification_heading({"U", "V"}, 1),
                                        element("UYPRINT(1) =", "2*Uy"),
                                        element(last, "V" + z + "+1.0"),
                                        {"      return", "      end"}}))));
  const std::string p = "P" + std::to_string(n);
  // The last coordinate has the single line, so it is NP2 = 1 in two dimensions, while in three
  // NP2 = 2 comes between NP1 and NP3.
  EXPECT_TRUE(contains_block(
      split_lines(run.main_f),
      concat({framed(m.output_grid),
              {pad("      PARAMETER (NP1 = 4)", 38)},
              n == 3 ? Lines{pad("      PARAMETER (NP2 = 2)", 38)} : Lines{},
              {pad("      PARAMETER (" + std::string(n == 3 ? "NP3" : "NP2") + " = 1)", 38)}})));
  // The assignments for the last coordinate follow the defaults and precede the grid call, so both
  // limits are 0.5 by the time the grid is built.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({framed(m.output_limits), t.output_grid_defaults(), assignment(p + "A =", "0.5"),
                     assignment(p + "B =", "0.5"), t.output_grid_call()}))));
  // The end of main.f in double precision.
  EXPECT_TRUE(ends_with_lines(split_lines(run.main_f), t.closing_subprograms()));
  // One notice per face, 4 or 6, is expected on the console, and the same number of comments in
  // the program. The cast matches the unsigned count.
  EXPECT_EQ(count_lines(run.console,
                        "   IPERDC = " + iperdc + ", so periodic boundary conditions set automatically"),
            static_cast<std::size_t>(2 * n));
  EXPECT_EQ(count_lines(run.main_f, merged_line(comment("   PERIODIC BOUNDARY CONDITIONS SET (SEE IPERDC)"))),
            static_cast<std::size_t>(2 * n));
}

TEST_P(Collocation, EigenvalueOfOneEquationAsksAScalarRho) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  CollocationDialogue d(n);
  // Answering "y" here gives EVCMPX = .TRUE., and the problem takes three expressions instead of
  // two because EV0R and EV0I are both asked. All three are left empty, so both stay at 0.0.
  d.problem = Session().integer("3").pause().yes_no("y").expression("").expression("").expression("");
  d.coefficients = Session().yes_no("n").expression(laplacian("U", n)).expression("1.0");
  d.initial_values = Session().expression("").yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());

  const Lines pdes8z = program_unit(run.main_f, pde_heading(n));
  // With one equation the names lose their numbers, F and RHO instead of F1 and RHO(1,1), and the
  // call is tdpsx, as this dialogue does not ask for double precision.
  EXPECT_TRUE(contains_block(pdes8z, merged(concat({
                                         coefficient("F", "i8z", 1, "yd8z", laplacian("U", n)),
                                         {marker_comment("RHO")},
                                         assignment("RHO =", "1.0"),
                                         {"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,10,neqn)"},
                                     }))));
  EXPECT_TRUE(
      contains_block(pdes8z, merged({"      parameter (neqnmx=  99)", "      parameter (NEQN=   1)"})));
  // A scalar RHO needs no array declaration, so its absence is checked over the whole subroutine.
  EXPECT_FALSE(any_line_contains(pdes8z, "dimension rho"));
  // Message 15 stands where the test with a real starting value expects 14, and the two defaults
  // follow it with no assignment between them.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      EVCMPX = .TRUE."}, framed(15), {"      EV0R = 0.0", "      EV0I = 0.0"}}))));
}

}  // namespace
}  // namespace vasko::testing
