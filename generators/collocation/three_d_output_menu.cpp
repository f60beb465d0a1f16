/*
 * Runs the output menu of the three-dimensional generator: it asks what to print or plot and
 * writes the Fortran that does it. The plot functions ask for variables, saved solutions and
 * settings, then write loops around a library call. The answers reach that call through Fortran
 * variables of agreed names such as ivara8z, ics8z and is8z, so prompts and call texts have to
 * match. Cross-section plots first settle a CrossSection, whose direction later chooses the loop.
 * Contour and vector plots share a plot number in CollocationProblem, which ties the main program
 * to axis8z.
 */
#include "generators/collocation/three_d_output_menu.h"

#include <functional>
#include <span>
#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "generators/collocation/output_options.h"
#include "sections/cross_sections.h"
#include "sections/output_menu.h"
#include "sections/program_units.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// Four output quantities per unknown: the value and the derivatives by x, y, z.
constexpr OutputVariables kVariables = {.message = 381, .quantities = 4};

struct CrossSection {
  int direction = 1;  // the coordinate held constant
  // Stays 0 when the questions leave ITPLOT out; 2 calls for the user's own axes.
  int itplot = 0;
};

// What the plots on cross-sections ask about them.
struct CrossSectionQuestions {
  bool gui_markers = false;  // before the values and before the user's axes
  bool asks_itplot = false;  // ITPLOT and, with ITPLOT = 2, the user's own axes
};
constexpr CrossSectionQuestions kSurfaceSections = {.gui_markers = true};
constexpr CrossSectionQuestions kContourSections = {.gui_markers = true, .asks_itplot = true};
constexpr CrossSectionQuestions kVectorSections = {.asks_itplot = true};

// The names of P1, P2 and P3 in the cross-section pieces.
constexpr CrossSectionCoordinate kCoordinates[] = {{.name = "P1", .loop = "ixv8z", .index = "ix8z"},
                                                   {.name = "P2", .loop = "jyv8z", .index = "jy8z"},
                                                   {.name = "P3", .loop = "kzv8z", .index = "kz8z"}};

// Indexed by direction - 1, like kCoordinates, so the two tables have to keep the same order.
const char* const kDirectionComments[] = {
    "   P1 = CONSTANT CROSS-SECTIONS", "   P2 = CONSTANT CROSS-SECTIONS", "   P3 = CONSTANT CROSS-SECTIONS"};

CrossSection ask_cross_section(RunState& state, const CrossSectionQuestions& questions) {
  CrossSection s;
  show_message(state, kShown, 388);
  // The range 1 to 3 keeps the lookups by direction - 1 inside their tables. It also selects the
  // messages: direction 2 shows 388 + 2 = 390 here, 391 + 2 = 393 for ITPLOT and 394 + 2 = 396 for
  // the user's axes.
  s.direction = ask_integer(state, " ", 1, 3);
  comment(state.program, kDirectionComments[s.direction - 1]);
  statement(state.program, "ics8z = " + std::to_string(s.direction));
  show_message(state, kShownAndCopied, 388 + s.direction);
  write_gui_marker_if(state, questions.gui_markers);
  ask_cross_section_values(state, kCoordinates[s.direction - 1]);
  if (questions.asks_itplot) {
    show_message(state, kShownAndCopied, 391 + s.direction);
    s.itplot = ask_integer(state, "ITPLOT", -1, 2);
  }
  return s;
}

// The plot calls pass all four limits whatever ITPLOT is, so they need a value even when the user
// defines no axes.
void write_axis_limits(ProgramText& program) {
  for (auto text : {"A1MIN = 0.0", "A1MAX = 0.0", "A2MIN = 0.0", "A2MAX = 0.0"}) statement(program, text);
}

// The plot number ical8z and, with ITPLOT = 2, the user's axes of this plot
// in axis8z and their ranges.
void ask_plot_axes(RunState& state, CollocationProblem& p, const CrossSection& s,
                   const CrossSectionQuestions& questions) {
  ProgramText& program = state.program;
  // Counted up before use, so a counter at 0 gives plot number 1. Contour and vector plots draw on
  // the same counter, which keeps their blocks in axis8z apart.
  const int plot = ++p.cross_section_plots;
  program.write_line("      ical8z = " + int_field(plot, 4));
  if (s.itplot != 2) {
    write_axis_limits(program);
    return;
  }
  {
    // The axis definitions go to the sub scratch output while this scope lives. The inner braces
    // end it early, so that the limits asked for below land in the main program again. The guard
    // ties a block to its plot: the third plot sets ical8z to 3 in the main program, and its block
    // here begins with a test for 3.
    const OutputScope axis_function = program.write_to(Output::SubScratch);
    program.write_line(std::string(16, ' ') + "if (ical8z.eq." + int_field(plot, 4) + ") then");
    show_message(state, kShownAndCopied, 394 + s.direction);
    ask_fortran_block(state, BlockOffer::kOnRequest, "A1 and A2");
    for (int l = 1; l <= 2; ++l) {
      write_gui_marker_if(state, questions.gui_markers);
      // The index doubles as the test value, so A2 defines axis8z for i8z = 2.
      ask_coefficient(state, {.name = "A",
                              .index = l,
                              .count = 2,
                              .test_value = l,
                              .target = "axis8z",
                              .mode = CoefficientMode::kRequired,
                              .index_variable = "i8z"});
    }
    statement(program, "          endif");
  }
  ask_limits(state, 398, {"A1MIN", "A1MAX", "A2MIN", "A2MAX"});
}

// Two labels, the outer one for the saved solutions, the inner one for the
// cross-sections; the plot call stands inside both.
void write_cross_section_plot(ProgramText& program, const CrossSection& s, std::string_view call) {
  // The span holds just the coordinate kept constant: direction 2 starts at index 1 and passes P2
  // with jyv8z and jy8z.
  write_cross_section_plot_loops(program, SavedSolutions::kOneByOne,
                                 std::span(kCoordinates).subspan(s.direction - 1, 1), call);
}

void write_contour_surface_plot(RunState& state, const CollocationProblem& p) {
  ProgramText& program = state.program;
  comment(program, "   *******CONTOUR SURFACE PLOT");
  ask_variable(state, p, kVariables);
  ask_saved_set(state, p.type.kind);
  ask_view_angles(state);
  show_message(state, kShownAndCopied, 385);
  // Written ahead of the question, so a blank answer leaves 4 in force and a typed expression
  // replaces it.
  statement(program, "NC = 4");
  ask_expression(state, "NC", Blank::kKeepsDefault);
  show_message(state, kShownAndCopied, 386);
  write_flag(program, "SOLID", ask_yes_no(state.console));
  write_variable_range(program);
  ask_plot_range(state, 387);
  ask_plot_title(state);
  write_saved_set_output(
      program,
      "call dtdpax(uout(0,0,0,ivara8z,ivarb8z,is8z),np1,np2,np3,p1a,p1b,p2a,p2b,p3a,p3b,vlon,vlat,title,nc,"
      "umin,umax,solid,tout8z(is8z))");
}

void write_cross_section_surface_plots(RunState& state, const CollocationProblem& p) {
  comment(state.program, "   *******CROSS-SECTION SURFACE PLOTS");
  ask_variable(state, p, kVariables);
  const CrossSection s = ask_cross_section(state, kSurfaceSections);
  ask_surface_options(state, p, kVariables);
  write_cross_section_plot(
      state.program, s,
      "call dtdplo(p1out8z,p2out8z,p3out8z,uout(0,0,0,ivara8z,ivarb8z,is8z),np1,np2,np3,ics8z,ix8z,"
      "jy8z,kz8z,title,vlon,vlat,umin,umax,tout8z(is8z))");
}

void write_cross_section_contour_plots(RunState& state, CollocationProblem& p) {
  comment(state.program, "   *******CROSS-SECTION CONTOUR PLOTS");
  ask_variable(state, p, kVariables);
  const CrossSection s = ask_cross_section(state, kContourSections);
  ask_plot_axes(state, p, s, kContourSections);
  ask_contour_options(state, p, kVariables);
  write_cross_section_plot(
      state.program, s,
      "call dtdpln(uout(0,0,0,ivara8z,ivarb8z,is8z),np1,np2,np3,p1a,p1b,p2a,p2b,p3a,p3b,ics8z,ix8z,jy8z,kz8z,"
      "title,umin,umax,nodist,fillin,tout8z(is8z),"
      "a1min,a1max,a2min,a2max,itplot,ical8z)");
}

void write_cross_section_vector_plots(RunState& state, CollocationProblem& p) {
  ProgramText& program = state.program;
  comment(program, "   *******CROSS-SECTION VECTOR PLOTS");
  const CrossSection s = ask_cross_section(state, kVectorSections);
  ask_plot_axes(state, p, s, kVectorSections);
  ask_vector_options(state, p, kVariables, 399, {"IVAR1", "IVAR2", "IVAR3"});
  comment(program, " ");
  // ask_vector_options scales just the first two components, so the third gets its own range here.
  // These lines have to follow that call, because they use the ivar3 it asks for.
  statement(program, "a3low = amin8z(ivar3)");
  statement(program, "a3high = amax8z(ivar3)");
  ask_limits(state, 403, {"VR3MIN", "VR3MAX"});
  ask_plot_title(state);
  write_cross_section_plot(program, s,
                           "call dtdplq(uout(0,0,0,ivar1a8z,ivar1b8z,is8z),"
                           "uout(0,0,0,ivar2a8z,ivar2b8z,is8z),"
                           "uout(0,0,0,ivar3a8z,ivar3b8z,is8z),"
                           "np1,np2,np3,p1a,p1b,p2a,p2b,p3a,p3b,ics8z,ix8z,jy8z,kz8z,"
                           "title,vr1mag,vr2mag,vr3min,vr3max,nodist,tout8z(is8z),"
                           "a1min,a1max,a2min,a2max,itplot,ical8z)");
}

// Plots along one coordinate on lines where the other two are constant, or
// against T at points where all three are.
constexpr CrossSectionPlots kOneDCrossSectionPlots = {
    .coordinates = kCoordinates,
    .variable_message = kVariables.message,
    .quantities = kVariables.quantities,
    .axis_question = 404,
    .call =
        "call dtdppx(ics8z,ivar,tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,np2,np3,uout,neqn,title,"
        "umin,umax,ix8z,jy8z,kz8z,is8z)"};

}  // namespace

// The order of the options matters, because the list is cut from the front: with
// output_intervals[1] equal to 0 just the first entry, the table, is offered, otherwise all six.
// The labels entry has to match the loops an option writes: 1 for a loop over the saved solutions,
// 2 when a loop over cross-sections is nested in it, and for the one-dimensional plots a number
// worked out from their description.
void ask_three_d_output_menu(RunState& state, CollocationProblem& p) {
  // The options write to the current output, so the main scratch output has to be in place before
  // the first question.
  state.program.expect(Output::MainScratch);
  // A cross-section plot loops over the saved solutions and the sections.
  const OutputOption options[] = {
      {.write = [&] {
         write_tabular_output(
             state, p, {.message = kVariables.message + p.group(), .quantities = kVariables.quantities},
             "call "
             "dtdpdx(p1out8z,p2out8z,p3out8z,uout(0,0,0,ivara8z,ivarb8z,is8z),npts8z,title,tout8z(is8z))");
       },
       .labels = 1},
      {.write = [&] { write_contour_surface_plot(state, p); }, .labels = 1},
      {.write = [&] { write_cross_section_surface_plots(state, p); }, .labels = 2},
      {.write = [&] { write_cross_section_contour_plots(state, p); }, .labels = 2},
      {.write = [&] { write_cross_section_vector_plots(state, p); }, .labels = 2},
      {.write = [&] { write_one_d_cross_section_plots(state, p, kOneDCrossSectionPlots); },
       .labels = cross_section_plot_labels(kOneDCrossSectionPlots)},
  };
  // Output points of the user's own give tables only.
  ask_output_menu(state, 380, std::span(options).first(p.output_intervals[1] == 0 ? 1 : 6));
}

}  // namespace vasko
