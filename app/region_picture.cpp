/*
 * Turns the answers of a replayed dialogue into a sheet: panels of shapes, a legend, notes and a
 * one-line summary. The RegionPicture constructor picks a function by geometry class; that
 * function places grid lines, sides, triangles, output limits and cross-sections, passing one
 * report and one legend through its helpers. Coordinates are evaluated and mapped during
 * construction and stored as points, while pixels are worked out later, when a panel's draw
 * function receives a scale. What cannot be placed goes to the report with its reason, and the
 * rest is still drawn. The summary and notes are therefore built last, after the report is
 * complete.
 */
#include "app/region_picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

namespace vasko {

namespace {

using enum KeyShape;

// ---- What was drawn and what not -----------------------------------------------

constexpr std::size_t kListedInLine = 5;
// Caps the stored descriptions as well as the printed ones, so a large grid with thousands of gaps
// keeps 30 strings and a count.
constexpr std::size_t kListedInPicture = 30;

// "a", "a and b", "a, b and c"; `more` items beyond them close the list as
// "and N more".
std::string joined(const std::vector<std::string>& items, std::size_t more = 0) {
  // The "N more" entry counts as one item of its own, which decides where " and " goes. For items
  // a and b with more = 3, count is 3, the separators are ", " and then " and ", and the result is
  // "a, b and 3 more". No items and no more give an empty string.
  std::string text;
  const std::size_t count = items.size() + (more > 0 ? 1 : 0);
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0) text += k + 1 == count ? " and " : ", ";
    text += k < items.size() ? items[k] : std::to_string(more) + " more";
  }
  return text;
}

// Appends the full stop first, so result[0] exists even for an empty text. The cast to unsigned
// char is needed because toupper is undefined for negative char values, which bytes outside ASCII
// can be.
std::string sentence(const std::string& text) {
  std::string result = text + ".";
  result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
  return result;
}

// Collects what was drawn, what could not be and general notes while a picture is built, then
// words them twice: line() for the summary and picture_notes() for the sheet. Helpers report in
// the order they run, so their order is the order of the text.
class DrawingReport {
 public:
  void drew(std::string what) { drawn_.push_back(std::move(what)); }
  void could_not_draw(std::string what) {
    // The text is kept for the first 30 gaps, but the count goes on. With 40 gaps, missing_ holds
    // 30 and missing_count_ is 40, which is what lets both texts say how many more there are.
    if (missing_.size() < kListedInPicture) missing_.push_back(std::move(what));
    ++missing_count_;
  }
  void note(std::string what) { notes_.push_back(std::move(what)); }
  bool drew_anything() const { return !drawn_.empty(); }

  // Joins the parts with "; " into one line: what was drawn, the gaps, the notes, then how the
  // script ended. An empty ending adds nothing.
  std::string line(const std::string& ending) const {
    std::string text = drawn_.empty() ? "drew nothing" : "drew " + joined(drawn_);
    if (missing_count_ > 0) {
      // With 40 gaps, 5 are listed and the remainder is 40 - 5, so the list closes with "and 35
      // more". The remainder is taken from the full count, not from the stored texts, which stop
      // at 30.
      const std::size_t listed = std::min(kListedInLine, missing_.size());
      text += "; could not draw " +
              joined(std::vector<std::string>(missing_.begin(), missing_.begin() + static_cast<long>(listed)),
                     missing_count_ - listed);
    }
    for (const std::string& note : notes_) text += "; " + note;
    if (!ending.empty()) text += "; " + ending;
    return text + ".";
  }

  // The same as sentences for the picture, with more of the list.
  std::vector<std::string> picture_notes(const std::string& ending) const {
    std::vector<std::string> notes;
    for (const std::string& note : notes_) notes.push_back(sentence(note));
    // Here the stored list is used whole: 40 gaps give 30 descriptions and "and 10 more". What was
    // drawn is left out, since the sheet shows it.
    if (missing_count_ > 0)
      notes.push_back(sentence("could not draw " + joined(missing_, missing_count_ - missing_.size())));
    if (!ending.empty()) notes.push_back(sentence(ending));
    return notes;
  }

 private:
  std::vector<std::string> drawn_;
  std::vector<std::string> missing_;
  // Counts the gaps past the cap too, so it is at least missing_.size(), and the subtractions in
  // line() and picture_notes() cannot wrap below zero.
  std::size_t missing_count_ = 0;
  std::vector<std::string> notes_;
};

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Words a gap for the brackets of a message. Callers use it for a number that has no known value;
// kNone yields an empty string, which would leave such a message without its reason.
std::string why(Gap gap) {
  switch (gap) {
    case Gap::kBlank:
      return "blank";
    case Gap::kUnknown:
      return "cannot be evaluated";
    case Gap::kNotAsked:
      return "not given: the script ends first";
    case Gap::kNone:
      break;
  }
  return "";
}

// ---- The legend --------------------------------------------------------------------

class Legend {
 public:
  // The CSS class is the identity of a key: the first call fixes shape, label and sample, and
  // later calls with that class change nothing. Drawing code can thus call this for each shape it
  // adds, and the keys stay in order of first use.
  void use(std::string_view css_class, KeyShape shape, std::string label, std::string sample = "") {
    for (const SheetKey& key : keys_) {
      if (key.css_class == css_class) return;
    }
    keys_.push_back({std::string(css_class), shape, std::move(label), std::move(sample)});
  }
  const std::vector<SheetKey>& keys() const { return keys_; }

 private:
  std::vector<SheetKey> keys_;
};

// ---- Shapes in the problem's coordinates ---------------------------------------

constexpr double kDotRadius = 3;
// These sizes are in pixels, not in the problem's units, so dots and label gaps look the same
// whatever the region's scale.
constexpr double kVertexRadius = 2.5;
constexpr double kLabelDistance = 12;
constexpr double kBaselineShift = 4;  // half the height of a digit

PlanePoint towards(PlanePoint from, PlanePoint to, double fraction) {
  return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

// The point `distance` pixels from `at`, away from `from`.
PlanePoint beyond(PlanePoint at, PlanePoint from, double distance) {
  const double dx = at.x - from.x;
  const double dy = at.y - from.y;
  const double length = std::hypot(dx, dy);
  // Coinciding points have no direction, so the label goes `distance` further down in y instead of
  // dividing by zero. Written as !(length > 0), the test also catches NaN. Otherwise, at (10,0)
  // seen from (0,0) with distance 12 the result is (22,0).
  if (!(length > 0)) return {at.x, at.y + distance};
  return {at.x + dx / length * distance, at.y + dy / length * distance};
}

enum class ShapeKind { kLine, kPolygon, kDot, kText, kTextBeyond, kArrow };

// One recorded shape. The meaning of points depends on kind: a text has its place, kTextBeyond its
// place and then the point to move away from, kArrow its start and then its tip. ShapeList::draw
// indexes by that order, so a new adding method must keep it.
struct Shape {
  ShapeKind kind = ShapeKind::kLine;
  // A view, not a copy: the shapes are drawn long after they are added, so this must refer to
  // storage that lasts, such as the string literals passed in here. A class name built in a
  // temporary string would dangle.
  std::string_view css_class;
  std::vector<PlanePoint> points;
  std::string text;
  // Applied after scaling, so a positive y moves the text down on the SVG page, whatever the
  // region's units are.
  PlanePoint shift{};  // pixels, for kText
  TextAnchor anchor = TextAnchor::kMiddle;
};

// What a panel shows, kept until the scale is known.
class ShapeList {
 public:
  void line(std::vector<PlanePoint> points, std::string_view css_class) {
    shapes_.push_back({ShapeKind::kLine, css_class, std::move(points), {}, {}, TextAnchor::kMiddle});
  }
  void dot(PlanePoint at, std::string_view css_class) {
    shapes_.push_back({ShapeKind::kDot, css_class, {at}, {}, {}, TextAnchor::kMiddle});
  }
  void text(PlanePoint at, std::string text, std::string_view css_class, PlanePoint shift = {},
            TextAnchor anchor = TextAnchor::kMiddle) {
    shapes_.push_back({ShapeKind::kText, css_class, {at}, std::move(text), shift, anchor});
  }
  // A text a little beyond `at`, on the side away from `away_from`.
  void text_beyond(PlanePoint at, PlanePoint away_from, std::string text, std::string_view css_class) {
    shapes_.push_back(
        {ShapeKind::kTextBeyond, css_class, {at, away_from}, std::move(text), {}, TextAnchor::kMiddle});
  }
  void arrow(PlanePoint from, PlanePoint tip, std::string_view css_class) {
    shapes_.push_back({ShapeKind::kArrow, css_class, {from, tip}, {}, {}, TextAnchor::kMiddle});
  }

  // Measures lines, polygons and dots in the problem's units. Texts and arrow heads are skipped
  // because their size is in pixels, unknown until the scale is chosen; the second point of a
  // kTextBeyond would also stretch the box to a place where nothing is drawn.
  PlaneBox box() const {
    PlaneBox box;
    for (const Shape& shape : shapes_) {
      if (shape.kind == ShapeKind::kLine || shape.kind == ShapeKind::kPolygon ||
          shape.kind == ShapeKind::kDot) {
        for (const PlanePoint& p : shape.points) box.include(p);
      }
    }
    return box;
  }

  // Converts the points of a shape to pixels and paints in the order of adding. In SVG later
  // elements cover earlier ones, so shapes added last lie on top.
  void draw(SvgPicture& svg, const PlaneScale& scale) const {
    std::vector<PlanePoint> pixels;
    for (const Shape& shape : shapes_) {
      pixels.clear();
      for (const PlanePoint& p : shape.points) pixels.push_back(scale.pixel(p));
      switch (shape.kind) {
        case ShapeKind::kLine:
          // An unmapped grid line has just its two ends and becomes a plain line. A mapped one has
          // its samples and needs a polyline to follow the curve.
          if (pixels.size() == 2) {
            svg.line(pixels[0], pixels[1], shape.css_class);
          } else {
            svg.polyline(pixels, shape.css_class);
          }
          break;
        case ShapeKind::kPolygon:
          svg.polygon(pixels, shape.css_class);
          break;
        case ShapeKind::kDot:
          svg.circle(pixels[0], kDotRadius, shape.css_class);
          break;
        case ShapeKind::kText:
          svg.text({pixels[0].x + shape.shift.x, pixels[0].y + shape.shift.y}, shape.text, shape.css_class,
                   shape.anchor);
          break;
        case ShapeKind::kTextBeyond: {
          // The shift is computed from pixels, so the label stays 12 pixels away at any scale. A
          // shift in the problem's units would grow or vanish with the region.
          const PlanePoint at = beyond(pixels[0], pixels[1], kLabelDistance);
          svg.text({at.x, at.y + kBaselineShift}, shape.text, shape.css_class, TextAnchor::kMiddle);
          break;
        }
        case ShapeKind::kArrow:
          svg.arrow_head(pixels[0], pixels[1], shape.css_class);
          break;
      }
    }
  }

 private:
  std::vector<Shape> shapes_;
};

// Wraps finished shapes as a panel. The box is measured here, once, so the shapes must be complete
// before the call: a shape added afterwards would be drawn but not counted in the box.
SheetPanel shape_panel(std::string horizontal, std::string vertical, std::shared_ptr<const ShapeList> shapes,
                       std::string heading = "") {
  SheetPanel panel;
  panel.heading = std::move(heading);
  panel.horizontal = std::move(horizontal);
  panel.vertical = std::move(vertical);
  panel.box = shapes->box();
  // The closure shares ownership of the list, which keeps the shapes alive after the function that
  // built them has returned. The points in it are already mapped, so drawing no longer needs the
  // answers.
  panel.draw = [shapes](SvgPicture& svg, const PlaneScale& scale) { shapes->draw(svg, scale); };
  return panel;
}

// ---- Grid lines -------------------------------------------------------------------------

struct GridLine {
  // The number in the library's count, from 1. Lines that cannot be placed are left out of the
  // vector, so this can differ from the position; find a line with line_numbered, not by index.
  int number = 0;
  double value = 0;
  bool by_library = false;  // an interior line left blank, placed by the library
};

// The lines of one grid whose place is known. A blank interior line keeps
// what the library's tdpwx gives it: the even spacing between the given
// lines on either side. Every other line is reported.
std::vector<GridLine> grid_lines(const GridAnswers& grid, const std::string& name, DrawingReport& report) {
  std::vector<GridLine> lines;
  // Without a count the grid has not been defined, and the result is empty with no message. The
  // callers then explain the empty grid as the reason why there is nothing to draw.
  if (!grid.count) return lines;
  const std::vector<AnsweredNumber>& answers = grid.lines;
  const int asked = static_cast<int>(answers.size());
  // Given means not blank, so an answer that cannot be evaluated counts as given. It ends a run of
  // blanks although its place is unknown, and the blanks beside it cannot be spaced.
  const auto given = [&answers](int k) { return answers[static_cast<std::size_t>(k)].gap != Gap::kBlank; };
  std::vector<int> next_given(answers.size(), -1);
  // Walks backwards to note, for each line, the nearest given line after it, or -1. Storing before
  // updating keeps a line from being its own neighbour. One pass here saves a forward search at
  // each blank of a long run.
  for (int k = asked - 1, next = -1; k >= 0; --k) {
    next_given[static_cast<std::size_t>(k)] = next;
    if (given(k)) next = k;
  }
  int previous = -1;
  for (int k = 0; k < asked; ++k) {
    const AnsweredNumber& answer = answers[static_cast<std::size_t>(k)];
    const std::string label = name + "(" + std::to_string(k + 1) + ")";
    if (answer.known()) {
      lines.push_back({k + 1, answer.value, false});
    } else if (answer.gap == Gap::kBlank) {
      const int next = next_given[static_cast<std::size_t>(k)];
      // Both neighbours must exist and have a value. A blank first or last line has a neighbour on
      // one side only and is reported instead.
      if (previous >= 0 && next >= 0 && answers[static_cast<std::size_t>(previous)].known() &&
          answers[static_cast<std::size_t>(next)].known()) {
        const double from = answers[static_cast<std::size_t>(previous)].value;
        const double to = answers[static_cast<std::size_t>(next)].value;
        lines.push_back({k + 1, from + (to - from) * (k - previous) / (next - previous), true});
      } else {
        report.could_not_draw(label + " (blank, beside a line that is not known)");
      }
    } else {
      report.could_not_draw(label + " (" + why(answer.gap) + ")");
    }
    if (given(k)) previous = k;
  }
  // The script stopped within this grid. The lines without a question become one message instead
  // of many: with 4 of 10 asked, it names "XGRID(5) to XGRID(10)"; with 9 of 10 it names XGRID(10)
  // alone.
  if (asked < *grid.count) {
    const std::string from = name + "(" + std::to_string(asked + 1) + ")";
    const std::string to = name + "(" + std::to_string(*grid.count) + ")";
    report.could_not_draw((asked + 1 == *grid.count ? from : from + " to " + to) + " (" +
                          why(Gap::kNotAsked) + ")");
  }
  return lines;
}

// The smallest and largest value, whatever the order of the lines. The vector must not be empty,
// since front() is read first; callers check that before.
std::pair<double, double> extent(const std::vector<GridLine>& lines) {
  double low = lines.front().value;
  double high = low;
  for (const GridLine& line : lines) {
    low = std::min(low, line.value);
    high = std::max(high, line.value);
  }
  return {low, high};
}

// Null when the line is not among the placed ones, so callers must test the result before using
// it.
const GridLine* line_numbered(const std::vector<GridLine>& lines, int number) {
  for (const GridLine& line : lines) {
    if (line.number == number) return &line;
  }
  return nullptr;
}

// ---- Mapping a parameter plane to X, Y --------------------------------------------

// The formulas that assign X and then Y in one of the user's subprograms.
// Each sees the subprogram's arguments, and x and y as the subprogram has
// set them so far: Y sees the X just assigned.
struct XyFormulas {
  // kUnset leaves both names unknown to the X formula, kArguments presets x and y to the first two
  // arguments, kZero presets both to 0. The choice decides whether a formula that mentions x or y
  // itself can be evaluated.
  enum class Before { kUnset, kArguments, kZero };  // x and y ahead of the formulas

  // Borrowed, not owned: the answers must outlive the formulas. Null marks a map without formulas,
  // which PlaneMap treats as the identity.
  const RegionAnswers* answers = nullptr;
  std::string x;
  std::string y;
  bool block = false;  // a FORTRAN block stands ahead of them
  std::vector<std::string> arguments;
  Before before = Before::kUnset;

  // Evaluates X, then Y, for one set of arguments; `values` must match `arguments` in number and
  // order. Either formula failing makes the whole point unknown, because half a point cannot be
  // drawn.
  std::optional<PlanePoint> at(const std::vector<double>& values) const {
    std::vector<std::string> names = arguments;
    std::vector<double> known = values;
    if (before != Before::kUnset) {
      names.insert(names.end(), {"x", "y"});
      known.push_back(before == Before::kZero ? 0 : values[0]);
      known.push_back(before == Before::kZero ? 0 : values[1]);
    }
    const std::optional<double> x_value =
        evaluate_constant(x, subprogram_lookup(*answers, block, names, known));
    if (!x_value) return std::nullopt;
    // The X just computed must be visible to Y, as in a subprogram that runs line by line. If x
    // was not preset it is appended; otherwise its slot is overwritten. x sits right after the
    // arguments: with s, s0 and sf ahead of it, that is index 3.
    if (before == Before::kUnset) {
      names.push_back("x");
      known.push_back(*x_value);
    } else {
      known[arguments.size()] = *x_value;
    }
    const std::optional<double> y_value =
        evaluate_constant(y, subprogram_lookup(*answers, block, names, known));
    if (!y_value) return std::nullopt;
    return PlanePoint{*x_value, *y_value};
  }
};

// The user's transformation X(u,v), Y(u,v), or the identity.
class PlaneMap {
 public:
  // The default map has no formulas and is the identity. Code that already works in the
  // coordinates of the panel passes PlaneMap() for this reason.
  PlaneMap() = default;
  explicit PlaneMap(XyFormulas formulas) : formulas_(std::move(formulas)) {}

  bool identity() const { return formulas_.answers == nullptr; }

  std::optional<PlanePoint> at(PlanePoint p) const {
    if (identity()) return p;
    return formulas_.at({p.x, p.y});
  }

 private:
  XyFormulas formulas_;
};

// Samples along every line of a mapped picture; lines of many short pieces
// share one budget, so that a large grid costs no more than a fine one.
constexpr int kMostPieces = 128;
// A floor on the quality of curves: above 25000 lines the even share falls below 8 and this
// minimum wins, so the budget is then exceeded rather than the curves lost.
constexpr int kFewestPieces = 8;
constexpr long kPieceBudget = 200000;

int pieces_per_line(const PlaneMap& map, std::size_t lines) {
  // A straight line stays straight under the identity, so its two ends are enough.
  if (map.identity()) return 1;
  // With 100 lines the share is 2000, cut to 128; with 5000 lines it is 40; with 50000 it is 4,
  // raised to 8. The max avoids dividing by zero when a caller has no lines.
  const long share = kPieceBudget / static_cast<long>(std::max<std::size_t>(lines, 1));
  return static_cast<int>(std::clamp<long>(share, kFewestPieces, kMostPieces));
}

// The straight line from `a` to `b` of the parameter plane through the map;
// nothing when the map fails at one of its points, `failed_at` then one.
std::optional<std::vector<PlanePoint>> mapped_line(const PlaneMap& map, PlanePoint a, PlanePoint b,
                                                   int pieces, PlanePoint* failed_at) {
  std::vector<PlanePoint> points;
  points.reserve(static_cast<std::size_t>(pieces) + 1);
  // Runs to `pieces` inclusive, so the result has one point more than pieces and includes both
  // ends. As pieces is at least 1, a success has at least two points, which callers rely on when
  // they read a neighbour of the first or last point.
  for (int k = 0; k <= pieces; ++k) {
    const PlanePoint p = towards(a, b, static_cast<double>(k) / pieces);
    const std::optional<PlanePoint> mapped = map.at(p);
    if (!mapped) {
      if (failed_at != nullptr) *failed_at = p;
      return std::nullopt;
    }
    points.push_back(*mapped);
  }
  return points;
}

// The lines of two grids, those of the first coordinate across the extent
// of the second and the other way round, each with its number at its start.
// False when the map fails somewhere (`failed_at` says where): then nothing
// is added.
bool add_grid(ShapeList& shapes, const std::vector<GridLine>& first, const std::vector<GridLine>& second,
              const PlaneMap& map, PlanePoint* failed_at) {
  if (first.empty() || second.empty()) return true;
  const auto [low1, high1] = extent(first);
  const auto [low2, high2] = extent(second);
  const int pieces = pieces_per_line(map, first.size() + second.size());
  // Lines gather in a local list and reach `shapes` only when the whole grid has been mapped. A
  // failure halfway would otherwise leave some mapped lines among those of the fallback in the
  // parameter plane.
  ShapeList added;
  const auto add = [&](const GridLine& line, PlanePoint a, PlanePoint b) {
    std::optional<std::vector<PlanePoint>> points = mapped_line(map, a, b, pieces, failed_at);
    if (!points) return false;
    // Copied before the vector is moved away on the next lines. The neighbour gives the direction
    // of the line at its start, so the number lands outside the grid, in line with it.
    const PlanePoint start = points->front();
    const PlanePoint next = (*points)[1];
    added.line(std::move(*points), line.by_library ? "library-grid-line" : "grid-line");
    added.text_beyond(start, next, std::to_string(line.number), "grid-number");
    return true;
  };
  for (const GridLine& line : first) {
    if (!add(line, {line.value, low2}, {line.value, high2})) return false;
  }
  for (const GridLine& line : second) {
    if (!add(line, {low1, line.value}, {high1, line.value})) return false;
  }
  // Replaces the list instead of appending to it, so the grid must go in first; sides, output
  // rectangle and cross-sections are added later.
  shapes = std::move(added);
  return true;
}

// The grid through the user's transformation where it can be evaluated
// everywhere; otherwise in the parameter plane, with a note where it could
// not (and `map` becomes the identity). False in that case.
bool add_mapped_grid(ShapeList& shapes, const std::vector<GridLine>& first,
                     const std::vector<GridLine>& second, PlaneMap& map,
                     const std::pair<std::string, std::string>& names, bool block, DrawingReport& report) {
  // Only the first failing point is known, since mapping stops there; that point is the one named
  // in the note.
  PlanePoint failed{};
  if (add_grid(shapes, first, second, map, &failed)) return true;
  const auto& [u, v] = names;
  report.note("X(" + u + "," + v + "), Y(" + u + "," + v + ") cannot be evaluated at " + u + " = " +
              short_number(failed.x, 6) + ", " + v + " = " + short_number(failed.y, 6) +
              (block ? " (their FORTRAN block may change them)" : "") + ": the grid is drawn in " + u + ", " +
              v);
  // Changing the caller's map matters: side arcs and cross-sections drawn later with it then land
  // on the unmapped grid. The second add_grid cannot fail, as the identity maps any point.
  map = PlaneMap();
  add_grid(shapes, first, second, map, nullptr);
  return false;
}

// ---- Arc numbers of sides ----------------------------------------------------------

std::string_view side_class(double arc) { return arc < 0 ? "fixed-side" : "free-side"; }
std::string_view arc_number_class(double arc) { return arc < 0 ? "fixed-arc-number" : "free-arc-number"; }

// The free conditions are asked for the arcs 1 to 999 only.
constexpr double kHighestFreeArc = 999;

// Taking a set means that an arc on many sides is noted once, in ascending order. Negative arcs
// fall below the limit and pass.
void note_arcs_without_conditions(const std::set<long>& arcs, DrawingReport& report) {
  for (const long arc : arcs) {
    if (arc > kHighestFreeArc) {
      report.note("arc " + std::to_string(arc) +
                  " is above 999, the highest arc that free conditions (GB) take");
    }
  }
}

// Adds the line and its number together, so the legend explains just the kinds of boundary that
// occur. Calling it per side is fine, because Legend::use ignores repeats.
void use_side_keys(Legend& legend, bool fixed) {
  if (fixed) {
    legend.use("fixed-side", kLine, "boundary on an arc with a negative number: fixed conditions (FB)");
    legend.use("fixed-arc-number", kNumber, "its arc number", "-1");
  } else {
    legend.use("free-side", kDashedLine, "boundary on an arc with a positive number: free conditions (GB)");
    legend.use("free-arc-number", kNumber, "its arc number", "2");
  }
}

// Halfway between the two lines nearest the middle of a grid: where the
// number of a side's arc meets no number of a line.
double between_middle_lines(const std::vector<GridLine>& lines) {
  std::vector<double> values;
  for (const GridLine& line : lines) values.push_back(line.value);
  // Sorted by value because the lines come in the order of their numbers. For 0, 1, 2, 3 the index
  // is 2 and the result (1 + 2) / 2 = 1.5; for 0, 1, 4 it is 1, giving 0.5. A single line has no
  // gap to use, so its own value is returned.
  std::sort(values.begin(), values.end());
  const std::size_t upper = values.size() / 2;
  return upper == 0 ? values[0] : (values[upper - 1] + values[upper]) / 2;
}

// The four sides of a grid's rectangle with their arc numbers (IXARC,
// IYARC or IPARC, IQARC), mapped as the grid is.
void add_side_arcs(ShapeList& shapes, const std::vector<GridLine>& first, const std::vector<GridLine>& second,
                   const GridAnswers& first_grid, const GridAnswers& second_grid, const SideArcs& arcs,
                   const std::string& first_arcs, const std::string& second_arcs, const PlaneMap& map,
                   Legend& legend, DrawingReport& report) {
  if (first.empty() || second.empty() || !first_grid.count || !second_grid.count) return;
  // The order is shared by sides, numbers and names: first and last line of the first grid, then
  // of the second. Below, k < 2 stands for a side that holds the first coordinate. A line without
  // a place gives null.
  const GridLine* sides[4] = {line_numbered(first, 1), line_numbered(first, *first_grid.count),
                              line_numbered(second, 1), line_numbered(second, *second_grid.count)};
  const AnsweredNumber* numbers[4] = {&arcs.first_of_first, &arcs.last_of_first, &arcs.first_of_second,
                                      &arcs.last_of_second};
  const std::string names[4] = {first_arcs + "(1)", first_arcs + "(2)", second_arcs + "(1)",
                                second_arcs + "(2)"};
  const auto [low1, high1] = extent(first);
  const auto [low2, high2] = extent(second);
  const std::optional<PlanePoint> centre = map.at({(low1 + high1) / 2, (low2 + high2) / 2});
  const int pieces = pieces_per_line(map, first.size() + second.size());
  int marked = 0;
  std::set<long> marked_arcs;
  for (int k = 0; k < 4; ++k) {
    const AnsweredNumber& arc = *numbers[k];
    // A side whose arc was not asked for is passed over without a message. A blank or unreadable
    // arc is reported, because the script did reach that question.
    if (arc.gap == Gap::kNotAsked) continue;
    if (!arc.known()) {
      report.could_not_draw("the arc of a side (" + names[k] + " " + why(arc.gap) + ")");
      continue;
    }
    // The outer line of this side was not placed, which grid_lines has already reported, so no
    // second message is needed.
    if (sides[k] == nullptr || !centre) continue;
    const double c = sides[k]->value;
    // For a grid of X from 0 to 4 and Y from 0 to 2, side 0 runs from (0,0) to (0,2), and side 2
    // from (0,0) to (4,0). The label point uses the same split.
    const PlanePoint a = k < 2 ? PlanePoint{c, low2} : PlanePoint{low1, c};
    const PlanePoint b = k < 2 ? PlanePoint{c, high2} : PlanePoint{high1, c};
    std::optional<std::vector<PlanePoint>> points = mapped_line(map, a, b, pieces, nullptr);
    const std::optional<PlanePoint> label_at = map.at(k < 2 ? PlanePoint{c, between_middle_lines(second)}
                                                            : PlanePoint{between_middle_lines(first), c});
    if (!points || !label_at) continue;
    if (arc.value == 0) {
      report.could_not_draw("the arc of a side (" + names[k] + " is 0, the number of no arc)");
      continue;
    }
    shapes.line(std::move(*points), side_class(arc.value));
    // Moving the label away from the mapped centre puts it outside the region, also when the
    // transformation turns or mirrors the rectangle.
    shapes.text_beyond(*label_at, *centre, short_number(arc.value, 0), arc_number_class(arc.value));
    use_side_keys(legend, arc.value < 0);
    marked_arcs.insert(static_cast<long>(arc.value));
    ++marked;
  }
  note_arcs_without_conditions(marked_arcs, report);
  if (marked > 0)
    report.drew(counted(static_cast<std::size_t>(marked), "side", "sides") + " with arc numbers");
}

// ---- Output points and cross-sections -------------------------------------------

// The output limits: `low` and `high` per coordinate, a blank one taking
// `blank_default` (nothing: the library's default, which is not known).
struct OutputBox {
  std::vector<double> low;
  std::vector<double> high;
};

std::optional<OutputBox> output_box(
    const OutputAnswers& output, const std::vector<std::string>& low_names,
    const std::vector<std::string>& high_names,
    const std::vector<std::optional<std::pair<double, double>>>& blank_defaults, std::string_view what,
    DrawingReport& report) {
  // Nothing to report here: either the question did not come up, or the points come from a FORTRAN
  // block, which callers note themselves.
  if (!output.asked || output.from_block) return std::nullopt;
  OutputBox box;
  // The names that miss their value, by the reason.
  std::vector<std::pair<std::string, std::vector<std::string>>> problems;
  // Groups the names by reason, keeping the order of first occurrence. If XA and YB are both
  // blank, the message has one clause, "XA and YB left blank for the library's default", instead
  // of two.
  const auto missing = [&problems](const std::string& reason, const std::string& name) {
    for (auto& [r, names] : problems) {
      if (r == reason) {
        names.push_back(name);
        return;
      }
    }
    problems.push_back({reason, {name}});
  };
  // The names and defaults are indexed in step with the limits, so callers must pass one entry per
  // coordinate in the same order.
  for (std::size_t k = 0; k < output.low.size(); ++k) {
    for (const bool is_low : {true, false}) {
      const AnsweredNumber& answer = is_low ? output.low[k] : output.high[k];
      const std::string& name = is_low ? low_names[k] : high_names[k];
      std::optional<double> value;
      if (answer.known()) value = answer.value;
      // A default replaces a blank only. An answer that was given but cannot be evaluated stays a
      // problem, because the library would not use its default for it.
      if (answer.gap == Gap::kBlank && blank_defaults[k]) {
        value = is_low ? blank_defaults[k]->first : blank_defaults[k]->second;
      }
      if (value) {
        (is_low ? box.low : box.high).push_back(*value);
      } else if (answer.gap == Gap::kBlank) {
        missing(blank_defaults[k] ? "blank, and the grid line it defaults to is not known"
                                  : "left blank for the library's default",
                name);
      } else {
        missing(why(answer.gap), name);
      }
    }
  }
  // One missing limit is enough to give up the box. A box that is returned therefore has low and
  // high filled for each coordinate, and callers index it without checking.
  if (!problems.empty()) {
    std::vector<std::string> reasons;
    for (const auto& [reason, names] : problems) reasons.push_back(joined(names) + " " + reason);
    report.could_not_draw(std::string(what) + " (" + joined(reasons) + ")");
    return std::nullopt;
  }
  return box;
}

// The output rectangle of a plane, mapped as the plane is.
void add_output_rectangle(ShapeList& shapes, const OutputBox& box, std::size_t u, std::size_t v,
                          const PlaneMap& map) {
  // The first corner is repeated at the end, so the loop over four sides closes the outline
  // without a special case.
  const PlanePoint corners[5] = {{box.low[u], box.low[v]},
                                 {box.high[u], box.low[v]},
                                 {box.high[u], box.high[v]},
                                 {box.low[u], box.high[v]},
                                 {box.low[u], box.low[v]}};
  const int pieces = pieces_per_line(map, 4);
  std::vector<PlanePoint> outline;
  for (int k = 0; k < 4; ++k) {
    std::optional<std::vector<PlanePoint>> side =
        mapped_line(map, corners[k], corners[k + 1], pieces, nullptr);
    if (!side) return;
    // Each side after the first drops its first point, which equals the last point of the side
    // before. Unmapped, this gives 2 + 1 + 1 + 1 = 5 points; with 128 pieces per side, 129 + 3 *
    // 128 = 513.
    outline.insert(outline.end(), side->begin() + (k == 0 ? 0 : 1), side->end());
  }
  shapes.line(std::move(outline), "output-rectangle");
}

// The cross-sections of every output option: lines where one coordinate is
// held, points where both are; `low` and `high` give the extent of a line.
void add_cross_sections(ShapeList& shapes, const std::vector<CrossSectionAnswers>& sections,
                        const std::string& first, const std::string& second, PlanePoint low, PlanePoint high,
                        const PlaneMap& map, Legend& legend, DrawingReport& report) {
  std::size_t lines = 0;
  std::size_t points = 0;
  // Filters one coordinate's list down to its values and reports the others as it goes. The number
  // in the message is the position in the answers, so it still matches the prompt after gaps.
  const auto known = [&report](const std::vector<AnsweredNumber>& values, const std::string& name) {
    std::vector<double> found;
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (values[k].known()) {
        found.push_back(values[k].value);
      } else {
        report.could_not_draw("the cross-section " + name + "CROSS(" + std::to_string(k + 1) + ") (" +
                              why(values[k].gap) + ")");
      }
    }
    return found;
  };
  for (const CrossSectionAnswers& section : sections) {
    const std::vector<double> at_first = known(section.first, first);
    const std::vector<double> at_second = known(section.second, second);
    // Decided by what was answered, not by what could be evaluated. If the second list holds one
    // unreadable value, the option still means points, and drawing lines for the first list would
    // show a different plot. Two values by three give six points.
    if (!section.first.empty() && !section.second.empty()) {
      for (const double a : at_first) {
        for (const double b : at_second) {
          if (const std::optional<PlanePoint> p = map.at({a, b})) {
            shapes.dot(*p, "cross-section-point");
            ++points;
          }
        }
      }
      continue;
    }
    const int pieces = pieces_per_line(map, at_first.size() + at_second.size());
    const auto add = [&](PlanePoint a, PlanePoint b, const std::string& label) {
      std::optional<std::vector<PlanePoint>> line = mapped_line(map, a, b, pieces, nullptr);
      if (!line) return;
      const PlanePoint end = line->back();
      // At least two points are in the line, so the one before the last exists. It gives the
      // direction in which the label leaves the end of the line.
      const PlanePoint before = (*line)[line->size() - 2];
      shapes.line(std::move(*line), "cross-section");
      shapes.text_beyond(end, before, label, "cross-section-label");
      ++lines;
    };
    for (const double a : at_first) add({a, low.y}, {a, high.y}, first + " = " + short_number(a, 6));
    for (const double b : at_second) add({low.x, b}, {high.x, b}, second + " = " + short_number(b, 6));
  }
  if (lines > 0) {
    legend.use("cross-section", kDashedLine, "cross-section of a 1D plot (its value at its end)");
    report.drew(counted(lines, "cross-section", "cross-sections"));
  }
  if (points > 0) {
    legend.use("cross-section-point", kDot, "point of a plot against T");
    report.drew(counted(points, "cross-section point", "cross-section points"));
  }
}

// ---- The triangulation --------------------------------------------------------------

struct DrawnTriangle {
  // The user's number, from 1. Triangles with a problem are left out of the drawing, so it cannot
  // be derived from the position.
  int number = 0;
  int corner[3] = {0, 0, 0};  // vertex indexes from 0
  enum class Turn { kCounterClockwise, kClockwise, kFlat } turn = Turn::kCounterClockwise;
  double arc = 0;  // the arc of the side from corner 0 to corner 1; 0 for none
};

// Everything the draw function needs, in the problem's units. Entry k of vertices is vertex k + 1;
// an unplaced one stays as an empty entry, so the corner indexes keep their meaning.
struct TriangulationDrawing {
  std::vector<std::optional<PlanePoint>> vertices;
  std::vector<DrawnTriangle> triangles;
  ShapeList curved_arcs;
};

// Paints in layers: triangles, boundary sides, curved arcs, vertices, then the numbers. Each layer
// has its own loop, because in a single loop a triangle's filling could cover the side or number
// of its neighbour.
void draw_triangulation(const TriangulationDrawing& mesh, SvgPicture& svg, const PlaneScale& scale) {
  std::vector<PlanePoint> pixels(mesh.vertices.size());
  for (std::size_t k = 0; k < mesh.vertices.size(); ++k) {
    // Unplaced vertices keep a default pixel that is not drawn: the loops over vertices skip them,
    // and triangulation_panel admits no triangle that uses one.
    if (mesh.vertices[k]) pixels[k] = scale.pixel(*mesh.vertices[k]);
  }
  const auto corner = [&pixels](const DrawnTriangle& t, int k) {
    return pixels[static_cast<std::size_t>(t.corner[k])];
  };
  std::vector<PlanePoint> outline(3);
  for (const DrawnTriangle& t : mesh.triangles) {
    for (int k = 0; k < 3; ++k) outline[static_cast<std::size_t>(k)] = corner(t, k);
    svg.polygon(outline, t.turn == DrawnTriangle::Turn::kCounterClockwise ? "triangle"
                         : t.turn == DrawnTriangle::Turn::kClockwise      ? "clockwise-triangle"
                                                                          : "flat-triangle");
  }
  for (const DrawnTriangle& t : mesh.triangles) {
    if (t.arc == 0) continue;
    const PlanePoint a = corner(t, 0);
    const PlanePoint b = corner(t, 1);
    svg.line(a, b, side_class(t.arc));
    // The arrow follows the order of the corners, from 30% to 62% of the side, so its tip lies a
    // little past the middle and clear of both vertices.
    svg.arrow_head(towards(a, b, 0.3), towards(a, b, 0.62), t.arc < 0 ? "fixed-direction" : "free-direction");
  }
  mesh.curved_arcs.draw(svg, scale);
  for (std::size_t k = 0; k < pixels.size(); ++k) {
    if (mesh.vertices[k]) svg.circle(pixels[k], kVertexRadius, "vertex");
  }
  for (const DrawnTriangle& t : mesh.triangles) {
    const PlanePoint a = corner(t, 0);
    const PlanePoint b = corner(t, 1);
    const PlanePoint c = corner(t, 2);
    // The mean of the corners is the centroid, which is inside a triangle that is not flat. The
    // shift centres the digits on it vertically, since SVG places text by its baseline.
    svg.text({(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3 + kBaselineShift}, std::to_string(t.number),
             "triangle-number", TextAnchor::kMiddle);
  }
  for (std::size_t k = 0; k < pixels.size(); ++k) {
    if (mesh.vertices[k])
      svg.text({pixels[k].x + 4, pixels[k].y - 4}, std::to_string(k + 1), "vertex-number");
  }
  // The arc number outside the side: to its right, the region being on its left.
  for (const DrawnTriangle& t : mesh.triangles) {
    if (t.arc == 0) continue;
    const PlanePoint a = corner(t, 0);
    const PlanePoint b = corner(t, 1);
    const PlanePoint middle = towards(a, b, 0.5);
    // In pixels y grows downwards, so turning (dx, dy) into (-dy, dx) points to the right of the
    // side. For a = (0,0) and b = (10,0), middle is (5,0) and outside is (5,10). Mirroring it to
    // (5,-10) and moving away from there by 14 gives (5,14).
    const PlanePoint outside{middle.x - (b.y - a.y), middle.y + (b.x - a.x)};
    const PlanePoint at =
        beyond(middle, {2 * middle.x - outside.x, 2 * middle.y - outside.y}, kLabelDistance + 2);
    svg.text({at.x, at.y + kBaselineShift}, short_number(t.arc, 0), arc_number_class(t.arc),
             TextAnchor::kMiddle);
  }
}

std::string element(std::string_view name, std::size_t i, std::size_t j) {
  return std::string(name) + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
}

// Where a parametrised or point-list curved arc runs.
void add_curved_arc(ShapeList& shapes, const CurvedArc& arc, const RegionAnswers& answers, Legend& legend,
                    DrawingReport& report, std::size_t& drawn) {
  const std::string name = "the curved arc " + std::to_string(arc.number);
  // A new piece starts where a point is missing, so the curve shows a gap there instead of a
  // straight bridge. The last piece is the one being filled and may stay empty.
  std::vector<std::vector<PlanePoint>> pieces(1);
  std::vector<PlanePoint> points;  // the PXY points
  if (arc.parametrised) {
    if (!arc.x.asked || !arc.y.asked) {
      report.could_not_draw(name + " (" + why(Gap::kNotAsked) + ")");
      return;
    }
    // xy8z sets x and y to 0 ahead of the formulas; S0 and SF are its
    // arguments, asked as constants.
    const std::vector<std::string> no_names;
    const std::vector<double> no_values;
    const ConstantLookup lookup = subprogram_lookup(answers, arc.block, no_names, no_values);
    // Tells a limit that was not asked from a blank one and from one that cannot be evaluated.
    // Both limits are evaluated before the test below, so one pass reports the problems of both.
    const auto limit = [&](const Formula& f, std::string_view label) -> std::optional<double> {
      if (!f.asked || f.text.empty()) {
        report.could_not_draw(name + " (" + std::string(label) + " " +
                              why(f.asked ? Gap::kBlank : Gap::kNotAsked) + ")");
        return std::nullopt;
      }
      std::optional<double> v = evaluate_constant(f.text, lookup);
      if (!v)
        report.could_not_draw(name + " (" + std::string(label) + " = " + f.text + " " + why(Gap::kUnknown) +
                              ")");
      return v;
    };
    const std::optional<double> s0 = limit(arc.s0, "S0");
    const std::optional<double> sf = limit(arc.sf, "SF");
    if (!s0 || !sf) return;
    const XyFormulas formulas{&answers,  arc.x.text,        arc.y.text,
                              arc.block, {"s", "s0", "sf"}, XyFormulas::Before::kZero};
    int failed = 0;
    for (int k = 0; k <= kMostPieces; ++k) {
      // Takes 129 evenly spaced samples, both limits included: from 0 to 1, k = 64 gives 0.5. A
      // limit SF below S0 works too, with the samples running downwards.
      const double s = *s0 + (*sf - *s0) * k / kMostPieces;
      if (const std::optional<PlanePoint> p = formulas.at({s, *s0, *sf})) {
        pieces.back().push_back(*p);
      } else {
        ++failed;
        // Consecutive failures share one break: a new piece is opened only if the current one has
        // points. Failures at samples 3 and 4 therefore split the curve into two pieces, not
        // three.
        if (!pieces.back().empty()) pieces.emplace_back();
      }
    }
    if (failed > 0) {
      report.could_not_draw(name + " (X(S), Y(S) " + why(Gap::kUnknown) +
                            (failed > kMostPieces ? std::string()
                                                  : " at " + std::to_string(failed) + " of " +
                                                        std::to_string(kMostPieces + 1) + " points") +
                            (arc.block ? ": its FORTRAN block may change them" : "") + ")");
    }
  } else if (arc.points_given) {
    const std::size_t count = arc.point_count ? static_cast<std::size_t>(std::max(*arc.point_count, 0)) : 0;
    for (std::size_t j = 0; j < count; ++j) {
      // The answers may be shorter than the count when the script stops within the list, so an
      // index past the end is replaced by an empty answer instead of being read.
      const AnsweredNumber x = j < arc.point_x.size() ? arc.point_x[j] : AnsweredNumber{};
      const AnsweredNumber y = j < arc.point_y.size() ? arc.point_y[j] : AnsweredNumber{};
      if (x.known() && y.known()) {
        pieces.back().push_back({x.value, y.value});
        points.push_back({x.value, y.value});
        continue;
      }
      const bool x_missing = !x.known();
      report.could_not_draw(name + " (" + element("PXY", x_missing ? 1 : 2, j + 1) + " " +
                            why(x_missing ? x.gap : y.gap) + ")");
      if (!pieces.back().empty()) pieces.emplace_back();
      // The dialogue ended here, so the points after it are missing for the same reason, and one
      // message covers them.
      if (x.gap == Gap::kNotAsked || y.gap == Gap::kNotAsked) break;
    }
  } else {
    report.could_not_draw(name + " (" + why(Gap::kNotAsked) + ")");
    return;
  }
  // Direction and labels go on the longest piece. Lone points do not make a line, so `any` asks
  // for a piece of two; without one, the point dots remain but no curve is counted as drawn.
  std::size_t longest = 0;
  bool any = false;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (pieces[k].size() >= 2) any = true;
    if (pieces[k].size() > pieces[longest].size()) longest = k;
  }
  for (const PlanePoint& p : points) shapes.dot(p, "arc-point");
  if (!any) return;
  for (std::vector<PlanePoint>& piece : pieces) {
    if (piece.size() >= 2) shapes.line(piece, "curved-arc");
  }
  const std::vector<PlanePoint>& main = pieces[longest];
  // The longest piece has at least two points here, so middle is at least 1 and middle - 1 is
  // valid. With 129 points the arrow runs from index 64 - 1 = 63 to 64; with two, from 0 to 1.
  const std::size_t middle = main.size() / 2;
  shapes.arrow(main[middle - 1], main[middle], "arc-direction");
  shapes.text(main[middle], "arc " + std::to_string(arc.number), "arc-label", {6, -6}, TextAnchor::kStart);
  if (arc.parametrised) {
    shapes.text_beyond(main.front(), main[1], "S0", "arc-label");
    shapes.text_beyond(main.back(), main[main.size() - 2], "SF", "arc-label");
  }
  legend.use("curved-arc", kLine, "curved arc: X(S), Y(S) from S0 to SF, or through its points PXY");
  legend.use("arc-direction", kArrow, "direction of S, or from the first point to the last");
  // The dots lie where the answers put them, while the lines between them are straight joins; the
  // legend says so, because the true arc may bend.
  if (!points.empty()) legend.use("arc-point", kDot, "a point PXY of a curved arc (joined straight here)");
  ++drawn;
}

// Lists five numbers at most: 3, 4, 5, 6, 7, 8, 9 becomes "3, 4, 5, 6, 7 and 2 more".
std::string numbers_listed(const std::vector<int>& numbers) {
  std::vector<std::string> listed;
  for (std::size_t k = 0; k < numbers.size() && k < kListedInLine; ++k)
    listed.push_back(std::to_string(numbers[k]));
  return joined(listed, numbers.size() - listed.size());
}

constexpr double kLegibleEdge = 60;  // pixels of a typical triangle side, for its numbers
constexpr double kLargestPanelSide = 16000;

// Checks and places vertices, then triangles, then curved arcs, as later steps look up earlier
// ones: corners refer to placed vertices, and arcs are compared with those found on sides. Returns
// nothing when the vertex count is missing or no vertex has both coordinates.
std::optional<SheetPanel> triangulation_panel(const RegionAnswers& answers, Legend& legend,
                                              DrawingReport& report) {
  const TriangulationAnswers& mesh = answers.triangulation;
  auto drawing = std::make_shared<TriangulationDrawing>();
  if (!mesh.vertex_count) return std::nullopt;
  const std::size_t vertex_count = static_cast<std::size_t>(std::max(*mesh.vertex_count, 0));

  // Vertices.
  std::size_t placed = 0;
  // Stops at the smaller of the answers and the count, so answers beyond the stated number of
  // vertices are not drawn.
  for (std::size_t j = 0; j < mesh.vertices.size() && j < vertex_count; ++j) {
    const VertexAnswers& v = mesh.vertices[j];
    if (v.x.known() && v.y.known()) {
      drawing->vertices.push_back(PlanePoint{v.x.value, v.y.value});
      ++placed;
      continue;
    }
    // The empty entry holds the place of this vertex. Without it the later ones would move up by
    // one, and triangles would join the wrong points.
    drawing->vertices.emplace_back();
    const bool x_missing = !v.x.known();
    report.could_not_draw("vertex " + std::to_string(j + 1) + " (" +
                          element("VXY", x_missing ? 1 : 2, j + 1) + " " +
                          why(x_missing ? v.x.gap : v.y.gap) + ")");
  }
  if (mesh.vertices.size() < vertex_count) {
    report.could_not_draw((mesh.vertices.size() + 1 == vertex_count
                               ? "vertex " + std::to_string(vertex_count)
                               : "vertices " + std::to_string(mesh.vertices.size() + 1) + " to " +
                                     std::to_string(vertex_count)) +
                          " (" + why(Gap::kNotAsked) + ")");
  }
  if (placed == 0) return std::nullopt;

  // Triangles.
  const std::size_t triangle_count =
      mesh.triangle_count ? static_cast<std::size_t>(std::max(*mesh.triangle_count, 0)) : 0;
  std::vector<int> clockwise;
  std::vector<int> flat;
  std::set<long> arcs_on_sides;
  std::size_t boundary_sides = 0;
  std::vector<double> edges;
  for (std::size_t i = 0; i < mesh.triangles.size() && i < triangle_count; ++i) {
    const TriangleAnswers& t = mesh.triangles[i];
    const std::string name = "triangle " + std::to_string(i + 1);
    DrawnTriangle drawn;
    drawn.number = static_cast<int>(i + 1);
    std::string problem;
    // Stops at the first bad corner, so a triangle gets one reason. Such a triangle is left out
    // altogether, while its neighbours are still drawn.
    for (int k = 0; k < 3 && problem.empty(); ++k) {
      const AnsweredNumber& c = t.corner[k];
      if (!c.known()) {
        problem = element("IABC", static_cast<std::size_t>(k + 1), i + 1) + " " + why(c.gap);
      } else if (c.value < 1 || c.value > static_cast<double>(vertex_count)) {
        problem = "vertex " + short_number(c.value, 0) + " outside 1.." + std::to_string(vertex_count);
      } else if (const auto index = static_cast<std::size_t>(c.value) - 1;
                 index >= drawing->vertices.size() || !drawing->vertices[index]) {
        problem = "vertex " + short_number(c.value, 0) + " not placed";
      } else {
        drawn.corner[k] = static_cast<int>(index);
      }
    }
    if (!problem.empty()) {
      report.could_not_draw(name + " (" + problem + ")");
      continue;
    }
    const PlanePoint a = *drawing->vertices[static_cast<std::size_t>(drawn.corner[0])];
    const PlanePoint b = *drawing->vertices[static_cast<std::size_t>(drawn.corner[1])];
    const PlanePoint c = *drawing->vertices[static_cast<std::size_t>(drawn.corner[2])];
    // The cross product of two sides, positive for a counterclockwise turn. For (0,0), (1,0),
    // (0,1) it is 1 * 1 - 0 * 0 = 1; with the last two exchanged it is -1; for three points on one
    // line along an axis it is 0.
    const double twice_area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (twice_area < 0) {
      drawn.turn = DrawnTriangle::Turn::kClockwise;
      clockwise.push_back(drawn.number);
    } else if (twice_area == 0) {
      drawn.turn = DrawnTriangle::Turn::kFlat;
      flat.push_back(drawn.number);
    }
    for (const double e : {std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - b.x, c.y - b.y),
                           std::hypot(a.x - c.x, a.y - c.y)}) {
      // Sides of length zero are left out, since the scale below divides by a typical length.
      if (e > 0) edges.push_back(e);
    }
    if (t.arc.known()) {
      drawn.arc = t.arc.value;
      // Arc 0 means that the side is not on the boundary, so it gets no line, no number and no
      // place in the set of arcs.
      if (drawn.arc != 0) {
        ++boundary_sides;
        arcs_on_sides.insert(static_cast<long>(drawn.arc));
        use_side_keys(legend, drawn.arc < 0);
      }
    } else if (t.arc.gap != Gap::kNotAsked) {
      report.could_not_draw("the arc of " + name + " (IARC(" + std::to_string(i + 1) + ") " + why(t.arc.gap) +
                            ")");
    }
    drawing->triangles.push_back(drawn);
  }
  if (mesh.triangles.size() < triangle_count) {
    report.could_not_draw((mesh.triangles.size() + 1 == triangle_count
                               ? "triangle " + std::to_string(triangle_count)
                               : "triangles " + std::to_string(mesh.triangles.size() + 1) + " to " +
                                     std::to_string(triangle_count)) +
                          " (" + why(Gap::kNotAsked) + ")");
  }

  note_arcs_without_conditions(arcs_on_sides, report);

  // Curved arcs.
  std::size_t curved = 0;
  for (const CurvedArc& arc : mesh.curved_arcs) {
    add_curved_arc(drawing->curved_arcs, arc, answers, legend, report, curved);
    // Noted even if the arc itself could not be drawn, because the mismatch between arc numbers
    // and triangle sides is independent of its shape.
    if (!arcs_on_sides.contains(arc.number)) {
      report.note("the curved arc " + std::to_string(arc.number) + " is on no triangle's side");
    }
  }

  report.drew(counted(placed, "vertex", "vertices"));
  std::string triangles = counted(drawing->triangles.size(), "triangle", "triangles");
  std::vector<std::string> turned;
  // A wrong orientation is not a reason to leave a triangle out. It is drawn in its own style and
  // listed in the summary, as in "(1 with their vertices clockwise: 4)".
  if (!clockwise.empty()) {
    turned.push_back(std::to_string(clockwise.size()) +
                     " with their vertices clockwise: " + numbers_listed(clockwise));
  }
  if (!flat.empty()) turned.push_back(std::to_string(flat.size()) + " flat: " + numbers_listed(flat));
  if (!turned.empty()) triangles += " (" + joined(turned) + ")";
  report.drew(triangles);
  if (boundary_sides > 0) {
    std::vector<std::string> numbers;
    // The set gives each arc once in ascending order, while boundary_sides counts sides. Three
    // sides on arcs 2, -1 and 2 read "3 boundary sides on arcs -1 and 2".
    for (const long arc : arcs_on_sides) numbers.push_back(std::to_string(arc));
    report.drew(counted(boundary_sides, "boundary side", "boundary sides") + " on " +
                (numbers.size() == 1 ? "arc " : "arcs ") + joined(numbers));
    legend.use("fixed-direction", kArrow, "a side runs from IABC(1,I) to IABC(2,I), the region on its left");
  }
  if (curved > 0) report.drew(counted(curved, "curved arc", "curved arcs"));

  legend.use("vertex", kDot, "vertex");
  legend.use("vertex-number", kNumber, "vertex number", "7");
  if (!drawing->triangles.empty()) {
    legend.use("triangle", kArea, "triangle");
    legend.use("triangle-number", kNumber, "triangle number", "12");
  }
  if (!clockwise.empty()) legend.use("clockwise-triangle", kArea, "triangle with its vertices clockwise");
  if (!flat.empty()) legend.use("flat-triangle", kArea, "flat triangle: its vertices on one line");

  SheetPanel panel;
  panel.horizontal = "X";
  panel.vertical = "Y";
  for (const std::optional<PlanePoint>& v : drawing->vertices) {
    if (v) panel.box.include(*v);
  }
  panel.box.include(drawing->curved_arcs.box());
  // Numbers stay legible: a typical side gets room for them, up to a limit.
  double scale = PlaneScale::fitting(panel.box, kDefaultPanelSide);
  if (!edges.empty()) {
    // nth_element finds the median without sorting everything. A few very long or very short sides
    // do not sway it as they would a mean. If it is 0.5, the scale is at least 60 / 0.5 = 120
    // pixels per unit.
    std::nth_element(edges.begin(), edges.begin() + static_cast<long>(edges.size() / 2), edges.end());
    scale = std::max(scale, kLegibleEdge / edges[edges.size() / 2]);
  }
  // A mesh with tiny triangles in a large region could ask for a huge picture. The limit comes
  // last, so it wins over legible numbers.
  panel.pixels_per_unit = std::min(scale, PlaneScale::fitting(panel.box, kLargestPanelSide));
  panel.draw = [drawing](SvgPicture& svg, const PlaneScale& s) { draw_triangulation(*drawing, svg, s); };
  return panel;
}

// ---- The classes ------------------------------------------------------------------------

struct Picture {
  std::string subtitle;
  std::vector<SheetPanel> panels;
  // Empty means that the panels are usable. A class function that gives up sets this and returns
  // early, and its text becomes the picture's reason.
  std::string nothing;  // why there is nothing to draw
};

void use_grid_keys(Legend& legend, const std::vector<GridLine>& first, const std::vector<GridLine>& second) {
  legend.use("grid-line", kLine, "grid line");
  legend.use("grid-number", kNumber, "its number, at its start", "3");
  for (const std::vector<GridLine>* lines : {&first, &second}) {
    for (const GridLine& line : *lines) {
      if (line.by_library) {
        legend.use("library-grid-line", kDashedLine,
                   "interior line left blank: spaced evenly by the library");
        // One such line is enough for the key; nothing is gained by looking through the rest.
        return;
      }
    }
  }
}

void report_grid(DrawingReport& report, const std::vector<GridLine>& lines, const std::string& coordinate) {
  if (!lines.empty())
    report.drew(counted(lines.size(), coordinate + " grid line", coordinate + " grid lines"));
}

// The output rectangle, then the cross-sections across it and `extent`.
void add_output_and_sections(ShapeList& shapes, const RegionAnswers& answers,
                             const std::optional<OutputBox>& box, const std::string& first,
                             const std::string& second, PlaneBox extent, const PlaneMap& map,
                             std::string_view what, Legend& legend, DrawingReport& report) {
  if (box) {
    add_output_rectangle(shapes, *box, 0, 1, map);
    legend.use("output-rectangle", kDashedLine, std::string(what));
    report.drew(std::string(what));
    // The box is a copy, widened here by the output limits, so cross-sections span both the grid
    // and the output rectangle even if one reaches beyond the other.
    extent.include({box->low[0], box->low[1]});
    extent.include({box->high[0], box->high[1]});
  }
  add_cross_sections(shapes, answers.cross_sections, first, second, {extent.left(), extent.bottom()},
                     {extent.right(), extent.top()}, map, legend, report);
}

// Handles the three kinds of region by INTRI: 3 is a triangulation, 2 a mapped P, Q grid, and
// other values are drawn as a plain X, Y grid.
Picture two_d_galerkin(const RegionAnswers& answers, Legend& legend, DrawingReport& report) {
  Picture picture;
  if (!answers.intri) {
    picture.nothing = "the script ends before the region is chosen (INTRI)";
    return picture;
  }
  const OutputAnswers& output = answers.output;
  if (output.from_block) report.note("the output points come from a FORTRAN block (not drawn)");
  // No defaults are passed, so a blank limit is reported as left to the library instead of being
  // taken from the grid lines.
  const std::optional<OutputBox> box = output_box(
      output, {"XA", "YA"}, {"XB", "YB"}, {std::nullopt, std::nullopt}, "the output rectangle", report);

  if (*answers.intri == 3) {
    picture.subtitle = "two-dimensional Galerkin method: triangles given vertex by vertex (INTRI 3)";
    std::optional<SheetPanel> panel = triangulation_panel(answers, legend, report);
    if (!panel) {
      picture.nothing = "no vertex of the triangulation can be placed";
      return picture;
    }
    // The output rectangle and the cross-sections over the triangles.
    auto overlay = std::make_shared<ShapeList>();
    add_output_and_sections(*overlay, answers, box, "X", "Y", panel->box, PlaneMap(), "the output rectangle",
                            legend, report);
    // The panel's scale was chosen from the triangles before this. Widening the box makes room for
    // the overlay without computing that scale again.
    panel->box.include(overlay->box());
    // A copy of the old function, taken before panel->draw is replaced. Calling panel->draw from
    // within the new closure would call the closure itself. The overlay comes second and so lies
    // over the triangles.
    const auto mesh_draw = panel->draw;
    panel->draw = [mesh_draw, overlay](SvgPicture& svg, const PlaneScale& scale) {
      mesh_draw(svg, scale);
      overlay->draw(svg, scale);
    };
    picture.panels.push_back(std::move(*panel));
    return picture;
  }

  const bool mapped_grid = *answers.intri == 2;
  const std::string u = mapped_grid ? "P" : "X";
  const std::string v = mapped_grid ? "Q" : "Y";
  const std::vector<GridLine> first = grid_lines(answers.grids[0], u + "GRID", report);
  const std::vector<GridLine> second = grid_lines(answers.grids[1], v + "GRID", report);
  if (first.empty() || second.empty()) {
    picture.nothing = "no line of the " + (first.empty() ? u : v) + " grid can be placed";
    return picture;
  }
  PlaneMap map;
  bool in_x_y = true;
  if (mapped_grid) {
    const Transformation& t = answers.transformation;
    // An empty formula leaves the preset value in place, so it is written here as the variable
    // itself: a blank X(P,Q) means X = P.
    const std::string x = t.x.text.empty() ? "p" : t.x.text;
    const std::string y = t.y.text.empty() ? "q" : t.y.text;
    // tran8z sets x = p and y = q ahead of the user's formulas.
    map = PlaneMap({&answers, x, y, t.block, {"p", "q"}, XyFormulas::Before::kArguments});
  }
  auto shapes = std::make_shared<ShapeList>();
  // On failure the map is now the identity and the panel shows P, Q; in_x_y then governs the axis
  // names and whether things given in X, Y may be added.
  if (!add_mapped_grid(*shapes, first, second, map, {"P", "Q"}, answers.transformation.block, report))
    in_x_y = false;
  picture.subtitle = mapped_grid
                         ? "two-dimensional Galerkin method: P, Q grid mapped by X(P,Q), Y(P,Q) (INTRI 2)"
                         : "two-dimensional Galerkin method: X and Y grid (INTRI 1)";
  use_grid_keys(legend, first, second);
  report_grid(report, first, u);
  report_grid(report, second, v);
  add_side_arcs(*shapes, first, second, answers.grids[0], answers.grids[1], answers.side_arcs,
                mapped_grid ? "IPARC" : "IXARC", mapped_grid ? "IQARC" : "IYARC", map, legend, report);
  if (in_x_y) {
    // Output limits and cross-sections are given in X, Y, the coordinates the grid has been mapped
    // to, so they must not be mapped again. The extent is likewise taken from the mapped shapes.
    add_output_and_sections(*shapes, answers, box, "X", "Y", shapes->box(), PlaneMap(),
                            "the output rectangle", legend, report);
  } else if (box || !answers.cross_sections.empty()) {
    report.note("the output rectangle and the cross-sections, in X and Y, are not drawn in P, Q");
  }
  // Comes after the last addition, because shape_panel measures the box when it is called.
  picture.panels.push_back(shape_panel(in_x_y ? "X" : "P", in_x_y ? "Y" : "Q", shapes));
  return picture;
}

// The output limits of collocation default to the first and last grid lines.
std::vector<std::optional<std::pair<double, double>>> grid_ends(
    const std::vector<std::vector<GridLine>>& grids, const RegionAnswers& answers) {
  // One entry per coordinate, in the order output_box expects. An entry is filled only if both end
  // lines are placed; with just one known, even the known end is not offered as a default.
  std::vector<std::optional<std::pair<double, double>>> ends;
  for (std::size_t k = 0; k < grids.size(); ++k) {
    const GridLine* first = line_numbered(grids[k], 1);
    const GridLine* last =
        answers.grids[k].count ? line_numbered(grids[k], *answers.grids[k].count) : nullptr;
    ends.push_back(first && last ? std::optional(std::pair{first->value, last->value}) : std::nullopt);
  }
  return ends;
}

std::vector<std::string> suffixed(const std::vector<std::string>& names, std::string_view suffix) {
  std::vector<std::string> result;
  for (const std::string& name : names) result.push_back(name + std::string(suffix));
  return result;
}

Picture two_d_collocation(const RegionAnswers& answers, Legend& legend, DrawingReport& report) {
  Picture picture;
  picture.subtitle = "two-dimensional collocation: the P1, P2 rectangle";
  const std::vector<GridLine> first = grid_lines(answers.grids[0], "P1GRID", report);
  const std::vector<GridLine> second = grid_lines(answers.grids[1], "P2GRID", report);
  if (first.empty() || second.empty()) {
    picture.nothing = "no line of the " + std::string(first.empty() ? "P1" : "P2") + " grid can be placed";
    return picture;
  }
  PlaneMap map;
  bool in_x_y = false;
  // The 0 merely fills the variable: a missing ITRANS is caught by the first branch, so it is not
  // taken for "no transformation".
  const int itrans = answers.itrans.value_or(0);
  if (!answers.itrans) {
    report.note("ITRANS is not given: drawn in P1, P2");
  } else if (itrans == 0) {
    in_x_y = true;
    picture.subtitle = "two-dimensional collocation: no transformation, X = P1, Y = P2 (ITRANS 0)";
  } else if (itrans == 3 || itrans == -3) {
    const Transformation& t = answers.transformation;
    if (t.x.asked && t.y.asked) {
      // Unlike the Galerkin map, x and y have no value ahead of the formulas here, so an X formula
      // that mentions x cannot be evaluated. Y can still use the X just computed.
      map = PlaneMap({&answers, t.x.text, t.y.text, t.block, {"p1", "p2"}, XyFormulas::Before::kUnset});
      in_x_y = true;
      picture.subtitle = "two-dimensional collocation: P1, P2 grid mapped by X(P1,P2), Y(P1,P2) (ITRANS " +
                         std::to_string(itrans) + ")";
    } else {
      report.note("X(P1,P2), Y(P1,P2) are not given: drawn in P1, P2");
    }
  } else {
    report.note("ITRANS " + std::to_string(itrans) +
                " maps P1, P2 by the library's own transformation: drawn in P1, P2");
  }
  auto shapes = std::make_shared<ShapeList>();
  if (!add_mapped_grid(*shapes, first, second, map, {"P1", "P2"}, answers.transformation.block, report)) {
    in_x_y = false;
  }
  use_grid_keys(legend, first, second);
  report_grid(report, first, "P1");
  report_grid(report, second, "P2");
  const std::vector<std::string> names = {"P1", "P2"};
  if (answers.output.from_block) report.note("the output points come from a FORTRAN block (not drawn)");
  const std::optional<OutputBox> box =
      output_box(answers.output, suffixed(names, "A"), suffixed(names, "B"),
                 grid_ends({first, second}, answers), "the output grid's rectangle", report);
  const auto [low1, high1] = extent(first);
  const auto [low2, high2] = extent(second);
  // Built from the grid's own values, not from the mapped shapes: here the output limits and
  // cross-sections are given in P1, P2 and go through the map, so their extent must be in P1, P2
  // too.
  PlaneBox grid_box;
  grid_box.include({low1, low2});
  grid_box.include({high1, high2});
  add_output_and_sections(*shapes, answers, box, "P1", "P2", grid_box, map, "the output grid's rectangle",
                          legend, report);
  picture.panels.push_back(shape_panel(in_x_y ? "X" : "P1", in_x_y ? "Y" : "P2", shapes));
  return picture;
}

// The three coordinate planes of the box, on one scale.
Picture three_d(const RegionAnswers& answers, Legend& legend, DrawingReport& report) {
  Picture picture;
  picture.subtitle = "three-dimensional collocation: the coordinate planes of the P1, P2, P3 box";
  const std::vector<std::string> names = {"P1", "P2", "P3"};
  std::vector<std::vector<GridLine>> grids;
  // All three grids are read before any is tested, so the report lists the gaps of each even if
  // the first one is empty.
  for (std::size_t k = 0; k < 3; ++k)
    grids.push_back(grid_lines(answers.grids[k], names[k] + "GRID", report));
  for (std::size_t k = 0; k < 3; ++k) {
    if (grids[k].empty()) {
      picture.nothing = "no line of the " + names[k] + " grid can be placed";
      return picture;
    }
  }
  if (answers.itrans && *answers.itrans != 0) {
    report.note("ITRANS " + std::to_string(*answers.itrans) +
                " maps P1, P2, P3 to X, Y, Z: drawn in P1, P2, P3");
  }
  if (answers.output.from_block) report.note("the output points come from a FORTRAN block (not drawn)");
  const std::optional<OutputBox> box = output_box(answers.output, suffixed(names, "A"), suffixed(names, "B"),
                                                  grid_ends(grids, answers), "the output grid's box", report);
  const std::pair<std::size_t, std::size_t> planes[3] = {{0, 1}, {0, 2}, {1, 2}};
  double scale = 0;
  for (const auto& [u, v] : planes) {
    auto shapes = std::make_shared<ShapeList>();
    add_grid(*shapes, grids[u], grids[v], PlaneMap(), nullptr);
    if (box) {
      // Picks the two coordinates of this plane from the three of the box, so add_output_rectangle
      // can use the indexes 0 and 1.
      OutputBox plane{{box->low[u], box->low[v]}, {box->high[u], box->high[v]}};
      add_output_rectangle(*shapes, plane, 0, 1, PlaneMap());
    }
    picture.panels.push_back(shape_panel(names[u], names[v], shapes, names[u] + ", " + names[v] + " plane"));
    const double fit = PlaneScale::fitting(picture.panels.back().box, kDefaultPanelSide / 2);
    // Keeps the smallest fitting scale; 0 marks that no plane has been measured yet. With fits of
    // 4, 2 and 8 the common scale is 2, so the largest plane fits and lengths can be compared
    // between the panels.
    scale = scale == 0 ? fit : std::min(scale, fit);
  }
  for (SheetPanel& panel : picture.panels) panel.pixels_per_unit = scale;
  use_grid_keys(legend, grids[0], grids[1]);
  for (std::size_t k = 0; k < 3; ++k) report_grid(report, grids[k], names[k]);
  if (box) {
    legend.use("output-rectangle", kDashedLine, "the output grid's box");
    report.drew("the output grid's box");
  }
  return picture;
}

// The X interval with its grid points, the output points and the
// cross-section points of the plots against T.
constexpr std::size_t kMostOutputPoints = 2000;

Picture one_d(const RegionAnswers& answers, Legend& legend, DrawingReport& report) {
  Picture picture;
  picture.subtitle = "one space variable: the X grid";
  const std::vector<GridLine> lines = grid_lines(answers.grids[0], "XGRID", report);
  if (lines.empty()) {
    picture.nothing = "no line of the X grid can be placed";
    return picture;
  }
  const auto [low, high] = extent(lines);
  // The unit of height for the marks, 6% of the interval. For X from 0 to 10 it is 0.6: ticks run
  // from -0.3 to 0.3, output points lie at 0.72 and cross-sections at -0.72. The floor keeps it
  // above zero when there is a single line.
  const double h = std::max(high - low, 1e-300) * 0.06;
  auto shapes = std::make_shared<ShapeList>();
  shapes->line({{low, 0}, {high, 0}}, "axis");
  for (const GridLine& line : lines) {
    const PlanePoint bottom{line.value, -h * 0.5};
    shapes->line({bottom, {line.value, h * 0.5}}, line.by_library ? "library-grid-line" : "grid-line");
    shapes->text(bottom, std::to_string(line.number), "grid-number", {0, 14});
  }
  use_grid_keys(legend, lines, {});
  report_grid(report, lines, "X");

  const OutputAnswers& output = answers.output;
  if (output.from_block) report.note("the output points come from a FORTRAN block (not drawn)");
  const std::optional<OutputBox> box =
      output_box(output, {"XA"}, {"XB"}, grid_ends({lines}, answers), "the output points", report);
  if (box && output.intervals[0]) {
    const int n = *output.intervals[0];
    const double y = h * 1.2;
    shapes->line({{box->low[0], y}, {box->high[0], y}}, "output-rectangle");
    legend.use("output-rectangle", kDashedLine, "output interval XA to XB");
    // NX intervals have NX + 1 points, and the limit applies to the points: 1999 intervals are
    // still drawn one by one, 2000 become the interval with a note.
    if (static_cast<std::size_t>(n) + 1 <= kMostOutputPoints) {
      for (int k = 0; k <= n; ++k) {
        // For NX = 4 from 0 to 2 the dots lie at 0, 0.5, 1, 1.5 and 2. The max keeps NX = 0 from
        // dividing by zero; it gives one dot at XA.
        shapes->dot({box->low[0] + (box->high[0] - box->low[0]) * k / std::max(n, 1), y}, "output-point");
      }
      legend.use("output-point", kDot, "output point (NX + 1 from XA to XB)");
      report.drew(counted(static_cast<std::size_t>(n) + 1, "output point", "output points"));
    } else {
      report.drew("the output interval");
      report.note(std::to_string(n + 1) + " output points are too many to draw one by one");
    }
  }
  std::size_t points = 0;
  for (const CrossSectionAnswers& section : answers.cross_sections) {
    for (std::size_t k = 0; k < section.first.size(); ++k) {
      const AnsweredNumber& x = section.first[k];
      if (!x.known()) {
        report.could_not_draw("the cross-section XCROSS(" + std::to_string(k + 1) + ") (" + why(x.gap) + ")");
        continue;
      }
      shapes->dot({x.value, -h * 1.2}, "cross-section-point");
      shapes->text({x.value, -h * 1.2}, "X = " + short_number(x.value, 6), "cross-section-label", {0, 14});
      ++points;
    }
  }
  if (points > 0) {
    legend.use("cross-section-point", kDot, "cross-section point of a plot against T");
    report.drew(counted(points, "cross-section point", "cross-section points"));
  }
  SheetPanel panel = shape_panel("X", "", shapes);
  // A strip: the picture's height follows the marks, not the interval.
  panel.box.include({low, h * 2});
  panel.box.include({low, -h * 2});
  panel.pixels_per_unit = PlaneScale::fitting(panel.box, kDefaultPanelSide * 1.4);
  picture.panels.push_back(std::move(panel));
  return picture;
}

}  // namespace

// Builds everything at once: the class function fills picture, report and legend, and the members
// are then taken from them. `answers` is needed during this call only, as the panels keep their
// own points.
RegionPicture::RegionPicture(const RegionAnswers& answers, std::string_view title,
                             std::string_view ended_at_prompt)
    : title_(std::string(title) + ": the region as the answers define it") {
  DrawingReport report;
  Legend legend;
  Picture picture;
  switch (answers.geometry) {
    case GeometryClass::kNotChosen:
      picture.nothing = "the script ends before the problem class is chosen";
      break;
    case GeometryClass::kNoSpace:
      picture.nothing = "a problem without space variables has no region";
      break;
    case GeometryClass::kOneD:
      picture = one_d(answers, legend, report);
      break;
    case GeometryClass::kTwoDGalerkin:
      picture = two_d_galerkin(answers, legend, report);
      break;
    case GeometryClass::kTwoDCollocation:
      picture = two_d_collocation(answers, legend, report);
      break;
    case GeometryClass::kThreeD:
      picture = three_d(answers, legend, report);
      break;
  }
  std::string ending;
  // The ending is shown whether or not something was drawn, since a picture of an unfinished
  // dialogue may lack parts that were not asked for yet.
  if (!answers.complete) {
    ending = "the script ends after line " + std::to_string(answers.lines_read) +
             ", before the dialogue is complete";
    if (!ended_at_prompt.empty()) ending += " (next: \"" + std::string(ended_at_prompt) + "\")";
  }
  nothing_ = picture.nothing;
  // A class function may succeed without reporting a single drawn thing; this gives such a picture
  // a reason as well. A more exact reason set earlier is kept.
  if (nothing_.empty() && !report.drew_anything()) nothing_ = "none of its answers can be drawn";
  subtitle_ = picture.subtitle;
  panels_ = std::move(picture.panels);
  keys_ = legend.keys();
  notes_ = report.picture_notes(ending);
  summary_ = report.line(ending);
  // One line, whatever the answers held.
  for (char& c : summary_) {
    // A line break or other control character in an answer or prompt would split the summary, so
    // it becomes "?". The cast matters: where char is signed, bytes of UTF-8 text are negative and
    // would be replaced too.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
}

// Changes nothing in the object, so the same picture can be written more than once. The draw
// functions in the panels hold their shapes and still work long after construction.
void RegionPicture::write(std::ostream& out) const {
  write_sheet(out, title_, subtitle_, panels_, keys_, notes_);
}

}  // namespace vasko
