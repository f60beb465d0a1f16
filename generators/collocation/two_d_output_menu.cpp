#include "generators/collocation/two_d_output_menu.h"

#include <functional>
#include <span>
#include <string_view>

#include "dialogue/run_state.h"
#include "generators/collocation/output_options.h"
#include "sections/cross_sections.h"
#include "sections/output_menu.h"
#include "writer/writers.h"

namespace vasko {

namespace {

// Three output quantities per unknown (the value and the derivatives by x
// and y), whose ranges the library keeps among four per unknown.
constexpr OutputVariables kVariables = {
    .message = 327, .quantities = 3, .range = RangeIndex::kFourPerUnknown};

// The names of P1 and P2 in the cross-section pieces.
constexpr CrossSectionCoordinate kCoordinates[] = {{.name = "P1", .loop = "ixv8z", .index = "ix8z"},
                                                   {.name = "P2", .loop = "jyv8z", .index = "jy8z"}};

// A plot of one variable over the output grid: what it asks after the
// variable, and its library call over the saved set.
struct GridPlot {
  std::string_view comment;
  void (*ask_options)(RunState& state, const CollocationProblem& p, const OutputVariables& v);
  std::string_view call;
};

constexpr GridPlot kSurfacePlots = {
    "   *******SURFACE PLOTS", ask_surface_options,
    "call dtdplo(p1out8z,p2out8z,p3out8z,uout(0,0,ivara8z,ivarb8z,is8z),np1,np2,0,3,ix8z,"
    "jy8z,0,title,vlon,vlat,umin,umax,tout8z(is8z))"};

constexpr GridPlot kContourPlots = {
    "   *******CONTOUR PLOTS", ask_contour_options,
    "call dtdpln(uout(0,0,ivara8z,ivarb8z,is8z),np1,np2,0,p1a,p1b,p2a,p2b,zr8z,zr8z,3,ix8z,jy8z,0,"
    "title,umin,umax,nodist,fillin,tout8z(is8z),"
    "zr8z,zr8z,zr8z,zr8z,2,ical8z)"};

void write_grid_plot(RunState& state, const CollocationProblem& p, const GridPlot& plot) {
  comment(state.program, plot.comment);
  ask_variable(state, p, kVariables);
  plot.ask_options(state, p, kVariables);
  write_saved_set_output(state.program, plot.call);
}

void write_vector_plots(RunState& state, const CollocationProblem& p) {
  comment(state.program, "   *******VECTOR PLOTS");
  ask_vector_options(state, p, kVariables, 331, {"IVAR1", "IVAR2"});
  ask_plot_title(state);
  write_saved_set_output(
      state.program,
      "call dtdplq(uout(0,0,ivar1a8z,ivar1b8z,is8z),uout(0,0,ivar2a8z,ivar2b8z,is8z),uout(0,0,4,1,is8z),"
      "np1,np2,0,p1a,p1b,p2a,p2b,zr8z,zr8z,3,ix8z,jy8z,0,"
      "title,vr1mag,vr2mag,zr8z,zr8z,nodist,tout8z(is8z),"
      "zr8z,zr8z,zr8z,zr8z,2,ical8z)");
}

// Plots along P1 or P2 on lines where the other is constant, or against T
// (the library's choice 4, as in three dimensions) at points where both are.
constexpr CrossSectionPlots kOneDCrossSectionPlots = {
    .coordinates = kCoordinates,
    .variable_message = kVariables.message,
    .quantities = kVariables.quantities,
    .axis_question = 335,
    .call =
        "call dtdppx(ics8z,ivar8z,tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,np2,0,uout,neqn,title,"
        "umin,umax,ix8z,jy8z,0,is8z)",
    .split = true,
    .range = kVariables.range,
    .time_code = 4};

}  // namespace

void ask_two_d_output_menu(RunState& state, CollocationProblem& p) {
  state.program.expect(Output::MainScratch);
  const OutputOption options[] = {
      {.write = [&] {
         write_tabular_output(
             state, p, {.message = kVariables.message + p.group(), .quantities = kVariables.quantities},
             "call dtdprc(p1out8z,p2out8z,uout(0,0,ivara8z,ivarb8z,is8z),npts8z,title,tout8z(is8z))");
       },
       .labels = 1},
      {.write = [&] { write_grid_plot(state, p, kSurfacePlots); }, .labels = 1},
      {.write = [&] { write_grid_plot(state, p, kContourPlots); }, .labels = 1},
      {.write = [&] { write_vector_plots(state, p); }, .labels = 1},
      {.write = [&] { write_one_d_cross_section_plots(state, p, kOneDCrossSectionPlots); },
       .labels = cross_section_plot_labels(kOneDCrossSectionPlots)},
  };
  // Output points of the user's own give tables only.
  ask_output_menu(state, 326, std::span(options).first(p.output_intervals[1] == 0 ? 1 : 5));
}

}  // namespace vasko
