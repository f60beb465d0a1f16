/*
 * Turns the events of a replay into report lines. line_read stores its line in pending_ instead of
 * writing it, because the verdict arrives in a later call; the other events then write it through
 * write_pending, with a remark or without. complete or ended_early has to be the last call, or a
 * line still pending would be lost.
 */
#include "app/explain_report.h"

#include <ostream>

namespace vasko {

namespace {

constexpr std::size_t kPromptColumn = 60;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A line of the driver's own without its "|---- " lead and the bar that
// some close with ("------|").
std::string_view without_lead(std::string_view line) {
  line = trimmed(line);
  while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (line.starts_with("|----")) line.remove_prefix(5);
  // Cuts the whole closing run of dashes and bars, so "BAD VALUE ------|" becomes "BAD VALUE"; a
  // line of nothing else becomes empty.
  if (line.ends_with("-|")) line = line.substr(0, line.find_last_not_of("-|") + 1);
  return trimmed(line);
}

// Right-aligns the number in six columns and adds two blanks, so 12 takes eight characters. A
// number of seven digits or more is not cut but shifts its line.
std::string line_number_field(std::size_t line_number) {
  const std::string number = std::to_string(line_number);
  return std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') + number + "  ";
}

}  // namespace

void ExplainReport::help_text(std::string_view first_line) {
  write_pending("");
  const std::string_view text = trimmed(first_line);
  if (!text.empty()) out_ << "        " << text << '\n';
}

void ExplainReport::line_read(std::size_t line_number, std::string_view prompt, std::string_view answer) {
  // A line still pending here got no verdict before the next one was read, so it counts as
  // refused, with no reason to show.
  write_pending("refused");
  pending_ = line_number_field(line_number);
  pending_.append(trimmed(prompt));
  // Short prompts are padded so that answers line up; a longer prompt is kept whole and pushes its
  // answer right.
  if (pending_.size() < kPromptColumn) pending_.resize(kPromptColumn, ' ');
  pending_.append("  ").append(answer.substr(0, answer.find_last_not_of(' ') + 1));
}

void ExplainReport::refused(std::string_view refusal, std::string_view reason) {
  const std::string_view why = reason.empty() ? without_lead(refusal.substr(0, refusal.find('\n'))) : reason;
  write_pending("refused: " + std::string(why));
}

void ExplainReport::accepted() { write_pending(""); }

// Checks speak before the prompt takes the answer: the notice goes on the
// answer's own line.
void ExplainReport::notice(std::string_view fault) {
  const std::string_view what = trimmed(fault);
  // With no line waiting, the notice gets a line of its own.
  if (pending_.empty()) {
    out_ << "          check: " << what << '\n';
  } else {
    write_pending("check: " + std::string(what));
  }
}

void ExplainReport::handed_to_console(std::size_t line_number) {
  write_pending("");
  out_ << line_number_field(line_number) << "# hands the answers to the console; the replay goes on with line "
       << line_number + 1 << '\n';
}

void ExplainReport::write_pending(std::string_view remark) {
  if (pending_.empty()) return;
  out_ << pending_;
  if (!remark.empty()) out_ << "    " << remark;
  out_ << '\n';
  pending_.clear();
}

void ExplainReport::complete(std::size_t lines) {
  write_pending("");
  out_ << "The dialogue is complete after line " << lines << ".\n";
}

void ExplainReport::ended_early(const std::string& script, std::size_t lines, std::string_view prompt) {
  write_pending("");
  out_ << script << " ends after line " << lines << ", before the dialogue: the next answer is for \""
       << trimmed(prompt) << "\".\n";
}

}  // namespace vasko
