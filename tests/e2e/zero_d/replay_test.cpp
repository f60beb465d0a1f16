// The zero-dimensional generator, end to end: echo.out replayed as the script,
// and a complete run against the project's own catalog.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/zero_d/zero_d_text.h"

namespace vasko::testing {
namespace {

using namespace zero_d;

// The echo log of a complete run, replayed after a console "#", gives the
// same program and the same echo log; the pauses still come from the console.
TEST(ZeroDReplay, EchoOfACompleteRunReproducesTheProgram) {
  // This session takes the optional branches as well: a named parameter, Fortran blocks, an
  // integral, a Jacobian and both kinds of output.
  Session time_dependent = zero_d_opening(true);
  time_dependent.expression("2").parameter_name("OMEGA").expression("3.0").parameter_name("").yes_no("y");
  time_dependent.time_dependent_problem({.t0 = "0.5", .tf = "2.0", .linear = false, .nsteps = "40"});
  time_dependent.integer("2").unknown_name("X").unknown_name("YY").yes_no("n").integer("1");
  time_dependent.yes_no("y").fortran_block({"      q8 = omega"}).expression("x*yy");
  // Three answers for each of the two equations. The Jacobian below takes 2 * 2 = 4 more.
  time_dependent.yes_no("n").expressions({"", "1.0", "-x", "", "", "yy*omega"});
  time_dependent.expressions({"1.0", "", "", "1.0"});  // Jacobian
  time_dependent.yes_no("n").expression("").expression("0.0").yes_no("n").yes_no("n");
  time_dependent.expression("").expression("2*yy").integer("10");
  time_dependent.integer("2").integer("2").expression("").expression("1.0").title("YY");
  time_dependent.integer("1").integer("1").title("X").integer("0");
  time_dependent.yes_no("y").fortran_block({"      subroutine usr9", "      end"});

  Session eigenvalue = zero_d_opening(false);
  eigenvalue.expression("").parameter_name("").yes_no("n").integer("3").pause().yes_no("y");
  // The three blanks keep the defaults of EV0R, EV0I and NSTEPS.
  eigenvalue.expressions({"", "", ""})
      .integer("2")
      .unknown_name("U")
      .unknown_name("V")
      .integer("0")
      .yes_no("n");
  // Each F comes with its RHO row, then U0 and V0 are left blank: 2 * (1 + 2) + 2 = 8 answers.
  eigenvalue.expressions({"v", "1.0", "0.0", "u", "0.0", "1.0", "", ""}).yes_no("n");
  // Answering 0 at once requests no output.
  eigenvalue.expressions({"", ""}).integer("0").yes_no("n");

  // Each session gets a fresh sandbox, so no file of the first can affect the second.
  for (const Session* session : {&time_dependent, &eigenvalue}) {
    DriverSandbox sandbox(numbered_catalog());
    const DriverRun typed = run_typed(sandbox, *session);
    expect_zero_d_program(sandbox, typed);
    EXPECT_EQ(typed.echo, session->echo());

    // The script is the log the driver itself wrote, not the text of the session, so the log has
    // to be readable as input.
    sandbox.write_work_file("vasko.in", typed.echo);
    const DriverRun replayed = sandbox.run(session->replay_console());
    EXPECT_EQ(replayed.main_f, typed.main_f);
    EXPECT_EQ(replayed.echo, typed.echo);
    expect_zero_d_program(sandbox, replayed);
  }
}

// The project's own catalog.

TEST(ZeroDProjectCatalog, CompleteTimeDependentRunCompiles) {
  const std::filesystem::path catalog = std::filesystem::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ";
  // The skip returns from the test, so the catalog is not read when it is absent.
  if (!std::filesystem::exists(catalog)) GTEST_SKIP() << "no " << catalog;
  DriverSandbox sandbox(read_file(catalog));
  Session s = zero_d_opening(false);
  // Defines A as 0.5, which the equations and the Jacobian below refer to.
  s.expression("").parameter_name("A").expression("0.5").parameter_name("").yes_no("y");
  s.time_dependent_problem(
      {.linear = false, .adaptive = true, .toler = "0.01", .nsteps = "50", .crank_nicolson = true});
  s.integer("2").unknown_name("U").unknown_name("V").yes_no("n").integer("1");
  s.yes_no("n").expression("u+v").yes_no("n").expressions({"", "", "-a*u*v", "", "", "u - v"});
  // The first two entries are the derivatives of -a*u*v by u and by v; the row of the second
  // equation is left blank.
  s.expressions({"-a*v", "-a*u", "", ""});
  s.yes_no("n")
      .expression("1.0")
      .expression("")
      .yes_no("n")
      .yes_no("n")
      .expression("")
      .expression("")
      .integer("25");
  // Asks for one output of each kind, the second with its range and title left blank.
  s.integer("1").integer("1").title("U").integer("2").integer("2").expression("").expression("").title("");
  s.integer("0").yes_no("n");
  // Long messages pause every 22 lines; the pauses read the console.
  s.spare_pauses(2000);
  // The answers are fed from the script, which leaves the console free for the pauses.
  const DriverRun run = run_replayed(sandbox, s);
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

}  // namespace
}  // namespace vasko::testing
