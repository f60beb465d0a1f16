#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/region_answers.h"
#include "app/region_picture.h"
#include "run/console.h"

namespace vasko {

/// A prompt that names what it defines, as "XGRID(2) =", "VXY(1,3) =",
/// "XGRID(NXGRID) =" or "NV0 =" show it: the name and the indexes, both in
/// upper case.
struct PromptLabel {
  std::string name;
  std::vector<std::string> indexes;
};

/// Told about every line of a replay, collects what the answers define about
/// the problem's geometry (see RegionAnswers) and draws it as one SVG
/// picture. It reads the dialogue by the prompts' labels, so it needs no
/// help text and no catalog.
class RegionDrawing : public ReplayObserver {
 public:
  /// `title` names the replayed script in the picture's title.
  explicit RegionDrawing(std::string title);

  void help_text(std::string_view first_line) override;
  void line_read(std::size_t line_number, std::string_view prompt, std::string_view answer) override;
  void refused(std::string_view refusal, std::string_view reason) override;
  void accepted() override;
  void notice(std::string_view fault) override;
  void handed_to_console(std::size_t line_number) override;

  /// The replay reached the end of the dialogue.
  void dialogue_complete();
  /// The script ended after `lines` lines, before the dialogue, at the
  /// prompt that shows `prompt`.
  void replay_ended(std::size_t lines, std::string_view prompt);

  /// What the answers define so far.
  const RegionAnswers& answers() const { return answers_; }

  /// The picture of what the answers define so far.
  RegionPicture picture() const { return RegionPicture(answers_, title_, ended_at_prompt_); }

 private:
  void take(std::string_view prompt, std::string_view answer);
  void take_opening(std::string_view text, std::string_view answer);
  void take_block_line(std::string_view answer);
  bool take_region(const PromptLabel& label, std::string_view answer);
  bool take_grid(const PromptLabel& label, std::string_view answer);
  bool take_transformation(const PromptLabel& label, std::string_view answer);
  bool take_two_d_galerkin(const PromptLabel& label, std::string_view answer);
  bool take_output(const PromptLabel& label, std::string_view answer);
  bool take_cross_section(const PromptLabel& label, std::string_view answer);
  std::optional<int> take_count(std::string_view name, std::string_view answer);

  std::string title_;
  RegionAnswers answers_;

  // The line read last, until the prompt has judged it.
  bool pending_ = false;
  std::string pending_prompt_;
  std::string pending_answer_;

  // Where the opening dialogue stands.
  std::optional<int> dimensions_;
  // The parameter whose value is asked next, lower case.
  std::optional<std::string> parameter_name_;
  // The region ends at the first question after it; later prompts with the
  // same labels (IARC of the boundary conditions) belong to other things.
  bool region_done_ = false;
  // A FORTRAN block read now belongs to this subprogram.
  enum class BlockScope { kNone, kTransformation, kCurvedArc };
  BlockScope block_scope_ = BlockScope::kNone;
  // The label accepted last: a second coordinate's cross-sections right after
  // the first's make points.
  std::string last_label_;
  // The prompt the script ended at, "" while it has not ended.
  std::string ended_at_prompt_;
};

/// Runs the whole dialogue on a replay of `script` without console input
/// that tells `observer` about every line: returns when the dialogue is
/// complete, throws ReplayEnded when the script runs out first and RunError
/// when the run cannot go on (the catalog missing, the script unreadable).
using ObservedReplay = std::function<void(const std::filesystem::path& script, ReplayObserver& observer)>;

/// The picture's file when none is named: "region.svg" beside the script.
std::filesystem::path default_picture_path(const std::filesystem::path& script);

/// `vasko --draw FILE [OUT.svg]`: replays `script` through `replay` and
/// writes the picture of what its answers define to `picture` (empty: the
/// default), then the one summary line to `out`. Returns 0 when a picture
/// was written; 1 with one error line on `errors` otherwise (a picture that
/// would replace the script, "main.f" or "echo.out", a replay that cannot
/// run, answers that define nothing to draw, a picture that cannot be
/// written).
int draw_region(const std::filesystem::path& script, const std::filesystem::path& picture, std::ostream& out,
                std::ostream& errors, const ObservedReplay& replay);

}  // namespace vasko
