// The problem-type dialogue of both Galerkin generators, run end to end:
// message 18 is shown only and LINEAR is never written; a problem with
// FDIFF, or a linear one, has an empty Jacobian branch. One table, one row
// per generator and kind of problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"
#include "tests/e2e/one_d_galerkin/one_d_galerkin_text.h"

namespace vasko::testing {
namespace {

// Checks how the kind of problem chosen in the dialogue shapes the main program of the one- and
// two-dimensional Galerkin generators. A table pairs the answers for each kind with the lines
// expected from IDEG to FDIFF. For each row, a helper for the row's generator places those answers
// in a full dialogue and returns the session, with the coefficient branches where they are
// compared. The parameterized test runs that session and searches main.f for the expected blocks.
// Time-dependent rows build answers and expected lines from the same TimeDependentProblem, which
// keeps the two in step.
enum class Generator { kOneD, kTwoD };

// One row of the table. The answers, fdiff and expected lines have to describe the same problem,
// since nothing here derives one from another.
struct ProblemTypeCase {
  const char* name;
  Generator generator;
  // Selects the eigenvalue dialogue in one_d_run and the RHO checks in the test; two_d_run does
  // not read it.
  bool eigenvalue;
  Session answers;  // from the problem kind to the Crank-Nicolson question or NSTEPS
  // Left empty in the linear and eigenvalue rows, where the question is not put; a stray answer
  // would be taken by a later question.
  Session fdiff;    // asked for a nonlinear problem
  // Held unmerged; the test applies merged() before searching main.f.
  Lines expected;   // the main program from IDEG to FDIFF
};

// FDIFF = .FALSE. is expected only in rows where the question is not asked, because each nonlinear
// row answers it with "y".
std::vector<ProblemTypeCase> problem_type_cases() {
  // Takes the set-up ready-made because the eigenvalue row spells out its own. The message before
  // SYMM differs too: 69 for time-dependent problems, 67 for the eigenvalue problem.
  const auto one_d = [](const Lines& set_up, int symmetry, const Lines& fdiff) {
    return concat({{"      IDEG =          1"}, set_up, framed(symmetry), {"      SYMM = .FALSE."}, fdiff});
  };
  // Both two-dimensional rows are time-dependent, so the set-up can be built here, with message
  // 204 and SYMM = .TRUE. fixed.
  const auto two_d = [](const TimeDependentProblem& problem, const Lines& fdiff) {
    return concat({{"      IDEG =          1"},
                   time_dependent_set_up(problem, 65, false, false),
                   framed(204),
                   {"      SYMM = .TRUE."},
                   fdiff});
  };
  const Lines by_jacobian = {"      FDIFF = .FALSE."};
  // Message 27 is framed in main.f only when the FDIFF question was put, so the other variant has
  // no frame.
  const Lines by_finite_differences = concat({framed(27), {"      FDIFF = .TRUE."}});
  // Fields not named in these initializers keep the defaults of TimeDependentProblem. This one
  // gives TOLER and NSTEPS explicitly, while adaptive_nonlinear leaves them alone.
  const TimeDependentProblem adaptive = {.linear = true, .adaptive = true, .toler = "0.001", .nsteps = "50"};
  const TimeDependentProblem fixed_steps = {.linear = true, .no_update = true, .crank_nicolson = true};
  const TimeDependentProblem nonlinear = {.t0 = "1.0", .tf = "2.0", .linear = false};
  const TimeDependentProblem adaptive_nonlinear = {.linear = false, .adaptive = true};
  const TimeDependentProblem fixed_nonlinear = {
      .t0 = "1.0", .tf = "2.0", .linear = false, .crank_nicolson = true};
  // The eigenvalue row shows how defaults and answers combine. The 3 gives ITYPE = 3 and the "y"
  // gives EVCMPX = .TRUE.; then EV0R, EV0I and NSTEPS are first written as 0.0, 0.0 and 25 and
  // assigned again as 1.0, -2.0 and 40. Both assignments must be present, in that order, for the
  // answers to take effect.
  return {
      {.name = "OneDTimeDependentAdaptiveLinear",
       .generator = Generator::kOneD,
       .eigenvalue = false,
       .answers = Session().time_dependent_problem(adaptive),
       .fdiff = Session(),
       .expected = one_d(time_dependent_set_up(adaptive, 65, false, false), 69, by_jacobian)},
      {.name = "OneDTimeDependentFixedStepsLinearWithoutUpdates",
       .generator = Generator::kOneD,
       .eigenvalue = false,
       .answers = Session().time_dependent_problem(fixed_steps),
       .fdiff = Session(),
       .expected = one_d(time_dependent_set_up(fixed_steps, 65, false, false), 69, by_jacobian)},
      {.name = "OneDTimeDependentNonlinearByFiniteDifferences",
       .generator = Generator::kOneD,
       .eigenvalue = false,
       .answers = Session().time_dependent_problem(nonlinear),
       .fdiff = Session().yes_no("y"),
       .expected = one_d(time_dependent_set_up(nonlinear, 65, false, false), 69, by_finite_differences)},
      {.name = "OneDTimeDependentAdaptiveNonlinear",
       .generator = Generator::kOneD,
       .eigenvalue = false,
       .answers = Session().time_dependent_problem(adaptive_nonlinear),
       .fdiff = Session().yes_no("y"),
       .expected =
           one_d(time_dependent_set_up(adaptive_nonlinear, 65, false, false), 69, by_finite_differences)},
      {.name = "OneDEigenvalueComplex",
       .generator = Generator::kOneD,
       .eigenvalue = true,
       .answers = Session().integer("3").pause().yes_no("y").expressions({"1.0", "-2.0", "40"}),
       .fdiff = Session(),
       .expected = one_d(concat({{comment("   *******EIGENVALUE PROBLEM")},
                                 framed(12),
                                 {"      ITYPE = 3", comment(" "), comment(" P8Z = 0.0"), "      t0 = 0.0",
                                  "      dt = 1.0", "      crankn = .false.", "      noupdt = .true."},
                                 framed(13),
                                 {"      EVCMPX = .TRUE."},
                                 framed(15),
                                 {"      EV0R = 0.0", "      EV0I = 0.0"},
                                 assignment("EV0R =", "1.0"),
                                 assignment("EV0I =", "-2.0"),
                                 framed(16),
                                 {"      NSTEPS = 25"},
                                 assignment("NSTEPS =", "40")}),
                         67, by_jacobian)},
      {.name = "TwoDAdaptiveLinear",
       .generator = Generator::kTwoD,
       .eigenvalue = false,
       .answers = Session().time_dependent_problem(adaptive),
       .fdiff = Session(),
       .expected = two_d(adaptive, by_jacobian)},
      {.name = "TwoDFixedStepsNonlinearByFiniteDifferences",
       .generator = Generator::kTwoD,
       .eigenvalue = false,
       .answers = Session().time_dependent_problem(fixed_nonlinear),
       .fdiff = Session().yes_no("y"),
       .expected = two_d(fixed_nonlinear, by_finite_differences)},
  };
}

// The rest of a one-dimensional dialogue around the problem type, and the
// coefficient branches of pdes8z it must give: C, F and A of a
// time-dependent problem, F, A and a scalar RHO of an eigenvalue problem.
struct GeneratorRun {
  Session session;
  // Empty for the time-dependent one-dimensional rows, in which case the test skips this
  // comparison.
  Lines coefficients;
};

// Fills in only the parts that depend on the kind of problem; the rest stay as GalerkinDialogue
// supplies them.
GeneratorRun one_d_run(const ProblemTypeCase& c) {
  one_d_galerkin::GalerkinDialogue d;
  d.problem = c.answers;
  d.fdiff = c.fdiff;
  d.initial_values = Session().expression("").yes_no("n");
  // An eigenvalue problem is asked different questions: the sources part must be empty, and the
  // third coefficient is RHO. It returns early, so nsave keeps the dialogue's own value.
  if (c.eigenvalue) {
    d.sources = Session();                                                  // never asked
    d.coefficients = Session().yes_no("n").expressions({"", "Ux", "1.0"});  // F, A, RHO
    d.fixed_conditions = Session().pause();                                 // fb8z holds message 100 only
    // The blank F must give an empty branch, Ux goes to index 2, and RHO = 1.0 is a plain
    // assignment passed on to tdpza.
    return {d.session(), concat({coefficient("F", "i8z", 1, "yd8z", ""),
                                 coefficient("A", "i8z", 2, "yd8z", "Ux"),
                                 {marker_comment("RHO")},
                                 assignment("RHO =", "1.0"),
                                 {"      call  tdpza (yd8z,i8z,uu8z,un8z,rho,2,neqn)"}})};
  }
  // C comes first here, so the blank in second place belongs to F, whereas in the eigenvalue list
  // it is the first answer.
  d.coefficients = Session().yes_no("n").expressions({"1.0", "", "Ux"});  // C, F, A
  d.nsave = Session().integer("2");
  return {d.session(), {}};
}

// Serves time-dependent rows only: it always answers C as well as F, A and B, and always gives
// nsave.
GeneratorRun two_d_run(const ProblemTypeCase& c) {
  galerkin_2d::Dialogue d;
  d.problem = c.answers;
  d.fdiff = c.fdiff;
  d.coefficients = Session().yes_no("n").expressions({"1.0", "", "Ux", "Uy"});
  d.initial_values = Session().expression("").yes_no("n");
  d.nsave = Session().integer("2");
  // The four answers map to C = 1.0, a blank F, A = Ux and B = Uy, with C at index -101 ahead of
  // the others. The empty second list stands for the Jacobian branch, which must stay empty in
  // both two-dimensional rows.
  return {d.session(), pde_coefficient_branches(concat({coefficient("C", "i8z", -101, "yd8z", "1.0"),
                                                        galerkin_2d::coefficients_of(1, 1, "", "Ux", "Uy")}),
                                                {})};
}

class GalerkinProblemType : public ::testing::TestWithParam<ProblemTypeCase> {};

TEST_P(GalerkinProblemType, WritesTheSetUpWithoutLinear) {
  const ProblemTypeCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  const GeneratorRun r = c.generator == Generator::kOneD ? one_d_run(c) : two_d_run(c);
  const DriverRun run = run_complete(sandbox, r.session);
  // Only a block is searched for, since the rest of main.f differs between the generators.
  EXPECT_TRUE(contains_block(run.main_f, merged(c.expected)));
  // Both spellings are checked because the generated program mixes upper and lower case, as in
  // SYMM and crankn.
  EXPECT_FALSE(contains(run.main_f, "LINEAR"));
  EXPECT_FALSE(contains(run.main_f, "linear"));
  // Message 18 belongs on the console alone. It is merged first so that it has the form it would
  // take in main.f.
  EXPECT_FALSE(contains_block(run.main_f, merged(framed(18))));
  EXPECT_FALSE(contains(run.console, "(Press [RETURN] to default, if"));
  if (!r.coefficients.empty()) {
    EXPECT_TRUE(contains_block(run.main_f, merged(r.coefficients)));
  }
  if (c.eigenvalue) {
    // One equation: RHO is a scalar and no array is declared.
    EXPECT_TRUE(contains_block(run.main_f, merged({"      parameter (NEQN=   1)"})));
    EXPECT_FALSE(contains(run.main_f, "dimension rho"));
  }
}

// googletest needs test names that are unique and made of letters, digits or underscores, so keep
// to that when adding a row.
INSTANTIATE_TEST_SUITE_P(Kinds, GalerkinProblemType, ::testing::ValuesIn(problem_type_cases()), CaseName());

}  // namespace
}  // namespace vasko::testing
