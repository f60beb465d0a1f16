// The two-dimensional Galerkin generator, run end to end: the built driver
// answers a console script and the generated "main.f", "echo.out" and the
// console transcript are compared with the texts the dialogue must produce.
// Every generated program is compiled (syntax only).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

// ---- Expected text of this generator --------------------------------------------

const std::string kCommon = "      common/parm8z/ pi";
const std::string kBlanks = "       ";  // a blank statement: seven blanks

// Builds a script of `count` equal answers through expression(). A blank answer keeps the default
// of a question that has one, so repeated("", 8) walks past the two coordinates of four vertices.
// A count of 0 gives an empty session, which adds nothing when it is joined to others.
Session repeated(const std::string& answer, int count) {
  Session s;
  for (int k = 0; k < count; ++k) s.expression(answer);
  return s;
}

// The boxed comment over a count and its PARAMETER statement, straight into
// main.f.
Lines count_parameter(const std::string& name, const std::string& meaning, int value) {
  // The text after "C     " is padded to 72, so the closing # comes after 6 + 72 = 78 characters,
  // in column 79, as long as name and meaning fit. The PARAMETER statement below the box is padded
  // to 38. These widths are part of the expected text, so a change here changes what the driver
  // must write.
  return {kRuler, "C     " + pad(name + " = " + meaning, 72) + "#", kRuler,
          pad("      PARAMETER (" + name + " = " + std::to_string(value) + ")", 38)};
}
// The same padded PARAMETER statement as in count_parameter(), without the box, for counts that
// follow a copied message (NEQN, NX, NY, an answered NSAVE). The fixed "PARAMETER (NSAVE = 1)" of
// steady and eigenvalue programs does not come from here: the tests list it as a plain, unpadded
// line.
std::string parameter(const std::string& name, int value) {
  return pad("      PARAMETER (" + name + " = " + std::to_string(value) + ")", 38);
}

// The head written straight into main.f, up to the ndelmx line.
Lines program_head(bool dbl) {
  // The tests compare these lines without merged(), unlike the main program and the subprograms.
  // They stop at ndelmx because the next line depends on the region: it sets to 0 the grid or
  // triangulation sizes that the chosen INTRI does not use.
  return concat(
      {kBanner,
       {comment("*** 2D PROBLEM SOLVED (GALERKIN METHOD) ***")},
       framed(7),
       {implicit_statement(dbl), "      parameter (neqnmx=  99)", "      parameter (ndelmx=  20)"}});
}

// The main program's declarations and settings.
Lines declarations(bool dbl) {
  // The start of a library common block's name, completed by its number. One set of continuation
  // breaks serves both precisions, which works because the library names have the same length in
  // both, as in "call  tdpzx" and "call dtdpzx".
  const std::string c = "      common/" + library_prefix(dbl);
  // Statements are cut at column 72 and continued after "     &", even inside a name: the first
  // line ends with the "y" of ygrid and the next goes on with "grid(nygrid+1)". A longer or
  // shorter declaration therefore moves every later break in its statement. The factor 3 in uout,
  // amin8z and mdim8z counts the quantities held per unknown: U, A and B.
  return {
      "      dimension vxy(2,nv0+1),iabc(3,nt0+1),iarc(nt0+1),xgrid(nxgrid+1),y",
      "     &grid(nygrid+1),ixarc(2),iyarc(2),pgrid(npgrid+1),qgrid(nqgrid+1),i",
      "     &parc(2),iqarc(2),xbd8z(nbpt8z,nt0+4),ybd8z(nbpt8z,nt0+4),xout8z(0:",
      "     &nx,0:ny),yout8z(0:nx,0:ny),inrg8z(0:nx,0:ny),xcross(100),ycross(10",
      "     &0),tout8z(0:nsave),xd0(ndelmx),yd0(ndelmx)",
      comment(" dimension xres8z(nxp8z),yres8z(nyp8z),ures8z(neqn,nxp8z,nyp8z)"),
      "      allocatable iwrk8z(:),rwrk8z(:)",
      comment(" dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)"),
      "      character*40 title",
      "      logical plot,symm,fdiff,evcmpx,crankn,noupdt,adapt,nodist,fillin,e",
      "     &con8z,ncon8z,restrt,gridid",
      c + "14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
      c + "15/ evlr8z,ev0r,evli8z,ev0i,evcmpx",
      c + "16/ p8z,evr8z(50),evi8z(50)",
      c + "19/ toler(neqnmx),adapt",
      c + "22/ nxa8z,nya8z,ifgr8z,kd8z,nbp8z",
      c + "23/ work8z(nxp8z*nyp8z+6)",
      c + "30/ econ8z,ncon8z",
      c + "46/ eps8z,cgtl8z,npmx8z,itype,near8z",
      c + "63/ amin8z(3*neqnmx),amax8z(3*neqnmx)",
      c + "65/ intri,iotri",
      c + "76/ mdim8z,nx18z,ny18z,xa,xb,ya,yb,uout(0:nx,0:ny,3,neq",
      "     &n,0:nsave)",
      "      pi = 4.0*atan(1.d0)",
      "      nxa8z = nxp8z",
      "      nya8z = nyp8z",
      "      nx18z = nx+1",
      "      ny18z = ny+1",
      "      mdim8z = 3",
      "      kd8z = kdeg8z",
      "      nbp8z = nbpt8z",
  };
}

// The start of the main program after its declarations: the problem loop
// (no NPROB answer) and the global parameters given as (name, value).
Lines loop_and_parameters(const std::vector<std::pair<std::string, std::string>>& parameters) {
  // NPROB = 1 is what a blank NPROB answer leaves. The loop's label 78755 is also the one the main
  // program ends with, and output blocks take their labels from 78756 on. Message 174 is written
  // even when `parameters` is empty.
  Lines lines = concat({framed(8), {"      NPROB = 1", "      do 78755 iprob=1,nprob"}, framed(174)});
  // The parameters keep the order in which they were answered. The name is padded to six
  // characters before the " =", so BETA gives "BETA   =" with three blanks, the same form the
  // console uses when it asks for the value.
  for (const auto& [name, value] : parameters)
    lines = concat({lines, assignment(pad(name, 6) + " =", value)});
  return lines;
}

// The triangulation option and the IOTRI lines.
Lines triangulation_option(int intri) {
  // INTRI is 1 for X and Y grid lines, 2 for a mapped P,Q grid and 3 for a triangulation given by
  // vertices. IOTRI = 0 does not depend on the option. Element 0 of the result serves the tests as
  // the start mark for merged_section(), so the INTRI comment has to stay first.
  return {comment("   *******INITIAL TRIANGULATION OPTION"), "      INTRI = " + right_justified(intri, 10),
          comment("   *******SET IOTRI = 1 TO DUMP FINAL TRIANGULATION TO FILE vasko.tri"),
          "      IOTRI = 0"};
}

// The lines of grid c ("X") in the main program: the first and last line
// and the interior ones given (label, value).
Lines grid_lines(const std::string& c, const std::string& first, const Lines& interior,
                 const std::string& last) {
  // `interior` comes ready made because a blank answer writes no assignment: with YGRID(2) left
  // blank the caller passes {} and the value set earlier stands. The last line is indexed by name,
  // so for "X" the two ends are XGRID(1) and XGRID(NXGRID), whatever the number of lines.
  return concat({{comment("   " + c + "GRID DEFINED")},
                 assignment(c + "GRID(1) =", first),
                 interior,
                 assignment(c + "GRID(N" + c + "GRID) =", last)});
}

// The grid calls before (stage 0) or after (stage 1) the lines of the two
// coordinates c and d ("x", "y").
Lines grid_calls(bool dbl, const std::string& c, const std::string& d, int stage) {
  // For double precision, "x" and stage 0 this gives "      call dtdpwx(xgrid,nxgrid,0)". The pair
  // of stage 0 goes before the assignments and the pair of stage 1 after them, so stage 1 sees the
  // user's lines while stage 0 cannot overwrite them.
  const std::string call = "      call " + library_prefix(dbl) + "wx(";
  const std::string s = "," + std::to_string(stage) + ")";
  return {call + c + "grid,n" + c + "grid" + s, call + d + "grid,n" + d + "grid" + s};
}

// The identity tran8z and the xy8z of straight arcs.
// A subprogram as program_unit() finds it: without the two blank statements
// that set it apart.
Lines unit_lines(const Lines& lines) { return Lines(lines.begin() + 2, lines.end()); }

// The two leading blank statements are included, so this text suits a search in the whole of
// main.f. A comparison with program_unit() would need unit_lines() around it. It has no parm8z
// common block, unlike the tran8z of a mapped grid, whose formulas may use pi and the global
// parameters.
Lines identity_transformation(bool dbl) {
  return {kBlanks,
          kBlanks,
          "      subroutine tran8z(p,q,x,y)",
          implicit_statement(dbl),
          "      x = p",
          "      y = q",
          "      return",
          "      end"};
}

// dis8z with TRIDEN and SHAPE given (or "" for the defaults) and ADAPT.
Lines density_routine(bool dbl, const std::string& common, const std::string& triden, bool adapt,
                      const std::string& shape) {
  // A blank answer adds no line, so the default assigned just before it stays in force. A given
  // answer follows the default as a second assignment and overrides it.
  const auto given = [](const std::string& head, const std::string& answer) {
    return answer.empty() ? Lines{} : assignment(head, answer);
  };
  // The order inside dis8z matters. TRIDEN gets its default, then the user's value, and after that
  // the ADAPT line, which reads TRIDEN to compute the adapted density. An answer placed after that
  // line would replace the adapted value. SHAPE stands apart and comes last.
  return concat({
      {kBlanks, kBlanks, "      subroutine dis8z(x,y,ktri,triden,shape)", implicit_statement(dbl),
       "      logical adapt", common},
      framed(190),
      {"      TRIDEN = 1.0"},
      given("TRIDEN =", triden),
      framed(191),
      {adapt ? "      ADAPT = .TRUE." : "      ADAPT = .FALSE.", comment(" "), "      EXAG = 1.5",
       "      if (adapt) triden = " + library_prefix(dbl) + "gr2(x,y,triden**(1.0/exag))**exag"},
      framed(192),
      {"      SHAPE = 1.0"},
      given("SHAPE =", shape),
      {"      return", "      end"},
  });
}

// The local names of unknown u (number k) in pdes8z and pmod8z: U, Ux, Uy in
// rows 1 to 3 of uu8z.
Lines bindings(const std::string& u, int k) {
  // Rows are quantities and columns are unknowns, so unknown 2 named V gives "V  = uu8z(1, 2)",
  // "Vx = uu8z(2, 2)" and "Vy = uu8z(3, 2)". The number is right justified to two places, which
  // leaves a blank before a single digit. gb8z declares uu8z with the dimensions exchanged and
  // cannot use these lines.
  const std::string index = right_justified(k, 2) + ")";
  return {"      " + u + "  = uu8z(1," + index, "      " + u + "x = uu8z(2," + index,
          "      " + u + "y = uu8z(3," + index};
}

// pdes8z from its heading to the default "yd8z = 0.0".
Lines pde_heading(bool dbl, int eigenvalue_equations, const std::string& common, const Lines& unknowns) {
  // `eigenvalue_equations` is 0 for steady and time-dependent problems and the number of equations
  // for an eigenvalue problem. It decides two optional declarations, so there are three forms:
  // neither line, NEQN alone for one equation, and NEQN with an array RHO for a system.
  const std::string prefix = library_prefix(dbl);
  Lines lines = {"      subroutine pdes8z(yd8z,i8z,j8z,kint8z,idel8z,jdel8z,x,y,ktri,t)",
                 implicit_statement(dbl), "      parameter (neqnmx=  99)"};
  // pdes8z needs NEQN in an eigenvalue problem even with one equation, because its call after RHO
  // passes neqn. The value is right justified to four places, as in "(NEQN=   1)". It must come
  // before "dimension rho(neqn,neqn)", since Fortran wants a named constant defined before a
  // declaration uses it.
  if (eigenvalue_equations > 0)
    lines.push_back("      parameter (NEQN=" + right_justified(eigenvalue_equations, 4) + ")");
  lines = concat({lines,
                  {"      parameter (ndelmx=  20)",
                   comment("   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values"),
                   comment("   of UI,UIx,UIy from the previous iteration or time step"),
                   "      common/" + prefix + "4/un8z(3,neqnmx),uu8z(3,neqnmx)",
                   "      common/" + prefix + "17/normx,normy,iarc",
                   dbl ? "      double precision normx,normy,delamp(ndelmx,neqnmx)"
                       : "      real normx,normy,delamp(ndelmx,neqnmx)"}});
  // With one equation RHO stays a plain scalar, assigned as "RHO =". A system assigns RHO(i,j) and
  // needs the array.
  if (eigenvalue_equations > 1) lines.push_back("      dimension rho(neqn,neqn)");
  lines.push_back(common);
  // Each unknown gets its value, its two derivatives and then its normal derivative, made from
  // normx and normy. That last name is what lets a boundary integral be written as "Unorm". The
  // loop index starts at 0 while the Fortran column starts at 1, hence the + 1.
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const std::string& u = unknowns[k];
    lines = concat({lines,
                    bindings(u, static_cast<int>(k) + 1),
                    {"      " + u + "norm = " + u + "x*normx + " + u + "y*normy"}});
  }
  // The heading stops inside the branch i8z = 0, which holds the integrals and the amplitudes of
  // point sources. The caller supplies those and then the "else" that opens the branch of the
  // coefficients, so the IF is left open here on purpose.
  return concat({lines, {"                          if (i8z.eq.0) then", "      yd8z = 0.0"}});
}

// NINT = 0 and NBINT = 0: the copied messages and the commented-out first
// definitions.
Lines default_integrals(int group) {
  // `group` is 0 for a problem in one unknown and 1 for a system, and shifts the message numbers:
  // 208 and 212 become 209 and 213. The same shift is used by the other helpers with a `group`.
  // Interior integrals count up from 1 in kint8z and boundary integrals down from -1.
  return concat({framed(208 + group), no_integral("INTEGRAL1", 1), framed(212 + group),
                 no_integral("BND. INTEGRAL1", -1)});
}

// F, A and B of equation i (of neqn) with their test values 3i-2, 3i-1, 3i.
Lines coefficients_of(int i, int neqn, const std::string& f, const std::string& a, const std::string& b) {
  // One equation keeps the bare names F, A and B with the test values 1, 2 and 3. In a system the
  // names carry the equation's number, so equation 2 gives F2, A2 and B2 with 4, 5 and 6. Blank
  // answers are passed on as "" and still get their place in the text.
  const std::string n = neqn > 1 ? std::to_string(i) : "";
  return concat({coefficient("F" + n, "i8z", 3 * i - 2, "yd8z", f),
                 coefficient("A" + n, "i8z", 3 * i - 1, "yd8z", a),
                 coefficient("B" + n, "i8z", 3 * i, "yd8z", b)});
}

// u8z up to its default.
Lines initial_value_heading(bool dbl, const std::string& common, bool eigenvalue) {
  // The default of an eigenvalue problem is a library call, where other problems start from 0.0.
  // An answer adds a later assignment that overrides either one. The lines stop at the default so
  // that the caller can add a message and the conditions, or just the end of the function.
  return {kBlanks,
          kBlanks,
          "      function u8z(i8z,x,y,ktri,t0)",
          implicit_statement(dbl),
          common,
          eigenvalue ? "      u8z = " + library_prefix(dbl) + "xx()" : "      u8z = 0.0"};
}

// iarc8z is the arc the library asks about, and IARC is a local variable that the generated lines
// set just before this test. The same guard and its kArcEnd enclose an arc's block in fb8z, gb8z
// and xy8z, so a change of the text or its indentation reaches all three routines.
const std::string kArcGuard = "                if (iarc8z.eq.iarc) then";
const std::string kArcEnd = "                endif";

// fb8z up to its default.
Lines fixed_conditions_heading(bool dbl, const std::string& common) {
  // The default 0.0 is what fb8z returns for an arc that matches none of the blocks after it. An
  // eigenvalue program has no such blocks and goes from this heading to one message and the end.
  return {kBlanks, kBlanks,           "      function fb8z(i8z,iarc8z,ktri,s,x,y,t)", implicit_statement(dbl),
          common,  "      fb8z = 0.0"};
}

// One arc of fb8z: its number, message and conditions FB.
Lines fixed_arc(int arc, int group, const Lines& conditions) {
  // Each arc is an IF block of its own that first sets IARC again, so blocks can follow one
  // another without an ELSE chain. Arc -1 with group 0 writes "      IARC =         -1" and
  // message 236, while a system takes message 237. Numbers of fixed arcs are negative.
  return concat({framed(235),
                 {"      IARC = " + right_justified(arc, 10), kArcGuard},
                 framed(236 + group),
                 conditions,
                 {kArcEnd}});
}

// gb8z from its heading to its default.
Lines free_conditions_heading(bool dbl, const std::string& common, const Lines& unknowns) {
  // uu8z is declared as (neqnmx,3) here and as (3,neqnmx) in pdes8z, so the bindings are written
  // out instead of taken from bindings(). The statement function zero(f8z) comes last among the
  // declarations, because Fortran wants it after the specification statements and before the first
  // executable one.
  const std::string prefix = library_prefix(dbl);
  Lines lines = {kBlanks,
                 kBlanks,
                 "      subroutine gb8z(gd8z,i8z,j8z,iarc8z,ktri,s,x,y,t)",
                 implicit_statement(dbl),
                 "      parameter (neqnmx=  99)",
                 comment("   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values"),
                 comment("   of UI,UIx,UIy from the previous iteration or time step."),
                 comment("   (normx,normy) is the (rarely used) unit outward normal vector"),
                 "      common/" + prefix + "4/un8z(3,neqnmx),uu8z(neqnmx,3)",
                 "      common/" + prefix + "17/normx,normy,ibarc8z",
                 "      common/" + prefix + "49/bign8z",
                 dbl ? "      double precision normx,normy" : "      real normx,normy",
                 common,
                 "      zero(f8z) = bign8z*f8z"};
  // The unknown is the first index: V as unknown 2 gives "uu8z( 2,1)", "uu8z( 2,2)" and "uu8z(
  // 2,3)". Unlike pdes8z, no normal derivative is defined for the unknowns here.
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const std::string& u = unknowns[k];
    const std::string index = right_justified(static_cast<long long>(k) + 1, 2);
    lines = concat({lines,
                    {"      " + u + "  = uu8z(" + index + ",1)", "      " + u + "x = uu8z(" + index + ",2)",
                     "      " + u + "y = uu8z(" + index + ",3)"}});
  }
  // The default applies when j8z is 0, which is the call for a condition's value. A call for a
  // derivative does not pass through this assignment.
  lines.push_back("      if (j8z.eq.0) gd8z = 0.0");
  return lines;
}

// The two branches of gb8z inside an arc: the conditions, then the Jacobian.
Lines free_branches(const Lines& conditions, const Lines& jacobian) {
  // j8z = 0 selects the conditions GB themselves and any other j8z their derivatives. When the
  // problem is linear or uses finite differences the caller passes {} for `jacobian`, and the
  // "else" remains with nothing under it. The comparison relies on that empty branch being
  // written.
  return concat({{"                          if (j8z.eq.0) then"},
                 conditions,
                 {"                          else"},
                 jacobian,
                 {"                          endif"}});
}

// One arc of gb8z.
Lines free_arc(int arc, int group, const Lines& conditions, const Lines& jacobian) {
  // Built like fixed_arc(), with the messages 242 and 243 + group, but its body has two branches.
  // The indentation of IARC, guard and end is the same in both routines.
  return concat({framed(242),
                 {"      IARC = " + right_justified(arc, 10), kArcGuard},
                 framed(243 + group),
                 free_branches(conditions, jacobian),
                 {kArcEnd}});
}

// The model block of a routine without arcs of its sign.
Lines model_arc(const std::string& sign, int message, const Lines& body) {
  // IARC = 0 is neither a negative nor a positive arc number, so the block is a pattern to copy
  // and does not stand for a fixed or a free arc. `message` is the full number, unlike the `group`
  // of the other helpers: 237 for the negative arcs of a system and 243 for the positive arcs of
  // one equation.
  return concat({{comment("   NO BOUNDARY CONDITIONS DEFINED ON " + sign + " ARCS."),
                  comment("   TO ADD BCs FOR " + sign + " ARCS, USE BLOCK BELOW AS MODEL"), "      IARC = 0",
                  kArcGuard},
                 framed(message),
                 body,
                 {kArcEnd}});
}

// pmod8z up to the comment before the replacements.
Lines output_modification_heading(bool dbl, const std::string& common, const Lines& unknowns, int group) {
  // The common blocks give pmod8z the current unknowns (uu8z), the coefficients A and B (upr8z)
  // and the arrays UPRINT, APRINT and BPRINT that replacements go into. Blank answers to the
  // replacement questions add no line, so in these tests the routine ends right after the closing
  // comment.
  const std::string prefix = library_prefix(dbl);
  Lines lines = {kBlanks,
                 kBlanks,
                 "      subroutine pmod8z(x,y,ktri,t,a,b)",
                 implicit_statement(dbl),
                 "      parameter (neqnmx=  99)",
                 "      common/" + prefix + "4/un8z(3,neqnmx),uu8z(3,neqnmx)",
                 "      common/" + prefix + "6/upr8z(3,neqnmx),uab8z(3,neqnmx)",
                 "      common/" + prefix + "9/uprint(neqnmx),aprint(neqnmx),bprint(neqnmx)",
                 "      common/" + prefix + "14/sint(20),bint(20),slim8z(20),blim8z(20)",
                 common};
  // Unknown n brings its names U, Ux and Uy and the two names a<n> and b<n>, read from rows 2 and
  // 3 of column n. For n = 1 the last two lines are "a1 = upr8z(2, 1)" and "b1 = upr8z(3, 1)".
  // These names carry the number even when there is one equation.
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const int n = static_cast<int>(k) + 1;
    lines = concat({lines,
                    bindings(unknowns[k], n),
                    {"      a" + std::to_string(n) + " = upr8z(2," + right_justified(n, 2) + ")",
                     "      b" + std::to_string(n) + " = upr8z(3," + right_justified(n, 2) + ")"}});
  }
  return concat({lines, framed(248 + group), {comment("   DEFINE UPRINT(*),APRINT(*),BPRINT(*) HERE:")}});
}

// The output rectangle with its defaults from the grid (xgrid or pgrid) and
// the bounds given.
Lines output_rectangle(bool dbl, const std::string& grid, const std::string& other, const Lines& bounds) {
  // The first call sets all four bounds to their defaults, so the user's bounds must come after it
  // and override the ones answered. The second call computes the output points and must follow the
  // bounds. With XB answered as 2.0 and the rest blank, `bounds` is the single assignment of XB.
  const std::string prefix = library_prefix(dbl);
  return concat({framed(254),
                 {comment("   defaults for xa,xb,ya,yb"),
                  "      call " + prefix + "v   (" + grid + ",n" + grid + "," + other + ",n" + other +
                      ",vxy,nv0,iarc,nt0,xa,xb,ya,",
                  "     &yb)", comment("   DEFINE XA,XB,YA,YB IMMEDIATELY BELOW:")},
                 bounds,
                 {"      call " + prefix + "x2(nx,ny,xa,xb,ya,yb,hx8z,hy8z,xout8z,yout8z,npts8z)"}});
}

// The workspace and the solver call with the x,y grids (or the mapped p,q
// grids), up to the deallocation.
Lines solver_call(bool dbl, bool mapped) {
  // The order is fixed by the data: the workspace sizes are set first, a value of iiwk8z or irwk8z
  // above 1 replaces them, and the arrays are then allocated and handed to the solver. Mapped and
  // unmapped names have equal length (pgrid and xgrid), so one set of continuation lines serves
  // both forms.
  const std::string prefix = library_prefix(dbl);
  return {
      "      call " + prefix + "zz(ntf,ideg,isolve,symm,neqn,ii8z,ir8z)",
      "      if (iiwk8z.gt.1) ii8z = iiwk8z",
      "      if (irwk8z.gt.1) ir8z = irwk8z",
      comment("   *******allocate workspace"),
      "      allocate (iwrk8z(ii8z),rwrk8z(ir8z))",
      comment("   *******DRAW TRIANGULATION PLOTS (OVER"),
      comment("   *******RECTANGLE (XA,XB) x (YA,YB))?"),
      "      PLOT = .TRUE.",
      comment("   *******call pde solver"),
      mapped ? "      call " + prefix + "2x(pgrid, npgrid, qgrid, nqgrid, iparc, iqarc, vxy, nv0, "
             : "      call " + prefix + "2x(xgrid, nxgrid, ygrid, nygrid, ixarc, iyarc, vxy, nv0, ",
      "     &iabc, nt0, iarc, restrt, gridid, neqn, ntf, ideg, isolve, nsteps, ",
      "     &nout, t0, dt, plot, symm, fdiff, itype, nint, nbint, ndel, xd0, yd",
      "     &0, crankn, noupdt, xbd8z, ybd8z, nbd8z, xout8z, yout8z, uout, inrg",
      "     &8z, npts8z, ny, tout8z, nsave, iwrk8z, ii8z, rwrk8z, ir8z)",
      "      deallocate (iwrk8z,rwrk8z)",
  };
}

// The restart hints and the postpr call.
Lines postprocessor_call(bool dbl) {
  // Both restart calls are written as comments that the user may activate: one reads ures8z before
  // the postprocessor runs and the other writes it back. The call of postpr is the one live
  // statement and passes the whole uout with the output points.
  const std::string prefix = library_prefix(dbl);
  return {comment("   *******read from restart file to array ures8z"),
          comment(" call " + prefix + "r2(1,xres8z,nxp8z,yres8z,nyp8z,ures8z,neqn)"),
          comment("   *******write array ures8z back to restart file"),
          comment(" call " + prefix + "r2(2,xres8z,nxp8z,yres8z,nyp8z,ures8z,neqn)"),
          comment("   *******call user-written postprocessor"),
          "      call postpr(tout8z,nsave,xout8z,yout8z,inrg8z,nx,ny,uout,neqn)"};
}

// The head of an output block's loop over the saved solutions.
Lines saved_set_loop(bool dbl, int label) {
  // The library call comes first because it receives iset1, iset2 and isinc just before the DO
  // statement uses them. The loop is left open: the caller adds the plotting call and the matching
  // "<label> continue". With a cross-section this is the outer loop and has the larger label.
  return {"      call " + library_prefix(dbl) + "rx(tout8z,nsave,iset1,iset2,isinc)",
          "      do " + std::to_string(label) + " is8z=iset1,iset2,isinc"};
}

// The saved solutions of a problem that is not time-dependent.
const Lines kAllSavedSets = {"      ISET1 = 1", "      ISET2 = NSAVE", "      ISINC = 1"};

// IVAR and its split in three quantities per unknown.
Lines output_variable(int message, int ivar) {
  // The split turns IVAR into a quantity and an unknown, three quantities per unknown. IVAR = 4
  // gives mod(3,3)+1 = 1 and 3/3+1 = 2, which is the value of the second unknown. IVAR = 2 gives 2
  // and 1, the A of the first. `message` is 256 for one equation and 257 for a system.
  return concat({framed(message),
                 {"      IVAR = " + right_justified(ivar, 10), "      ivara8z = mod(ivar-1,3)+1",
                  "      ivarb8z = (ivar-1)/3+1"}});
}

// Message 59 and the TITLE lines for the answer `title` ("" keeps ' ').
Lines title_lines(const std::string& title) {
  // TITLE is first cleared and then set if a title was answered. The title is padded to 40
  // characters, the length declared by "character*40 title" in the main program.
  Lines lines = concat({framed(59), {"      TITLE = ' ' "}});
  if (!title.empty()) lines.push_back("      TITLE = '" + pad(title, 40) + "'");
  return lines;
}

// The stress field of IVAR11 = 1, IVAR22 = 4, IVAR12 = 2 after its comment,
// with the lines of the saved sets and its label.
Lines stress_field_plot(bool dbl, const Lines& saved_sets, int label) {
  // The three choices split as in output_variable(): 1 gives quantity 1 of unknown 1, 4 gives
  // quantity 1 of unknown 2, and 2 gives quantity 2 of unknown 1. `saved_sets` is either the fixed
  // range of a steady problem or message 123 with its defaults. The block's title comment is left
  // to the caller, where it follows the previous block's last line.
  return concat(
      {framed(272),
       {"      IVAR11 =          1", "      IVAR22 =          4", "      IVAR12 =          2",
        "      ivar11a8z = mod(ivar11-1,3)+1", "      ivar11b8z = (ivar11-1)/3+1",
        "      ivar22a8z = mod(ivar22-1,3)+1", "      ivar22b8z = (ivar22-1)/3+1",
        "      ivar12a8z = mod(ivar12-1,3)+1", "      ivar12b8z = (ivar12-1)/3+1"},
       saved_sets,
       framed(260),
       {"      NODIST = .FALSE.", comment(" "), "      a11m8z = max(abs(amin8z(ivar11)),abs(amax8z(ivar11)))",
        "      a22m8z = max(abs(amin8z(ivar22)),abs(amax8z(ivar22)))",
        "      a12m8z = max(abs(amin8z(ivar12)),abs(amax8z(ivar12)))",
        "      astrmx = max(a11m8z,a22m8z)+a12m8z"},
       framed(275),
       {"      STRMAX = 0.0"},
       title_lines(""),
       saved_set_loop(dbl, label),
       {"      call " + library_prefix(dbl) + "lb(uout(0,0,ivar11a8z,ivar11b8z,is8z),uout(0,0,ivar22a8z,",
        "     &ivar22b8z,is8z),uout(0,0,ivar12a8z,ivar12b8z,is8z),nx,ny,xa,ya,hx8",
        "     &z,hy8z,inrg8z,xbd8z,ybd8z,nbd8z,title,nodist,strmax,tout8z(is8z))",
        std::to_string(label) + " continue"}});
}

// The dummy axis8z and the postprocessor template.
Lines dummy_routine_and_postpr(bool dbl, const std::string& common) {
  // The example in postpr is commented out by the C in column 1, while the declarations, the itask
  // test, RETURN and END are live code. Its labels 78753 to 78763 overlap those of the main
  // program. Labels belong to one program unit in Fortran, so they stay distinct even if a user
  // activates the example.
  const std::string prefix = library_prefix(dbl);
  const std::string S = "C!     ";
  return concat({
      dummy_routines(implicit_statement(dbl), {"function axis8z(i8z,x,y,z,ical8z)"}),
      {kBlanks, kBlanks, "      subroutine postpr(tout,nsave,xout,yout,inrg,nx,ny,uout,neqn)",
       implicit_statement(dbl), "      dimension xout(0:nx,0:ny),yout(0:nx,0:ny),tout(0:nsave)",
       "      dimension inrg(0:nx,0:ny),uout(0:nx,0:ny,3,neqn,0:nsave)", common,
       "      common /" + prefix + "27/ itask,npes,icomm",
       "      common /" + prefix + "46/ eps8z,cgtl8z,npmx8z,itype,near8z", "      data lun,lud/0,47/",
       "      if (itask.gt.0) return", comment("UOUT(I,J,IDER,IEQ,L) = U_IEQ, if IDER=1"),
       comment("                       A_IEQ, if IDER=2"), comment("                       B_IEQ, if IDER=3"),
       comment("  (possibly as modified by UPRINT,..)"), comment("  at the point (XOUT(I,J) , YOUT(I,J))"),
       comment("  at time/iteration TOUT(L)."), comment("INRG(I,J) = 1 if this point is in R"),
       comment("          = 0 otherwise")},
      postprocessor_example_head(dbl, 78753),
      {S + " write (lud,78754) nx",
       S + " write (lud,78754) ny",
       "C!78754 format (i8)",
       S + " do 78756 i=0,nx",
       S + " do 78755 j=0,ny",
       S + "    write (lud,78762) xout(i,j),yout(i,j)",
       "C!78755 continue",
       "C!78756 continue",
       S + " do 78761 l=0,nsave0",
       S + "    write (lud,78762) tout(l)",
       S + "    do 78760 ieq=1,neqn",
       S + "    do 78759 ider=1,3",
       S + "    do 78758 i=0,nx",
       S + "    do 78757 j=0,ny",
       S + "       if (inrg(i,j).eq.1) then",
       S + "          write (lud,78762) uout(i,j,ider,ieq,l)",
       S + "       else",
       S + "          write (lud,78763)",
       S + "       endif",
       "C!78757    continue",
       "C!78758    continue",
       "C!78759    continue",
       "C!78760    continue",
       "C!78761 continue",
       "C!78762 format (e16.8)",
       "C!78763 format ('NaN')",
       comment("  ******* WRITE vasko.m "),
       S + " call mtdp2dg(itype,lun)",
       "      return",
       "      end"},
  });
}

// pdes8z: F, A and B (3i-2, 3i-1, 3i) by U, Ux and Uy (3j-2, 3j-1, 3j).
const std::vector<JacobianRow> kPdeTerms = {
    {"F", "", 3, -2, 3, -2}, {"F", "x", 3, -2, 3, -1}, {"F", "y", 3, -2, 3, 0},
    {"A", "", 3, -1, 3, -2}, {"A", "x", 3, -1, 3, -1}, {"A", "y", 3, -1, 3, 0},
    {"B", "", 3, 0, 3, -2},  {"B", "x", 3, 0, 3, -1},  {"B", "y", 3, 0, 3, 0},
};
// gb8z: GB i by U, Ux and Uy of unknown j (j, 100+j, 200+j).
const std::vector<JacobianRow> kBoundaryTerms = {
    {"GB", "", 1, 0, 1, 0}, {"GB", "x", 1, 0, 1, 100}, {"GB", "y", 1, 0, 1, 200}};

// The answers of one output option, from its number in the menu on; `iset`
// holds the saved sets a time-dependent problem asks (none otherwise). The
// ranges, the angles but VLAT, VR1MAG, VR2MAG, STRMAX and the titles but
// the table's keep their defaults.
Session tabular_option(const std::string& ivar, const Session& iset, const std::string& title) {
  // `title` is the last answer. A blank one keeps the TITLE of ' ', which title_lines("") expects.
  // The option asks for no ranges, so nothing stands between the saved sets and the title.
  return Session().integer("1").integer(ivar).then(iset).title(title);
}
// The four answers after the saved sets are VLAT, VLON, UMIN and UMAX. The first slot is the one
// that callers vary, and the blanks leave 45.0 for VLON and 0.0 for both range values.
Session surface_option(const std::string& ivar, const Session& iset, const std::string& vlat) {
  return Session().integer("2").integer(ivar).then(iset).expressions({vlat, "", "", ""}).title("");
}
Session contour_option(const std::string& ivar, const Session& iset, const std::string& nodist,
                       const std::string& fillin) {
  // NODIST is asked before the range and FILLIN after it, so the two yes/no answers cannot be
  // joined. In a call that ends with "y", "n" the program sets NODIST to .TRUE. and FILLIN to
  // .FALSE.
  return Session()
      .integer("3")
      .integer(ivar)
      .then(iset)
      .yes_no(nodist)
      .expressions({"", ""})
      .yes_no(fillin)
      .title("");
}
// Asks for two quantities, one for each component of the vector, where the table, surface and
// contour options ask for one. The two blank expressions are VR1MAG and VR2MAG, which stay 0.0.
Session vector_option(const std::string& ivarx, const std::string& ivary, const Session& iset) {
  return Session()
      .integer("4")
      .integer(ivarx)
      .integer(ivary)
      .then(iset)
      .yes_no("n")
      .expressions({"", ""})
      .title("");
}
// S = 1, 2 or 3 (along X, Y or T) with the values of the coordinates held.
Session cross_section_option(const std::string& ivar, const std::string& s, const Session& values,
                             const Session& iset) {
  // `values` starts with the number of lines and then gives their coordinates: 2, 0.25, 0.75 for
  // two lines. For S = 3 it holds a count and values for X and again for Y, and the caller passes
  // an empty `iset`, because a plot against T does not ask which solutions to cover.
  return Session().integer("5").integer(ivar).integer(s).then(values).then(iset).expressions({"", ""}).title(
      "");
}
// IVAR11 = 1, IVAR22 = 4 and IVAR12 = 2: U, V and A of U.
Session stress_option(const Session& iset) {
  // The menu offers option 6 when there are two unknowns (range 0 to 6) and stops at 5 for one.
  // The quantities are asked in the order IVAR11, IVAR22, IVAR12, so the answers are 1, 4, 2 and
  // not 1, 2, 4.
  return Session()
      .integer("6")
      .integer("1")
      .integer("4")
      .integer("2")
      .then(iset)
      .yes_no("n")
      .expression("")
      .title("");
}

// The answers of one dialogue, grouped by the steps that ask them, in the
// order the generator asks them. The defaults make a linear steady-state
// problem in one unknown U on the rectangle (0,1) x (0,1) of 2 x 2 grid
// lines, in single precision, with one fixed arc and a table of U.
struct Dialogue {
  // Answers messages 1, 4 and 6, which come before the generator's own first message, 7. The tests
  // leave this member as it is.
  Session opening = Session().yes_no("n").integer("2").integer("1");
  // A "y" here selects double precision. The expected texts must then be built with dbl = true,
  // since this answer changes the library names, common blocks and real declarations throughout
  // the program.
  Session precision = Session().yes_no("n");
  Session nprob = Session().expression("");
  // A blank name ends the list of global parameters. A test that adds parameters gives name and
  // value in pairs and must finish with a blank name, or the next answers are read as parameters.
  Session parameters = Session().parameter_name("");
  // With "y" the later steps also offer a FORTRAN block before their questions, and each offer
  // needs a yes/no of its own. A test that sets it has to extend region, density, integrals, arcs
  // and output_modification to match. The offer for the coefficients is made in either case, which
  // is why `coefficients` starts with a "n" already.
  Session block_offers = Session().yes_no("n");
  // INTRI = 1, then for each direction the number of lines and the two ends, and finally the arc
  // numbers of the four sides. All sides are arc -1, the arc that the default `fixed_arcs` gives a
  // condition for.
  Session region = Session()
                       .integer("1")
                       .integer("2")
                       .expressions({"0.0", "1.0"})
                       .integer("2")
                       .expressions({"0.0", "1.0", "-1", "-1", "-1", "-1"});
  // NTF, TRIDEN, ADAPT and SHAPE. The smallest NTF allowed depends on the region: a grid of 2 by 2
  // lines needs 4 x (2-1) x (2-1) = 4 triangles, so a test with more grid lines must raise this
  // answer too.
  Session density = Session().integer("4").expression("").yes_no("n").expression("");
  // ISOLVE and IDEG. An IDEG of 1 is what the expected texts of the problem types begin with.
  Session solver = Session().integer("1").integer("1");
  // The "y" states that the problem is linear. With "n" the dialogue goes on to ask NSTEPS here
  // and FDIFF later, so `problem` and `fdiff` have to be changed together.
  Session problem = Session().integer("1").yes_no("y");  // steady-state, linear
  Session equations = Session().integer("1").unknown_name("U");
  Session symmetry = Session().yes_no("y");
  // Empty because a linear problem does not ask it. A "n" for a nonlinear problem makes the
  // generator ask for every derivative, so `jacobian` and the positive arcs in `free_arcs` then
  // need those answers as well.
  Session fdiff;
  Session integrals = Session().integer("0").integer("0");
  // An eigenvalue problem does not ask this question, and its tests replace the member by an empty
  // Session. Leaving the "n" in would shift every later answer by one.
  Session point_sources = Session().yes_no("n");
  // The answer to the block offer and then F, A and B. Each further equation adds its own group. A
  // time-dependent problem asks a row of C before each F, and an eigenvalue problem asks the row
  // of RHO after each B.
  Session coefficients = Session().yes_no("n").expressions({"1.0", "Ux", "Uy"});
  Session jacobian;
  // A linear steady problem asks for no initial values. The other kinds take one expression per
  // unknown and the restart question, followed by the question on the grid when the restart is
  // accepted.
  Session initial_values;
  // The pattern is "y", the arc number, one FB per equation, and then the question whether another
  // arc follows. The final "n" closes the list. An eigenvalue problem does not ask for fixed arcs
  // at all.
  Session fixed_arcs = Session().yes_no("y").integer("-1").expression("U").yes_no("n");
  Session free_arcs = Session().yes_no("n");
  // Three blanks for one unknown: UPRINT, APRINT and BPRINT keep the computed values. A system
  // needs three per equation, so two unknowns take six.
  Session output_modification = repeated("", 3);
  // NX, NY and the four bounds XA, XB, YA and YB. With NY = 0 the bounds are not asked, and a
  // FORTRAN block that sets the output points takes their place.
  Session output_points = Session().integer("4").integer("4").then(repeated("", 4));
  // Asked for a time-dependent problem alone. Otherwise NSAVE is fixed at 1 and this member must
  // stay empty.
  Session nsave;
  // A 0 leaves the output menu. A test that picks options must end its list with this 0 too.
  Session menu = Session().integer("0");
  Session user_block = Session().yes_no("n");
  Session functions = Session().yes_no("n");

  // The order of this list is the order in which the driver asks, and it alone decides where an
  // answer goes. Empty members add nothing. A new step has to be entered here at its place in the
  // dialogue, since declaring the member is not enough.
  Session session() const {
    return joined({&opening,       &precision,      &nprob,      &parameters,    &block_offers,
                   &region,        &density,        &solver,     &problem,       &equations,
                   &symmetry,      &fdiff,          &integrals,  &point_sources, &coefficients,
                   &jacobian,      &initial_values, &fixed_arcs, &free_arcs,     &output_modification,
                   &output_points, &nsave,          &menu,       &user_block,    &functions});
  }
};

// ---------------------------------------------------------------------------
// A whole program on a grid of X and Y lines, line by line.

TEST(TwoDGalerkin, GridOfXAndYLinesWritesTheWholeProgram) {
  // This test compares both main.f and the console from first line to last, so it also fixes the
  // order of the parts, which the block comparisons of the other tests leave open. A change to
  // text that the generators of all problems share will usually show up here first.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  // The parameter is used in F and in the condition on arc -3, and it appears in the parm8z common
  // block of the routines that hold user formulas.
  d.parameters = Session().parameter_name("BETA").expression("0.5").parameter_name("");
  d.region = Session()
                 .integer("1")
                 .integer("2")
                 .expressions({"0.0", "2.0"})  // no interior line
                 .integer("3")
                 .expressions({"0.0", "", "1.0"})  // YGRID(2) kept
                 .expressions({"-1", "-2", "-3", "1"});
  // At least 4 x (2-1) x (3-1) triangles; 7 is refused.
  d.density = Session().integer("7").integer("8").expression("").yes_no("n").expression("");
  // IDEG 0 is refused after its assignment.
  d.solver = Session().integer("1").integer("0").integer("2");
  d.coefficients = Session().yes_no("n").expressions({"BETA", "Ux", "Uy"});
  // The four sides carry arcs -1, -2, -3 and 1. Conditions are given for -1 and -3, so fb8z gets
  // two blocks and arc -2 falls back to the default 0.0. Arc 1 is positive, and since `free_arcs`
  // declines, gb8z gets its model block.
  d.fixed_arcs = Session()
                     .yes_no("y")
                     .integer("-1")
                     .expression("U")
                     .yes_no("y")
                     .integer("-3")
                     .expression("U-BETA")
                     .yes_no("n");
  d.free_arcs = Session().yes_no("n");
  // NX = 4 and NY = 2, then XA blank, XB = 2.0, and YA and YB blank. Of the four bounds, XB alone
  // is assigned after the library's defaults.
  d.output_points = Session().integer("4").integer("2").expressions({"", "2.0", "", ""});
  d.menu = tabular_option("1", Session(), "U TABLE").integer("0");
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  const bool dbl = false;
  const std::string implicit = implicit_statement(dbl);
  // Parameter names are padded to six characters in the common block, so BETA is followed by two
  // blanks. The trailing blanks are kept in the expected text.
  const std::string common = "      common/parm8z/ pi,BETA  ";
  // The head is listed as it is written straight into main.f, while the main program and the
  // subprograms each pass through merged(). The two refusals leave different traces: NTF = 7
  // appears nowhere, but both IDEG = 0 and IDEG = 2 are written, and the second takes effect when
  // the program runs.
  const Lines expected = concat({
      program_head(dbl),
      {"      parameter (nv0=0,nt0=0,npgrid=0,nqgrid=0)"},
      count_parameter("NXGRID", "number of X-grid lines", 2),
      count_parameter("NYGRID", "number of Y-grid lines", 3),
      framed(25),
      {parameter("NEQN", 1)},
      kWorkArrayParameters,
      {"      PARAMETER (NXP8Z=101,NYP8Z=101,KDEG8Z=1,NBPT8Z=51)"},
      framed(252),
      {parameter("NX", 4), parameter("NY", 2), "      PARAMETER (NSAVE = 1)", common},
      // The main program.
      merged(concat({
          declarations(dbl),
          loop_and_parameters({{"BETA", "0.5"}}),
          triangulation_option(1),
          framed(176),
          grid_calls(dbl, "x", "y", 0),
          grid_lines("X", "0.0", {}, "2.0"),
          grid_lines("Y", "0.0", {}, "1.0"),
          grid_calls(dbl, "x", "y", 1),
          framed(177),
          element("IXARC(1) =", "-1"),
          element("IXARC(2) =", "-2"),
          element("IYARC(1) =", "-3"),
          element("IYARC(2) =", "1"),
          framed(189),
          {"      NTF =          8"},
          framed(193),
          {"      ISOLVE =          1"},
          framed(194),
          {"      IDEG =          0", "      IDEG =          2"},
          kSteadyStateHead,
          {comment("   Number of Newton iterations"), "      NSTEPS = 1"},
          framed(200),
          {"      SYMM = .TRUE.", "      FDIFF = .FALSE."},
          integral_counts(0, 0),
          {"      ndel = 0", "      RESTRT = .FALSE.", "      GRIDID = .TRUE."},
          output_rectangle(dbl, "xgrid", "ygrid", assignment("XB =", "2.0")),
          {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS"), "      NOUT = NSTEPS"},
          solver_call(dbl, false),
          postprocessor_call(dbl),
          {comment("   *******TABULAR OUTPUT")},
          output_variable(256, 1),
          kAllSavedSets,
          title_lines("U TABLE"),
          saved_set_loop(dbl, 78756),
          {"      call  tdpr(xout8z,yout8z,uout(0,0,ivara8z,ivarb8z,is8z),npts8z,inr",
           "     &g8z,title,tout8z(is8z))", "78756 continue"},
          kMainProgramEnd,
      })),
      // The subprograms.
      merged(concat({
          identity_transformation(dbl),
          {kBlanks, kBlanks, "      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", implicit, "      x = 0.0",
           "      y = 0.0", "      return", "      end"},
          density_routine(dbl, common, "", false, ""),
          {kBlanks, kBlanks},
          pde_heading(dbl, 0, common, {"U"}),
          default_integrals(0),
          {"                          else"},
          framed(223),
          pde_coefficient_branches(coefficients_of(1, 1, "BETA", "Ux", "Uy"), {}),
          initial_value_heading(dbl, common, false),
          {"      return", "      end"},
          fixed_conditions_heading(dbl, common),
          fixed_arc(-1, 0, coefficient("FB", "i8z", 1, "fb8z", "U")),
          fixed_arc(-3, 0, coefficient("FB", "i8z", 1, "fb8z", "U-BETA")),
          {"      return", "      end"},
          free_conditions_heading(dbl, common, {"U"}),
          model_arc("POSITIVE", 243, free_branches(coefficient("GB", "i8z", 1, "gd8z", ""), {})),
          {"      return", "      end"},
          output_modification_heading(dbl, common, {"U"}, 0),
          {"      return", "      end"},
          dummy_routine_and_postpr(dbl, common),
      })),
  });
  EXPECT_TRUE(same_lines(split_lines(run.main_f), expected));

  const std::string bar = kExpressionBar;
  // The transcript is compared in full, so a question that is added, dropped or moved anywhere in
  // the dialogue fails here. After a refused NTF the next expected line is already message 190,
  // while the refused IDEG is followed by its whole question again, which is why that question is
  // listed twice.
  EXPECT_TRUE(same_lines(
      split_lines(run.console),
      concat({
          {shown(1), kYesNo, shown(4), integer_prompt("in the range 0 to 3"), shown(6),
           integer_prompt("in the range 1 to 2")},
          {shown(7), kYesNo, shown(8)},
          expression_question("NPROB", Blank::kDefault),
          {shown(174), kParameterNameQuestion, "  BETA   =", bar, kParameterNameQuestion},
          {shown(10), kYesNo, shown(175)},
          integer_question("INTRI", "in the range 1 to 3"),
          {shown(176)},
          integer_question("NXGRID", "in the range 2 to +INFINITY"),
          expression_question("XGRID(1)", Blank::kRefused),
          expression_question("XGRID(NXGRID)", Blank::kRefused),
          integer_question("NYGRID", "in the range 2 to +INFINITY"),
          expression_question("YGRID(1)", Blank::kRefused),
          element_question("YGRID(2) =", Blank::kDefault),
          expression_question("YGRID(NYGRID)", Blank::kRefused),
          {shown(177)},
          element_question("IXARC(1) =", Blank::kRefused),
          element_question("IXARC(2) =", Blank::kRefused),
          element_question("IYARC(1) =", Blank::kRefused),
          element_question("IYARC(2) =", Blank::kRefused),
          {shown(189)},
          integer_question("NTF", "in the range 8 to +INFINITY"),
          {refused_integer("in the range 8 to +INFINITY"), shown(190)},
          expression_question("TRIDEN", Blank::kDefault),
          {shown(191), kYesNo, shown(192)},
          expression_question("SHAPE", Blank::kDefault),
          {shown(193)},
          integer_question("ISOLVE", "in the range 1 to 4"),
          {shown(194)},
          integer_question("IDEG", "in the range -4 to 4"),
          {"|---- Illegal input",
           "|---- 0 is not offered here: the values offered are -4, -3, -2, -1, 1, 2, 3 and 4"},
          integer_question("IDEG", "in the range -4 to 4"),
          {shown(11), integer_prompt("in the range 1 to 3"), shown(18), kYesNo, shown(25)},
          integer_question("NEQN", "in the range 1 to 99"),
          {shown(195), " U1 =", shown(200), kYesNo, shown(28)},
          integer_question("NINT", "in the range 0 to 20"),
          {shown(74)},
          integer_question("NBINT", "in the range 0 to 20"),
          {shown(216), kYesNo, shown(223)},
          block_offer("these coefficients"),
          coefficient_question("F", Blank::kDefaultToZero),
          coefficient_question("A", Blank::kDefaultToZero),
          coefficient_question("B", Blank::kDefaultToZero),
          {shown(234), kYesNo, shown(235)},
          integer_question("IARC", "in the range -INFINITY to -1"),
          {shown(236)},
          coefficient_question("FB", Blank::kDefaultToZero),
          {shown(240), kYesNo, shown(235)},
          integer_question("IARC", "in the range -INFINITY to -1"),
          {shown(236)},
          coefficient_question("FB", Blank::kDefaultToZero),
          {shown(240), kYesNo, shown(241), kYesNo, shown(248), "      Replace U for postprocessing?"},
          element_question("UPRINT(1) =", Blank::kDefault),
          {"      Replace A for postprocessing?"},
          element_question("APRINT(1) =", Blank::kDefault),
          {"      Replace B for postprocessing?"},
          element_question("BPRINT(1) =", Blank::kDefault),
          {shown(252)},
          integer_question("NX", "in the range 1 to +INFINITY"),
          integer_question("NY", "in the range 0 to +INFINITY"),
          {shown(254)},
          expression_question("XA", Blank::kDefault),
          expression_question("XB", Blank::kDefault),
          expression_question("YA", Blank::kDefault),
          expression_question("YB", Blank::kDefault),
          {shown(255), integer_prompt("in the range 0 to 5"), shown(256)},
          integer_question("IVAR", "in the range 1 to 3"),
          {shown(59)},
          title_question("TITLE", Blank::kDefault),
          {shown(255), integer_prompt("in the range 0 to 5")},
          {shown(61), kYesNo, shown(128), kYesNo, shown(411)},
      })));
}

// ---------------------------------------------------------------------------
// The region as the image of a P,Q grid, with every FORTRAN block offered.

TEST(TwoDGalerkin, MappedGridOfPAndQLinesTakesTheUsersTransformation) {
  // With the block offers accepted, this test has to answer an extra yes/no at each step. It takes
  // the block for the transformation and for arc -2 and declines the others, so both outcomes of
  // an offer are compared.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.block_offers = Session().yes_no("y");
  // The block defines r, and X and Y then use it. The map sends P from 1 to 2 and Q from 0 to pi/2
  // onto a quarter ring: P = 1.5, Q = 0 becomes (1.5, 0). The grid has 3 P lines and 2 Q lines,
  // and the last four answers number the sides P = 1, P = 2, Q = 0 and Q = pi/2.
  d.region = Session()
                 .integer("2")
                 .yes_no("y")
                 .fortran_block({"      r = p"})
                 .expressions({"r*cos(q)", "r*sin(q)"})
                 .integer("3")
                 .expressions({"1.0", "1.5", "2.0"})
                 .integer("2")
                 .expressions({"0.0", "pi/2"})
                 .expressions({"-1", "-2", "1", "2"});
  // 8 is the smallest NTF for this grid: 4 x (3-1) x (2-1). The first "n" declines the block
  // offer, and the "y" after TRIDEN switches the adaptive density on.
  d.density = Session().integer("8").yes_no("n").expression("1.0+x*x").yes_no("y").expression("");
  // One interior and one boundary integral, each with its own block offer declined before the
  // expression. Unorm can be used because pdes8z defines it for each unknown from normx and normy.
  d.integrals =
      Session().integer("1").yes_no("n").expression("2*U").integer("1").yes_no("n").expression("Unorm");
  d.coefficients = Session().yes_no("n").expressions({"", "Ux", "Uy"});
  // The offer belongs to the arc and comes after its number. Arc -2 accepts and defines u2, which
  // its own condition then uses. Arc -1 declines, so no line stands between its message and its
  // condition.
  d.fixed_arcs = Session()
                     .yes_no("y")
                     .integer("-1")
                     .yes_no("n")
                     .expression("U")
                     .yes_no("y")
                     .integer("-2")
                     .yes_no("y")
                     .fortran_block({"      u2 = 1.0"})
                     .expression("U-u2")
                     .yes_no("n");
  d.free_arcs = Session().yes_no("y").integer("1").yes_no("n").expression("").yes_no("n");
  d.output_modification = Session().yes_no("n").then(repeated("", 3));
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  const bool dbl = false;
  const std::string implicit = implicit_statement(dbl);
  // Starting from the last line of message 7 checks that the declarations follow it directly. Here
  // the X and Y grid sizes are set to 0, where a grid of X and Y lines sets those of P and Q, and
  // the boxed counts are NPGRID and NQGRID.
  EXPECT_TRUE(contains_block(
      run.main_f, concat({
                      {framed(7).back(), implicit, "      parameter (neqnmx=  99)",
                       "      parameter (ndelmx=  20)", "      parameter (nv0=0,nt0=0,nxgrid=0,nygrid=0)"},
                      count_parameter("NPGRID", "number of P-grid lines", 3),
                      count_parameter("NQGRID", "number of Q-grid lines", 2),
                      framed(25),
                  })));
  // The section runs from the INTRI comment to NTF, so it holds the whole region and nothing else.
  // PGRID(2) was answered and is assigned. Q has two lines, both of them ends, so it has no
  // interior assignment.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, triangulation_option(2)[0], "      NTF =          8"),
                         merged(concat({
                             triangulation_option(2),
                             framed(179),
                             grid_calls(dbl, "p", "q", 0),
                             grid_lines("P", "1.0", element("PGRID(2) =", "1.5"), "2.0"),
                             grid_lines("Q", "0.0", {}, "pi/2"),
                             grid_calls(dbl, "p", "q", 1),
                             framed(180),
                             element("IPARC(1) =", "-1"),
                             element("IPARC(2) =", "-2"),
                             element("IQARC(1) =", "1"),
                             element("IQARC(2) =", "2"),
                             framed(189),
                             {"      NTF =          8"},
                         }))));
  // The sides of the mapped rectangle follow the transformation.
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine tran8z(p,q,x,y)"),
                 merged(concat({
                     {"      subroutine tran8z(p,q,x,y)", implicit, kCommon, "      x = p", "      y = q"},
                     framed(178),
                     {pad("      r = p", 72)},
                     assignment("X =", "r*cos(q)"),
                     assignment("Y =", "r*sin(q)"),
                     {"      return", "      end"},
                 }))));
  // A side is traced by holding one coordinate and letting s run through the other. The side
  // numbered ip1 maps (p1, s) and the one numbered iq1 maps (s, q1), each through tran8z. The user
  // gives no curve for these sides, so a change of the transformation moves them with it.
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)"),
                 merged({"      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", implicit,
                         "      common / tdp66/ p1,pn,q1,qn,ip1,ip2,iq1,iq2", "      x = 0.0",
                         "      y = 0.0", "      if (iarc8z.eq.ip1) call tran8z(p1,s,x,y)",
                         "      if (iarc8z.eq.ip2) call tran8z(pn,s,x,y)",
                         "      if (iarc8z.eq.iq1) call tran8z(s,q1,x,y)",
                         "      if (iarc8z.eq.iq2) call tran8z(s,qn,x,y)", "      return", "      end"})));
  // program_unit() returns the routine without the two blank statements that set it apart, so
  // unit_lines() removes them from the helper's text. The declined offer for TRIDEN and SHAPE
  // leaves no line behind.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine dis8z(x,y,ktri,triden,shape)"),
                         merged(unit_lines(density_routine(dbl, kCommon, "1.0+x*x", true, "")))));
  // The block ends with the "else" directly after the boundary integral. This shows that a problem
  // without point sources writes no amplitude lines in the branch i8z = 0.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({
                                     {"                          if (i8z.eq.0) then", "      yd8z = 0.0"},
                                     framed(208),
                                     coefficient("INTEGRAL", "kint8z", 1, "yd8z", "2*U"),
                                     framed(212),
                                     coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "Unorm"),
                                     {"                          else"},
                                 }))));
  // The user's line, padded to 72 characters, stands inside the guard of arc -2, after its message
  // and before its condition. u2 is therefore set when that arc is asked for and has no part in
  // the block of arc -1.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "function fb8z(i8z,iarc8z,ktri,s,x,y,t)"),
      merged(concat({
          unit_lines(fixed_conditions_heading(dbl, kCommon)),
          fixed_arc(-1, 0, coefficient("FB", "i8z", 1, "fb8z", "U")),
          fixed_arc(-2, 0,
                    concat({{pad("      u2 = 1.0", 72)}, coefficient("FB", "i8z", 1, "fb8z", "U-u2")})),
          {"      return", "      end"},
      }))));
  // A blank GB still writes its coefficient block, and the Jacobian branch is empty because the
  // problem is linear. RETURN follows at once, so arc 1 is the last one and no model block is
  // added once a positive arc has been given.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({free_arc(1, 0, coefficient("GB", "i8z", 1, "gd8z", ""), {}),
                                                {"      return", "      end"}}))));
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({output_rectangle(dbl, "pgrid", "qgrid", {}),
                                                {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS")}}))));
  EXPECT_TRUE(contains_block(run.main_f, merged(solver_call(dbl, true))));

  // Every offer of a block this run makes, in order.
  const auto offer_after = [&](const Lines& before, const std::string& subject) {
    // The message and the offer are searched as one block, so the offer must come directly after
    // its message. Finding both somewhere in the transcript would not be enough.
    return contains_block(run.console, concat({before, block_offer(subject)}));
  };
  EXPECT_TRUE(offer_after({shown(178)}, "X and Y"));
  EXPECT_TRUE(offer_after({shown(190)}, "TRIDEN and SHAPE"));
  EXPECT_TRUE(offer_after({shown(208)}, "the integrals"));
  EXPECT_TRUE(offer_after({shown(212)}, "the boundary integrals"));
  EXPECT_TRUE(offer_after({shown(223)}, "these coefficients"));
  EXPECT_TRUE(offer_after({shown(236)}, "the boundary conditions (on this arc only)"));
  EXPECT_TRUE(offer_after({shown(243)}, "the boundary conditions (on this arc only)"));
  EXPECT_TRUE(offer_after({shown(248)}, "these variables"));
  // The eight checks above cannot see repetitions. The offer after message 236 is made twice, for
  // arcs -1 and -2, which gives 7 + 2 = 9. The line at index 1 of an offer is counted because its
  // text is the same for every subject.
  EXPECT_EQ(count_lines(run.console, block_offer("")[1]), 9u);
}

// ---------------------------------------------------------------------------
// An initial triangulation given vertex by vertex, with curved arcs.

TEST(TwoDGalerkin, TrianglesWithCurvedArcsByParametrizationAndByPoints) {
  // The region is given by hand here, so the checks cover three things: the counts with their
  // lower limits, the entries left blank, and both ways of describing a curved arc.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  // The vertices are (0,0), (1,0), (default,1) and (0,1). Each triangle takes three vertex numbers
  // and one arc number: 1 2 3 on arc -1, 1 3 4 on arc 5, and 2 4 3 with a blank. Two curved arcs
  // follow, arc 5 by formulas and arc -20000 by points.
  d.region = Session()
                 .integer("3")
                 .integer("3")  // NV0 below 4
                 .integer("4")
                 .expressions({"0.0", "0.0", "1.0", "0.0", "", "1.0", "0.0", "1.0"})
                 .integer("2")  // NT0 below 3
                 .integer("3")
                 .expressions({"1", "2", "3", "-1", "1", "3", "4", "5", "2", "4", "3", ""})
                 .yes_no("y")
                 .integer("5")
                 .yes_no("y")
                 .expressions({"0.0", "pi/2", "cos(s)", "sin(s)"})
                 .yes_no("y")
                 .integer("-20000")  // no range at all
                 .yes_no("n")
                 .integer("1")  // NPTS below 2
                 .integer("2")
                 .expressions({"0.0", "1.0", "1.0", "0.0"})
                 .yes_no("n");
  // At least NT0 = 3 triangles, and no upper limit.
  d.density = Session().integer("2").integer("20000").expression("").yes_no("n").expression("");
  // NTF = 2 is refused because the limit is now the number of triangles given, 3, and not a
  // product of grid lines. 20000 shows that a large value passes.
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  const bool dbl = false;
  EXPECT_TRUE(contains_block(
      run.main_f,
      concat({
          {"      parameter (ndelmx=  20)", "      parameter (nxgrid=0,nygrid=0,npgrid=0,nqgrid=0)"},
          count_parameter("NV0", "number of vertices in initial triangulation", 4),
          count_parameter("NT0", "number of triangles in initial triangulation", 3),
          framed(25),
      })));
  // An empty comment line that the program writes before each vertex, each triangle and each point
  // of a curve. The console shows two empty lines at the same places.
  const std::string separator = comment("");
  // Blank answers leave gaps in the assignments: VXY(1,3) and IARC(3) are absent, and the values
  // set before them stand. The first library call precedes the entries and the last one follows
  // them all, since it is handed the finished arrays.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, triangulation_option(3)[0], "      NTF =      20000"),
                         merged(concat({
                             triangulation_option(3),
                             framed(181),
                             {"      call  tdpwx(vxy,2*nv0,0)", separator},
                             matrix_element("VXY(1,1) =", "0.0"),
                             matrix_element("VXY(2,1) =", "0.0"),
                             {separator},
                             matrix_element("VXY(1,2) =", "1.0"),
                             matrix_element("VXY(2,2) =", "0.0"),
                             {separator},
                             matrix_element("VXY(2,3) =", "1.0"),
                             {separator},
                             matrix_element("VXY(1,4) =", "0.0"),
                             matrix_element("VXY(2,4) =", "1.0"),
                             framed(182),
                             {separator},
                             matrix_element("IABC(1,1) =", "1"),
                             matrix_element("IABC(2,1) =", "2"),
                             matrix_element("IABC(3,1) =", "3"),
                             element("IARC(1) =", "-1"),
                             {separator},
                             matrix_element("IABC(1,2) =", "1"),
                             matrix_element("IABC(2,2) =", "3"),
                             matrix_element("IABC(3,2) =", "4"),
                             element("IARC(2) =", "5"),
                             {separator},
                             matrix_element("IABC(1,3) =", "2"),
                             matrix_element("IABC(2,3) =", "4"),
                             matrix_element("IABC(3,3) =", "3"),
                             {"      call  tdpu(vxy,nv0,iabc,iarc,nt0)"},
                             framed(189),
                             {"      NTF =      20000"},
                         }))));
  // The two descriptions differ in how they use i8z. By formulas, i8z = 0 yields the limits S0 and
  // SF and any other value yields X and Y. By points, work is done for i8z = 1 alone. Each point
  // is a column of PXY, so column 1 is (0,1) and column 2 is (1,0). The 1000 columns match the
  // upper limit of NPTS.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)"),
      merged(concat({
          {"      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", implicit_statement(dbl),
           "      dimension pxy(2,1000)", kCommon, "      x = 0.0", "      y = 0.0"},
          framed(184),
          {"      IARC =          5", kArcGuard},
          framed(186),
          {"           if (i8z.eq.0) then"},
          assignment("S0 =", "0.0"),
          assignment("SF =", "pi/2"),
          {"           else"},
          assignment("X =", "cos(s)"),
          assignment("Y =", "sin(s)"),
          {"           endif", kArcEnd},
          framed(184),
          {"      IARC =     -20000", kArcGuard},
          framed(187),
          {"           if (i8z.eq.1) then", "      NPTS =          2", separator},
          matrix_element("PXY(1,1) =", "0.0"),
          matrix_element("PXY(2,1) =", "1.0"),
          {separator},
          matrix_element("PXY(1,2) =", "1.0"),
          matrix_element("PXY(2,2) =", "0.0"),
          {"      call  tdpw(npts, pxy, s, x, y)", "           endif", kArcEnd, "      return", "      end"},
      }))));
  // The identity transformation goes before xy8z, as with a grid of X and Y lines.
  EXPECT_TRUE(contains_block(run.main_f, merged(identity_transformation(dbl))));
  // The solver and the output rectangle take the x,y names for a hand-made triangulation too,
  // although NXGRID and NYGRID are 0 in that program. The p,q names belong to the mapped grid
  // alone.
  EXPECT_TRUE(contains_block(run.main_f, merged(solver_call(dbl, false))));
  EXPECT_TRUE(contains_block(run.main_f, merged(output_rectangle(dbl, "xgrid", "ygrid", {}))));

  // A refused count is checked together with its question, so the limit shown in the prompt and
  // the limit that is enforced must agree: 4 for NV0 and 3 for NT0.
  EXPECT_TRUE(contains_block(run.console, concat({integer_question("NV0", "in the range 4 to +INFINITY"),
                                                  {refused_integer("in the range 4 to +INFINITY")}})));
  EXPECT_TRUE(contains_block(run.console, concat({integer_question("NT0", "in the range 3 to +INFINITY"),
                                                  {refused_integer("in the range 3 to +INFINITY")}})));
  // The two empty lines before VXY(1,3) mark the start of vertex 3. The element offers a default,
  // which is why the session may leave it blank.
  EXPECT_TRUE(contains_block(run.console,
                             concat({{"", ""}, matrix_element_question("VXY(1,3) =", Blank::kDefault)})));
  // After the arc number comes the choice of method, and "y" leads to message 186 and the
  // formulas. S0 and SF have defaults, but X and Y refuse a blank here, where no block was
  // offered.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(183), kYesNo, shown(184)},
                                                  integer_question("IARC", ""),
                                                  {shown(185), kYesNo, shown(186)},
                                                  expression_question("S0", Blank::kDefault),
                                                  expression_question("SF", Blank::kDefault),
                                                  expression_question("X", Blank::kRefused),
                                                  expression_question("Y", Blank::kRefused),
                                                  {shown(188), kYesNo, shown(184)}})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(185), kYesNo, shown(187)},
                                                  integer_question("NPTS", "in the range 2 to 1000"),
                                                  {refused_integer("in the range 2 to 1000"), "", ""},
                                                  matrix_element_question("PXY(1,1) =", Blank::kRefused)})));
  // The lower limit in this prompt repeats the NT0 answer. With another number of triangles both
  // the limit and the refused value in the session would have to change.
  EXPECT_TRUE(
      contains_block(run.console, concat({{shown(189)},
                                          integer_question("NTF", "in the range 3 to +INFINITY"),
                                          {refused_integer("in the range 3 to +INFINITY"), shown(190)}})));
}

// Each curved arc offers a block of its own, copied inside the arc's branch.
TEST(TwoDGalerkin, CurvedArcsOfferBlocksOfTheirOwn) {
  // The geometry is left at its defaults: 8 blanks for four vertices and 12 for three triangles
  // with three corners and an arc each. What the test needs is two curved arcs, one by formulas
  // that accepts its block and one by points that declines.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.block_offers = Session().yes_no("y");
  d.region = Session()
                 .integer("3")
                 .integer("4")
                 .then(repeated("", 8))
                 .integer("3")
                 .then(repeated("", 12))
                 .yes_no("y")
                 .integer("1")
                 .yes_no("y")
                 .yes_no("y")
                 .fortran_block({"      r = 2.0"})
                 .expressions({"", "", "r*cos(s)", "r*sin(s)"})
                 .yes_no("y")
                 .integer("2")
                 .yes_no("n")
                 .yes_no("n")
                 .integer("2")
                 .expressions({"0.0", "0.0", "1.0", "1.0"})
                 .yes_no("n");
  // NTF = 3 equals the number of triangles and is the least allowed. The "n" after it declines the
  // offer for TRIDEN and SHAPE. The next two members add the same extra answer at their own steps.
  d.density = Session().integer("3").yes_no("n").expression("").yes_no("n").expression("");
  d.output_modification = Session().yes_no("n").then(repeated("", 3));
  d.fixed_arcs = Session().yes_no("y").integer("-1").yes_no("n").expression("U").yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());
  // The user's line stands before the test on i8z, so r is set for both branches and could serve
  // S0 and SF as well as X and Y. S0 and SF were left blank, so "else" follows the IF at once.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      IARC =          1", kArcGuard},
                     framed(186),
                     {pad("      r = 2.0", 72), "           if (i8z.eq.0) then", "           else"},
                     assignment("X =", "r*cos(s)")}))));
  // The declined offer leaves nothing between message 187 and the test on i8z. It also shows that
  // the line r = 2.0 of arc 1 is not carried over to arc 2.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      IARC =          2", kArcGuard},
                                                        framed(187),
                                                        {"           if (i8z.eq.1) then"}}))));
  EXPECT_TRUE(contains_block(
      run.console,
      concat({{shown(186)}, block_offer("S0,SF,X(S) and Y(S) (on this arc only)"), kFortranBlockHeader})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(187)},
                                                  block_offer("PXY (on this arc only)"),
                                                  integer_question("NPTS", "in the range 2 to 1000")})));
}

// Without curved arcs xy8z keeps only its defaults.
TEST(TwoDGalerkin, TrianglesWithStraightArcsOnlyLeaveXy8zEmpty) {
  // One "n" to message 183 ends the region. The declaration of pxy stays in the routine although
  // no curve uses it, and both x and y keep 0.0.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.region = Session()
                 .integer("3")
                 .integer("4")
                 .then(repeated("", 8))
                 .integer("3")
                 .then(repeated("", 12))
                 .yes_no("n");
  d.density = Session().integer("3").expression("").yes_no("n").expression("");
  const DriverRun run = run_complete(sandbox, d.session());
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)"),
                         merged({"      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", implicit_statement(false),
                                 "      dimension pxy(2,1000)", kCommon, "      x = 0.0", "      y = 0.0",
                                 "      return", "      end"})));
  // Message 189 follows the yes/no directly, so no arc number is asked once curved arcs are
  // declined.
  EXPECT_TRUE(contains(run.console, shown(183) + "\n" + kYesNo + "\n" + shown(189) + "\n"));
}

// ---------------------------------------------------------------------------
// A nonlinear system of two equations.

// Without finite differences every derivative of F, A and B by U, Ux and Uy
// of each unknown is asked in pdes8z (36 for two unknowns), and every
// derivative of GB on a positive arc (12); the negative arcs get the model.
TEST(TwoDGalerkin, SteadyNonlinearSystemAsksEveryJacobianEntry) {
  // The run takes the longest path of a steady problem: two unknowns, derivatives for the
  // equations and for an arc, initial values, and a restart on another grid.
  DriverSandbox sandbox(numbered_catalog());
  // Entries are named by coefficient and unknown, and those not listed are answered with a blank.
  // The values fit the coefficients: F1 = U*U gives 2*U by U, and F2 = U*V gives V by U and U by
  // V. The same table supplies the answers, the questions and the generated text.
  const JacobianTable pde{kPdeTerms,
                          {"U", "V"},
                          "yd8z",
                          {{"F1.U", "2*U"},
                           {"A1.Ux", "1.0"},
                           {"B1.Uy", "1.0"},
                           {"F2.V", "U"},
                           {"F2.U", "V"},
                           {"A2.Vx", "1.0"},
                           {"B2.Vy", "1.0"}}};
  // The conditions on arc 1 are GB1 = Ux and GB2 = Vy, so the derivative of the first by Ux and of
  // the second by Vy are 1.0, and the other ten answers stay blank.
  const JacobianTable arc{kBoundaryTerms, {"U", "V"}, "gd8z", {{"GB1.Ux", "1.0"}, {"GB2.Vy", "1.0"}}};
  Dialogue d;
  // The "n" makes the problem nonlinear, and the blank keeps the NSTEPS of 15 that a steady
  // nonlinear problem starts with. A linear one is fixed at 1 step and does not ask.
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.symmetry = Session().yes_no("n");
  d.fdiff = Session().yes_no("n");
  d.coefficients = Session().yes_no("n").expressions({"U*U", "Ux", "Uy", "U*V", "Vx", "Vy"});
  d.jacobian = pde.session();
  // U0 is blank and V0 is 1.0. The two yes/no answers are the restart and then the grid: "y" sets
  // RESTRT to .TRUE. and "n" sets GRIDID to .FALSE. The second is asked because the first was
  // accepted.
  d.initial_values = Session().expressions({"", "1.0"}).yes_no("y").yes_no("n");
  d.fixed_arcs = Session().yes_no("n");
  // The derivatives belong to the arc and come after all of its conditions, before the question
  // whether another arc follows. A second arc would need twelve more derivative answers of its
  // own.
  d.free_arcs = Session().yes_no("y").integer("1").expressions({"Ux", "Vy"}).then(arc.session()).yes_no("n");
  d.output_modification = repeated("", 6);
  // No plots against T in a steady problem: S = 3 is refused.
  d.menu = Session()
               .integer("5")
               .integer("4")
               .integer("3")
               .integer("2")
               .integer("1")
               .expression("0.5")
               .expressions({"", ""})
               .title("")
               .then(stress_option(Session()))
               .integer("0");
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  const bool dbl = false;
  // The whole routine is compared, so the place of the Jacobian is fixed as well: the values of
  // all equations come first and the derivatives after them. A system takes message 224 where one
  // equation takes 223.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,idel8z,jdel8z,x,y,ktri,t)"),
      merged(concat({
          pde_heading(dbl, 0, kCommon, {"U", "V"}),
          default_integrals(1),
          {"                          else"},
          framed(224),
          pde_coefficient_branches(
              concat({coefficients_of(1, 2, "U*U", "Ux", "Uy"), coefficients_of(2, 2, "U*V", "Vx", "Vy")}),
              pde.expected()),
      }))));
  // Nine rows of kPdeTerms times 2 equations times 2 unknowns make 36 entries, and each entry is
  // three lines in the program. The check guards the expected text itself, which would otherwise
  // shrink unnoticed with the table.
  EXPECT_EQ(pde.expected().size(), 36u * 3);
  // The question for B2 before and message 232 after enclose the derivatives, so none is asked
  // beyond the table and nothing else comes between.
  EXPECT_TRUE(contains_block(
      run.console,
      concat({coefficient_question("B2", Blank::kDefaultToZero), pde.questions(), {shown(232)}})));

  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,y,ktri,t0)"),
                         merged(concat({
                             unit_lines(initial_value_heading(dbl, kCommon, false)),
                             framed(232),
                             coefficient("U0", "i8z", 1, "u8z", ""),
                             coefficient("V0", "i8z", 2, "u8z", "1.0"),
                             {"      return", "      end"},
                         }))));

  // These are the blocks for blank conditions. Inside model_arc() they serve as a pattern, since
  // the session gives no negative arc.
  const Lines fixed_models =
      concat({coefficient("FB1", "i8z", 1, "fb8z", ""), coefficient("FB2", "i8z", 2, "fb8z", "")});
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({fixed_conditions_heading(dbl, kCommon),
                                                        model_arc("NEGATIVE", 237, fixed_models),
                                                        {"      return", "      end"}}))));
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({free_conditions_heading(dbl, kCommon, {"U", "V"}),
                                                free_arc(1, 1,
                                                         concat({coefficient("GB1", "i8z", 1, "gd8z", "Ux"),
                                                                 coefficient("GB2", "i8z", 2, "gd8z", "Vy")}),
                                                         arc.expected()),
                                                {"      return", "      end"}}))));
  // Three rows of kBoundaryTerms times 2 equations times 2 unknowns make 12 entries of three lines
  // each.
  EXPECT_EQ(arc.expected().size(), 12u * 3);
  EXPECT_TRUE(contains_block(
      run.console,
      concat({coefficient_question("GB2", Blank::kDefaultToZero), arc.questions(), {shown(247)}})));

  // The restart choices and the jump that the user may activate.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({kSteadyStateHead,
                                                        framed(24),
                                                        {"      NSTEPS = 15"},
                                                        framed(201),
                                                        {"      SYMM = .FALSE."},
                                                        framed(27),
                                                        {"      FDIFF = .FALSE."},
                                                        integral_counts(0, 0),
                                                        {"      ndel = 0"},
                                                        framed(48),
                                                        {"      RESTRT = .TRUE."},
                                                        framed(97),
                                                        {"      GRIDID = .FALSE."},
                                                        framed(254)}))));
  // The jump is written as a comment for the user to activate. A nonlinear steady problem tests
  // NCON8Z, and an eigenvalue problem has ECON8Z at the same place. It stands after the workspace
  // is released, so an activated jump would not leave the arrays allocated for the next turn of
  // the problem loop.
  EXPECT_TRUE(
      contains_block(run.main_f, merged({"      deallocate (iwrk8z,rwrk8z)",
                                         comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                         "C      IF (.NOT.NCON8Z) GO TO 78755",
                                         comment("   *******read from restart file to array ures8z")})));

  // A cross-section along Y at one X, then the stress field of U and V.
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, comment("   *******1D CROSS-SECTION PLOTS"), "78758 continue"),
                 merged(concat({
                     {comment("   *******1D CROSS-SECTION PLOTS")},
                     framed(257),
                     {"      IVAR =          4", comment("   Y IS VARIABLE"), "      ics8z = 2"},
                     framed(270),
                     {"      NXVALS =          1"},
                     element("XCROSS(1) =", "0.5"),
                     kAllSavedSets,
                     {comment(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"},
                     framed(126),
                     {"      UMIN = 0.0", "      UMAX = 0.0"},
                     title_lines(""),
                     saved_set_loop(dbl, 78757),
                     {"      do 78756 ixv8z=1,nxvals", "      call  tdpzx(xcross(ixv8z),xa,xb,nx,ix8z)",
                      "      call  tdplp(ics8z,ivar,tout8z,nsave,xout8z,yout8z,inrg8z,nx,ny,uou",
                      "     &t,neqn,title,umin,umax,ix8z,jy8z,is8z)", "78756 continue", "78757 continue",
                      comment("   *******STRESS FIELD PLOT")},
                     stress_field_plot(dbl, kAllSavedSets, 78758),
                 }))));
  // The range 0 to 6 shows that the stress plot is offered to a system of two. For a steady
  // problem the axis choice stops at 2, so the 3 is refused and the 2 after it leads to message
  // 270, which asks for the X values.
  EXPECT_TRUE(
      contains_block(run.console, concat({{shown(255), integer_prompt("in the range 0 to 6"), shown(257)},
                                          integer_question("IVAR", "in the range 1 to 6"),
                                          {shown(268), integer_prompt("in the range 1 to 2"),
                                           refused_integer("in the range 1 to 2"), shown(270)}})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(272)},
                                                  integer_question("IVAR11", "in the range 1 to 6"),
                                                  integer_question("IVAR22", "in the range 1 to 6"),
                                                  integer_question("IVAR12", "in the range 1 to 6")})));
  // The names of the coefficients carry the equation's number.
  EXPECT_TRUE(contains_block(run.console, concat({{"      Replace V for postprocessing?"},
                                                  element_question("UPRINT(2) =", Blank::kDefault),
                                                  {"      Replace A2 for postprocessing?"},
                                                  element_question("APRINT(2) =", Blank::kDefault),
                                                  {"      Replace B2 for postprocessing?"},
                                                  element_question("BPRINT(2) =", Blank::kDefault)})));
  EXPECT_TRUE(contains_block(run.main_f, merged(output_modification_heading(dbl, kCommon, {"U", "V"}, 1))));
}

// A nonlinear problem without positive arcs writes the Jacobian of the
// model block commented out, without a question.
TEST(TwoDGalerkin, ModelBlockOfPositiveArcsHoldsTheJacobianAsModels) {
  // Both tables are left without entries. The first one answers nine derivative questions with
  // blanks. The second one is used for its expected text alone and must put no question to the
  // user.
  DriverSandbox sandbox(numbered_catalog());
  const JacobianTable pde{kPdeTerms, {"U"}, "yd8z", {}};
  const JacobianTable models{kBoundaryTerms, {"U"}, "gd8z", {}};
  Dialogue d;
  d.problem = Session().integer("1").yes_no("n").expression("5");
  d.fdiff = Session().yes_no("n");
  d.jacobian = pde.session();
  d.initial_values = Session().expression("").yes_no("n");
  d.free_arcs = Session().yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());
  // expected(false) gives the Jacobian lines in the form a model block uses, and they sit in the
  // "else" branch of gb8z. For a linear problem the same branch of the model is empty.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,ktri,s,x,y,t)"),
                         merged(concat({unit_lines(free_conditions_heading(false, kCommon, {"U"})),
                                        model_arc("POSITIVE", 243,
                                                  free_branches(coefficient("GB", "i8z", 1, "gd8z", ""),
                                                                models.expected(false))),
                                        {"      return", "      end"}}))));
  // The console must not name a derivative of GB, although the program contains those lines. This
  // separates text that is written from questions that are asked.
  EXPECT_FALSE(contains(run.console, "GB.U"));
  // No restart: the comment on GRIDID.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({framed(48),
                     {"      RESTRT = .FALSE.",
                      comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                      "      GRIDID = .TRUE."}}))));
}

// ---------------------------------------------------------------------------
// Time-dependent problems.

// The time-dependent branch of a linear problem with fixed steps, as this
// generator writes it: LINEAR is not written.
Lines fixed_step_linear_set_up(const std::string& tf, const std::string& nsteps) {
  // T0 keeps 0.0 and gets no second assignment, while TF and NSTEPS are given. For TF = 1.0 and
  // NSTEPS = 10 the generated step is dt = (1.0-0.0)/10 = 0.1. The max() in that line keeps the
  // division defined when NSTEPS is 0. TOLER(1) is written even though ADAPT is .FALSE.
  return concat({{comment("   *******TIME-DEPENDENT PROBLEM"), "      itype = 2"},
                 framed(17),
                 {"      T0 = 0.0"},
                 assignment("TF =", tf),
                 framed(19),
                 {"      ADAPT = .FALSE.", "      TOLER(1) = 0.01"},
                 framed(20),
                 {"      NOUPDT = .FALSE."},
                 framed(22),
                 assignment("NSTEPS =", nsteps),
                 {"      dt = (tf-t0)/max(nsteps,1)"},
                 framed(65),
                 {"      CRANKN = .FALSE."}});
}

// Two point sources in a system of two equations: their positions in the
// main program, each after a separator; their amplitudes in pdes8z, source
// fastest, a separator before each equation's group; the coefficients C.
TEST(TwoDGalerkin, TimeDependentSystemWithPointSources) {
  // Two sources and two equations are the smallest case that tells the two orders of the
  // amplitudes apart. With one of either, a swapped index would go unnoticed.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.problem = Session().time_dependent_problem({.linear = true, .nsteps = "10"});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // The positions come in pairs, (0.5,0.5) and (0.25,0.75), and then the amplitudes: 1.0 and 2.0
  // are sources 1 and 2 in equation 1, and 3.0 and 4.0 the same sources in equation 2. The first
  // index of DELAMP is the source.
  d.point_sources = Session()
                        .yes_no("y")
                        .integer("2")
                        .expressions({"0.5", "0.5", "0.25", "0.75"})
                        .expressions({"1.0", "2.0", "3.0", "4.0"});
  // After the declined offer come five answers per equation: its row of C, then F, A and B. With
  // C(1,1) = C(2,2) = 1.0 and the other two blank, each equation holds the time derivative of its
  // own unknown.
  d.coefficients = Session().yes_no("n").expressions({"1.0", "", "", "Ux", "Uy", "", "1.0", "", "Vx", "Vy"});
  d.initial_values = Session().expressions({"sin(x)", ""}).yes_no("n");
  d.fixed_arcs = Session().yes_no("y").integer("-1").expressions({"U", "V"}).yes_no("n");
  d.output_modification = repeated("", 6);
  d.nsave = Session().integer("5");
  // The three answers for the saved sets are ISET1, ISET2 and ISINC. The first two are blank and
  // keep 0 and NSAVE, and the 2 makes the table take every second solution.
  d.menu = tabular_option("1", Session().expressions({"", "", "2"}), "").integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  const bool dbl = false;
  const std::string separator = comment("");
  // NSAVE is asked and declared after message 53. The common block with pi follows it directly, as
  // it follows the fixed NSAVE = 1 in the other kinds of problem.
  EXPECT_TRUE(contains_block(run.main_f,
                             concat({{parameter("NY", 4)}, framed(53), {parameter("NSAVE", 5), kCommon}})));
  EXPECT_TRUE(same_lines(
      merged_section(run.main_f, comment("   *******TIME-DEPENDENT PROBLEM"), "      GRIDID = .TRUE."),
      merged(concat({
          fixed_step_linear_set_up("1.0", "10"),
          framed(205),
          {"      SYMM = .TRUE.", "      FDIFF = .FALSE."},
          integral_counts(0, 0),
          framed(217),
          {"      NDEL =          2", separator},
          element("XD0(1) =", "0.5"),
          element("YD0(1) =", "0.5"),
          {separator},
          element("XD0(2) =", "0.25"),
          element("YD0(2) =", "0.75"),
          framed(48),
          {"      RESTRT = .FALSE.",
           comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
           "      GRIDID = .TRUE."},
      }))));
  // A time-dependent problem saves NSAVE solutions and sets no NOUT.
  EXPECT_FALSE(contains(run.main_f, "NOUT = NSTEPS"));

  // The amplitudes are set in the branch i8z = 0 under a test that kint8z is 0, which separates
  // them from the integrals numbered 1 and -1. The test values of C are -(100*i + j), so C(1,2) is
  // -102 and C(2,1) is -201, clear of the positive numbers of F, A and B.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,idel8z,jdel8z,x,y,ktri,t)"),
      merged(concat({
          pde_heading(dbl, 0, kCommon, {"U", "V"}),
          default_integrals(1),
          {"                if (kint8z.eq.0) then"},
          framed(218),
          {separator},
          matrix_element("DELAMP(1,1) =", "1.0"),
          matrix_element("DELAMP(2,1) =", "2.0"),
          {separator},
          matrix_element("DELAMP(1,2) =", "3.0"),
          matrix_element("DELAMP(2,2) =", "4.0"),
          {"      yd8z = delamp(idel8z,jdel8z)", "                endif", "                          else"},
          framed(228),
          pde_coefficient_branches(
              concat({coefficient("C(1,1)", "i8z", -101, "yd8z", "1.0"),
                      coefficient("C(1,2)", "i8z", -102, "yd8z", ""), coefficients_of(1, 2, "", "Ux", "Uy"),
                      coefficient("C(2,1)", "i8z", -201, "yd8z", ""),
                      coefficient("C(2,2)", "i8z", -202, "yd8z", "1.0"),
                      coefficients_of(2, 2, "", "Vx", "Vy")}),
              {}),
      }))));
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,y,ktri,t0)"),
                         merged(concat({unit_lines(initial_value_heading(dbl, kCommon, false)),
                                        framed(233),
                                        coefficient("U0", "i8z", 1, "u8z", "sin(x)"),
                                        coefficient("V0", "i8z", 2, "u8z", ""),
                                        {"      return", "      end"}}))));
  // The block of arc -1 holds both conditions, numbered 1 and 2 in i8z. The group of 1 turns
  // message 236 into 237.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(fixed_arc(-1, 1,
                                                  concat({coefficient("FB1", "i8z", 1, "fb8z", "U"),
                                                          coefficient("FB2", "i8z", 2, "fb8z", "V")})))));
  // The saved solutions a table covers are asked.
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, comment("   *******TABULAR OUTPUT"), "78756 continue"),
                 merged(concat({{comment("   *******TABULAR OUTPUT")},
                                output_variable(257, 1),
                                framed(123),
                                {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"},
                                assignment("ISINC =", "2"),
                                title_lines(""),
                                saved_set_loop(dbl, 78756),
                                {"      call  tdpr(xout8z,yout8z,uout(0,0,ivara8z,ivarb8z,is8z),npts8z,inr",
                                 "     &g8z,title,tout8z(is8z))", "78756 continue"}}))));

  // The two empty lines come before each source and again before each equation's group of
  // amplitudes, matching the separators in the program. All these elements refuse a blank, so the
  // session has to give every one of them.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(216), kYesNo, shown(217)},
                                                  integer_question("NDEL", "in the range 1 to 20"),
                                                  {"", ""},
                                                  element_question("XD0(1) =", Blank::kRefused),
                                                  element_question("YD0(1) =", Blank::kRefused),
                                                  {"", ""},
                                                  element_question("XD0(2) =", Blank::kRefused),
                                                  element_question("YD0(2) =", Blank::kRefused),
                                                  {shown(218), "", ""},
                                                  matrix_element_question("DELAMP(1,1) =", Blank::kRefused),
                                                  matrix_element_question("DELAMP(2,1) =", Blank::kRefused),
                                                  {"", ""},
                                                  matrix_element_question("DELAMP(1,2) =", Blank::kRefused),
                                                  matrix_element_question("DELAMP(2,2) =", Blank::kRefused),
                                                  {shown(228)}})));
  // The row C(1,1), C(1,2) is asked before F1. The questions run equation by equation, and not all
  // of C first.
  EXPECT_TRUE(contains_block(run.console, concat({block_offer("these coefficients"),
                                                  coefficient_question("C(1,1)", Blank::kDefaultToZero),
                                                  coefficient_question("C(1,2)", Blank::kDefaultToZero),
                                                  coefficient_question("F1", Blank::kDefaultToZero)})));
  EXPECT_TRUE(contains_block(
      run.console, concat({{shown(53)}, integer_question("NSAVE", "in the range 1 to +INFINITY")})));
}

// The problem-type dialogue: message 18 shown only, LINEAR never written.
struct ProblemTypeCase {
  // Used by CaseName() for the last part of the test's name, so it should be unique in the suite
  // and hold letters, digits and underscores, as googletest requires.
  const char* name;
  Session answers;  // from the problem kind to the Crank-Nicolson question
  // Must be empty for a linear problem. An answer to a question that is not asked would be taken
  // by the next one.
  Session fdiff;    // asked for a nonlinear problem
  Lines expected;   // the main program from IDEG to FDIFF
};

// Each case builds its answers and its expected text from the same TimeDependentProblem, so the
// two cannot drift apart. One case is linear with adaptive steps and the other nonlinear with
// fixed steps, Crank-Nicolson and finite differences.
std::vector<ProblemTypeCase> problem_type_cases() {
  const TimeDependentProblem adaptive = {.linear = true, .adaptive = true, .toler = "0.001", .nsteps = "50"};
  const TimeDependentProblem fixed_nonlinear = {
      .t0 = "1.0", .tf = "2.0", .linear = false, .crank_nicolson = true};
  // The expected lines run from IDEG to FDIFF, across the set-up and the symmetry answer. A linear
  // problem adds just the fixed FDIFF = .FALSE., while a nonlinear one has message 27 before its
  // answered value.
  const auto expected = [](const TimeDependentProblem& problem, const Lines& fdiff) {
    return concat({{"      IDEG =          1"},
                   time_dependent_set_up(problem, 65, false, false),
                   framed(204),
                   {"      SYMM = .TRUE."},
                   fdiff});
  };
  return {
      {.name = "AdaptiveLinear",
       .answers = Session().time_dependent_problem(adaptive),
       .fdiff = Session(),
       .expected = expected(adaptive, {"      FDIFF = .FALSE."})},
      {.name = "FixedStepsNonlinearByFiniteDifferences",
       .answers = Session().time_dependent_problem(fixed_nonlinear),
       .fdiff = Session().yes_no("y"),
       .expected = expected(fixed_nonlinear, concat({framed(27), {"      FDIFF = .TRUE."}}))},
  };
}

// The fixture holds no state. It exists so that the suite can be instantiated over
// ProblemTypeCase, and each run creates its own sandbox.
class TwoDGalerkinProblemType : public ::testing::TestWithParam<ProblemTypeCase> {};

// A problem with FDIFF, or a linear one, has an empty Jacobian branch.
TEST_P(TwoDGalerkinProblemType, WritesTheSetUpWithoutLinear) {
  const ProblemTypeCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.problem = c.answers;
  d.fdiff = c.fdiff;
  // The first expression is C, which a time-dependent problem asks before F. The default
  // `coefficients` has no place for it, so the member is replaced for both cases.
  d.coefficients = Session().yes_no("n").expressions({"1.0", "", "Ux", "Uy"});
  d.initial_values = Session().expression("").yes_no("n");
  d.nsave = Session().integer("2");
  const DriverRun run = run_complete(sandbox, d.session());
  EXPECT_TRUE(contains_block(run.main_f, merged(c.expected)));
  // Two absences are checked: no assignment of LINEAR and no copy of message 18. The answer about
  // linearity steers the dialogue and leaves its mark through FDIFF and the Jacobian.
  EXPECT_FALSE(contains(run.main_f, "LINEAR"));
  EXPECT_FALSE(contains_block(run.main_f, merged(framed(18))));
  // Both cases expect the empty Jacobian, for different reasons: one problem is linear, and the
  // other leaves the derivatives to finite differences.
  EXPECT_TRUE(contains_block(
      run.main_f, merged(pde_coefficient_branches(concat({coefficient("C", "i8z", -101, "yd8z", "1.0"),
                                                          coefficients_of(1, 1, "", "Ux", "Uy")}),
                                                  {}))));
  EXPECT_FALSE(contains(run.console, "(Press [RETURN] to default, if"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TwoDGalerkinProblemType, ::testing::ValuesIn(problem_type_cases()),
                         CaseName());

// A real eigenvalue of one equation: its estimate EV0R only, a scalar RHO
// and no RHO array.
TEST(TwoDGalerkin, RealEigenvalueOfOneEquationAsksAScalarRho) {
  // One equation is the special case for RHO: NEQN is declared, but RHO is neither dimensioned nor
  // indexed. The test for a system below covers the array form.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  // Kind 3 shows a message and waits for a key, which pause() answers. The "n" keeps the
  // eigenvalue real, so one estimate is asked. 20.0 is EV0R and 40 is NSTEPS.
  d.problem = Session().integer("3").pause().yes_no("n").expressions({"20.0", "40"});
  d.point_sources = Session();
  d.coefficients = Session().yes_no("n").expressions({"", "Ux", "Uy", "1.0"});
  d.initial_values = Session().expression("").yes_no("n");
  d.fixed_arcs = Session();
  const DriverRun run = run_complete(sandbox, d.session());
  // Each default is written before the answer: EV0R is 0.0 and then 20.0, NSTEPS is 25 and then
  // 40. Message 14 belongs to the real estimate, and the complex one has message 15 and a second
  // value EV0I.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      noupdt = .true."},
                                                        framed(13),
                                                        {"      EVCMPX = .FALSE."},
                                                        framed(14),
                                                        {"      EV0R = 0.0"},
                                                        assignment("EV0R =", "20.0"),
                                                        framed(16),
                                                        {"      NSTEPS = 25"},
                                                        assignment("NSTEPS =", "40"),
                                                        framed(196),
                                                        {"      SYMM = .TRUE."}}))));
  // The scalar RHO is set after F, A and B, and the library call follows it. That call receives
  // yd8z and rho, so it has to come after both have been assigned.
  EXPECT_TRUE(contains_block(run.main_f, merged(pde_coefficient_branches(
                                             concat({coefficients_of(1, 1, "", "Ux", "Uy"),
                                                     {comment(std::string(45, ' ') + "RHO DEFINED")},
                                                     assignment("RHO =", "1.0"),
                                                     {"      call  tdpza (yd8z,i8z,uu8z,un8z,rho,3,neqn)"}}),
                                             {}))));
  EXPECT_TRUE(contains_block(run.main_f, merged(pde_heading(false, 1, kCommon, {"U"}))));
  EXPECT_FALSE(contains(run.main_f, "dimension rho"));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(219)},
                                                  block_offer("these coefficients"),
                                                  coefficient_question("F", Blank::kDefaultToZero)})));
  // RHO is asked after B in the short form with a bar, and message 231 for the initial values
  // follows. Nothing about fixed arcs or sources belongs between these steps.
  EXPECT_TRUE(contains_block(run.console, concat({coefficient_question("B", Blank::kDefaultToZero),
                                                  {"  RHO =", kExpressionBar, shown(231)}})));
}

// ---------------------------------------------------------------------------
// Eigenvalue problems.

// No point sources are asked, RHO follows each equation's coefficients, the
// initial values keep the library's default, fb8z holds only its message,
// gb8z asks its conditions without a Jacobian, and the program jumps to the
// end of the problem loop when the library reports itype 4.
TEST(TwoDGalerkin, EigenvalueSystemAsksRhoRowsAndNoSources) {
  // The counterpart for two equations with a complex eigenvalue. The members set to an empty
  // Session stand for questions that this kind of problem leaves out.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.problem = Session().integer("3").pause().yes_no("y").expressions({"1.0", "", ""});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.symmetry = Session().yes_no("n");
  d.point_sources = Session();
  // Five answers per equation again, but the last two are the row of RHO: 1.0, 0.0 for U and 0.0,
  // 1.0 for V, the identity matrix.
  d.coefficients =
      Session().yes_no("n").expressions({"", "Ux", "Uy", "1.0", "0.0", "", "Vx", "Vy", "0.0", "1.0"});
  d.initial_values = Session().expressions({"", ""}).yes_no("n");
  d.fixed_arcs = Session();
  d.free_arcs = Session().yes_no("y").integer("2").expressions({"Ux", "Vx"}).yes_no("n");
  d.output_modification = repeated("", 6);
  const DriverRun run = run_complete(sandbox, d.session());

  const bool dbl = false;
  // EV0R and EV0I both get the default 0.0, and the answered 1.0 follows for EV0R alone, since
  // EV0I was left blank. FDIFF is .FALSE. without a question, and ndel is 0 without one as well.
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, comment("   *******EIGENVALUE PROBLEM"), "      ndel = 0"),
                 merged(concat({
                     {comment("   *******EIGENVALUE PROBLEM")},
                     framed(12),
                     {"      ITYPE = 3", comment(" "), comment(" P8Z = 0.0"), "      t0 = 0.0",
                      "      dt = 1.0", "      crankn = .false.", "      noupdt = .true."},
                     framed(13),
                     {"      EVCMPX = .TRUE."},
                     framed(15),
                     {"      EV0R = 0.0", "      EV0I = 0.0"},
                     assignment("EV0R =", "1.0"),
                     framed(16),
                     {"      NSTEPS = 25"},
                     framed(197),
                     {"      SYMM = .FALSE.", "      FDIFF = .FALSE."},
                     integral_counts(0, 0),
                     {"      ndel = 0"},
                 }))));
  const std::string rho = comment(std::string(45, ' ') + "RHO DEFINED");
  // Each equation writes F, A and B and then its row of RHO under a heading of its own. The
  // library call appears once, after the last row, when the whole array is set.
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,idel8z,jdel8z,x,y,ktri,t)"),
                 merged(concat({
                     pde_heading(dbl, 2, kCommon, {"U", "V"}),
                     default_integrals(1),
                     {"                          else"},
                     framed(220),
                     pde_coefficient_branches(concat({coefficients_of(1, 2, "", "Ux", "Uy"),
                                                      {rho},
                                                      matrix_element("RHO(1,1) =", "1.0"),
                                                      matrix_element("RHO(1,2) =", "0.0"),
                                                      coefficients_of(2, 2, "", "Vx", "Vy"),
                                                      {rho},
                                                      matrix_element("RHO(2,1) =", "0.0"),
                                                      matrix_element("RHO(2,2) =", "1.0"),
                                                      {"      call  tdpza (yd8z,i8z,uu8z,un8z,rho,3,neqn)"}}),
                                              {}),
                 }))));
  // U0 and V0 are blank, so the default of the heading, a library call and not 0.0, is what the
  // function returns.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,y,ktri,t0)"),
                         merged(concat({unit_lines(initial_value_heading(dbl, kCommon, true)),
                                        framed(231),
                                        coefficient("U0", "i8z", 1, "u8z", ""),
                                        coefficient("V0", "i8z", 2, "u8z", ""),
                                        {"      return", "      end"}}))));
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function fb8z(i8z,iarc8z,ktri,s,x,y,t)"),
                         merged(concat({unit_lines(fixed_conditions_heading(dbl, kCommon)),
                                        framed(100),
                                        {"      return", "      end"}}))));
  // The conditions GB1 and GB2 are asked, but the Jacobian branch stays empty: the problem counts
  // as linear and has FDIFF set to .FALSE.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,ktri,s,x,y,t)"),
                         merged(concat({unit_lines(free_conditions_heading(dbl, kCommon, {"U", "V"})),
                                        free_arc(2, 1,
                                                 concat({coefficient("GB1", "i8z", 1, "gd8z", "Ux"),
                                                         coefficient("GB2", "i8z", 2, "gd8z", "Vx")}),
                                                 {}),
                                        {"      return", "      end"}}))));
  // The live jump on itype 4 comes before the commented one on ECON8Z. Both skip the output and go
  // on with the problem loop. The deallocation stands above them, so the arrays are released on
  // either path.
  EXPECT_TRUE(contains_block(run.main_f,
                             merged({"      deallocate (iwrk8z,rwrk8z)", "      if (itype.eq.4) go to 78755",
                                     comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                     "C      IF (.NOT.ECON8Z) GO TO 78755",
                                     comment("   *******read from restart file to array ures8z")})));
  EXPECT_TRUE(contains_block(run.main_f, {"      PARAMETER (NSAVE = 1)", kCommon}));

  EXPECT_TRUE(contains_block(run.console, {shown(12), kPauseLine, shown(13)}));
  // The questions for U0 and V0 offer a plain default here and not "default to zero", in line with
  // the library call in u8z.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(231)},
                                                  coefficient_question("U0", Blank::kDefault),
                                                  coefficient_question("V0", Blank::kDefault),
                                                  {shown(48)}})));
  // The symmetry question is followed at once by message 28 for the integrals, so FDIFF is not
  // asked. In the next two checks the coefficients follow NBINT without a question on sources, and
  // message 100 takes the place of the fixed arcs.
  EXPECT_TRUE(contains_block(run.console, {shown(197), kYesNo, shown(28)}));
  EXPECT_TRUE(
      contains_block(run.console, concat({integer_question("NBINT", "in the range 0 to 20"), {shown(220)}})));
  EXPECT_TRUE(contains_block(run.console, {shown(100), shown(241), kYesNo, shown(242)}));
}

// ---------------------------------------------------------------------------
// Output.

// NY = 0: the user computes the output points in a block, and only tables
// are offered.
TEST(TwoDGalerkin, UsersOwnOutputPointsOfferOnlyTables) {
  // NY = 0 is a special value that switches off the rectangle. It changes three things together:
  // no bounds are asked, a block for the points is demanded, and the menu shrinks to the table.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.output_points = Session().integer("3").integer("0").fortran_block(
      {"      xout8z(0,0) = 0.0", "      yout8z(0,0) = 0.0"});
  // The 2 asks for a surface and must be refused, since the menu now ends at 1. The table that
  // follows is accepted, and the 0 leaves the menu.
  d.menu = Session().integer("2").then(tabular_option("1", Session(), "")).integer("0");
  const DriverRun run = run_complete(sandbox, d.session());
  EXPECT_TRUE(contains_block(run.main_f, concat({framed(252), {parameter("NX", 3), parameter("NY", 0)}})));
  // npts8z is set to nx + 1 before the user's block: NX = 3 gives four points, numbered 0 to 3.
  // The block stands where the calls for the rectangle would be, which the next check confirms by
  // the absence of tdpx2.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({{"      GRIDID = .TRUE.", "      npts8z = nx+1"},
                                                framed(253),
                                                {"      xout8z(0,0) = 0.0", "      yout8z(0,0) = 0.0",
                                                 comment("   SOLUTION SAVED EVERY NOUT ITERATIONS")}}))));
  EXPECT_FALSE(contains(run.main_f, "tdpx2"));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(253)},
                                                  kFortranBlockHeader,
                                                  {shown(255), integer_prompt("in the range 0 to 1"),
                                                   refused_integer("in the range 0 to 1"), shown(256)}})));
}

// Every output option once, in a time-dependent system of two equations:
// each takes the next labels, the cross-sections two (the inner loop the
// smaller).
TEST(TwoDGalerkin, OutputMenuWritesEveryOption) {
  // The labels run without a gap through one menu: 78756 to 78759 for the table, surface, contour
  // and vector plots, then 78760 to 78765 in pairs for three cross-sections, and 78766 for the
  // stress field. An option added to or taken from the middle moves every label after it.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.problem = Session().time_dependent_problem({.linear = true, .nsteps = "10"});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // Ten blanks are two equations with C(i,1), C(i,2), F, A and B each. The equations do not matter
  // for this test, so they all keep their defaults.
  d.coefficients = Session().yes_no("n").then(repeated("", 10));
  d.initial_values = Session().expressions({"", ""}).yes_no("n");
  d.fixed_arcs = Session().yes_no("n");
  d.output_modification = repeated("", 6);
  d.nsave = Session().integer("5");
  const Session iset = repeated("", 3);
  // Each script begins with the number of values. A plot along X holds Y at 0.25 and 0.75, a plot
  // along Y holds X at 0.5, and a plot against T holds both and so has two counts.
  const Session along_x = Session().integer("2").expressions({"0.25", "0.75"});
  const Session along_y = Session().integer("1").expression("0.5");
  const Session against_t = Session().integer("1").expression("0.5").integer("1").expression("0.5");
  // The IVAR answers differ where the split matters: the table takes 2, the A of U, and the
  // contour takes 4, which is V. The plot against T gets an empty Session for the saved sets,
  // because the dialogue does not ask for them.
  d.menu = Session()
               .then(tabular_option("2", iset, "A OF U"))
               .then(surface_option("1", iset, "30.0"))
               .then(contour_option("4", iset, "y", "n"))
               .then(vector_option("2", "3", iset))
               .then(cross_section_option("1", "1", along_x, iset))
               .then(cross_section_option("1", "2", along_y, iset))
               .then(cross_section_option("1", "3", against_t, Session()))
               .then(stress_option(iset))
               .integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  const bool dbl = false;
  const Lines saved_sets =
      concat({framed(123), {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"}});
  // These lines read the least and greatest value of IVAR and stand just before the range
  // question. The surface and cross-section blocks follow them with message 126. The contour block
  // uses message 261, so it cannot share plot_range.
  const Lines range = {comment(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"};
  const Lines plot_range = concat({framed(126), {"      UMIN = 0.0", "      UMAX = 0.0"}});
  const Lines cross_section_call = {
      "      call  tdplp(ics8z,ivar,tout8z,nsave,xout8z,yout8z,inrg8z,nx,ny,uou",
      "     &t,neqn,title,umin,umax,ix8z,jy8z,is8z)"};
  const Lines cross_section_head = {comment("   *******1D CROSS-SECTION PLOTS")};
  // The section begins with the table and ends with the last label, so the blocks must follow one
  // another with no other text between them. In each cross-section the inner loop closes first.
  // The plot against T sets is8z to 0 and loops over X and Y, while the others loop over the saved
  // sets outside.
  EXPECT_TRUE(same_lines(
      merged_section(run.main_f, comment("   *******TABULAR OUTPUT"), "78766 continue"),
      merged(concat({
          {comment("   *******TABULAR OUTPUT")},
          output_variable(257, 2),
          saved_sets,
          title_lines("A OF U"),
          saved_set_loop(dbl, 78756),
          {"      call  tdpr(xout8z,yout8z,uout(0,0,ivara8z,ivarb8z,is8z),npts8z,inr",
           "     &g8z,title,tout8z(is8z))", "78756 continue", comment("   *******SURFACE PLOT")},
          output_variable(257, 1),
          saved_sets,
          framed(127),
          {"      VLON = 45.0", "      VLAT = 45.0"},
          assignment("VLAT =", "30.0"),
          range,
          plot_range,
          title_lines(""),
          saved_set_loop(dbl, 78757),
          {"      call  tdpld(xout8z,yout8z,uout(0,0,ivara8z,ivarb8z,is8z),nx,ny,inr",
           "     &g8z,title,vlon,vlat,umin,umax,tout8z(is8z))", "78757 continue",
           comment("   *******CONTOUR PLOT")},
          output_variable(257, 4),
          saved_sets,
          framed(260),
          {"      NODIST = .TRUE."},
          range,
          framed(261),
          {"      UMIN = 0.0", "      UMAX = 0.0"},
          framed(262),
          {"      FILLIN = .FALSE."},
          title_lines(""),
          saved_set_loop(dbl, 78758),
          {"      call  tdplg(uout(0,0,ivara8z,ivarb8z,is8z),nx,ny,xa,ya,hx8z,hy8z,i",
           "     &nrg8z,xbd8z,ybd8z,nbd8z,title,umin,umax,nodist,fillin,tout8z(is8z)", "     &)",
           "78758 continue", comment("   *******VECTOR FIELD PLOT")},
          framed(264),
          {"      IVARX =          2", "      IVARY =          3", "      ivarxa8z = mod(ivarx-1,3)+1",
           "      ivarxb8z = (ivarx-1)/3+1", "      ivarya8z = mod(ivary-1,3)+1",
           "      ivaryb8z = (ivary-1)/3+1"},
          saved_sets,
          framed(260),
          {"      NODIST = .FALSE.", comment(" "), "      a1mag = max(abs(amin8z(ivarx)),abs(amax8z(ivarx)))",
           "      a2mag = max(abs(amin8z(ivary)),abs(amax8z(ivary)))"},
          framed(267),
          {"      VR1MAG = 0.0", "      VR2MAG = 0.0"},
          title_lines(""),
          saved_set_loop(dbl, 78759),
          {"      call  tdpla(uout(0,0,ivarxa8z,ivarxb8z,is8z),uout(0,0,ivarya8z,iva",
           "     &ryb8z,is8z),nx,ny,xa,ya,hx8z,hy8z,inrg8z,xbd8z,ybd8z,nbd8z,title,v",
           "     &r1mag,vr2mag,nodist,tout8z(is8z))", "78759 continue"},
          // Along X on lines of constant Y.
          cross_section_head,
          framed(257),
          {"      IVAR =          1", comment("   X IS VARIABLE"), "      ics8z = 1"},
          framed(269),
          {"      NYVALS =          2"},
          element("YCROSS(1) =", "0.25"),
          element("YCROSS(2) =", "0.75"),
          saved_sets,
          range,
          plot_range,
          title_lines(""),
          saved_set_loop(dbl, 78761),
          {"      do 78760 jyv8z=1,nyvals", "      call  tdpzx(ycross(jyv8z),ya,yb,ny,jy8z)"},
          cross_section_call,
          {"78760 continue", "78761 continue"},
          // Along Y on lines of constant X.
          cross_section_head,
          framed(257),
          {"      IVAR =          1", comment("   Y IS VARIABLE"), "      ics8z = 2"},
          framed(270),
          {"      NXVALS =          1"},
          element("XCROSS(1) =", "0.5"),
          saved_sets,
          range,
          plot_range,
          title_lines(""),
          saved_set_loop(dbl, 78763),
          {"      do 78762 ixv8z=1,nxvals", "      call  tdpzx(xcross(ixv8z),xa,xb,nx,ix8z)"},
          cross_section_call,
          {"78762 continue", "78763 continue"},
          // Against T at points: no saved sets are asked.
          cross_section_head,
          framed(257),
          {"      IVAR =          1", comment("   T IS VARIABLE"), "      ics8z = 3"},
          framed(271),
          {"      NXVALS =          1"},
          element("XCROSS(1) =", "0.5"),
          {"      NYVALS =          1"},
          element("YCROSS(1) =", "0.5"),
          range,
          plot_range,
          title_lines(""),
          {"      is8z = 0", "      do 78765 ixv8z=1,nxvals", "      do 78764 jyv8z=1,nyvals",
           "      call  tdpzx(xcross(ixv8z),xa,xb,nx,ix8z)",
           "      call  tdpzx(ycross(jyv8z),ya,yb,ny,jy8z)"},
          cross_section_call,
          {"78764 continue", "78765 continue", comment("   *******STRESS FIELD PLOT")},
          stress_field_plot(dbl, saved_sets, 78766),
      }))));
  // The main program ends with the problem loop's own label.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"78766 continue"}, kMainProgramEnd}))));

  // VLAT is asked before VLON, although the program writes the default of VLON first. A surface
  // script has to follow the order of the questions.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(127)},
                                                  expression_question("VLAT", Blank::kDefault),
                                                  expression_question("VLON", Blank::kDefault),
                                                  {shown(126)}})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(264)},
                                                  integer_question("IVARX", "in the range 1 to 6"),
                                                  integer_question("IVARY", "in the range 1 to 6"),
                                                  {shown(123)}})));
  // A time-dependent problem offers three axes, so S = 3 is accepted here. After both lists of
  // values the range question comes directly, with no question on the saved sets.
  EXPECT_TRUE(
      contains_block(run.console, concat({{shown(268), integer_prompt("in the range 1 to 3"), shown(271)},
                                          integer_question("NXVALS", "in the range 1 to 100"),
                                          element_question("XCROSS(1) =", Blank::kRefused),
                                          integer_question("NYVALS", "in the range 1 to 100"),
                                          element_question("YCROSS(1) =", Blank::kRefused),
                                          {shown(126)}})));
  EXPECT_TRUE(contains_block(
      run.console, concat({{shown(275)}, expression_question("STRMAX", Blank::kDefault), {shown(59)}})));
}

// ---------------------------------------------------------------------------
// Table functions and the end of the run.

TEST(TwoDGalerkin, TableFunctionsOfXAndYAreInterpolatedByTheLibrary) {
  // The user's own subprogram and the table functions are the last steps of the dialogue, and they
  // go to the end of main.f in that order.
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.user_block =
      Session().yes_no("y").fortran_block({"      subroutine extra8", "      return", "      end"});
  // Three names are refused before F is accepted: a blank, one that begins with I, which Fortran
  // types as integer by default, and one that begins with a digit. NWORK and KDEG each get one
  // refused value as well. The "y" after the first function asks for a second one, GRAV, and the
  // "n" ends the list.
  d.functions = Session()
                    .yes_no("y")
                    .function_name("")
                    .function_name("Iota")
                    .function_name("9F")
                    .function_name("F")
                    .integer("9")  // NWORK below 10
                    .integer("10")
                    .title("table.dat")
                    .expression("")
                    .integer("4")  // KDEG above 3
                    .integer("2")
                    .yes_no("y")
                    .function_name("GRAV")
                    .integer("20")
                    .title("g.dat")
                    .expression("2")
                    .integer("1")
                    .yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());

  // Builds one function from its answers. `name` has to be passed already padded to six
  // characters. `iset` is empty when ISET keeps its default of 1, or holds the assignment that
  // overrides it, as for GRAV with 2.
  const auto function = [&](const std::string& name, int nwork, const std::string& fname, const Lines& iset,
                            int kdeg) {
    return concat(
        {{"", "", "      function " + name + "(x,y)", implicit_statement(false)},
         framed(277),
         {parameter("NWORK", nwork), "      dimension work(nwork)", "      character*40 fname",
          "      data work(1) /0.0/"},
         framed(278),
         {"      FNAME = '" + pad(fname, 40) + "'"},
         framed(132),
         {"      ISET = 1"},
         iset,
         framed(133),
         {"      KDEG = " + right_justified(kdeg, 10),
          "      " + name + " =  tdpt(fname,iset,work,nwork,kdeg,x,y)", "      return", "      end"}});
  };
  // Checking the end of the file also proves that nothing follows the last function. The user's
  // subprogram stands between the end of postpr and F, without the blank statements that set the
  // generator's own routines apart.
  EXPECT_TRUE(ends_with_lines(split_lines(run.main_f),
                              merged(concat({
                                  {"C!      call mtdp2dg(itype,lun)", "      return", "      end",
                                   "      subroutine extra8", "      return", "      end"},
                                  function("F     ", 10, "table.dat", {}, 2),
                                  function("GRAV  ", 20, "g.dat", assignment("ISET =", "2"), 1),
                              }))));
  // The block runs from message 61 to the second function, so each refusal must be followed by the
  // name question again. Each refused name gets a reason of its own, naming the character that is
  // not allowed. FNAME refuses a blank, while ISET has a default.
  EXPECT_TRUE(contains_block(
      run.console, concat({
                       {shown(61), kYesNo},
                       kFortranBlockHeader,
                       {shown(128), kYesNo, shown(276), kFunctionNameQuestion, kRefusedFunctionName,
                        "|---- a function name begins in column 1, with one of A-H, O-Z, in either case",
                        kFunctionNameQuestion, kRefusedFunctionName,
                        "|---- a function name cannot begin with 'I': it begins with one of A-H, O-Z, in "
                        "either case",
                        kFunctionNameQuestion, kRefusedFunctionName,
                        "|---- a function name cannot begin with '9': it begins with one of A-H, O-Z, in "
                        "either case",
                        kFunctionNameQuestion, shown(277)},
                       integer_question("NWORK", "in the range 10 to +INFINITY"),
                       {refused_integer("in the range 10 to +INFINITY"), shown(278)},
                       title_question("FNAME", Blank::kRefused),
                       {shown(132)},
                       expression_question("ISET", Blank::kDefault),
                       {shown(133)},
                       integer_question("KDEG", "in the range 1 to 3"),
                       {refused_integer("in the range 1 to 3"), shown(134), kYesNo, shown(276),
                        kFunctionNameQuestion, shown(277)},
                   })));
  // Message 411 has to be the very last line of the console, so the run ends normally after the
  // final "n".
  EXPECT_EQ(split_lines(run.console).back(), shown(411));
}

// ---------------------------------------------------------------------------
// Double precision and replay.

// One run through the mapped grid, a nonlinear time-dependent problem, every
// output option of one equation and a table function: every library name,
// common block and real declaration takes the double-precision form.
Dialogue double_precision_dialogue() {
  // Two tests share this dialogue, the check of the precision and the replay, so a change here
  // affects both. It visits as many different kinds of statement as one run can hold.
  Dialogue d;
  d.precision = Session().yes_no("y");
  d.parameters = Session().parameter_name("AMP").expression("2.0").parameter_name("");
  // X and Y are blank, which leaves the transformation at x = p, y = q. The mapped form is chosen
  // all the same, because it brings in the common block that holds the sides and the calls with
  // pgrid and qgrid.
  d.region = Session()
                 .integer("2")
                 .expressions({"", ""})
                 .integer("2")
                 .expressions({"0.0", "1.0"})
                 .integer("2")
                 .expressions({"0.0", "1.0", "-1", "1", "-2", "2"});
  d.density = Session().integer("4").expression("").yes_no("y").expression("");
  d.problem = Session().time_dependent_problem({.linear = false, .adaptive = true, .nsteps = "20"});
  d.fdiff = Session().yes_no("n");
  d.integrals = Session().integer("1").expression("U").integer("0");
  // One source at (0.5,0.5) with the parameter AMP as its amplitude, so the global parameter is
  // needed inside pdes8z too. It also appears in the initial value below.
  d.point_sources = Session().yes_no("y").integer("1").expressions({"0.5", "0.5", "AMP"});
  d.coefficients = Session().yes_no("n").expressions({"1.0", "U*U", "Ux", "Uy"});
  // One equation and one unknown make nine derivative questions. One of them is answered, F by U
  // with 2*U for F = U*U, and the others are left blank.
  d.jacobian = JacobianTable{kPdeTerms, {"U"}, "yd8z", {{"F.U", "2*U"}}}.session();
  d.initial_values = Session().expression("AMP*x").yes_no("y").yes_no("y");
  // A blank condition on arc 1 and then its derivatives by U, Ux and Uy, three for one unknown.
  // They are asked because the "n" for FDIFF applies to positive arcs too.
  d.free_arcs = Session().yes_no("y").integer("1").expression("").then(repeated("", 3)).yes_no("n");
  d.nsave = Session().integer("4");
  const Session iset = repeated("", 3);
  const Session against_t = Session().integer("1").expression("0.5").integer("1").expression("0.5");
  // Options 1 to 5 are all that a problem in one unknown offers, since the stress plot needs a
  // system of two. The cross-section runs against T, which calls the library for both coordinates.
  d.menu = Session()
               .then(tabular_option("1", iset, ""))
               .then(surface_option("1", iset, ""))
               .then(contour_option("1", iset, "n", "y"))
               .then(vector_option("1", "2", iset))
               .then(cross_section_option("1", "3", against_t, Session()))
               .integer("0");
  d.functions = Session()
                    .yes_no("y")
                    .function_name("TAB")
                    .integer("12")
                    .title("tab.dat")
                    .expression("")
                    .integer("3")
                    .yes_no("n");
  return d;
}

TEST(TwoDGalerkin, DoublePrecisionThroughoutOneRun) {
  // Compares the text helpers with dbl = true against one program. It complements the tests above,
  // which build their expected texts in single precision.
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = run_complete(sandbox, double_precision_dialogue().session());
  const bool dbl = true;
  const std::string common = "      common/parm8z/ pi,AMP   ";
  const Lines main_f = split_lines(run.main_f);
  // Not one single-precision library name or declaration is left.
  for (const std::string& line : main_f) {
    // The leading blank or bracket in " tdp" and "(tdp" matters: a double-precision name such as
    // dtdpzx contains "tdp" after a "d" and must not be caught. "/0.0/" finds a DATA value left in
    // single precision, which should read 0.0d0. The streamed line shows the culprit when the
    // check fails.
    EXPECT_FALSE(contains(line, " tdp") || contains(line, "(tdp") || contains(line, "real ") ||
                 contains(line, "implicit real") || contains(line, "/0.0/"))
        << line;
  }
  // From here on each part is searched as a block, so these checks do not fix the order of the
  // parts to one another. The whole-program test of the X and Y grid does that.
  EXPECT_TRUE(contains_block(main_f, program_head(dbl)));
  EXPECT_TRUE(contains_block(main_f, merged(declarations(dbl))));
  EXPECT_TRUE(contains_block(main_f, merged(grid_calls(dbl, "p", "q", 0))));
  EXPECT_TRUE(contains_block(main_f, merged(grid_calls(dbl, "p", "q", 1))));
  EXPECT_TRUE(contains_block(main_f, merged({"      common /dtdp66/ p1,pn,q1,qn,ip1,ip2,iq1,iq2"})));
  // The adaptive line of dis8z is part of this text in either case, with its library name in the
  // chosen precision. ADAPT itself is .TRUE. in this dialogue.
  EXPECT_TRUE(contains_block(main_f, merged(unit_lines(density_routine(dbl, common, "", true, "")))));
  EXPECT_TRUE(contains_block(main_f, merged(pde_heading(dbl, 0, common, {"U"}))));
  EXPECT_TRUE(contains_block(main_f, merged(unit_lines(initial_value_heading(dbl, common, false)))));
  EXPECT_TRUE(contains_block(main_f, merged(free_conditions_heading(dbl, common, {"U"}))));
  EXPECT_TRUE(contains_block(main_f, merged(output_modification_heading(dbl, common, {"U"}, 0))));
  EXPECT_TRUE(contains_block(main_f, merged(output_rectangle(dbl, "pgrid", "qgrid", {}))));
  EXPECT_TRUE(contains_block(main_f, merged(solver_call(dbl, true))));
  EXPECT_TRUE(contains_block(main_f, merged(postprocessor_call(dbl))));
  EXPECT_TRUE(contains_block(main_f, merged(saved_set_loop(dbl, 78756))));
  // Ends at the first line of the plotting call, which is enough to show its name. The call breaks
  // in the same column as its single-precision form, since the longer name takes the place of a
  // blank.
  EXPECT_TRUE(contains_block(
      main_f, merged({"      call dtdpzx(xcross(ixv8z),xa,xb,nx,ix8z)",
                      "      call dtdpzx(ycross(jyv8z),ya,yb,ny,jy8z)",
                      "      call dtdplp(ics8z,ivar,tout8z,nsave,xout8z,yout8z,inrg8z,nx,ny,uou"})));
  EXPECT_TRUE(contains_block(main_f, merged(dummy_routine_and_postpr(dbl, common))));
  EXPECT_TRUE(contains_block(main_f, merged({"      data work(1) /0.0d0/"})));
  EXPECT_TRUE(contains_block(main_f, merged({"      TAB    = dtdpt(fname,iset,work,nwork,kdeg,x,y)"})));
}

// A run's echo.out, used as vasko.in after a "#", gives the same program.
TEST(TwoDGalerkin, EchoReplayedAsScriptGivesTheSameProgram) {
  // Both runs use the same sandbox. The first one is typed in full and records its answers, and
  // `typed` keeps its results for the comparison after the second run.
  DriverSandbox sandbox(numbered_catalog());
  const Session session = double_precision_dialogue().session();
  const DriverRun typed = run_complete(sandbox, session);

  // The file has to be written after the first run, because its content is that run's echo, and
  // before the second one, which reads it. The second console script is then just replay_console()
  // and no longer the single answers.
  sandbox.write_work_file("vasko.in", typed.echo);
  const DriverRun replayed = sandbox.run(session.replay_console());
  expect_complete_program(sandbox, replayed);
  // Comparing the echo as well as the program shows that a replay records the same answers again,
  // so its own echo could be replayed in turn.
  EXPECT_EQ(replayed.main_f, typed.main_f);
  EXPECT_EQ(replayed.echo, typed.echo);
}

}  // namespace
}  // namespace vasko::testing
