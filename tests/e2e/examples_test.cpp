// The worked examples in examples/: each script answers the whole dialogue
// of one model problem of the project's catalog, as that problem's help
// text describes it, or of a problem of its own where the questions are
// hardest, and replays in batch (`printf '#\n' | vasko`) to a complete
// main.f that compiles. One row per script in kExamples below;
// examples/README.md says how to add one.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/project_files.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;


// The title comment each generator opens main.f with.
constexpr const char* kZeroD = "*** 0D PROBLEM SOLVED ***";
// These titles are compared as whole lines after comment() has wrapped them, so a changed blank or
// asterisk here makes each row that uses the title fail.
constexpr const char* kOneDCollocation = "*** 1D PROBLEM SOLVED (COLLOCATION METHOD) ***";
constexpr const char* kOneDGalerkin = "*** 1D PROBLEM SOLVED (GALERKIN METHOD) ***";
constexpr const char* kTwoDGalerkin = "*** 2D PROBLEM SOLVED (GALERKIN METHOD) ***";
constexpr const char* kTwoDCollocation = "*** 2D PROBLEM SOLVED (COLLOCATION METHOD) ***";
// Unlike the 1D and 2D titles, this text names no method, so a row that carries it proves the
// dimension but not the method.
constexpr const char* kThreeDCollocation = "*** 3D PROBLEM SOLVED ***";

// The comment of the problem kind in the main program.
constexpr const char* kSteadyState = "   *******STEADY-STATE PROBLEM";
// The leading blanks and the run of asterisks belong to the compared text. The same wording stands
// as a literal in the NonlinearRodWithACooledEnd row of examples_with_answers(), so a change has
// to be made in both places.
constexpr const char* kTimeDependent = "   *******TIME-DEPENDENT PROBLEM";
constexpr const char* kEigenvalue = "   *******EIGENVALUE PROBLEM";

// The NUL character cannot be mistaken for a catalog letter. ExampleTest branches on it to decide
// whether main.f must hold a problem description before the generator's title.
constexpr char kNone = '\0';

// The rows of kExamples fill this aggregate by position, so a new or moved member means editing
// each row. The pointers refer to string literals, which live as long as the program, so copies of
// a row made by gtest stay valid.
struct Example {
  const char* name;    // the test's name
  const char* script;  // the file in examples/
  char model_problem;  // its letter in the catalog, the variant the script chooses; kNone for none
  const char* title;   // the generator's title comment
  const char* kind;    // the problem kind's comment
};

// A new script needs a row here, since EveryScriptHasItsRowAndItsLineInTheReadme compares this
// table with the directory. The names become test names, so gtest wants them unique and made of
// letters, digits and underscores. Title and kind are chosen independently: row D pairs kZeroD
// with kTimeDependent, while row F pairs the same title with kEigenvalue.
const Example kExamples[] = {
    {"AHeatConductionInARod", "a-heat-conduction-in-a-rod.in", 'A', kOneDCollocation, kSteadyState},
    {"BDiffusionInARod", "b-diffusion-in-a-rod.in", 'B', kOneDCollocation, kTimeDependent},
    {"CVibratingString", "c-vibrating-string.in", 'C', kOneDCollocation, kEigenvalue},
    {"DDecayChain", "d-decay-chain.in", 'D', kZeroD, kTimeDependent},
    {"ECircleMeetsHyperbola", "e-circle-meets-hyperbola.in", 'E', kZeroD, kSteadyState},
    {"FTwoByTwoEigenvalues", "f-two-by-two-eigenvalues.in", 'F', kZeroD, kEigenvalue},
    {"GElasticBar", "g-elastic-bar.in", 'G', kOneDGalerkin, kSteadyState},
    {"HPoissonOnTheUnitSquare", "h-poisson-on-the-unit-square.in", 'H', kTwoDCollocation, kSteadyState},
    {"ICoolingOfASquarePlate", "i-cooling-of-a-square-plate.in", 'I', kTwoDCollocation, kTimeDependent},
    {"JVibratingSquareMembrane", "j-vibrating-square-membrane.in", 'J', kTwoDCollocation, kEigenvalue},
    {"KTorsionOfARectangularBar", "k-torsion-of-a-rectangular-bar.in", 'K', kTwoDGalerkin, kSteadyState},
    {"LTemperatureInAQuarterRing", "l-temperature-in-a-quarter-ring.in", 'L', kTwoDGalerkin, kSteadyState},
    {"MSteadyCube", "m-steady-cube.in", 'M', kThreeDCollocation, kSteadyState},
    {"NCoolingCube", "n-cooling-cube.in", 'N', kThreeDCollocation, kTimeDependent},
    {"OSimplySupportedBeam", "o-simply-supported-beam.in", 'O', kOneDCollocation, kSteadyState},
    {"NonlinearRodWithACooledEnd", "nonlinear-rod-with-a-cooled-end.in", kNone, kOneDGalerkin,
     kTimeDependent},
    {"InsulatedPipeOnAHandMadeTriangulation", "insulated-pipe-on-a-hand-made-triangulation.in", kNone,
     kTwoDGalerkin, kSteadyState},
    {"FundamentalModeOfABox", "fundamental-mode-of-a-box.in", kNone, kThreeDCollocation, kEigenvalue},
    {"PlateWithACurvedEdge", "plate-with-a-curved-edge.in", kNone, kTwoDCollocation, kSteadyState},
};

std::string without_trailing_blanks(const std::string& line) {
  // For an empty or all-blank line find_last_not_of() returns npos, and npos + 1 wraps to 0, so
  // the result is an empty string and needs no special case. For "n  " the last non-blank is at 0,
  // so one character is kept. Tabs and carriage returns are not stripped.
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// Blank lines stay in the result as empty strings rather than being dropped, because a blank line
// in a script is an answer too and has to keep its place in the comparison.
Lines trimmed_lines(const std::string& text) {
  Lines lines = split_lines(text);
  // The output range is the input range, which std::transform allows: each line is replaced by its
  // own trimmed copy, and the number and order of the lines do not change.
  std::transform(lines.begin(), lines.end(), lines.begin(), without_trailing_blanks);
  return lines;
}

// The fixture carries nothing but its row. Each case builds its own DriverSandbox, so no
// "vasko.in" or "main.f" of one example can reach another.
class ExampleTest : public ::testing::TestWithParam<Example> {};

// The script text is used twice: as the input of the replay and, trimmed, as the expected log. The
// checks then go from the general (a complete program) to what the row says about it: the
// description or title at a fixed place, and the problem kind.
TEST_P(ExampleTest, ReplaysInBatchToACompleteProgramThatCompiles) {
  const Example& e = GetParam();
  const std::string script = read_file(kExamplesDir / e.script);
  // An empty text is treated as a script that could not be found. The ASSERT leaves the test here,
  // so the driver is not started on an empty replay, whose failure would hide the real cause.
  ASSERT_FALSE(script.empty()) << "no " << (kExamplesDir / e.script);
  // The project's own catalog is needed here rather than a made-up one, because the test looks for
  // the description of the chosen model problem in main.f, and that text comes from the catalog.
  DriverSandbox sandbox(read_file(kProjectCatalog));
  // The script has to be in the work directory before run() starts the driver, since the "#" sent
  // as console input makes the driver answer its questions from this file.
  sandbox.write_work_file("vasko.in", script);
  // Standard input is a pipe holding only the "#", as in the shell.
  const DriverRun run = sandbox.run("#\n", {.while_running = [](pid_t) {}});
  expect_complete_program(sandbox, run);
  // Every script line was read as an answer, in order, and nothing more.
  EXPECT_TRUE(same_lines(trimmed_lines(run.echo), trimmed_lines(script)));
  // The chosen model problem's description stands right after the banner;
  // without one the generator's title follows the banner at once.
  const Lines main_f = split_lines(run.main_f);
  // The checks below index main_f[3], so the length must be established first, and with an ASSERT:
  // after a mere EXPECT the test would go on and read past the end of a short program.
  ASSERT_GT(main_f.size(), 5u);
  // Index 3 is the fourth line, the first one after the banner. What stands there tells the two
  // cases apart: the generator's title for an example without a model problem, or the ruler that
  // opens a description.
  if (e.model_problem == kNone) {
    EXPECT_EQ(main_f[3], comment(e.title));
  } else {
    EXPECT_EQ(main_f[3], kRuler);
    // The line break and the "C" in column 1 tie the match to the start of a Fortran comment line.
    // For letter 'A' the text sought is "C     A: " at the start of a line, so an "A: " inside
    // other text does not count. std::string(1, ...) turns the single character into a string.
    EXPECT_TRUE(contains(run.main_f, "\nC     " + std::string(1, e.model_problem) + ": ")) << e.model_problem;
  }
  // For a model problem this is the one check of the title, since the description has pushed it
  // away from index 3 to a place that depends on the length of that description. Without a model
  // problem it merely confirms the check above.
  EXPECT_TRUE(contains_block(main_f, {comment(e.title)}));
  // The kind is looked for in the form merged() gives to lines of the program, while the title
  // above is compared just as comment() builds it. The two forms are not interchangeable in these
  // checks.
  EXPECT_TRUE(contains_block(main_f, merged({comment(e.kind)})));
}

// ValuesIn() makes one case per row of the array, so a new row is tested without any change here.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest, ::testing::ValuesIn(kExamples), CaseName());

// No script without its row, no row without its script, and every script
// in the table of examples/README.md.
TEST(Examples, EveryScriptHasItsRowAndItsLineInTheReadme) {
  // Sets are used because a directory iterator returns its entries in no particular order, while
  // the table has an order of its own. Both sides come out sorted and can be compared directly.
  std::set<std::string> scripts;
  for (const auto& entry : fs::directory_iterator(kExamplesDir)) {
    // The filter passes over README.md, which lies in the same directory. filename() drops the
    // directory part, so that an entry such as "d-decay-chain.in" has the same form as the script
    // member of a row. Subdirectories are not searched.
    if (entry.path().extension() == ".in") scripts.insert(entry.path().filename().string());
  }
  std::set<std::string> rows;
  for (const Example& e : kExamples) rows.insert(e.script);
  // Equality checks both directions at once: a script without a row and a row without a script
  // each make the sets differ, and gtest prints both sets to show which name is at fault.
  EXPECT_EQ(scripts, rows);
  const std::string readme = read_file(kExamplesDir / "README.md");
  // The loop runs over the files found on disk, not over the table, so a script that still lacks
  // its row is also looked up in the README.
  for (const std::string& script : scripts) {
    // The whole table cell is matched, command and closing bar included, so the README must spell
    // the command exactly so. In the C++ literal a doubled backslash stands for one: the README
    // holds a literal backslash and n inside the quotes, and a backslash before the pipe, which
    // keeps Markdown from ending the table cell there.
    EXPECT_TRUE(
        contains(readme, "| `cp ../examples/" + script + " vasko.in && printf '#\\n' \\| ../build/vasko` |"))
        << script << " has no row in examples/README.md";
  }
}

// What the catalog's "Model problem" hints say and what the program must
// then hold, for the examples whose hints name every answer.
struct ExampleAnswers {
  // The first four members are given in each row of examples_with_answers(), by position. The last
  // two have defaults, so a row may stop after its program blocks.
  const char* name;
  const char* script;  // in examples/
  // A hint line of the catalog, the prompt lines it stands before and the
  // answer the script gives there (shown on the console as it is replayed).
  std::vector<Lines> hints;
  // Lines main.f must hold for the answers the description lists.
  std::vector<Lines> program;
  // A null pointer means that no count is made. That suits the 1D and Galerkin rows, whose
  // boundary conditions are checked through FB and GB blocks in the program list instead.
  const char* condition = nullptr;  // collocation: a condition G and the number of faces that have it
  std::size_t faces = 6;
};

// The console shows a replayed answer at the full width of its prompt, and an expected block has
// to match that. The width depends on the kind of question, so an integer built with
// expression_answer() would not match. Yes/no answers are written out in the rows at their three
// columns, as "y  " or "n  ".
std::string integer_answer(const std::string& text) { return pad(text, kLineWidth); }
std::string expression_answer(const std::string& text) { return pad(text, kExpressionWidth); }

// The grid sizes of a collocation program, each coordinate with `lines`
// grid lines, and the output grid of `intervals` in each.
Lines grid_sizes(int coordinates, int lines) {
  // The coordinates are gathered into one block, so the test also fixes their order. For
  // grid_sizes(2, 11) the block has eight lines: ruler, comment, ruler and statement for NP1GRID =
  // 11, then the same four for NP2GRID = 11.
  Lines sizes;
  for (int c = 1; c <= coordinates; ++c) {
    const std::string p = std::to_string(c);
    // The widths are part of the expected text. The comment is 6 columns of prefix, 72 of text and
    // the closing "#", 79 in all. The statement "      PARAMETER (NP1GRID = 11)" has 30 characters
    // and is padded to 38.
    sizes = concat({sizes,
                    {kRuler, "C     " + pad("NP" + p + "GRID = number of P" + p + "-grid lines", 72) + "#",
                     kRuler, pad("      PARAMETER (NP" + p + "GRID = " + std::to_string(lines) + ")", 38)}});
  }
  return sizes;
}

// These statements follow one another without the rulers and comments that grid_sizes() expects
// around each size. The argument counts intervals and not lines, so a grid of 11 lines matched by
// the output goes with 10 here, and one of 6 lines with 5.
Lines output_grid_sizes(int coordinates, int intervals) {
  Lines sizes;
  for (int c = 1; c <= coordinates; ++c) {
    sizes.push_back(
        pad("      PARAMETER (NP" + std::to_string(c) + " = " + std::to_string(intervals) + ")", 38));
  }
  return sizes;
}

// The hints of the opening questions of a two-dimensional collocation
// problem (2 space dimensions, then the method) and of the answers every
// one of H, I and J gives: ITRANS, the kind, NEQN and the unknown.
std::vector<Lines> two_d_collocation_hints(char letter, const std::string& kind) {
  // The conversion to std::string has to come first: adding the char straight to the literal would
  // move the pointer instead of appending the letter.
  const std::string hint = std::string("Model problem ") + letter + ": ";
  return {
      {shown(hint + "2."), integer_prompt("in the range 0 to 3"), integer_answer("2")},
      {shown(hint + "2."), integer_prompt("in the range 1 to 2"), integer_answer("2")},
      {shown(hint + "0."), "  ITRANS =", integer_prompt("in the range -3 to 3"), integer_answer("0")},
      {shown(hint + kind + "."), integer_prompt("in the range 1 to 3"), integer_answer(kind)},
      {shown(hint + "1."), "  NEQN =", integer_prompt("in the range 1 to 99"), integer_answer("1")},
      {shown(hint + "U."), " U1 =", "U   "},
  };
}

// What every one of H, I and J writes for its answers: grids of 11 lines
// and an output grid of 10 intervals in P1 and P2, no transformation,
// ISOLVE 1, IPERDC 0 and the first variable in its output.
std::vector<Lines> two_d_collocation_program() {
  // Each entry is searched for in main.f on its own, so the order of this list does not matter,
  // while the lines inside one entry must stand together. Rows add what is special to their
  // problem through with().
  return {grid_sizes(2, 11),
          output_grid_sizes(2, 10),
          merged({"      ITRANS =          0"}),
          merged({"      ISOLVE =          1"}),
          merged({"      IPERDC =          0"}),
          merged({"      IVAR =          1"})};
}

// A linear time-dependent problem in one unknown with NSTEPS fixed steps
// of a matrix formed once, without Crank-Nicolson, C = 1.
std::vector<Lines> fixed_steps_without_update(const std::string& nsteps) {
  return {merged({"      LINEAR = .TRUE."}),  merged({"      ADAPT = .FALSE."}),
          merged({"      NOUPDT = .TRUE."}),  merged(assignment("NSTEPS =", nsteps)),
          merged({"      CRANKN = .FALSE."}), merged(coefficient("C", "i8z", -101, "yd8z", "1.0"))};
}

// The boxed comment and PARAMETER statement of a grid count in main.f.
Lines grid_count(const std::string& c, int lines) {
  // The coordinate is a letter here, where grid_sizes() uses a number: "X" with 5 lines gives
  // NXGRID = 5, and "P" gives NPGRID. K is described in X and Y, L in P and Q, and each coordinate
  // may have its own count, as the 5 and 3 of K show.
  return {kRuler, "C     " + pad("N" + c + "GRID = number of " + c + "-grid lines", 72) + "#", kRuler,
          pad("      PARAMETER (N" + c + "GRID = " + std::to_string(lines) + ")", 38)};
}

// The hint of model problem `letter` and the integer prompt NAME it answers.
Lines integer_hint(char letter, const std::string& hint, const std::string& name, const std::string& range,
                   const std::string& answer) {
  // The result is four consecutive console lines. For K and NTF they are the hint "Model problem
  // K: 128.", the line "  NTF =", the prompt with its range and the answer 128. A hint may name
  // several answers, as "-1, then -2, -3 and -4." does for IARC; the block then covers the one
  // question that directly follows it. Prompts that show no name are written out in the rows.
  return {shown("Model problem " + std::string(1, letter) + ": " + hint), "  " + name + " =",
          integer_prompt(range), integer_answer(answer)};
}

// The hint and the questions of the coefficients F, A and B.
Lines galerkin_coefficients_hint(char letter, const std::string& f, const std::string& a,
                                 const std::string& b) {
  // The expressions appear once in the hint and once as answers, so the block holds only if the
  // script gives exactly the text the catalog recommends. After the "n" to the offer the three
  // questions must follow in the order F, A, B with nothing between them. The one-dimensional G
  // has no B and therefore spells out its shorter block itself.
  return concat(
      {{shown("Model problem " + std::string(1, letter) + ": F = " + f + ", A = " + a + ", B = " + b + ".")},
       block_offer("these coefficients"),
       {"n  "},
       coefficient_question("F", Blank::kDefaultToZero),
       {expression_answer(f)},
       coefficient_question("A", Blank::kDefaultToZero),
       {expression_answer(a)},
       coefficient_question("B", Blank::kDefaultToZero),
       {expression_answer(b)}});
}

// The arc number that opens the block of an arc in fb8z or gb8z.
Lines arc_block(int arc) {
  // The number fills ten columns, so -1 is preceded by eight blanks and 2 by nine. The condition
  // in the second line ties the assignment to the block it opens, which an assignment to IARC
  // elsewhere would not do. Rows pass this through merged() before it is sought in the program.
  return {"      IARC = " + right_justified(arc, 10), "                if (iarc8z.eq.iarc) then"};
}

std::vector<Lines> with(std::vector<Lines> blocks, const std::vector<Lines>& more) {
  blocks.insert(blocks.end(), more.begin(), more.end());
  return blocks;
}

// The rows cover the model problems G to N and the four examples beyond them; A to F and O are
// checked by ExampleTest alone. This is a function and not a constant table like kExamples,
// because its blocks are assembled at run time by the helpers above.
std::vector<ExampleAnswers> examples_with_answers() {
  // Members are filled by position: name, script, hints, program, then the counted condition and
  // its number of faces. H ends in "U" and 4; M ends in "U - X*Y*Z" and keeps the default of 6; G
  // and K end after the program list and get no count. An example without hints still needs its
  // empty braces, or its program blocks would be taken for hints.
  return {
      {"ElasticBar",
       "g-elastic-bar.in",
       {
           {shown("Model problem G: 2."), "  IDEG =", integer_prompt("in the range 1 to 4"),
            integer_answer("2")},
           {shown("Model problem G: U."), " U1 =", "U   "},
           {shown("Model problem G: yes."), kYesNo, "y  ", shown("INTEGRALS")},
           {shown("Model problem G: no."), kYesNo, "n  ", shown("COEFFICIENTS OF THE STEADY-STATE PROBLEM")},
           concat({{shown("Model problem G: F = 1, A = Ux.")},
                   block_offer("these coefficients"),
                   {"n  "},
                   coefficient_question("F", Blank::kDefaultToZero),
                   {expression_answer("1")},
                   coefficient_question("A", Blank::kDefaultToZero),
                   {expression_answer("Ux")}}),
           {shown("Model problem G: yes."), kYesNo, "y  ", shown("RIGHT ENDPOINT FIXED?")},
           {shown("Model problem G: no."), kYesNo, "n  ", shown("LEFT ENDPOINT")},
           concat({{shown("Model problem G: FB = 0.")},
                   coefficient_question("FB", Blank::kDefaultToZero),
                   {expression_answer("0")}}),
           concat({{shown("Model problem G: GB = 0.")},
                   coefficient_question("GB", Blank::kDefaultToZero),
                   {expression_answer("0")}}),
       },
       {
           {pad("      PARAMETER (NXGRID = 11)", 38)},
           merged({"      IDEG =          2", comment("   *******STEADY-STATE PROBLEM")}),
           merged({"      SYMM = .TRUE."}),
           merged({"      ndel = 0"}),
           merged(
               concat({coefficient("F", "i8z", 1, "yd8z", "1"), coefficient("A", "i8z", 2, "yd8z", "Ux")})),
           merged({"      FIXL = .TRUE."}),
           merged({"      FIXR = .FALSE."}),
           merged(coefficient("FB", "i8z", 1, "fb8z", "0")),
           merged(concat(
               {{"                          if (j8z.eq.0) then"}, coefficient("GB", "i8z", 1, "gd8z", "0")})),
           merged({"      IVAR =          1"}),
       }},
      {"PoissonOnTheUnitSquare", "h-poisson-on-the-unit-square.in",
       with(two_d_collocation_hints('H', "1"), {{shown("Model problem H: yes."), kYesNo, "y  "}}),
       with(two_d_collocation_program(),
            {
                merged({"      LINEAR = .TRUE."}),
                merged(coefficient("F", "i8z", 1, "yd8z", "Uxx + Uyy + 2*(X*(1-X) + Y*(1-Y))")),
                merged({comment("   *******CONTOUR PLOTS")}),
                merged({"      NODIST = .TRUE."}),
                merged({"      FILLIN = .TRUE."}),
            }),
       "U", 4},
      {"CoolingOfASquarePlate", "i-cooling-of-a-square-plate.in",
       with(two_d_collocation_hints('I', "2"), {{shown("Model problem I: yes."), kYesNo, "y  "},
                                                concat({{shown("Model problem I: U0 = sin(pi*X)*sin(pi*Y).")},
                                                        coefficient_question("U0", Blank::kDefaultToZero),
                                                        {expression_answer("sin(pi*X)*sin(pi*Y)")}})}),
       with(with(two_d_collocation_program(), fixed_steps_without_update("10")),
            {
                {pad("      PARAMETER (NSAVE = 10)", 38)},
                merged(coefficient("F", "i8z", 1, "yd8z", "Uxx + Uyy")),
                merged(coefficient("U0", "i8z", 1, "u8z", "sin(pi*X)*sin(pi*Y)")),
                merged({"      LSQFIT = .FALSE."}),
                merged({"      RESTRT = .FALSE."}),
                merged({comment("   *******SURFACE PLOTS")}),
            }),
       "U", 4},
      {"VibratingSquareMembrane", "j-vibrating-square-membrane.in", two_d_collocation_hints('J', "3"),
       with(two_d_collocation_program(),
            {
                merged({"      EVCMPX = .FALSE."}),
                merged(assignment("EV0R =", "20")),
                merged({"      NSTEPS = 25"}),
                merged(coefficient("F", "i8z", 1, "yd8z", "-(Uxx + Uyy)")),
                merged(assignment("RHO =", "1.0")),
                merged({"      RESTRT = .FALSE."}),
                merged({comment("   *******TABULAR OUTPUT")}),
            }),
       "U", 4},
      {"TorsionOfARectangularBar",
       "k-torsion-of-a-rectangular-bar.in",
       {
           {shown("Model problem K: 2."), integer_prompt("in the range 0 to 3"), integer_answer("2")},
           {shown("Model problem K: 1."), integer_prompt("in the range 1 to 2"), integer_answer("1")},
           integer_hint('K', "1.", "INTRI", "in the range 1 to 3", "1"),
           integer_hint('K', "NXGRID = 5 from 0 to 2, NYGRID = 3 from 0 to 1.", "NXGRID",
                        "in the range 2 to +INFINITY", "5"),
           concat({{shown("Model problem K: IXARC = -1, -2, IYARC = -3, -4.")},
                   element_question("IXARC(1) =", Blank::kRefused),
                   {expression_answer("-1")}}),
           integer_hint('K', "128.", "NTF", "in the range 32 to +INFINITY", "128"),
           integer_hint('K', "2.", "IDEG", "in the range -4 to 4", "2"),
           {shown("Model problem K: U."), " U1 =", "U   "},
           {shown("Model problem K: yes."), kYesNo, "y  ", shown("INTEGRALS")},
           integer_hint('K', "1.", "NINT", "in the range 0 to 20", "1"),
           concat({{shown("Model problem K: INTEGRAL = 2*U.")},
                   coefficient_question("INTEGRAL", Blank::kRefused),
                   {expression_answer("2*U")}}),
           {shown("Model problem K: no."), kYesNo, "n  ", shown("COEFFICIENTS OF THE STEADY-STATE PROBLEM")},
           galerkin_coefficients_hint('K', "2", "Ux", "Uy"),
           integer_hint('K', "-1, then -2, -3 and -4.", "IARC", "in the range -INFINITY to -1", "-1"),
           concat({{shown("Model problem K: FB = 0.")},
                   coefficient_question("FB", Blank::kDefaultToZero),
                   {expression_answer("0")}}),
           {shown("Model problem K: no."), kYesNo, "n  ", shown("OUTPUT VARIABLES")},
           integer_hint('K', "NX = 10, NY = 10.", "NX", "in the range 1 to +INFINITY", "10"),
           {shown("Model problem K: 1, then 0."), integer_prompt("in the range 0 to 5"), integer_answer("1")},
           integer_hint('K', "1.", "IVAR", "in the range 1 to 3", "1"),
       },
       {
           concat({grid_count("X", 5), grid_count("Y", 3)}),
           merged({"      INTRI =          1"}),
           merged(concat({element("IYARC(1) =", "-3"), element("IYARC(2) =", "-4")})),
           merged({"      NTF =        128"}),
           merged({"      ISOLVE =          1"}),
           merged({"      IDEG =          2", comment("   *******STEADY-STATE PROBLEM")}),
           merged({"      SYMM = .TRUE."}),
           merged(coefficient("INTEGRAL", "kint8z", 1, "yd8z", "2*U")),
           merged({"      ndel = 0"}),
           merged(concat({coefficient("F", "i8z", 1, "yd8z", "2"), coefficient("A", "i8z", 2, "yd8z", "Ux"),
                          coefficient("B", "i8z", 3, "yd8z", "Uy")})),
           merged(arc_block(-1)),
           merged(arc_block(-4)),
           merged(coefficient("FB", "i8z", 1, "fb8z", "0")),
           merged({comment("   NO BOUNDARY CONDITIONS DEFINED ON POSITIVE ARCS.")}),
           {pad("      PARAMETER (NX = 10)", 38), pad("      PARAMETER (NY = 10)", 38)},
           merged({"      IVAR =          1"}),
       }},
      {"TemperatureInAQuarterRing",
       "l-temperature-in-a-quarter-ring.in",
       {
           {shown("Model problem L: 2."), integer_prompt("in the range 0 to 3"), integer_answer("2")},
           {shown("Model problem L: 1."), integer_prompt("in the range 1 to 2"), integer_answer("1")},
           integer_hint('L', "2.", "INTRI", "in the range 1 to 3", "2"),
           concat({{shown("Model problem L: X = P*cos(Q), Y = P*sin(Q).")},
                   expression_question("X", Blank::kDefault),
                   {expression_answer("P*cos(Q)")}}),
           integer_hint('L', "NPGRID = 5 from 1 to 2, NQGRID = 5 from 0 to pi/2.", "NPGRID",
                        "in the range 2 to +INFINITY", "5"),
           concat({{shown("Model problem L: IPARC = -1, -2, IQARC = 1, 2.")},
                   element_question("IPARC(1) =", Blank::kRefused),
                   {expression_answer("-1")}}),
           integer_hint('L', "64.", "NTF", "in the range 64 to +INFINITY", "64"),
           integer_hint('L', "2.", "IDEG", "in the range -4 to 4", "2"),
           {shown("Model problem L: U."), " U1 =", "U   "},
           {shown("Model problem L: yes."), kYesNo, "y  ", shown("INTEGRALS")},
           integer_hint('L', "0.", "NINT", "in the range 0 to 20", "0"),
           galerkin_coefficients_hint('L', "0", "Ux", "Uy"),
           integer_hint('L', "-1, then -2.", "IARC", "in the range -INFINITY to -1", "-1"),
           concat({{shown("Model problem L: FB = 0 on arc -1, FB = 1 on arc -2.")},
                   coefficient_question("FB", Blank::kDefaultToZero),
                   {expression_answer("0")}}),
           {shown("Model problem L: yes."), kYesNo, "y  ", shown("ARC WITH FREE BOUNDARY CONDITIONS")},
           integer_hint('L', "1, then 2.", "IARC", "in the range 1 to 999", "1"),
           concat({{shown("Model problem L: GB = 0: no heat flow.")},
                   coefficient_question("GB", Blank::kDefaultToZero),
                   {expression_answer("0")}}),
           integer_hint('L', "NX = 10, NY = 10.", "NX", "in the range 1 to +INFINITY", "10"),
           {shown("Model problem L: 3, then 0."), integer_prompt("in the range 0 to 5"), integer_answer("3")},
           integer_hint('L', "1.", "IVAR", "in the range 1 to 3", "1"),
       },
       {
           concat({grid_count("P", 5), grid_count("Q", 5)}),
           merged({"      INTRI =          2"}),
           merged(concat({assignment("X =", "P*cos(Q)"), assignment("Y =", "P*sin(Q)")})),
           merged(concat({element("IQARC(1) =", "1"), element("IQARC(2) =", "2")})),
           merged({"      NTF =         64"}),
           merged({"      IDEG =          2", comment("   *******STEADY-STATE PROBLEM")}),
           merged({"      SYMM = .TRUE."}),
           merged(concat({coefficient("F", "i8z", 1, "yd8z", "0"), coefficient("A", "i8z", 2, "yd8z", "Ux"),
                          coefficient("B", "i8z", 3, "yd8z", "Uy")})),
           merged(arc_block(-2)),
           merged(coefficient("FB", "i8z", 1, "fb8z", "1")),
           merged(arc_block(2)),
           merged(concat(
               {{"                          if (j8z.eq.0) then"}, coefficient("GB", "i8z", 1, "gd8z", "0")})),
           {pad("      PARAMETER (NX = 10)", 38), pad("      PARAMETER (NY = 10)", 38)},
           merged({"      IVAR =          1", "      ivara8z = mod(ivar-1,3)+1"}),
           merged({"      NODIST = .TRUE."}),
           merged({"      FILLIN = .TRUE."}),
       }},
      {"SteadyTemperatureInACube",
       "m-steady-cube.in",
       {
           {shown("Model problem M: 3."), integer_prompt("in the range 0 to 3"), integer_answer("3")},
           {shown("Model problem M: 0."), "  ITRANS =", integer_prompt("in the range -3 to 3"),
            integer_answer("0")},
           {shown("Model problem M: 1."), integer_prompt("in the range 1 to 3"), integer_answer("1")},
           {shown("Model problem M: yes."), kYesNo, "y  "},
           {shown("Model problem M: 1."), "  NEQN =", integer_prompt("in the range 1 to 99"),
            integer_answer("1")},
           {shown("Model problem M: U."), " U1 =", "U   "},
       },
       {
           grid_sizes(3, 6),
           output_grid_sizes(3, 5),
           merged({"      ITRANS =          0"}),
           merged({"      ISOLVE =          1"}),
           merged({"      LINEAR = .TRUE."}),
           merged(coefficient("F", "i8z", 1, "yd8z", "Uxx + Uyy + Uzz")),
           merged(concat({{"                          if (j8z.eq.0) then"},
                          coefficient("G", "i8z", 1, "gd8z", "U - X*Y*Z")})),
           merged({"      IPERDC =          0"}),
           merged({"      IVAR =          1"}),
       },
       "U - X*Y*Z"},
      {"CoolingOfACube",
       "n-cooling-cube.in",
       {
           {shown("Model problem N: 3."), integer_prompt("in the range 0 to 3"), integer_answer("3")},
           {shown("Model problem N: 0."), "  ITRANS =", integer_prompt("in the range -3 to 3"),
            integer_answer("0")},
           {shown("Model problem N: 2."), integer_prompt("in the range 1 to 3"), integer_answer("2")},
           {shown("Model problem N: yes."), kYesNo, "y  "},
           {shown("Model problem N: 1."), "  NEQN =", integer_prompt("in the range 1 to 99"),
            integer_answer("1")},
           {shown("Model problem N: U."), " U1 =", "U   "},
           concat({{shown("Model problem N: U0 = sin(pi*X)*sin(pi*Y)*sin(pi*Z).")},
                   coefficient_question("U0", Blank::kDefaultToZero),
                   {expression_answer("sin(pi*X)*sin(pi*Y)*sin(pi*Z)")}}),
       },
       with(fixed_steps_without_update("10"),
            {
                grid_sizes(3, 6),
                output_grid_sizes(3, 5),
                {pad("      PARAMETER (NSAVE = 10)", 38)},
                merged({"      ITRANS =          0"}),
                merged({"      ISOLVE =          1"}),
                merged(coefficient("F", "i8z", 1, "yd8z", "Uxx + Uyy + Uzz")),
                merged(coefficient("U0", "i8z", 1, "u8z", "sin(pi*X)*sin(pi*Y)*sin(pi*Z)")),
                merged(concat({{"                          if (j8z.eq.0) then"},
                               coefficient("G", "i8z", 1, "gd8z", "U")})),
                merged({"      IPERDC =          0"}),
                merged({"      IVAR =          1"}),
            }),
       "U"},
      // The examples beyond the model problems have no hints; their
      // programs hold the answers where the dialogue asks them.
      {"NonlinearRodWithACooledEnd",
       "nonlinear-rod-with-a-cooled-end.in",
       {},
       {
           merged(assignment("H      =", "2")),
           {pad("      PARAMETER (NXGRID = 11)", 38)},
           merged({"      IDEG =          2", comment("   *******TIME-DEPENDENT PROBLEM")}),
           merged({"      ADAPT = .FALSE."}),
           merged(assignment("NSTEPS =", "100")),
           merged({"      CRANKN = .FALSE."}),
           merged({"      SYMM = .FALSE."}),
           merged({"      FDIFF = .FALSE."}),
           merged(coefficient("INTEGRAL", "kint8z", 1, "yd8z", "U")),
           merged(concat({coefficient("C", "i8z", -101, "yd8z", "1"), coefficient("F", "i8z", 1, "yd8z", "0"),
                          coefficient("A", "i8z", 2, "yd8z", "(1+U)*Ux")})),
           merged(concat({jacobian_entry("F.U", 1, 1, "yd8z", "0"), jacobian_entry("F.Ux", 1, 2, "yd8z", "0"),
                          jacobian_entry("A.U", 2, 1, "yd8z", "Ux"), jacobian_entry("A.Ux", 2, 2, "yd8z", "1+U")})),
           merged(coefficient("U0", "i8z", 1, "u8z", "0")),
           merged({"      FIXL = .TRUE."}),
           merged({"      FIXR = .FALSE."}),
           merged(coefficient("FB", "i8z", 1, "fb8z", "1")),
           merged(concat({coefficient("GB", "i8z", 1, "gd8z", "-H*U"), {"                          else"},
                          jacobian_entry("GB.U", 1, 1, "gd8z", "-H"), jacobian_entry("GB.Ux", 1, 101, "gd8z", "0")})),
           {pad("      PARAMETER (NSAVE = 10)", 38)},
           merged(concat({{"      NXVALS =          1"}, element("XCROSS(1) =", "1")})),
       }},
      {"InsulatedPipeOnAHandMadeTriangulation",
       "insulated-pipe-on-a-hand-made-triangulation.in",
       {},
       {
           merged(assignment("H      =", "1")),
           merged({"      INTRI =          3"}),
           merged(concat({matrix_element("VXY(1,6) =", "2*cos(pi/4)"), matrix_element("VXY(2,6) =", "2*sin(pi/4)")})),
           merged(concat({matrix_element("IABC(1,2) =", "4"), matrix_element("IABC(2,2) =", "1"),
                          matrix_element("IABC(3,2) =", "5"), element("IARC(2) =", "-1")})),
           merged(concat({matrix_element("IABC(1,7) =", "6"), matrix_element("IABC(2,7) =", "9"),
                          matrix_element("IABC(3,7) =", "5"), element("IARC(7) =", "1")})),
           merged(concat({{"           if (i8z.eq.1) then", "      NPTS =          5", comment(" ")},
                          matrix_element("PXY(1,1) =", "0"), matrix_element("PXY(2,1) =", "1")})),
           merged(concat({{"           if (i8z.eq.0) then"}, assignment("S0 =", "0"), assignment("SF =", "pi/2"),
                          {"           else"}, assignment("X =", "2*cos(S)"), assignment("Y =", "2*sin(S)")})),
           merged({"      NTF =        200"}),
           merged({"      ISOLVE =          1"}),
           merged({"      IDEG =          2", comment("   *******STEADY-STATE PROBLEM")}),
           merged({"      SYMM = .TRUE."}),
           merged(concat({coefficient("F", "i8z", 1, "yd8z", "0"), coefficient("A", "i8z", 2, "yd8z", "Ux"),
                          coefficient("B", "i8z", 3, "yd8z", "Uy")})),
           merged(coefficient("FB", "i8z", 1, "fb8z", "1")),
           merged(concat({{"                          if (j8z.eq.0) then"}, coefficient("GB", "i8z", 1, "gd8z", "-H*U")})),
           merged(arc_block(3)),
           {pad("      PARAMETER (NX = 20)", 38), pad("      PARAMETER (NY = 20)", 38)},
           merged({"      FILLIN = .TRUE."}),
       }},
      {"FundamentalModeOfABox",
       "fundamental-mode-of-a-box.in",
       {},
       {
           concat({grid_sizes(1, 9)}),
           merged({"      ITRANS =          0"}),
           merged({"      ISOLVE =          1"}),
           merged({"      EVCMPX = .FALSE."}),
           merged(assignment("EV0R =", "20")),
           merged(coefficient("F", "i8z", 1, "yd8z", "-(Uxx + Uyy + Uzz)")),
           merged(assignment("RHO =", "1.0")),
           merged({"      IPERDC =          0"}),
           {pad("      PARAMETER (NP1 = 8)", 38), pad("      PARAMETER (NP2 = 4)", 38),
            pad("      PARAMETER (NP3 = 4)", 38)},
           merged(concat({{"      NP3VALS =          1"}, element("P3CROSS(1) =", "0.5")})),
           merged({"      ITPLOT =          2"}),
           merged(concat({coefficient("A1", "i8z", 1, "axis8z", "X"), coefficient("A2", "i8z", 2, "axis8z", "Y")})),
           merged(assignment("A1MAX =", "2")),
       },
       "U"},
      {"PlateWithACurvedEdge",
       "plate-with-a-curved-edge.in",
       {},
       {
           grid_sizes(2, 11),
           merged({"      ITRANS =          3"}),
           merged(concat({assignment("X =", "P1"), assignment("Y =", "P2*(1 + 0.5*P1**2)")})),
           merged(concat({assignment("Y11 =", "P2"), assignment("Y12 =", "P1"), assignment("Y22 =", "0")})),
           merged({"      ISOLVE =          1"}),
           merged({"      LINEAR = .TRUE."}),
           merged(coefficient("INTEGRAL", "kint8z", 1, "yd8z", "1")),
           merged(coefficient("F", "i8z", 1, "yd8z", "Uxx + Uyy")),
           merged(coefficient("G", "i8z", 1, "gd8z", "U - sin(Y)")),
           merged(coefficient("G", "i8z", 1, "gd8z", "Uy - exp(X)")),
           output_grid_sizes(2, 10),
           merged({"      FILLIN = .FALSE."}),
       },
       "U - exp(X)*sin(Y)", 2},
  };
}

class ExampleAnswersTest : public ::testing::TestWithParam<ExampleAnswers> {};

// One replay supplies everything that is compared: the log is held against the script, the console
// against the hints, and main.f against the program blocks. The hint checks show that the catalog
// and the script agree, and the program checks show that those answers reached the generated code.
TEST_P(ExampleAnswersTest, GivesTheAnswersTheHintsNameAndTheirLines) {
  const ExampleAnswers& e = GetParam();
  // The hints are texts of the project's catalog, so a change to a hint there must be matched in
  // the row, and in the script if the recommended answer changed.
  DriverSandbox sandbox(read_file(kProjectCatalog));
  const std::string script = read_file(kExamplesDir / e.script);
  ASSERT_FALSE(script.empty()) << e.script;
  sandbox.write_work_file("vasko.in", script);
  // The callback does nothing; it is passed for the same reason as in ExampleTest, to give the
  // driver a pipe that holds just the "#". A dialogue that asked for more than the script answers
  // would therefore find no further input.
  const DriverRun run = sandbox.run("#\n", {.while_running = [](pid_t) {}});
  expect_complete_program(sandbox, run);

  // Every line of the script was an answer, logged as the prompt read it.
  const Lines answers = split_lines(script);
  const Lines echo = split_lines(run.echo);
  // The loop below uses one index for both lists, so unequal lengths must stop the test before it.
  // The check also catches an answer that was left unread or asked for twice.
  ASSERT_EQ(echo.size(), answers.size());
  for (std::size_t k = 0; k < echo.size(); ++k) {
    // The log line must begin with the script line as written. A log line shorter than its answer
    // fails here too, since substr() then returns less than the answer.
    EXPECT_EQ(echo[k].substr(0, answers[k].size()), answers[k]) << "answer " << k + 1;
    // The rest of the log line may hold blanks alone. This is what catches a longer answer with
    // the same beginning: for the answer "1" and the log line "10 " the prefix matches, but a "0"
    // is found at position 1. If the answer fills the whole line, the search starts at its end and
    // returns npos, which passes.
    EXPECT_EQ(echo[k].find_first_not_of(' ', answers[k].size()), std::string::npos) << "answer " << k + 1;
  }
  // Hints are searched for independently, so a row may list them in any order and leave some out.
  // With an empty list, as in the examples beyond the model problems, the loop makes no check.
  for (const Lines& hint : e.hints) EXPECT_TRUE(contains_block(run.console, hint));
  for (const Lines& block : e.program) EXPECT_TRUE(contains_block(run.main_f, block));
  // The null test has to come before expression_answer(), which would otherwise build a
  // std::string from a null pointer.
  if (e.condition != nullptr) {
    // The condition is sought on a continuation line, marked in fixed-form Fortran by a character
    // in column 6, here "&". An exact count is needed because contains_block() is satisfied by one
    // occurrence: for H the condition U must stand there four times, and a face left out or given
    // twice changes the number.
    EXPECT_EQ(count_lines(run.main_f, merged_line("     & " + expression_answer(e.condition))), e.faces);
  }
}

// The vector returned by examples_with_answers() is a temporary, which is fine because ValuesIn()
// copies its elements. The prefix "Examples" is shared with ExampleTest; the two groups stay
// distinct through the name of the fixture.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleAnswersTest, ::testing::ValuesIn(examples_with_answers()),
                         CaseName());

}  // namespace
}  // namespace vasko::testing
