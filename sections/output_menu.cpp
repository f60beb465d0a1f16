#include "sections/output_menu.h"

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

void ask_plot_range(RunState& state, int message) {
  show_message(state, kShownAndCopied, message);
  statement(state, "UMIN = 0.0");
  statement(state, "UMAX = 0.0");
  ask_expression(state, "UMIN", false);
  ask_expression(state, "UMAX", false);
}

void ask_plot_title(RunState& state) {
  show_message(state, kShownAndCopied, 59);
  statement(state, "TITLE = ' ' ");
  ask_title(state, "TITLE", false);
}

}  // namespace vasko
