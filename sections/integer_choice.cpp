/*
 * Repeats the integer prompt until an answer is not in the refused list, so at least one value of
 * low..high must stay allowed.
 */
#include "sections/integer_choice.h"

#include <algorithm>

#include "dialogue/prompts.h"
#include "dialogue/run_state.h"

namespace vasko {

int ask_integer_except(RunState& state, std::string_view name, int low, int high,
                       std::span<const int> refused) {
  for (;;) {
    const int value = ask_integer(state, name, low, high);
    if (std::find(refused.begin(), refused.end(), value) == refused.end()) return value;
    state.console.print("|---- Illegal input\n");
  }
}

}  // namespace vasko
