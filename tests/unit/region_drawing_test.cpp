// The picture of a region: the observer of a replay fed the lines exactly as
// the prompts report them (their labels, the answers, the judgement), the
// SVG it writes read back by an XML parser, checked by xmllint and rendered
// by rsvg-convert; and the entry point of `vasko --draw` around a replay.
#include "app/region_drawing.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "run/run_error.h"
#include "tests/support/xml_document.h"

namespace vasko::unit {
namespace {

namespace fs = std::filesystem;
using testing::parse_xml;
using testing::XmlDocument;
using testing::XmlElement;

constexpr const char* kYesNo = "Enter yes or no";
constexpr const char* kVariant = "Enter an integer value in the range 0 to 15";
constexpr const char* kDimensions = "Enter an integer value in the range 0 to 3";
constexpr const char* kMethod = "Enter an integer value in the range 1 to 2";
constexpr const char* kBlockLine = "FORTRAN block line";
constexpr const char* kParameterName = "Parameter name =";

// The lines of one replay as the console reports them to its observer: the
// prompt's label, the answer as read (as wide as the prompt reads it), and
// whether the prompt took it.
struct Step {
  std::string prompt;
  std::string answer;
  bool refused = false;
};

class Answers {
 public:
  Answers& ask(const std::string& prompt, const std::string& answer) {
    steps_.push_back({prompt, answer, false});
    return *this;
  }
  Answers& refuse(const std::string& prompt, const std::string& answer) {
    steps_.push_back({prompt, answer, true});
    return *this;
  }
  Answers& yes_no(bool yes) { return ask(kYesNo, yes ? "y" : "n"); }

  // No model problem; the dimensions and, where asked, the method.
  Answers& opening(int dimensions, int method = 0) {
    yes_no(false).ask(kDimensions, std::to_string(dimensions));
    if (method != 0) ask(kMethod, std::to_string(method));
    return *this;
  }
  // Precision, NPROB, the global parameters and the FORTRAN-block level.
  Answers& head(const std::vector<std::pair<std::string, std::string>>& parameters = {}, bool blocks = false) {
    yes_no(false).ask("NPROB =", "");
    for (const auto& [name, value] : parameters) ask(kParameterName, name).ask(name + " =", value);
    return ask(kParameterName, "").yes_no(blocks);
  }
  // N<c>GRID and the lines <c>GRID(1) .. <c>GRID(N<c>GRID), "" for a blank.
  Answers& grid(const std::string& coordinate, const std::vector<std::string>& lines) {
    const std::string name = coordinate + "GRID";
    ask("N" + name + " =", std::to_string(lines.size()));
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const bool last = k + 1 == lines.size() && k > 0;
      ask(name + "(" + (last ? "N" + name : std::to_string(k + 1)) + ") =", lines[k]);
    }
    return *this;
  }
  // The offer of a FORTRAN block taken, its lines, and the blank line.
  Answers& block(const std::vector<std::string>& lines) {
    yes_no(true);
    for (const std::string& line : lines) ask(kBlockLine, line);
    return ask(kBlockLine, "");
  }
  // Elements NAME(i,j) for j = 1..n, i = 1..2: pairs of coordinates.
  Answers& pairs(const std::string& name, const std::vector<std::pair<std::string, std::string>>& points) {
    for (std::size_t j = 0; j < points.size(); ++j) {
      ask(name + "(1," + std::to_string(j + 1) + ") =", points[j].first);
      ask(name + "(2," + std::to_string(j + 1) + ") =", points[j].second);
    }
    return *this;
  }
  Answers& vertices(const std::vector<std::pair<std::string, std::string>>& points) {
    ask("NV0 =", std::to_string(points.size()));
    return pairs("VXY", points);
  }
  // Each triangle's three vertex numbers and its arc.
  Answers& triangles(const std::vector<std::vector<std::string>>& triangles) {
    ask("NT0 =", std::to_string(triangles.size()));
    for (std::size_t i = 0; i < triangles.size(); ++i) {
      const std::string n = std::to_string(i + 1);
      for (int k = 0; k < 3; ++k) ask("IABC(" + std::to_string(k + 1) + "," + n + ") =", triangles[i][k]);
      ask("IARC(" + n + ") =", triangles[i][3]);
    }
    return *this;
  }
  // One curved arc by its parametrization; `more` answers the question of
  // another arc.
  Answers& parametrised_arc(const std::string& number, const std::vector<std::string>& s0_sf_x_y, bool more,
                            const std::vector<std::string>& block_lines = {}) {
    ask("IARC =", number).yes_no(true);
    if (!block_lines.empty()) block(block_lines);
    ask("S0 =", s0_sf_x_y[0]).ask("SF =", s0_sf_x_y[1]).ask("X =", s0_sf_x_y[2]).ask("Y =", s0_sf_x_y[3]);
    return yes_no(more);
  }
  Answers& point_arc(const std::string& number, const std::vector<std::pair<std::string, std::string>>& points,
                     bool more) {
    ask("IARC =", number).yes_no(false).ask("NPTS =", std::to_string(points.size()));
    return pairs("PXY", points).yes_no(more);
  }
  // The two-dimensional Galerkin steps between the region and the output
  // points, with an IARC of the boundary conditions that must not count as
  // a curved arc.
  Answers& galerkin_middle() {
    return ask("NTF =", "200")
        .yes_no(false)
        .ask("ISOLVE =", "1")
        .ask("IDEG =", "2")
        .ask("Enter an integer value in the range 1 to 3", "1")
        .yes_no(true)
        .ask("NEQN =", "1")
        .ask("U1 =", "U")
        .yes_no(true)
        .ask("IARC =", "-1")
        .ask("FB1 =", "0")
        .yes_no(false);
  }
  Answers& output(const std::vector<std::string>& counts, const std::vector<std::pair<std::string, std::string>>& limits) {
    const std::vector<std::string> names = counts.size() == 2 ? std::vector<std::string>{"NX =", "NY ="}
                                                              : std::vector<std::string>{"NP1 =", "NP2 =", "NP3 ="};
    for (std::size_t k = 0; k < counts.size(); ++k) ask(names[k], counts[k]);
    for (const auto& [name, value] : limits) ask(name + " =", value);
    return *this;
  }
  // NnVALS and the values nCROSS(i).
  Answers& cross_sections(const std::string& coordinate, const std::vector<std::string>& values) {
    ask("N" + coordinate + "VALS =", std::to_string(values.size()));
    for (std::size_t k = 0; k < values.size(); ++k) {
      ask(coordinate + "CROSS(" + std::to_string(k + 1) + ") =", values[k]);
    }
    return *this;
  }

  void feed(ReplayObserver& observer) const {
    std::size_t line = 0;
    for (const Step& step : steps_) {
      observer.line_read(++line, step.prompt, padded(step));
      if (step.refused) {
        observer.refused("|---- Illegal input", "");
      } else {
        observer.accepted();
      }
    }
  }
  std::size_t size() const { return steps_.size(); }

 private:
  // As wide as the prompt reads it.
  static std::string padded(const Step& step) {
    const std::size_t width = step.prompt == kYesNo ? 3 : step.prompt == kParameterName ? 7 : 65;
    std::string answer = step.answer;
    if (answer.size() < width) answer.resize(width, ' ');
    return answer;
  }
  std::vector<Step> steps_;
};

// What one replay drew.
struct Drawn {
  std::string nothing;  // why there is no picture
  std::string summary;
  std::string svg;
  XmlDocument document;
};

Drawn draw(const Answers& answers, bool complete = true, const std::string& ended_at = "") {
  RegionDrawing drawing("test.in");
  answers.feed(drawing);
  if (complete) {
    drawing.dialogue_complete();
  } else {
    drawing.replay_ended(answers.size(), ended_at);
  }
  const RegionPicture picture = drawing.picture();
  Drawn drawn;
  drawn.nothing = picture.nothing_to_draw();
  drawn.summary = picture.summary();
  if (!drawn.nothing.empty()) return drawn;
  std::ostringstream svg;
  picture.write(svg);
  drawn.svg = svg.str();
  drawn.document = parse_xml(drawn.svg);
  return drawn;
}

std::multiset<std::string> texts(const Drawn& drawn, const std::string& css_class) {
  const std::vector<std::string> found = drawn.document.texts_of(css_class);
  return {found.begin(), found.end()};
}

std::multiset<std::string> numbers(int from, int to) {
  std::multiset<std::string> set;
  for (int k = from; k <= to; ++k) set.insert(std::to_string(k));
  return set;
}

std::size_t count(const Drawn& drawn, const std::string& css_class) { return drawn.document.with_class(css_class).size(); }

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---- The replays --------------------------------------------------------------------

// Model problem K: a rectangle of X and Y lines, interior lines blank, four
// fixed arcs, the output rectangle left to the library.
Answers galerkin_grid() {
  return Answers()
      .opening(2, 1)
      .head()
      .ask("INTRI =", "1")
      .grid("X", {"0", "", "", "", "2"})
      .grid("Y", {"0", "", "1"})
      .ask("IXARC(1) =", "-1")
      .ask("IXARC(2) =", "-2")
      .ask("IYARC(1) =", "-3")
      .ask("IYARC(2) =", "-4")
      .galerkin_middle()
      .output({"10", "10"}, {{"XA", ""}, {"XB", ""}, {"YA", ""}, {"YB", ""}});
}

// Model problem L: a quarter ring, P and Q lines mapped by polar
// coordinates, two fixed and two free sides.
Answers quarter_ring(const std::string& x = "P*cos(Q)", const std::vector<std::pair<std::string, std::string>>& parameters = {},
                     const std::vector<std::string>& block = {}) {
  Answers answers;
  answers.opening(2, 1).head(parameters, !block.empty()).ask("INTRI =", "2");
  if (!block.empty()) answers.block(block);
  return answers.ask("X =", x)
      .ask("Y =", "P*sin(Q)")
      .grid("P", {"1", "", "", "", "2"})
      .grid("Q", {"0", "", "", "", "pi/2"})
      .ask("IPARC(1) =", "-1")
      .ask("IPARC(2) =", "-2")
      .ask("IQARC(1) =", "1")
      .ask("IQARC(2) =", "2")
      .galerkin_middle()
      .output({"10", "10"}, {{"XA", ""}, {"XB", ""}, {"YA", ""}, {"YB", ""}});
}

// A hand-made triangulation: the square 0..2 x 0..2 cut into eight
// triangles around its centre and its edge midpoints, the bottom fixed
// (arc -1), the right side a curved arc 2 by a parametrization, the top a
// curved arc 3 through points, the left side free (arc 4).
const std::vector<std::pair<std::string, std::string>> kSquareVertices = {
    {"0", "0"}, {"1", "0"}, {"2", "0"}, {"2", "1"}, {"2", "2"}, {"1", "2"}, {"0", "2"}, {"0", "1"}, {"1", "1"}};
const std::vector<std::vector<std::string>> kSquareTriangles = {
    {"1", "2", "9", "-1"}, {"2", "3", "9", "-1"}, {"3", "4", "9", "2"}, {"4", "5", "9", "2"},
    {"5", "6", "9", "3"},  {"6", "7", "9", "3"},  {"7", "8", "9", "4"}, {"8", "1", "9", "4"}};

Answers square_triangulation(const std::vector<std::pair<std::string, std::string>>& vertices = kSquareVertices,
                             const std::vector<std::vector<std::string>>& triangles = kSquareTriangles) {
  return Answers()
      .opening(2, 1)
      .head({{"R", "1.0"}, {"H", "R/2"}})
      .ask("INTRI =", "3")
      .vertices(vertices)
      .triangles(triangles)
      .yes_no(true)
      .parametrised_arc("2", {"0", "pi", "2 + H*sin(S)", "1 - cos(S)"}, true)
      .point_arc("3", {{"2", "2"}, {"1.5", "2.1"}, {"1", "2.2"}, {"0.5", "2.1"}, {"0", "2"}}, false)
      .galerkin_middle()
      .output({"8", "8"}, {{"XA", "0"}, {"XB", "2"}, {"YA", "0"}, {"YB", "2"}})
      .cross_sections("Y", {"0.5", "1.5"})
      .cross_sections("X", {"1"})
      .cross_sections("Y", {"0.25"});
}

// Model problem H: the unit square in P1, P2 without a transformation.
Answers unit_square(const std::string& itrans = "0", const std::vector<std::string>& x_y = {}) {
  Answers answers;
  answers.opening(2, 2).head().ask("ITRANS =", itrans);
  if (!x_y.empty()) {
    answers.ask("X =", x_y[0]).ask("Y =", x_y[1]);
    for (const char* d : {"X1 =", "X2 =", "Y1 =", "Y2 =", "X11 =", "X12 =", "X22 =", "Y11 =", "Y12 =", "Y22 ="}) {
      answers.ask(d, "0");
    }
  }
  return answers.grid("P1", {"0.0", "", "", "1.0"})
      .grid("P2", {"0.0", "", "1.0"})
      .ask("Enter an integer value in the range 1 to 3", "1")
      .output({"10", "10"}, {{"P1A", ""}, {"P1B", ""}, {"P2A", ""}, {"P2B", "0.5"}})
      .cross_sections("P2", {"0.25"})
      .cross_sections("P1", {"0.5"})
      .cross_sections("P2", {"0.75"});
}

// Model problem A: a rod of eleven points, equally spaced output points,
// and the points of a plot against T.
Answers rod() {
  return Answers()
      .opening(1, 2)
      .head()
      .grid("X", {"0", "", "", "", "", "", "", "", "", "", "1"})
      .ask("Enter an integer value in the range 1 to 3", "2")
      .ask("NEQN =", "1")
      .ask("U1 =", "U")
      .ask("Enter an integer value", "4")
      .ask("XA =", "")
      .ask("XB =", "0.5")
      .ask("Enter an integer value in the range 0 to 3", "2")
      .ask("IVAR =", "1")
      .ask("Enter an integer value in the range 1 to 2", "2")
      .cross_sections("X", {"0.25", "0.75"});
}

// Model problem M: the unit cube, one grid line fewer in P3.
Answers cube() {
  return Answers()
      .opening(3)
      .head()
      .ask("ITRANS =", "0")
      .grid("P1", {"0", "", "1"})
      .grid("P2", {"0", "", "", "1"})
      .grid("P3", {"0", "0.5", "", "", "1"})
      .ask("Enter an integer value in the range 1 to 3", "1")
      .output({"4", "4", "4"}, {{"P1A", ""}, {"P1B", ""}, {"P2A", ""}, {"P2B", ""}, {"P3A", ""}, {"P3B", ""}});
}

// ---- The table ----------------------------------------------------------------------

struct PictureCase {
  std::string name;
  Answers answers;
  std::size_t vertices;
  std::size_t triangles;
  std::size_t grid_lines;      // solid and library-spaced
  std::vector<std::string> summary_parts;
};

std::vector<PictureCase> picture_cases() {
  return {
      {"GalerkinXYGrid", galerkin_grid(), 0, 0, 8,
       {"drew 5 X grid lines, 3 Y grid lines and 4 sides with arc numbers",
        "; could not draw the output rectangle (XA, XB, YA and YB left blank for the library's default)."}},
      {"GalerkinMappedGrid", quarter_ring(), 0, 0, 10, {"drew 5 P grid lines, 5 Q grid lines and 4 sides with arc numbers"}},
      {"GalerkinTriangles", square_triangulation(), 9, 8, 0,
       {"drew 9 vertices, 8 triangles, 8 boundary sides on arcs -1, 2, 3 and 4, 2 curved arcs, the output "
        "rectangle, 2 cross-sections and 1 cross-section point."}},
      {"CollocationSquare", unit_square(), 0, 0, 7, {"drew 4 P1 grid lines, 3 P2 grid lines"}},
      {"CollocationMapped", unit_square("3", {"P1*cos(P2)", "P1*sin(P2)"}), 0, 0, 7, {"drew 4 P1 grid lines"}},
      {"CollocationLibraryMap", unit_square("-1"), 0, 0, 7,
       {"ITRANS -1 maps P1, P2 by the library's own transformation: drawn in P1, P2"}},
      {"OneDimension", rod(), 0, 0, 11, {"drew 11 X grid lines, 5 output points and 2 cross-section points"}},
      {"ThreeDimensions", cube(), 0, 0, 2 * (3 + 4 + 5), {"drew 3 P1 grid lines, 4 P2 grid lines, 5 P3 grid lines"}},
  };
}

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureTable : public ::testing::TestWithParam<PictureCase> {};

// Every picture is well formed, holds one element per vertex, triangle and
// grid line with their numbers as text, and says what it drew.
TEST_P(PictureTable, HoldsEveryElementWithItsNumber) {
  const PictureCase& c = GetParam();
  const Drawn drawn = draw(c.answers);
  ASSERT_EQ(drawn.nothing, "");
  ASSERT_TRUE(drawn.document.well_formed()) << drawn.document.error;
  EXPECT_EQ(drawn.document.elements.front().name, "svg");
  EXPECT_EQ(count(drawn, "vertex"), c.vertices);
  EXPECT_EQ(texts(drawn, "vertex-number"), numbers(1, static_cast<int>(c.vertices)));
  EXPECT_EQ(count(drawn, "triangle") + count(drawn, "clockwise-triangle"), c.triangles);
  EXPECT_EQ(texts(drawn, "triangle-number"), numbers(1, static_cast<int>(c.triangles)));
  EXPECT_EQ(count(drawn, "grid-line") + count(drawn, "library-grid-line"), c.grid_lines);
  EXPECT_EQ(count(drawn, "grid-number"), c.grid_lines);
  for (const std::string& part : c.summary_parts) EXPECT_TRUE(has(drawn.summary, part)) << drawn.summary;
  EXPECT_EQ(drawn.document.with_class("title").size(), 1u);
  EXPECT_FALSE(drawn.document.with_class("legend").empty());
}

// xmllint reads every picture as well formed and rsvg-convert renders it.
TEST_P(PictureTable, RendersToPng) {
  const Drawn drawn = draw(GetParam().answers);
  ASSERT_EQ(drawn.nothing, "");
  std::string dir = (fs::temp_directory_path() / "vasko-picture-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const fs::path svg = fs::path(dir) / "region.svg";
  std::ofstream(svg, std::ios::binary) << drawn.svg;
  if (const char* keep = std::getenv("KEEP_PICTURES")) std::ofstream(fs::path(keep) / (GetParam().name + ".svg")) << drawn.svg;
  EXPECT_EQ(testing::xmllint_report(svg), "");
  EXPECT_EQ(testing::rsvg_report(svg, fs::path(dir) / "region.png"), "");
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Replays, PictureTable, ::testing::ValuesIn(picture_cases()),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vasko::unit
