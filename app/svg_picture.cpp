/*
 * Turns points of a plane into pixels and writes SVG elements straight to a stream. A PlaneBox
 * gathers the extent of the points, a PlaneScale built from it maps points to pixels, and the
 * SvgPicture methods take those pixels, with coordinates formatted by number() and short_number().
 * Elements appear in call order, so later ones paint over earlier ones. The constructor writes the
 * head and finish() or the destructor the closing tag. The stream is held by reference and must
 * outlive the picture.
 */
#include "app/svg_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

namespace vasko {

namespace {

constexpr int kPixelDecimals = 1;
// Both sizes are in pixels: tip to base along the shaft, and shaft to either base corner, so the
// base is 8 wide.
constexpr double kArrowLength = 9;
constexpr double kArrowHalfWidth = 4;

}  // namespace

void PlaneBox::include(PlanePoint p) {
  // The first point sets all four sides. Widening from the initial zeros would pull the origin
  // into a box that spans, say, 5 to 7.
  if (empty_) {
    left_ = right_ = p.x;
    bottom_ = top_ = p.y;
    empty_ = false;
    return;
  }
  left_ = std::min(left_, p.x);
  right_ = std::max(right_, p.x);
  bottom_ = std::min(bottom_, p.y);
  top_ = std::max(top_, p.y);
}

void PlaneBox::include(const PlaneBox& other) {
  // An empty box still holds zeros as its sides, which would otherwise count as the point (0, 0).
  if (other.empty_) return;
  include(PlanePoint{other.left_, other.bottom_});
  include(PlanePoint{other.right_, other.top_});
}

namespace {

// A box without width or height still needs room on the page: it gets the
// other side's extent, or for a single point room of the point's own size
// (one unit at least).
PlaneBox with_room(const PlaneBox& box) {
  PlaneBox roomy;
  if (box.empty()) {
    roomy.include(PlanePoint{0, 0});
    roomy.include(PlanePoint{1, 1});
    return roomy;
  }
  double half_width = box.width() / 2;
  double half_height = box.height() / 2;
  const double extent = std::max(box.width(), box.height());
  // A box 10 wide and 0 high gets room 5 and becomes 10 by 10. The single point (3, -4) gets room
  // 7 and spans -4 to 10 by -11 to 3. Room that grows with the coordinates is not lost in rounding
  // beside very large ones.
  const double room =
      extent > 0 ? extent / 2 : std::max(1.0, std::fabs(box.left()) + std::fabs(box.bottom()));
  if (half_width <= 0) half_width = room;
  if (half_height <= 0) half_height = room;
  const double cx = (box.left() + box.right()) / 2;
  const double cy = (box.bottom() + box.top()) / 2;
  roomy.include(PlanePoint{cx - half_width, cy - half_height});
  roomy.include(PlanePoint{cx + half_width, cy + half_height});
  return roomy;
}

}  // namespace

PlaneScale::PlaneScale(const PlaneBox& box, double left, double top, double pixels_per_unit)
    : box_(with_room(box)), left_(left), top_(top), scale_(pixels_per_unit) {
  // Measured on the padded box, so a flat box still reports the space it takes on the page.
  width_ = box_.width() * scale_;
  height_ = box_.height() * scale_;
}

PlanePoint PlaneScale::pixel(PlanePoint p) const {
  // SVG counts y downwards, so the distance is taken from the top of the box: with box top 10,
  // pixel top 20 and scale 2, y = 10 lands on 20 and y = 4 on 32.
  return {left_ + (p.x - box_.left()) * scale_, top_ + (box_.top() - p.y) * scale_};
}

double PlaneScale::fitting(const PlaneBox& box, double side) {
  // Pads as the constructor does, so the scale suits the box really drawn: 10 by 0 becomes 10 by
  // 10, and a side of 200 gives 20 pixels per unit. It also avoids dividing by zero for a single
  // point.
  const PlaneBox roomy = with_room(box);
  return side / std::max(roomy.width(), roomy.height());
}

std::string short_number(double value, int decimals) {
  // NaN and infinity have no form as an SVG number.
  if (!std::isfinite(value)) return "0";
  char digits[64];
  auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) {
    result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
  }
  std::string text(digits, result.ptr);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative value rounds to this: -0.04 with one decimal prints as "-0.0" and is trimmed
  // to "-0".
  if (text == "-0") text = "0";
  return text;
}

std::string xml_text(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default: {
        // Plain char may be signed, so the range test needs the unsigned value. A UTF-8 character
        // of two bytes becomes two question marks, and tabs and newlines are replaced too.
        const auto byte = static_cast<unsigned char>(c);
        escaped.push_back(byte >= 0x20 && byte < 0x7f ? c : '?');
      }
    }
  }
  return escaped;
}

SvgPicture::SvgPicture(std::ostream& out, double width, double height, std::string_view title,
                       std::string_view style)
    : out_(out) {
  out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  // Rounded up so that a fractional last pixel is not cut off: 300.2 gives 301. The viewBox uses
  // the same values, which keeps one user unit equal to one pixel.
  number(std::ceil(width));
  out_ << "\" height=\"";
  number(std::ceil(height));
  out_ << "\" viewBox=\"0 0 ";
  number(std::ceil(width));
  out_ << ' ';
  number(std::ceil(height));
  // The title is escaped but the style goes out as given, so the caller must pass a style that may
  // stand in XML.
  out_ << "\">\n<title>" << xml_text(title) << "</title>\n<style>\n" << style << "</style>\n";
  // The background has to come first, or it would cover the drawing.
  out_ << "<rect class=\"page\" x=\"0\" y=\"0\" width=\"100%\" height=\"100%\"/>\n";
}

SvgPicture::~SvgPicture() {
  if (!finished_) finish();
}

void SvgPicture::finish() {
  if (finished_) return;
  out_ << "</svg>\n";
  finished_ = true;
}

void SvgPicture::number(double value) { out_ << short_number(value, kPixelDecimals); }

void SvgPicture::class_attribute(std::string_view css_class) {
  // The name is written without escaping, so it must hold no quotes or markup.
  if (!css_class.empty()) out_ << " class=\"" << css_class << '"';
}

void SvgPicture::points_attribute(const std::vector<PlanePoint>& points) {
  out_ << " points=\"";
  bool first = true;
  for (const PlanePoint& p : points) {
    if (!first) out_ << ' ';
    first = false;
    number(p.x);
    out_ << ',';
    number(p.y);
  }
  out_ << '"';
}

void SvgPicture::line(PlanePoint a, PlanePoint b, std::string_view css_class) {
  out_ << "<line";
  class_attribute(css_class);
  out_ << " x1=\"";
  number(a.x);
  out_ << "\" y1=\"";
  number(a.y);
  out_ << "\" x2=\"";
  number(b.x);
  out_ << "\" y2=\"";
  number(b.y);
  out_ << "\"/>\n";
}

void SvgPicture::polyline(const std::vector<PlanePoint>& points, std::string_view css_class) {
  if (points.size() < 2) return;
  out_ << "<polyline";
  class_attribute(css_class);
  points_attribute(points);
  out_ << "/>\n";
}

// SVG joins the last point to the first itself, so the first need not be repeated.
void SvgPicture::polygon(const std::vector<PlanePoint>& points, std::string_view css_class) {
  out_ << "<polygon";
  class_attribute(css_class);
  points_attribute(points);
  out_ << "/>\n";
}

void SvgPicture::circle(PlanePoint centre, double radius, std::string_view css_class) {
  out_ << "<circle";
  class_attribute(css_class);
  out_ << " cx=\"";
  number(centre.x);
  out_ << "\" cy=\"";
  number(centre.y);
  out_ << "\" r=\"";
  number(radius);
  out_ << "\"/>\n";
}

void SvgPicture::rectangle(PlanePoint corner, PlanePoint opposite, std::string_view css_class) {
  out_ << "<rect";
  class_attribute(css_class);
  out_ << " x=\"";
  // SVG wants the upper left corner and sizes that are not negative, while the corners may come in
  // either order: (30, 5) and (10, 25) give x 10, y 5 and 20 by 20.
  number(std::min(corner.x, opposite.x));
  out_ << "\" y=\"";
  number(std::min(corner.y, opposite.y));
  out_ << "\" width=\"";
  number(std::fabs(opposite.x - corner.x));
  out_ << "\" height=\"";
  number(std::fabs(opposite.y - corner.y));
  out_ << "\"/>\n";
}

void SvgPicture::text(PlanePoint at, std::string_view text, std::string_view css_class, TextAnchor anchor) {
  out_ << "<text";
  class_attribute(css_class);
  out_ << " x=\"";
  number(at.x);
  out_ << "\" y=\"";
  number(at.y);
  out_ << '"';
  // kStart writes nothing because it is SVG's default.
  if (anchor == TextAnchor::kMiddle) out_ << " text-anchor=\"middle\"";
  if (anchor == TextAnchor::kEnd) out_ << " text-anchor=\"end\"";
  out_ << '>' << xml_text(text) << "</text>\n";
}

void SvgPicture::arrow_head(PlanePoint from, PlanePoint tip, std::string_view css_class) {
  const double dx = tip.x - from.x;
  const double dy = tip.y - from.y;
  const double length = std::hypot(dx, dy);
  // Without a direction there is nothing to divide by. The negated test also catches a NaN length.
  if (!(length > 0)) return;
  const double ux = dx / length;
  const double uy = dy / length;
  // From (0, 0) to (20, 0) the base is (11, 0) and the corners, set off at right angles to the
  // shaft, are (11, 4) and (11, -4).
  const PlanePoint base{tip.x - ux * kArrowLength, tip.y - uy * kArrowLength};
  polygon({tip,
           {base.x - uy * kArrowHalfWidth, base.y + ux * kArrowHalfWidth},
           {base.x + uy * kArrowHalfWidth, base.y - ux * kArrowHalfWidth}},
          css_class);
}

}  // namespace vasko
