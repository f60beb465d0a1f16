// The one-dimensional collocation generator, run end to end: echo.out
// replayed as the script, and a session against the project's own catalog.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/one_d_collocation/one_d_collocation_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_collocation;

// Runs complete sessions from a script instead of the console. The first test types a long
// eigenvalue dialogue, stores the resulting echo.out as vasko.in and runs again in the same
// sandbox: program and log must come out identical. The second reads the catalog from the
// project's data directory, scripts a nonlinear time-dependent session and checks that it runs to
// a complete program. In both, pauses are answered from the console, since they are not part of
// the script.
TEST(OneDCollocation, EchoLogReplayedAsScriptReproducesTheProgram) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  // A blank name ends the list of parameters, so OMEGA = 2.0 is the single global parameter.
  d.parameters = Session().parameter_name("OMEGA").expression("2.0").parameter_name("");
  // Accepting block offers adds a yes/no question to later steps, which is why the integral, each
  // end point of the boundary conditions and the output modification below start with an extra n.
  d.block_offers = Session().yes_no("y");
  d.problem = Session().integer("3").pause("(pause)").yes_no("y").expressions({"", "", ""});
  d.equations = Session().integer("1").unknown_name("W");
  d.integrals = Session().integer("0").integer("1").yes_no("n").expression("W");
  d.coefficients = Session().yes_no("n").expressions({"Wxx+OMEGA*W", "1.0"});
  // The first y accepts a block, which defines W1 for use in the expression after it. The next y
  // asks for a restart and so brings the question for GRIDID, answered by the last y.
  d.initial_values =
      Session().yes_no("y").fortran_block({"      W1 = 0.5"}).expression("W1").yes_no("y").yes_no("y");
  d.periodicity = Session().integer("0");
  d.boundary = Session().yes_no("n").expression("W").yes_no("n").expression("Wx");
  d.output_modification = Session().yes_no("n").expressions({"W*2", ""});
  // A negative count reads its block without an offer, so no yes/no answer comes before it.
  d.output_points = Session().integer("-3").fortran_block({"      xout8z(0) = 0.0"});
  d.menu = Session().integer("1").integer("2").title("").integer("0");
  d.user_block =
      Session().yes_no("y").fortran_block({"      subroutine aux8(x)", "      return", "      end"});
  d.functions = Session().yes_no("y").function_name("PHI").integer("10").title("PHI DATA").expression("");
  d.functions.integer("1").yes_no("n");
  // Kept in a variable because the replay needs the same session again, to work out what is still
  // to be typed at the console.
  const Session s = d.session();
  const DriverRun typed = run_complete(sandbox, s);
  // Stops here on failure, since the log of an incomplete run would make the replay fail for
  // reasons of its own.
  ASSERT_EQ(typed.status, 0);

  sandbox.write_work_file("vasko.in", typed.echo);
  // Every answer comes from the script; the pause still waits for the console.
  const DriverRun replayed = sandbox.run(s.replay_console());
  expect_complete_program(sandbox, replayed);
  // The parameter, the blocks, the extra subroutine and the function PHI must all survive the way
  // through the log unchanged.
  EXPECT_TRUE(same_text(replayed.main_f, split_lines(typed.main_f)));
  // The log of a replay equals its own script, so it could be replayed again with the same result.
  EXPECT_EQ(replayed.echo, typed.echo);
  // The replayed answers are shown on the console as read.
  EXPECT_TRUE(contains_block(replayed.console, {shown(7), kYesNo, "y  "}));
  EXPECT_TRUE(contains_block(replayed.console, {kFunctionNameQuestion, "PHI   "}));
  EXPECT_TRUE(contains_block(replayed.main_f, merged(concat({{"      lsqfit = .false."},
                                                             framed(48),
                                                             {"      RESTRT = .TRUE."},
                                                             framed(97),
                                                             {"      GRIDID = .TRUE."}}))));
}

TEST(OneDCollocation, ProjectCatalogRunsACompleteSessionThatCompiles) {
  const std::filesystem::path catalog = std::filesystem::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ";
  // Skips instead of failing where the data file is absent; the tests on the numbered catalog do
  // not depend on it.
  if (!std::filesystem::exists(catalog)) GTEST_SKIP() << "no project catalog at " << catalog;
  DriverSandbox sandbox(read_file(catalog));
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  d.parameters = Session().parameter_name("D").expression("0.1").parameter_name("");
  // The first grid line must have a value, but the three interior ones may be left blank and take
  // their defaults.
  d.grid = Session().integer("5").expressions({"0.0", "", "", "", "1.0"});
  d.problem = Session().time_dependent_problem({.linear = false, .nsteps = "20", .crank_nicolson = true});
  d.equations = Session().integer("1").unknown_name("U");
  d.fdiff = Session().yes_no("n");
  d.integrals = Session().integer("1").expression("U").integer("0");
  d.coefficients = Session().yes_no("n").expressions({"1.0", "D*Uxx+U*(1-U)"});
  // The derivatives of D*Uxx+U*(1-U) by U, Ux and Uxx: 1-2*U, zero (left blank) and D.
  d.jacobian = Session().expressions({"1-2*U", "", "D"});
  d.initial_values = Session().expression("sin(pi*x)").yes_no("n").yes_no("n");
  d.boundary = Session().expressions({"U", "", "", "U", "", ""});
  d.output_modification = Session().expressions({"", ""});
  d.output_points = Session().integer("20").expressions({"", ""});
  d.nsave = Session().integer("10");
  // Clears the default answer 0 first: the calls below append, and a leading 0 would leave the
  // menu before any option was chosen.
  d.menu = Session();
  d.menu.integer("1").integer("1").expressions({"", "", ""}).title("");
  d.menu.integer("2").integer("1").integer("2").integer("1").expressions({"0.5", "", ""}).title("");
  d.menu.integer("3").integer("1").expressions({"", "", "", ""}).title("").integer("0");
  d.functions = Session().yes_no("y").function_name("G").integer("20").title("G DATA").expression("");
  d.functions.integer("1").yes_no("n");
  // The script holds the answers; the console only answers pauses, however
  // many the catalog's long messages need.
  const Session s = d.session().then(Session().spare_pauses(2000));
  const DriverRun run = run_replayed(sandbox, s);
  // Every scripted answer was read, in order, and nothing else.
  expect_complete_run(sandbox, run, s);
  EXPECT_TRUE(contains_block(
      run.main_f, merged({"      call dtdp1x(xgrid, nxgrid, neqn, nint, nbint, xout8z, uout, tout8z"})));
  // The function name is padded to six characters, so G is followed by five blanks.
  EXPECT_TRUE(contains_block(run.main_f, merged({"      function G     (x)"})));
}

}  // namespace
}  // namespace vasko::testing
