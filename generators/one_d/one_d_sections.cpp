#include "generators/one_d/one_d_sections.h"

#include <ostream>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "run/line_reader.h"
#include "sections/closing.h"
#include "sections/output_menu.h"
#include "sections/postprocessor.h"
#include "sections/problem.h"
#include "sections/solver_call.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

constexpr std::string_view kFunctionNameLetters = "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyz";

void write_label_line(RunState& state, int label) { write_line(state, int_field(label, 5) + " continue"); }

void ask_output_points(RunState& state) {
  switch_output(state, Output::MainF);
  show_message(state, kShownAndCopied, 115);
  const long long points = ask_integer(state, " ", kOpenLow, kOpenHigh);
  // A negative answer asks for the points in a FORTRAN block instead.
  write_line(state, "      PARAMETER (NX = " + int_field(points >= 1 ? points : -points, 10) + ")");
  switch_output(state, Output::MainScratch);
  if (points >= 1) {
    show_message(state, kShownAndCopied, 117);
    comment(state, "   defaults for xa,xb");
    statement(state, "xa = xgrid(1)");
    statement(state, "xb = xgrid(nxgrid)");
    comment(state, "   DEFINE XA,XB IMMEDIATELY BELOW:");
    ask_expression(state, "XA", false);
    ask_expression(state, "XB", false);
    statement(state, "call dtdpx1(nx,xa,xb,hx8z,xout8z,npts8z)");
  } else {
    statement(state, "npts8z = nx+1");
    show_message(state, kShownAndCopied, 116);
    ask_fortran_block(state, 0, " ");
  }
}

void write_post_processing_hooks(RunState& state, const OneDProblem& p) {
  write_convergence_jumps(state, p.type.kind, p.type.linear, p.loop_label);
  comment(state, "   *******read from restart file to array ures8z");
  comment(state, precision_form(state, " call dtdpr1(1,xres8z,nxp8z,ures8z,neqn)"));
  comment(state, "   *******write array ures8z back to restart file");
  comment(state, precision_form(state, " call dtdpr1(2,xres8z,nxp8z,ures8z,neqn)"));
  write_postprocessor_call(state, "call postpr(tout8z,nsave,xout8z,nx,uout,neqn)");
}

// Which saved solutions an output option covers.
void ask_saved_set(RunState& state, ProblemKind kind) {
  if (kind == ProblemKind::kTimeDependent) {
    show_message(state, kShownAndCopied, 123);
    for (auto text : {"ISET1 = 0", "ISET2 = NSAVE", "ISINC = 1"}) statement(state, text);
    for (auto name : {"ISET1", "ISET2", "ISINC"}) ask_expression(state, name, false);
  } else {
    for (auto text : {"ISET1 = 1", "ISET2 = NSAVE", "ISINC = 1"}) statement(state, text);
  }
}

void ask_output_variable(RunState& state, const OneDProblem& p, const OneDTail& tail) {
  show_message(state, kShownAndCopied, tail.output_message_base + p.group);
  ask_integer(state, "IVAR", 1, 2 * p.neqn);
}

void loop_over_saved_set(RunState& state, int label) {
  statement(state, "call dtdprx(tout8z,nsave,iset1,iset2,isinc)");
  write_line(state, "      do " + int_field(label, 5) + " is8z=iset1,iset2,isinc");
}

void write_tabular_output(RunState& state, const OneDProblem& p, const OneDTail& tail) {
  comment(state, "   *******TABULAR OUTPUT");
  ask_output_variable(state, p, tail);
  statement(state, "ivara8z = mod(ivar-1,2)+1");
  statement(state, "ivarb8z = (ivar-1)/2+1");
  ask_saved_set(state, p.type.kind);
  ask_plot_title(state);
  const int label = next_label(state);
  loop_over_saved_set(state, label);
  statement(state, "call dtdp1d(xout8z,uout(0,ivara8z,ivarb8z,is8z),npts8z,title,tout8z(is8z))");
  write_label_line(state, label);
}

void write_line_plots(RunState& state, const OneDProblem& p, const OneDTail& tail) {
  comment(state, "   *******LINE PLOTS");
  ask_output_variable(state, p, tail);
  show_message(state, kShown, 124);
  const int axis = ask_integer(state, " ", 1, p.type.kind == ProblemKind::kTimeDependent ? 2 : 1);
  if (axis == 1) {
    comment(state, "   X IS VARIABLE");
    statement(state, "ics8z = 1");
    ask_saved_set(state, p.type.kind);
  } else {
    comment(state, "   T IS VARIABLE");
    statement(state, "ics8z = 2");
    show_message(state, kShownAndCopied, 125);
    const int crossings = ask_integer(state, "NXVALS", 1, 100);
    ask_elements(state, "XCROSS", 1, crossings, true);
  }
  comment(state, " ");
  statement(state, "alow = amin8z(ivar)");
  statement(state, "ahigh = amax8z(ivar)");
  ask_plot_range(state, 126);
  ask_plot_title(state);
  const int label = next_label(state);
  if (axis == 1) {
    loop_over_saved_set(state, label);
  } else {
    statement(state, "is8z = 0");
    write_line(state, "      do " + int_field(label, 5) + " ixv8z=1,nxvals");
    statement(state, "call dtdpzy(xcross(ixv8z),xout8z,nx,ix8z)");
  }
  statement(state, "call dtdpzp(ics8z,ivar,tout8z,nsave,xout8z,nx,uout,neqn,title,umin,umax,ix8z,is8z)");
  write_label_line(state, label);
}

void write_surface_plot(RunState& state, const OneDProblem& p, const OneDTail& tail) {
  comment(state, "   *******SURFACE PLOT");
  ask_output_variable(state, p, tail);
  show_message(state, kShownAndCopied, 127);
  statement(state, "VLON = 45.0");
  statement(state, "VLAT = 45.0");
  ask_expression(state, "VLAT", false);
  ask_expression(state, "VLON", false);
  ask_plot_range(state, 60);
  ask_plot_title(state);
  statement(state, "call dtdpzd(xout8z,tout8z,uout,nx,nsave,title,neqn,ivar,vlon,vlat,umin,umax)");
}

void ask_output_options(RunState& state, const OneDProblem& p, const OneDTail& tail) {
  const bool time_dependent = p.type.kind == ProblemKind::kTimeDependent;
  for (;;) {
    show_message(state, kShown, 118);
    switch (ask_integer(state, " ", 0, time_dependent ? 3 : 2)) {
      case 0:
        return;
      case 1:
        write_tabular_output(state, p, tail);
        break;
      case 2:
        write_line_plots(state, p, tail);
        break;
      default:
        write_surface_plot(state, p, tail);
        break;
    }
  }
}

std::vector<TemplateLine> postprocessor_example_tail() {
  return {
      {CommentStyle::kDormantStatement, " write (lud,78754) nx"},
      {CommentStyle::kDormantLabelled, "78754 format (i8)"},
      {CommentStyle::kDormantStatement, " do 78755 i=0,nx"},
      {CommentStyle::kDormantStatement, "    write (lud,78760) xout(i)"},
      {CommentStyle::kDormantLabelled, "78755 continue"},
      {CommentStyle::kDormantStatement, " do 78759 l=0,nsave0"},
      {CommentStyle::kDormantStatement, "    write (lud,78760) tout(l)"},
      {CommentStyle::kDormantStatement, "    do 78758 ieq=1,neqn"},
      {CommentStyle::kDormantStatement, "    do 78757 ider=1,2"},
      {CommentStyle::kDormantStatement, "    do 78756 i=0,nx"},
      {CommentStyle::kDormantStatement, "       write (lud,78760) uout(i,ider,ieq,l)"},
      {CommentStyle::kDormantLabelled, "78756    continue"},
      {CommentStyle::kDormantLabelled, "78757    continue"},
      {CommentStyle::kDormantLabelled, "78758    continue"},
      {CommentStyle::kDormantLabelled, "78759 continue"},
      {CommentStyle::kDormantLabelled, "78760 format (e16.8)"},
  };
}

// A six-character function name whose first character is a letter that
// does not imply an integer.
std::string ask_function_name(RunState& state) {
  for (;;) {
    state.console_out << " Function name =\n";
    const Answer answer = read_answer(state, 6);
    if (!answer.blank && kFunctionNameLetters.find(answer.text[0]) != std::string_view::npos) {
      return answer.text;
    }
    state.console_out << "|---- Illegal function name, re-enter in columns 1-6\n";
  }
}

void write_user_function(RunState& state) {
  show_message(state, kShown, 129);
  const std::string name = ask_function_name(state);
  write_line(state, "");
  write_line(state, "");
  write_line(state, "      function " + name + "(x)");
  write_implicit(state);
  show_message(state, kShownAndCopied, 130);
  ask_parameter(state, "NWORK", 5, kOpenHigh);
  statement(state, "dimension work(nwork)");
  statement(state, "character*40 fname");
  statement(state, state.double_precision ? "data work(1) /0.0d0/" : "data work(1) /0.0/");
  show_message(state, kShownAndCopied, 131);
  ask_title(state, "FNAME", true);
  show_message(state, kShownAndCopied, 132);
  statement(state, "ISET = 1");
  ask_expression(state, "ISET", false);
  show_message(state, kShownAndCopied, 133);
  ask_integer(state, "KDEG", 1, 3);
  // The rule must not touch the user's own name.
  write_line(state, "      " + name + precision_form(state, " = dtdp1e(fname,iset,work,nwork,kdeg,x)"));
  statement(state, "return");
  statement(state, "end");
}

void ask_user_functions(RunState& state) {
  show_message(state, kShown, 128);
  if (!ask_yes_no(state)) return;
  do {
    write_user_function(state);
    show_message(state, kShown, 134);
  } while (ask_yes_no(state));
}

}  // namespace

int ask_x_grid(RunState& state, int message, int min_points, bool gui_markers) {
  switch_output(state, Output::MainScratch);
  show_message(state, kShownAndCopied, message);
  statement(state, "call dtdpwx(xgrid,nxgrid,0)");
  switch_output(state, Output::MainF);
  write_comment(state, CommentStyle::kBoxComment, "NXGRID = number of X-grid lines");
  write_gui_marker_if(state, gui_markers);
  const int points = ask_parameter(state, "NXGRID", min_points, kOpenHigh);
  switch_output(state, Output::MainScratch);
  comment(state, "   XGRID DEFINED");
  write_gui_marker_if(state, gui_markers);
  ask_expression(state, "XGRID(1)", true);
  ask_elements(state, "XGRID", 2, points - 1, false);
  write_gui_marker_if(state, gui_markers);
  ask_expression(state, "XGRID(NXGRID)", true);
  statement(state, "call dtdpwx(xgrid,nxgrid,1)");
  return points;
}

void ask_restart_choice(RunState& state) {
  show_message(state, kShownAndCopied, 48);
  if (ask_yes_no(state)) {
    statement(state, "RESTRT = .TRUE.");
    show_message(state, kShownAndCopied, 97);
    write_flag(state, "GRIDID", ask_yes_no(state));
  } else {
    statement(state, "RESTRT = .FALSE.");
    comment(state, "GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART");
    statement(state, "GRIDID = .TRUE.");
  }
}

void write_one_d_work_arrays(RunState& state) {
  write_work_array_parameters(state);
  statement(state, "PARAMETER (NXP8Z=1001,KDEG8Z=1)");
}

void write_one_d_tail(RunState& state, const OneDProblem& p, const OneDTail& tail) {
  if (tail.work_arrays) write_one_d_work_arrays(state);
  ask_output_points(state);
  write_nsave(state, p.type.kind);
  write_workspace_and_solver(
      state, tail.sizing_call,
      [&state] {
        comment(state, "   *******DRAW GRID POINTS?");
        statement(state, "PLOT = .TRUE.");
      },
      tail.solver_call);
  write_post_processing_hooks(state, p);
  ask_output_options(state, p, tail);
  write_dummy_routines(state, tail.dummy_routines);
  write_postprocessor_template(
      state,
      {.heading = "subroutine postpr(tout,nsave,xout,nx,uout,neqn)",
       .dimensions = {"dimension xout(0:nx),tout(0:nsave)", "dimension uout(0:nx,2,neqn,0:nsave)"},
       .layout_comments = {tail.layout_first, tail.layout_second, "  (possibly as modified by UPRINT,..)",
                           "  at the point XOUT(I)", "  at time/iteration TOUT(L)."},
       .example_tail = postprocessor_example_tail(),
       .plot_writer = tail.plot_writer});
  offer_user_block(state);
  ask_user_functions(state);
  finish_program(state, p.loop_label);
}

}  // namespace vasko
