/*
 * Describes the two-dimensional collocation problem as a geometry table and passes it to the
 * shared generator. The Fortran text calls a solver of three coordinates, so the argument lists
 * keep their full length and only the tables of bindings and terms shrink. Those are cut at
 * compile time by picking the rows that don't involve the third coordinate. The output menu comes
 * in as a function and the postprocessor as a template of lines, and both rely on the array shapes
 * and names that the table declares.
 */
#include "generators/collocation/two_d_collocation.h"

#include <array>
#include <cstddef>

#include "dialogue/run_state.h"
#include "generators/collocation/collocation_generator.h"
#include "generators/collocation/collocation_geometry.h"
#include "generators/collocation/collocation_terms.h"
#include "generators/collocation/two_d_output_menu.h"

namespace vasko {

using enum CommentStyle;

namespace {

// The rows of a table of the three-dimensional derivatives that name no
// third coordinate.
template <typename Row, std::size_t M, std::size_t N>
constexpr std::array<Row, N> rows_of(const Row (&table)[M], const int (&rows)[N]) {
  // Row needs a default constructor for this. N comes from the length of the braced list, and
  // since the results are constexpr variables, a row number outside the table stops the
  // compilation.
  std::array<Row, N> picked{};
  // The list sets the order of the result, and whole rows are copied. In kPdeTerms picked[3] is
  // table row 4, the Uxx term with s = 5, so for the second unknown j8z = 10 * (2 - 1) + 5 = 15.
  // The numbering keeps its gap at s = 4.
  for (std::size_t k = 0; k < N; ++k) picked[k] = table[rows[k]];
  return picked;
}

// U, U1, U2, U11, U22, U12 and U21.
constexpr auto kBindings = rows_of(kCollocationBindings, {0, 1, 2, 4, 5, 7, 8});
// U, Ux, Uy, Uxx, Uyy, Uxy: j8z = 10(k-1)+s with s = 1, 2, 3, 5, 6, 8.
constexpr auto kPdeTerms = rows_of(kCollocationPdeTerms, {0, 1, 2, 4, 5, 7});

// For the unknowns these lists are cut by leading(32, 40, 8). The first string has 32 characters
// ahead of I, because Z and z are in it when there is no third coordinate, and the second has 40.
// The first 8 names are the spellings of P1, P2 and PI. Reordering characters or names moves what
// falls inside the cuts.
const NameRules kParameterRules = {
    "ABCDEFGHOQRSUVWZabcdefghoqrsuvwzIJKLMNPijklmnp",
    "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyzIJKLMNijklmn",
    {"P1 ", "p1 ", "P2 ", "p2 ", "PI ", "Pi ", "pI ", "pi ", "DT ", "TF ", "Dt ", "Tf ", "dT ",
     "tF ", "dt ", "tf ", "T0 ", "t0 ", "X1 ", "x1 ", "X2 ", "x2 ", "Y1 ", "y1 ", "Y2 ", "y2 "}};

// postpr with its dormant example: the output points in X, Y, then every
// saved solution, in the files the plot writer reads.
PostprocessorTemplate two_d_postprocessor_template() {
  // uout has four places per unknown but ider stops at 3, as the value and the derivatives by x
  // and y are all a plane problem has. p38z is set to 0.0 before the coordinate calls, which take
  // three parameters. Format 78762 puts one number on a line, so p1,p2,x,y takes four. With np1 =
  // 2 and np2 = 1 there are 3 * 2 = 6 points, and for one equation a saved solution gives its time
  // and then 3 * 6 = 18 values, j changing fastest.
  return {
      .heading = "subroutine postpr(tout,nsave,p1out,p2out,np1,np2,uout,neqn)",
      .dimensions = {"dimension p1out(0:np1,0:np2),p2out(0:np1,0:np2),tout(0:nsave)",
                     "dimension uout(0:np1,0:np2,4,neqn,0:nsave)"},
      .layout_comments = {"UOUT(I,J,IDER,IEQ,L) = U_IEQ,  if IDER=1",
                          "                       Ux_IEQ, if IDER=2",
                          "                       Uy_IEQ, if IDER=3", "  (possibly as modified by UPRINT,..)",
                          "  at the point (P1OUT(I,J) , P2OUT(I,J))", "  at time/iteration TOUT(L)."},
      .example_tail =
          {
              {kDormantStatement, " write (lud,78754) np1"},
              {kDormantStatement, " write (lud,78754) np2"},
              {kDormantLabelled, "78754 format (i8)"},
              {kDormantStatement, " do 78756 i=0,np1"},
              {kDormantStatement, " do 78755 j=0,np2"},
              {kDormantStatement, "    p1 = p1out(i,j)"},
              {kDormantStatement, "    p2 = p2out(i,j)"},
              {kDormantStatement, "    p38z = 0.0"},
              {kDormantStatement, "    call dtdpcd(p1,p2,p38z)"},
              {kDormantStatement, "    call dtdpcb(p1,p2,p38z,z18z,z28z,z38z,x,y,z8z,"},
              {kDormantStatement, "&   d18z,d28z,d38z,1)"},
              {kDormantStatement, "    write (lud,78762) p1,p2,x,y"},
              {kDormantLabelled, "78755 continue"},
              {kDormantLabelled, "78756 continue"},
              {kDormantStatement, " do 78761 l=0,nsave0"},
              {kDormantStatement, "    write (lud,78762) tout(l)"},
              {kDormantStatement, "    do 78760 ieq=1,neqn"},
              {kDormantStatement, "    do 78759 ider=1,3"},
              {kDormantStatement, "    do 78758 i=0,np1"},
              {kDormantStatement, "    do 78757 j=0,np2"},
              {kDormantStatement, "       write (lud,78762) uout(i,j,ider,ieq,l)"},
              {kDormantLabelled, "78757    continue"},
              {kDormantLabelled, "78758    continue"},
              {kDormantLabelled, "78759    continue"},
              {kDormantLabelled, "78760    continue"},
              {kDormantLabelled, "78761 continue"},
              {kDormantLabelled, "78762 format (e16.8)"},
          },
      .plot_writer = "mtdp2dc",
  };
}

// The solver of three coordinates, called with -1 grid lines in P3: every
// argument of the third coordinate is a dummy (p38z, z8z, zr8z, uz8z, ...).
const CollocationGeometry& two_d_geometry() {
  // P3 is held at zero in several entries that have to agree: p3grid(1) = 0 with np3grid = 1, zr8z
  // = 0.0, and p3out8z(i8z,0) = 0 for the user's points. dtdpx3 gets 0 intervals in P3, which fits
  // the output arrays, since a third dimension 0:0 adds no elements. Dummies fill the places of
  // missing terms, zr8z standing where @33 would, so later arguments keep their positions. In the
  // PARAMETER statement KDEG8Z has to precede NZP8Z, which is computed from it as 1 + 1 = 2.
  static const CollocationGeometry g = {
      .coordinates = 2,
      .title = "*** 2D PROBLEM SOLVED (COLLOCATION METHOD) ***",
      .messages = {.global_parameters = 279,
                   .transformation = 280,
                   .grids = 281,
                   .unknown_names = 283,
                   .integrals = 284,
                   .boundary_integrals = 288,
                   .coefficients = {.steady_state = 296, .time_dependent = 300, .eigenvalue = 292},
                   .initial_values = {.steady_state = 305, .time_dependent = 306, .eigenvalue = 304},
                   .periodicity = 308,
                   .boundary_conditions = 309,
                   .output_modification = 319,
                   .output_grid = 323,
                   .user_points = 324,
                   .output_limits = 325},
      .parameter_rules = kParameterRules,
      .unknown_rules = kParameterRules.leading(32, 40, 8),
      .dimensions =
          "dimension "
          "p1grid(np1grid),p2grid(np2grid),p3grid(np3grid),p1out8z(0:np1,0:np2),p2out8z(0:np1,0:np2),"
          "p3out8z(0:np1,0:np2),p1cross(100),p2cross(100),"
          "tout8z(0:nsave)",
      .solution_common = "common/dtdp76/ mdim8z,nx18z,ny18z,p1a,p1b,p2a,p2b,uout(0:np1,0:np2,4,neqn,0:nsave)",
      .settings = {"pi = 4.0*atan(1.d0)", "zr8z = 0.0", "nxa8z = nxp8z", "nya8z = nyp8z", "nza8z = nzp8z",
                   "nx18z = np1+1", "ny18z = np2+1", "mdim8z = 4", "kd8z = kdeg8z"},
      .transformation_heading = "subroutine tran8z(itrans,p1,p2,p38z)",
      .transformation_common =
          "common /dtdp41/x,y,z8z,x1,x2,x38z,y1,y2,y38z,z18z,z28z,z38z,x11,x21,x31,x12,x22,x32,x13,x23,x33"
          ",y11,y21,y31,y12,y22,y32,y13,y23,y33"
          ",z11,z21,z31,z12,z22,z32,z13,z23,z33",
      // The library has no plane transformation 2 or -2.
      .refused_transformations = {2, -2},
      .transformation_statements = {"z8z = p38z", "z38z = 1"},
      .grid_statements = {"p3grid(1) = 0"},
      .point_arguments = "p1,p2,p38z",
      .point_call = "call dtdpcd(p1,p2,p38z)",
      .normal_call = "call dtdpcb(p1,p2,p38z,norm1,norm2,n38z,x,y,z8z,normx,normy,nz8z,3)",
      .coordinate_call = "call dtdpcb(p1,p2,p38z,z18z,z28z,z38z,x,y,z8z,d18z,d28z,d38z,1)",
      .derivative_lines = {"     &          @1,@2,zr8z,@11,@22,zr8z,@12,zr8z,zr8z,",
                           "     & x,y,z8z,@x,@y,uz8z,@xx,@yy,uzz8z,@xy,uxz8z,uyz8z,",
                           "     & @yx,uzx8z,uzy8z,"},
      .boundary_derivative_line = "     & p1,p2,p38z,@1,@2,zr8z,x,y,z8z,@x,@y,uz8z,2)",
      .normal_derivative_line = "      @norm = @x*normx + @y*normy",
      .after_parameter_common = {"zr8z = 0.0"},
      .pde_bindings = kBindings,
      .boundary_bindings = std::span(kCollocationBindings).first(3),
      .pde_terms = kPdeTerms,
      .boundary_terms = std::span(kCollocationBoundaryTerms).first(3),
      .pde_heading = "subroutine pdes8z(yd8z,i8z,j8z,kint8z,p1,p2,p38z,t,uu8z)",
      .norm_common = "common /dtdp18/norm1,norm2,n38z",
      .norm_declaration = "double precision norm1,norm2,n38z,normx,normy,nz8z",
      .initial_value_heading = "function u8z(i8z,p1,p2,p38z,t0)",
      .boundary_heading = "subroutine gb8z(gd8z,ifac8z,i8z,j8z,p1,p2,p38z,t,uu8z)",
      .boundary_norm_declaration = "double precision none,norm1,norm2,n38z,normx,normy,nz8z",
      .output_modification_heading = "subroutine pmod8z(p1,p2,p38z,t,uu8z,uprint,uxprint,uyprint,uzp8z)",
      .output_modification_dimension = "dimension uu8z(10,*),uprint(*),uxprint(*),uyprint(*),uzp8z(*)",
      .highest_periodicity = 4,
      .refused_periodicities = {3},  // P3 alone
      .before_work_arrays = {"parameter (np3grid = 1)"},
      .work_array_sizes = "PARAMETER (NXP8Z=101,NYP8Z=101,KDEG8Z=1,NZP8Z=KDEG8Z+1)",
      .output_grid_call =
          "call dtdpx3(np1,np2,0,p1a,p1b,p2a,p2b,zr8z,zr8z,hp18z,hp28z,hp38z,p1out8z,p2out8z,p3out8z,npts8z)",
      .user_point_fill = "   p3out8z(i8z,0) = 0",
      .solver_call =
          "call dtdp3x(p1grid, p2grid, p3grid, np1grid,np2grid, -1, neqn, p1out8z, p2out8z, p3out8z, uout, "
          "tout8z,"
          " npts8z, t0, dt, nsteps, nout, nsave, crankn, noupdt,"
          " itype, linear, isolve, rwrk8z, ir8z, iwrk8z, ii8z,"
          " iperdc, plot, lsqfit, fdiff, nint, nbint, restrt, gridid)",
      .eigenvalue_jump = EigenvalueJump::kBeforePostprocessor,
      .postprocessor_call = "call postpr(tout8z,nsave,p1out8z,p2out8z,np1,np2,uout,neqn)",
      .axis_heading = "function axis8z(i8z,p1,p2,p38z,ical8z)",
      .axis_parameter_common = false,
      // The plot axes are X and Y: the menu adds no definitions of its own.
      .axis_body = {"if (i8z.eq.1) axis8z = x", "if (i8z.eq.2) axis8z = y", "return", "end"},
      .axis_closing = {},
      .output_menu = ask_two_d_output_menu,
      .postprocessor = two_d_postprocessor_template(),
      .user_functions = {.name_message = 339,
                         .arguments = "(p1,p2)",
                         .work_message = 340,
                         .min_work = 10,
                         .fname_message = 278,
                         .library_call = " = dtdpt(fname,iset,work,nwork,kdeg,p1,p2)"},
  };
  // The table is static, and kBindings and kPdeTerms have static storage too, so views of them
  // last as long as the table. axis_body already ends with return and end, which is why
  // axis_closing is empty: a line added there would fall outside the function.
  return g;
}

}  // namespace

// What sets a plane problem apart, such as refused transformations and periodicities or extra
// statements, travels as data in the table, so no branch is needed here.
void generate_two_d_collocation(RunState& state) { generate_collocation(state, two_d_geometry()); }

}  // namespace vasko
