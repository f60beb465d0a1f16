#pragma once

#include <span>
#include <string_view>

namespace vasko {

struct RunState;

/// The integer prompt NAME in low..high, asked again after the console line
/// "|---- Illegal input" for as long as the answer is one of `refused`. Every
/// answer, refused or not, writes its assignment to the current output
/// (which stays current), so a refused value stays in the program before the
/// accepted one. Returns the accepted value.
int ask_integer_except(RunState& state, std::string_view name, int low, int high,
                       std::span<const int> refused);

}  // namespace vasko
