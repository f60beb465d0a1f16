// vasko --draw FILE [OUT.svg] with the built driver and the project's
// catalog: every example with a region replayed to a picture that parses,
// passes xmllint and renders to PNG, holding what its script defines; the
// one line it prints, derived from each script's answers; and the picture
// never written over the script or the session's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/project_files.h"
#include "tests/support/session.h"
#include "tests/support/xml_document.h"

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;


// The output rectangle of a two-dimensional Galerkin script that leaves it
// to the library.
const std::string kLibraryRectangle =
    "; could not draw the output rectangle (XA, XB, YA and YB left blank for the library's default).";

// Eleven grid lines in P1 and P2 with the output grid's rectangle, and the
// extent of the unit square.
const std::string kElevenByEleven =
    "drew 11 P1 grid lines, 11 P2 grid lines and the output grid's rectangle.";
const std::string kUnitSquare = "X from 0 to 1 (right), Y from 0 to 1 (up)";

struct DrawnExample {
  const char* name;
  const char* script;  // in examples/
  std::string line;    // what --draw says after the picture's name
  std::size_t vertices;
  std::size_t triangles;
  std::size_t grid_lines;  // as many numbers "1".. stand at their lines
  std::string caption;     // the extent of the (first) panel
};

const std::vector<DrawnExample> kDrawnExamples = {
    // INTRI 1: 5 X lines from 0 to 2 and 3 Y lines from 0 to 1, the interior
    // ones blank; IXARC -1, -2 and IYARC -3, -4.
    {"KTorsionOfARectangularBar", "k-torsion-of-a-rectangular-bar.in",
     "drew 5 X grid lines, 3 Y grid lines and 4 sides with arc numbers" + kLibraryRectangle, 0, 0, 8,
     "X from 0 to 2 (right), Y from 0 to 1 (up)"},
    // INTRI 2: P from 1 to 2 and Q from 0 to pi/2, five lines each, mapped by
    // X = P*cos(Q), Y = P*sin(Q) onto the quarter ring.
    {"LTemperatureInAQuarterRing", "l-temperature-in-a-quarter-ring.in",
     "drew 5 P grid lines, 5 Q grid lines and 4 sides with arc numbers" + kLibraryRectangle, 0, 0, 10,
     "X from 0 to 2 (right), Y from 0 to 2 (up)"},
    // INTRI 3: 9 vertices on the radii 1, 1.5, 2, 8 triangles each with one
    // boundary side: arcs 2 and 3 on the axes, -1 the pipe by 5 points, 1
    // the outer circle by X = 2*cos(S), Y = 2*sin(S).
    {"InsulatedPipeOnAHandMadeTriangulation", "insulated-pipe-on-a-hand-made-triangulation.in",
     "drew 9 vertices, 8 triangles, 8 boundary sides on arcs -1, 1, 2 and 3 and 2 curved arcs" +
         kLibraryRectangle,
     9, 8, 0, "X from 0 to 2 (right), Y from 0 to 2 (up)"},
    // Collocation without a transformation: 11 lines from 0 to 1 in P1 and
    // P2, the output grid's limits left at the first and last lines.
    {"HPoissonOnTheUnitSquare", "h-poisson-on-the-unit-square.in", kElevenByEleven, 0, 0, 22, kUnitSquare},
    {"ICoolingOfASquarePlate", "i-cooling-of-a-square-plate.in", kElevenByEleven, 0, 0, 22, kUnitSquare},
    {"JVibratingSquareMembrane", "j-vibrating-square-membrane.in", kElevenByEleven, 0, 0, 22, kUnitSquare},
    // ITRANS 3: X = P1, Y = P2*(1 + 0.5*P1**2) maps the unit square onto the
    // plate below Y = 1 + X**2/2.
    {"PlateWithACurvedEdge", "plate-with-a-curved-edge.in", kElevenByEleven, 0, 0, 22,
     "X from 0 to 1 (right), Y from 0 to 1.5 (up)"},
    // One dimension: 11 points from 0 to 1, NX = 10 output intervals over
    // the default XA, XB.
    {"AHeatConductionInARod", "a-heat-conduction-in-a-rod.in", "drew 11 X grid lines and 11 output points.",
     0, 0, 11, "X from 0 to 1 (right)"},
    // The plot against T at X = 1.
    {"NonlinearRodWithACooledEnd", "nonlinear-rod-with-a-cooled-end.in",
     "drew 11 X grid lines, 11 output points and 1 cross-section point.", 0, 0, 11, "X from 0 to 1 (right)"},
    // Three dimensions: 6 lines from 0 to 1 in each coordinate, in each of
    // the three planes.
    {"MSteadyCube", "m-steady-cube.in",
     "drew 6 P1 grid lines, 6 P2 grid lines, 6 P3 grid lines and the output grid's box.", 0, 0, 2 * 18,
     "P1 from 0 to 1 (right), P2 from 0 to 1 (up)"},
    {"FundamentalModeOfABox", "fundamental-mode-of-a-box.in",
     "drew 9 P1 grid lines, 5 P2 grid lines, 5 P3 grid lines and the output grid's box.", 0, 0, 2 * 19,
     "P1 from 0 to 2 (right), P2 from 0 to 1 (up)"},
};

// A sandbox with the project's catalog and `script` copied into its
// working folder under its own name.
struct DrawSandbox {
  explicit DrawSandbox(const std::string& script) : sandbox(read_file(kProjectCatalog)), name(script) {
    sandbox.write_work_file(script, read_file(kExamplesDir / script));
  }
  DriverRun draw(std::vector<std::string> more = {}) const {
    std::vector<std::string> arguments = {"--draw", name};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return sandbox.run("", {.timeout_seconds = 60, .arguments = arguments});
  }
  DriverSandbox sandbox;
  std::string name;
};

class DrawExample : public ::testing::TestWithParam<DrawnExample> {};

TEST_P(DrawExample, DrawsWhatItsScriptDefines) {
  const DrawnExample& e = GetParam();
  const DrawSandbox box(e.script);
  const DriverRun run = box.draw({"picture.svg"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.console, "picture.svg: " + e.line + "\n");
  // A replay writes no session files.
  EXPECT_FALSE(fs::exists(box.sandbox.work_dir() / "main.f"));
  EXPECT_FALSE(fs::exists(box.sandbox.work_dir() / "echo.out"));

  const fs::path picture = box.sandbox.work_dir() / "picture.svg";
  const XmlDocument document = parse_xml(read_file(picture));
  ASSERT_TRUE(document.well_formed()) << document.error;
  EXPECT_EQ(xmllint_report(picture), "");
  EXPECT_EQ(rsvg_report(picture, box.sandbox.work_dir() / "picture.png"), "");
  EXPECT_EQ(document.texts_of("title").front(),
            std::string(e.script) + ": the region as the answers define it");
  EXPECT_EQ(document.texts_of("caption").front(), e.caption);
  EXPECT_EQ(document.with_class("vertex").size(), e.vertices);
  EXPECT_EQ(document.with_class("vertex-number").size(), e.vertices);
  EXPECT_EQ(document.with_class("triangle").size() + document.with_class("clockwise-triangle").size(),
            e.triangles);
  EXPECT_EQ(document.with_class("triangle-number").size(), e.triangles);
  EXPECT_EQ(document.with_class("grid-line").size() + document.with_class("library-grid-line").size(),
            e.grid_lines);
  EXPECT_EQ(document.with_class("grid-number").size(), e.grid_lines);
}

INSTANTIATE_TEST_SUITE_P(Examples, DrawExample, ::testing::ValuesIn(kDrawnExamples), CaseName());

// Every vertex and every triangle of the hand-made triangulation, by its
// number; the point-list arc with its five points.
TEST(Draw, TheHandMadeTriangulationShowsEveryVertexAndTriangle) {
  const DrawSandbox box("insulated-pipe-on-a-hand-made-triangulation.in");
  ASSERT_EQ(box.draw({"pipe.svg"}).status, 0);
  const XmlDocument document = parse_xml(read_file(box.sandbox.work_dir() / "pipe.svg"));
  const auto sorted = [&document](const char* css_class) {
    std::vector<std::string> texts = document.texts_of(css_class);
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  EXPECT_EQ(sorted("vertex-number"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(sorted("triangle-number"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(sorted("fixed-arc-number"), (std::vector<std::string>{"-1", "-1"}));
  EXPECT_EQ(sorted("free-arc-number"), (std::vector<std::string>{"1", "1", "2", "2", "3", "3"}));
  EXPECT_EQ(document.with_class("curved-arc").size(), 2u);
  EXPECT_EQ(document.with_class("arc-point").size(), 5u);
  EXPECT_EQ(document.with_class("arc-direction").size(), 2u);
}

// The README's picture is what --draw draws today.
TEST(Draw, TheReadmePictureIsTheCommandsOwn) {
  const DrawSandbox box("insulated-pipe-on-a-hand-made-triangulation.in");
  ASSERT_EQ(box.draw({"pipe.svg"}).status, 0);
  EXPECT_TRUE(contains(read_file(fs::path(VASKO_SOURCE_DIR) / "README.md"),
                       "](examples/insulated-pipe-on-a-hand-made-triangulation.svg)"));
  EXPECT_EQ(read_file(box.sandbox.work_dir() / "pipe.svg"),
            read_file(kExamplesDir / "insulated-pipe-on-a-hand-made-triangulation.svg"))
      << "draw it again: vasko --draw examples/insulated-pipe-on-a-hand-made-triangulation.in "
         "examples/insulated-pipe-on-a-hand-made-triangulation.svg";
}

// Without OUT.svg the picture is region.svg beside the script.
TEST(Draw, ThePictureGoesBesideTheScriptByDefault) {
  const DrawSandbox box("k-torsion-of-a-rectangular-bar.in");
  const DriverRun run = box.draw();
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.console, "region.svg: drew 5 X grid lines, 3 Y grid lines and 4 sides with arc numbers" +
                             kLibraryRectangle + "\n");
  EXPECT_TRUE(fs::exists(box.sandbox.work_dir() / "region.svg"));
}

// A script cut after the vertices still shows them, and says where it ended.
TEST(Draw, AScriptThatEndsEarlyShowsWhatItGave) {
  DrawSandbox box("insulated-pipe-on-a-hand-made-triangulation.in");
  const Lines lines = split_lines(read_file(kExamplesDir / box.name));
  box.sandbox.write_work_file(box.name, join_lines(Lines(lines.begin(), lines.begin() + 29)));
  const DriverRun run = box.draw({"cut.svg"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.console,
            "cut.svg: drew 9 vertices and 0 triangles; the script ends after line 29, before the dialogue is "
            "complete (next: "
            "\"NT0 =\").\n");
}

TEST(Draw, FailuresGiveOneErrorLine) {
  // A problem without space variables.
  const DrawSandbox zero_d("d-decay-chain.in");
  DriverRun run = zero_d.draw();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console, "");
  EXPECT_EQ(
      run.errors,
      "vasko: nothing to draw from d-decay-chain.in: a problem without space variables has no region\n");
  // The session's files and the script itself are never overwritten.
  const DrawSandbox pipe("insulated-pipe-on-a-hand-made-triangulation.in");
  for (const char* picture : {"main.f", "echo.out"}) {
    run = pipe.draw({picture});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, std::string("vasko: the picture is not written over ") + picture +
                              "; name a file of its own (OUT.svg)\n");
    EXPECT_FALSE(fs::exists(pipe.sandbox.work_dir() / picture));
  }
  run = pipe.draw({pipe.name});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "vasko: the picture is not written over the script " + pipe.name + "; name another file\n");
  EXPECT_EQ(read_file(pipe.sandbox.work_dir() / pipe.name), read_file(kExamplesDir / pipe.name));
  // A script that is not there.
  const DriverRun missing =
      DrawSandbox("k-torsion-of-a-rectangular-bar.in")
          .sandbox.run("", {.timeout_seconds = 60, .arguments = {"--draw", "missing.in"}});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(contains(missing.errors, "vasko: cannot open missing.in")) << missing.errors;
  EXPECT_EQ(split_lines(missing.errors).size(), 1u);
}

}  // namespace
}  // namespace vasko::testing
