// The zero-dimensional generator, end to end: ten equations, six global
// parameters, FORTRAN blocks and a front end.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/zero_d/zero_d_text.h"

namespace vasko::testing {
namespace {

using namespace zero_d;

// Runs one large time-dependent session in double precision, with ten equations and six global
// parameters, and checks how main.f and the console cope with two-digit indexes, a longer common
// block and refused names. The session is played through run_replayed, and the program is expected
// to carry marker lines before groups of settings and coefficients. Expected lines for the
// coefficients and initial values are built in loops that follow the same order as the answers.
// The remaining checks pick out stretches of main.f and of the console.
TEST(ZeroDTenEquations, TwoDigitNamesSixParametersFortranBlocksAndGuiMarkers) {
  DriverSandbox sandbox(numbered_catalog());
  Session s = zero_d_opening(true);
  s.expression("");
  // TF is refused, so it gets no value and the next name answers the same question again. Six
  // names are accepted, ALPHA to NSUB, and the final blank ends the list.
  s.parameter_name("TF").parameter_name("ALPHA").expression("1.0").parameter_name("BETA").expression("2.0");
  s.parameter_name("GAMMA").expression("3.0").parameter_name("DELTA").expression("4.0");
  s.parameter_name("EPSLN").expression("1.e-6").parameter_name("NSUB").expression("4").parameter_name("");
  s.yes_no("y");  // offer the optional FORTRAN blocks
  s.time_dependent_problem({.no_update = true});
  s.integer("10");
  // Each refusal asks for U1 again, so three bad names and one good one make the prompt appear
  // four times before U2 is reached. The three names are refused for three different reasons,
  // which the console check below spells out.
  s.unknown_name("PI").unknown_name("T").unknown_name("I5");  // refused names of unknown 1
  for (int k = 1; k <= 10; ++k) s.unknown_name("U" + std::to_string(k));
  s.integer("0");                                         // NINT
  s.yes_no("y").fortran_block({"      c8 = 2.0*alpha"});  // block for the coefficients
  // Each row takes ten coefficients of the time derivative and then its own right-hand side, so
  // the loops give 10 * (10 + 1) = 110 answers. Off the diagonal the answers are blank and default
  // to zero.
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) s.expression(i == j ? "1.0" : "");
    s.expression("-beta*u" + std::to_string(i));
  }
  s.yes_no("n");  // no block for the initial values
  // Only the last initial value is typed, and it names a global parameter; the first nine are left
  // to default to zero.
  for (int k = 1; k <= 10; ++k) s.expression(k == 10 ? "gamma" : "");
  s.yes_no("n");  // no restart
  s.yes_no("n");  // no block for the output variables
  for (int k = 1; k <= 10; ++k) s.expression("");
  s.integer("20");  // NSAVE
  // Chooses tabular output for variable 10, leaves the output menu with 0 and declines subprograms
  // of the user's own.
  s.integer("1").integer("10").title("U10").integer("0").yes_no("n");
  const DriverRun run = run_replayed(sandbox, s, "#@");
  const Lines lines = split_lines(run.main_f);

  // With six parameters the common statement is followed by a continuation line that holds only
  // its mark in column 6. Each name takes six columns, as in "ALPHA " and "NSUB  ".
  const Lines common = {"      common/parm8z/ pi,ALPHA ,BETA  ,GAMMA ,DELTA ,EPSLN ,NSUB  ", "     &"};
  // The main program's line in main.f, and one in each of the four subprograms.
  EXPECT_TRUE(contains_block(lines, concat({framed(53), {pad("      PARAMETER (NSAVE = 20)", 38)}, common})));
  // The count is four and not five because the main program's line is written without merging and
  // does not match the merged form searched for here.
  EXPECT_EQ(count_lines(lines, merged_line(common[0])), 4u);
  EXPECT_TRUE(contains_block(
      lines,
      merged(concat({{"      double precision uu8z(3,neqnmx)"}, common, {"      U1  = uu8z(1, 1)"}}))));
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"      function u8z(i8z,x8z,t0)", implicit_statement(true)}, common}))));
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"      common/dtdp14/sint(20),bint(20),slim8z(20),blim8z(20)"}, common}))));
  EXPECT_TRUE(contains_block(lines, merged(concat({{"      dimension uout(2,neqn,0:nsave)"},
                                                   common,
                                                   {"      common /dtdp27/ itask,npes,icomm"}}))));

  // NSUB gets a note of its own because the implicit statement makes only names starting with A-H
  // or O-Z double precision. By FORTRAN's default rule a name starting with N is an integer.
  EXPECT_TRUE(contains_block(lines, merged(concat({framed(9),
                                                   {kGuiMarker},
                                                   assignment("ALPHA  =", "1.0"),
                                                   assignment("BETA   =", "2.0"),
                                                   assignment("GAMMA  =", "3.0"),
                                                   assignment("DELTA  =", "4.0"),
                                                   assignment("EPSLN  =", "1.e-6"),
                                                   {"C      Note: NSUB   must be an integer."},
                                                   assignment("NSUB   =", "4"),
                                                   {"C", "      xgrid(1) = 0.0"}}))));
  EXPECT_TRUE(contains_block(lines, merged(concat({time_dependent_set_up({.no_update = true}, 23, true),
                                                   {"      FDIFF = .FALSE."},
                                                   framed(28),
                                                   {"      NINT =          0", "      nbint = 0"}}))));

  // Equation group 3: message 32 (no integrals, program only) and 44.
  Lines pde = concat({{"      U9  = uu8z(1, 9)", "      U10  = uu8z(1,10)",
                       "                          if (i8z.eq.0) then", "      yd8z = 0.0"},
                      framed(32),
                      no_integral("INTEGRAL1", 1),
                      {"                          else"},
                      framed(44),
                      {"      c8 = 2.0*alpha", "                if (j8z.eq.0) then", "      yd8z = 0.0"}});
  // Rebuilds the definitions in the order of the answers: a marker, the ten C entries of the row,
  // another marker and then F. That gives two markers for each equation.
  for (int i = 1; i <= 10; ++i) {
    pde.push_back(kGuiMarker);
    for (int j = 1; j <= 10; ++j) {
      // Each index is right-justified in two columns, so row 1, column 10 gives "C( 1,10)" and row
      // 10, column 10 gives "C(10,10)".
      const std::string name = "C(" + right_justified(i, 2) + "," + right_justified(j, 2) + ")";
      // The selector is negative to keep C entries apart from F, which uses i itself. Since j
      // stays below 100, no two pairs share a value: (1,10) gives -110 and (10,1) gives -1001.
      pde = concat({pde, coefficient(name, "i8z", -(100 * i + j), "yd8z", i == j ? "1.0" : "")});
    }
    const std::string n = std::to_string(i);
    pde = concat({pde, {kGuiMarker}, coefficient("F" + n, "i8z", i, "yd8z", "-beta*u" + n)});
  }
  pde = concat({pde, {"                else", "                endif"}});
  EXPECT_TRUE(contains_block(lines, merged(pde)));
  // This and the next check write the selector out as a number, so they do not depend on the
  // formula used in the loop.
  EXPECT_TRUE(contains_block(lines, merged(coefficient("C( 1,10)", "i8z", -110, "yd8z", ""))));
  EXPECT_TRUE(contains_block(lines, merged(coefficient("C(10,10)", "i8z", -1010, "yd8z", "1.0"))));

  Lines initial = concat({{"      u8z = 0.0"}, framed(47)});
  // The name of an initial value is the unknown's name with a 0 added. For k = 1 this gives U10,
  // which is also the name of the tenth unknown, and for k = 10 it gives U100.
  for (int k = 1; k <= 10; ++k) {
    initial = concat({initial,
                      {kGuiMarker},
                      coefficient("U" + std::to_string(k) + "0", "i8z", k, "u8z", k == 10 ? "gamma" : "")});
  }
  EXPECT_TRUE(contains_block(lines, merged(concat({initial, {"      return", "      end"}}))));
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"      U10  = uu8z(1,10)"},
                            framed(52),
                            {"C        DEFINE UPRINT(*) HERE:", "      return", "      end"}}))));
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"C        *******TABULAR OUTPUT"},
                            framed(58),
                            {"      IVAR =         10"},
                            framed(59),
                            {"      TITLE = ' ' ", "      TITLE = 'U10                                     '",
                             "      call dtdp1f(tout8z,uout(1,ivar,0),nsave,neqn,title)"},
                            kMainProgramEnd}))));
  // Markers: global parameters, T0, TF, ADAPT, NOUPDT, NSTEPS, ten C rows,
  // ten F and ten initial values.
  EXPECT_EQ(count_lines(lines, merged_line(kGuiMarker)), 36u);

  const Lines console = split_lines(run.console);
  EXPECT_TRUE(contains_block(console, {kParameterNameQuestion, pad("TF", 7), kRefusedParameterName,
                                       "|---- TF is reserved for the generated program",
                                       kParameterNameQuestion, pad("ALPHA", 7), "  ALPHA  ="}));
  EXPECT_TRUE(contains_block(console, {pad("NSUB", 7), " Note: NSUB   must be an integer.", "  NSUB   ="}));
  EXPECT_TRUE(contains_block(
      console, {" U1 =", "PI  ", kRefusedUnknownName, "|---- PI is reserved for the generated program",
                " U1 =", "T   ", kRefusedUnknownName,
                "|---- 'T' is not a one-letter name here: those are A-H, O-S, U-Z, in either case",
                " U1 =", "I5  ", kRefusedUnknownName,
                "|---- a longer name cannot begin with 'I' here: it begins with one of A-H, O-Z, in "
                "either case",
                " U1 =", "U1  ", " U2 ="}));
  EXPECT_TRUE(contains_block(console, {" U10 =", "U10 "}));
  EXPECT_TRUE(contains_block(console, coefficient_question("C( 1,10)", Blank::kDefaultToZero)));
  EXPECT_TRUE(contains_block(console, coefficient_question("U100", Blank::kDefaultToZero)));
  EXPECT_TRUE(contains_block(console, concat({{"      Replace U10 for postprocessing?"},
                                              element_question("UPRINT(10) =", Blank::kDefault)})));
  // Message 32 is expected in main.f, but with no integrals to ask for it must not reach the
  // console.
  EXPECT_EQ(count_lines(console, shown(32)), 0u);
  // The upper limit for IVAR is the number of equations, so ten is the largest answer accepted
  // here.
  EXPECT_TRUE(contains_block(console, integer_question("IVAR", "in the range 1 to 10")));
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

}  // namespace
}  // namespace vasko::testing
