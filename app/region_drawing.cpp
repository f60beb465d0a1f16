/*
 * Follows the replay of a script, gathers the answers that define the geometry, and writes the
 * picture drawn from them. Each line read is held as pending until an acceptance, the next line or
 * the end of the replay confirms it; a refusal drops it. A confirmed answer goes to take, which
 * first needs the problem class from the opening questions and then hands labelled prompts to the
 * region, the output and the cross-sections in turn. Shared state (block scope, region done, last
 * label) decides what an ambiguous name such as X means. draw_region runs the whole sequence and
 * replaces the picture only after a complete write.
 */
#include "app/region_drawing.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <fstream>
#include <ostream>
#include <system_error>

#include "dialogue/prompts.h"
#include "run/run_error.h"
#include "writer/fortran_format.h"

namespace vasko {

namespace {

// Only the blank character is cut, not a tab. The result is a view into the caller's text and must
// not outlive it.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// The prompt as a label: "|---- " and blanks around it do not count.
std::string_view normalised(std::string_view prompt) {
  prompt = trimmed(prompt);
  // The marker is tested only at the start, so the first trim has to come before it; the second
  // drops the blanks between the marker and the label. "|---- NV0 =" and "NV0 =" thus read alike.
  if (prompt.starts_with("|----")) prompt = trimmed(prompt.substr(5));
  return prompt;
}

bool is_name_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A prompt that names what it defines: "XGRID(2) =", "VXY(1,3) =",
// "XGRID(NXGRID) =", "NV0 =". Anything else has no name.
std::optional<PromptLabel> named_label(std::string_view text) {
  // Worked example: "VXY(1, 3) =" loses its "=", gives the name VXY, and the rest "(1, 3)" is
  // split at the comma into the indexes "1" and "3". "NV0 =" gives a name and an empty index list.
  if (!text.ends_with("=")) return std::nullopt;
  text = trimmed(text.substr(0, text.size() - 1));
  std::size_t end = 0;
  while (end < text.size() && is_name_character(text[end])) ++end;
  // A label starts with a letter, so a text that begins with a digit, an underscore or a bracket
  // has no name.
  if (end == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return std::nullopt;
  PromptLabel label{upper(text.substr(0, end)), {}};
  std::string_view rest = trimmed(text.substr(end));
  if (rest.empty()) return label;
  // A second word after the name ends up here: "Parameter name =" leaves "name", which is no
  // bracketed index list, so the prompt has no label.
  if (!rest.starts_with('(') || !rest.ends_with(')')) return std::nullopt;
  rest = rest.substr(1, rest.size() - 2);
  for (;;) {
    const std::size_t comma = rest.find(',');
    // At the last index find gives npos, and substr then takes the whole rest. Empty brackets give
    // one empty index, not an empty list.
    label.indexes.push_back(upper(trimmed(rest.substr(0, comma))));
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return label;
}

// The bounds in an unnamed integer prompt's range line ("Enter an integer
// value in the range 0 to 3"), when it shows two.
std::optional<std::pair<int, int>> range_bounds(std::string_view text) {
  constexpr std::string_view kLead = "Enter an integer value in the range ";
  if (!text.starts_with(kLead)) return std::nullopt;
  text.remove_prefix(kLead.size());
  const std::size_t to = text.find(" to ");
  if (to == std::string_view::npos) return std::nullopt;
  int low = 0;
  int high = 0;
  // Both bounds must be integers: "0 to 3" gives {0, 3}, and a bound written in words gives
  // nothing.
  if (!parse_integer_answer(text.substr(0, to), low) || !parse_integer_answer(text.substr(to + 4), high)) {
    return std::nullopt;
  }
  return std::pair{low, high};
}

std::optional<int> integer_answer(std::string_view answer) {
  int value = 0;
  if (!parse_integer_answer(answer, value)) return std::nullopt;
  return value;
}

// An answer assigned to an integer array element is cut towards zero.
AnsweredNumber integer_element(const RegionAnswers& answers, std::string_view answer) {
  AnsweredNumber number = main_program_value(answers, answer);
  if (!number.known()) return number;
  const double cut = std::trunc(number.value);
  // The cut comes before the range check: 2.9 gives 2, -2.9 gives -2, and 2147483647.5 still fits
  // after the cut. A value outside the range of int becomes kUnknown, so a known element can be
  // converted to int.
  if (cut < INT_MIN || cut > INT_MAX) return {.value = 0, .gap = Gap::kUnknown};
  return {.value = cut, .gap = Gap::kNone};
}

// "2" gives 2; the count's name ("NXGRID") gives the count.
std::optional<int> index_value(std::string_view index, std::string_view count_name,
                               const std::optional<int>& count) {
  // With a count of 5 under the name NXGRID, "2" gives 2 and "NXGRID" gives 5. Callers that accept
  // only numbers pass an empty name with no count, so that even an empty index gives nothing.
  if (!index.empty() && std::isdigit(static_cast<unsigned char>(index[0]))) {
    int value = 0;
    if (!parse_integer_answer(index, value)) return std::nullopt;
    return value;
  }
  if (index == count_name) return count;
  return std::nullopt;
}

// Puts an answer at position k (1-based) of a list that grows answer by
// answer; a position beyond the next one is out of order and dropped, so
// that no count, however large, allocates what was never answered.
template <typename Item>
Item* at_position(std::vector<Item>& items, std::optional<int> k) {
  // With three items in the list, position 2 returns the second again, 4 appends a new one, and 5
  // gives nullptr. The pointer holds only until the list grows again, so callers use it at once.
  if (!k || *k < 1) return nullptr;
  const auto index = static_cast<std::size_t>(*k - 1);
  if (index > items.size()) return nullptr;
  if (index == items.size()) items.emplace_back();
  return &items[index];
}

// asked is set for a blank answer too, which keeps a default apart from a formula that was never
// asked.
Formula formula(std::string_view answer) { return {.text = std::string(trimmed(answer)), .asked = true}; }

bool is_comment_line(std::string_view line) {
  // The letter C and the star mark a comment only in the first column, so an indented CALL remains
  // a statement. An exclamation mark counts also after leading blanks.
  if (line.empty()) return false;
  const char c = line[0];
  if (c == 'C' || c == 'c' || c == '*' || c == '!') return true;
  return trimmed(line).starts_with('!');
}

// The coordinates of the grid arrays, in the order of RegionAnswers::grids.
int grid_index(GeometryClass geometry, std::string_view coordinate) {
  if (geometry == GeometryClass::kTwoDGalerkin) {
    // X and P share an index because a plain grid and a mapped grid fill the same slot. The result
    // -1 means that the name has no grid in this problem class.
    if (coordinate == "X" || coordinate == "P") return 0;
    if (coordinate == "Y" || coordinate == "Q") return 1;
    return -1;
  }
  if (geometry == GeometryClass::kOneD) return coordinate == "X" ? 0 : -1;
  if (coordinate == "P1") return 0;
  if (coordinate == "P2") return 1;
  if (coordinate == "P3" && geometry == GeometryClass::kThreeD) return 2;
  return -1;
}

// Gives the size of the per-coordinate lists that take_opening sets up; 0 where there is no space
// variable or no class yet.
std::size_t coordinates_of(GeometryClass geometry) {
  switch (geometry) {
    case GeometryClass::kOneD:
      return 1;
    case GeometryClass::kTwoDGalerkin:
    case GeometryClass::kTwoDCollocation:
      return 2;
    case GeometryClass::kThreeD:
      return 3;
    default:
      return 0;
  }
}

// The names of the output limits and cross-section arrays per coordinate.
std::vector<std::string> coordinate_names(GeometryClass geometry) {
  // The order matters: a name's position here is its index in the output limits and intervals, and
  // position 0 or 1 selects the first or second list of a cross-section.
  switch (geometry) {
    case GeometryClass::kOneD:
      return {"X"};
    case GeometryClass::kTwoDGalerkin:
      return {"X", "Y"};
    case GeometryClass::kTwoDCollocation:
      return {"P1", "P2"};
    case GeometryClass::kThreeD:
      return {"P1", "P2", "P3"};
    default:
      return {};
  }
}

int coordinate_index(GeometryClass geometry, std::string_view name) {
  const std::vector<std::string> names = coordinate_names(geometry);
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (names[k] == name) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace

RegionDrawing::RegionDrawing(std::string title) : title_(std::move(title)) {}

// These events carry no answer, so they leave the gathered state and the pending line alone.
void RegionDrawing::help_text(std::string_view) {}
void RegionDrawing::notice(std::string_view) {}
void RegionDrawing::handed_to_console(std::size_t) {}

void RegionDrawing::line_read(std::size_t line_number, std::string_view prompt, std::string_view answer) {
  // A line that no prompt judged counts as taken.
  if (pending_) accepted();
  answers_.lines_read = line_number;
  // The answer is only held here, since a refusal may still follow. The texts are copied because
  // the views may end with this call.
  pending_ = true;
  pending_prompt_.assign(prompt);
  pending_answer_.assign(answer);
}

// Forgets the answer without taking it, so that a refused value never reaches the geometry. The
// line stays counted in lines_read.
void RegionDrawing::refused(std::string_view, std::string_view) { pending_ = false; }

void RegionDrawing::accepted() {
  // Without a pending line there is nothing to do, so a repeated acceptance cannot take the same
  // answer twice.
  if (!pending_) return;
  pending_ = false;
  take(pending_prompt_, pending_answer_);
}

void RegionDrawing::dialogue_complete() {
  // The last line has no successor to confirm it, so it is taken here, before the answers count as
  // complete.
  if (pending_) accepted();
  answers_.complete = true;
}

void RegionDrawing::replay_ended(std::size_t lines, std::string_view prompt) {
  // The last line is taken even when the replay stops early. The line count given here then
  // replaces the one from line_read, and complete is not set.
  if (pending_) accepted();
  answers_.lines_read = lines;
  ended_at_prompt_ = std::string(normalised(prompt));
}

// The order of the tests is part of the logic: nothing but the opening is understood before a
// class is chosen, and a parameter's value is caught before its prompt could be read as a label of
// the region.
void RegionDrawing::take(std::string_view prompt, std::string_view answer) {
  const std::string_view text = normalised(prompt);
  if (answers_.geometry == GeometryClass::kNotChosen) {
    take_opening(text, answer);
    return;
  }
  if (text == "Parameter name =") {
    // Blanks inside a name do not count in fixed-form FORTRAN.
    std::string name;
    // The cut to six characters comes before the blanks are removed: "A B CDE" is cut to "A B CD"
    // and gives "abcd".
    for (const char c : answer.substr(0, 6)) {
      if (c != ' ') name.push_back(c);
    }
    name = lower_case(name);
    if (name.empty()) {
      // A blank name leaves no parameter waiting, so the next answer is not mistaken for a value.
      parameter_name_.reset();
    } else {
      parameter_name_ = name;
    }
    last_label_.clear();
    return;
  }
  if (parameter_name_) {
    // The right side is evaluated before the entry is made, so an expression sees the parameters
    // answered earlier, and its own name only if that was given before. An answer that is no
    // constant is stored without a value.
    answers_.parameters[*parameter_name_] =
        evaluate_constant(answer, [this](std::string_view name) -> std::optional<double> {
          const auto found = answers_.parameters.find(std::string(name));
          return found == answers_.parameters.end() ? std::nullopt : found->second;
        });
    parameter_name_.reset();
    return;
  }
  if (text == "FORTRAN block line") {
    take_block_line(answer);
    return;
  }
  // This prompt has no label, so the class, the text and region_done_ identify it. Only the first
  // such answer after the class is chosen is taken, as region_done_ is set at once.
  if (answers_.geometry == GeometryClass::kOneD && text == "Enter an integer value" && !region_done_) {
    // The output points: N > 0 equally spaced, N <= 0 from a FORTRAN block.
    region_done_ = true;
    const std::optional<int> n = integer_answer(answer);
    answers_.output.asked = true;
    // An answer of 7 gives 7 intervals, equally spaced; -5 gives 5 with from_block set. An answer
    // that is no integer leaves the count unknown and from_block false.
    answers_.output.intervals.assign(1, n ? std::optional<int>(std::abs(*n)) : std::nullopt);
    answers_.output.from_block = n && *n <= 0;
    if (n) answers_.counts["nx"] = std::abs(*n);
    return;
  }
  const std::optional<PromptLabel> label = named_label(text);
  // Each taker returns true when the label is its own, even if the value was dropped, and so keeps
  // the later ones from trying it.
  if (label && !take_region(*label, answer) && !take_output(*label, answer))
    take_cross_section(*label, answer);
  // Set after the takers have run, because take_cross_section compares the current label with the
  // previous one.
  last_label_ = label ? label->name : std::string(text);
}

// The opening prompts are unnamed, so they are told apart by their ranges. Dimension 0 or 3
// settles the class at once; 1 and 2 wait for the question with the range 1 to 2. The answers 2
// and 1 give kTwoDGalerkin, 2 and 2 give kTwoDCollocation, and 1 gives kOneD with either method.
void RegionDrawing::take_opening(std::string_view text, std::string_view answer) {
  const std::optional<std::pair<int, int>> bounds = range_bounds(text);
  const std::optional<int> value = integer_answer(answer);
  if (!bounds || !value) return;
  GeometryClass chosen = GeometryClass::kNotChosen;
  if (!dimensions_ && *bounds == std::pair{0, 3}) {
    dimensions_ = *value;
    if (*value == 0) chosen = GeometryClass::kNoSpace;
    if (*value == 3) chosen = GeometryClass::kThreeD;
  } else if (dimensions_ && *bounds == std::pair{1, 2}) {
    if (*dimensions_ == 1) chosen = GeometryClass::kOneD;
    if (*dimensions_ == 2)
      chosen = *value == 1 ? GeometryClass::kTwoDGalerkin : GeometryClass::kTwoDCollocation;
  }
  if (chosen == GeometryClass::kNotChosen) return;
  answers_.geometry = chosen;
  const std::size_t coordinates = coordinates_of(chosen);
  // From here on take no longer calls this method, so the lists are sized once. The limits start
  // as kNotAsked and the intervals without a value.
  answers_.grids.assign(coordinates, GridAnswers{});
  answers_.output.low.assign(coordinates, AnsweredNumber{});
  answers_.output.high.assign(coordinates, AnsweredNumber{});
  answers_.output.intervals.assign(coordinates, std::nullopt);
}

void RegionDrawing::take_block_line(std::string_view answer) {
  // Blank lines and comments cannot change a name, so they do not mark the block. One statement is
  // enough to make subprogram_lookup treat the names in the formulas as unknown. A line outside
  // both scopes has no effect here.
  if (is_blank(answer) || is_comment_line(answer)) return;
  if (block_scope_ == BlockScope::kTransformation) answers_.transformation.block = true;
  if (block_scope_ == BlockScope::kCurvedArc && !answers_.triangulation.curved_arcs.empty()) {
    answers_.triangulation.curved_arcs.back().block = true;
  }
}

// A PARAMETER count: its value, which the main program's expressions may use.
std::optional<int> RegionDrawing::take_count(std::string_view name, std::string_view answer) {
  // An answer that is no integer stores nothing and returns nothing; an index written with the
  // count's name can then not be resolved.
  const std::optional<int> value = integer_answer(answer);
  if (value) answers_.counts[lower_case(name)] = *value;
  return value;
}

// Grid counts ("NXGRID") and lines ("XGRID(2)", "XGRID(NXGRID)").
bool RegionDrawing::take_grid(const PromptLabel& label, std::string_view answer) {
  const std::string& name = label.name;
  if (!name.ends_with("GRID")) return false;
  const bool count = name.starts_with('N') && label.indexes.empty();
  // The count "NXGRID" drops one character in front and GRID behind, and "XGRID" drops only GRID:
  // both leave "X". "NP1GRID" leaves "P1".
  const std::string coordinate = name.substr(count ? 1 : 0, name.size() - (count ? 5 : 4));
  const int k = grid_index(answers_.geometry, coordinate);
  if (k < 0) return false;
  GridAnswers& grid = answers_.grids[static_cast<std::size_t>(k)];
  if (count) {
    grid.count = take_count(name, answer);
    // A grid count ends the questions about the transformation, so a later X or Y is no longer
    // taken as its formula.
    block_scope_ = BlockScope::kNone;
    return true;
  }
  if (label.indexes.size() != 1) return false;
  if (AnsweredNumber* line = at_position(grid.lines, index_value(label.indexes[0], "N" + name, grid.count))) {
    *line = main_program_value(answers_, answer);
  }
  return true;
}

bool RegionDrawing::take_region(const PromptLabel& label, std::string_view answer) {
  // Once the output or the next group of questions has begun, names such as X or IARC no longer
  // belong to the region and must not overwrite it.
  if (region_done_) return false;
  if (take_grid(label, answer)) return true;
  const std::string& name = label.name;
  if (answers_.geometry == GeometryClass::kTwoDGalerkin) return take_two_d_galerkin(label, answer);
  if (answers_.geometry == GeometryClass::kTwoDCollocation || answers_.geometry == GeometryClass::kThreeD) {
    if (name == "ITRANS" && label.indexes.empty()) {
      answers_.itrans = integer_answer(answer);
      // The scope opens for each ITRANS answer; the formulas stay marked as not asked unless their
      // prompts follow.
      block_scope_ = BlockScope::kTransformation;
      return true;
    }
    return take_transformation(label, answer);
  }
  return false;
}

bool RegionDrawing::take_transformation(const PromptLabel& label, std::string_view answer) {
  // X and Y also name the formulas of a curved arc. Only the scope tells the two uses apart, so
  // outside the transformation the label is left to the caller.
  if (block_scope_ != BlockScope::kTransformation || !label.indexes.empty()) return false;
  if (label.name == "X") answers_.transformation.x = formula(answer);
  if (label.name == "Y") answers_.transformation.y = formula(answer);
  return label.name == "X" || label.name == "Y";
}

// Takes the region questions of the triangle method. The number of indexes is part of a name's
// meaning: IARC(3) is the arc of triangle 3, while a bare IARC starts a new curved arc. A label
// that is recognised returns true even if its index is unusable.
bool RegionDrawing::take_two_d_galerkin(const PromptLabel& label, std::string_view answer) {
  const std::string& name = label.name;
  const std::size_t indexes = label.indexes.size();
  TriangulationAnswers& mesh = answers_.triangulation;
  if (name == "NTF") {
    // The first question after the region.
    region_done_ = true;
    block_scope_ = BlockScope::kNone;
    return true;
  }
  if (name == "INTRI" && indexes == 0) {
    answers_.intri = integer_answer(answer);
    // Only INTRI 2 has a coordinate transformation. The other choices close the scope, so that X
    // and Y are not taken for one.
    block_scope_ = answers_.intri == 2 ? BlockScope::kTransformation : BlockScope::kNone;
    return true;
  }
  if (take_transformation(label, answer)) return true;
  if ((name == "IXARC" || name == "IYARC" || name == "IPARC" || name == "IQARC") && indexes == 1) {
    // IPARC and IQARC are the same questions for a mapped grid and fill the same sides: IXARC(1)
    // and IPARC(1) both go to first_of_first, IYARC(2) and IQARC(2) to last_of_second.
    const bool first_grid = name == "IXARC" || name == "IPARC";
    SideArcs& sides = answers_.side_arcs;
    const AnsweredNumber arc = integer_element(answers_, answer);
    if (label.indexes[0] == "1") (first_grid ? sides.first_of_first : sides.first_of_second) = arc;
    if (label.indexes[0] == "2") (first_grid ? sides.last_of_first : sides.last_of_second) = arc;
    return true;
  }
  if (name == "NV0" && indexes == 0) {
    mesh.vertex_count = take_count(name, answer);
    return true;
  }
  if (name == "VXY" && indexes == 2) {
    // The second index names the vertex and the first its coordinate: with NV0 = 4, VXY(2,NV0) is
    // the y of vertex 4. A vertex out of order is dropped.
    VertexAnswers* vertex =
        at_position(mesh.vertices, index_value(label.indexes[1], "NV0", mesh.vertex_count));
    if (vertex == nullptr) return true;
    if (label.indexes[0] == "1") vertex->x = main_program_value(answers_, answer);
    if (label.indexes[0] == "2") vertex->y = main_program_value(answers_, answer);
    return true;
  }
  if (name == "NT0" && indexes == 0) {
    mesh.triangle_count = take_count(name, answer);
    return true;
  }
  if (name == "IABC" && indexes == 2) {
    const std::optional<int> corner = index_value(label.indexes[0], "", std::nullopt);
    TriangleAnswers* triangle = at_position(mesh.triangles, index_value(label.indexes[1], "", std::nullopt));
    // The first index is the corner and the second the triangle: IABC(2,5) is the second corner of
    // triangle 5. The range is checked because corner is a fixed array of three.
    if (triangle != nullptr && corner && *corner >= 1 && *corner <= 3) {
      triangle->corner[*corner - 1] = integer_element(answers_, answer);
    }
    return true;
  }
  if (name == "IARC" && indexes == 1) {
    TriangleAnswers* triangle = at_position(mesh.triangles, index_value(label.indexes[0], "", std::nullopt));
    if (triangle != nullptr) triangle->arc = integer_element(answers_, answer);
    return true;
  }
  if (answers_.intri != 3) return false;
  if (name == "IARC" && indexes == 0) {
    // A curved arc: its number, then its parametrization or its points.
    CurvedArc arc;
    const std::optional<int> number = integer_answer(answer);
    // An arc whose number is no integer is still added, with number 0, so that the formulas and
    // points that follow do not land in the arc before it.
    arc.number = number.value_or(0);
    mesh.curved_arcs.push_back(std::move(arc));
    block_scope_ = BlockScope::kCurvedArc;
    return true;
  }
  if (mesh.curved_arcs.empty() || block_scope_ != BlockScope::kCurvedArc) return false;
  // The arc added last is the current one; formulas, points and block lines go to it until the
  // scope changes.
  CurvedArc& arc = mesh.curved_arcs.back();
  if (indexes == 0 && (name == "S0" || name == "SF" || name == "X" || name == "Y")) {
    arc.parametrised = true;
    (name == "S0" ? arc.s0 : name == "SF" ? arc.sf : name == "X" ? arc.x : arc.y) = formula(answer);
    return true;
  }
  if (name == "NPTS" && indexes == 0) {
    arc.points_given = true;
    arc.point_count = integer_answer(answer);
    return true;
  }
  if (name == "PXY" && indexes == 2) {
    const std::optional<int> j = index_value(label.indexes[1], "NPTS", arc.point_count);
    // The points are constants of xy8z: the global parameters are known
    // there unless the arc's FORTRAN block may have changed them.
    const std::vector<std::string> no_names;
    // The lookup refers to these two empty vectors, so they must live as long as it does. A point
    // is evaluated without the PARAMETER counts that main_program_value would also offer.
    const std::vector<double> no_values;
    const std::optional<double> value =
        is_blank(answer)
            ? std::nullopt
            : evaluate_constant(answer, subprogram_lookup(answers_, arc.block, no_names, no_values));
    // A blank answer is never evaluated and stays kBlank, distinct from kUnknown for an expression
    // that gives no constant.
    const AnsweredNumber number = is_blank(answer) ? AnsweredNumber{.value = 0, .gap = Gap::kBlank}
                                  : value          ? AnsweredNumber{.value = *value, .gap = Gap::kNone}
                                                   : AnsweredNumber{.value = 0, .gap = Gap::kUnknown};
    // The two coordinates grow separate lists, so one may be longer than the other when the replay
    // stops between them.
    if (label.indexes[0] == "1") {
      if (AnsweredNumber* x = at_position(arc.point_x, j)) *x = number;
    }
    if (label.indexes[0] == "2") {
      if (AnsweredNumber* y = at_position(arc.point_y, j)) *y = number;
    }
    return true;
  }
  return false;
}

// The output points: their counts, the limits of the rectangle or box, or a
// FORTRAN block of the user's own.
bool RegionDrawing::take_output(const PromptLabel& label, std::string_view answer) {
  // The output questions carry no index, so an indexed label is left to the cross-sections.
  if (!label.indexes.empty() || answers_.geometry == GeometryClass::kNoSpace) return false;
  const std::string& name = label.name;
  const GeometryClass geometry = answers_.geometry;
  OutputAnswers& output = answers_.output;
  // NX, NY (two-dimensional Galerkin) or NP1, NP2, NP3 (collocation).
  const bool galerkin = geometry == GeometryClass::kTwoDGalerkin;
  int count_of = -1;
  if (galerkin && (name == "NX" || name == "NY")) count_of = name == "NX" ? 0 : 1;
  if (!galerkin && geometry != GeometryClass::kOneD && name.size() == 3 && name.starts_with("NP")) {
    // "NP2" gives 1. A last character that is no coordinate of this class gives a negative or too
    // large number, which the next test rejects: NP3 gives 2, and a rectangle has only the
    // positions 0 and 1.
    count_of = name[2] - '1';
  }
  if (count_of >= 0 && static_cast<std::size_t>(count_of) < output.intervals.size()) {
    region_done_ = true;
    output.asked = true;
    output.intervals[static_cast<std::size_t>(count_of)] = take_count(name, answer);
    // NY = 0 or NP2 = 0: the user's own points.
    if (count_of == 1 && output.intervals[1] == 0) output.from_block = true;
    return true;
  }
  // XA, XB, YA, YB or P1A ... P3B.
  if (name.size() < 2 || (name.back() != 'A' && name.back() != 'B')) return false;
  // "P2B" is split into P2, which is position 1, and B, which selects the upper limit. "XA" sets
  // the lower limit at position 0.
  const int k = coordinate_index(geometry, name.substr(0, name.size() - 1));
  if (k < 0 || static_cast<std::size_t>(k) >= output.low.size()) return false;
  // The first output question closes the region, so later labels are no longer offered to its
  // formulas and grids.
  region_done_ = true;
  output.asked = true;
  (name.back() == 'A' ? output.low : output.high)[static_cast<std::size_t>(k)] =
      main_program_value(answers_, answer);
  return true;
}

// NXVALS and XCROSS(i) and their kin; the second coordinate's right after
// the first's belong to the same option, which then asks for points.
bool RegionDrawing::take_cross_section(const PromptLabel& label, std::string_view answer) {
  const std::string& name = label.name;
  const GeometryClass geometry = answers_.geometry;
  if (geometry == GeometryClass::kThreeD || geometry == GeometryClass::kNoSpace) return false;
  const bool count = name.starts_with('N') && name.ends_with("VALS") && label.indexes.empty();
  const bool value = name.ends_with("CROSS") && label.indexes.size() == 1;
  if (!count && !value) return false;
  // "NXVALS" drops one character in front and VALS behind, and "XCROSS" drops CROSS: both leave
  // "X".
  const std::string coordinate = count ? name.substr(1, name.size() - 5) : name.substr(0, name.size() - 5);
  const int k = coordinate_index(geometry, coordinate);
  if (k < 0) return false;
  if (count) {
    const std::vector<std::string> names = coordinate_names(geometry);
    // When NYVALS directly follows an XCROSS answer, it continues that option and the section
    // holds both lists. After another label, or for the first coordinate, a new section begins.
    // The count itself is not stored; the lists grow with the values.
    const bool after_first = k == 1 && last_label_ == names[0] + "CROSS" && !answers_.cross_sections.empty();
    if (!after_first) answers_.cross_sections.emplace_back();
    return true;
  }
  // A value that comes without a count before it still gets a section to go to.
  if (answers_.cross_sections.empty()) answers_.cross_sections.emplace_back();
  CrossSectionAnswers& section = answers_.cross_sections.back();
  std::vector<AnsweredNumber>& values = k == 0 ? section.first : section.second;
  if (AnsweredNumber* v = at_position(values, index_value(label.indexes[0], "", std::nullopt))) {
    *v = main_program_value(answers_, answer);
  }
  return true;
}

// ---- vasko --draw ----------------------------------------------------------------

std::filesystem::path default_picture_path(const std::filesystem::path& script) {
  // The picture goes into the script's own directory; a script named without a directory gives a
  // path relative to the current one.
  return script.parent_path() / "region.svg";
}

namespace {

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // equivalent follows links but needs existing files, and the picture often does not exist yet.
  // The resolved paths are therefore compared as a second way; a path that cannot be resolved
  // counts as different.
  if (std::filesystem::equivalent(a, b, error)) return true;
  const std::filesystem::path left = std::filesystem::weakly_canonical(a, error);
  if (error) return false;
  const std::filesystem::path right = std::filesystem::weakly_canonical(b, error);
  return !error && left == right;
}

// Why the picture may not go to `picture`, or "".
std::string refused_picture(const std::filesystem::path& script, const std::filesystem::path& picture) {
  const std::string name = picture.filename().string();
  // Only the file name is compared, so these two are refused in each directory.
  if (name == "main.f" || name == "echo.out") {
    return "vasko: the picture is not written over " + name + "; name a file of its own (OUT.svg)";
  }
  // A path that ends in a slash has an empty file name and names only a directory.
  if (name.empty()) return "vasko: " + picture.string() + " names no file for the picture";
  if (same_file(script, picture)) {
    return "vasko: the picture is not written over the script " + script.string() + "; name another file";
  }
  return "";
}

}  // namespace

// Returns 0 after the picture is in place and its summary is on out, or 1 after one report on
// errors.
int draw_region(const std::filesystem::path& script, const std::filesystem::path& picture_path,
                std::ostream& out, std::ostream& errors, const ObservedReplay& replay) {
  const std::filesystem::path picture = picture_path.empty() ? default_picture_path(script) : picture_path;
  const auto fail = [&errors](const std::string& report) {
    errors << report << '\n';
    errors.flush();
    return 1;
  };
  // Checked before the replay starts, so a refused path costs no work and touches no file.
  if (const std::string refusal = refused_picture(script, picture); !refusal.empty()) return fail(refusal);

  RegionDrawing drawing(script.filename().string());
  try {
    replay(script, drawing);
    drawing.dialogue_complete();
  } catch (const ReplayEnded& ended) {
    // A replay that ends early is not a failure: the answers so far are kept and drawn. A
    // RunError, in contrast, ends without a picture.
    drawing.replay_ended(ended.lines, ended.prompt);
  } catch (const RunError& error) {
    return fail(error.what());
  }
  const RegionPicture region = drawing.picture();
  if (!region.nothing_to_draw().empty()) {
    return fail("vasko: nothing to draw from " + script.string() + ": " + region.nothing_to_draw());
  }

  // Written beside the picture and renamed: a failed write leaves an earlier
  // picture as it was.
  const std::filesystem::path part = picture.string() + ".part" + std::to_string(::getpid());
  // Opening the part file empties it, so a script that happens to have this very name must be
  // caught first. The refusal text for the script is reused as the report.
  if (same_file(script, part)) return fail(refused_picture(script, script));
  {
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    if (!file) return fail("vasko: cannot write the picture " + picture.string());
    region.write(file);
    // Closing writes out what is still buffered, so an error such as a full disk shows in the test
    // below, before the rename.
    file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      return fail("vasko: cannot write the picture " + picture.string());
    }
  }
  std::error_code error;
  // The part file lies in the picture's own directory, so the rename stays within one place and
  // replaces an earlier picture in one step. If it fails, the part file is removed.
  std::filesystem::rename(part, picture, error);
  if (error) {
    std::filesystem::remove(part, error);
    return fail("vasko: cannot write the picture " + picture.string());
  }
  out << picture.string() << ": " << region.summary() << '\n';
  out.flush();
  return 0;
}

}  // namespace vasko
