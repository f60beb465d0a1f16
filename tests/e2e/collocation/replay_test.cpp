// The collocation generators of two and three space variables, run end to
// end with the same dialogues, once per number of coordinates: echo.out
// replayed as the script.
#include <gtest/gtest.h>

#include "tests/e2e/collocation/collocation_suite.h"

namespace vasko::testing {
namespace {

using namespace collocation;

// A run's echo.out, used as vasko.in after a "#", gives the same program.
TEST_P(Collocation, EchoReplayedAsScriptGivesTheSameProgram) {
  const int n = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  CollocationDialogue d(n);
  d.precision = Session().yes_no("y");
  d.parameters = Session().parameter_name("AMP").expression("2.0").parameter_name("");
  d.transformation = Session().integer("1");
  d.problem = Session().time_dependent_problem({.linear = false, .adaptive = true, .nsteps = "20"});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.integrals = Session().integer("1").expression("U").integer("0");
  d.coefficients = Session()
                       .yes_no("n")
                       .expression("1.0")
                       .expression("")
                       .expression(laplacian("U", n) + "-V")
                       .expression("")
                       .expression("1.0")
                       .expression(laplacian("V", n) + "+U");
  d.initial_values = Session().expression("AMP*x").expression("").yes_no("n").yes_no("y").yes_no("y");
  // P2 periodic; in two dimensions IPERDC 3 is refused first.
  d.periodicity = n == 2 ? Session().integer("3").integer("2") : Session().integer("2");
  d.boundary = Session().expression("U").expression("V").expression("U").expression("V").pause().pause().then(
      repeated("Unorm", 4 * (n - 2)));
  d.output_modification = repeated("", 2 * (n + 1));
  d.nsave = Session().integer("4");
  d.menu =
      Session().integer("1").integer("6").expression("").expression("").expression("").title("V").integer(
          "0");
  d.functions = Session()
                    .yes_no("y")
                    .function_name("TAB")
                    .integer("17")
                    .title("tab.dat")
                    .expression("")
                    .integer("3")
                    .yes_no("n");
  const Session session = d.session();
  const DriverRun typed = run_complete(sandbox, session);

  sandbox.write_work_file("vasko.in", typed.echo);
  const DriverRun replayed = sandbox.run(session.replay_console());
  expect_complete_program(sandbox, replayed);
  EXPECT_EQ(replayed.main_f, typed.main_f);
  EXPECT_EQ(replayed.echo, typed.echo);
}

}  // namespace
}  // namespace vasko::testing
