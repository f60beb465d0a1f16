// The two-dimensional Galerkin generator, run end to end: the region as the
// image of a P,Q grid, with every FORTRAN block offered.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"

namespace vasko::testing {
namespace {

using namespace galerkin_2d;

// The region is a quarter ring in polar form: p is the radius, from 1.0 to 2.0, and q the angle,
// from 0.0 to pi/2. The point p = 1.0, q = pi/2 therefore maps to x = 0, y = 1.
TEST(TwoDGalerkin, MappedGridOfPAndQLinesTakesTheUsersTransformation) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  // With blocks offered, sections such as the density and the integrals take one more yes or no
  // ahead of their expressions. A missing answer would shift all the later ones.
  d.block_offers = Session().yes_no("y");
  // The block sets r, which the expressions for X and Y then use. The last four values number the
  // sides: -1 and -2 for the first and last P line, 1 and 2 for the first and last Q line.
  d.region = Session()
                 .integer("2")
                 .yes_no("y")
                 .fortran_block({"      r = p"})
                 .expressions({"r*cos(q)", "r*sin(q)"})
                 .integer("3")
                 .expressions({"1.0", "1.5", "2.0"})
                 .integer("2")
                 .expressions({"0.0", "pi/2"})
                 .expressions({"-1", "-2", "1", "2"});
  d.density = Session().integer("8").yes_no("n").expression("1.0+x*x").yes_no("y").expression("");
  d.integrals =
      Session().integer("1").yes_no("n").expression("2*U").integer("1").yes_no("n").expression("Unorm");
  d.coefficients = Session().yes_no("n").expressions({"", "Ux", "Uy"});
  // Arc -1 declines its block and arc -2 accepts one that sets u2 for its own condition. The yes
  // before an arc number asks for another arc, and the last no ends the list.
  d.fixed_arcs = Session()
                     .yes_no("y")
                     .integer("-1")
                     .yes_no("n")
                     .expression("U")
                     .yes_no("y")
                     .integer("-2")
                     .yes_no("y")
                     .fortran_block({"      u2 = 1.0"})
                     .expression("U-u2")
                     .yes_no("n");
  d.free_arcs = Session().yes_no("y").integer("1").yes_no("n").expression("").yes_no("n");
  // One no declines the block, then three blanks answer for the single unknown. The run with two
  // unknowns gives six.
  d.output_modification = Session().yes_no("n").then(repeated("", 3));
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  const bool dbl = false;
  const std::string implicit = implicit_statement(dbl);
  // Starting at the last line of message 7 ties the parameters to their place in the program. The
  // sizes that belong to the other ways of giving a region are zero, and the grid has 3 P lines
  // and 2 Q lines.
  EXPECT_TRUE(contains_block(
      run.main_f, concat({
                      {framed(7).back(), implicit, "      parameter (neqnmx=  99)",
                       "      parameter (ndelmx=  20)", "      parameter (nv0=0,nt0=0,nxgrid=0,nygrid=0)"},
                      count_parameter("NPGRID", "number of P-grid lines", 3),
                      count_parameter("NQGRID", "number of Q-grid lines", 2),
                      framed(25),
                  })));
  // The whole section is compared, so a stray line between its two ends fails too. The first and
  // last grid lines are passed apart from the inner ones: P has one inner line, 1.5, while Q has
  // two lines in all and so an empty inner list.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, triangulation_option(2)[0], "      NTF =          8"),
                         merged(concat({
                             triangulation_option(2),
                             framed(179),
                             grid_calls(dbl, "p", "q", 0),
                             grid_lines("P", "1.0", element("PGRID(2) =", "1.5"), "2.0"),
                             grid_lines("Q", "0.0", {}, "pi/2"),
                             grid_calls(dbl, "p", "q", 1),
                             framed(180),
                             element("IPARC(1) =", "-1"),
                             element("IPARC(2) =", "-2"),
                             element("IQARC(1) =", "1"),
                             element("IQARC(2) =", "2"),
                             framed(189),
                             {"      NTF =          8"},
                         }))));
  // The sides of the mapped rectangle follow the transformation.
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine tran8z(p,q,x,y)"),
                 merged(concat({
                     {"      subroutine tran8z(p,q,x,y)", implicit, kCommon, "      x = p", "      y = q"},
                     framed(178),
                     {pad("      r = p", 72)},
                     assignment("X =", "r*cos(q)"),
                     assignment("Y =", "r*sin(q)"),
                     {"      return", "      end"},
                 }))));
  // On a P side the first argument of tran8z stays at p1 or pn and s runs along q; on a Q side the
  // roles are swapped. With p1 = 1.0 and s = pi/2 the first call gives x = 0, y = 1.
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)"),
                 merged({"      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", implicit,
                         "      common / tdp66/ p1,pn,q1,qn,ip1,ip2,iq1,iq2", "      x = 0.0",
                         "      y = 0.0", "      if (iarc8z.eq.ip1) call tran8z(p1,s,x,y)",
                         "      if (iarc8z.eq.ip2) call tran8z(pn,s,x,y)",
                         "      if (iarc8z.eq.iq1) call tran8z(s,q1,x,y)",
                         "      if (iarc8z.eq.iq2) call tran8z(s,qn,x,y)", "      return", "      end"})));
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine dis8z(x,y,ktri,triden,shape)"),
                         merged(unit_lines(density_routine(dbl, kCommon, "1.0+x*x", true, "")))));
  // The sign of kint8z tells the two kinds apart: 1 selects the first integral and -1 the first
  // boundary integral.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({
                                     {"                          if (i8z.eq.0) then", "      yd8z = 0.0"},
                                     framed(208),
                                     coefficient("INTEGRAL", "kint8z", 1, "yd8z", "2*U"),
                                     framed(212),
                                     coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "Unorm"),
                                     {"                          else"},
                                 }))));
  // The assignment to u2 stands inside the branch of arc -2, ahead of the condition that reads it.
  // Block lines are padded to 72 columns, where the statement field of fixed-form FORTRAN ends.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "function fb8z(i8z,iarc8z,ktri,s,x,y,t)"),
      merged(concat({
          unit_lines(fixed_conditions_heading(dbl, kCommon)),
          fixed_arc(-1, 0, coefficient("FB", "i8z", 1, "fb8z", "U")),
          fixed_arc(-2, 0,
                    concat({{pad("      u2 = 1.0", 72)}, coefficient("FB", "i8z", 1, "fb8z", "U-u2")})),
          {"      return", "      end"},
      }))));
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({free_arc(1, 0, coefficient("GB", "i8z", 1, "gd8z", ""), {}),
                                                {"      return", "      end"}}))));
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({output_rectangle(dbl, "pgrid", "qgrid", {}),
                                                {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS")}}))));
  // The second argument is true for a grid of P and Q lines. The run that lists its triangles
  // expects false.
  EXPECT_TRUE(contains_block(run.main_f, merged(solver_call(dbl, true))));

  // Every offer of a block this run makes, in order.
  const auto offer_after = [&](const Lines& before, const std::string& subject) {
    // The offer is matched together with the message just before it, because the subject alone
    // does not always tell which place in the dialogue made it.
    return contains_block(run.console, concat({before, block_offer(subject)}));
  };
  EXPECT_TRUE(offer_after({shown(178)}, "X and Y"));
  EXPECT_TRUE(offer_after({shown(190)}, "TRIDEN and SHAPE"));
  EXPECT_TRUE(offer_after({shown(208)}, "the integrals"));
  EXPECT_TRUE(offer_after({shown(212)}, "the boundary integrals"));
  EXPECT_TRUE(offer_after({shown(223)}, "these coefficients"));
  // Fixed and free arcs offer their block in the same words, so message 236 here and message 243
  // below are what separates them.
  EXPECT_TRUE(offer_after({shown(236)}, "the boundary conditions (on this arc only)"));
  EXPECT_TRUE(offer_after({shown(243)}, "the boundary conditions (on this arc only)"));
  EXPECT_TRUE(offer_after({shown(248)}, "these variables"));
  // The eight checks above cover nine offers, since the two fixed arcs share one check. The count
  // catches an offer that is lost or made twice, which a search for a block cannot see.
  EXPECT_EQ(count_lines(run.console, block_offer("")[1]), 9u);
}

}  // namespace
}  // namespace vasko::testing
