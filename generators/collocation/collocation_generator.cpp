/*
 * Runs the dialogue for a collocation problem and writes the FORTRAN program that solves it.
 * generate_collocation calls the steps in a fixed order: the geometry record supplies the
 * statements, message numbers and limits that differ between geometries, while the problem record
 * collects answers that later steps read. Output scopes direct the text to the main-program
 * scratch, the subprogram scratch or main.f, so consecutive questions can fill different parts of
 * the program. The names of unknowns and parameters travel through the state's answers.
 */
#include "generators/collocation/collocation_generator.h"

#include <cctype>
#include <string>
#include <vector>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "sections/boundary_conditions.h"
#include "sections/closing.h"
#include "sections/coefficients.h"
#include "sections/grids.h"
#include "sections/initial_values.h"
#include "sections/opening.h"
#include "sections/output_modification.h"
#include "sections/output_points.h"
#include "sections/postprocessor.h"
#include "sections/problem_type.h"
#include "sections/program_units.h"
#include "sections/solver_call.h"
#include "sections/user_functions.h"
#include "writer/fortran_format.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

// Indexed from 0 while P1, P2, P3 count from 1, so Z is at index 2. A geometry can therefore have
// at most three coordinates.
constexpr std::string_view kCoordinateLetters = "XYZ";

// "P1", "P2", "P3" and "p1", ...
std::string coordinate(int c) { return "P" + std::to_string(c); }
std::string lower_coordinate(int c) { return "p" + std::to_string(c); }

// The template with every "@" replaced by the unknown's name.
std::string with_name(std::string_view pattern, std::string_view name) {
  // The inserted name is not scanned again. With the name V, "@x" becomes "Vx", and a pattern
  // without "@" comes back unchanged.
  std::string text;
  for (char ch : pattern) {
    if (ch == '@') {
      text += name;
    } else {
      text += ch;
    }
  }
  return text;
}

// Statements of the geometry set apart by a blank comment.
void write_set_apart(ProgramText& program, const std::vector<std::string_view>& statements) {
  if (statements.empty()) return;
  comment(program, " ");
  for (auto text : statements) statement(program, text);
}

// Only the dimensions, the solution's common block and the settings come from the geometry; the
// declarations between them do not depend on it.
void write_declarations(ProgramText& program, const CollocationGeometry& g) {
  statement(program, g.dimensions);
  comment(program, " dimension xres8z(nxp8z),yres8z(nyp8z),zres8z(nzp8z),");
  comment(program, "& ures8z(neqn,nxp8z,nyp8z,nzp8z)");
  write_allocatable_declarations(program);
  statement(program,
            "logical linear,crankn,noupdt,nodist,fillin,evcmpx,adapt,plot,lsqfit,fdiff,solid,econ8z,ncon8z,"
            "restrt,gridid");
  for (auto block :
       {"common/dtdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
        "common/dtdp15/ evlr8z,ev0r,evli8z,ev0i,evcmpx", "common/dtdp16/ p8z,evr8z(50),evi8z(50)",
        "common/dtdp19/ toler(neqnmx),adapt", "common/dtdp30/ econ8z,ncon8z", "common/dtdp45/ perdc(neqnmx)",
        "common/dtdp46/ eps8z,cgtl8z,npmx8z,itype,near8z", "common/dtdp52/ nxa8z,nya8z,nza8z,kd8z",
        "common/dtdp53/ work8z(nxp8z*nyp8z*nzp8z+9)", "common/dtdp64/ amin8z(4*neqnmx),amax8z(4*neqnmx)"}) {
    // FORTRAN matches common blocks between program units by name and storage order, so a member
    // moved or dropped here would shift the ones after it.
    statement(program, block);
  }
  statement(program, g.solution_common);
  for (auto text : g.settings) statement(program, text);
}

// The names the user defines in tran8z for ITRANS = 3: the coordinates,
// then for each coordinate its derivatives by P1..Pn, then its second
// derivatives (X11, X12, ..., X22, ...).
std::vector<std::vector<std::string>> transformation_groups(int n) {
  // Group 0 holds the coordinates, and the two loops below append n groups each, 2n + 1 in total.
  // For n = 2 the result is X,Y; X1,X2; Y1,Y2; X11,X12,X22; Y11,Y12,Y22.
  std::vector<std::vector<std::string>> groups(1);
  for (int c = 0; c < n; ++c) groups[0].emplace_back(1, kCoordinateLetters[c]);
  for (int c = 0; c < n; ++c) {
    // The reference lasts only until the next emplace_back, which may move the vector's storage,
    // so each pass takes a new one.
    std::vector<std::string>& group = groups.emplace_back();
    for (int d = 1; d <= n; ++d) group.push_back(kCoordinateLetters[c] + std::to_string(d));
  }
  for (int c = 0; c < n; ++c) {
    std::vector<std::string>& group = groups.emplace_back();
    for (int d = 1; d <= n; ++d) {
      // Starting at d names each mixed derivative once: n = 3 gives 11, 12, 13, 22, 23 and 33, six
      // names per coordinate.
      for (int e = d; e <= n; ++e)
        group.push_back(kCoordinateLetters[c] + std::to_string(d) + std::to_string(e));
    }
  }
  return groups;
}

// "X,Y,Z": the subject of the FORTRAN block before the coordinates.
std::string coordinate_list(int n) {
  std::string list;
  for (int c = 0; c < n; ++c) list += (c > 0 ? "," : "") + std::string(1, kCoordinateLetters[c]);
  return list;
}

// Writes the transformation subprogram and returns ITRANS. Only 3 and -3 ask the user for
// definitions: 3 for the coordinates with their first and second derivatives, -3 for the
// coordinates alone. The caller must have the subprogram output open, since nothing here selects
// one.
int write_coordinate_transformation(RunState& state, const CollocationGeometry& g) {
  ProgramText& program = state.program;
  begin_subprogram(program, g.transformation_heading);
  statement(program, g.transformation_common);
  write_parameter_common(program, state.answers.parameters);
  show_message(state, kShownAndCopied, g.messages.transformation);
  // A refused value stays in the subprogram as an earlier assignment; the value returned is the
  // last one written and so the one in force.
  const int itrans = ask_integer_except(state, "ITRANS", -3, 3, g.refused_transformations);
  const std::string coordinates = coordinate_list(g.coordinates);
  const auto groups = transformation_groups(g.coordinates);
  if (itrans == 3) {
    ask_fortran_block(state, BlockOffer::kOnRequest, coordinates + ",X1,...");
    for (std::size_t k = 0; k < groups.size(); ++k) {
      if (k > 0) write_separator(state);
      for (const std::string& name : groups[k]) ask_expression(state, name, Blank::kRefused);
    }
  } else if (itrans == -3) {
    ask_fortran_block(state, BlockOffer::kOnRequest, coordinates);
    for (const std::string& name : groups[0]) {
      write_gui_marker(state);
      ask_expression(state, name, Blank::kRefused);
    }
  }
  write_set_apart(program, g.transformation_statements);
  end_program_unit(program);
  return itrans;
}

// Goes over the coordinates three times, so that the calls of one stage stay together and the
// questions fall between the stages. The line counts are kept because a count of 1 later makes the
// faces of that coordinate degenerate.
void ask_grids(RunState& state, const CollocationGeometry& g, CollocationProblem& p) {
  ProgramText& program = state.program;
  show_message(state, kShownAndCopied, g.messages.grids);
  for (int c = 1; c <= g.coordinates; ++c) write_grid_call(program, coordinate(c), GridStage::kBeforeLines);
  for (int c = 1; c <= g.coordinates; ++c) {
    p.grid_lines[static_cast<std::size_t>(c - 1)] =
        ask_grid_lines(state, {.coordinate = coordinate(c), .fewest = 1, .gui_markers = true});
  }
  write_set_apart(program, g.grid_statements);
  for (int c = 1; c <= g.coordinates; ++c) write_grid_call(program, coordinate(c), GridStage::kAfterLines);
}

// The answer matters only through the assignment that ask_integer writes, so the returned value is
// dropped.
void ask_linear_solver(RunState& state) {
  show_message(state, kShownAndCopied, 282);
  ask_integer(state, "ISOLVE", 1, RunState::kCollocationSolverChoices);
}

// The local names of the derivatives of unknown k by x, y, z, from one
// library call whose argument list ends with `volume`.
void write_derivative_call(ProgramText& program, const UnknownNames& names, const CollocationGeometry& g,
                           int k, std::string_view volume) {
  // The call is left open at the comma. The geometry's lines continue it, and volume, attached to
  // the last of them, closes the parenthesis, so at least one derivative line is needed.
  statement(program, "call dtdpcc(" + std::string(g.point_arguments) + ",");
  for (std::size_t l = 0; l < g.derivative_lines.size(); ++l) {
    std::string line = with_name(g.derivative_lines[l], names[k].text);
    if (l + 1 == g.derivative_lines.size()) line += volume;
    program.write_line(line);
  }
}

// Builds one subprogram from the heading, the derivatives of each unknown, the integrands with
// their scaling and the PDE coefficients. The derivatives are written first because the user's
// expressions may refer to them by name.
void write_pde_subroutine(RunState& state, const CollocationGeometry& g, const CollocationProblem& p) {
  ProgramText& program = state.program;
  write_pde_heading(
      state, p,
      {.heading = g.pde_heading,
       .comments = {"   un8z(1,I),un8z(2,I),... hold the (rarely used) values",
                    "   of UI,UI1,... from the previous iteration or time step"},
       .declarations = {"common /dtdp5x/un8z(10,neqnmx)", g.norm_common, g.norm_declaration,
                        "dimension uu8z(10,neqnmx)"},
       .bindings = g.pde_bindings,
       .after_common = g.after_parameter_common,
       .after_bindings = [&] {
         statement(program, g.point_call);
         statement(program, g.normal_call);
         for (int k = 1; k <= p.neqn; ++k) {
           // dvol and darea are the names the integrand scaling below multiplies by, so the two
           // places must agree.
           write_derivative_call(program, state.answers.unknowns, g, k, "dvol,darea)");
           program.write_line(with_name(g.normal_derivative_line, state.answers.unknowns[k].text));
         }
       }});
  ask_integrals(state, {.help_message = g.messages.integrals + p.group(), .gui_markers = true});
  ask_boundary_integrals(state, g.messages.boundary_integrals + p.group());
  // The integrands are given per unit of volume and of area.
  statement(program, "if (kint8z.gt.0) yd8z = yd8z*dvol");
  // The sign of kint8z tells volume from boundary integrands, so at most one factor is applied,
  // and a kint8z of 0 leaves yd8z as it is.
  statement(program, "if (kint8z.lt.0) yd8z = yd8z*darea");
  // The 10 rows match the first extent of uu8z(10,neqnmx) declared in the heading.
  ask_pde_coefficients(state, p,
                       {.messages = g.messages.coefficients, .solution_rows = 10, .jacobian = g.pde_terms});
}

// Each coordinate is periodic for some values of IPERDC; the
// two-dimensional generator refuses the values that would name a third.
bool is_periodic(int iperdc, int c) {
  // The periodic coordinates of IPERDC = 0..7.
  static constexpr std::string_view kPeriodic[] = {"", "1", "2", "3", "12", "13", "23", "123"};
  // The index must lie in 0..7. For IPERDC = 5 the entry is "13", so coordinates 1 and 3 are
  // periodic and 2 is not.
  return kPeriodic[iperdc].find(static_cast<char>('0' + c)) != std::string_view::npos;
}

// A face is periodic with its coordinate, else degenerate when the
// coordinate has a single grid line.
FaceKind face_kind(const CollocationProblem& p, int c) {
  // Periodicity is tested first, so a periodic coordinate with a single grid line still counts as
  // periodic.
  if (is_periodic(p.periodic, c)) return FaceKind::kPeriodic;
  return p.grid_lines[static_cast<std::size_t>(c - 1)] == 1 ? FaceKind::kDegenerate : FaceKind::kAsked;
}

// Needs the grid line counts and IPERDC already in p, since they decide the kind of each face, and
// the names of the unknowns for the derivative statements.
void write_boundary_conditions(RunState& state, const CollocationGeometry& g, const CollocationProblem& p) {
  ProgramText& program = state.program;
  std::vector<std::string_view> after_common = {"none = dtdplx(2)"};
  after_common.insert(after_common.end(), g.after_parameter_common.begin(), g.after_parameter_common.end());
  write_boundary_heading(
      state, p,
      {.heading = g.boundary_heading,
       .dimension = "dimension uu8z(10,neqnmx)",
       .comments = {"   un8z(1,I),un8z(2,I),... hold the (rarely used) values",
                    "   of UI,UI1,... from the previous iteration or time step"},
       .declarations = {"common /dtdp5x/ un8z(10,neqnmx)", g.norm_common, g.boundary_norm_declaration},
       .after_common = after_common,
       .bindings = g.boundary_bindings,
       .after_bindings =
           [&] {
             statement(program, g.point_call);
             statement(program, g.normal_call);
             for (int k = 1; k <= p.neqn; ++k) {
               // This line ends inside the argument list, so boundary_derivative_line has to
               // continue it directly.
               statement(program, "call dtdpcb(");
               program.write_line(with_name(g.boundary_derivative_line, state.answers.unknowns[k].text));
               program.write_line(with_name(g.normal_derivative_line, state.answers.unknowns[k].text));
             }
           },
       .message = g.messages.boundary_conditions + p.group()});
  // Faces 2c-1 and 2c lie at the first and the last line of coordinate c.
  for (int face = 1; face <= 2 * g.coordinates; ++face) {
    // Integer division maps faces 1 and 2 to coordinate 1, 3 and 4 to 2, 5 and 6 to 3. The message
    // number follows the face: 313 for face 1, 318 for face 6.
    write_boundary_face(state, p, {.name = "G", .jacobian = g.boundary_terms},
                        {.guard = face_guard(face),
                         .kind = face_kind(p, (face + 1) / 2),
                         .message = 312 + face,
                         .periodicity = p.periodic,
                         .block_subject = "the boundary conditions (on this face only)"});
  }
  end_program_unit(program);
}

// UPRINT and one array per first derivative.
std::span<const PrintReplacement> replacements(int n) {
  // Static storage is required, because the returned span still points into this array after the
  // function has ended.
  static constexpr PrintReplacement kReplacements[] = {
      {"", "UPRINT"}, {"x", "UXPRINT"}, {"y", "UYPRINT"}, {"z", "UZPRINT"}};
  // The first entry is the solution itself, hence n + 1: two coordinates give UPRINT, UXPRINT and
  // UYPRINT. n must not exceed 3.
  return std::span(kReplacements).first(static_cast<std::size_t>(n) + 1);
}

void write_output_modification(RunState& state, const CollocationGeometry& g, const CollocationProblem& p) {
  ProgramText& program = state.program;
  const auto arrays = replacements(g.coordinates);
  std::string define = "   DEFINE ";
  for (const PrintReplacement& r : arrays) define += std::string(r.array) + "(*),";
  // Turns the last comma into the blank before "HERE:", as in "DEFINE
  // UPRINT(*),UXPRINT(*),UYPRINT(*) HERE:".
  define.back() = ' ';
  // The argument types select the section's function of the same name, so this is not a recursive
  // call.
  write_output_modification(
      state,
      {.heading = g.output_modification_heading,
       .declarations = {g.output_modification_dimension},
       .after_common = g.after_parameter_common,
       .bindings = g.pde_bindings,
       .after_bindings =
           [&] {
             statement(program, g.point_call);
             for (int k = 1; k <= p.neqn; ++k) {
               write_derivative_call(program, state.answers.unknowns, g, k, "dvol8z,dare8z)");
               // The first derivatives as the library computed them, unless replaced below.
               for (const PrintReplacement& r : arrays.subspan(1)) {
                 // For unknown 2 named V and the suffix x this assigns Vx to uxprint(2). The loop
                 // starts at the second array because UPRINT has no derivative suffix.
                 program.write_line("      u" + std::string(r.suffix) + "print(" + int_field(k, 2) +
                                    ") = " + state.answers.unknowns[k].text + std::string(r.suffix));
               }
             }
           },
       .message = g.messages.output_modification + p.group(),
       .define_comment = define + "HERE:",
       .replacements = arrays},
      p.neqn);
}

void write_work_arrays(ProgramText& program, const CollocationGeometry& g) {
  for (auto text : g.before_work_arrays) statement(program, text);
  write_work_array_parameters(program);
  statement(program, g.work_array_sizes);
}

// NP1 (at least 1), NP2 (0 for output points of the user's own) and NP3,
// which must then be 0 too; into "main.f".
void ask_output_grid_size(RunState& state, const CollocationGeometry& g, CollocationProblem& p) {
  show_message(state, kShownAndCopied, g.messages.output_grid);
  for (int c = 1; c <= g.coordinates; ++c) {
    int low = c == 2 ? 0 : 1;
    int high = kOpenHigh;
    // NP2 was stored by the previous pass, so the coordinates must be asked in ascending order.
    // Setting both bounds to 0 leaves 0 as the only answer accepted.
    if (c == 3 && p.output_intervals[1] == 0) low = high = 0;
    p.output_intervals[static_cast<std::size_t>(c - 1)] =
        ask_parameter(state, "NP" + std::to_string(c), low, high);
  }
}

// The regular output grid between limits that default to the grid's ends,
// or the user's own points.
void ask_output_points(RunState& state, const CollocationGeometry& g, const CollocationProblem& p) {
  ProgramText& program = state.program;
  if (p.output_intervals[1] == 0) {
    ask_output_points_in_block(state, "npts8z = np1+1", g.messages.user_points);
    if (g.user_point_fill.empty()) return;
    // Drawn once and used twice, since the do statement and its closing continue line must carry
    // the same label.
    const int label = program.next_label();
    program.write_line("      do " + int_field(label, 5) + " i8z=0,np1");
    statement(program, g.user_point_fill);
    write_continue_line(program, label);
    return;
  }
  std::string names;
  std::string define = "   DEFINE ";
  std::vector<std::string> defaults;
  std::vector<std::string> bounds;
  // For two coordinates the loop yields the names p1a,p1b,p2a,p2b, the text P1A,P1B,P2A,P2B and
  // defaults such as p1a = p1grid(1) and p1b = p1grid(np1grid), which are the first and last grid
  // lines.
  for (int c = 1; c <= g.coordinates; ++c) {
    const std::string p_c = lower_coordinate(c);
    names += (c > 1 ? "," : "") + p_c + "a," + p_c + "b";
    define += coordinate(c) + "A," + coordinate(c) + "B" + (c < g.coordinates ? "," : " ");
    defaults.push_back(p_c + "a = " + p_c + "grid(1)");
    defaults.push_back(p_c + "b = " + p_c + "grid(n" + p_c + "grid)");
    bounds.push_back(coordinate(c) + "A");
    bounds.push_back(coordinate(c) + "B");
  }
  const std::string defaults_comment = "   defaults for " + names;
  const std::string define_comment = define + "IMMEDIATELY BELOW:";
  ask_output_grid(state, {.message = g.messages.output_limits,
                          .defaults_comment = defaults_comment,
                          .defaults = {defaults.begin(), defaults.end()},
                          .define_comment = define_comment,
                          .bounds = {bounds.begin(), bounds.end()},
                          .grid_call = g.output_grid_call});
}

void write_solver_call(RunState& state, const CollocationGeometry& g, const CollocationProblem& p) {
  ProgramText& program = state.program;
  write_nsave(state, p.type.kind);
  write_workspace_and_solver(
      program, "call dtdpqx(np1grid,np2grid,np3grid,isolve,neqn,ii8z,ir8z,iperdc)",
      [&program] {
        comment(program, "   *******DRAW GRID LINES?");
        statement(program, "PLOT = .TRUE.");
      },
      g.solver_call);
}

// The jumps that skip post-processing, the restart hints and the call of
// the user's postprocessor.
void write_post_processing_hooks(ProgramText& program, const CollocationGeometry& g,
                                 const CollocationProblem& p) {
  // The two groups of jumps enclose the restart hints and the postprocessor call. Both take the
  // label that write_problem_loop returned, so they refer to the same loop.
  write_convergence_jumps(program, p.type.kind, p.type.linear, p.loop_label, CallSide::kBeforeCall,
                          g.eigenvalue_jump);
  write_restart_hints(program, "dtdpr3", "xres8z,nxp8z,yres8z,nyp8z,zres8z,nzp8z,ures8z,neqn");
  write_postprocessor_call(program, g.postprocessor_call);
  write_convergence_jumps(program, p.type.kind, p.type.linear, p.loop_label, CallSide::kAfterCall,
                          g.eigenvalue_jump);
}

// axis8z stays open for the definitions the output menu adds.
void open_axis_function(ProgramText& program, const GlobalParameters& parameters,
                        const CollocationGeometry& g) {
  // No end is written here, so no other subprogram may be started in the scratch output before
  // close_axis_function has run.
  begin_subprogram(program, g.axis_heading);
  if (g.axis_parameter_common) write_parameter_common(program, parameters);
  statement(program, g.point_call);
  statement(program, g.coordinate_call);
  for (auto text : g.axis_body) statement(program, text);
}

// No end_program_unit follows, so axis_closing itself has to finish the unit.
void close_axis_function(ProgramText& program, const CollocationGeometry& g) {
  for (auto text : g.axis_closing) statement(program, text);
}

}  // namespace

void generate_collocation(RunState& state, const CollocationGeometry& g) {
  ProgramText& program = state.program;
  CollocationProblem p;
  write_opening(state, {.title = g.title});
  {
    // The scope object lives until the end of its block, so the braces set how far the choice of
    // output reaches; a call moved across them would write elsewhere.
    const OutputScope main_program = program.write_to(Output::MainScratch);
    write_declarations(program, g);
    p.loop_label = write_problem_loop(state);
    ask_global_parameters(state, {.message = g.messages.global_parameters, .gui_marker = true},
                          g.parameter_rules);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    p.itrans = write_coordinate_transformation(state, g);
  }
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    ask_grids(state, g, p);
    ask_linear_solver(state);
    p.type =
        ask_problem_type(state, {.crank_nicolson_message = 65, .gui_markers = true, .write_linear = true});
    p.neqn = ask_number_of_equations(state, g.messages.unknown_names, g.unknown_rules);
    // Depends on two earlier answers: whether the problem is linear and whether a transformation
    // was chosen, that is, ITRANS other than 0.
    p.fdiff = ask_finite_difference_jacobian(state, p.type.linear, p.itrans != 0);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    // Must follow the counting and naming of the unknowns, because the derivative calls are
    // written once per unknown with its name.
    write_pde_subroutine(state, g, p);
    write_initial_value_function(state, p,
                                 {.heading = g.initial_value_heading,
                                  .statements = {g.point_call, g.coordinate_call},
                                  .messages = g.messages.initial_values,
                                  .gui_markers = true,
                                  .least_squares_fit = true,
                                  .gridid_message = 307});
  }
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    // Asked before the boundary conditions, which take the kind of each face from it.
    p.periodic = ask_periodicity(state, {.message = g.messages.periodicity,
                                         .highest = g.highest_periodicity,
                                         .refused = g.refused_periodicities});
    // Also stored in the answers under P1, P2 and so on, where code that holds only the state can
    // read it.
    for (int c = 1; c <= g.coordinates; ++c)
      state.answers.coordinates[coordinate(c)].periodic = is_periodic(p.periodic, c);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    write_boundary_conditions(state, g, p);
    write_output_modification(state, g, p);
  }
  {
    const OutputScope main_f = program.write_to(Output::MainF);
    write_work_arrays(program, g);
    // The NP2 stored here decides which branch ask_output_points takes in the next block.
    ask_output_grid_size(state, g, p);
  }
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    ask_output_points(state, g, p);
    write_solver_call(state, g, p);
    write_post_processing_hooks(program, g, p);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    // Opened before the output menu and closed after it, so that definitions the menu sends to the
    // subprogram scratch fall inside this function.
    open_axis_function(program, state.answers.parameters, g);
  }
  {
    const OutputScope main_program = program.write_to(Output::MainScratch);
    g.output_menu(state, p);
  }
  {
    const OutputScope subprograms = program.write_to(Output::SubScratch);
    close_axis_function(program, g);
    // fb8z is a function and needs a value, so its body sets 0; the two subroutines have nothing
    // to return.
    write_dummy_routines(program, {{"subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", ""},
                                   {"subroutine dis8z(x,y,ktri,triden,shape)", ""},
                                   {"function fb8z(i8z,iarc8z,ktri,s,x,y,t)", "fb8z = 0"}});
    write_postprocessor_template(program, state.answers.parameters, g.postprocessor);
    offer_user_block(state);
    ask_user_functions(state, g.user_functions);
  }
  finish_program(state, p.loop_label);
}

}  // namespace vasko
