// The expected text of the one-dimensional collocation generator and the
// answers of its dialogue, grouped by the steps that ask them: shared by the
// end-to-end tests of its stages.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing::one_d_collocation {

/// The parameter-common line of a run without global parameters.
inline const std::string kCommon = "      common/parm8z/ pi";

/// The value of unknown `k` and its first and second derivatives, as the
/// subprograms read them; the boundary routine reads the first two only.
Lines unknown_values(const std::string& name, int k);

/// The first `per_unknown` of those lines for every unknown, in order.
Lines values_of(const Lines& unknowns, std::size_t per_unknown);

/// pdes8z from its heading to "yd8z = 0.0"; an eigenvalue problem declares
/// NEQN, and RHO as an array when there are several equations.
Lines pde_heading(bool dbl, int eigenvalue_equations, const std::string& common, const Lines& unknowns);

/// gb8z from its heading to the default "gd8z = 0.0".
Lines boundary_heading(bool dbl, const std::string& common, const Lines& unknowns);

/// pmod8z from its heading to the values of the unknowns.
Lines output_modification_heading(bool dbl, const std::string& common, const Lines& unknowns);

/// The whole of u8z, merged: the default initial value (the library's for an
/// eigenvalue problem), message `message` and the definitions.
Lines initial_values_unit(bool dbl, const std::string& common, bool eigenvalue, int message,
                          const Lines& definitions);

/// NINT = 0 and NBINT = 0 in a two-equation pdes8z: the copied messages and
/// the commented-out first definitions.
Lines default_integrals_for_two_equations();

/// The dummy routines and the postprocessor template, in the run's precision.
Lines dummy_routines_and_postpr(bool dbl, const std::string& common);

/// A table of unknown IVAR at every second saved set, as the output menu
/// writes it; the title line only when a title is given.
Lines table_of_every_second_set(bool dbl, int ivar, const std::string& title);

/// The answers of one dialogue, grouped by the steps that ask them, in the
/// order the generator asks them. The defaults make a linear steady-state
/// problem in one unknown U in single precision.
struct OneDDialogue {
  Session opening = Session().yes_no("n").integer("1").integer("2");
  Session precision = Session().yes_no("n");
  Session nprob = Session().expression("");
  Session parameters = Session().parameter_name("");
  Session block_offers = Session().yes_no("n");
  Session grid = Session().integer("2").expression("0.0").expression("1.0");
  Session problem = Session().integer("1").yes_no("y");
  Session equations = Session().integer("1").unknown_name("U");
  Session fdiff;
  Session integrals = Session().integer("0").integer("0");
  Session coefficients = Session().yes_no("n").expression("Uxx");
  Session jacobian;
  Session initial_values;
  Session periodicity = Session().integer("0");
  Session boundary = Session().expressions({"U", "U"});
  Session output_modification = Session().expressions({"", ""});
  Session output_points = Session().integer("10").expressions({"", ""});
  Session nsave;
  Session menu = Session().integer("0");
  Session user_block = Session().yes_no("n");
  Session functions = Session().yes_no("n");

  /// The answers of every step, in order.
  Session session() const;
};

/// A typed run that must end normally with a program that compiles and
/// exactly the dialogue's answers in echo.out.
DriverRun run_complete(const DriverSandbox& sandbox, const OneDDialogue& dialogue);

/// The boundary conditions at end point `e` of two unknowns U and V: G1 and G2,
/// then their Jacobian entries with respect to U, Ux, V and Vx.
Lines end_point(int e, const Lines& conditions, const Lines& entries, const Lines& before_conditions = {});

}  // namespace vasko::testing::one_d_collocation
