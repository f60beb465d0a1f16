/*
 * Writes the program text that one-dimensional generators share, asking the user for values on the
 * way. Questions and the lines holding their answers are produced together, so the order of calls
 * fixes both the dialogue and the program. Text goes to "main.f", the main-program scratch or the
 * subprogram scratch, and an OutputScope selects one until its block ends. Declarations and the X
 * grid come first; write_one_d_tail then adds output points, solver call, output menu and
 * subprograms.
 */
#include "generators/one_d/one_d_sections.h"

#include <functional>
#include <span>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/closing.h"
#include "sections/grids.h"
#include "sections/opening.h"
#include "sections/output_menu.h"
#include "sections/output_points.h"
#include "sections/postprocessor.h"
#include "sections/program_units.h"
#include "sections/solver_call.h"
#include "sections/user_functions.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// Two output quantities per unknown: U and Ux (or A).
constexpr int kQuantities = 2;

// NX into "main.f", then the points into the main program.
void ask_output_points(RunState& state) {
  ProgramText& program = state.program;
  // The inner scope diverts just the NX dialogue to "main.f". It must close before the points are
  // asked, or their statements would land there too.
  program.expect(Output::MainScratch);
  long long points = 0;
  {
    const OutputScope main_f = program.write_to(Output::MainF);
    show_message(state, kShownAndCopied, 115);
    // The sign carries a choice and the size is NX: 20 gives NX = 20 and the grid questions, -20
    // gives NX = 20 and a FORTRAN block, and 0 takes the block path with NX = 0.
    points = ask_integer(state, " ", kOpenLow, kOpenHigh);
    // A negative answer asks for the points in a FORTRAN block instead.
    program.write_line("      PARAMETER (NX = " + int_field(points >= 1 ? points : -points, 10) + ")");
  }
  if (points >= 1) {
    ask_output_grid(state, {.message = 117,
                            .defaults_comment = "   defaults for xa,xb",
                            .defaults = {"xa = xgrid(1)", "xb = xgrid(nxgrid)"},
                            .define_comment = "   DEFINE XA,XB IMMEDIATELY BELOW:",
                            .bounds = {"XA", "XB"},
                            .grid_call = "call dtdpx1(nx,xa,xb,hx8z,xout8z,npts8z)"});
  } else {
    // Output points are numbered from 0 to NX, so NX = 20 gives 21 of them. This branch has no
    // dtdpx1 call to receive npts8z, hence the assignment.
    ask_output_points_in_block(state, "npts8z = nx+1", 116);
  }
}

// The jumps use the label that finish_program gets later, so both refer to the same loop. The
// postpr arguments must match the heading in write_one_d_tail by position, as FORTRAN requires.
void write_post_processing_hooks(ProgramText& program, const GeneratorState& p) {
  write_convergence_jumps(program, p.type.kind, p.type.linear, p.loop_label);
  write_restart_hints(program, "dtdpr1", "xres8z,nxp8z,ures8z,neqn");
  write_postprocessor_call(program, "call postpr(tout8z,nsave,xout8z,nx,uout,neqn)");
}

void ask_output_variable(RunState& state, const GeneratorState& p, const OneDTail& tail) {
  ask_output_variable(state, {.message = tail.output_message_base + p.group(), .quantities = kQuantities},
                      p.neqn);
}

// Writes one plot request as a loop around a single dtdpzp call. The loop runs over saved sets
// when X is the axis and over X crossings when T is; both forms share one label, closed after the
// call.
void write_line_plots(RunState& state, const GeneratorState& p, const OneDTail& tail) {
  ProgramText& program = state.program;
  comment(program, "   *******LINE PLOTS");
  ask_output_variable(state, p, tail);
  show_message(state, kShown, 124);
  // Without time dependence the range is 1 to 1, so the T branch cannot be reached.
  const int axis = ask_integer(state, " ", 1, p.type.kind == ProblemKind::kTimeDependent ? 2 : 1);
  if (axis == 1) {
    comment(program, "   X IS VARIABLE");
    statement(program, "ics8z = 1");
    ask_saved_set(state, p.type.kind);
  } else {
    comment(program, "   T IS VARIABLE");
    statement(program, "ics8z = 2");
    show_message(state, kShownAndCopied, 125);
    const int crossings = ask_integer(state, "NXVALS", 1, 100);
    ask_elements(state, "XCROSS", 1, crossings, Blank::kRefused, within_output_bounds(state, "X"));
  }
  write_variable_range(program);
  ask_plot_range(state, 126);
  ask_plot_title(state);
  const int label = program.next_label();
  if (axis == 1) {
    write_saved_set_loop(program, label);
  } else {
    statement(program, "is8z = 0");
    // Six leading blanks keep clear of the columns that fixed-form FORTRAN reserves for labels and
    // continuation marks. NXVALS = 3 runs the dtdpzp call three times.
    program.write_line("      do " + int_field(label, 5) + " ixv8z=1,nxvals");
    statement(program, "call dtdpzy(xcross(ixv8z),xout8z,nx,ix8z)");
  }
  statement(program, "call dtdpzp(ics8z,ivar,tout8z,nsave,xout8z,nx,uout,neqn,title,umin,umax,ix8z,is8z)");
  write_continue_line(program, label);
}

void write_surface_plot(RunState& state, const GeneratorState& p, const OneDTail& tail) {
  comment(state.program, "   *******SURFACE PLOT");
  ask_output_variable(state, p, tail);
  ask_view_angles(state);
  ask_plot_range(state, 60);
  ask_plot_title(state);
  statement(state.program, "call dtdpzd(xout8z,tout8z,uout,nx,nsave,title,neqn,ivar,vlon,vlat,umin,umax)");
}

// The lambdas capture by reference, so the options are usable only while this function runs. The
// labels values agree with the plot writers: write_line_plots calls next_label once,
// write_surface_plot not at all.
void ask_output_options(RunState& state, const GeneratorState& p, const OneDTail& tail) {
  // The surface plot runs along T: only time-dependent problems have it.
  const OutputOption options[] = {
      {.write = [&] {
         // FORTRAN stores the first subscript contiguously, so passing the element at point 0
         // gives dtdp1d the values for points 0 to NX in sequence.
         write_tabular_output(state, p,
                              {.message = tail.output_message_base + p.group(), .quantities = kQuantities},
                              "call dtdp1d(xout8z,uout(0,ivara8z,ivarb8z,is8z),npts8z,title,"
                              "tout8z(is8z))");
       },
       .labels = 1},
      {.write = [&] { write_line_plots(state, p, tail); }, .labels = 1},
      {.write = [&] { write_surface_plot(state, p, tail); }, .labels = 0}};
  const bool time_dependent = p.type.kind == ProblemKind::kTimeDependent;
  // The list is cut from its end, which relies on the surface plot standing last. An option for
  // steady problems too must go before it, with both counts raised.
  ask_output_menu(state, 118, std::span(options).first(time_dependent ? 3 : 2));
}

// Example code that postpr carries as comments. The labels tie DO, CONTINUE, WRITE and FORMAT
// lines together, so changing one means changing its partners. The point index runs fastest, then
// ider, ieq and l, following the subscripts of uout.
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

}  // namespace

void write_one_d_declarations(ProgramText& program, std::string_view dimension, std::string_view logicals,
                              std::initializer_list<std::span<const std::string_view>> common_blocks) {
  program.expect(Output::MainScratch);
  statement(program, dimension);
  comment(program, " dimension xres8z(nxp8z),ures8z(neqn,nxp8z)");
  write_allocatable_declarations(program);
  statement(program, logicals);
  for (std::span<const std::string_view> run : common_blocks) {
    for (std::string_view block : run) statement(program, block);
  }
  // A named constant cannot stand in a COMMON block, so the sizes are copied into variables. With
  // the parameters of write_one_d_work_arrays nxa8z becomes 1001 and kd8z 1; NX = 20 makes nx18z
  // 21. As executable statements these must follow the declarations.
  for (auto text : {"pi = 4.0*atan(1.d0)", "nxa8z = nxp8z", "nx18z = nx+1", "kd8z = kdeg8z"}) {
    statement(program, text);
  }
}

int ask_x_grid(RunState& state, const XGrid& grid) {
  ProgramText& program = state.program;
  program.expect(Output::MainScratch);
  show_message(state, kShownAndCopied, grid.message);
  write_grid_call(program, "X", GridStage::kBeforeLines);
  const int points = ask_grid_lines(
      state, {.coordinate = "X", .fewest = grid.fewest_points, .gui_markers = grid.gui_markers});
  write_grid_call(program, "X", GridStage::kAfterLines);
  return points;
}

void write_one_d_work_arrays(ProgramText& program) {
  write_work_array_parameters(program);
  // NXP8Z also sizes a common block: work8z(nxp8z+3) gets 1004 elements.
  statement(program, "PARAMETER (NXP8Z=1001,KDEG8Z=1)");
}

void write_one_d_tail(RunState& state, const GeneratorState& p, const OneDTail& tail) {
  ProgramText& program = state.program;
  // Writing these PARAMETER lines twice would define the constants twice, so a generator that has
  // already written them must clear work_arrays.
  if (tail.work_arrays) {
    const OutputScope main_f = program.write_to(Output::MainF);
    write_one_d_work_arrays(program);
  }
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    ask_output_points(state);
    write_nsave(state, p.type.kind);
    write_workspace_and_solver(
        program, tail.sizing_call,
        [&program] {
          comment(program, "   *******DRAW GRID POINTS?");
          statement(program, "PLOT = .TRUE.");
        },
        tail.solver_call);
    write_post_processing_hooks(program, p);
    ask_output_options(state, p, tail);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_dummy_routines(program, tail.dummy_routines);
    // The uout dimensions repeat those in common block dtdp75. Change both together, or postpr
    // would address the wrong elements.
    write_postprocessor_template(
        program, state.answers.parameters,
        {.heading = "subroutine postpr(tout,nsave,xout,nx,uout,neqn)",
         .dimensions = {"dimension xout(0:nx),tout(0:nsave)", "dimension uout(0:nx,2,neqn,0:nsave)"},
         .layout_comments = {tail.layout_first, tail.layout_second, "  (possibly as modified by UPRINT,..)",
                             "  at the point XOUT(I)", "  at time/iteration TOUT(L)."},
         .example_tail = postprocessor_example_tail(),
         .plot_writer = tail.plot_writer});
    offer_user_block(state);
    ask_user_functions(state, {.name_message = 129,
                               .arguments = "(x)",
                               .work_message = 130,
                               .min_work = 5,
                               .fname_message = 131,
                               .library_call = " = dtdp1e(fname,iset,work,nwork,kdeg,x)"});
  }
  // Runs after the scopes have closed, because it ends the main program and merges the scratch
  // outputs.
  finish_program(state, p.loop_label);
}

}  // namespace vasko
