// The output menu of the three-dimensional collocation generator, run end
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

// The 3 is the number of dimensions, the same number that is given to CollocationDialogue in both
// tests. The flag is the precision: each call in these tests passes true, and run_every_option
// answers its precision question with y to go with it.
CollocationText text(bool dbl) { return {3, dbl}; }

// ---------------------------------------------------------------------------
// The output menu.

// Every option of the menu of a time-dependent problem, answered by a front
// end, one row per option in the order of the menu: each appends its block
// to the main program and takes its labels in turn. A replayed answer is
// shown on the console after its prompt.
std::vector<MenuOption> menu_options() {
  // The loop labels in the rows are literal numbers that run on from 78755, the end of the problem
  // loop. Each loop takes one: the contour surface has one loop and takes 78756, the surfaces on
  // P2 have two and take 78757 and 78758, and the last row ends at 78770. Within a row the
  // innermost loop has the lowest label and the saved-set loop the highest. The row against T has
  // no saved-set loop, so its three labels belong to its cross-sections. Adding, removing or
  // moving a row therefore means renumbering the labels in the rows after it, and the ical8z
  // numbers where axes are involved.
  const CollocationText t = text(true);
  return {
      // The surfaces ask VLAT before VLON.
      {.name = "ContourSurface",
       .answers = Session()
                      .integer("2")
                      .integer("1")
                      .then(blank_saved_set())
                      .expression("30.0")
                      .expression("")
                      .expression("6")
                      .yes_no("y")
                      .expression("")
                      .expression("")
                      .title("CONTOURS"),
       .program = concat(
           {{comment("   *******CONTOUR SURFACE PLOT")},
            t.output_variable(1),
            saved_set(),
            view(),
            assignment("VLAT =", "30.0"),
            framed(385),
            {"      NC = 4"},
            assignment("NC =", "6"),
            framed(386),
            {"      SOLID = .TRUE."},
            t.plot_range(387),
            framed(59),
            {"      TITLE = ' ' ", "      TITLE = '" + pad("CONTOURS", 40) + "'"},
            t.saved_set_loop(78756),
            {"      call dtdpax(uout(0,0,0,ivara8z,ivarb8z,is8z),np1,np2,np3,p1a,p1b,p",
             "     &2a,p2b,p3a,p3b,vlon,vlat,title,nc,umin,umax,solid,tout8z(is8z))", continue_line(78756)}}),
       .console = replayed_view("30.0", "", 385)},
      {.name = "SurfacesOnP2",
       .answers = Session()
                      .integer("3")
                      .integer("2")
                      .integer("2")
                      .integer("2")
                      .expression("0.25")
                      .expression("0.75")
                      .then(blank_saved_set())
                      .expression("")
                      .expression("")
                      .expression("")
                      .expression("")
                      .title(""),
       .program =
           concat({{comment("   *******CROSS-SECTION SURFACE PLOTS")},
                   t.output_variable(2),
                   {comment("   P2 = CONSTANT CROSS-SECTIONS"), "      ics8z = 2"},
                   framed(390),
                   {kGuiMarker, "      NP2VALS =          2"},
                   element("P2CROSS(1) =", "0.25"),
                   element("P2CROSS(2) =", "0.75"),
                   saved_set(),
                   view(),
                   t.plot_range(126),
                   blank_title(),
                   t.saved_set_loop(78758),
                   {"      do 78757 jyv8z=1,np2vals", "      call dtdpzx(p2cross(jyv8z),p2a,p2b,np2,jy8z)",
                    "      call dtdplo(p1out8z,p2out8z,p3out8z,uout(0,0,0,ivara8z,ivarb8z,is8",
                    "     &z),np1,np2,np3,ics8z,ix8z,jy8z,kz8z,title,vlon,vlat,umin,umax,tout",
                    "     &8z(is8z))", continue_line(78757), continue_line(78758)}})},
      // With ITPLOT = 2 the plot's axes go into axis8z under its number.
      {.name = "ContoursOnP3WithTheUsersAxes",
       .answers = Session()
                      .integer("4")
                      .integer("1")
                      .integer("3")
                      .integer("1")
                      .expression("0.5")
                      .integer("2")
                      .expression("x")
                      .expression("y")
                      .then(repeated("", 4))
                      .then(blank_saved_set())
                      .yes_no("y")
                      .expression("")
                      .expression("")
                      .yes_no("n")
                      .title(""),
       .program =
           concat({{comment("   *******CROSS-SECTION CONTOUR PLOTS")},
                   t.output_variable(1),
                   {comment("   P3 = CONSTANT CROSS-SECTIONS"), "      ics8z = 3"},
                   framed(391),
                   {kGuiMarker, "      NP3VALS =          1"},
                   element("P3CROSS(1) =", "0.5"),
                   framed(394),
                   {"      ITPLOT =          2", "      ical8z =    1"},
                   framed(398),
                   {"      A1MIN = 0.0", "      A1MAX = 0.0", "      A2MIN = 0.0", "      A2MAX = 0.0"},
                   saved_set(),
                   framed(260),
                   {"      NODIST = .TRUE."},
                   t.plot_range(261),
                   framed(262),
                   {"      FILLIN = .FALSE."},
                   blank_title(),
                   t.saved_set_loop(78760),
                   {"      do 78759 kzv8z=1,np3vals", "      call dtdpzx(p3cross(kzv8z),p3a,p3b,np3,kz8z)",
                    "      call dtdpln(uout(0,0,0,ivara8z,ivarb8z,is8z),np1,np2,np3,p1a,p1b,p",
                    "     &2a,p2b,p3a,p3b,ics8z,ix8z,jy8z,kz8z,title,umin,umax,nodist,fillin,",
                    "     &tout8z(is8z),a1min,a1max,a2min,a2max,itplot,ical8z)", continue_line(78759),
                    continue_line(78760)}})},
      {.name = "ContoursOnP1WithTheLibrarysAxes",
       .answers = Session()
                      .integer("4")
                      .integer("1")
                      .integer("1")
                      .integer("1")
                      .expression("0.5")
                      .integer("0")
                      .then(blank_saved_set())
                      .yes_no("n")
                      .expression("")
                      .expression("")
                      .yes_no("y")
                      .title(""),
       .program =
           concat({{comment("   *******CROSS-SECTION CONTOUR PLOTS")},
                   t.output_variable(1),
                   {comment("   P1 = CONSTANT CROSS-SECTIONS"), "      ics8z = 1"},
                   framed(389),
                   {kGuiMarker, "      NP1VALS =          1"},
                   element("P1CROSS(1) =", "0.5"),
                   framed(392),
                   {"      ITPLOT =          0", "      ical8z =    2", "      A1MIN = 0.0",
                    "      A1MAX = 0.0", "      A2MIN = 0.0", "      A2MAX = 0.0"},
                   saved_set(),
                   framed(260),
                   {"      NODIST = .FALSE."},
                   t.plot_range(261),
                   framed(262),
                   {"      FILLIN = .TRUE."},
                   blank_title(),
                   t.saved_set_loop(78762),
                   {"      do 78761 ixv8z=1,np1vals", "      call dtdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)",
                    "      call dtdpln(uout(0,0,0,ivara8z,ivarb8z,is8z),np1,np2,np3,p1a,p1b,p",
                    "     &2a,p2b,p3a,p3b,ics8z,ix8z,jy8z,kz8z,title,umin,umax,nodist,fillin,",
                    "     &tout8z(is8z),a1min,a1max,a2min,a2max,itplot,ical8z)", continue_line(78761),
                    continue_line(78762)}})},
      // The vector plot asks its cross-section and axes before its variables.
      {.name = "VectorsOnP1WithTheUsersAxes",
       .answers = Session()
                      .integer("5")
                      .integer("1")
                      .integer("1")
                      .expression("0.5")
                      .integer("2")
                      .expression("y")
                      .expression("z")
                      .then(repeated("", 4))
                      .integer("2")
                      .integer("3")
                      .integer("4")
                      .then(blank_saved_set())
                      .yes_no("n")
                      .then(repeated("", 4))
                      .title(""),
       .program =
           concat({{comment("   *******CROSS-SECTION VECTOR PLOTS"),
                    comment("   P1 = CONSTANT CROSS-SECTIONS"), "      ics8z = 1"},
                   framed(389),
                   {"      NP1VALS =          1"},
                   element("P1CROSS(1) =", "0.5"),
                   framed(392),
                   {"      ITPLOT =          2", "      ical8z =    3"},
                   framed(398),
                   {"      A1MIN = 0.0", "      A1MAX = 0.0", "      A2MIN = 0.0", "      A2MAX = 0.0"},
                   framed(399),
                   {"      IVAR1 =          2", "      IVAR2 =          3", "      IVAR3 =          4",
                    "      ivar1a8z = mod(ivar1-1,4)+1", "      ivar1b8z = (ivar1-1)/4+1",
                    "      ivar2a8z = mod(ivar2-1,4)+1", "      ivar2b8z = (ivar2-1)/4+1",
                    "      ivar3a8z = mod(ivar3-1,4)+1", "      ivar3b8z = (ivar3-1)/4+1"},
                   saved_set(),
                   framed(260),
                   {"      NODIST = .FALSE.", comment(" "),
                    "      a1mag = max(abs(amin8z(ivar1)),abs(amax8z(ivar1)))",
                    "      a2mag = max(abs(amin8z(ivar2)),abs(amax8z(ivar2)))"},
                   framed(267),
                   {"      VR1MAG = 0.0", "      VR2MAG = 0.0", comment(" "), "      a3low = amin8z(ivar3)",
                    "      a3high = amax8z(ivar3)"},
                   framed(403),
                   {"      VR3MIN = 0.0", "      VR3MAX = 0.0"},
                   blank_title(),
                   t.saved_set_loop(78764),
                   {"      do 78763 ixv8z=1,np1vals", "      call dtdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)",
                    "      call dtdplq(uout(0,0,0,ivar1a8z,ivar1b8z,is8z),uout(0,0,0,ivar2a8z",
                    "     &,ivar2b8z,is8z),uout(0,0,0,ivar3a8z,ivar3b8z,is8z),np1,np2,np3,p1a",
                    "     &,p1b,p2a,p2b,p3a,p3b,ics8z,ix8z,jy8z,kz8z,title,vr1mag,vr2mag,vr3m",
                    "     &in,vr3max,nodist,tout8z(is8z),a1min,a1max,a2min,a2max,itplot,ical8", "     &z)",
                    continue_line(78763), continue_line(78764)}}),
       .console = concat({
           {shown(380), integer_prompt("in the range 0 to 6"), replayed_integer("5"), shown(388),
            integer_prompt("in the range 1 to 3"), replayed_integer("1"), shown(389)},
           integer_question("NP1VALS", "in the range 1 to 100"),
           {replayed_integer("1")},
           element_question("P1CROSS(1) =", Blank::kRefused),
           {replayed_expression("0.5"), shown(392)},
           integer_question("ITPLOT", "in the range -1 to 2"),
           {replayed_integer("2"), shown(395)},
           coefficient_question("A1", Blank::kRefused),
           {replayed_expression("y")},
           coefficient_question("A2", Blank::kRefused),
           {replayed_expression("z"), shown(398)},
           expression_question("A1MIN", Blank::kDefault),
           {replayed_expression("")},
           expression_question("A1MAX", Blank::kDefault),
           {replayed_expression("")},
           expression_question("A2MIN", Blank::kDefault),
           {replayed_expression("")},
           expression_question("A2MAX", Blank::kDefault),
           {replayed_expression(""), shown(399)},
           integer_question("IVAR1", "in the range 1 to 4"),
           {replayed_integer("2")},
           integer_question("IVAR2", "in the range 1 to 4"),
           {replayed_integer("3")},
           integer_question("IVAR3", "in the range 1 to 4"),
           {replayed_integer("4"), shown(123)},
       })},
      // Along P1 on the lines P2 = 0.5, P3 = 0.25 and 0.75.
      {.name = "AlongP1",
       .answers = Session()
                      .integer("6")
                      .integer("1")
                      .integer("1")
                      .then(cross_section_values({"0.5"}))
                      .then(cross_section_values({"0.25", "0.75"}))
                      .then(blank_saved_set())
                      .then(repeated("", 2))
                      .title(""),
       .program = concat({{comment("   *******1D CROSS-SECTION PLOTS")},
                          framed(381),
                          {"      IVAR =          1", comment("   P1 IS VARIABLE"), "      ics8z = 1"},
                          framed(405),
                          {"      NP2VALS =          1"},
                          element("P2CROSS(1) =", "0.5"),
                          {"      NP3VALS =          2"},
                          element("P3CROSS(1) =", "0.25"),
                          element("P3CROSS(2) =", "0.75"),
                          saved_set(),
                          t.plot_range(126),
                          blank_title(),
                          t.saved_set_loop(78767),
                          {"      do 78766 jyv8z=1,np2vals", "      do 78765 kzv8z=1,np3vals",
                           "      call dtdpzx(p2cross(jyv8z),p2a,p2b,np2,jy8z)",
                           "      call dtdpzx(p3cross(kzv8z),p3a,p3b,np3,kz8z)",
                           "      call dtdppx(ics8z,ivar,tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,np",
                           "     &2,np3,uout,neqn,title,umin,umax,ix8z,jy8z,kz8z,is8z)", continue_line(78765),
                           continue_line(78766), continue_line(78767)}})},
      // Against T at one point: only a time-dependent problem may run a 1D
      // plot against T.
      {.name = "AgainstT",
       .answers = Session()
                      .integer("6")
                      .integer("1")
                      .integer("4")
                      .then(cross_section_values({"0.5"}))
                      .then(cross_section_values({"0.5"}))
                      .then(cross_section_values({"0.5"}))
                      .then(repeated("", 2))
                      .title(""),
       .program =
           concat({{comment("   *******1D CROSS-SECTION PLOTS")},
                   framed(381),
                   {"      IVAR =          1", comment("   T IS VARIABLE"), "      ics8z = 4"},
                   framed(408),
                   {"      NP1VALS =          1"},
                   element("P1CROSS(1) =", "0.5"),
                   {"      NP2VALS =          1"},
                   element("P2CROSS(1) =", "0.5"),
                   {"      NP3VALS =          1"},
                   element("P3CROSS(1) =", "0.5"),
                   t.plot_range(126),
                   blank_title(),
                   {"      is8z = 0", "      do 78770 ixv8z=1,np1vals", "      do 78769 jyv8z=1,np2vals",
                    "      do 78768 kzv8z=1,np3vals", "      call dtdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)",
                    "      call dtdpzx(p2cross(jyv8z),p2a,p2b,np2,jy8z)",
                    "      call dtdpzx(p3cross(kzv8z),p3a,p3b,np3,kz8z)",
                    "      call dtdppx(ics8z,ivar,tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,np",
                    "     &2,np3,uout,neqn,title,umin,umax,ix8z,jy8z,kz8z,is8z)", continue_line(78768),
                    continue_line(78769), continue_line(78770)}}),
       .console = replayed_one_d_choice(381, "in the range 1 to 4", 1, 404, 4, 4)},
  };
}

// The replayed run that answers every option of the table in turn.
DriverRun run_every_option(const DriverSandbox& sandbox) {
  // Each field of the dialogue holds the answers to one stage of the script. The stages set below
  // replace what the dialogue brings along by itself; the steady-state test further down sets only
  // the menu and relies on the rest.
  CollocationDialogue d(3);
  // The answer y has to agree with text(true) in menu_options and with implicit_statement(true) in
  // the check of axis8z. The expected calls are spelled with a leading d, as in dtdpzx, while the
  // steady-state test, which leaves this stage alone, expects a blank in that place.
  d.precision = Session().yes_no("y");
  // The table depends on a time-dependent problem in two ways. Its plots answer the questions
  // about the saved sets through blank_saved_set, which the steady-state script does not do, and
  // its last row chooses 4, T, from a question whose range is 1 to 4. In a steady problem that
  // range ends at 3, so the 4 would be refused and the answers after it would go to the wrong
  // questions.
  d.problem = Session().time_dependent_problem({});
  // The problem given here fixes how many variables the menu offers: the rows expect the IVAR
  // questions to allow 1 to 4. The generated code splits such a number into two indices by
  // mod(ivar-1,4)+1 and (ivar-1)/4+1, so 4 becomes 4 and 1, while a number 5 would become 1 and 2.
  // A problem with more variables would change the ranges in the expected console texts.
  d.coefficients = Session().yes_no("n").expression("1.0").expression("Uxx+Uyy+Uzz");
  // These are answers by position, not by name: a blank expression and then two refusals. The
  // script is one sequence, so an answer too many or too few here would shift those of the stages
  // that follow, the menu included.
  d.initial_values = Session().expression("").yes_no("n").yes_no("n");
  // The rows of the table do not spell out this 3. Where their plot calls need the count of saved
  // sets they refer to it by name, as in the argument nsave of dtdppx.
  d.nsave = Session().integer("3");
  // The answers come from the same table as the expected texts, so the order in which the options
  // are run and the order in which their blocks are expected cannot drift apart. Only the literal
  // labels and plot numbers inside the rows depend on that order without following it.
  d.menu = menu_answers(menu_options());
  // The script is put together once the stages above are filled in. It is kept in a variable
  // because it is needed twice: to drive the run and then to check that the run was complete.
  const Session session = d.session();
  // A replayed run is needed because the console texts in the table contain the answers as well as
  // the prompts, such as replayed_integer("5") after the menu's prompt. The steady-state test uses
  // run_complete instead and expects no such lines.
  const DriverRun run = run_replayed(sandbox, session, "#@");
  // Checking here covers both users of this function, the test of the whole menu and the suite
  // with one case per row. By default a failed googletest assertion in a called function does not
  // stop its caller, so the run is still returned and its texts are compared as well.
  expect_complete_run(sandbox, run, session);
  return run;
}

// From the first option's comment to the end of the problem loop.
Lines menu_section(const DriverRun& run) {
  // The start is the heading of the first row, so putting another option first in the table means
  // changing it here too. The end is unambiguous because the labels of the options begin at 78756,
  // one past the problem loop's 78755. The closing line belongs to the section, which is why the
  // comparison in OutputMenuWritesEveryOption adds it after the options' blocks.
  return merged_section(run.main_f, comment("   *******CONTOUR SURFACE PLOT"), "78755 continue");
}

// The contour and vector plots on cross-sections with ITPLOT = 2 put their
// axes into axis8z under their plot number.
TEST(ThreeDCollocation, OutputMenuWritesEveryOption) {
  // With the numbered catalog the expected texts can name a message by its number instead of
  // quoting it: framed(385) stands for a message in the generated program and shown(380) for one
  // on the console. Tests that use these numbers need this catalog in their sandbox.
  DriverSandbox sandbox(numbered_catalog());
  // One run serves both checks below, since the menu blocks and the function axis8z end up in the
  // same main.f.
  const DriverRun run = run_every_option(sandbox);
  // The section is compared as a whole, from the first heading to the end of the problem loop. A
  // line too many between two options, or a block out of order, fails here.
  EXPECT_TRUE(
      same_lines(menu_section(run), concat({menu_program(menu_options()), merged({"78755 continue"})})));
  // The contour and vector plots number themselves in the order of the menu: on P3 it is 1, on P1
  // with ITPLOT = 0 it is 2, and the vector plot is 3. Only plots with ITPLOT = 2 get a branch, so
  // 2 is absent and a call with that number would return the initial 0.0. Within a branch i8z
  // selects the axis: ical8z = 3 with i8z = 2 gives the vector plot's second answer, z. The first
  // branch also expects a marker line before each coefficient, the second does not.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function axis8z(i8z,p1,p2,p3,ical8z)"),
                         merged(concat({
                             {"      function axis8z(i8z,p1,p2,p3,ical8z)", implicit_statement(true),
                              kNoParameters, text(true).point_call(), text(true).coordinate_call(),
                              "      axis8z = 0.0", "                if (ical8z.eq.   1) then"},
                             framed(397),
                             {kGuiMarker},
                             coefficient("A1", "i8z", 1, "axis8z", "x"),
                             {kGuiMarker},
                             coefficient("A2", "i8z", 2, "axis8z", "y"),
                             {"                endif", "                if (ical8z.eq.   3) then"},
                             framed(395),
                             coefficient("A1", "i8z", 1, "axis8z", "y"),
                             coefficient("A2", "i8z", 2, "axis8z", "z"),
                             {"                endif", "      return", "      end"},
                         }))));
}

// One row per option: its lines follow those of the option before it.
INSTANTIATE_TEST_SUITE_P(ThreeDCollocation, OutputMenuRow,
                         ::testing::ValuesIn(rows_of({menu_options, run_every_option, menu_section})),
                         CaseName());

// A steady-state problem runs its 1D plots along P1, P2 or P3 only.
TEST(ThreeDCollocation, OneDimensionalPlotsOfASteadyProblemRunAlongACoordinate) {
  // This run gets a sandbox of its own because its menu answers write a different main.f, with
  // labels that start again at 78756.
  DriverSandbox sandbox(numbered_catalog());
  // Only the menu is replaced. The other stages keep the dialogue's own answers, and these
  // describe the steady problem that the expected range of 1 to 3 depends on.
  CollocationDialogue d(3);
  // Two plots are requested, each opened by menu choice 6 and variable 1. In the first the 4 is
  // refused and the 2 after it answers the same question, selecting P2; then come one value for
  // P1, one for P3, a blank plot range and a blank title. The second selects P3 at once and gives
  // one value each for P1 and P2. No answers are given for saved sets, as a steady problem is not
  // asked about them. The final 0 leaves the menu.
  d.menu = Session()
               .integer("6")
               .integer("1")
               .integer("4")
               .integer("2")
               .integer("1")
               .expression("0.5")
               .integer("1")
               .expression("0.5")
               .expression("")
               .expression("")
               .title("")
               .integer("6")
               .integer("1")
               .integer("3")
               .integer("1")
               .expression("0.5")
               .integer("1")
               .expression("0.5")
               .expression("")
               .expression("")
               .title("")
               .integer("0");
  // The run is not replayed, so the answers do not show up on the console, and the block expected
  // below consists of prompts and messages only.
  const DriverRun run = run_complete(sandbox, d.session());

  // The lines must follow each other directly: the question, its prompt with the shorter range,
  // the refusal of 4, and then message 406, which belongs to the choice of P2. This shows both
  // that 4 was turned down and that the next answer, 2, was taken for the same question.
  EXPECT_TRUE(contains_block(run.console, {shown(404), integer_prompt("in the range 1 to 3"),
                                           refused_integer("in the range 1 to 3"), shown(406)}));
  // The saved sets, which were not asked for, are set by the program itself: from 1 to NSAVE in
  // steps of 1. The cross-section loops cover the two coordinates that stay fixed, P1 and P3,
  // inside the loop over the sets, so the labels run 78758, 78757, 78756 from the outside in. The
  // two blanks after call are part of the expected text. The block stops before the plot call,
  // which is not compared here.
  EXPECT_TRUE(contains_block(
      run.main_f, merged(concat({
                      {comment("   P2 IS VARIABLE"), "      ics8z = 2"},
                      framed(406),
                      {"      NP1VALS =          1"},
                      element("P1CROSS(1) =", "0.5"),
                      {"      NP3VALS =          1"},
                      element("P3CROSS(1) =", "0.5"),
                      {"      ISET1 = 1", "      ISET2 = NSAVE", "      ISINC = 1"},
                      text(true).plot_range(126),
                      blank_title(),
                      {"      call  tdprx(tout8z,nsave,iset1,iset2,isinc)",
                       "      do 78758 is8z=iset1,iset2,isinc", "      do 78757 ixv8z=1,np1vals",
                       "      do 78756 kzv8z=1,np3vals", "      call  tdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)",
                       "      call  tdpzx(p3cross(kzv8z),p3a,p3b,np3,kz8z)"},
                  }))));
  // For the second plot it is enough to find its heading and its ics8z here; the check after this
  // one looks at its loops.
  EXPECT_TRUE(contains_block(run.main_f, merged({comment("   P3 IS VARIABLE"), "      ics8z = 3"})));
  // The first plot used three labels, 78756 to 78758, so the second continues with 78759 to 78761,
  // again with the highest on the outermost loop. With P3 as the variable the fixed coordinates
  // are P1 and P2, hence loops over ixv8z and jyv8z and none over kzv8z.
  EXPECT_TRUE(contains_block(
      run.main_f, merged({"      do 78761 is8z=iset1,iset2,isinc", "      do 78760 ixv8z=1,np1vals",
                          "      do 78759 jyv8z=1,np2vals"})));
}

}  // namespace
}  // namespace vasko::testing
