#include "sections/closing.h"

#include <algorithm>

#include "catalog/message_display.h"
#include "dialogue/prompts.h"
#include "sections/program_units.h"
#include "writer/writers.h"

namespace vasko {

using enum DisplayMode;

namespace {

constexpr int kMergedLineWidth = 79;

// Appends one scratch output to "main.f", every line padded to 79 columns.
void merge_scratch(RunState& state, std::string& scratch) {
  // Padded lines are gathered into blocks, so that a scratch of megabytes is
  // a few large writes.
  constexpr std::size_t kBlock = 1 << 16;
  std::string block;
  block.reserve(kBlock + kMergedLineWidth + 1);
  std::size_t start = 0;
  while (start < scratch.size()) {
    std::size_t end = scratch.find('\n', start);
    if (end == std::string::npos) end = scratch.size();
    const std::size_t length = std::min<std::size_t>(end - start, kMergedLineWidth);
    block.append(scratch, start, length).append(kMergedLineWidth - length, ' ').push_back('\n');
    if (block.size() >= kBlock) {
      state.main_f.stream.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
    start = end + 1;
  }
  state.main_f.stream.write(block.data(), static_cast<std::streamsize>(block.size()));
  std::string().swap(scratch);
}

}  // namespace

void offer_user_block(RunState& state) {
  show_message(state, kShown, 61);
  if (ask_yes_no(state)) ask_fortran_block(state, 0, " ");
}

void finish_program(RunState& state, int loop_label) {
  show_message(state, kShown, 411);
  switch_output(state, Output::MainScratch);
  write_continue_line(state, loop_label);
  statement(state, "call endgks");
  statement(state, "stop");
  statement(state, "end");
  switch_output(state, Output::MainF);
  write_parameter_common(state);
  merge_scratch(state, state.main_scratch);
  merge_scratch(state, state.sub_scratch);
}

}  // namespace vasko
