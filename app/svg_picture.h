#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vasko {

/// A point of a plane: the problem's coordinates, or pixels of the picture.
struct PlanePoint {
  double x = 0;
  double y = 0;
};

/// The smallest axis-parallel rectangle around the points given so far.
class PlaneBox {
 public:
  /// Widens the box to hold `p`.
  void include(PlanePoint p);
  /// Widens the box to hold `other`.
  void include(const PlaneBox& other);
  /// Whether no point has been given.
  bool empty() const { return empty_; }
  double left() const { return left_; }
  double right() const { return right_; }
  double bottom() const { return bottom_; }
  double top() const { return top_; }
  double width() const { return right_ - left_; }
  double height() const { return top_ - bottom_; }

 private:
  bool empty_ = true;
  double left_ = 0;
  double right_ = 0;
  double bottom_ = 0;
  double top_ = 0;
};

/// Maps a box of the problem's plane onto pixels of the picture, with the
/// same scale on both axes and y pointing up, as the problem's coordinates do.
class PlaneScale {
 public:
  /// `box` drawn from pixel (`left`, `top`) at `pixels_per_unit`; an empty
  /// or flat box is given room around it.
  PlaneScale(const PlaneBox& box, double left, double top, double pixels_per_unit);
  /// The pixel of a point of the plane.
  PlanePoint pixel(PlanePoint p) const;
  /// The picture's width and height of the box, in pixels.
  double width() const { return width_; }
  double height() const { return height_; }

  /// The scale that draws `box` with its longer side `side` pixels long.
  static double fitting(const PlaneBox& box, double side);

 private:
  PlaneBox box_;
  double left_ = 0;
  double top_ = 0;
  double scale_ = 1;
  double width_ = 0;
  double height_ = 0;
};

/// Where a text stands relative to its point.
enum class TextAnchor { kStart, kMiddle, kEnd };

/// One SVG picture written as it is drawn: every element goes out at once,
/// so a picture of any size costs memory only for the element at hand. The
/// look of each kind of element comes from the style sheet given at the
/// start, by class name.
class SvgPicture {
 public:
  /// Writes the head: the size in pixels, `title` as the document's title,
  /// and `style` as its style sheet.
  SvgPicture(std::ostream& out, double width, double height, std::string_view title, std::string_view style);
  /// Closes the picture if finish() was not called.
  ~SvgPicture();
  SvgPicture(const SvgPicture&) = delete;
  SvgPicture& operator=(const SvgPicture&) = delete;

  /// A straight line between two pixels.
  void line(PlanePoint a, PlanePoint b, std::string_view css_class);
  /// An open line through pixels (nothing for fewer than two).
  void polyline(const std::vector<PlanePoint>& points, std::string_view css_class);
  /// A closed outline through pixels.
  void polygon(const std::vector<PlanePoint>& points, std::string_view css_class);
  /// A circle of `radius` pixels.
  void circle(PlanePoint centre, double radius, std::string_view css_class);
  /// A rectangle between two corner pixels.
  void rectangle(PlanePoint corner, PlanePoint opposite, std::string_view css_class);
  /// A text at a pixel (its baseline).
  void text(PlanePoint at, std::string_view text, std::string_view css_class,
            TextAnchor anchor = TextAnchor::kStart);
  /// A small arrow head at `tip` pointing from `from` towards `tip`.
  void arrow_head(PlanePoint from, PlanePoint tip, std::string_view css_class);

  /// Ends the picture.
  void finish();

 private:
  void points_attribute(const std::vector<PlanePoint>& points);
  void number(double value);
  void class_attribute(std::string_view css_class);

  std::ostream& out_;
  bool finished_ = false;
};

/// A text as it may stand in XML and on one line: markup characters become
/// references, and bytes outside printable ASCII become '?'.
std::string xml_text(std::string_view text);

/// A number as the picture writes it: fixed with `decimals` places, without
/// trailing zeros ("0.5", "-2", "1000").
std::string short_number(double value, int decimals);

}  // namespace vasko
