// The two-dimensional Galerkin generator, run end to end: an initial
// triangulation given vertex by vertex, with curved and straight arcs.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"

namespace vasko::testing {
namespace {

using namespace galerkin_2d;

// The bad counts are answered on purpose: each is refused and the same question takes the next
// answer. The test then checks both that the refusal reaches the console and that only the
// accepted value reaches the program.
TEST(TwoDGalerkin, TrianglesWithCurvedArcsByParametrizationAndByPoints) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  // Four vertices take eight coordinates, and three triangles take twelve values, three vertex
  // numbers and an arc number each. The yes after arc 5 chooses a parametrization, so S0, SF, X
  // and Y follow; the no after arc -20000 chooses points, so NPTS and PXY follow. The X of vertex
  // 3 and the arc of triangle 3 are left blank to show what a skipped value does.
  d.region = Session()
                 .integer("3")
                 .integer("3")  // NV0 below 4
                 .integer("4")
                 .expressions({"0.0", "0.0", "1.0", "0.0", "", "1.0", "0.0", "1.0"})
                 .integer("2")  // NT0 below 3
                 .integer("3")
                 .expressions({"1", "2", "3", "-1", "1", "3", "4", "5", "2", "4", "3", ""})
                 .yes_no("y")
                 .integer("5")
                 .yes_no("y")
                 .expressions({"0.0", "pi/2", "cos(s)", "sin(s)"})
                 .yes_no("y")
                 .integer("-20000")  // no range at all
                 .yes_no("n")
                 .integer("1")  // NPTS below 2
                 .integer("2")
                 .expressions({"0.0", "1.0", "1.0", "0.0"})
                 .yes_no("n");
  // At least NT0 = 3 triangles, and no upper limit.
  d.density = Session().integer("2").integer("20000").expression("").yes_no("n").expression("");
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  const bool dbl = false;
  // The grid sizes are zero because no grid is used. NV0 and NT0 hold the accepted 4 and 3, not
  // the refused 3 and 2.
  EXPECT_TRUE(contains_block(
      run.main_f,
      concat({
          {"      parameter (ndelmx=  20)", "      parameter (nxgrid=0,nygrid=0,npgrid=0,nqgrid=0)"},
          count_parameter("NV0", "number of vertices in initial triangulation", 4),
          count_parameter("NT0", "number of triangles in initial triangulation", 3),
          framed(25),
      })));
  const std::string separator = comment("");
  // A blank answer writes no assignment: VXY(1,3) and IARC(3) are missing, while the separator of
  // vertex 3 stays. The call to tdpu comes after both tables are filled, since it takes them as
  // arguments. Integers are set right-aligned in eleven columns, so 20000 has fewer blanks before
  // it than a single digit would.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, triangulation_option(3)[0], "      NTF =      20000"),
                         merged(concat({
                             triangulation_option(3),
                             framed(181),
                             {"      call  tdpwx(vxy,2*nv0,0)", separator},
                             matrix_element("VXY(1,1) =", "0.0"),
                             matrix_element("VXY(2,1) =", "0.0"),
                             {separator},
                             matrix_element("VXY(1,2) =", "1.0"),
                             matrix_element("VXY(2,2) =", "0.0"),
                             {separator},
                             matrix_element("VXY(2,3) =", "1.0"),
                             {separator},
                             matrix_element("VXY(1,4) =", "0.0"),
                             matrix_element("VXY(2,4) =", "1.0"),
                             framed(182),
                             {separator},
                             matrix_element("IABC(1,1) =", "1"),
                             matrix_element("IABC(2,1) =", "2"),
                             matrix_element("IABC(3,1) =", "3"),
                             element("IARC(1) =", "-1"),
                             {separator},
                             matrix_element("IABC(1,2) =", "1"),
                             matrix_element("IABC(2,2) =", "3"),
                             matrix_element("IABC(3,2) =", "4"),
                             element("IARC(2) =", "5"),
                             {separator},
                             matrix_element("IABC(1,3) =", "2"),
                             matrix_element("IABC(2,3) =", "4"),
                             matrix_element("IABC(3,3) =", "3"),
                             {"      call  tdpu(vxy,nv0,iabc,iarc,nt0)"},
                             framed(189),
                             {"      NTF =      20000"},
                         }))));
  // Arcs appear in the order of the answers, each within its own guard. The parametrized arc has
  // two uses: i8z = 0 returns the range of s, and otherwise s gives the point, running from (1, 0)
  // at s = 0 to (0, 1) at s = pi/2. The arc given by points acts only when i8z is 1. The 1000
  // columns of pxy match the upper limit of NPTS.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)"),
      merged(concat({
          {"      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", implicit_statement(dbl),
           "      dimension pxy(2,1000)", kCommon, "      x = 0.0", "      y = 0.0"},
          framed(184),
          {"      IARC =          5", kArcGuard},
          framed(186),
          {"           if (i8z.eq.0) then"},
          assignment("S0 =", "0.0"),
          assignment("SF =", "pi/2"),
          {"           else"},
          assignment("X =", "cos(s)"),
          assignment("Y =", "sin(s)"),
          {"           endif", kArcEnd},
          framed(184),
          {"      IARC =     -20000", kArcGuard},
          framed(187),
          {"           if (i8z.eq.1) then", "      NPTS =          2", separator},
          matrix_element("PXY(1,1) =", "0.0"),
          matrix_element("PXY(2,1) =", "1.0"),
          {separator},
          matrix_element("PXY(1,2) =", "1.0"),
          matrix_element("PXY(2,2) =", "0.0"),
          {"      call  tdpw(npts, pxy, s, x, y)", "           endif", kArcEnd, "      return", "      end"},
      }))));
  // The identity transformation goes before xy8z, as with a grid of X and Y lines.
  EXPECT_TRUE(contains_block(run.main_f, merged(identity_transformation(dbl))));
  EXPECT_TRUE(contains_block(run.main_f, merged(solver_call(dbl, false))));
  // The output rectangle takes the X and Y grid names here; a mapped region uses pgrid and qgrid.
  EXPECT_TRUE(contains_block(run.main_f, merged(output_rectangle(dbl, "xgrid", "ygrid", {}))));

  // The refusal has to follow the question directly and repeat its range, as the answer 3 lies
  // just below the limit of 4.
  EXPECT_TRUE(contains_block(run.console, concat({integer_question("NV0", "in the range 4 to +INFINITY"),
                                                  {refused_integer("in the range 4 to +INFINITY")}})));
  EXPECT_TRUE(contains_block(run.console, concat({integer_question("NT0", "in the range 3 to +INFINITY"),
                                                  {refused_integer("in the range 3 to +INFINITY")}})));
  // A blank is allowed for a vertex coordinate, in contrast to the points of an arc below. The two
  // empty lines mark the start of a new vertex.
  EXPECT_TRUE(contains_block(run.console,
                             concat({{"", ""}, matrix_element_question("VXY(1,3) =", Blank::kDefault)})));
  // The empty range means that any integer is accepted as an arc number, which the answer -20000
  // relies on. A yes to message 185 leads to message 186 and the four expressions; S0 and SF may
  // be blank, X and Y may not. A yes to message 188 goes back to message 184 for the next arc.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(183), kYesNo, shown(184)},
                                                  integer_question("IARC", ""),
                                                  {shown(185), kYesNo, shown(186)},
                                                  expression_question("S0", Blank::kDefault),
                                                  expression_question("SF", Blank::kDefault),
                                                  expression_question("X", Blank::kRefused),
                                                  expression_question("Y", Blank::kRefused),
                                                  {shown(188), kYesNo, shown(184)}})));
  // The same question answered no leads to message 187 and a list of points. One point is refused,
  // since NPTS starts at 2.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(185), kYesNo, shown(187)},
                                                  integer_question("NPTS", "in the range 2 to 1000"),
                                                  {refused_integer("in the range 2 to 1000"), "", ""},
                                                  matrix_element_question("PXY(1,1) =", Blank::kRefused)})));
  // The lower limit of NTF is the number of triangles already given, here NT0 = 3, so the first
  // answer of 2 is refused. Message 190 then shows that 20000 was accepted.
  EXPECT_TRUE(
      contains_block(run.console, concat({{shown(189)},
                                          integer_question("NTF", "in the range 3 to +INFINITY"),
                                          {refused_integer("in the range 3 to +INFINITY"), shown(190)}})));
}

// Each curved arc offers a block of its own, copied inside the arc's branch.
TEST(TwoDGalerkin, CurvedArcsOfferBlocksOfTheirOwn) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.block_offers = Session().yes_no("y");
  // Eight blanks cover the four vertices and twelve the three triangles, as this test looks only
  // at the arcs. Arc 1 answers yes twice, for a parametrization and for its block; arc 2 answers
  // no twice, for points and without a block.
  d.region = Session()
                 .integer("3")
                 .integer("4")
                 .then(repeated("", 8))
                 .integer("3")
                 .then(repeated("", 12))
                 .yes_no("y")
                 .integer("1")
                 .yes_no("y")
                 .yes_no("y")
                 .fortran_block({"      r = 2.0"})
                 .expressions({"", "", "r*cos(s)", "r*sin(s)"})
                 .yes_no("y")
                 .integer("2")
                 .yes_no("n")
                 .yes_no("n")
                 .integer("2")
                 .expressions({"0.0", "0.0", "1.0", "1.0"})
                 .yes_no("n");
  // 3 is the smallest count accepted for three triangles. The first no declines the block for
  // TRIDEN and SHAPE.
  d.density = Session().integer("3").yes_no("n").expression("").yes_no("n").expression("");
  d.output_modification = Session().yes_no("n").then(repeated("", 3));
  d.fixed_arcs = Session().yes_no("y").integer("-1").yes_no("n").expression("U").yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());
  // The block stands before the test on i8z, so r is set in both branches. S0 and SF were left
  // blank, which leaves the first branch empty: else follows the if at once.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      IARC =          1", kArcGuard},
                     framed(186),
                     {pad("      r = 2.0", 72), "           if (i8z.eq.0) then", "           else"},
                     assignment("X =", "r*cos(s)")}))));
  // Arc 2 declined its block, so nothing may stand between message 187 and the test on i8z. In
  // particular, the line r = 2.0 of arc 1 must not be carried over.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      IARC =          2", kArcGuard},
                                                        framed(187),
                                                        {"           if (i8z.eq.1) then"}}))));
  // The header for entering a block follows because this offer was accepted.
  EXPECT_TRUE(contains_block(
      run.console,
      concat({{shown(186)}, block_offer("S0,SF,X(S) and Y(S) (on this arc only)"), kFortranBlockHeader})));
  // After a declined offer the dialogue goes straight on to NPTS, with no header in between.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(187)},
                                                  block_offer("PXY (on this arc only)"),
                                                  integer_question("NPTS", "in the range 2 to 1000")})));
}

// Without curved arcs xy8z keeps only its defaults.
TEST(TwoDGalerkin, TrianglesWithStraightArcsOnlyLeaveXy8zEmpty) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  // The last no says that there are no curved arcs, so no arc number or expression follows it.
  d.region = Session()
                 .integer("3")
                 .integer("4")
                 .then(repeated("", 8))
                 .integer("3")
                 .then(repeated("", 12))
                 .yes_no("n");
  d.density = Session().integer("3").expression("").yes_no("n").expression("");
  const DriverRun run = run_complete(sandbox, d.session());
  // The whole routine is compared, so a leftover arc guard would fail the test. The array pxy is
  // declared even though no arc uses it, and x and y keep their initial zeros.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)"),
                         merged({"      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", implicit_statement(false),
                                 "      dimension pxy(2,1000)", kCommon, "      x = 0.0", "      y = 0.0",
                                 "      return", "      end"})));
  // The no to message 183 leads directly to message 189, which skips the questions about arcs. The
  // line breaks in the string make sure that nothing is printed in between.
  EXPECT_TRUE(contains(run.console, shown(183) + "\n" + kYesNo + "\n" + shown(189) + "\n"));
}

}  // namespace
}  // namespace vasko::testing
