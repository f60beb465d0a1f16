// The two-dimensional Galerkin generator, run end to end: a time-dependent
// system with point sources.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"

namespace vasko::testing {
namespace {

using namespace galerkin_2d;

// The time-dependent branch of a linear problem with fixed steps, as this
// generator writes it: LINEAR is not written.
Lines fixed_step_linear_set_up(const std::string& tf, const std::string& nsteps) {
  // Only TF and NSTEPS vary with the arguments; the other settings are fixed text. The max in the
  // formula for dt keeps a zero NSTEPS from dividing by zero. With TF = 1.0 and NSTEPS = 10 the
  // step is 0.1.
  return concat({{comment("   *******TIME-DEPENDENT PROBLEM"), "      itype = 2"},
                 framed(17),
                 {"      T0 = 0.0"},
                 assignment("TF =", tf),
                 framed(19),
                 {"      ADAPT = .FALSE.", "      TOLER(1) = 0.01"},
                 framed(20),
                 {"      NOUPDT = .FALSE."},
                 framed(22),
                 assignment("NSTEPS =", nsteps),
                 {"      dt = (tf-t0)/max(nsteps,1)"},
                 framed(65),
                 {"      CRANKN = .FALSE."}});
}

// Two point sources in a system of two equations: their positions in the
// main program, each after a separator; their amplitudes in pdes8z, source
// fastest, a separator before each equation's group; the coefficients C.
TEST(TwoDGalerkin, TimeDependentSystemWithPointSources) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  // No value is given for adaptive, and the expected program has ADAPT = .FALSE., so this test
  // relies on that default. The same goes for the final time of 1.0.
  d.problem = Session().time_dependent_problem({.linear = true, .nsteps = "10"});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // Positions are given source by source, x before y: (0.5, 0.5), then (0.25, 0.75). Of the four
  // amplitudes, 1.0 and 2.0 belong to the first equation and 3.0 and 4.0 to the second, one for
  // each source.
  d.point_sources = Session()
                        .yes_no("y")
                        .integer("2")
                        .expressions({"0.5", "0.5", "0.25", "0.75"})
                        .expressions({"1.0", "2.0", "3.0", "4.0"});
  // After the no that declines a block come five values per equation: its row of C, then F, then
  // the two flux-like terms in x and y. The rows of C are 1.0, blank and blank, 1.0, which makes C
  // the identity since a blank counts as zero.
  d.coefficients = Session().yes_no("n").expressions({"1.0", "", "", "Ux", "Uy", "", "1.0", "", "Vx", "Vy"});
  d.initial_values = Session().expressions({"sin(x)", ""}).yes_no("n");
  d.fixed_arcs = Session().yes_no("y").integer("-1").expressions({"U", "V"}).yes_no("n");
  // Three blanks for each of the two unknowns. No answer to an offer comes first, because this
  // dialogue does not turn the block offers on.
  d.output_modification = repeated("", 6);
  d.nsave = Session().integer("5");
  // The three answers stand for ISET1, ISET2 and ISINC. The program first writes the defaults of
  // all three, then an assignment for the one that was answered, so ISINC = 1 is followed by ISINC
  // = 2.
  d.menu = tabular_option("1", Session().expressions({"", "", "2"}), "").integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  const bool dbl = false;
  const std::string separator = comment("");
  // NSAVE = 5 is expected directly between NY and the common block, with message 53 above it. The
  // same message introduces the question on the console, checked at the end of this test.
  EXPECT_TRUE(contains_block(run.main_f,
                             concat({{parameter("NY", 4)}, framed(53), {parameter("NSAVE", 5), kCommon}})));
  // The section is compared from end to end, so the absence of a LINEAR line is checked as well.
  // Each source has a separator of its own, and the positions are set before the restart flags.
  EXPECT_TRUE(same_lines(
      merged_section(run.main_f, comment("   *******TIME-DEPENDENT PROBLEM"), "      GRIDID = .TRUE."),
      merged(concat({
          fixed_step_linear_set_up("1.0", "10"),
          framed(205),
          {"      SYMM = .TRUE.", "      FDIFF = .FALSE."},
          integral_counts(0, 0),
          framed(217),
          {"      NDEL =          2", separator},
          element("XD0(1) =", "0.5"),
          element("YD0(1) =", "0.5"),
          {separator},
          element("XD0(2) =", "0.25"),
          element("YD0(2) =", "0.75"),
          framed(48),
          {"      RESTRT = .FALSE.",
           comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
           "      GRIDID = .TRUE."},
      }))));
  // A time-dependent problem saves NSAVE solutions and sets no NOUT.
  EXPECT_FALSE(contains(run.main_f, "NOUT = NSTEPS"));

  // The branch for point sources fills the whole table DELAMP and then picks one entry: idel8z = 2
  // with jdel8z = 1 gives 2.0. The entries of C have negative numbers built from row and column,
  // -(100*row + column), so C(1,2) is -102 and C(2,1) is -201.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,idel8z,jdel8z,x,y,ktri,t)"),
      merged(concat({
          pde_heading(dbl, 0, kCommon, {"U", "V"}),
          default_integrals(1),
          {"                if (kint8z.eq.0) then"},
          framed(218),
          {separator},
          matrix_element("DELAMP(1,1) =", "1.0"),
          matrix_element("DELAMP(2,1) =", "2.0"),
          {separator},
          matrix_element("DELAMP(1,2) =", "3.0"),
          matrix_element("DELAMP(2,2) =", "4.0"),
          {"      yd8z = delamp(idel8z,jdel8z)", "                endif", "                          else"},
          framed(228),
          pde_coefficient_branches(
              concat({coefficient("C(1,1)", "i8z", -101, "yd8z", "1.0"),
                      coefficient("C(1,2)", "i8z", -102, "yd8z", ""), coefficients_of(1, 2, "", "Ux", "Uy"),
                      coefficient("C(2,1)", "i8z", -201, "yd8z", ""),
                      coefficient("C(2,2)", "i8z", -202, "yd8z", "1.0"),
                      coefficients_of(2, 2, "", "Vx", "Vy")}),
              {}),
      }))));
  // i8z selects the unknown. V0 was left blank but still has its place as number 2, so the
  // numbering does not depend on which values were answered.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,y,ktri,t0)"),
                         merged(concat({unit_lines(initial_value_heading(dbl, kCommon, false)),
                                        framed(233),
                                        coefficient("U0", "i8z", 1, "u8z", "sin(x)"),
                                        coefficient("V0", "i8z", 2, "u8z", ""),
                                        {"      return", "      end"}}))));
  // With two equations the conditions carry a number, FB1 and FB2, and i8z selects between them. A
  // single equation uses plain FB.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(fixed_arc(-1, 1,
                                                  concat({coefficient("FB1", "i8z", 1, "fb8z", "U"),
                                                          coefficient("FB2", "i8z", 2, "fb8z", "V")})))));
  // The saved solutions a table covers are asked.
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, comment("   *******TABULAR OUTPUT"), "78756 continue"),
                 merged(concat({{comment("   *******TABULAR OUTPUT")},
                                output_variable(257, 1),
                                framed(123),
                                {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"},
                                assignment("ISINC =", "2"),
                                title_lines(""),
                                saved_set_loop(dbl, 78756),
                                {"      call  tdpr(xout8z,yout8z,uout(0,0,ivara8z,ivarb8z,is8z),npts8z,inr",
                                 "     &g8z,title,tout8z(is8z))", "78756 continue"}}))));

  // This is one unbroken stretch of the console, so it fixes the order: the count, the positions,
  // the amplitudes, then the coefficients. A blank is refused for positions and amplitudes alike.
  // The upper limit of 20 for NDEL agrees with the parameter ndelmx in the generated program.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(216), kYesNo, shown(217)},
                                                  integer_question("NDEL", "in the range 1 to 20"),
                                                  {"", ""},
                                                  element_question("XD0(1) =", Blank::kRefused),
                                                  element_question("YD0(1) =", Blank::kRefused),
                                                  {"", ""},
                                                  element_question("XD0(2) =", Blank::kRefused),
                                                  element_question("YD0(2) =", Blank::kRefused),
                                                  {shown(218), "", ""},
                                                  matrix_element_question("DELAMP(1,1) =", Blank::kRefused),
                                                  matrix_element_question("DELAMP(2,1) =", Blank::kRefused),
                                                  {"", ""},
                                                  matrix_element_question("DELAMP(1,2) =", Blank::kRefused),
                                                  matrix_element_question("DELAMP(2,2) =", Blank::kRefused),
                                                  {shown(228)}})));
  // This offer appears although the dialogue does not turn the block offers on, which is why its
  // answers begin with a no. Blank coefficients become zero here, unlike the positions and
  // amplitudes above.
  EXPECT_TRUE(contains_block(run.console, concat({block_offer("these coefficients"),
                                                  coefficient_question("C(1,1)", Blank::kDefaultToZero),
                                                  coefficient_question("C(1,2)", Blank::kDefaultToZero),
                                                  coefficient_question("F1", Blank::kDefaultToZero)})));
  // At least one solution has to be saved, and there is no upper limit.
  EXPECT_TRUE(contains_block(
      run.console, concat({{shown(53)}, integer_question("NSAVE", "in the range 1 to +INFINITY")})));
}

}  // namespace
}  // namespace vasko::testing
