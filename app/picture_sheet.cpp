/*
 * Lays out and writes one SVG sheet: titles at the top, panels side by side from the left, the
 * legend to their right and the notes below. write_sheet first measures and then draws, because
 * SvgPicture takes the width and height when it is constructed. Measuring gives each panel a slot
 * and a scale, sizes the legend and wraps the notes; drawing reuses those results. A panel's
 * content comes from its own draw callback, and the look of the elements from the classes in
 * kStyles.
 */
#include "app/picture_sheet.h"

#include <algorithm>
#include <ostream>

namespace vasko {

namespace {

constexpr double kMargin = 24;
constexpr double kTitleBaseline = 34;
constexpr double kSubtitleBaseline = 54;
constexpr double kPanelsTop = 76;
constexpr double kHeadingHeight = 20;
// The pads surround a panel's box inside its slot; the bottom one also holds the axis caption. A
// box 400 pixels wide takes 48 + 400 + 28 = 476 pixels of the row.
constexpr double kPadLeft = 48;
constexpr double kPadRight = 28;
constexpr double kPadTop = 24;
constexpr double kPadBottom = 44;
constexpr double kLegendGap = 24;
constexpr double kKeyTextLeft = 50;    // from the legend's edge
constexpr double kKeyCharacter = 6.8;  // the width of a character of a key's label, at most
constexpr double kKeyHeight = 20;
constexpr double kNoteHeight = 16;
constexpr double kMinimumWidth = 900;
constexpr std::size_t kNoteWidth = 120;  // characters on one line of a note

// The look of every element, by class; the legend's samples take the same
// look under "key-" and the class.
struct Style {
  std::string_view css_class;
  std::string_view declarations;
};

// A class used in the drawing but absent here gets no rule, and the element falls back on the SVG
// defaults, such as a black fill.
constexpr Style kStyles[] = {
    {"page", "fill: #ffffff;"},
    {"frame", "fill: none; stroke: #d5d8dc; stroke-width: 1;"},
    {"title", "font-size: 16px; font-weight: bold; fill: #17202a;"},
    {"subtitle", "font-size: 12px; fill: #424949;"},
    {"heading", "font-size: 13px; font-weight: bold; fill: #17202a;"},
    {"caption", "font-size: 11px; fill: #616a6b;"},
    {"note", "font-size: 12px; fill: #17202a;"},
    {"legend", "fill: #fbfcfc; stroke: #d5d8dc; stroke-width: 1;"},
    {"key-label", "font-size: 12px; fill: #17202a;"},
    {"vertex", "fill: #1a5276;"},
    {"vertex-number", "font-size: 11px; fill: #1a5276;"},
    {"triangle", "fill: #f6f1e3; stroke: #7b7d7d; stroke-width: 0.8;"},
    {"clockwise-triangle", "fill: #f5b7b1; stroke: #7b7d7d; stroke-width: 0.8;"},
    {"flat-triangle", "fill: #f5b7b1; stroke: #c0392b; stroke-width: 1.5;"},
    {"triangle-number", "font-size: 10px; font-style: italic; fill: #5d6d7e;"},
    {"fixed-side", "stroke: #c0392b; stroke-width: 3; fill: none;"},
    {"free-side", "stroke: #2471a3; stroke-width: 3; stroke-dasharray: 7 3; fill: none;"},
    {"fixed-arc-number", "font-size: 11px; font-weight: bold; fill: #c0392b;"},
    {"free-arc-number", "font-size: 11px; font-weight: bold; fill: #2471a3;"},
    {"fixed-direction", "fill: #c0392b;"},
    {"free-direction", "fill: #2471a3;"},
    {"curved-arc", "stroke: #7d3c98; stroke-width: 2; fill: none;"},
    {"arc-point", "fill: #7d3c98;"},
    {"arc-direction", "fill: #7d3c98;"},
    {"arc-label", "font-size: 11px; fill: #7d3c98;"},
    {"grid-line", "stroke: #2e4053; stroke-width: 1; fill: none;"},
    {"library-grid-line", "stroke: #2e4053; stroke-width: 1; stroke-dasharray: 4 3; fill: none;"},
    {"grid-number", "font-size: 10px; fill: #2e4053;"},
    {"output-rectangle", "fill: none; stroke: #ca6f1e; stroke-width: 1.5; stroke-dasharray: 8 4;"},
    {"output-point", "fill: #ca6f1e;"},
    {"cross-section", "stroke: #117a65; stroke-width: 1.5; stroke-dasharray: 2 3; fill: none;"},
    {"cross-section-point", "fill: #117a65;"},
    {"cross-section-label", "font-size: 10px; fill: #117a65;"},
    {"axis", "stroke: #7b7d7d; stroke-width: 1; fill: none;"},
};

std::string style_sheet() {
  std::string sheet = "text { font-family: sans-serif; }\n";
  for (const Style& style : kStyles) {
    // One rule serves an element and its legend sample: "vertex" gives ".vertex, .key-vertex {
    // fill: #1a5276; }", so a change in the table reaches both.
    sheet.append(".").append(style.css_class).append(", .key-").append(style.css_class);
    sheet.append(" { ").append(style.declarations).append(" }\n");
  }
  return sheet;
}

// A note cut at blanks into lines that fit the sheet.
std::vector<std::string> wrapped(const std::string& note) {
  std::vector<std::string> lines;
  std::string_view rest = note;
  while (rest.size() > kNoteWidth) {
    // The search runs backwards from index 120, so a blank right there still allows a full line of
    // 120 characters. The blank itself goes to neither line.
    std::size_t cut = rest.rfind(' ', kNoteWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kNoteWidth;
    lines.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(std::min(rest.size(), cut + 1));
  }
  // A note of 120 characters or fewer skips the loop and arrives here whole. An empty note gives
  // one empty line, which still takes its height on the sheet.
  lines.emplace_back(rest);
  return lines;
}

// Samples are centred on left + 15 and stay within 30 pixels. Text stands on the baseline, while
// the other shapes sit about 4 pixels above it, level with the middle of the label's letters.
void write_key(SvgPicture& svg, const SheetKey& key, double left, double baseline) {
  const std::string sample = "key-" + key.css_class;
  const PlanePoint from{left, baseline - 4};
  const PlanePoint to{left + 30, baseline - 4};
  switch (key.shape) {
    // Both shapes draw the same segment; the dashes come from stroke-dasharray in the class, as
    // for "free-side".
    case KeyShape::kLine:
    case KeyShape::kDashedLine:
      svg.line(from, to, sample);
      break;
    case KeyShape::kDot:
      svg.circle({left + 15, baseline - 4}, 3, sample);
      break;
    case KeyShape::kArea:
      svg.rectangle({left + 4, baseline - 11}, {left + 26, baseline + 2}, sample);
      break;
    case KeyShape::kNumber:
      svg.text({left + 15, baseline}, key.sample_text, sample, TextAnchor::kMiddle);
      break;
    case KeyShape::kArrow:
      svg.arrow_head({left + 6, baseline - 4}, {left + 24, baseline - 4}, sample);
      break;
  }
  // left is already 10 pixels inside the legend, while kKeyTextLeft counts from its edge, hence
  // the subtraction.
  svg.text({left + kKeyTextLeft - 10, baseline}, key.label, "key-label");
}

// An empty vertical name leaves out the "(up)" half, for a panel with one axis to describe.
std::string axis_caption(const SheetPanel& panel) {
  std::string caption = panel.horizontal + " from " + short_number(panel.box.left(), 4) + " to " +
                        short_number(panel.box.right(), 4) + " (right)";
  if (!panel.vertical.empty()) {
    caption += ", " + panel.vertical + " from " + short_number(panel.box.bottom(), 4) + " to " +
               short_number(panel.box.top(), 4) + " (up)";
  }
  return caption;
}

}  // namespace

void write_sheet(std::ostream& out, std::string_view title, std::string_view subtitle,
                 const std::vector<SheetPanel>& panels, const std::vector<SheetKey>& keys,
                 const std::vector<std::string>& notes) {
  const bool headings =
      std::any_of(panels.begin(), panels.end(), [](const SheetPanel& p) { return !p.heading.empty(); });
  // One heading moves the whole row down, from 76 to 96, so that the panels still share one top
  // edge.
  const double top = kPanelsTop + (headings ? kHeadingHeight : 0);

  // The scales first: they fix the size of the sheet.
  std::vector<PlaneScale> scales;
  std::vector<double> slots;  // the left edge of each panel's place
  double x = kMargin;
  double panels_bottom = top;
  for (const SheetPanel& panel : panels) {
    // A pixels_per_unit of zero or less means that the panel is fitted to kDefaultPanelSide.
    const double ppu =
        panel.pixels_per_unit > 0 ? panel.pixels_per_unit : PlaneScale::fitting(panel.box, kDefaultPanelSide);
    slots.push_back(x);
    scales.emplace_back(panel.box, x + kPadLeft, top + kPadTop, ppu);
    // Ends this slot and starts the next: from 24, a box 400 wide moves x to 500, which puts a
    // legend after it at 524.
    x += kPadLeft + scales.back().width() + kPadRight;
    panels_bottom = std::max(panels_bottom, top + kPadTop + scales.back().height() + kPadBottom);
  }
  const double legend_left = x + kLegendGap;
  double legend_width = 0;
  for (const SheetKey& key : keys) {
    // The width is estimated from the label's length, since text is not measured here: 10
    // characters need 50 + 68 + 10 = 128 pixels.
    legend_width =
        std::max(legend_width, kKeyTextLeft + kKeyCharacter * static_cast<double>(key.label.size()) + 10);
  }
  // Three keys give 76 pixels; their baselines lie 22, 42 and 62 below the top, which leaves 14
  // under the last.
  const double legend_height = kKeyHeight * static_cast<double>(keys.size()) + 16;
  std::vector<std::string> note_lines;
  for (const std::string& note : notes) {
    for (std::string& line : wrapped(note)) note_lines.push_back(std::move(line));
  }
  // The notes start below the taller of panels and legend. With top at 76 and a box 300 high, the
  // panels end at 444, past a three-key legend at 152, so notes_top is 464.
  const double notes_top = std::max(panels_bottom, top + legend_height) + 20;
  const double width = std::max(legend_left + legend_width + kMargin, kMinimumWidth);
  // Has to count wrapped lines, not notes: two lines below 464 give 464 + 32 + 24 = 520.
  const double height = notes_top + kNoteHeight * static_cast<double>(note_lines.size()) + kMargin;

  SvgPicture svg(out, width, height, title, style_sheet());
  svg.text({kMargin, kTitleBaseline}, title, "title");
  if (!subtitle.empty()) svg.text({kMargin, kSubtitleBaseline}, subtitle, "subtitle");
  // panels, scales and slots run in parallel, one entry a panel in the same order, so k picks
  // matching ones.
  for (std::size_t k = 0; k < panels.size(); ++k) {
    const SheetPanel& panel = panels[k];
    const PlaneScale& scale = scales[k];
    const PlanePoint corner = scale.pixel({panel.box.left(), panel.box.top()});
    const PlanePoint opposite = scale.pixel({panel.box.right(), panel.box.bottom()});
    if (!panel.heading.empty()) svg.text({slots[k] + 8, top - 4}, panel.heading, "heading");
    // An empty box gets no frame, but its callback and caption still run.
    if (!panel.box.empty()) svg.rectangle(corner, opposite, "frame");
    if (panel.draw) panel.draw(svg, scale);
    // Placed by this panel's own height, so under a shorter neighbour the caption stands higher
    // than in the rest of the row.
    svg.text({slots[k] + 8, top + kPadTop + scale.height() + kPadBottom - 8}, axis_caption(panel), "caption");
  }
  if (!keys.empty()) {
    svg.rectangle({legend_left, top}, {legend_left + legend_width, top + legend_height}, "legend");
    double baseline = top + 22;
    for (const SheetKey& key : keys) {
      write_key(svg, key, legend_left + 10, baseline);
      baseline += kKeyHeight;
    }
  }
  double baseline = notes_top + 12;
  for (const std::string& line : note_lines) {
    svg.text({kMargin, baseline}, line, "note");
    baseline += kNoteHeight;
  }
  // Comes after the last element, since it ends the picture.
  svg.finish();
}

}  // namespace vasko
