// The two-dimensional Galerkin generator, run end to end: the Jacobian of a
// nonlinear system in pdes8z and gb8z.
#include <gtest/gtest.h>

#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"

namespace vasko::testing {
namespace {

using namespace galerkin_2d;

// Without finite differences every derivative of F, A and B by U, Ux and Uy
// of each unknown is asked in pdes8z (36 for two unknowns), and every
// derivative of GB on a positive arc (12); the negative arcs get the model.
TEST(TwoDGalerkin, SteadyNonlinearSystemAsksEveryJacobianEntry) {
  DriverSandbox sandbox(numbered_catalog());
  // Only seven of the 36 derivatives are non-zero for F1 = U*U, F2 = U*V, A = (Ux, Vx) and B =
  // (Uy, Vy), and those are the ones listed. The rows of kPdeTerms turn a name into its pair of
  // indices: F2.U has i = 2 and j = 1, so it belongs to 3*2-2 = 4 by 3*1-2 = 1, and B2.Vy to 6 by
  // 6.
  const JacobianTable pde{kPdeTerms,
                          {"U", "V"},
                          "yd8z",
                          {{"F1.U", "2*U"},
                           {"A1.Ux", "1.0"},
                           {"B1.Uy", "1.0"},
                           {"F2.V", "U"},
                           {"F2.U", "V"},
                           {"A2.Vx", "1.0"},
                           {"B2.Vy", "1.0"}}};
  // GB1 = Ux and GB2 = Vy have one non-zero derivative each. The offsets in kBoundaryTerms give
  // the second index: GB1.Ux is 1 by 100+1 = 101, GB2.Vy is 2 by 200+2 = 202.
  const JacobianTable arc{kBoundaryTerms, {"U", "V"}, "gd8z", {{"GB1.Ux", "1.0"}, {"GB2.Vy", "1.0"}}};
  // Steps not assigned below keep the defaults of the linear problem in one unknown, such as the
  // region and the 4 by 4 output points. A step whose questions depend on the number of equations
  // or on linearity must be replaced, or later answers would meet the wrong questions.
  Dialogue d;
  // Steady-state, not linear, and a blank that leaves NSTEPS at 15, as the check of the main
  // program expects.
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.symmetry = Session().yes_no("n");
  // Empty in the default dialogue, because a linear problem does not reach this question. The "no"
  // gives FDIFF = .FALSE. and brings on the derivative questions that d.jacobian answers.
  d.fdiff = Session().yes_no("n");
  // The order is F1, A1, B1, F2, A2, B2. The derivatives in pde are worked out by hand from these
  // expressions, so a change here needs the matching change there and in the expected pdes8z.
  d.coefficients = Session().yes_no("n").expressions({"U*U", "Ux", "Uy", "U*V", "Vx", "Vy"});
  d.jacobian = pde.session();
  // U0 is left blank and V0 is 1.0. The "yes" and "no" after them are the restart choices,
  // expected as RESTRT = .TRUE. and GRIDID = .FALSE.
  d.initial_values = Session().expressions({"", "1.0"}).yes_no("y").yes_no("n");
  d.fixed_arcs = Session().yes_no("n");
  // One positive arc, number 1: its two conditions, then the twelve derivatives of those
  // conditions, and last the "no" that ends the arcs. The derivatives belong to the arc and so
  // must come before that "no".
  d.free_arcs = Session().yes_no("y").integer("1").expressions({"Ux", "Vy"}).then(arc.session()).yes_no("n");
  // Three quantities per unknown may be replaced (U, A and B), so two unknowns take 3*2 = 6
  // blanks.
  d.output_modification = repeated("", 6);
  // No plots against T in a steady problem: S = 3 is refused.
  d.menu = Session()
               .integer("5")
               .integer("4")
               .integer("3")
               .integer("2")
               .integer("1")
               .expression("0.5")
               .expressions({"", ""})
               .title("")
               .then(stress_option(Session()))
               .integer("0");
  // session() puts the steps in the order the generator asks them, whatever the order of the
  // assignments above.
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  // Matches the "no" that the default dialogue gives in its precision step.
  const bool dbl = false;
  // The whole routine is compared, not just a part. The test values of the coefficients run on
  // across equations: F1, A1, B1 are 1 to 3 and F2, A2, B2 are 4 to 6.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,idel8z,jdel8z,x,y,ktri,t)"),
      merged(concat({
          pde_heading(dbl, 0, kCommon, {"U", "V"}),
          default_integrals(1),
          {"                          else"},
          framed(224),
          pde_coefficient_branches(
              concat({coefficients_of(1, 2, "U*U", "Ux", "Uy"), coefficients_of(2, 2, "U*V", "Vx", "Vy")}),
              pde.expected()),
      }))));
  // Nine rows of kPdeTerms for each of 2 x 2 pairs of equation and unknown make 36 entries, at
  // three lines each.
  EXPECT_EQ(pde.expected().size(), 36u * 3);
  // B2 is the last coefficient, so the derivative questions start right after it and message 232,
  // which opens the initial values, follows the last of them.
  EXPECT_TRUE(contains_block(
      run.console,
      concat({coefficient_question("B2", Blank::kDefaultToZero), pde.questions(), {shown(232)}})));

  // unit_lines() drops the two blank statements before the heading, since program_unit() returns
  // the routine without them.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,y,ktri,t0)"),
                         merged(concat({
                             unit_lines(initial_value_heading(dbl, kCommon, false)),
                             framed(232),
                             coefficient("U0", "i8z", 1, "u8z", ""),
                             coefficient("V0", "i8z", 2, "u8z", "1.0"),
                             {"      return", "      end"},
                         }))));

  // With no negative arc answered, the conditions appear only as models, so both are built with an
  // empty expression.
  const Lines fixed_models =
      concat({coefficient("FB1", "i8z", 1, "fb8z", ""), coefficient("FB2", "i8z", 2, "fb8z", "")});
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({fixed_conditions_heading(dbl, kCommon),
                                                        model_arc("NEGATIVE", 237, fixed_models),
                                                        {"      return", "      end"}}))));
  // Inside the arc the conditions come first and the Jacobian second. The same arc table supplies
  // the answers and these lines, which keeps the two in step.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({free_conditions_heading(dbl, kCommon, {"U", "V"}),
                                                free_arc(1, 1,
                                                         concat({coefficient("GB1", "i8z", 1, "gd8z", "Ux"),
                                                                 coefficient("GB2", "i8z", 2, "gd8z", "Vy")}),
                                                         arc.expected()),
                                                {"      return", "      end"}}))));
  // Three rows of kBoundaryTerms for each of 2 x 2 pairs make 12 entries, again at three lines
  // each.
  EXPECT_EQ(arc.expected().size(), 12u * 3);
  EXPECT_TRUE(contains_block(
      run.console,
      concat({coefficient_question("GB2", Blank::kDefaultToZero), arc.questions(), {shown(247)}})));

  // The restart choices and the jump that the user may activate.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({kSteadyStateHead,
                                                        framed(24),
                                                        {"      NSTEPS = 15"},
                                                        framed(201),
                                                        {"      SYMM = .FALSE."},
                                                        framed(27),
                                                        {"      FDIFF = .FALSE."},
                                                        integral_counts(0, 0),
                                                        {"      ndel = 0"},
                                                        framed(48),
                                                        {"      RESTRT = .TRUE."},
                                                        framed(97),
                                                        {"      GRIDID = .FALSE."},
                                                        framed(254)}))));
  // The jump stays a comment line between the deallocation and the reading of the restart file.
  // Its label, 78755, is one below 78756, the first label used by the output menu.
  EXPECT_TRUE(
      contains_block(run.main_f, merged({"      deallocate (iwrk8z,rwrk8z)",
                                         comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                         "C      IF (.NOT.NCON8Z) GO TO 78755",
                                         comment("   *******read from restart file to array ures8z")})));

  // A cross-section along Y at one X, then the stress field of U and V.
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, comment("   *******1D CROSS-SECTION PLOTS"), "78758 continue"),
                 merged(concat({
                     {comment("   *******1D CROSS-SECTION PLOTS")},
                     framed(257),
                     {"      IVAR =          4", comment("   Y IS VARIABLE"), "      ics8z = 2"},
                     framed(270),
                     {"      NXVALS =          1"},
                     element("XCROSS(1) =", "0.5"),
                     kAllSavedSets,
                     {comment(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"},
                     framed(126),
                     {"      UMIN = 0.0", "      UMAX = 0.0"},
                     title_lines(""),
                     saved_set_loop(dbl, 78757),
                     {"      do 78756 ixv8z=1,nxvals", "      call  tdpzx(xcross(ixv8z),xa,xb,nx,ix8z)",
                      "      call  tdplp(ics8z,ivar,tout8z,nsave,xout8z,yout8z,inrg8z,nx,ny,uou",
                      "     &t,neqn,title,umin,umax,ix8z,jy8z,is8z)", "78756 continue", "78757 continue",
                      comment("   *******STRESS FIELD PLOT")},
                     stress_field_plot(dbl, kAllSavedSets, 78758),
                 }))));
  // Two unknowns with three quantities each give IVAR the range 1 to 6; the answer 4 is the first
  // quantity of the second unknown, V. S = 3 is refused and asked again, and the 2 that follows
  // leads to message 270.
  EXPECT_TRUE(
      contains_block(run.console, concat({{shown(255), integer_prompt("in the range 0 to 6"), shown(257)},
                                          integer_question("IVAR", "in the range 1 to 6"),
                                          {shown(268), integer_prompt("in the range 1 to 2"),
                                           refused_integer("in the range 1 to 2"), shown(270)}})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(272)},
                                                  integer_question("IVAR11", "in the range 1 to 6"),
                                                  integer_question("IVAR22", "in the range 1 to 6"),
                                                  integer_question("IVAR12", "in the range 1 to 6")})));
  // The names of the coefficients carry the equation's number.
  EXPECT_TRUE(contains_block(run.console, concat({{"      Replace V for postprocessing?"},
                                                  element_question("UPRINT(2) =", Blank::kDefault),
                                                  {"      Replace A2 for postprocessing?"},
                                                  element_question("APRINT(2) =", Blank::kDefault),
                                                  {"      Replace B2 for postprocessing?"},
                                                  element_question("BPRINT(2) =", Blank::kDefault)})));
  EXPECT_TRUE(contains_block(run.main_f, merged(output_modification_heading(dbl, kCommon, {"U", "V"}, 1))));
}

// A nonlinear problem without positive arcs writes the Jacobian of the
// model block commented out, without a question.
TEST(TwoDGalerkin, ModelBlockOfPositiveArcsHoldsTheJacobianAsModels) {
  DriverSandbox sandbox(numbered_catalog());
  // No derivative is given a value, but the table is still needed: its session answers the nine
  // questions that one unknown brings in pdes8z.
  const JacobianTable pde{kPdeTerms, {"U"}, "yd8z", {}};
  // Used only for its expected lines. Its session is never added to the dialogue, because no
  // question about GB may be asked.
  const JacobianTable models{kBoundaryTerms, {"U"}, "gd8z", {}};
  Dialogue d;
  d.problem = Session().integer("1").yes_no("n").expression("5");
  d.fdiff = Session().yes_no("n");
  d.jacobian = pde.session();
  // Without a restart there is no second question, so a single "no" ends the step and GRIDID is
  // written as .TRUE. unasked.
  d.initial_values = Session().expression("").yes_no("n");
  d.free_arcs = Session().yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());
  // The condition and its Jacobian share one model block for positive arcs, under message 243.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,ktri,s,x,y,t)"),
                         merged(concat({unit_lines(free_conditions_heading(false, kCommon, {"U"})),
                                        model_arc("POSITIVE", 243,
                                                  free_branches(coefficient("GB", "i8z", 1, "gd8z", ""),
                                                                models.expected(false))),
                                        {"      return", "      end"}}))));
  // With one equation the names carry no number. GB.U is also the start of GB.Ux and GB.Uy, so
  // this one search rules out all three derivatives.
  EXPECT_FALSE(contains(run.console, "GB.U"));
  // No restart: the comment on GRIDID.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({framed(48),
                     {"      RESTRT = .FALSE.",
                      comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                      "      GRIDID = .TRUE."}}))));
}

}  // namespace
}  // namespace vasko::testing
