#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vasko::testing {

// One element of a parsed document: its name, attributes, the text directly
// inside it (references resolved) and its parent (-1 for the root).
struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  int parent = -1;
};

// A document read by a small XML 1.0 parser that refuses what is not well
// formed: unbalanced or crossed tags, a second root, text outside the root,
// an attribute given twice or unquoted, a bare '&' or '<', an unknown
// reference, a character XML does not allow.
struct XmlDocument {
  std::vector<XmlElement> elements;  // in document order
  std::string error;                 // "" when well formed

  bool well_formed() const { return error.empty(); }
  // The elements whose class attribute holds `css_class` among its words.
  std::vector<const XmlElement*> with_class(std::string_view css_class) const;
  // The texts of those elements, in order.
  std::vector<std::string> texts_of(std::string_view css_class) const;
};

XmlDocument parse_xml(std::string_view text);

// What `xmllint --noout` says about a file: "" when it is well formed.
std::string xmllint_report(const std::filesystem::path& file);

// Renders an SVG file to PNG with rsvg-convert: "" when that works and the
// PNG is written, otherwise what went wrong.
std::string rsvg_report(const std::filesystem::path& svg, const std::filesystem::path& png);

}  // namespace vasko::testing
