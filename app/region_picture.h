#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/picture_sheet.h"
#include "app/region_answers.h"

namespace vasko {

/// The picture of what one replay's answers define, laid out and ready to
/// be written: every value placed where the answers put it, never at a
/// guessed place; what cannot be placed is listed instead.
class RegionPicture {
 public:
  /// `title` names the script; `ended_at_prompt` is the prompt the script
  /// ended at ("" when the dialogue is complete).
  RegionPicture(const RegionAnswers& answers, std::string_view title, std::string_view ended_at_prompt);

  /// Why there is nothing to draw, or "" when there is a picture.
  const std::string& nothing_to_draw() const { return nothing_; }
  /// Writes the SVG picture.
  void write(std::ostream& out) const;
  /// The one line that says what the picture shows and what it could not.
  const std::string& summary() const { return summary_; }

 private:
  std::string title_;
  std::string subtitle_;
  std::vector<SheetPanel> panels_;
  std::vector<SheetKey> keys_;
  std::vector<std::string> notes_;
  std::string nothing_;
  std::string summary_;
};

}  // namespace vasko
