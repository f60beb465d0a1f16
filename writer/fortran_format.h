#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vasko {

// Small text builders that mirror the FORTRAN edit descriptors the generated
// line layouts are defined with. They build texts and write nothing.

/// In: the integer right-justified in `width` columns; asterisks when it does
/// not fit, as a FORTRAN write would.
std::string int_field(long long value, int width);
/// The same written over `field`, whose size is the width.
void write_int_field(long long value, std::span<char> field);

/// An: a shorter text right-justified after leading blanks, a longer one cut
/// to its first `width` characters.
std::string text_field(std::string_view text, int width);

/// The text cut or padded with blanks to exactly `width` characters
/// (left-justified).
std::string padded(std::string_view text, int width);

/// Removes every blank, turns each "$" into a blank and pads the result with
/// blanks to `width` characters. Used to build labels such as "XGRID(2) =".
std::string compacted(std::string_view text, int width);

/// The same without padding: blanks removed, "$" turned into blanks.
std::string compacted(std::string_view text);

/// The text in lower case, as generated names are written ("XGRID" gives
/// "xgrid").
std::string lower_case(std::string_view text);

/// Characters 1..n of a name without its trailing blanks.
std::string_view trimmed_right(std::string_view text);

/// True when every character is a blank (an empty text counts as blank).
bool is_blank(std::string_view text);

/// The index of a quantity in one column up to 9 and in two columns above,
/// as the prompts show it ("F1", "F10").
std::string short_index(int index);

}  // namespace vasko
