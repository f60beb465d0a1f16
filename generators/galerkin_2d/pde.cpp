// The PDE subroutine pdes8z: integrals, point sources, the coefficients F,
// A and B of every equation and their Jacobian.
#include <string>

#include "dialogue/prompts.h"
#include "dialogue/run_state.h"
#include "generators/galerkin_2d/galerkin_2d_problem.h"
#include "generators/galerkin_2d/galerkin_2d_terms.h"
#include "sections/coefficients.h"
#include "sections/galerkin.h"
#include "sections/unknown_bindings.h"
#include "writer/writers.h"

namespace vasko {

namespace {

// The main program declares arrays of these names, xd0(ndelmx) and yd0(ndelmx), one for each space
// coordinate.
constexpr std::string_view kPositions[] = {"XD0", "YD0"};

// Each unknown's value and derivatives, and its derivative along the
// outward normal.
void write_bindings_with_normal_derivative(ProgramText& program, const UnknownNames& names, int neqn) {
  for (int k = 1; k <= neqn; ++k) {
    // The binding comes first because the next line uses the x and y derivatives it names. For an
    // unknown U that line reads Unorm = Ux*normx + Uy*normy, behind the six blanks of fixed-form
    // Fortran.
    write_unknown_binding(program, names, k, kTwoDGalerkinBindings);
    const std::string& u = names[k].text;
    program.write_line("      " + u + "norm = " + u + "x*normx + " + u + "y*normy");
  }
}

}  // namespace

void write_pde_subroutine(RunState& state, const TwoDGalerkinProblem& p) {
  // The bindings stay empty because after_bindings writes them itself, each with its normal
  // derivative; filling in both would bind every unknown twice. Here uu8z has the quantity as its
  // first index, while gb8z declares it with the unknown first.
  write_pde_heading(
      state, p,
      {.heading = "subroutine pdes8z(yd8z,i8z,j8z,kint8z,idel8z,jdel8z,x,y,ktri,t)",
       .ndelmx = true,
       .comments = {"   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values",
                    "   of UI,UIx,UIy from the previous iteration or time step"},
       .declarations = {"common/dtdp4/un8z(3,neqnmx),uu8z(3,neqnmx)", "common/dtdp17/normx,normy,iarc",
                        "double precision normx,normy,delamp(ndelmx,neqnmx)"},
       .bindings = {},
       .after_bindings = [&] {
         write_bindings_with_normal_derivative(state.program, state.answers.unknowns, p.neqn);
       }});
  ask_integrals(state, {.help_message = 208 + p.group()});
  ask_boundary_integrals(state, 212 + p.group());
  ask_point_sources(state, p,
                    {.question_message = 216,
                     .positions_message = 217,
                     .amplitudes_message = 218,
                     .positions = kPositions,
                     .separators = true});
  // The order F, A, B fixes the numbering that the Jacobian table repeats. For equation 2, A is
  // i8z = 3*2-1 = 5, and its derivative by Ux of unknown 1 has j8z = 3*1-1 = 2.
  ask_pde_coefficients(state, p,
                       {.messages = {.steady_state = 223, .time_dependent = 227, .eigenvalue = 219},
                        .names = kTwoDGalerkinCoefficients,
                        .mode = CoefficientMode::kDefaultZero,
                        .gui_markers = false,
                        .eigenvalue_routine = "dtdpza",
                        .solution_rows = 3,
                        .jacobian = kTwoDGalerkinPdeTerms});
}

}  // namespace vasko
