#pragma once

#include <span>
#include <string_view>

namespace vasko {

class ProgramText;
struct UnknownNames;

// The lines that give the unknowns (and their derivatives) their names inside
// a subprogram, one table row per name: "      U  = uu8z(1, 1)",
// "      Ux = uu8z(2, 1)", ...

/// One row of a binding table: the unknown's name followed by `suffix` names
/// row `row` of uu8z. The 3D collocation forms, for instance, are
///   {"", 1}, {"1", 2}, {"2", 3}, {"3", 4}, {"11", 5}, {"22", 6}, {"33", 7},
///   {"12", 8}, {"21", 8}, {"13", 9}, {"31", 9}, {"23", 10}, {"32", 10}.
struct BindingForm {
  std::string_view suffix;  ///< at most two characters, padded to two: "", "x", "xx", "12"
  int row;                  ///< the row of uu8z, written as it stands
};

/// Which index of uu8z the row is: uu8z(row,k) for most subprograms,
/// uu8z(k,row) where the library passes the array the other way round.
enum class BindingLayout { kRowFirst, kUnknownFirst };

/// U, Ux, Uxx in rows 1 to 3 of uu8z(3,neqnmx): the one-dimensional forms
/// (a zero-dimensional problem uses the first only).
inline constexpr BindingForm kOneDBindings[] = {{"", 1}, {"x", 2}, {"xx", 3}};

/// The binding lines of unknown k, one per form in table order: six blanks,
/// the name, the suffix in two columns, "= uu8z(" and the row and k (k in two
/// columns) in the order of `layout`, ")". Written to the current output,
/// which stays current.
void write_unknown_binding(ProgramText& program, const UnknownNames& names, int k,
                           std::span<const BindingForm> forms,
                           BindingLayout layout = BindingLayout::kRowFirst);

/// The binding lines of unknowns 1..neqn, each unknown's forms together.
void write_unknown_bindings(ProgramText& program, const UnknownNames& names, int neqn,
                            std::span<const BindingForm> forms,
                            BindingLayout layout = BindingLayout::kRowFirst);

}  // namespace vasko
