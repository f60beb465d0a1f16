#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/svg_picture.h"

namespace vasko {

/// One plane drawn on the sheet: a box of the problem's coordinates, drawn
/// by `draw` through the scale the sheet gives it.
struct SheetPanel {
  std::string heading;     ///< shown above the panel ("" for none)
  std::string horizontal;  ///< the coordinate to the right ("X")
  std::string vertical;    ///< the coordinate upwards ("Y"; "" for a line)
  PlaneBox box;
  double pixels_per_unit = 0;  ///< 0: the sheet's default size
  std::function<void(SvgPicture&, const PlaneScale&)> draw;
};

/// How the legend shows a kind of element.
enum class KeyShape { kLine, kDashedLine, kDot, kArea, kNumber, kArrow };

/// One line of the legend: a sample drawn with `css_class` and its meaning.
struct SheetKey {
  std::string css_class;
  KeyShape shape = KeyShape::kLine;
  std::string label;
  std::string sample_text;  ///< for kNumber: the text of the sample
};

/// The longer side of a panel drawn at the default size, in pixels.
constexpr double kDefaultPanelSide = 640;

/// Writes one picture: the title, the panels side by side, the legend to
/// their right and the notes below them, all styled by the one style sheet
/// of the region pictures.
void write_sheet(std::ostream& out, std::string_view title, std::string_view subtitle,
                 const std::vector<SheetPanel>& panels, const std::vector<SheetKey>& keys,
                 const std::vector<std::string>& notes);

}  // namespace vasko
