/*
 * Builds both sides of a one-dimensional run: the answers to type, and the program lines and
 * console text to expect. The opening and closing answers each have a console counterpart that
 * lists the prompts in the same order, so a change to a question must be made in both. The program
 * pieces follow each other in main.f, from the head through the grid and output points to the
 * table.
 */
#include "tests/support/one_d_text.h"

namespace vasko::testing {

// The blank expression answers the NPROB question, and the blank name after BETA answers the
// second name prompt and ends the parameters.
Session one_d_opening(OneDMethod method) {
  return Session()
      .yes_no("n")
      .integer("1")
      .integer(method == OneDMethod::kGalerkin ? "1" : "2")
      .yes_no("n")
      .expression("")
      .parameter_name("BETA")
      .expression("0.5")
      .parameter_name("")
      .yes_no("n");
}

// The menu prompt is answered twice: "1" chooses the table, which then asks for IVAR and TITLE,
// and "0" leaves the menu.
Session one_d_closing(int ivar, const std::string& title) {
  return Session()
      .integer("10")
      .expressions({"", ""})
      .integer("1")
      .integer(std::to_string(ivar))
      .title(title)
      .integer("0")
      .yes_no("n")
      .yes_no("n");
}

Lines one_d_program_head(OneDMethod method) {
  // A method other than kGalerkin counts as collocation, here as in the "1" or "2" of
  // one_d_opening; a third method would need both choices extended.
  const std::string title = method == OneDMethod::kGalerkin
                                ? "*** 1D PROBLEM SOLVED (GALERKIN METHOD) ***"
                                : "*** 1D PROBLEM SOLVED (COLLOCATION METHOD) ***";
  return concat({kBanner,
                 {comment(title)},
                 framed(kOneDPrecisionMessage),
                 {implicit_statement(false), "      parameter (neqnmx=  99)"}});
}

Lines one_d_unit_grid() {
  return concat({framed(kOneDGridMessage),
                 {"      call  tdpwx(xgrid,nxgrid,0)", comment("   XGRID DEFINED")},
                 assignment("XGRID(1) =", "0.0"),
                 assignment("XGRID(NXGRID) =", "1.0"),
                 {"      call  tdpwx(xgrid,nxgrid,1)"}});
}

Lines one_d_output_points_saved_every_nout() {
  return concat({one_d_output_points(false),
                 {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS"), "      NOUT = NSTEPS"}});
}

Lines one_d_table_to_the_end(const std::string& output_message, int ivar, const std::string& title) {
  return concat({one_d_restart_hints_and_postprocessor_call(false),
                 {comment("   *******TABULAR OUTPUT")},
                 framed(output_message),
                 one_d_table_of_the_saved_set(false, ivar, title),
                 kMainProgramEnd});
}

Lines one_d_console_opening(const Lines& before_parameters) {
  return concat({{kYesNo, integer_prompt("in the range 0 to 3"), integer_prompt("in the range 1 to 2")},
                 {shown(kOneDPrecisionMessage), kYesNo},
                 expression_question("NPROB", Blank::kDefault),
                 before_parameters,
                 {kParameterNameQuestion, "  BETA   =", kExpressionBar, kParameterNameQuestion},
                 {kYesNo},
                 {shown(kOneDGridMessage)}});
}

Lines one_d_console_closing(const std::string& output_message) {
  return concat({{integer_prompt("")},
                 expression_question("XA", Blank::kDefault),
                 expression_question("XB", Blank::kDefault),
                 {integer_prompt("in the range 0 to 2"), shown(output_message)},
                 integer_question("IVAR", "in the range 1 to 2"),
                 title_question("TITLE", Blank::kDefault),
                 {integer_prompt("in the range 0 to 2")},
                 {kYesNo, kYesNo}});
}

}  // namespace vasko::testing
