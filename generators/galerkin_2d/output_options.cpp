// The menu of output options: tables and plots of the saved solutions, each
// a loop over them around one library call.
#include <functional>
#include <span>
#include <string>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "generators/galerkin_2d/galerkin_2d_problem.h"
#include "sections/cross_sections.h"
#include "sections/output_menu.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// Three output quantities per unknown: U, A and B.
constexpr int kQuantities = 3;

// The names of X and Y in the cross-section pieces.
constexpr CrossSectionCoordinate kCoordinates[] = {{.name = "X", .loop = "ixv8z", .index = "ix8z"},
                                                   {.name = "Y", .loop = "jyv8z", .index = "jy8z"}};

// The head of an option of one variable: its comment, IVAR over the
// quantities of every unknown with its split, and the saved solutions.
void begin_option(RunState& state, const TwoDGalerkinProblem& p, std::string_view heading) {
  comment(state.program, heading);
  ask_output_variables(state, {.message = 256 + p.group(), .quantities = kQuantities}, p.neqn, {"IVAR"});
  ask_saved_set(state, p.type.kind);
}

void write_tabular_output(RunState& state, const TwoDGalerkinProblem& p) {
  begin_option(state, p, "   *******TABULAR OUTPUT");
  ask_plot_title(state);
  write_saved_set_output(
      state.program,
      "call dtdpr(xout8z,yout8z,uout(0,0,ivara8z,ivarb8z,is8z),npts8z,inrg8z,title,tout8z(is8z))");
}

void write_surface_plot(RunState& state, const TwoDGalerkinProblem& p) {
  begin_option(state, p, "   *******SURFACE PLOT");
  ask_view_angles(state);
  write_variable_range(state.program);
  ask_plot_range(state, 126);
  ask_plot_title(state);
  write_saved_set_output(
      state.program,
      "call dtdpld(xout8z,yout8z,uout(0,0,ivara8z,ivarb8z,is8z),nx,ny,inrg8z,title,vlon,vlat,"
      "umin,umax,tout8z(is8z))");
}

void write_contour_plot(RunState& state, const TwoDGalerkinProblem& p) {
  ProgramText& program = state.program;
  begin_option(state, p, "   *******CONTOUR PLOT");
  ask_distortion(state);
  write_variable_range(program);
  ask_plot_range(state, 261);
  show_message(state, kShownAndCopied, 262);
  write_flag(program, "FILLIN", ask_yes_no(state.console));
  ask_plot_title(state);
  write_saved_set_output(
      program,
      "call dtdplg(uout(0,0,ivara8z,ivarb8z,is8z),nx,ny,xa,ya,hx8z,hy8z,inrg8z,xbd8z,ybd8z,nbd8z,"
      "title,umin,umax,nodist,fillin,tout8z(is8z))");
}

void write_vector_field_plot(RunState& state, const TwoDGalerkinProblem& p) {
  comment(state.program, "   *******VECTOR FIELD PLOT");
  ask_output_variables(state, {.message = 263 + p.group(), .quantities = kQuantities}, p.neqn,
                       {"IVARX", "IVARY"});
  ask_saved_set(state, p.type.kind);
  ask_distortion(state);
  ask_vector_scale(state, "ivarx", "ivary");
  ask_plot_title(state);
  write_saved_set_output(state.program,
                         "call dtdpla(uout(0,0,ivarxa8z,ivarxb8z,is8z),"
                         "uout(0,0,ivarya8z,ivaryb8z,is8z),nx,ny,xa,ya,hx8z,"
                         "hy8z,inrg8z,xbd8z,ybd8z,nbd8z,title,vr1mag,vr2mag,"
                         "nodist,tout8z(is8z))");
}

// Plots along X or Y on lines where the other is constant, or against T at
// points where both are.
constexpr CrossSectionPlots kCrossSectionPlots = {
    .coordinates = kCoordinates,
    .variable_message = 256,
    .quantities = kQuantities,
    .axis_question = 268,
    .call =
        "call dtdplp(ics8z,ivar,tout8z,nsave,xout8z,yout8z,inrg8z,nx,ny,uout,neqn,title,"
        "umin,umax,ix8z,jy8z,is8z)"};

void write_stress_field_plot(RunState& state, const TwoDGalerkinProblem& p) {
  ProgramText& program = state.program;
  comment(program, "   *******STRESS FIELD PLOT");
  ask_output_variables(state, {.message = 271 + p.group(), .quantities = kQuantities}, p.neqn,
                       {"IVAR11", "IVAR22", "IVAR12"});
  ask_saved_set(state, p.type.kind);
  ask_distortion(state);
  comment(program, " ");
  write_magnitude(program, "a11m8z", "ivar11");
  write_magnitude(program, "a22m8z", "ivar22");
  write_magnitude(program, "a12m8z", "ivar12");
  statement(program, "astrmx = max(a11m8z,a22m8z)+a12m8z");
  ask_limits(state, 275, {"STRMAX"});
  ask_plot_title(state);
  write_saved_set_output(program,
                         "call dtdplb(uout(0,0,ivar11a8z,ivar11b8z,is8z),"
                         "uout(0,0,ivar22a8z,ivar22b8z,is8z),"
                         "uout(0,0,ivar12a8z,ivar12b8z,is8z),"
                         "nx,ny,xa,ya,hx8z,hy8z,inrg8z,xbd8z,ybd8z,nbd8z,"
                         "title,nodist,strmax,tout8z(is8z))");
}

}  // namespace

void ask_output_options(RunState& state, const TwoDGalerkinProblem& p) {
  state.program.expect(Output::MainScratch);
  const OutputOption options[] = {
      {.write = [&] { write_tabular_output(state, p); }, .labels = 1},
      {.write = [&] { write_surface_plot(state, p); }, .labels = 1},
      {.write = [&] { write_contour_plot(state, p); }, .labels = 1},
      {.write = [&] { write_vector_field_plot(state, p); }, .labels = 1},
      {.write = [&] { write_one_d_cross_section_plots(state, p, kCrossSectionPlots); },
       .labels = cross_section_plot_labels(kCrossSectionPlots)},
      {.write = [&] { write_stress_field_plot(state, p); }, .labels = 1},
  };
  // Only tables when the user gives the output points; the stress field
  // needs two unknowns at least.
  const std::size_t offered = p.ny == 0 ? 1 : (p.neqn == 1 ? 5 : 6);
  ask_output_menu(state, 255, std::span(options).first(offered));
}

}  // namespace vasko
