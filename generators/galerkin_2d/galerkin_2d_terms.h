#pragma once

#include <string_view>

#include "sections/coefficients.h"
#include "sections/unknown_bindings.h"

namespace vasko {

// The tables of the two-dimensional Galerkin program: which rows of uu8z
// hold U, Ux and Uy, and the guards' test values of the coefficients and of
// their Jacobian entries.

/// U, Ux and Uy in rows 1 to 3 of uu8z.
inline constexpr BindingForm kTwoDGalerkinBindings[] = {{"", 1}, {"x", 2}, {"y", 3}};

/// Three coefficients per equation i: F, A and B (i8z = 3i-2, 3i-1, 3i).
inline constexpr std::string_view kTwoDGalerkinCoefficients[] = {"F", "A", "B"};

/// The derivatives of F, A and B of equation i with respect to U, Ux and Uy
/// of unknown j: j8z = 3j-2, 3j-1, 3j.
inline constexpr JacobianTerm kTwoDGalerkinPdeTerms[] = {
    {.name = "F", .suffix = "", .i_value = {3, -2}, .j_value = {3, -2}},
    {.name = "F", .suffix = "x", .i_value = {3, -2}, .j_value = {3, -1}},
    {.name = "F", .suffix = "y", .i_value = {3, -2}, .j_value = {3, 0}},
    {.name = "A", .suffix = "", .i_value = {3, -1}, .j_value = {3, -2}},
    {.name = "A", .suffix = "x", .i_value = {3, -1}, .j_value = {3, -1}},
    {.name = "A", .suffix = "y", .i_value = {3, -1}, .j_value = {3, 0}},
    {.name = "B", .suffix = "", .i_value = {3, 0}, .j_value = {3, -2}},
    {.name = "B", .suffix = "x", .i_value = {3, 0}, .j_value = {3, -1}},
    {.name = "B", .suffix = "y", .i_value = {3, 0}, .j_value = {3, 0}},
};

/// The derivatives of the free condition GB i with respect to U, Ux and Uy
/// of unknown j: j8z = j, 100+j, 200+j.
inline constexpr JacobianTerm kTwoDGalerkinBoundaryTerms[] = {
    {.name = "GB", .suffix = "", .i_value = {1, 0}, .j_value = {1, 0}},
    {.name = "GB", .suffix = "x", .i_value = {1, 0}, .j_value = {1, 100}},
    {.name = "GB", .suffix = "y", .i_value = {1, 0}, .j_value = {1, 200}},
};

}  // namespace vasko
