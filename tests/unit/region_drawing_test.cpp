// The picture of a region: the observer of a replay fed the lines exactly as
// the prompts report them (their labels, the answers, the judgement), the
// SVG it writes read back by an XML parser, checked by xmllint and rendered
// by rsvg-convert; and the entry point of `vasko --draw` around a replay.
#include "app/region_drawing.h"

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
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

// Checks what a script's answers become once drawn. Answers records prompt and answer steps, the
// builder functions chain them into scripts in prompt order, and draw() feeds a script to a
// RegionDrawing, ends the replay and returns the summary, the SVG text and its parsed elements.
// The assertions count elements by CSS class, compare the numbers written as text and match parts
// of the summary, so class names and summary wording are fixed by these tests. The DrawCommand
// tests pass the same steps to draw_region through a callback and check its return value, its two
// output streams and the files on disk.
constexpr const char* kYesNo = "Enter yes or no";
constexpr const char* kVariant = "Enter an integer value in the range 0 to 15";
// Later prompts reuse this wording: rod() sends it again well after the dimensions are settled,
// and does the same with the "range 1 to 2" label. A label alone therefore does not tell which
// question is being answered; its place in the script does.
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

// A builder of scripts: the steps are only appended, and the chaining methods return the object
// itself. Neither the order nor the sense of the answers is checked here, so a caller has to add
// them in the order in which the dialogue asks. feed() is const, which lets one object be replayed
// several times, as seconds_to_draw does.
class Answers {
 public:
  Answers& ask(const std::string& prompt, const std::string& answer) {
    steps_.push_back({prompt, answer, false});
    return *this;
  }
  // A refused step is one line of the script like any other: it moves the line number on and
  // counts in size(), but feed() reports it with refused() in place of accepted().
  Answers& refuse(const std::string& prompt, const std::string& answer) {
    steps_.push_back({prompt, answer, true});
    return *this;
  }
  Answers& yes_no(bool yes) { return ask(kYesNo, yes ? "y" : "n"); }

  // The model problem (0: none), the dimensions and, where asked, the method.
  Answers& opening(int dimensions, int method = 0, int model = 0) {
    // A model number of 0 answers "no" to the first question and sends no variant prompt. A method
    // of 0 likewise leaves the method prompt out, as cube() does for three dimensions.
    yes_no(model != 0);
    if (model != 0) ask(kVariant, std::to_string(model));
    ask(kDimensions, std::to_string(dimensions));
    if (method != 0) ask(kMethod, std::to_string(method));
    return *this;
  }
  // Precision, NPROB, the global parameters and the FORTRAN-block level.
  Answers& head(const std::vector<std::pair<std::string, std::string>>& parameters = {},
                bool blocks = false) {
    yes_no(false).ask("NPROB =", "");
    // A parameter takes two steps: its name, then its value under a prompt made from that name, so
    // {"H", "R/2"} gives "Parameter name =" with H and "H =" with R/2. The blank name after the
    // loop ends the list, even when the list is empty.
    for (const auto& [name, value] : parameters) ask(kParameterName, name).ask(name + " =", value);
    return ask(kParameterName, "").yes_no(blocks);
  }
  // N<c>GRID and the lines <c>GRID(1) .. <c>GRID(N<c>GRID), "" for a blank.
  Answers& grid(const std::string& coordinate, const std::vector<std::string>& lines) {
    const std::string name = coordinate + "GRID";
    ask("N" + name + " =", std::to_string(lines.size()));
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // The last line is labelled by the name of the count and not by its number: three lines of X
      // give XGRID(1), XGRID(2) and XGRID(NXGRID). A grid of a single line keeps the label
      // XGRID(1), which is why k must be above 0.
      const bool last = k + 1 == lines.size() && k > 0;
      ask(name + "(" + (last ? "N" + name : std::to_string(k + 1)) + ") =", lines[k]);
    }
    return *this;
  }
  // The offer of a FORTRAN block taken, its lines, and the blank line.
  Answers& block(const std::vector<std::string>& lines) {
    yes_no(true);
    // The empty answer after the loop closes the block. The offer itself is only part of the
    // dialogue when head() was told `blocks`, so the two calls have to agree.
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
    // The count is taken from the list, so it agrees with the elements that follow. Tests that
    // need a count without its elements send "NV0 =" themselves and then call pairs().
    ask("NV0 =", std::to_string(points.size()));
    return pairs("VXY", points);
  }
  // Each triangle's three vertex numbers and its arc.
  Answers& triangles(const std::vector<std::vector<std::string>>& triangles) {
    ask("NT0 =", std::to_string(triangles.size()));
    for (std::size_t i = 0; i < triangles.size(); ++i) {
      const std::string n = std::to_string(i + 1);
      // Each row must hold four strings, the three vertex numbers and then the arc, because they
      // are indexed without a check. Row 3 of the square gives IABC(1,3) = 3, IABC(2,3) = 4,
      // IABC(3,3) = 9 and IARC(3) = 2. The numbers are text so that a case can leave one blank.
      for (int k = 0; k < 3; ++k) ask("IABC(" + std::to_string(k + 1) + "," + n + ") =", triangles[i][k]);
      ask("IARC(" + n + ") =", triangles[i][3]);
    }
    return *this;
  }
  // One curved arc by its parametrization; `more` answers the question of
  // another arc.
  Answers& parametrised_arc(const std::string& number, const std::vector<std::string>& s0_sf_x_y, bool more,
                            const std::vector<std::string>& block_lines = {}) {
    // The "yes" after the arc number chooses a parametrization; point_arc answers "no" at the same
    // place and goes on to NPTS. The four strings are the start and the end of S, then X(S) and
    // Y(S), and all four must be there.
    ask("IARC =", number).yes_no(true);
    if (!block_lines.empty()) block(block_lines);
    ask("S0 =", s0_sf_x_y[0]).ask("SF =", s0_sf_x_y[1]).ask("X =", s0_sf_x_y[2]).ask("Y =", s0_sf_x_y[3]);
    return yes_no(more);
  }
  Answers& point_arc(const std::string& number,
                     const std::vector<std::pair<std::string, std::string>>& points, bool more) {
    ask("IARC =", number).yes_no(false).ask("NPTS =", std::to_string(points.size()));
    return pairs("PXY", points).yes_no(more);
  }
  // The two-dimensional Galerkin steps between the region and the output
  // points, with an IARC of the boundary conditions that must not count as
  // a curved arc.
  Answers& galerkin_middle() {
    // The "IARC =" further down has the same label as the prompt that opens a curved arc. Scripts
    // with curved arcs run through these steps too, and GalerkinTriangles expects exactly 2 curved
    // arcs, which would not hold if this one were taken for a third.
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
  Answers& output(const std::vector<std::string>& counts,
                  const std::vector<std::pair<std::string, std::string>>& limits) {
    // Two counts select the labels of the plane and any other number those of space, so `counts`
    // must hold two or three entries. The limits bring their own names, since they are XA to YB in
    // one dialogue and P1A to P3B in another.
    const std::vector<std::string> names = counts.size() == 2
                                               ? std::vector<std::string>{"NX =", "NY ="}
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

  // Reports each step as the console would: the line with its number, label and padded answer,
  // then the verdict on it. Numbers start at 1 and refused lines are counted, so the last one
  // equals size(). The end of the replay is not reported here; draw() or the callback of
  // DrawCommand sees to that.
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
    // Three characters for yes or no, seven for a parameter name and 65 for anything else. Answers
    // are only filled up with blanks and never cut, so "y" arrives as "y" and two blanks, and an
    // empty answer arrives as blanks, not as an empty string.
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
  // A script counts as complete unless the test says otherwise, even if its steps stop early; many
  // fault cases stop right after the region. With `complete` false the replay ends after the last
  // step, and `ended_at` is the label of the prompt that got no answer.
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

// A multiset leaves the order of drawing free but still counts repeats, so a number drawn twice or
// left out makes the comparison fail.
std::multiset<std::string> texts(const Drawn& drawn, const std::string& css_class) {
  const std::vector<std::string> found = drawn.document.texts_of(css_class);
  return {found.begin(), found.end()};
}

// An upper end below the lower one gives an empty set. A case with no vertices asks for numbers(1,
// 0) and so demands that no vertex number is written at all.
std::multiset<std::string> numbers(int from, int to) {
  std::multiset<std::string> set;
  for (int k = from; k <= to; ++k) set.insert(std::to_string(k));
  return set;
}

std::size_t count(const Drawn& drawn, const std::string& css_class) {
  return drawn.document.with_class(css_class).size();
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---- The reader the pictures are checked with -------------------------------------

struct XmlCase {
  std::string name;
  std::string text;
  bool well_formed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const XmlCase& c, std::ostream* os) { *os << c.name; }

// One accepted text and one text for each way of breaking it. The accepted one holds both kinds of
// quotes, an empty element, a comment, named references and a numeric one (&#65; is A). "&nbsp;"
// is refused because XML itself defines only amp, lt, gt, quot and apos; the name comes from HTML.
const std::vector<XmlCase> kXmlCases = {
    {"Document", "<?xml version=\"1.0\"?>\n<a x=\"1\" y='2'><b/><c>t &amp; &lt;&#65;</c><!-- c --></a>\n",
     true},
    {"CrossedTags", "<a><b></a></b>", false},
    {"UnclosedRoot", "<a><b/>", false},
    {"SecondRoot", "<a/><b/>", false},
    {"TextOutsideTheRoot", "<a/>text", false},
    {"BareAmpersand", "<a>x & y</a>", false},
    {"UnknownReference", "<a>&nbsp;</a>", false},
    {"UnquotedAttribute", "<a x=1/>", false},
    {"AttributeTwice", "<a x=\"1\" x=\"2\"/>", false},
    {"LessThanInAttribute", "<a x=\"<\"/>", false},
    {"ControlCharacter", std::string("<a>\x01</a>"), false},
    {"NoRoot", "  ", false},
};

class XmlReader : public ::testing::TestWithParam<XmlCase> {};

// The picture tests lean on this reader: if it took broken text for good, their checks for a
// well-formed picture would prove nothing.
TEST_P(XmlReader, TellsWellFormedFromNot) {
  const XmlDocument document = parse_xml(GetParam().text);
  EXPECT_EQ(document.well_formed(), GetParam().well_formed) << document.error;
}

INSTANTIATE_TEST_SUITE_P(Texts, XmlReader, ::testing::ValuesIn(kXmlCases),
                         [](const ::testing::TestParamInfo<XmlCase>& info) { return info.param.name; });

TEST(XmlReaderDocument, KeepsElementsAttributesAndText) {
  const XmlDocument document =
      parse_xml("<svg><text class=\"a b\" x=\"1\">7 &gt; 6</text><g class=\"b\"/></svg>");
  ASSERT_TRUE(document.well_formed()) << document.error;
  // The elements stand in document order with the root at index 0, so the text element is number 1
  // and its parent is 0. A class attribute is a list: "a b" is found under both names, and with
  // the g element that makes two of class b.
  ASSERT_EQ(document.elements.size(), 3u);
  EXPECT_EQ(document.elements[1].parent, 0);
  EXPECT_EQ(document.texts_of("a"), std::vector<std::string>{"7 > 6"});
  EXPECT_EQ(document.with_class("b").size(), 2u);
  EXPECT_EQ(document.elements[1].attributes.at("x"), "1");
}

// ---- The replays --------------------------------------------------------------------

// Model problem K: a rectangle of X and Y lines, interior lines blank, four
// fixed arcs, the output rectangle left to the library.
Answers galerkin_grid() {
  // All four output limits are left blank, and the picture case expects the rectangle to be
  // reported as one that could not be drawn. The blank interior lines still count as grid lines,
  // which gives 5 + 3 = 8.
  return Answers()
      .opening(2, 1, 11)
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
Answers quarter_ring(const std::string& x = "P*cos(Q)",
                     const std::vector<std::pair<std::string, std::string>>& parameters = {},
                     const std::vector<std::string>& block = {}) {
  Answers answers;
  // The question about FORTRAN blocks is answered from whether `block` has lines, which keeps it
  // in step with the block sent after INTRI. An empty `x` is sent as a blank answer, not left out.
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
const std::vector<std::pair<std::string, std::string>> kSquareVertices = {{"0", "0"}, {"1", "0"}, {"2", "0"},
                                                                          {"2", "1"}, {"2", "2"}, {"1", "2"},
                                                                          {"0", "2"}, {"0", "1"}, {"1", "1"}};
const std::vector<std::vector<std::string>> kSquareTriangles = {
    {"1", "2", "9", "-1"}, {"2", "3", "9", "-1"}, {"3", "4", "9", "2"}, {"4", "5", "9", "2"},
    {"5", "6", "9", "3"},  {"6", "7", "9", "3"},  {"7", "8", "9", "4"}, {"8", "1", "9", "4"}};

// The curved arcs end on the corners of the square. With R = 1.0 and H = 0.5, arc 2 starts at S =
// 0 in (2, 0) and ends at S = pi in (2, 2), bulging to x = 2.5 halfway; arc 3 runs from (2, 2) to
// (0, 2). The first list of Y values gives two cross-sections, and the X list with the second Y
// list gives 1 * 1 cross-section point.
Answers square_triangulation(
    const std::vector<std::pair<std::string, std::string>>& vertices = kSquareVertices,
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
  // X, Y and their ten derivatives are sent only when `x_y` is given, and then it must hold two
  // strings. The derivatives are answered 0, which does not match the mapping used with it; the
  // case that uses them checks the grid and not the derivatives.
  Answers answers;
  answers.opening(2, 2).head().ask("ITRANS =", itrans);
  if (!x_y.empty()) {
    answers.ask("X =", x_y[0]).ask("Y =", x_y[1]);
    for (const char* d :
         {"X1 =", "X2 =", "Y1 =", "Y2 =", "X11 =", "X12 =", "X22 =", "Y11 =", "Y12 =", "Y22 ="}) {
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
  // The answer 4 to the plain integer prompt leads to 5 output points in the expected summary, so
  // it counts the steps between them. XA is left blank while XB is given, and the points are drawn
  // nevertheless.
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
  // P3 gives its second line as 0.5 and leaves the next two blank, so blanks have to be spaced
  // between 0.5 and 1 and not over the whole range.
  return Answers()
      .opening(3)
      .head()
      .ask("ITRANS =", "0")
      .grid("P1", {"0", "", "1"})
      .grid("P2", {"0", "", "", "1"})
      .grid("P3", {"0", "0.5", "", "", "1"})
      .ask("Enter an integer value in the range 1 to 3", "1")
      .output({"4", "4", "4"},
              {{"P1A", ""}, {"P1B", ""}, {"P2A", ""}, {"P2B", ""}, {"P3A", ""}, {"P3B", ""}});
}

// ---- The table ----------------------------------------------------------------------

struct PictureCase {
  std::string name;
  Answers answers;
  std::size_t vertices;
  std::size_t triangles;
  std::size_t grid_lines;  // solid and library-spaced
  std::vector<std::string> summary_parts;
};

// Each case pairs a script with counts that can be worked out from its lists: the mapped ring has
// 5 P lines and 5 Q lines, hence 10. A new case needs a unique name of letters and digits, because
// the name becomes part of the test's name.
std::vector<PictureCase> picture_cases() {
  // In three dimensions each grid line is expected as two elements, so 3, 4 and 5 lines make 2 *
  // 12 = 24, while the summary still counts each line once. With ITRANS -1 the picture stays in
  // P1, P2 and the summary must say so.
  return {
      {"GalerkinXYGrid",
       galerkin_grid(),
       0,
       0,
       8,
       {"drew 5 X grid lines, 3 Y grid lines and 4 sides with arc numbers",
        "; could not draw the output rectangle (XA, XB, YA and YB left blank for the library's default)."}},
      {"GalerkinMappedGrid",
       quarter_ring(),
       0,
       0,
       10,
       {"drew 5 P grid lines, 5 Q grid lines and 4 sides with arc numbers"}},
      {"GalerkinTriangles",
       square_triangulation(),
       9,
       8,
       0,
       {"drew 9 vertices, 8 triangles, 8 boundary sides on arcs -1, 2, 3 and 4, 2 curved arcs, the output "
        "rectangle, 2 cross-sections and 1 cross-section point."}},
      {"CollocationSquare",
       unit_square(),
       0,
       0,
       7,
       {"drew 4 P1 grid lines, 3 P2 grid lines, the output grid's rectangle, 1 cross-section and 1 "
        "cross-section "
        "point."}},
      {"CollocationMapped",
       unit_square("3", {"P1*cos(P2)", "P1*sin(P2)"}),
       0,
       0,
       7,
       {"drew 4 P1 grid lines"}},
      {"CollocationLibraryMap",
       unit_square("-1"),
       0,
       0,
       7,
       {"ITRANS -1 maps P1, P2 by the library's own transformation: drawn in P1, P2"}},
      {"OneDimension", rod(), 0, 0, 11, {"drew 11 X grid lines, 5 output points and 2 cross-section points"}},
      {"ThreeDimensions",
       cube(),
       0,
       0,
       2 * (3 + 4 + 5),
       {"drew 3 P1 grid lines, 4 P2 grid lines, 5 P3 grid lines and the output grid's box."}},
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
  // Triangles whose vertices run clockwise are drawn under a class of their own, so both classes
  // are added. Grid lines are split in the same way below, into given lines and those spaced for a
  // blank answer.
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
  // mkdtemp replaces the six X in place, so it needs a writable buffer ending in them; `dir` then
  // holds the name of the new directory. A directory for each run keeps tests in parallel from
  // sharing files.
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const fs::path svg = fs::path(dir) / "region.svg";
  // The stream is a temporary that is closed at the end of this statement, so the whole text is on
  // disk before the two programs read it.
  std::ofstream(svg, std::ios::binary) << drawn.svg;
  EXPECT_EQ(testing::xmllint_report(svg), "");
  EXPECT_EQ(testing::rsvg_report(svg, fs::path(dir) / "region.png"), "");
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Replays, PictureTable, ::testing::ValuesIn(picture_cases()),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// ---- Values that cannot be placed ------------------------------------------------

std::vector<std::pair<std::string, std::string>> with_vertex(std::size_t j,
                                                             std::pair<std::string, std::string> xy) {
  std::vector<std::pair<std::string, std::string>> vertices = kSquareVertices;
  // `j` is the number used in the script, counted from 1, so vertex 4 is element 3. It must lie
  // between 1 and 9, as nothing checks it; with_triangle counts in the same way, from 1 to 8.
  vertices[j - 1] = std::move(xy);
  return vertices;
}

std::vector<std::vector<std::string>> with_triangle(std::size_t i, std::vector<std::string> triangle) {
  std::vector<std::vector<std::string>> triangles = kSquareTriangles;
  triangles[i - 1] = std::move(triangle);
  return triangles;
}

// A vertex whose coordinate is not a constant and a vertex number beyond
// NV0 are named in the line; neither vertex 4 nor the triangles on it are
// drawn anywhere.
TEST(RegionPicture, UnplacedVerticesAndTrianglesAreReportedNotDrawn) {
  // R2 is not among the parameters R and H, so vertex 4 has no place. Triangle 3 names vertex 10
  // of 9, and triangle 4 needs vertex 4, which leaves 8 vertices and 6 triangles. Triangles 3 and
  // 4 held both sides on arc 2, so that arc drops out of the list of sides and its curve is
  // reported as lying on no side.
  const Drawn drawn =
      draw(square_triangulation(with_vertex(4, {"2", "R2*2"}), with_triangle(3, {"3", "10", "9", "2"})));
  ASSERT_TRUE(drawn.document.well_formed()) << drawn.document.error;
  EXPECT_EQ(count(drawn, "vertex"), 8u);
  EXPECT_EQ(texts(drawn, "vertex-number"),
            (std::multiset<std::string>{"1", "2", "3", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(texts(drawn, "triangle-number"), (std::multiset<std::string>{"1", "2", "5", "6", "7", "8"}));
  EXPECT_EQ(
      drawn.summary,
      "drew 8 vertices, 6 triangles, 6 boundary sides on arcs -1, 3 and 4, 2 curved arcs, the output "
      "rectangle, 2 cross-sections and 1 cross-section point; could not draw vertex 4 (VXY(2,4) cannot be "
      "evaluated), triangle 3 (vertex 10 outside 1..9) and triangle 4 (vertex 4 not placed); the curved arc "
      "2 "
      "is on no triangle's side.");
}

// The square's vertices and triangles, the curved arcs to follow.
Answers square_with_curved_arcs(bool blocks = false) {
  // Ends with "yes" to the question about curved arcs, so the caller has to chain an arc next. No
  // parameters are given, unlike in square_triangulation, so R and H are unknown names here.
  return Answers()
      .opening(2, 1)
      .head({}, blocks)
      .ask("INTRI =", "3")
      .vertices(kSquareVertices)
      .triangles(kSquareTriangles)
      .yes_no(true);
}

// A script with one thing wrong or odd in it, sometimes two, and the pieces of the summary that
// must name it. The counts of what was still drawn are given where the fault changes them or where
// they show that it does not.
struct FaultCase {
  std::string name;
  Answers answers;
  std::vector<std::string> summary_parts;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// The cases change one answer of the square where they can, so the summary differs from that of
// the full picture only by the fault. The arc through a FORTRAN block is not drawn even though the
// block is plain text: an assignment in it may change X and Y, so they count as unknown.
std::vector<FaultCase> fault_cases() {
  // Triangle 1 as 2, 1, 9 joins (1, 0), (0, 0) and (1, 1), which turn clockwise; as 1, 2, 3 it
  // lies on the line y = 0 and has no area. Both are still among the 8 drawn. For the arc with
  // sqrt(S), 129 points from -1 to 1 are 1/64 apart: the first 64 are negative, and the next is S
  // = 0, where the root exists.
  return {
      {"BlankCoordinate", square_triangulation(with_vertex(2, {"", "0"})), {"vertex 2 (VXY(1,2) blank)"}},
      {"BlankVertexNumber",
       square_triangulation(kSquareVertices, with_triangle(5, {"5", "", "9", "3"})),
       {"triangle 5 (IABC(2,5) blank)"}},
      {"VertexNumberZero",
       square_triangulation(kSquareVertices, with_triangle(6, {"0", "7", "9", "3"})),
       {"triangle 6 (vertex 0 outside 1..9)"}},
      {"BlankArc",
       square_triangulation(kSquareVertices, with_triangle(7, {"7", "8", "9", ""})),
       {"the arc of triangle 7 (IARC(7) blank)"}},
      {"Clockwise",
       square_triangulation(kSquareVertices, with_triangle(1, {"2", "1", "9", "-1"})),
       {"8 triangles (1 with their vertices clockwise: 1)"}},
      {"ArcBeyondFreeConditions",
       square_triangulation(kSquareVertices, with_triangle(7, {"7", "8", "9", "1000"})),
       {"; arc 1000 is above 999, the highest arc that free conditions (GB) take"}},
      {"Flat",
       square_triangulation(kSquareVertices, with_triangle(1, {"1", "2", "3", "-1"})),
       {"8 triangles (1 flat: 1)"}},
      {"UnknownSideArc",
       Answers()
           .opening(2, 1)
           .head()
           .ask("INTRI =", "1")
           .grid("X", {"0", "1"})
           .grid("Y", {"0", "1"})
           .ask("IXARC(1) =", "-1")
           .ask("IXARC(2) =", "M")
           .ask("IYARC(1) =", "0")
           .ask("IYARC(2) =", "2"),
       {"drew 2 X grid lines, 2 Y grid lines and 2 sides with arc numbers",
        "the arc of a side (IXARC(2) cannot be evaluated) and the arc of a side (IYARC(1) is 0, the number "
        "of no arc)"}},
      {"UnknownGridLine",
       Answers()
           .opening(2, 1)
           .head()
           .ask("INTRI =", "1")
           .grid("X", {"0", "A", "", "1"})
           .grid("Y", {"0", "1"}),
       {"drew 2 X grid lines",
        "XGRID(2) (cannot be evaluated) and XGRID(3) (blank, beside a line that is not known)"}},
      {"ParametrisedArcWithBlock",
       square_with_curved_arcs(true).parametrised_arc("2", {"0", "pi", "2 + R*sin(S)", "1 - cos(S)"}, false,
                                                      {"      R = 0.5"}),
       {"drew 9 vertices, 8 triangles and 8 boundary sides on arcs -1, 2, 3 and 4; could not draw the curved "
        "arc 2 "
        "(X(S), Y(S) cannot be evaluated: its FORTRAN block may change them)."}},
      {"ArcPartlyOutsideItsDomain",
       square_with_curved_arcs().parametrised_arc("2", {"-1", "1", "2 + sqrt(S)", "1 + S"}, false),
       {"and 1 curved arc; could not draw the curved arc 2 (X(S), Y(S) cannot be evaluated at 64 of 129 "
        "points)."}},
      {"ArcLimitBlank",
       square_with_curved_arcs().parametrised_arc("2", {"0", "", "2", "S"}, false),
       {"the curved arc 2 (SF blank)"}},
      {"PointOfArcUnknown",
       square_with_curved_arcs().point_arc("3", {{"2", "2"}, {"1", "Z"}, {"0", "2"}}, false),
       {"the curved arc 3 (PXY(2,2) cannot be evaluated)"}},
  };
}

class FaultTable : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTable, IsNamedInTheLine) {
  const Drawn drawn = draw(GetParam().answers);
  // A fault must not cost the picture: whatever can be placed is still drawn, and only the summary
  // tells of the rest.
  ASSERT_EQ(drawn.nothing, "");
  ASSERT_TRUE(drawn.document.well_formed()) << drawn.document.error;
  for (const std::string& part : GetParam().summary_parts)
    EXPECT_TRUE(has(drawn.summary, part)) << drawn.summary;
}

INSTANTIATE_TEST_SUITE_P(Answers, FaultTable, ::testing::ValuesIn(fault_cases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// ---- Where things are drawn ----------------------------------------------------------

// The pixel columns of the vertical lines of a class, left to right.
std::vector<double> vertical_lines(const Drawn& drawn, const std::string& css_class) {
  // The two x attributes are compared as text, so a line counts as vertical only if both ends are
  // written alike. Elements other than "line" are passed over, and sorting frees the tests from
  // the order of drawing.
  std::vector<double> columns;
  for (const XmlElement* line : drawn.document.with_class(css_class)) {
    if (line->name == "line" && line->attributes.at("x1") == line->attributes.at("x2")) {
      columns.push_back(std::stod(line->attributes.at("x1")));
    }
  }
  std::sort(columns.begin(), columns.end());
  return columns;
}

std::string caption(const Drawn& drawn) {
  const std::vector<std::string> captions = drawn.document.texts_of("caption");
  return captions.empty() ? "" : captions.front();
}

// A blank interior line lies halfway between the given lines on either
// side, as the library's tdpwx spaces it: 0, [0.1], 0.2, [1.1], 2.
TEST(RegionPicture, BlankGridLinesAreSpacedBetweenTheirNeighbours) {
  const Drawn drawn = draw(Answers()
                               .opening(2, 1)
                               .head()
                               .ask("INTRI =", "1")
                               .grid("X", {"0", "", "0.2", "", "2"})
                               .grid("Y", {"0", "1"}));
  // Despite its name this holds the given lines alone: 0, 0.2 and 2. The two blanks come under the
  // other class, so three and two are expected.
  std::vector<double> all = vertical_lines(drawn, "grid-line");
  const std::vector<double> library = vertical_lines(drawn, "library-grid-line");
  ASSERT_EQ(all.size(), 3u);
  ASSERT_EQ(library.size(), 2u);
  const double left = all.front();
  const double width = all.back() - left;
  const auto at = [&](double x) { return left + width * x / 2; };
  EXPECT_NEAR(all[1], at(0.2), 0.11);
  EXPECT_NEAR(library[0], at(0.1), 0.11);
  EXPECT_NEAR(library[1], at(1.1), 0.11);
}

// The transformation is evaluated where it can be, with the global
// parameters; where it cannot, the grid stays in P, Q and a note says why.
TEST(RegionPicture, MappedGridFollowsItsTransformationOrStaysInPQ) {
  // P runs from 1 to 2 and Q from 0 to pi/2, so P*cos(Q) covers 0 to 2. With R0 = 2 only X is
  // doubled, since Y does not contain R0; the caption therefore shows 4 beside 2.
  EXPECT_EQ(caption(draw(quarter_ring())), "X from 0 to 2 (right), Y from 0 to 2 (up)");
  EXPECT_EQ(caption(draw(quarter_ring("R0*P*cos(Q)", {{"R0", "2"}}))),
            "X from 0 to 4 (right), Y from 0 to 2 (up)");
  // A comment in the FORTRAN block changes nothing.
  EXPECT_EQ(caption(draw(quarter_ring("P*cos(Q)", {}, {"C     a comment"}))),
            "X from 0 to 2 (right), Y from 0 to 2 (up)");

  // R is no parameter here, so already the first grid point, P = 1 and Q = 0, has no X. The whole
  // grid falls back to P, Q, where pi/2 appears as 1.5708. A block with an assignment leads to the
  // same fallback with another reason.
  const Drawn unknown = draw(quarter_ring("R*cos(Q)"));
  EXPECT_EQ(caption(unknown), "P from 1 to 2 (right), Q from 0 to 1.5708 (up)");
  EXPECT_TRUE(
      has(unknown.summary, "; X(P,Q), Y(P,Q) cannot be evaluated at P = 1, Q = 0: the grid is drawn in P, Q"))
      << unknown.summary;
  const Drawn blocked = draw(quarter_ring("P*cos(Q)", {}, {"      R = 2"}));
  EXPECT_TRUE(has(blocked.summary, "(their FORTRAN block may change them): the grid is drawn in P, Q"))
      << blocked.summary;
  // A blank X keeps x = p.
  EXPECT_EQ(caption(draw(quarter_ring(""))), "X from 1 to 2 (right), Y from 0 to 2 (up)");
}

// Global parameters take FORTRAN's types: K = 7/2 is the integer 3.
TEST(RegionPicture, ParametersTakeFortransArithmetic) {
  // By FORTRAN's implicit typing K is an integer and W is real. 7/2 gives 3, and K/2 is divided as
  // integers before it is stored, so W is 1 and not 1.5. Real arithmetic throughout would give 3.5
  // and 1.75, and the caption would show it.
  const Drawn drawn =
      draw(Answers()
               .opening(2, 1)
               .head({{"K", "7/2"}, {"W", "K/2"}})
               .ask("INTRI =", "3")
               .vertices({{"0", "0"}, {"K", "0"}, {"K", "W"}, {"0", "W"}})
               .triangles({{"1", "2", "3", "0"}, {"1", "3", "4", "0"}, {"1", "2", "4", "0"}}));
  EXPECT_EQ(caption(drawn), "X from 0 to 3 (right), Y from 0 to 1 (up)");
}

// ---- Scripts that end early, and what has nothing to draw -------------------------------

TEST(RegionPicture, ScriptEndingAmongTheVerticesDrawsThoseGiven) {
  Answers answers;
  // NV0 promises nine vertices and three follow. The script has 3 lines of opening, 4 of head,
  // INTRI, NV0 and 6 coordinates, which makes the 15 in the summary.
  answers.opening(2, 1)
      .head()
      .ask("INTRI =", "3")
      .ask("NV0 =", "9")
      .pairs("VXY", {{"0", "0"}, {"1", "0"}, {"1", "1"}});
  const Drawn drawn = draw(answers, false, "VXY(1,4) =");
  ASSERT_EQ(drawn.nothing, "");
  EXPECT_EQ(count(drawn, "vertex"), 3u);
  EXPECT_EQ(drawn.summary,
            "drew 3 vertices and 0 triangles; could not draw vertices 4 to 9 (not given: the script "
            "ends first); the script ends after line 15, before the dialogue is complete (next: "
            "\"VXY(1,4) =\").");
}

TEST(RegionPicture, NothingToDrawSaysWhy) {
  // The reason depends on how far the script came: before the number of dimensions, at none,
  // before INTRI, or within the region. In the fourth check all answers are there but neither
  // vertex has both coordinates: A is no parameter, and the other Y is blank.
  EXPECT_EQ(draw(Answers().yes_no(false), false).nothing,
            "the script ends before the problem class is chosen");
  EXPECT_EQ(draw(Answers().opening(0).head()).nothing, "a problem without space variables has no region");
  EXPECT_EQ(draw(Answers().opening(2, 1).head(), false).nothing,
            "the script ends before the region is chosen (INTRI)");
  EXPECT_EQ(
      draw(Answers().opening(2, 1).head().ask("INTRI =", "3").vertices({{"A", "0"}, {"1", ""}})).nothing,
      "no vertex of the triangulation can be placed");
  EXPECT_EQ(draw(Answers().opening(1, 1).head().ask("NXGRID =", "3"), false).nothing,
            "no line of the X grid can be placed");
}

// Only what a prompt took counts; a count far beyond the answers given
// costs nothing.
TEST(RegionPicture, RefusedLinesAndHugeCounts) {
  // The refused NV0 of 3 must not stand, nor the refused INTRI of 4. Storage sized by the accepted
  // count would need 2,000,000,000 entries, so only given elements may be kept. The last vertex
  // gets its first coordinate alone and still belongs to the range reported as not given.
  const Drawn drawn = draw(Answers()
                               .opening(2, 1)
                               .refuse(kParameterName, "T")
                               .head()
                               .refuse("INTRI =", "4")
                               .ask("INTRI =", "3")
                               .refuse("NV0 =", "3")
                               .ask("NV0 =", "2000000000")
                               .pairs("VXY", {{"0", "0"}, {"1", "0"}})
                               .ask("VXY(1,2000000000) =", "5"),
                           false);
  ASSERT_EQ(drawn.nothing, "");
  EXPECT_EQ(count(drawn, "vertex"), 2u);
  EXPECT_TRUE(
      has(drawn.summary, "could not draw vertices 3 to 2000000000 (not given: the script ends first)"))
      << drawn.summary;
}

// Coordinates at the ends of double precision still give a picture that
// parses and renders.
TEST(RegionPicture, ExtremeCoordinatesStayWellFormed) {
  // The coordinates fit in a double, but products of them do not: 1.0D300 times 1.0D300 overflows
  // to infinity. An infinity or NaN that reached the SVG's numbers could spoil it, which is why
  // the renderer is run as well as the parser.
  const Drawn drawn =
      draw(Answers()
               .opening(2, 1)
               .head()
               .ask("INTRI =", "3")
               .vertices({{"-1.0D300", "0"}, {"1.0D300", "1.0D-300"}, {"0", "1.0D300"}, {"1.0D-300", "0"}})
               .triangles({{"1", "2", "3", "-1"}, {"1", "4", "3", "0"}, {"4", "2", "3", "5"}}));
  ASSERT_EQ(drawn.nothing, "");
  ASSERT_TRUE(drawn.document.well_formed()) << drawn.document.error;
  EXPECT_EQ(count(drawn, "vertex"), 4u);
  std::string dir = (fs::temp_directory_path() / "vasko-picture-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  std::ofstream(fs::path(dir) / "extreme.svg", std::ios::binary) << drawn.svg;
  EXPECT_EQ(testing::xmllint_report(fs::path(dir) / "extreme.svg"), "");
  EXPECT_EQ(testing::rsvg_report(fs::path(dir) / "extreme.svg", fs::path(dir) / "extreme.png"), "");
  fs::remove_all(dir);
}

// A triangulation of m by m squares, each cut in two.
Answers square_mesh(int m) {
  std::vector<std::pair<std::string, std::string>> vertices;
  for (int j = 0; j <= m; ++j) {
    for (int i = 0; i <= m; ++i) vertices.emplace_back(std::to_string(i), std::to_string(j));
  }
  std::vector<std::vector<std::string>> triangles;
  // Vertices are numbered row by row from 1, as the loop above adds them. For m = 2 a row has 3
  // vertices, so v(1, 1) is 1 * 3 + 1 + 1 = 5, the centre.
  const auto v = [m](int i, int j) { return std::to_string(j * (m + 1) + i + 1); };
  for (int j = 0; j < m; ++j) {
    for (int i = 0; i < m; ++i) {
      // Both halves of a square run counterclockwise, which matters because seconds_to_draw counts
      // only the class "triangle". Each starts with its horizontal side, the one the arc belongs
      // to: -1 along the bottom row, 2 along the top row and 0 inside.
      triangles.push_back({v(i, j), v(i + 1, j), v(i + 1, j + 1), j == 0 ? "-1" : "0"});
      triangles.push_back({v(i + 1, j + 1), v(i, j + 1), v(i, j), j == m - 1 ? "2" : "0"});
    }
  }
  return Answers().opening(2, 1).head().ask("INTRI =", "3").vertices(vertices).triangles(triangles);
}

// The processor time of this thread, which other work on the machine does
// not stretch as it does the clock on the wall.
double thread_seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The time to take the answers and write the picture (the best of `runs`);
// the picture's triangles are counted afterwards.
double seconds_to_draw(const Answers& answers, int runs, std::size_t& triangles) {
  // `runs` must be at least 1; otherwise no SVG is written and the parse below fails. Only feeding
  // and writing are timed, since parsing a large picture would add the reader's own cost to the
  // measurement.
  double best = 0;
  std::string svg;
  for (int run = 0; run < runs; ++run) {
    const double start = thread_seconds();
    RegionDrawing drawing("mesh.in");
    answers.feed(drawing);
    drawing.dialogue_complete();
    std::ostringstream out;
    drawing.picture().write(out);
    const double seconds = thread_seconds() - start;
    // The smallest time is kept because disturbances can only lengthen a run. The first run sets
    // it, so the initial 0 never takes part in the comparison.
    best = run == 0 ? seconds : std::min(best, seconds);
    svg = out.str();
  }
  const XmlDocument document = parse_xml(svg);
  EXPECT_TRUE(document.well_formed()) << document.error;
  triangles = document.with_class("triangle").size();
  return best;
}

// Four times the triangles take about four times as long; a step that went
// back over what was drawn would take sixteen.
TEST(RegionPicture, HundredThousandTrianglesInLinearTime) {
  std::size_t small_count = 0;
  std::size_t large_count = 0;
  // 112 squares a side make 2 * 112 * 112 = 25,088 triangles and 224 make 100,352, four times as
  // many. The small mesh is timed three times because a short measurement suffers more from noise.
  const double small_time = seconds_to_draw(square_mesh(112), 3, small_count);
  const double large_time = seconds_to_draw(square_mesh(224), 1, large_count);
  EXPECT_EQ(small_count, 2u * 112 * 112);
  EXPECT_EQ(large_count, 2u * 224 * 224);
  EXPECT_GE(large_count, 100000u);
  // The factor 8 lies between the 4 of linear growth and the 16 of quadratic growth, with a factor
  // of two to either side. The added 0.05 s keeps the limit meaningful when the small mesh takes
  // almost no time.
  EXPECT_LT(large_time, 8 * small_time + 0.05) << small_time << " s, then " << large_time << " s";
}

// ---- vasko --draw --------------------------------------------------------------------

std::string read_all(const fs::path& path) {
  // Binary mode returns the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, which then fails the comparison or the parse in the caller.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a directory of its own that holds nothing but the script. The script's text is
// no dialogue at all: the answers come from the callback in run(), and the text serves to show
// that the script is left as it was.
class DrawCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "vasko-draw-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    dir_ = dir;
    script_ = dir_ / "pipe.in";
    std::ofstream(script_) << "the script's own text\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // draw_region with a replay that reports `answers`, then ends as `ending`
  // says ("": the dialogue is complete).
  int run(const Answers& answers, const fs::path& picture, const std::string& ending = "") {
    // Both streams are emptied first, so after a call they hold the output of that run alone and a
    // test may call run() several times.
    out_.str("");
    errors_.str("");
    return draw_region(script_, picture, out_, errors_,
                       [&](const fs::path& script, ReplayObserver& observer) {
                         EXPECT_EQ(script, script_);
                         answers.feed(observer);
                         // The exceptions are thrown after the answers are fed, as a real replay
                         // would stop midway. ReplayEnded still leads to a picture and a return of
                         // 0, while RunError leads to its message and 1. A plain return stands for
                         // a complete dialogue, and this callback does not call dialogue_complete
                         // itself.
                         if (ending == "ends") throw ReplayEnded{answers.size(), "NTF ="};
                         if (ending == "fails") throw RunError("vasko: cannot open the catalog");
                       });
  }

  fs::path dir_;
  fs::path script_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(DrawCommand, WritesRegionSvgBesideTheScriptAndOneLine) {
  EXPECT_EQ(default_picture_path(script_), dir_ / "region.svg");
  // An empty picture path asks for the default, region.svg in the script's own directory. The
  // output is one line: the path, a colon and the summary.
  ASSERT_EQ(run(square_triangulation(), ""), 0) << errors_.str();
  EXPECT_EQ(errors_.str(), "");
  EXPECT_EQ(out_.str(),
            (dir_ / "region.svg").string() +
                ": drew 9 vertices, 8 triangles, 8 boundary sides on arcs -1, 2, 3 and 4, 2 curved arcs, "
                "the output rectangle, 2 cross-sections and 1 cross-section point.\n");
  const XmlDocument document = parse_xml(read_all(dir_ / "region.svg"));
  EXPECT_TRUE(document.well_formed()) << document.error;
  // The title carries the script's file name without its directory.
  EXPECT_EQ(document.texts_of("title").front(), "pipe.in: the region as the answers define it");
  EXPECT_EQ(read_all(script_), "the script's own text\n");
  // Nothing but the picture is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(DrawCommand, ScriptThatEndsEarlyStillGivesItsPicture) {
  Answers answers = square_triangulation();
  ASSERT_EQ(run(Answers().opening(2, 1).head().ask("INTRI =", "3").vertices(kSquareVertices), dir_ / "a.svg",
                "ends"),
            0);
  // The script has 3 lines of opening, 4 of head, INTRI, NV0 and 18 coordinates, 27 in all. The
  // label "NTF =" comes from the exception thrown in run(), not from the steps.
  EXPECT_TRUE(has(out_.str(),
                  "; the script ends after line 27, before the dialogue is complete (next: \"NTF =\").\n"))
      << out_.str();
  EXPECT_TRUE(fs::exists(dir_ / "a.svg"));
}

TEST_F(DrawCommand, RefusesToWriteOverTheSessionsFilesOrTheScript) {
  // The names are refused by file name alone: in the script's directory and as a bare relative
  // path alike. Each refusal returns 1, prints nothing to the output and leaves no file behind.
  for (const fs::path& picture : {dir_ / "main.f", dir_ / "echo.out", fs::path("main.f")}) {
    EXPECT_EQ(run(square_triangulation(), picture), 1);
    EXPECT_EQ(errors_.str(), "vasko: the picture is not written over " + picture.filename().string() +
                                 "; name a file of its own (OUT.svg)\n");
    EXPECT_EQ(out_.str(), "");
  }
  EXPECT_FALSE(fs::exists(dir_ / "main.f"));
  EXPECT_FALSE(fs::exists(dir_ / "echo.out"));
  // The extra "." spells the script's path differently, so comparing the two paths as text would
  // miss that they are the same file. The message names the script as it was given.
  EXPECT_EQ(run(square_triangulation(), dir_ / "." / "pipe.in"), 1);
  EXPECT_EQ(errors_.str(), "vasko: the picture is not written over the script " + script_.string() +
                               "; name another file\n");
  EXPECT_EQ(read_all(script_), "the script's own text\n");
}

TEST_F(DrawCommand, FailuresGiveOneErrorLineAndNoPicture) {
  // Three failures at different stages: the replay itself, a region with nothing to draw, and a
  // directory that does not exist. Each returns 1 with one line that begins with "vasko:", and the
  // default region.svg must not exist afterwards.
  EXPECT_EQ(run(square_triangulation(), "", "fails"), 1);
  EXPECT_EQ(errors_.str(), "vasko: cannot open the catalog\n");
  EXPECT_EQ(run(Answers().opening(0).head(), ""), 1);
  EXPECT_EQ(errors_.str(), "vasko: nothing to draw from " + script_.string() +
                               ": a problem without space variables has no region\n");
  EXPECT_EQ(run(square_triangulation(), dir_ / "missing" / "region.svg"), 1);
  EXPECT_EQ(errors_.str(),
            "vasko: cannot write the picture " + (dir_ / "missing" / "region.svg").string() + "\n");
  EXPECT_EQ(out_.str(), "");
  EXPECT_FALSE(fs::exists(dir_ / "region.svg"));
}

}  // namespace
}  // namespace vasko::unit
