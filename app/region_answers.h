#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/constant_evaluator.h"

namespace vasko {

// What the answers of one replay define about the geometry of the problem:
// grids, vertices, triangles, arcs, the output points and the cross-sections,
// each value with the reason when it cannot be known. Filled by RegionDrawing
// as the answers come; read by the picture.

/// The problem classes that have a geometry to draw, and the one that has
/// none.
enum class GeometryClass {
  kNotChosen,        ///< the opening dialogue has not chosen a class
  kNoSpace,          ///< a problem without space variables
  kOneD,             ///< one space variable, either method
  kTwoDGalerkin,     ///< two space variables, triangles
  kTwoDCollocation,  ///< two space variables on a (mapped) rectangle
  kThreeD,           ///< three space variables on a box
};

/// Why a value is not known.
enum class Gap : unsigned char {
  kNone,      ///< the value is known
  kBlank,     ///< the answer was blank (what that means depends on the prompt)
  kUnknown,   ///< the answer cannot be evaluated to a constant
  kNotAsked,  ///< the replay did not get that far
};

/// One number an answer gives, or why it gives none.
struct AnsweredNumber {
  double value = 0;
  Gap gap = Gap::kNotAsked;
  bool known() const { return gap == Gap::kNone; }
};

/// The grid lines of one coordinate, as asked: the count and each line's
/// answer (a blank interior line is placed by the library).
struct GridAnswers {
  std::optional<int> count;
  std::vector<AnsweredNumber> lines;  ///< line k at [k - 1]
};

/// The arc numbers of the four sides of a grid's rectangle.
struct SideArcs {
  AnsweredNumber first_of_first;   ///< side at the first line of the first grid (IXARC(1))
  AnsweredNumber last_of_first;    ///< side at its last line (IXARC(2))
  AnsweredNumber first_of_second;  ///< side at the first line of the second grid (IYARC(1))
  AnsweredNumber last_of_second;   ///< side at its last line (IYARC(2))
};

/// A formula of the user's own subprogram: its answer (blank for a default)
/// and whether the subprogram also holds a FORTRAN block, which may change
/// any name the formula uses.
struct Formula {
  std::string text;  ///< the answer without trailing blanks; "" when blank or not asked
  bool asked = false;
};

/// The coordinate transformation X(P,Q), Y(P,Q) of a mapped grid.
struct Transformation {
  Formula x;
  Formula y;
  bool block = false;  ///< a FORTRAN block stands before the formulas
};

/// One curved arc of a triangulation.
struct CurvedArc {
  int number = 0;
  bool parametrised = false;
  bool points_given = false;  ///< NPTS was asked (the arc is given by points)
  bool block = false;         ///< a FORTRAN block belongs to the arc
  Formula s0;
  Formula sf;
  Formula x;
  Formula y;
  std::optional<int> point_count;
  std::vector<AnsweredNumber> point_x;  ///< PXY(1,j) at [j - 1]
  std::vector<AnsweredNumber> point_y;  ///< PXY(2,j) at [j - 1]
};

/// One vertex of a triangulation.
struct VertexAnswers {
  AnsweredNumber x;
  AnsweredNumber y;
};

/// One triangle: its three vertex numbers and the arc of its side from the
/// first vertex to the second.
struct TriangleAnswers {
  AnsweredNumber corner[3];
  AnsweredNumber arc;
};

/// A triangulation given vertex by vertex and triangle by triangle.
struct TriangulationAnswers {
  std::optional<int> vertex_count;
  std::optional<int> triangle_count;
  std::vector<VertexAnswers> vertices;     ///< vertex j at [j - 1]
  std::vector<TriangleAnswers> triangles;  ///< triangle I at [I - 1]
  std::vector<CurvedArc> curved_arcs;
};

/// The cross-sections of one output option: the values of the first
/// coordinate, of the second, or of both (then the points of every pair).
struct CrossSectionAnswers {
  std::vector<AnsweredNumber> first;
  std::vector<AnsweredNumber> second;
};

/// The output points: a count of intervals per coordinate and the limits,
/// or points that the user's FORTRAN block computes.
struct OutputAnswers {
  bool asked = false;
  bool from_block = false;
  std::vector<AnsweredNumber> low;            ///< XA, YA / P1A, P2A, P3A
  std::vector<AnsweredNumber> high;           ///< XB, YB / P1B, P2B, P3B
  std::vector<std::optional<int>> intervals;  ///< NX, NY / NP1, NP2, NP3
};

/// Everything one replay defines that the picture shows.
struct RegionAnswers {
  GeometryClass geometry = GeometryClass::kNotChosen;
  /// The global parameters: lower-case name and value, nothing when it is
  /// not a constant.
  std::map<std::string, std::optional<double>> parameters;
  /// The PARAMETER counts the dialogue asked (lower-case name), which the
  /// main program's expressions may use.
  std::map<std::string, double> counts;

  std::optional<int> intri;            ///< two-dimensional Galerkin: 1, 2 or 3
  std::optional<int> itrans;           ///< collocation: the transformation
  std::vector<GridAnswers> grids;      ///< X,Y / P,Q / P1,P2,P3 in order
  SideArcs side_arcs;                  ///< INTRI 1 and 2
  Transformation transformation;       ///< INTRI 2 and ITRANS 3 or -3
  TriangulationAnswers triangulation;  ///< INTRI 3
  OutputAnswers output;
  std::vector<CrossSectionAnswers> cross_sections;

  std::size_t lines_read = 0;
  bool complete = false;  ///< the dialogue ran to its end
};

/// The value of a constant expression for a prompt of the main program:
/// the global parameters and the PARAMETER counts are known. A blank answer
/// gives Gap::kBlank.
AnsweredNumber main_program_value(const RegionAnswers& answers, std::string_view answer);

/// The lookup of a subprogram's formula: the global parameters (unless a
/// FORTRAN block may have changed them) and the subprogram's own arguments,
/// `names` with `values`.
ConstantLookup subprogram_lookup(const RegionAnswers& answers, bool block,
                                 const std::vector<std::string>& names, const std::vector<double>& values);

}  // namespace vasko
