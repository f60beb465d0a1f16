#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "run/console.h"

namespace vasko {

/// The report of `vasko --explain`: one line for every line of the replayed
/// script (its number, the prompt it answered as the console shows it, the
/// answer, and "refused" with the reason or the check notice where there is
/// one), the first line of each help text as a heading before the prompts it
/// introduces, and a last line that says where the dialogue ended.
class ExplainReport : public ReplayObserver {
 public:
  explicit ExplainReport(std::ostream& out) : out_(out) {}

  void help_text(std::string_view first_line) override;
  void line_read(std::size_t line_number, std::string_view prompt, std::string_view answer) override;
  void refused(std::string_view refusal, std::string_view reason) override;
  void accepted() override;
  void notice(std::string_view text) override;
  void handed_to_console(std::size_t line_number) override;

  /// The last line: the dialogue is complete after `lines` lines.
  void complete(std::size_t lines);
  /// The last line: `script` ends after `lines` lines, before the dialogue,
  /// at the prompt that shows `prompt`.
  void ended_early(const std::string& script, std::size_t lines, std::string_view prompt);

 private:
  void write_pending(std::string_view remark);

  std::ostream& out_;
  std::string pending_;  // the line read last, until the prompt has judged it
  std::string notices_;
};

}  // namespace vasko
