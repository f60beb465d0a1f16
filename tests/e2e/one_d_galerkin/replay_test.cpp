// The one-dimensional Galerkin generator, run end to end: a front end's
// input and echo.out replayed as the script.
#include <gtest/gtest.h>

#include "tests/e2e/one_d_galerkin/one_d_galerkin_text.h"

namespace vasko::testing {
namespace {

using namespace one_d_galerkin;

// A front end's "#@" sets the GUI flag, but this generator writes no marker:
// the program is the one the typed answers give.
TEST(OneDGalerkin, GuiInputWritesNoMarkerAnywhere) {
  DriverSandbox sandbox(numbered_catalog());
  const Session s = time_dependent_with_point_sources().session();
  const DriverRun typed = run_complete(sandbox, s);
  const DriverRun replayed = run_replayed(sandbox, s, "#@");
  expect_complete_run(sandbox, replayed, s);
  EXPECT_FALSE(contains(replayed.main_f, "INPUT FROM GUI"));
  EXPECT_TRUE(same_text(replayed.main_f, split_lines(typed.main_f)));
}

TEST(OneDGalerkin, EchoLogReplayedAsScriptReproducesTheProgram) {
  DriverSandbox sandbox(numbered_catalog());
  GalerkinDialogue d = nonlinear_two_equations();
  d.parameters = Session().parameter_name("OMEGA").expression("2.0").parameter_name("");
  d.menu = Session().integer("2").integer("3").integer("1").expressions({"", ""}).title("V").integer("0");
  d.user_block =
      Session().yes_no("y").fortran_block({"      subroutine aux8(x)", "      return", "      end"});
  d.functions = Session().yes_no("y").function_name("PHI").integer("10").title("PHI DATA").expression("");
  d.functions.integer("1").yes_no("n");
  const Session s = d.session();
  const DriverRun typed = run_complete(sandbox, s);

  sandbox.write_work_file("vasko.in", typed.echo);
  // Every answer comes from the script; the pauses still wait for the console.
  const DriverRun replayed = sandbox.run(s.replay_console());
  expect_complete_program(sandbox, replayed);
  EXPECT_TRUE(same_text(replayed.main_f, split_lines(typed.main_f)));
  EXPECT_EQ(replayed.echo, typed.echo);
  EXPECT_TRUE(contains_block(replayed.main_f, merged({"      function PHI   (x)"})));
}

}  // namespace
}  // namespace vasko::testing
