#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/prompts.h"
#include "sections/coefficients.h"
#include "sections/problem.h"
#include "sections/unknown_bindings.h"

namespace vasko {

struct RunState;

// The periodicity choice and the boundary routines: gb8z of the collocation
// generators, which ask the conditions G face by face (end point by end
// point in one dimension), and fb8z and gb8z of the Galerkin generators,
// which ask FB and GB endpoint by endpoint or arc by arc.

/// A generator's periodicity choice.
struct Periodicity {
  int message = 0;                    ///< explains IPERDC
  int highest = 0;                    ///< IPERDC is asked in 0..highest
  std::span<const int> refused = {};  ///< asked again after one of these
};

/// The periodicity message, the GUI marker and the integer prompt IPERDC,
/// into the main-program scratch output. Returns IPERDC.
int ask_periodicity(RunState& state, const Periodicity& periodicity);

/// The generator's own lines of gb8z up to its faces.
struct BoundaryHeading {
  std::string_view heading;                    ///< "subroutine gb8z(...)"
  std::string_view dimension = {};             ///< "dimension uu8z(3,neqnmx)"; none when empty
  std::vector<std::string_view> comments;      ///< what un8z holds
  std::vector<std::string_view> declarations;  ///< common blocks and declarations
  std::vector<std::string_view>
      after_common{};                     ///< right after the parameter-common line: "none = dtdplx(2)", ...
  std::span<const BindingForm> bindings;  ///< the names of the rows of uu8z
  BindingLayout layout = BindingLayout::kRowFirst;
  std::function<void()> after_bindings{};  ///< writes the generator's lines after the bindings
  int message = 0;                         ///< explains the conditions, already with +g; 0: none
};

/// gb8z up to its first face, into the subprogram scratch output: heading, implicit statement, the neqnmx
/// line, the dimension statement, comments and declarations, the parameter-common line and the statements
/// after it, the bindings and the lines after them, the default "gd8z = 0.0" and the message.
void write_boundary_heading(RunState& state, const GeneratorState& p, const BoundaryHeading& h);

/// The conditions a boundary routine defines at each of its places.
struct BoundaryConditions {
  std::string_view name;                                    ///< "G", "GB", "FB"
  std::string_view target = "gd8z";                         ///< "gd8z", "fb8z"
  CoefficientMode asked_mode = CoefficientMode::kRequired;  ///< kDefaultZero in the Galerkin generators
  bool gui_markers = true;                                  ///< before every condition asked
  std::span<const JacobianTerm> jacobian = {};  ///< gb8z's rows; none: the routine (fb8z) has no j8z branches
};

/// How the conditions of a place are defined.
enum class FaceKind {
  kAsked,       ///< the user defines them
  kPeriodic,    ///< set by the library (IPERDC)
  kDegenerate,  ///< none needed: the coordinate has a single grid line
  kModel,       ///< commented-out models only: the other routine holds them, or no arc was named
};

/// The opening "if" of face (or end point) `number` of a collocation gb8z,
/// as a statement: "      if (ifac8z.eq. 1) then".
std::string face_guard(int number);

/// The opening "if" of an endpoint or arc of a Galerkin fb8z or gb8z, as a
/// statement: "          if (iarc8z.eq.-1) then", "...(iarc8z.eq.iarc) then".
std::string arc_guard(std::string_view arc);

/// One face, end point or arc of a boundary routine.
struct BoundaryFace {
  std::string guard;  ///< face_guard or arc_guard; its "endif" is aligned with it
  FaceKind kind = FaceKind::kAsked;
  std::vector<std::string> notes{};  ///< comments right after the guard
  int message = 0;                   ///< names the place: shown and copied after the guard; 0: none
  bool pause_after_message = false;  ///< the Galerkin gb8z pauses once it names a free endpoint
  int periodicity = 0;               ///< IPERDC, shown on a periodic face
  int explanation = 0;  ///< explains the conditions: shown and copied (copied only at a model place); 0: none
  std::string_view block_subject = {};  ///< of the FORTRAN block of an asked place
};

/// One place of a boundary routine, into the current output: the guard, the
/// notes, the message; on a periodic or degenerate face the screen notice
/// and the pause; the explanation and, at an asked place, a FORTRAN block;
/// "if (j8z.eq.0) then" when the routine has a Jacobian; the conditions
/// NAME1..NAMEneqn (asked at an asked place, else written as commented-out
/// models); then, with a Jacobian, "else", its entries when the problem asks
/// for them (asked only at an asked place) and "endif"; the closing "endif".
void write_boundary_face(RunState& state, const GeneratorState& p, const BoundaryConditions& conditions,
                         const BoundaryFace& face);

}  // namespace vasko
