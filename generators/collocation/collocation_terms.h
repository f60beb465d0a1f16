#pragma once

#include "sections/coefficients.h"
#include "sections/unknown_bindings.h"

namespace vasko {

// The derivatives of an unknown in the solution array uu8z(10,neqnmx) of the
// collocation generators in three dimensions. The two-dimensional generator
// uses the rows of the same tables that name no third coordinate.

/// The local names of the rows of uu8z: U, U1..U3 (by P1..P3), U11, U22,
/// U33, then the mixed derivatives under both names (U12 and U21 are row 8).
inline constexpr BindingForm kCollocationBindings[] = {
    {"", 1},   {"1", 2},  {"2", 3},  {"3", 4},  {"11", 5},  {"22", 6},  {"33", 7},
    {"12", 8}, {"21", 8}, {"13", 9}, {"31", 9}, {"23", 10}, {"32", 10},
};

/// The Jacobian entries of F with respect to the s-th derivative of unknown k
/// (U, Ux, Uy, Uz, Uxx, Uyy, Uzz, Uxy, Uxz, Uyz): j8z = 10(k-1)+s.
inline constexpr JacobianTerm kCollocationPdeTerms[] = {
    {.name = "F", .suffix = "", .i_value = {1, 0}, .j_value = {10, -9}},
    {.name = "F", .suffix = "x", .i_value = {1, 0}, .j_value = {10, -8}},
    {.name = "F", .suffix = "y", .i_value = {1, 0}, .j_value = {10, -7}},
    {.name = "F", .suffix = "z", .i_value = {1, 0}, .j_value = {10, -6}},
    {.name = "F", .suffix = "xx", .i_value = {1, 0}, .j_value = {10, -5}},
    {.name = "F", .suffix = "yy", .i_value = {1, 0}, .j_value = {10, -4}},
    {.name = "F", .suffix = "zz", .i_value = {1, 0}, .j_value = {10, -3}},
    {.name = "F", .suffix = "xy", .i_value = {1, 0}, .j_value = {10, -2}},
    {.name = "F", .suffix = "xz", .i_value = {1, 0}, .j_value = {10, -1}},
    {.name = "F", .suffix = "yz", .i_value = {1, 0}, .j_value = {10, 0}},
};

/// The Jacobian entries of a boundary condition G: the unknown and its first
/// derivatives, numbered as in pdes8z.
inline constexpr JacobianTerm kCollocationBoundaryTerms[] = {
    {.name = "G", .suffix = "", .i_value = {1, 0}, .j_value = {10, -9}},
    {.name = "G", .suffix = "x", .i_value = {1, 0}, .j_value = {10, -8}},
    {.name = "G", .suffix = "y", .i_value = {1, 0}, .j_value = {10, -7}},
    {.name = "G", .suffix = "z", .i_value = {1, 0}, .j_value = {10, -6}},
};

}  // namespace vasko
