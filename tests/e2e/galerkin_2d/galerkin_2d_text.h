// The expected text of the two-dimensional Galerkin generator and the
// answers of its dialogue, grouped by the steps that ask them: shared by the
// end-to-end tests of its stages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing::galerkin_2d {

/// The parameter-common line of a run without global parameters.
inline const std::string kCommon = "      common/parm8z/ pi";

/// A blank statement: seven blanks.
inline const std::string kBlanks = "       ";

/// `answer` `count` times as expression answers.
Session repeated(const std::string& answer, int count);

/// The boxed comment over a count and its PARAMETER statement, straight into
/// main.f.
Lines count_parameter(const std::string& name, const std::string& meaning, int value);

/// A PARAMETER statement of a count, padded to 38 columns.
std::string parameter(const std::string& name, int value);

/// The head written straight into main.f, up to the ndelmx line.
Lines program_head(bool dbl);

/// The main program's declarations and settings.
Lines declarations(bool dbl);

/// The start of the main program after its declarations: the problem loop
/// (no NPROB answer) and the global parameters given as (name, value).
Lines loop_and_parameters(const std::vector<std::pair<std::string, std::string>>& parameters);

/// The triangulation option and the IOTRI lines.
Lines triangulation_option(int intri);

/// The lines of grid c ("X") in the main program: the first and last line
/// and the interior ones given (label, value).
Lines grid_lines(const std::string& c, const std::string& first, const Lines& interior,
                 const std::string& last);

/// The grid calls before (stage 0) or after (stage 1) the lines of the two
/// coordinates c and d ("x", "y").
Lines grid_calls(bool dbl, const std::string& c, const std::string& d, int stage);

/// A subprogram as program_unit() finds it: without the two blank statements
/// that set it apart.
Lines unit_lines(const Lines& lines);

/// The identity tran8z.
Lines identity_transformation(bool dbl);

/// dis8z with TRIDEN and SHAPE given (or "" for the defaults) and ADAPT.
Lines density_routine(bool dbl, const std::string& common, const std::string& triden, bool adapt,
                      const std::string& shape);

/// The local names of unknown u (number k) in pdes8z and pmod8z: U, Ux, Uy in
/// rows 1 to 3 of uu8z.
Lines bindings(const std::string& u, int k);

/// pdes8z from its heading to the default "yd8z = 0.0".
Lines pde_heading(bool dbl, int eigenvalue_equations, const std::string& common, const Lines& unknowns);

/// NINT = 0 and NBINT = 0: the copied messages and the commented-out first
/// definitions.
Lines default_integrals(int group);

/// F, A and B of equation i (of neqn) with their test values 3i-2, 3i-1, 3i.
Lines coefficients_of(int i, int neqn, const std::string& f, const std::string& a, const std::string& b);

/// u8z up to its default.
Lines initial_value_heading(bool dbl, const std::string& common, bool eigenvalue);

/// The guard and the end of an arc's block in xy8z, fb8z and gb8z.
inline const std::string kArcGuard = "                if (iarc8z.eq.iarc) then";
inline const std::string kArcEnd = "                endif";

/// fb8z up to its default.
Lines fixed_conditions_heading(bool dbl, const std::string& common);

/// One arc of fb8z: its number, message and conditions FB.
Lines fixed_arc(int arc, int group, const Lines& conditions);

/// gb8z from its heading to its default.
Lines free_conditions_heading(bool dbl, const std::string& common, const Lines& unknowns);

/// The two branches of gb8z inside an arc: the conditions, then the Jacobian.
Lines free_branches(const Lines& conditions, const Lines& jacobian);

/// One arc of gb8z.
Lines free_arc(int arc, int group, const Lines& conditions, const Lines& jacobian);

/// The model block of a routine without arcs of its sign.
Lines model_arc(const std::string& sign, int message, const Lines& body);

/// pmod8z up to the comment before the replacements.
Lines output_modification_heading(bool dbl, const std::string& common, const Lines& unknowns, int group);

/// The output rectangle with its defaults from the grid (xgrid or pgrid) and
/// the bounds given.
Lines output_rectangle(bool dbl, const std::string& grid, const std::string& other, const Lines& bounds);

/// The workspace and the solver call with the x,y grids (or the mapped p,q
/// grids), up to the deallocation.
Lines solver_call(bool dbl, bool mapped);

/// The restart hints and the postpr call.
Lines postprocessor_call(bool dbl);

/// The head of an output block's loop over the saved solutions.
Lines saved_set_loop(bool dbl, int label);

/// The saved solutions of a problem that is not time-dependent.
inline const Lines kAllSavedSets = {"      ISET1 = 1", "      ISET2 = NSAVE", "      ISINC = 1"};

/// IVAR and its split in three quantities per unknown.
Lines output_variable(int message, int ivar);

/// Message 59 and the TITLE lines for the answer `title` ("" keeps ' ').
Lines title_lines(const std::string& title);

/// The stress field of IVAR11 = 1, IVAR22 = 4, IVAR12 = 2 after its comment,
/// with the lines of the saved sets and its label.
Lines stress_field_plot(bool dbl, const Lines& saved_sets, int label);

/// The dummy axis8z and the postprocessor template.
Lines dummy_routine_and_postpr(bool dbl, const std::string& common);

/// pdes8z: F, A and B (3i-2, 3i-1, 3i) by U, Ux and Uy (3j-2, 3j-1, 3j).
inline const std::vector<JacobianRow> kPdeTerms = {
    {"F", "", 3, -2, 3, -2}, {"F", "x", 3, -2, 3, -1}, {"F", "y", 3, -2, 3, 0},
    {"A", "", 3, -1, 3, -2}, {"A", "x", 3, -1, 3, -1}, {"A", "y", 3, -1, 3, 0},
    {"B", "", 3, 0, 3, -2},  {"B", "x", 3, 0, 3, -1},  {"B", "y", 3, 0, 3, 0},
};

/// gb8z: GB i by U, Ux and Uy of unknown j (j, 100+j, 200+j).
inline const std::vector<JacobianRow> kBoundaryTerms = {
    {"GB", "", 1, 0, 1, 0}, {"GB", "x", 1, 0, 1, 100}, {"GB", "y", 1, 0, 1, 200}};

/// The answers of one output option, from its number in the menu on; `iset`
/// holds the saved sets a time-dependent problem asks (none otherwise). The
/// ranges, the angles but VLAT, VR1MAG, VR2MAG, STRMAX and the titles but
/// the table's keep their defaults.
Session tabular_option(const std::string& ivar, const Session& iset, const std::string& title);
Session surface_option(const std::string& ivar, const Session& iset, const std::string& vlat);
Session contour_option(const std::string& ivar, const Session& iset, const std::string& nodist,
                       const std::string& fillin);
Session vector_option(const std::string& ivarx, const std::string& ivary, const Session& iset);

/// S = 1, 2 or 3 (along X, Y or T) with the values of the coordinates held.
Session cross_section_option(const std::string& ivar, const std::string& s, const Session& values,
                             const Session& iset);

/// IVAR11 = 1, IVAR22 = 4 and IVAR12 = 2: U, V and A of U.
Session stress_option(const Session& iset);

/// The answers of one dialogue, grouped by the steps that ask them, in the
/// order the generator asks them. The defaults make a linear steady-state
/// problem in one unknown U on the rectangle (0,1) x (0,1) of 2 x 2 grid
/// lines, in single precision, with one fixed arc and a table of U.
struct Dialogue {
  Session opening = Session().yes_no("n").integer("2").integer("1");
  Session precision = Session().yes_no("n");
  Session nprob = Session().expression("");
  Session parameters = Session().parameter_name("");
  Session block_offers = Session().yes_no("n");
  Session region = Session()
                       .integer("1")
                       .integer("2")
                       .expressions({"0.0", "1.0"})
                       .integer("2")
                       .expressions({"0.0", "1.0", "-1", "-1", "-1", "-1"});
  Session density = Session().integer("4").expression("").yes_no("n").expression("");
  Session solver = Session().integer("1").integer("1");
  Session problem = Session().integer("1").yes_no("y");  // steady-state, linear
  Session equations = Session().integer("1").unknown_name("U");
  Session symmetry = Session().yes_no("y");
  Session fdiff;
  Session integrals = Session().integer("0").integer("0");
  Session point_sources = Session().yes_no("n");
  Session coefficients = Session().yes_no("n").expressions({"1.0", "Ux", "Uy"});
  Session jacobian;
  Session initial_values;
  Session fixed_arcs = Session().yes_no("y").integer("-1").expression("U").yes_no("n");
  Session free_arcs = Session().yes_no("n");
  Session output_modification = repeated("", 3);
  Session output_points = Session().integer("4").integer("4").then(repeated("", 4));
  Session nsave;
  Session menu = Session().integer("0");
  Session user_block = Session().yes_no("n");
  Session functions = Session().yes_no("n");

  /// The answers of every step, in order.
  Session session() const;
};

}  // namespace vasko::testing::galerkin_2d
