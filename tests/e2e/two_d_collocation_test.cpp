// The output menu of the two-dimensional collocation generator, run end
// to end: the built driver answers a console script and the blocks the menu
// appends to "main.f" are compared with the texts each option must write.
// Every generated program is compiled (syntax only). The steps both
// collocation generators share are tested in tests/e2e/collocation/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/collocation_text.h"
#include "tests/support/expected_text.h"
#include "tests/support/menu_options.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

CollocationText text(bool dbl) { return {2, dbl}; }

// ---------------------------------------------------------------------------
// The output menu.

// The plots along one coordinate on lines where coordinate c takes
// `values`, over the saved set: the inner label for the lines, the next for
// the saved set.
Lines along(const CollocationText& t, int ivar, int c, const Lines& values, int inner) {
  const int v = 3 - c;  // the variable coordinate
  const std::string held = std::to_string(c);
  const std::string loop = c == 1 ? "ixv8z" : "jyv8z";
  const std::string index = c == 1 ? "ix8z" : "jy8z";
  Lines crossings = {"      NP" + held +
                     "VALS = " + right_justified(static_cast<long long>(values.size()), 10)};
  for (std::size_t k = 0; k < values.size(); ++k) {
    crossings =
        concat({crossings, element("P" + held + "CROSS(" + std::to_string(k + 1) + ") =", values[k])});
  }
  return concat({{comment("   *******1D CROSS-SECTION PLOTS")},
                 t.output_variable(ivar, 1),
                 {comment("   P" + std::to_string(v) + " IS VARIABLE"), "      ics8z = " + std::to_string(v)},
                 framed(335 + v),
                 crossings,
                 saved_set(),
                 t.plot_range(126),
                 blank_title(),
                 t.saved_set_loop(inner + 1),
                 {"      do " + std::to_string(inner) + " " + loop + "=1,np" + held + "vals",
                  "      call dtdpzx(p" + held + "cross(" + loop + "),p" + held + "a,p" + held + "b,np" +
                      held + "," + index + ")",
                  "      call dtdppx(ics8z,ivar8z,tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,",
                  "     &np2,0,uout,neqn,title,umin,umax,ix8z,jy8z,0,is8z)", continue_line(inner),
                  continue_line(inner + 1)}});
}

// Every plot of a time-dependent problem, answered by a front end, one row
// per option in the order of the menu: each appends its block to the main
// program and takes its labels in turn. A replayed answer is shown on the
// console after its prompt.
std::vector<MenuOption> menu_options() {
  const CollocationText t = text(true);
  // Blank answers keep UMIN and UMAX (and VR1MAG and VR2MAG) at 0.
  const Session blank_range = repeated("", 2);
  return {
      // Surfaces of V; VLAT is asked before VLON.
      {.name = "Surface",
       .answers = Session()
                      .integer("2")
                      .integer("4")
                      .then(blank_saved_set())
                      .expression("30.0")
                      .expression("")
                      .then(blank_range)
                      .title("SURFACE"),
       .program = concat({{comment("   *******SURFACE PLOTS")},
                          t.output_variable(4, 1),
                          saved_set(),
                          view(),
                          assignment("VLAT =", "30.0"),
                          t.plot_range(126),
                          framed(59),
                          {"      TITLE = ' ' ", "      TITLE = '" + pad("SURFACE", 40) + "'"},
                          t.saved_set_loop(78756),
                          {"      call dtdplo(p1out8z,p2out8z,p3out8z,uout(0,0,ivara8z,ivarb8z,is8z)",
                           "     &,np1,np2,0,3,ix8z,jy8z,0,title,vlon,vlat,umin,umax,tout8z(is8z))",
                           continue_line(78756)}}),
       .console = replayed_view("30.0", "", 126)},
      // Contours of Uy.
      {.name = "Contour",
       .answers = Session()
                      .integer("3")
                      .integer("3")
                      .then(blank_saved_set())
                      .yes_no("y")
                      .expression("-1.0")
                      .expression("1.0")
                      .yes_no("n")
                      .title(""),
       .program = concat({{comment("   *******CONTOUR PLOTS")},
                          t.output_variable(3, 1),
                          saved_set(),
                          framed(260),
                          {"      NODIST = .TRUE."},
                          t.plot_range(261),
                          assignment("UMIN =", "-1.0"),
                          assignment("UMAX =", "1.0"),
                          framed(262),
                          {"      FILLIN = .FALSE."},
                          blank_title(),
                          t.saved_set_loop(78757),
                          {"      call dtdpln(uout(0,0,ivara8z,ivarb8z,is8z),np1,np2,0,p1a,p1b,p2a,p",
                           "     &2b,zr8z,zr8z,3,ix8z,jy8z,0,title,umin,umax,nodist,fillin,tout8z(is",
                           "     &8z),zr8z,zr8z,zr8z,zr8z,2,ical8z)", continue_line(78757)}})},
      // Vectors (Ux, Uy).
      {.name = "Vector",
       .answers = Session()
                      .integer("4")
                      .integer("2")
                      .integer("3")
                      .then(blank_saved_set())
                      .yes_no("n")
                      .then(blank_range)
                      .title(""),
       .program = concat({{comment("   *******VECTOR PLOTS")},
                          framed(332),
                          {"      IVAR1 =          2", "      IVAR2 =          3",
                           "      ivar1a8z = mod(ivar1-1,3)+1", "      ivar1b8z = (ivar1-1)/3+1",
                           "      ivar2a8z = mod(ivar2-1,3)+1", "      ivar2b8z = (ivar2-1)/3+1"},
                          saved_set(),
                          framed(260),
                          {"      NODIST = .FALSE.", comment(" "), "      ivar18z = 4*(ivar1b8z-1)+ivar1a8z",
                           "      ivar28z = 4*(ivar2b8z-1)+ivar2a8z",
                           "      a1mag = max(abs(amin8z(ivar18z)),abs(amax8z(ivar18z)))",
                           "      a2mag = max(abs(amin8z(ivar28z)),abs(amax8z(ivar28z)))"},
                          framed(267),
                          {"      VR1MAG = 0.0", "      VR2MAG = 0.0"},
                          blank_title(),
                          t.saved_set_loop(78758),
                          {"      call dtdplq(uout(0,0,ivar1a8z,ivar1b8z,is8z),uout(0,0,ivar2a8z,iva",
                           "     &r2b8z,is8z),uout(0,0,4,1,is8z),np1,np2,0,p1a,p1b,p2a,p2b,zr8z,zr8z",
                           "     &,3,ix8z,jy8z,0,title,vr1mag,vr2mag,zr8z,zr8z,nodist,tout8z(is8z),z",
                           "     &r8z,zr8z,zr8z,zr8z,2,ical8z)", continue_line(78758)}}),
       .console =
           concat({{shown(326), integer_prompt("in the range 0 to 5"), replayed_integer("4"), shown(332)},
                   integer_question("IVAR1", "in the range 1 to 6"),
                   {replayed_integer("2")},
                   integer_question("IVAR2", "in the range 1 to 6"),
                   {replayed_integer("3"), shown(123)}})},
      // Along P1 on the lines P2 = 0.25, 0.75.
      {.name = "AlongP1",
       .answers = Session()
                      .integer("5")
                      .integer("1")
                      .integer("1")
                      .then(cross_section_values({"0.25", "0.75"}))
                      .then(blank_saved_set())
                      .then(blank_range)
                      .title(""),
       .program = along(t, 1, 2, {"0.25", "0.75"}, 78759)},
      // Along P2 on the line P1 = 0.5.
      {.name = "AlongP2",
       .answers = Session()
                      .integer("5")
                      .integer("5")
                      .integer("2")
                      .then(cross_section_values({"0.5"}))
                      .then(blank_saved_set())
                      .then(blank_range)
                      .title(""),
       .program = along(t, 5, 1, {"0.5"}, 78761)},
      // Against T at the point (0.5, 0.5): only a time-dependent problem may
      // run a 1D plot against T.
      {.name = "AgainstT",
       .answers = Session()
                      .integer("5")
                      .integer("1")
                      .integer("3")
                      .then(cross_section_values({"0.5"}))
                      .then(cross_section_values({"0.5"}))
                      .then(blank_range)
                      .title(""),
       .program =
           concat({{comment("   *******1D CROSS-SECTION PLOTS")},
                   t.output_variable(1, 1),
                   {comment("   T IS VARIABLE"), "      ics8z = 4"},
                   framed(338),
                   {"      NP1VALS =          1"},
                   element("P1CROSS(1) =", "0.5"),
                   {"      NP2VALS =          1"},
                   element("P2CROSS(1) =", "0.5"),
                   t.plot_range(126),
                   blank_title(),
                   {"      is8z = 0", "      do 78764 ixv8z=1,np1vals", "      do 78763 jyv8z=1,np2vals",
                    "      call dtdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)",
                    "      call dtdpzx(p2cross(jyv8z),p2a,p2b,np2,jy8z)",
                    "      call dtdppx(ics8z,ivar8z,tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,",
                    "     &np2,0,uout,neqn,title,umin,umax,ix8z,jy8z,0,is8z)", continue_line(78763),
                    continue_line(78764)}}),
       .console = replayed_one_d_choice(328, "in the range 1 to 6", 1, 335, 3, 3)},
  };
}

// The replayed run that answers every option of the table in turn.
DriverRun run_every_option(const DriverSandbox& sandbox) {
  CollocationDialogue d(2);
  d.precision = Session().yes_no("y");
  d.problem = Session().time_dependent_problem({});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.coefficients = Session()
                       .yes_no("n")
                       .expression("1.0")
                       .expression("")
                       .expression("Uxx+Uyy")
                       .expression("")
                       .expression("1.0")
                       .expression("Vxx+Vyy");
  d.initial_values = Session().expression("").expression("").yes_no("n").yes_no("n");
  d.boundary = repeated("U", 8);
  d.output_modification = repeated("", 6);
  d.nsave = Session().integer("3");
  d.menu = menu_answers(menu_options());
  const Session session = d.session();
  const DriverRun run = run_replayed(sandbox, session, "#@");
  expect_complete_run(sandbox, run, session);
  return run;
}

// From the first option's comment to the end of the problem loop.
Lines menu_section(const DriverRun& run) {
  return merged_section(run.main_f, comment("   *******SURFACE PLOTS"), "78755 continue");
}

TEST(TwoDCollocation, OutputMenuWritesEveryOption) {
  DriverSandbox sandbox(numbered_catalog());
  const CollocationText t = text(true);
  const DriverRun run = run_every_option(sandbox);
  EXPECT_TRUE(
      same_lines(menu_section(run), concat({menu_program(menu_options()), merged({"78755 continue"})})));
  // The menu adds nothing to axis8z.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function axis8z(i8z,p1,p2,p38z,ical8z)"),
                         merged(t.axis_function())));
  EXPECT_FALSE(contains(run.main_f, "ical8z = "));
}

// One row per option: its lines follow those of the option before it.
INSTANTIATE_TEST_SUITE_P(TwoDCollocation, OutputMenuRow,
                         ::testing::ValuesIn(rows_of({menu_options, run_every_option, menu_section})),
                         CaseName());

// The axes of the 1D plots by problem kind: only a time-dependent problem
// (the menu test above) may run them against T; the other kinds offer P1
// and P2 alone and refuse 3.
struct OneDPlotAxesCase {
  const char* name;
  Session problem;
  Session coefficients;
  Session initial_values;
};

class TwoDCollocationOneDPlotAxes : public ::testing::TestWithParam<OneDPlotAxesCase> {};

TEST_P(TwoDCollocationOneDPlotAxes, RunAlongACoordinateOnly) {
  const OneDPlotAxesCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  CollocationDialogue d(2);
  d.problem = c.problem;
  d.coefficients = c.coefficients;
  d.initial_values = c.initial_values;
  // The variable P2 after a refused 3, on the line P1 = 0.5.
  d.menu = Session().integer("5").integer("2").integer("3").integer("2").then(cross_section_values({"0.5"}));
  d.menu.then(repeated("", 2)).title("").integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  EXPECT_TRUE(contains_block(run.console, {shown(335), integer_prompt("in the range 1 to 2"),
                                           refused_integer("in the range 1 to 2"), shown(337)}));
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({
          text(false).output_variable(2),
          {comment("   P2 IS VARIABLE"), "      ics8z = 2"},
          framed(337),
          {"      NP1VALS =          1"},
          element("P1CROSS(1) =", "0.5"),
          {"      ISET1 = 1", "      ISET2 = NSAVE", "      ISINC = 1"},
          text(false).plot_range(126),
          blank_title(),
          {"      call  tdprx(tout8z,nsave,iset1,iset2,isinc)", "      do 78757 is8z=iset1,iset2,isinc",
           "      do 78756 ixv8z=1,np1vals", "      call  tdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)",
           "      call  tdppx(ics8z,ivar8z,tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,",
           "     &np2,0,uout,neqn,title,umin,umax,ix8z,jy8z,0,is8z)", "78756 continue", "78757 continue"},
      }))));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TwoDCollocationOneDPlotAxes,
    ::testing::Values(OneDPlotAxesCase{.name = "SteadyState",
                                       .problem = CollocationDialogue(2).problem,
                                       .coefficients = CollocationDialogue(2).coefficients,
                                       .initial_values = CollocationDialogue(2).initial_values},
                      // Real eigenvalues, EV0R and NSTEPS kept; F and RHO; U0 kept, no
                      // restart.
                      OneDPlotAxesCase{
                          .name = "Eigenvalue",
                          .problem = Session().integer("3").pause().yes_no("n").expression("").expression(""),
                          .coefficients = Session().yes_no("n").expression("Uxx+Uyy").expression("1.0"),
                          .initial_values = Session().expression("").yes_no("n")}),
    CaseName());

}  // namespace
}  // namespace vasko::testing
