#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "run/run_state.h"
#include "sections/coefficients.h"
#include "sections/problem.h"
#include "sections/unknown_bindings.h"

namespace vasko {

// The periodicity choice and the boundary-condition subroutine gb8z of the
// collocation generators, which ask the conditions G face by face (end
// point by end point in one dimension).

/// The periodicity message, the GUI marker and the integer prompt IPERDC in
/// 0..highest, asked again while the answer is one of `refused`, into the
/// main-program scratch output, which stays current. Returns IPERDC.
int ask_periodicity(RunState& state, int message, int highest, std::span<const int> refused = {});

/// The generator's own lines of gb8z up to its faces.
struct BoundaryHeading {
  std::string_view heading;                    ///< "subroutine gb8z(...)"
  std::string_view dimension;                  ///< "dimension uu8z(3,neqnmx)"
  std::vector<std::string_view> comments;      ///< what un8z holds
  std::vector<std::string_view> declarations;  ///< common blocks and the declaration of none
  std::vector<std::string_view> after_none{};  ///< statements right after "none = dtdplx(2)"
  std::span<const BindingForm> bindings;       ///< the names of the rows of uu8z
  std::function<void()> after_bindings{};      ///< writes the generator's lines after the bindings
  int message = 0;                             ///< explains the conditions, already with +g
};

/// Switches to the subprogram scratch output (it stays current) and writes
/// gb8z up to its first face: heading, implicit statement, the neqnmx line,
/// the generator's declarations, the parameter-common line,
/// "none = dtdplx(2)", the bindings, the default "gd8z = 0.0" and the
/// message.
void write_boundary_heading(RunState& state, const GeneratorState& p, const BoundaryHeading& h);

/// How the conditions of a face are defined.
enum class FaceKind {
  kAsked,       ///< the user defines them
  kPeriodic,    ///< set by the library (IPERDC)
  kDegenerate,  ///< none needed: the coordinate has a single grid line
};

/// One face (or end point) of gb8z.
struct BoundaryFace {
  int number = 1;   ///< the value of ifac8z
  int message = 0;  ///< shown and copied after the guard
  FaceKind kind = FaceKind::kAsked;
  int periodicity = 0;             ///< IPERDC, shown on a periodic face
  std::string_view block_subject;  ///< of the FORTRAN block of an asked face
};

/// The face's guard and message; on a periodic or degenerate face the screen
/// notice and the pause; the conditions G1..GNEQN (asked, each after a GUI
/// marker, or written at their defaults without a question) and, when the
/// problem asks for a Jacobian, their entries for the `terms`, into the
/// current output.
void write_boundary_face(RunState& state, const GeneratorState& p, const BoundaryFace& face,
                         std::span<const JacobianTerm> terms);

}  // namespace vasko
