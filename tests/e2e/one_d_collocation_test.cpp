// The one-dimensional collocation generator, run end to end: the built driver
// answers a console script and the generated "main.f", "echo.out" and the
// console transcript are compared with the texts the dialogue must produce.
// Every generated program is compiled (syntax only).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/driver_sandbox.h"

namespace vasko::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kRuler = "C" + std::string(78, '#');
const std::string kInactive = "C    & [DEFAULT SELECTED, DEFINITION COMMENTED OUT]";
const std::string kExpressionBar = "|----Enter constant or FORTRAN expression-----------------------|";
const std::string kTitleBar = "|----Enter title or name---------------|";
const std::string kHint = "(Press [RETURN] to default)";
const std::string kYesNo = "|---- Enter yes or no";
const std::string kMarker = "C" + std::string(40, '-') + "-> INPUT FROM GUI <-" + std::string(18, '-');

Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// An integer right-justified in `width` columns.
std::string field(long long value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

// Lines as they stand in "main.f" after coming from a scratch output.
Lines merged(Lines lines) {
  for (auto& line : lines) line = pad(line, 79);
  return lines;
}

// A plain comment line: "C", five blanks, the text in 72 columns.
std::string comment_line(const std::string& text) { return pad("C     " + text, 78); }

// A catalog message copied into the program.
Lines framed(const std::string& text) { return {kRuler, "C     " + pad(text, 72) + "#", kRuler}; }

// What an expression prompt writes for an answer.
Lines assignment(const std::string& head, const std::string& expression) {
  return {"      " + head, "     & " + pad(expression, 65)};
}

// The same for an element prompt (21-column label) and a matrix element (32).
Lines element(const std::string& label, const std::string& expression) { return assignment(pad(label, 21), expression); }
Lines matrix_element(const std::string& label, const std::string& expression) {
  return assignment(pad(label, 32), expression);
}

// Marker comment and guarded definition; an empty expression keeps the
// default, so the guard is written commented out.
Lines definition(const std::string& quantity, const std::string& guard, const std::string& expression) {
  Lines out = {"C" + std::string(50, ' ') + quantity + " DEFINED"};
  if (expression.empty()) {
    out.push_back("C     " + guard);
    out.push_back(kInactive);
  } else {
    Lines active = assignment(guard, expression);
    out.insert(out.end(), active.begin(), active.end());
  }
  return out;
}

Lines coefficient(const std::string& quantity, const std::string& variable, long long test, const std::string& target,
                  const std::string& expression) {
  return definition(quantity, "if (" + variable + ".eq." + field(test, 5) + ") " + target + " =", expression);
}

Lines jacobian(const std::string& quantity, int i, int j, const std::string& target, const std::string& expression) {
  return definition(quantity, "if (i8z.eq." + field(i, 5) + ".and.j8z.eq." + field(j, 5) + ") " + target + " =",
                    expression);
}

// Console lines.
// pdes8z from its heading to "yd8z = 0.0" for the unknowns U and V.
Lines pde_heading_for_u_and_v(const std::string& implicit, bool double_precision, bool eigenvalue) {
  Lines lines = {"      subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)", implicit, "      parameter (neqnmx=  99)"};
  if (eigenvalue) lines.push_back("      parameter (NEQN=   2)");
  const std::string prefix = double_precision ? "dtdp" : " tdp";
  lines = concat({lines,
                  {comment_line("   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values"),
                   comment_line("   of UI,UIx,UIxx from the previous iteration or time step"),
                   "      common /" + prefix + "4x/un8z(3,neqnmx)", "      common /" + prefix + "11/normx",
                   double_precision ? "      double precision normx,uu8z(3,neqnmx)" : "      real normx,uu8z(3,neqnmx)"}});
  if (eigenvalue) lines.push_back("      dimension rho(neqn,neqn)");
  return concat({lines,
                 {"      common/parm8z/ pi", "      U  = uu8z(1, 1)", "      Ux = uu8z(2, 1)", "      Uxx= uu8z(3, 1)",
                  "      V  = uu8z(1, 2)", "      Vx = uu8z(2, 2)", "      Vxx= uu8z(3, 2)",
                  "                          if (i8z.eq.0) then", "      yd8z = 0.0"}});
}

// NINT = 0 and NBINT = 0 in a two-equation pdes8z: the copied messages and
// the commented-out first definitions.
Lines default_integrals_for_two_equations() {
  return concat({framed("MSG 139"),
                 {"C" + std::string(50, ' ') + "INTEGRAL1 DEFINED", "C     if (kint8z.eq.1) yd8z =", kInactive},
                 framed("MSG 143"),
                 {"C" + std::string(50, ' ') + "BND. INTEGRAL1 DEFINED", "C     if (kint8z.eq.-1) yd8z =", kInactive}});
}

std::string shown(const std::string& text) { return pad("   " + text, 75); }
std::string integer_prompt(const std::string& range) { return pad("|---- Enter an integer value " + range, 66); }
std::string refused_integer(const std::string& range) {
  return pad("|---- Illegal input.  Re-enter integer " + range, 76);
}
Lines expression_question(const std::string& name, bool required) {
  return {"  " + name + " =" + (required ? "" : std::string(13, ' ') + kHint), kExpressionBar};
}
Lines element_question(const std::string& label, bool required) {
  return {"  " + pad(label, 21) + (required ? "" : "   " + kHint), kExpressionBar};
}

// Line-by-line comparison that names the first line that differs.
::testing::AssertionResult same_lines(const Lines& actual, const Lines& expected) {
  const std::size_t common = std::min(actual.size(), expected.size());
  for (std::size_t k = 0; k < common; ++k) {
    if (actual[k] != expected[k]) {
      return ::testing::AssertionFailure() << "line " << k + 1 << " differs:\n  actual:   \"" << actual[k]
                                           << "\"\n  expected: \"" << expected[k] << "\"";
    }
  }
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << actual.size() << " lines instead of " << expected.size()
                                         << (actual.size() > common ? "; first extra: \"" + actual[common] + "\""
                                                                    : "; first missing: \"" + expected[common] + "\"");
  }
  return ::testing::AssertionSuccess();
}

// Index of the first occurrence of `block` as consecutive lines, or npos.
std::size_t find_block(const Lines& lines, const Lines& block) {
  if (block.empty() || block.size() > lines.size()) return std::string::npos;
  for (std::size_t at = 0; at + block.size() <= lines.size(); ++at) {
    if (std::equal(block.begin(), block.end(), lines.begin() + static_cast<std::ptrdiff_t>(at))) return at;
  }
  return std::string::npos;
}

bool contains_block(const std::string& text, const Lines& block) {
  return find_block(split_lines(text), block) != std::string::npos;
}

// The lines of `text` from the first line `first` up to the next line `last`,
// both included (empty when either is missing).
Lines section(const std::string& text, const std::string& first, const std::string& last) {
  const Lines lines = split_lines(text);
  const auto begin = std::find(lines.begin(), lines.end(), first);
  if (begin == lines.end()) return {};
  const auto end = std::find(begin + 1, lines.end(), last);
  if (end == lines.end()) return {};
  return Lines(begin, end + 1);
}

// The same for lines that came from a scratch output (79 columns).
Lines merged_section(const std::string& main_f, const std::string& first, const std::string& last) {
  return section(main_f, pad(first, 79), pad(last, 79));
}

// One generated subprogram, from its heading statement to its "end".
Lines unit(const std::string& main_f, const std::string& heading) {
  return merged_section(main_f, "      " + heading, "      end");
}

std::size_t count_lines(const std::string& text, const std::string& line) {
  const Lines lines = split_lines(text);
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Every line after the main program's parameter-common line (and its
// continuations) came from a scratch output and is exactly 79 columns wide.
void expect_merged_lines_are_79_wide(const std::string& main_f) {
  const Lines lines = split_lines(main_f);
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind("      common/parm8z/ pi", 0) != 0) ++at;
  ASSERT_LT(at, lines.size()) << "no parameter-common line in main.f";
  ++at;
  while (at < lines.size() && lines[at].rfind("     &", 0) == 0) ++at;
  ASSERT_LT(at, lines.size()) << "nothing merged after the parameter-common line";
  for (; at < lines.size(); ++at) EXPECT_EQ(lines[at].size(), 79u) << "line " << at + 1 << ": " << lines[at];
}

void expect_compiles(const DriverSandbox& sandbox) {
  std::string diagnostics;
  EXPECT_TRUE(fortran_syntax_ok(sandbox.work_dir() / "main.f", diagnostics)) << diagnostics;
}

// A run that must end normally with a program that compiles.
DriverRun run_complete(const DriverSandbox& sandbox, const std::string& console) {
  DriverRun run = sandbox.run(console);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  expect_merged_lines_are_79_wide(run.main_f);
  expect_compiles(sandbox);
  return run;
}

// The answers of one dialogue, grouped by the steps that ask them, in the
// order the generator asks them. The defaults make a linear steady-state
// problem in one unknown U in single precision.
struct Dialogue {
  Lines opening = {"n", "1", "2"};
  Lines precision = {"n"};
  Lines nprob = {""};
  Lines parameters = {""};
  Lines block_offers = {"n"};
  Lines grid = {"2", "0.0", "1.0"};
  Lines problem = {"1", "y"};
  Lines equations = {"1", "U"};
  Lines fdiff = {};
  Lines integrals = {"0", "0"};
  Lines coefficients = {"n", "Uxx"};
  Lines jacobian = {};
  Lines initial_values = {};
  Lines periodicity = {"0"};
  Lines boundary = {"U", "U"};
  Lines output_modification = {"", ""};
  Lines output_points = {"10", "", ""};
  Lines nsave = {};
  Lines menu = {"0"};
  Lines user_block = {"n"};
  Lines functions = {"n"};

  std::string text() const {
    return join_lines(concat({opening, precision, nprob, parameters, block_offers, grid, problem, equations, fdiff,
                              integrals, coefficients, jacobian, initial_values, periodicity, boundary,
                              output_modification, output_points, nsave, menu, user_block, functions}));
  }
};

// The dummy routines and the postprocessor template, with the library
// prefix of the run's precision (" tdp" or "dtdp").
Lines dummy_routines_and_postpr(const std::string& implicit, const std::string& prefix, const std::string& common) {
  const std::string S = "C!     ";
  return merged({
      comment_line("   dummy routines"),
      "      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)",
      implicit,
      "      return",
      "      end",
      "      subroutine dis8z(x,y,ktri,triden,shape)",
      implicit,
      "      return",
      "      end",
      "      function fb8z(i8z,iarc8z,ktri,s,x,y,t)",
      implicit,
      "      fb8z = 0",
      "      return",
      "      end",
      "      function axis8z(i8z,x,y,z,ical8z)",
      implicit,
      "      axis8z = 0",
      "      return",
      "      end",
      "      subroutine tran8z(itrans,x,y,z)",
      implicit,
      "      return",
      "      end",
      "       ",
      "       ",
      "      subroutine postpr(tout,nsave,xout,nx,uout,neqn)",
      implicit,
      "      dimension xout(0:nx),tout(0:nsave)",
      "      dimension uout(0:nx,2,neqn,0:nsave)",
      common,
      "      common /" + prefix + "27/ itask,npes,icomm",
      "      common /" + prefix + "46/ eps8z,cgtl8z,npmx8z,itype,near8z",
      "      data lun,lud/0,47/",
      "      if (itask.gt.0) return",
      comment_line("UOUT(I,IDER,IEQ,L) = U_IEQ,  if IDER=1"),
      comment_line("                     Ux_IEQ, if IDER=2"),
      comment_line("  (possibly as modified by UPRINT,..)"),
      comment_line("  at the point XOUT(I)"),
      comment_line("  at time/iteration TOUT(L)."),
      comment_line("  ******* ADD POSTPROCESSING CODE HERE:"),
      comment_line("  IN THE EXAMPLE BELOW, MATLAB PLOTFILES vasko.m,"),
      comment_line(" vasko.rdm CREATED (REMOVE C! COMMENTS TO ACTIVATE)"),
      S + " if (lun.eq.0) then",
      S + "    lun = 46",
      S + "    open (lun,file='vasko.m')",
      S + "    open (lud,file='vasko.rdm')",
      S + "    write (lun,*) 'fid = fopen(''vasko.rdm'');'",
      S + " endif",
      S + " do 78753 l=0,nsave",
      S + "    if (tout(l).ne." + prefix + "lx(2)) nsave0 = l",
      "C!78753 continue",
      S + " write (lud,78754) nsave0",
      S + " write (lud,78754) neqn",
      S + " write (lud,78754) nx",
      "C!78754 format (i8)",
      S + " do 78755 i=0,nx",
      S + "    write (lud,78760) xout(i)",
      "C!78755 continue",
      S + " do 78759 l=0,nsave0",
      S + "    write (lud,78760) tout(l)",
      S + "    do 78758 ieq=1,neqn",
      S + "    do 78757 ider=1,2",
      S + "    do 78756 i=0,nx",
      S + "       write (lud,78760) uout(i,ider,ieq,l)",
      "C!78756    continue",
      "C!78757    continue",
      "C!78758    continue",
      "C!78759 continue",
      "C!78760 format (e16.8)",
      comment_line("  ******* WRITE vasko.m "),
      S + " call mtdp1dc(itype,lun)",
      "      return",
      "      end",
  });
}

// ---------------------------------------------------------------------------
// A whole program, line by line.

TEST(OneDCollocation, SteadyLinearSinglePrecisionWritesTheWholeProgram) {
  DriverSandbox sandbox(make_catalog({
      {7, ' ', "PRECISION?"},
      {11, ' ', "PROBLEM KIND?"},
      {25, ' ', "NUMBER OF EQUATIONS"},
      {115, ' ', "OUTPUT POINTS"},
      {136, ' ', "X GRID"},
      {137, ' ', "NAMES OF THE UNKNOWNS"},
      {150, ' ', "PDE FOR $$1"},
      {164, ' ', "LEFT END"},
      {165, ' ', "RIGHT END"},
      {170, ' ', "OUTPUT OF $$1"},
  }));
  const Lines answers = {
      "n", "1", "2",           // no variant, one dimension, collocation
      "n",                     // single precision
      "",                      // NPROB keeps its default
      "BETA", "0.5", "",       // one global parameter
      "n",                     // no optional FORTRAN blocks
      "2", "0.0", "1.0",       // NXGRID = 2: only the two end points
      "1", "y",                // steady-state, linear
      "1", "U",                // one unknown
      "0", "0",                // NINT, NBINT
      "n", "Uxx+1.0",          // no block before the coefficients; F
      "0",                     // IPERDC
      "U", "U-1.0",            // G at both end points
      "", "",                  // UPRINT(1), UXPRINT(1) kept
      "10", "", "",            // output points, XA and XB kept
      "1", "1", "U PROFILE",   // tabular output of U
      "0",                     // end of the output menu
      "n", "n",                // no user block, no user functions
  };
  const DriverRun run = run_complete(sandbox, join_lines(answers));

  const std::string implicit = "      implicit real (a-h,o-z)";
  const std::string common = "      common/parm8z/ pi,BETA  ";
  const Lines expected = concat({
      {
          pad("C     **************************", 78),
          pad("C     * VASKO 9.6 MAIN PROGRAM *", 78),
          pad("C     **************************", 78),
          comment_line("*** 1D PROBLEM SOLVED (COLLOCATION METHOD) ***"),
      },
      framed("PRECISION?"),
      {implicit, "      parameter (neqnmx=  99)"},
      {kRuler, "C     " + pad("NXGRID = number of X-grid lines", 72) + "#", kRuler},
      {pad("      PARAMETER (NXGRID = 2)", 38)},
      framed("NUMBER OF EQUATIONS"),
      {
          pad("      PARAMETER (NEQN = 1)", 38),
          comment_line("   DIMENSIONS OF WORK ARRAYS"),
          comment_line("   SET TO 1 FOR AUTOMATIC ALLOCATION"),
          "      PARAMETER (IRWK8Z=           1)",
          "      PARAMETER (IIWK8Z=           1)",
          "      PARAMETER (NXP8Z=1001,KDEG8Z=1)",
      },
      framed("OUTPUT POINTS"),
      {
          "      PARAMETER (NX =         10)",
          "      PARAMETER (NSAVE = 1)",
          common,
      },
      // The main program.
      merged(concat({
          {
              "      dimension xgrid(nxgrid),xout8z(0:nx),xcross(100),tout8z(0:nsave)",
              comment_line(" dimension xres8z(nxp8z),ures8z(neqn,nxp8z)"),
              "      allocatable iwrk8z(:),rwrk8z(:)",
              comment_line(" dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)"),
              "      character*40 title",
              "      logical linear,crankn,noupdt,nodist,fillin,evcmpx,adapt,plot,lsqfi",
              "     &t,fdiff,econ8z,ncon8z,restrt,gridid",
              "      common/ tdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
              "      common/ tdp15/ evlr8z,ev0r,evli8z,ev0i,evcmpx",
              "      common/ tdp16/ p8z,evr8z(50),evi8z(50)",
              "      common/ tdp19/ toler(neqnmx),adapt",
              "      common/ tdp30/ econ8z,ncon8z",
              "      common/ tdp42/ nxa8z,kd8z",
              "      common/ tdp43/ work8z(nxp8z+3)",
              "      common/ tdp45/ perdc(neqnmx)",
              "      common/ tdp46/ eps8z,cgtl8z,npmx8z,itype,near8z",
              "      common/ tdp62/ amin8z(2*neqnmx),amax8z(2*neqnmx)",
              "      common/ tdp75/ nx18z,xa,xb,uout(0:nx,2,neqn,0:nsave)",
              "      pi = 4.0*atan(1.d0)",
              "      nxa8z = nxp8z",
              "      nx18z = nx+1",
              "      kd8z = kdeg8z",
              "      NPROB = 1",
              "      do 78755 iprob=1,nprob",
          },
          assignment("BETA   =", "0.5"),
          framed("X GRID"),
          {"      call  tdpwx(xgrid,nxgrid,0)", comment_line("   XGRID DEFINED")},
          assignment("XGRID(1) =", "0.0"),
          assignment("XGRID(NXGRID) =", "1.0"),
          {
              "      call  tdpwx(xgrid,nxgrid,1)",
              comment_line("   *******STEADY-STATE PROBLEM"),
              "      itype = 1",
              "      t0 = 0.0",
              "      dt = 1.0",
              "      crankn = .false.",
              "      noupdt = .false.",
              "      LINEAR = .TRUE.",
              comment_line("   Number of Newton iterations"),
              "      NSTEPS = 1",
              "      FDIFF = .FALSE.",
              "      NINT =          0",
              "      NBINT =          0",
              "      lsqfit = .false.",
              "      RESTRT = .FALSE.",
              "      GRIDID = .TRUE.",
              "      IPERDC =          0",
              comment_line("   defaults for xa,xb"),
              "      xa = xgrid(1)",
              "      xb = xgrid(nxgrid)",
              comment_line("   DEFINE XA,XB IMMEDIATELY BELOW:"),
              "      call  tdpx1(nx,xa,xb,hx8z,xout8z,npts8z)",
              comment_line("   SOLUTION SAVED EVERY NOUT ITERATIONS"),
              "      NOUT = NSTEPS",
              "      call  tdp1q(nxgrid,neqn,ii8z,ir8z)",
              "      if (iiwk8z.gt.1) ii8z = iiwk8z",
              "      if (irwk8z.gt.1) ir8z = irwk8z",
              comment_line("   *******allocate workspace"),
              "      allocate (iwrk8z(ii8z),rwrk8z(ir8z))",
              comment_line("   *******DRAW GRID POINTS?"),
              "      PLOT = .TRUE.",
              comment_line("   *******call pde solver"),
              "      call  tdp1x(xgrid, nxgrid, neqn, nint, nbint, xout8z, uout, tout8z",
              "     &, iperdc, plot, lsqfit, fdiff, npts8z, t0, dt, nsteps, nout, nsave",
              "     &, crankn, noupdt, itype, linear, rwrk8z, ir8z, iwrk8z, ii8z, restr",
              "     &t, gridid)",
              "      deallocate (iwrk8z,rwrk8z)",
              comment_line("   *******read from restart file to array ures8z"),
              comment_line(" call  tdpr1(1,xres8z,nxp8z,ures8z,neqn)"),
              comment_line("   *******write array ures8z back to restart file"),
              comment_line(" call  tdpr1(2,xres8z,nxp8z,ures8z,neqn)"),
              comment_line("   *******call user-written postprocessor"),
              "      call postpr(tout8z,nsave,xout8z,nx,uout,neqn)",
              comment_line("   *******TABULAR OUTPUT"),
          },
          framed("OUTPUT OF U"),
          {
              "      IVAR =          1",
              "      ivara8z = mod(ivar-1,2)+1",
              "      ivarb8z = (ivar-1)/2+1",
              "      ISET1 = 1",
              "      ISET2 = NSAVE",
              "      ISINC = 1",
              "      TITLE = ' ' ",
              "      TITLE = '" + pad("U PROFILE", 40) + "'",
              "      call  tdprx(tout8z,nsave,iset1,iset2,isinc)",
              "      do 78756 is8z=iset1,iset2,isinc",
              "      call  tdp1d(xout8z,uout(0,ivara8z,ivarb8z,is8z),npts8z,title,tout8",
              "     &z(is8z))",
              "78756 continue",
              "78755 continue",
              "      call endgks",
              "      stop",
              "      end",
          },
      })),
      // The subprograms.
      merged(concat({
          {
              "       ",
              "       ",
              "      subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)",
              implicit,
              "      parameter (neqnmx=  99)",
              comment_line("   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values"),
              comment_line("   of UI,UIx,UIxx from the previous iteration or time step"),
              "      common / tdp4x/un8z(3,neqnmx)",
              "      common / tdp11/normx",
              "      real normx,uu8z(3,neqnmx)",
              common,
              "      U  = uu8z(1, 1)",
              "      Ux = uu8z(2, 1)",
              "      Uxx= uu8z(3, 1)",
              "                          if (i8z.eq.0) then",
              "      yd8z = 0.0",
              "C" + std::string(50, ' ') + "INTEGRAL1 DEFINED",
              "C     if (kint8z.eq.1) yd8z =",
              kInactive,
              "C" + std::string(50, ' ') + "BND. INTEGRAL1 DEFINED",
              "C     if (kint8z.eq.-1) yd8z =",
              kInactive,
              "                          else",
          },
          framed("PDE FOR U"),
          {"                if (j8z.eq.0) then", "      yd8z = 0.0"},
          coefficient("F", "i8z", 1, "yd8z", "Uxx+1.0"),
          {
              "                else",
              "                endif",
              "                          endif",
              "      return",
              "      end",
              "       ",
              "       ",
              "      function u8z(i8z,x,t0)",
              implicit,
              common,
              "      u8z = 0.0",
              "      return",
              "      end",
              "       ",
              "       ",
              "      subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)",
              implicit,
              "      parameter (neqnmx=  99)",
              "      dimension uu8z(3,neqnmx)",
              comment_line("   un8z(1,I),un8z(2,I) hold the (rarely used) values"),
              comment_line("   of UI,UIx from the previous iteration or time step"),
              "      common / tdp4x/ un8z(3,neqnmx)",
              "      real none",
              common,
              "      none =  tdplx(2)",
              "      U  = uu8z(1, 1)",
              "      Ux = uu8z(2, 1)",
              "      if (j8z.eq.0) gd8z = 0.0",
              "            if (ifac8z.eq. 1) then",
          },
          framed("LEFT END"),
          {"                          if (j8z.eq.0) then"},
          coefficient("G", "i8z", 1, "gd8z", "U"),
          {
              "                          else",
              "                          endif",
              "            endif",
              "            if (ifac8z.eq. 2) then",
          },
          framed("RIGHT END"),
          {"                          if (j8z.eq.0) then"},
          coefficient("G", "i8z", 1, "gd8z", "U-1.0"),
          {
              "                          else",
              "                          endif",
              "            endif",
              "      return",
              "      end",
              "       ",
              "       ",
              "      subroutine pmod8z(x,t,uu8z,uprint,uxprint)",
              implicit,
              "      dimension uu8z(3,*),uprint(*),uxprint(*)",
              "      common/ tdp14/sint(20),bint(20),slim8z(20),blim8z(20)",
              common,
              "      U  = uu8z(1, 1)",
              "      Ux = uu8z(2, 1)",
              "      Uxx= uu8z(3, 1)",
              comment_line("   DEFINE UPRINT(*),UXPRINT(*) HERE:"),
              "      return",
              "      end",
          },
      })),
      dummy_routines_and_postpr(implicit, " tdp", common),
  });
  EXPECT_TRUE(same_lines(split_lines(run.main_f), expected));

  EXPECT_EQ(run.echo, join_lines({
                          "n  ", pad("1", 72), pad("2", 72),
                          "n  ",
                          pad("", 65),
                          "BETA   ", pad("0.5", 65), pad("", 7),
                          "n  ",
                          pad("2", 72), pad("0.0", 65), pad("1.0", 65),
                          pad("1", 72), "y  ",
                          pad("1", 72), "U   ",
                          pad("0", 72), pad("0", 72),
                          "n  ", pad("Uxx+1.0", 65),
                          pad("0", 72),
                          pad("U", 65), pad("U-1.0", 65),
                          pad("", 65), pad("", 65),
                          pad("10", 72), pad("", 65), pad("", 65),
                          pad("1", 72), pad("1", 72), pad("U PROFILE", 40),
                          pad("0", 72),
                          "n  ", "n  ",
                      }));

  EXPECT_TRUE(same_lines(split_lines(run.console),
            concat({
                {kYesNo, integer_prompt("in the range 0 to 3"), integer_prompt("in the range 1 to 2")},
                {shown("PRECISION?"), kYesNo},
                expression_question("NPROB", false),
                {" Parameter name = (type blank line to terminate)", "  BETA   =", kExpressionBar,
                 " Parameter name = (type blank line to terminate)"},
                {kYesNo},
                {shown("X GRID"), "  NXGRID =", integer_prompt("in the range 2 to +INFINITY")},
                expression_question("XGRID(1)", true),
                expression_question("XGRID(NXGRID)", true),
                {shown("PROBLEM KIND?"), integer_prompt("in the range 1 to 3"), kYesNo},
                {shown("NUMBER OF EQUATIONS"), "  NEQN =", integer_prompt("in the range 1 to 99")},
                {shown("NAMES OF THE UNKNOWNS"), " U1 ="},
                {"  NINT =", integer_prompt("in the range 0 to 20"), "  NBINT =", integer_prompt("in the range 0 to 20")},
                {shown("PDE FOR U"), "",
                 "  Do you want to write a FORTRAN block to define some parameters to be",
                 "   used in the definition of these coefficients?", kYesNo},
                {" F =", kExpressionBar},
                {"  IPERDC =", integer_prompt("in the range 0 to 1")},
                {shown("LEFT END"), " G =", kExpressionBar},
                {shown("RIGHT END"), " G =", kExpressionBar},
                {"      Replace U for postprocessing?"},
                element_question("UPRINT(1) =", false),
                {"      Replace Ux for postprocessing?"},
                element_question("UXPRINT(1) =", false),
                {shown("OUTPUT POINTS"), integer_prompt("")},
                expression_question("XA", false),
                expression_question("XB", false),
                {integer_prompt("in the range 0 to 2")},
                {shown("OUTPUT OF U"), "  IVAR =", integer_prompt("in the range 1 to 2")},
                {"  TITLE =" + std::string(13, ' ') + kHint, kTitleBar},
                {integer_prompt("in the range 0 to 2")},
                {kYesNo, kYesNo},
            })));
}


// ---------------------------------------------------------------------------
// Steady-state problems.

TEST(OneDCollocation, SteadyNonlinearWithoutFiniteDifferencesAsksEveryJacobianEntry) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = {"y"};
  d.grid = {"1", "3", "", "0.0", "0.5", "1.0"};  // NXGRID 1 and a blank XGRID(1) are refused
  d.problem = {"1", "n", ""};
  d.equations = {"2", "U", "V"};
  d.fdiff = {"n"};
  d.coefficients = {"n", "Uxx-V", "Vxx+U*V"};
  // F1.U F1.Ux F1.Uxx F1.V F1.Vx F1.Vxx, then the same for F2.
  d.jacobian = {"", "", "1.0", "-1.0", "", "", "V", "", "", "U", "", "1.0"};
  d.initial_values = {"", "1.0", "n"};
  // G1, G2, then G1.U G1.Ux G1.V G1.Vx G2.U G2.Ux G2.V G2.Vx, per end point.
  d.boundary = {"U", "V", "1.0", "", "", "", "", "", "1.0", "",
                "Ux", "Vx-1.0", "", "1.0", "", "", "", "", "", "1.0"};
  d.output_modification = {"", "", "U+V", ""};
  d.output_points = {"20", "", ""};
  const DriverRun run = run_complete(sandbox, d.text());

  const std::string implicit = "      implicit double precision (a-h,o-z)";
  EXPECT_TRUE(same_lines(unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)"),
            merged(concat({
                pde_heading_for_u_and_v(implicit, true, false),
                default_integrals_for_two_equations(),
                {"                          else"},
                framed("MSG 151"),
                {"                if (j8z.eq.0) then", "      yd8z = 0.0"},
                coefficient("F1", "i8z", 1, "yd8z", "Uxx-V"),
                coefficient("F2", "i8z", 2, "yd8z", "Vxx+U*V"),
                {"                else"},
                jacobian("F1.U", 1, 1, "yd8z", ""),
                jacobian("F1.Ux", 1, 2, "yd8z", ""),
                jacobian("F1.Uxx", 1, 3, "yd8z", "1.0"),
                jacobian("F1.V", 1, 4, "yd8z", "-1.0"),
                jacobian("F1.Vx", 1, 5, "yd8z", ""),
                jacobian("F1.Vxx", 1, 6, "yd8z", ""),
                jacobian("F2.U", 2, 1, "yd8z", "V"),
                jacobian("F2.Ux", 2, 2, "yd8z", ""),
                jacobian("F2.Uxx", 2, 3, "yd8z", ""),
                jacobian("F2.V", 2, 4, "yd8z", "U"),
                jacobian("F2.Vx", 2, 5, "yd8z", ""),
                jacobian("F2.Vxx", 2, 6, "yd8z", "1.0"),
                {"                endif", "                          endif", "      return", "      end"},
            }))));

  EXPECT_TRUE(same_lines(unit(run.main_f, "function u8z(i8z,x,t0)"),
            merged(concat({
                {"      function u8z(i8z,x,t0)", implicit, "      common/parm8z/ pi", "      u8z = 0.0"},
                framed("MSG 95"),
                coefficient("U0", "i8z", 1, "u8z", ""),
                coefficient("V0", "i8z", 2, "u8z", "1.0"),
                {"      return", "      end"},
            }))));

  auto end_point = [](int e, const std::string& g1, const std::string& g2, const Lines& entries) {
    return concat({
        {"            if (ifac8z.eq. " + std::to_string(e) + ") then"},
        framed("MSG " + std::to_string(163 + e)),
        {"                          if (j8z.eq.0) then"},
        coefficient("G1", "i8z", 1, "gd8z", g1),
        coefficient("G2", "i8z", 2, "gd8z", g2),
        {"                          else"},
        jacobian("G1.U", 1, 1, "gd8z", entries[0]),
        jacobian("G1.Ux", 1, 2, "gd8z", entries[1]),
        jacobian("G1.V", 1, 4, "gd8z", entries[2]),
        jacobian("G1.Vx", 1, 5, "gd8z", entries[3]),
        jacobian("G2.U", 2, 1, "gd8z", entries[4]),
        jacobian("G2.Ux", 2, 2, "gd8z", entries[5]),
        jacobian("G2.V", 2, 4, "gd8z", entries[6]),
        jacobian("G2.Vx", 2, 5, "gd8z", entries[7]),
        {"                          endif", "            endif"},
    });
  };
  EXPECT_TRUE(same_lines(unit(run.main_f, "subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)"),
            merged(concat({
                {
                    "      subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)",
                    implicit,
                    "      parameter (neqnmx=  99)",
                    "      dimension uu8z(3,neqnmx)",
                    comment_line("   un8z(1,I),un8z(2,I) hold the (rarely used) values"),
                    comment_line("   of UI,UIx from the previous iteration or time step"),
                    "      common /dtdp4x/ un8z(3,neqnmx)",
                    "      double precision none",
                    "      common/parm8z/ pi",
                    "      none = dtdplx(2)",
                    "      U  = uu8z(1, 1)",
                    "      Ux = uu8z(2, 1)",
                    "      V  = uu8z(1, 2)",
                    "      Vx = uu8z(2, 2)",
                    "      if (j8z.eq.0) gd8z = 0.0",
                },
                framed("MSG 161"),
                end_point(1, "U", "V", {"1.0", "", "", "", "", "", "1.0", ""}),
                end_point(2, "Ux", "Vx-1.0", {"", "1.0", "", "", "", "", "", "1.0"}),
                {"      return", "      end"},
            }))));

  EXPECT_TRUE(same_lines(unit(run.main_f, "subroutine pmod8z(x,t,uu8z,uprint,uxprint)"),
            merged(concat({
                {
                    "      subroutine pmod8z(x,t,uu8z,uprint,uxprint)",
                    implicit,
                    "      dimension uu8z(3,*),uprint(*),uxprint(*)",
                    "      common/dtdp14/sint(20),bint(20),slim8z(20),blim8z(20)",
                    "      common/parm8z/ pi",
                    "      U  = uu8z(1, 1)",
                    "      Ux = uu8z(2, 1)",
                    "      Uxx= uu8z(3, 1)",
                    "      V  = uu8z(1, 2)",
                    "      Vx = uu8z(2, 2)",
                    "      Vxx= uu8z(3, 2)",
                },
                framed("MSG 167"),
                {comment_line("   DEFINE UPRINT(*),UXPRINT(*) HERE:")},
                element("UPRINT(2) =", "U+V"),
                {"      return", "      end"},
            }))));

  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      call dtdpwx(xgrid,nxgrid,0)", "      IPERDC =          0"),
            merged(concat({
                {"      call dtdpwx(xgrid,nxgrid,0)", comment_line("   XGRID DEFINED")},
                assignment("XGRID(1) =", "0.0"),
                element("XGRID(2) =", "0.5"),
                assignment("XGRID(NXGRID) =", "1.0"),
                {"      call dtdpwx(xgrid,nxgrid,1)"},
                {
                    comment_line("   *******STEADY-STATE PROBLEM"),
                    "      itype = 1",
                    "      t0 = 0.0",
                    "      dt = 1.0",
                    "      crankn = .false.",
                    "      noupdt = .false.",
                },
                framed("MSG 18"),
                {"      LINEAR = .FALSE."},
                framed("MSG 24"),
                {"      NSTEPS = 15"},
                framed("MSG 27"),
                {"      FDIFF = .FALSE."},
                framed("MSG 28"),
                {"      NINT =          0"},
                framed("MSG 74"),
                {"      NBINT =          0", "      lsqfit = .false."},
                framed("MSG 48"),
                {
                    "      RESTRT = .FALSE.",
                    comment_line("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                    "      GRIDID = .TRUE.",
                },
                framed("MSG 159"),
                {"      IPERDC =          0"},
            }))));

  // The menu is left at once: the postprocessor call is followed by the
  // end of the problem loop.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      deallocate (iwrk8z,rwrk8z)", "      end"),
            merged({
                "      deallocate (iwrk8z,rwrk8z)",
                comment_line("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                "C      IF (.NOT.NCON8Z) GO TO 78755",
                comment_line("   *******read from restart file to array ures8z"),
                comment_line(" call dtdpr1(1,xres8z,nxp8z,ures8z,neqn)"),
                comment_line("   *******write array ures8z back to restart file"),
                comment_line(" call dtdpr1(2,xres8z,nxp8z,ures8z,neqn)"),
                comment_line("   *******call user-written postprocessor"),
                "      call postpr(tout8z,nsave,xout8z,nx,uout,neqn)",
                "78755 continue",
                "      call endgks",
                "      stop",
                "      end",
            })));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      common/dtdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)"})));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      call dtdp1q(nxgrid,neqn,ii8z,ir8z)"})));

  EXPECT_TRUE(contains_block(run.console, concat({{shown("MSG 27"), kYesNo}})));
  EXPECT_TRUE(contains_block(run.console, concat({{"  NXGRID =", integer_prompt("in the range 2 to +INFINITY"),
                                                   refused_integer("in the range 2 to +INFINITY")},
                                                  expression_question("XGRID(1)", true),
                                                  {"|----Illegal blank line. Enter constant or FORTRAN expression---|"},
                                                  element_question("XGRID(2) =", false)})));
  const Lines tail = dummy_routines_and_postpr(implicit, "dtdp", "      common/parm8z/ pi");
  const Lines lines = split_lines(run.main_f);
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_TRUE(same_lines(Lines(lines.end() - static_cast<std::ptrdiff_t>(tail.size()), lines.end()), tail));
  EXPECT_TRUE(contains_block(run.console, {" F1 =", kExpressionBar, " F2 =", kExpressionBar,
                                           " F1.U =   (Press [RETURN] to default, if F1 is a linear function of U)",
                                           kExpressionBar}));
  EXPECT_TRUE(contains_block(
      run.console, {" F2.Vxx =   (Press [RETURN] to default, if F2 is a linear function of Vxx)", kExpressionBar}));
  EXPECT_TRUE(contains_block(
      run.console, {" U0 =         (Press [RETURN] to default to 0)", kExpressionBar,
                    " V0 =         (Press [RETURN] to default to 0)", kExpressionBar}));
  EXPECT_TRUE(contains_block(
      run.console, {" G2.Vx =   (Press [RETURN] to default, if G2 is a linear function of Vx)", kExpressionBar}));
  // Boundary conditions have no Uxx entry.
  EXPECT_EQ(run.console.find("G1.Uxx"), std::string::npos);
  EXPECT_EQ(split_lines(run.console).back(), shown("MSG 411"));
}

TEST(OneDCollocation, FiniteDifferenceJacobianLeavesTheJacobianBranchesEmpty) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.problem = {"1", "n", "25"};
  d.fdiff = {"y"};
  d.initial_values = {"", "n"};
  const DriverRun run = run_complete(sandbox, d.text());

  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      NSTEPS = 15"}, assignment("NSTEPS =", "25"),
                                                        framed("MSG 27"), {"      FDIFF = .TRUE."}}))));
  EXPECT_TRUE(contains_block(run.main_f, merged({"                else", "                endif"})));
  EXPECT_EQ(count_lines(run.main_f, pad("                          else", 79)), 3u);  // pdes8z once, gb8z twice
  EXPECT_TRUE(contains_block(run.main_f, merged({"                          else", "                          endif",
                                                 "            endif", "            if (ifac8z.eq. 2) then"})));
  EXPECT_TRUE(contains_block(run.main_f, merged({"                          else", "                          endif",
                                                 "            endif", "      return"})));
  EXPECT_EQ(run.main_f.find(".and.j8z.eq."), std::string::npos);
  EXPECT_EQ(run.console.find("linear function of"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Time-dependent problems.

TEST(OneDCollocation, TimeDependentOneEquationWithIntegralsBlocksLeastSquaresAndRestart) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = {"y"};
  d.nprob = {"2"};
  d.parameters = {"ALPHA", "1.5", ""};
  d.block_offers = {"y"};  // offers of level 3 are made
  d.grid = {"3", "0.0", "", "1.0"};
  d.problem = {"2", "", "2.0", "y", "n", "y", "10", "y"};
  d.integrals = {"1", "y", "      XX = 2.0", "", "U*XX", "1", "n", "Ux"};
  d.coefficients = {"y", "      CC = 1.0", "", "CC", "Uxx"};
  d.initial_values = {"n", "sin(pi*x)", "y", "y", "n"};  // LSQFIT, restart, GRIDID
  d.boundary = {"n", "U", "y", "      GR = 1.0", "", "U-GR"};
  d.output_modification = {"y", "      PP = 2.0", "", "U*PP", ""};
  d.nsave = {"4"};
  const DriverRun run = run_complete(sandbox, d.text());

  const std::string implicit = "      implicit double precision (a-h,o-z)";
  const std::string common = "      common/parm8z/ pi,ALPHA ";
  EXPECT_TRUE(same_lines(unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)"),
            merged(concat({
                {
                    "      subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)",
                    implicit,
                    "      parameter (neqnmx=  99)",
                    comment_line("   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values"),
                    comment_line("   of UI,UIx,UIxx from the previous iteration or time step"),
                    "      common /dtdp4x/un8z(3,neqnmx)",
                    "      common /dtdp11/normx",
                    "      double precision normx,uu8z(3,neqnmx)",
                    common,
                    "      U  = uu8z(1, 1)",
                    "      Ux = uu8z(2, 1)",
                    "      Uxx= uu8z(3, 1)",
                    "                          if (i8z.eq.0) then",
                    "      yd8z = 0.0",
                },
                framed("MSG 138"),
                {pad("      XX = 2.0", 72)},
                coefficient("INTEGRAL", "kint8z", 1, "yd8z", "U*XX"),
                framed("MSG 142"),
                coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "Ux"),
                {"                          else"},
                framed("MSG 154"),
                {pad("      CC = 1.0", 72), "                if (j8z.eq.0) then", "      yd8z = 0.0"},
                coefficient("C", "i8z", -101, "yd8z", "CC"),
                coefficient("F", "i8z", 1, "yd8z", "Uxx"),
                {"                else", "                endif", "                          endif", "      return",
                 "      end"},
            }))));
  EXPECT_TRUE(same_lines(unit(run.main_f, "function u8z(i8z,x,t0)"),
            merged(concat({
                {"      function u8z(i8z,x,t0)", implicit, common, "      u8z = 0.0"},
                framed("MSG 96"),
                coefficient("U0", "i8z", 1, "u8z", "sin(pi*x)"),
                {"      return", "      end"},
            }))));
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "            if (ifac8z.eq. 2) then", "            endif"),
            merged(concat({
                {"            if (ifac8z.eq. 2) then"},
                framed("MSG 165"),
                {pad("      GR = 1.0", 72), "                          if (j8z.eq.0) then"},
                coefficient("G", "i8z", 1, "gd8z", "U-GR"),
                {"                          else", "                          endif", "            endif"},
            }))));
  EXPECT_TRUE(same_lines(unit(run.main_f, "subroutine pmod8z(x,t,uu8z,uprint,uxprint)"),
                         merged(concat({
                             {
                                 "      subroutine pmod8z(x,t,uu8z,uprint,uxprint)",
                                 implicit,
                                 "      dimension uu8z(3,*),uprint(*),uxprint(*)",
                                 "      common/dtdp14/sint(20),bint(20),slim8z(20),blim8z(20)",
                                 common,
                                 "      U  = uu8z(1, 1)",
                                 "      Ux = uu8z(2, 1)",
                                 "      Uxx= uu8z(3, 1)",
                             },
                             framed("MSG 166"),
                             {pad("      PP = 2.0", 72), comment_line("   DEFINE UPRINT(*),UXPRINT(*) HERE:")},
                             element("UPRINT(1) =", "U*PP"),
                             {"      return", "      end"},
                         }))));
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      NINT =          1", "      IPERDC =          0"),
            merged(concat({
                {"      NINT =          1"},
                framed("MSG 74"),
                {"      NBINT =          1"},
                framed("MSG 158"),
                {"      LSQFIT = .TRUE."},
                framed("MSG 48"),
                {"      RESTRT = .TRUE."},
                framed("MSG 97"),
                {"      GRIDID = .FALSE."},
                framed("MSG 159"),
                {"      IPERDC =          0"},
            }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      NPROB = 1"}, assignment("NPROB =", "2"),
                                                        {"      do 78755 iprob=1,nprob"}}))));

  // NSAVE is asked; a time-dependent program gets no NOUT assignment and no
  // convergence jump.
  EXPECT_TRUE(contains_block(run.main_f, concat({framed("MSG 53"), {pad("      PARAMETER (NSAVE = 4)", 38), common}})));
  EXPECT_EQ(run.main_f.find("NOUT = NSTEPS"), std::string::npos);
  EXPECT_EQ(run.main_f.find("SOLUTION SAVED EVERY NOUT ITERATIONS"), std::string::npos);
  EXPECT_EQ(run.main_f.find("GO TO 78755"), std::string::npos);
  EXPECT_EQ(run.main_f.find("go to 78755"), std::string::npos);

  // Level-3 offers are made with their subjects.
  const std::string offer = "  Do you want to write a FORTRAN block to define some parameters to be";
  for (const std::string subject : {"the integrals", "the boundary integrals", "these coefficients",
                                    "the initial values", "these variables"}) {
    EXPECT_TRUE(contains_block(run.console, {"", offer, "   used in the definition of " + subject + "?", kYesNo}))
        << subject;
  }
  EXPECT_EQ(count_lines(run.console, "   used in the definition of the boundary conditions (at this endpoint only)?"),
            2u);
  EXPECT_TRUE(contains_block(run.console, {kYesNo, " Remember to begin FORTRAN statements in column 7",
                                           "|-----7-----Input FORTRAN now (type blank line to terminate)-----------|"}));
  EXPECT_TRUE(contains_block(run.console, {" INTEGRAL =", kExpressionBar}));
  EXPECT_TRUE(contains_block(run.console, {" BND. INTEGRAL =", kExpressionBar}));
  EXPECT_TRUE(contains_block(run.console, {" C =         (Press [RETURN] to default to 0)", kExpressionBar}));
}

TEST(OneDCollocation, TimeDependentTenEquationsNameTheTimeCoefficientsInTwoColumns) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.problem = {"2", "", "1.0", "y", "y", "", "5", "n"};  // linear, adaptive steps
  d.equations = {"10"};
  for (int k = 1; k <= 10; ++k) d.equations.push_back("U" + std::to_string(k));
  d.coefficients = {"n"};
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) d.coefficients.push_back(i == j ? "1.0" : (i == 2 && j == 3 ? "0.5" : ""));
    d.coefficients.push_back("U" + std::to_string(i) + "xx");
  }
  d.initial_values = Lines(10, "");
  d.initial_values.insert(d.initial_values.end(), {"n", "n"});
  d.boundary.clear();
  for (int e = 1; e <= 2; ++e) {
    for (int k = 1; k <= 10; ++k) d.boundary.push_back("U" + std::to_string(k));
  }
  d.output_modification = Lines(20, "");
  d.nsave = {"2"};
  d.menu = {"1", "20", "", "", "2", "", "0"};
  const DriverRun run = run_complete(sandbox, d.text());

  Lines second_equation;
  for (int j = 1; j <= 10; ++j) {
    const std::string name = "C( 2," + field(j, 2) + ")";
    const Lines c = coefficient(name, "i8z", -(200 + j), "yd8z", j == 2 ? "1.0" : (j == 3 ? "0.5" : ""));
    second_equation.insert(second_equation.end(), c.begin(), c.end());
  }
  const Lines f2 = coefficient("F2", "i8z", 2, "yd8z", "U2xx");
  second_equation.insert(second_equation.end(), f2.begin(), f2.end());
  EXPECT_TRUE(contains_block(run.main_f, merged(second_equation)));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             coefficient("C(10,10)", "i8z", -1010, "yd8z", "1.0"),
                                             coefficient("F10", "i8z", 10, "yd8z", "U10xx"),
                                             {"                else"},
                                         }))));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      U10  = uu8z(1,10)", "      U10x = uu8z(2,10)",
                                                 "      U10xx= uu8z(3,10)"})));
  EXPECT_TRUE(contains_block(run.console, {" C( 2, 3) =         (Press [RETURN] to default to 0)", kExpressionBar}));
  EXPECT_TRUE(contains_block(run.console, {" F10 =", kExpressionBar}));
  EXPECT_TRUE(contains_block(run.console, {" U9 =", " U10 ="}));

  // Equation group 3: the messages that depend on NEQN.
  for (int n : {141, 145, 157, 163, 169, 173}) {
    EXPECT_TRUE(contains_block(run.main_f, merged(framed("MSG " + std::to_string(n))))) << n;
  }
  for (int n : {138, 139, 140, 142, 150, 154, 156, 160, 166, 170, 172}) {
    EXPECT_EQ(run.main_f.find("MSG " + std::to_string(n) + " "), std::string::npos) << n;
  }
  // Without integrals the integral messages are copied but not shown.
  EXPECT_EQ(run.console.find(shown("MSG 141")), std::string::npos);
  EXPECT_EQ(run.console.find(shown("MSG 145")), std::string::npos);
  EXPECT_NE(run.console.find(shown("MSG 157")), std::string::npos);

  // Adaptive steps of a linear problem: message 20 is copied, not shown.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             framed("MSG 19"),
                                             {"      ADAPT = .TRUE.", "      TOLER(1) = 0.01"},
                                             framed("MSG 20"),
                                             {"      NOUPDT = .FALSE."},
                                             framed("MSG 21"),
                                         }))));
  EXPECT_EQ(run.console.find(shown("MSG 20")), std::string::npos);

  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      IVAR =         20", "78756 continue"),
            merged(concat({
                {"      IVAR =         20", "      ivara8z = mod(ivar-1,2)+1", "      ivarb8z = (ivar-1)/2+1"},
                framed("MSG 123"),
                {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"},
                assignment("ISINC =", "2"),
                framed("MSG 59"),
                {
                    "      TITLE = ' ' ",
                    "      call  tdprx(tout8z,nsave,iset1,iset2,isinc)",
                    "      do 78756 is8z=iset1,iset2,isinc",
                    "      call  tdp1d(xout8z,uout(0,ivara8z,ivarb8z,is8z),npts8z,title,tout8",
                    "     &z(is8z))",
                    "78756 continue",
                },
            }))));
  EXPECT_TRUE(contains_block(run.console, {shown("MSG 173"), "  IVAR =", integer_prompt("in the range 1 to 20")}));
  EXPECT_TRUE(contains_block(run.console, concat({{shown("MSG 123")}, expression_question("ISET1", false),
                                                  expression_question("ISET2", false),
                                                  expression_question("ISINC", false)})));
}

// The branches of the time-dependent problem dialogue.
struct TimeDependentCase {
  const char* name;
  Lines problem;
  Lines fdiff;
  Lines expected;  // from the problem-kind comment to the CRANKN statement
  bool message_20_shown;
};

class OneDCollocationTimeDependent : public ::testing::TestWithParam<TimeDependentCase> {};

TEST_P(OneDCollocationTimeDependent, WritesTheProblemSetUp) {
  const TimeDependentCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.problem = c.problem;
  d.fdiff = c.fdiff;
  d.coefficients = {"n", "1.0", "Uxx"};  // C and F
  d.initial_values = {"", "n", "n"};
  d.nsave = {"1"};
  const DriverRun run = run_complete(sandbox, d.text());
  const Lines expected = merged(c.expected);
  EXPECT_TRUE(same_lines(merged_section(run.main_f, expected.front(), expected.back()), expected));
  EXPECT_EQ(run.console.find(shown("MSG 20")) != std::string::npos, c.message_20_shown);
  EXPECT_EQ(run.console.find(shown("MSG 23")), std::string::npos);
}

const Lines kTimeDependentHead = concat({
    {comment_line("   *******TIME-DEPENDENT PROBLEM"), "      itype = 2"},
    framed("MSG 17"),
    {"      T0 = 0.0"},
});

INSTANTIATE_TEST_SUITE_P(
    OneD, OneDCollocationTimeDependent,
    ::testing::Values(
        TimeDependentCase{"LinearAdaptive",
                          {"2", "0.5", "2.0", "y", "y", "0.001", "20", "y"},
                          {},
                          concat({kTimeDependentHead, assignment("T0 =", "0.5"), assignment("TF =", "2.0"),
                                  framed("MSG 18"), {"      LINEAR = .TRUE."}, framed("MSG 19"),
                                  {"      ADAPT = .TRUE.", "      TOLER(1) = 0.01"}, assignment("TOLER(1) =", "0.001"),
                                  framed("MSG 20"), {"      NOUPDT = .FALSE."}, framed("MSG 21"),
                                  assignment("NSTEPS =", "20"), {"      dt = (tf-t0)/max(nsteps,1)"},
                                  framed("MSG 65"), {"      CRANKN = .TRUE."}}),
                          false},
        TimeDependentCase{"LinearFixedStepsWithoutUpdates",
                          {"2", "", "1.0", "y", "n", "y", "10", "n"},
                          {},
                          concat({kTimeDependentHead, assignment("TF =", "1.0"), framed("MSG 18"),
                                  {"      LINEAR = .TRUE."}, framed("MSG 19"),
                                  {"      ADAPT = .FALSE.", "      TOLER(1) = 0.01"}, framed("MSG 20"),
                                  {"      NOUPDT = .TRUE."}, framed("MSG 22"), assignment("NSTEPS =", "10"),
                                  {"      dt = (tf-t0)/max(nsteps,1)"}, framed("MSG 65"), {"      CRANKN = .FALSE."}}),
                          true},
        TimeDependentCase{"LinearFixedStepsWithUpdates",
                          {"2", "", "1.0", "y", "n", "n", "10", "n"},
                          {},
                          concat({kTimeDependentHead, assignment("TF =", "1.0"), framed("MSG 18"),
                                  {"      LINEAR = .TRUE."}, framed("MSG 19"),
                                  {"      ADAPT = .FALSE.", "      TOLER(1) = 0.01"}, framed("MSG 20"),
                                  {"      NOUPDT = .FALSE."}, framed("MSG 22"), assignment("NSTEPS =", "10"),
                                  {"      dt = (tf-t0)/max(nsteps,1)"}, framed("MSG 65"), {"      CRANKN = .FALSE."}}),
                          true},
        TimeDependentCase{"NonlinearFixedSteps",
                          {"2", "", "1.0", "n", "n", "10", "n"},
                          {"y"},
                          concat({kTimeDependentHead, assignment("TF =", "1.0"), framed("MSG 18"),
                                  {"      LINEAR = .FALSE."}, framed("MSG 19"),
                                  {"      ADAPT = .FALSE.", "      TOLER(1) = 0.01", "      NOUPDT = .FALSE."},
                                  framed("MSG 22"), assignment("NSTEPS =", "10"),
                                  {"      dt = (tf-t0)/max(nsteps,1)"}, framed("MSG 65"), {"      CRANKN = .FALSE."}}),
                          false},
        TimeDependentCase{"NonlinearAdaptive",
                          {"2", "", "1.0", "n", "y", "", "10", "y"},
                          {"y"},
                          concat({kTimeDependentHead, assignment("TF =", "1.0"), framed("MSG 18"),
                                  {"      LINEAR = .FALSE."}, framed("MSG 19"),
                                  {"      ADAPT = .TRUE.", "      TOLER(1) = 0.01", "      NOUPDT = .FALSE."},
                                  framed("MSG 21"), assignment("NSTEPS =", "10"),
                                  {"      dt = (tf-t0)/max(nsteps,1)"}, framed("MSG 65"), {"      CRANKN = .TRUE."}}),
                          false}),
    [](const ::testing::TestParamInfo<TimeDependentCase>& info) { return std::string(info.param.name); });


// ---------------------------------------------------------------------------
// Eigenvalue problems.

TEST(OneDCollocation, EigenvalueTwoEquationsAsksRhoRowsAndJumpsOutOfTheLoop) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.problem = {"3", "(pause)", "n", "1.0", ""};  // the pause after message 12, real eigenvalues
  d.equations = {"2", "U", "V"};
  d.coefficients = {"n", "Uxx", "1.0", "0.0", "Vxx", "0.0", "1.0"};  // F1, RHO(1,1..2), F2, RHO(2,1..2)
  d.initial_values = {"", "", "n"};
  d.boundary = {"U", "V", "U", "V"};
  d.output_modification = {"", "", "", ""};
  d.menu = {"2", "3", "2", "1", "", "", "", "0"};  // line plot of V; axis 2 refused
  const DriverRun run = run_complete(sandbox, d.text());

  const std::string implicit = "      implicit real (a-h,o-z)";
  const std::string rho = comment_line(std::string(45, ' ') + "RHO DEFINED");
  EXPECT_TRUE(same_lines(unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)"),
            merged(concat({
                pde_heading_for_u_and_v(implicit, false, true),
                default_integrals_for_two_equations(),
                {"                          else"},
                framed("MSG 147"),
                {"                if (j8z.eq.0) then", "      yd8z = 0.0"},
                coefficient("F1", "i8z", 1, "yd8z", "Uxx"),
                {rho},
                matrix_element("RHO(1,1) =", "1.0"),
                matrix_element("RHO(1,2) =", "0.0"),
                coefficient("F2", "i8z", 2, "yd8z", "Vxx"),
                {rho},
                matrix_element("RHO(2,1) =", "0.0"),
                matrix_element("RHO(2,2) =", "1.0"),
                {
                    "      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)",
                    "                else",
                    "                endif",
                    "                          endif",
                    "      return",
                    "      end",
                },
            }))));
  EXPECT_TRUE(same_lines(unit(run.main_f, "function u8z(i8z,x,t0)"),
            merged(concat({
                {"      function u8z(i8z,x,t0)", implicit, "      common/parm8z/ pi", "      u8z =  tdpxx()"},
                framed("MSG 94"),
                coefficient("U0", "i8z", 1, "u8z", ""),
                coefficient("V0", "i8z", 2, "u8z", ""),
                {"      return", "      end"},
            }))));

  EXPECT_TRUE(same_lines(merged_section(run.main_f, comment_line("   *******EIGENVALUE PROBLEM"), "      FDIFF = .FALSE."),
            merged(concat({
                {comment_line("   *******EIGENVALUE PROBLEM")},
                framed("MSG 12"),
                {
                    "      ITYPE = 3",
                    comment_line(" "),
                    comment_line(" P8Z = 0.0"),
                    "      linear = .true.",
                    "      t0 = 0.0",
                    "      dt = 1.0",
                    "      crankn = .false.",
                    "      noupdt = .true.",
                },
                framed("MSG 13"),
                {"      EVCMPX = .FALSE."},
                framed("MSG 14"),
                {"      EV0R = 0.0"},
                assignment("EV0R =", "1.0"),
                framed("MSG 16"),
                {"      NSTEPS = 25", "      FDIFF = .FALSE."},
            }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             {"      lsqfit = .false."},
                                             framed("MSG 48"),
                                             {"      RESTRT = .FALSE."},
                                         }))));

  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      deallocate (iwrk8z,rwrk8z)", "78755 continue"),
            merged(concat({
                {
                    "      deallocate (iwrk8z,rwrk8z)",
                    "      if (itype.eq.4) go to 78755",
                    comment_line("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                    "C      IF (.NOT.ECON8Z) GO TO 78755",
                    comment_line("   *******read from restart file to array ures8z"),
                    comment_line(" call  tdpr1(1,xres8z,nxp8z,ures8z,neqn)"),
                    comment_line("   *******write array ures8z back to restart file"),
                    comment_line(" call  tdpr1(2,xres8z,nxp8z,ures8z,neqn)"),
                    comment_line("   *******call user-written postprocessor"),
                    "      call postpr(tout8z,nsave,xout8z,nx,uout,neqn)",
                    comment_line("   *******LINE PLOTS"),
                },
                framed("MSG 171"),
                {
                    "      IVAR =          3",
                    comment_line("   X IS VARIABLE"),
                    "      ics8z = 1",
                    "      ISET1 = 1",
                    "      ISET2 = NSAVE",
                    "      ISINC = 1",
                    comment_line(" "),
                    "      alow = amin8z(ivar)",
                    "      ahigh = amax8z(ivar)",
                },
                framed("MSG 126"),
                {"      UMIN = 0.0", "      UMAX = 0.0"},
                framed("MSG 59"),
                {
                    "      TITLE = ' ' ",
                    "      call  tdprx(tout8z,nsave,iset1,iset2,isinc)",
                    "      do 78756 is8z=iset1,iset2,isinc",
                    "      call  tdpzp(ics8z,ivar,tout8z,nsave,xout8z,nx,uout,neqn,title,umin",
                    "     &,umax,ix8z,is8z)",
                    "78756 continue",
                    "78755 continue",
                },
            }))));

  EXPECT_TRUE(contains_block(run.console, {shown("MSG 12"), std::string(70, ' ') + "[RETURN]", shown("MSG 13")}));
  EXPECT_EQ(run.echo.find("(pause)"), std::string::npos);
  EXPECT_TRUE(contains_block(run.console, {" U0 =         (Press [RETURN] to default)", kExpressionBar}));
  // The matrix-element labels fill 32 columns on the console too.
  EXPECT_TRUE(contains_block(run.console, {" F1 =", kExpressionBar, "  " + pad("RHO(1,1) =", 32), kExpressionBar,
                                           "  " + pad("RHO(1,2) =", 32), kExpressionBar}));
  EXPECT_TRUE(contains_block(run.console, {"  " + pad("RHO(2,2) =", 32), kExpressionBar}));
  EXPECT_TRUE(contains_block(run.console, {integer_prompt("in the range 0 to 2"), shown("MSG 171"), "  IVAR =",
                                           integer_prompt("in the range 1 to 4"), shown("MSG 124"),
                                           integer_prompt("in the range 1 to 1"),
                                           refused_integer("in the range 1 to 1")}));
  // No separator between the elements of one RHO row.
  EXPECT_EQ(run.console.find("\n\n\n"), std::string::npos);
}

TEST(OneDCollocation, EigenvalueOneEquationWithComplexValuesAsksAScalarRho) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = {"y"};
  d.problem = {"3", "", "y", "1.0", "0.5", "40"};
  d.coefficients = {"n", "Uxx", "2.0"};
  d.initial_values = {"x*(1-x)", "n"};
  const DriverRun run = run_complete(sandbox, d.text());

  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      noupdt = .true.", "      NSTEPS = 25"),
            merged(concat({
                {"      noupdt = .true."},
                framed("MSG 13"),
                {"      EVCMPX = .TRUE."},
                framed("MSG 15"),
                {"      EV0R = 0.0", "      EV0I = 0.0"},
                assignment("EV0R =", "1.0"),
                assignment("EV0I =", "0.5"),
                framed("MSG 16"),
                {"      NSTEPS = 25"},
            }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(assignment("NSTEPS =", "40"))));
  EXPECT_TRUE(contains_block(run.main_f, merged({
                                             "      parameter (neqnmx=  99)",
                                             "      parameter (NEQN=   1)",
                                             comment_line("   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values"),
                                         })));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      double precision normx,uu8z(3,neqnmx)", "      common/parm8z/ pi"})));
  EXPECT_EQ(run.main_f.find("dimension rho"), std::string::npos);
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             coefficient("F", "i8z", 1, "yd8z", "Uxx"),
                                             {comment_line(std::string(45, ' ') + "RHO DEFINED")},
                                             assignment("RHO =", "2.0"),
                                             {"      call dtdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)", "                else"},
                                         }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      u8z = dtdpxx()"}, framed("MSG 94"),
                                                        coefficient("U0", "i8z", 1, "u8z", "x*(1-x)")}))));
  EXPECT_TRUE(contains_block(run.console, {" F =", kExpressionBar, "  RHO =", kExpressionBar}));
}

// ---------------------------------------------------------------------------
// Periodic boundary conditions and GUI markers.

TEST(OneDCollocation, PeriodicConditionsPauseAtEachEndPointAndWriteOnlyDefaultMarkers) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.opening = {"#@", "n", "1", "2"};  // a front end feeds the answers: GUI markers
  d.problem = {"1", "n", ""};
  d.equations = {"2", "U", "V"};
  d.fdiff = {"n"};
  d.coefficients = {"n", "Uxx", "Vxx"};
  d.jacobian = Lines(12, "");
  d.initial_values = {"", "", "n"};
  d.periodicity = {"1", "(pause 1)", "(pause 2)"};
  d.boundary = {};
  d.output_modification = {"", "", "", ""};
  const DriverRun run = run_complete(sandbox, d.text());

  auto end_point = [](int e) {
    return concat({
        {"            if (ifac8z.eq. " + std::to_string(e) + ") then"},
        framed("MSG " + std::to_string(163 + e)),
        {"                          if (j8z.eq.0) then", comment_line("   PERIODIC BOUNDARY CONDITIONS SET (SEE IPERDC)")},
        coefficient("G1", "i8z", 1, "gd8z", ""),
        coefficient("G2", "i8z", 2, "gd8z", ""),
        {"                          else"},
        jacobian("G1.U", 1, 1, "gd8z", ""),
        jacobian("G1.Ux", 1, 2, "gd8z", ""),
        jacobian("G1.V", 1, 4, "gd8z", ""),
        jacobian("G1.Vx", 1, 5, "gd8z", ""),
        jacobian("G2.U", 2, 1, "gd8z", ""),
        jacobian("G2.Ux", 2, 2, "gd8z", ""),
        jacobian("G2.V", 2, 4, "gd8z", ""),
        jacobian("G2.Vx", 2, 5, "gd8z", ""),
        {"                          endif", "            endif"},
    });
  };
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      if (j8z.eq.0) gd8z = 0.0", "      end"),
            merged(concat({
                {"      if (j8z.eq.0) gd8z = 0.0"},
                framed("MSG 161"),
                end_point(1),
                end_point(2),
                {"      return", "      end"},
            }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({framed("MSG 159"), {kMarker, "      IPERDC =          1"}}))));

  const Lines periodic = {"", "   IPERDC = 1, so periodic boundary conditions set automatically",
                          std::string(70, ' ') + "[RETURN]"};
  EXPECT_TRUE(contains_block(run.console, concat({{shown("MSG 161"), shown("MSG 164")}, periodic,
                                                  {shown("MSG 165")}, periodic, {shown("MSG 167")}})));
  EXPECT_EQ(run.console.find(" G1 ="), std::string::npos);
  EXPECT_EQ(run.console.find("G1.U"), std::string::npos);
  // The pause lines are read from the console and never logged.
  EXPECT_EQ(run.echo.find("pause"), std::string::npos);
  EXPECT_TRUE(contains_block(run.echo, {pad("1", 72), pad("", 65)}));
}

TEST(OneDCollocation, GuiMarkersStandBeforeTheAnswersCopiedIntoTheProgram) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.opening = {"#@", "n", "1", "2"};  // no vasko.in: the console goes on, GUI markers on
  d.grid = {"3", "0.0", "0.5", "1.0"};
  d.problem = {"2", "", "1.0", "y", "n", "y", "10", "n"};
  d.integrals = {"2", "U", "Ux", "1", "U"};
  d.coefficients = {"n", "1.0", "Uxx"};
  d.initial_values = {"", "n", "n"};
  d.boundary = {"U", "U"};
  d.nsave = {"1"};
  const DriverRun run = run_complete(sandbox, d.text());

  EXPECT_TRUE(contains_block(
      run.main_f,
      {kRuler, "C     " + pad("NXGRID = number of X-grid lines", 72) + "#", kRuler, kMarker,
       pad("      PARAMETER (NXGRID = 3)", 38)}));
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      do 78755 iprob=1,nprob", "      IPERDC =          0"),
            merged(concat({
                {"      do 78755 iprob=1,nprob"},
                framed("MSG 135"),
                {kMarker},
                framed("MSG 136"),
                {"      call  tdpwx(xgrid,nxgrid,0)", comment_line("   XGRID DEFINED"), kMarker},
                assignment("XGRID(1) =", "0.0"),
                element("XGRID(2) =", "0.5"),
                {kMarker},
                assignment("XGRID(NXGRID) =", "1.0"),
                {"      call  tdpwx(xgrid,nxgrid,1)", comment_line("   *******TIME-DEPENDENT PROBLEM"),
                 "      itype = 2"},
                framed("MSG 17"),
                {"      T0 = 0.0", kMarker, kMarker},
                assignment("TF =", "1.0"),
                framed("MSG 18"),
                {"      LINEAR = .TRUE."},
                framed("MSG 19"),
                {kMarker, "      ADAPT = .FALSE.", "      TOLER(1) = 0.01"},
                framed("MSG 20"),
                {kMarker, "      NOUPDT = .TRUE."},
                framed("MSG 22"),
                {kMarker},
                assignment("NSTEPS =", "10"),
                {"      dt = (tf-t0)/max(nsteps,1)"},
                framed("MSG 65"),
                {"      CRANKN = .FALSE.", "      FDIFF = .FALSE."},
                framed("MSG 28"),
                {kMarker, "      NINT =          2"},
                framed("MSG 74"),
                {"      NBINT =          1"},
                framed("MSG 158"),
                {"      LSQFIT = .FALSE."},
                framed("MSG 48"),
                {
                    "      RESTRT = .FALSE.",
                    comment_line("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                    "      GRIDID = .TRUE.",
                },
                framed("MSG 159"),
                {kMarker, "      IPERDC =          0"},
            }))));
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      yd8z = 0.0", "                else"),
            merged(concat({
                {"      yd8z = 0.0"},
                framed("MSG 138"),
                {kMarker},
                coefficient("INTEGRAL1", "kint8z", 1, "yd8z", "U"),
                {kMarker},
                coefficient("INTEGRAL2", "kint8z", 2, "yd8z", "Ux"),
                framed("MSG 142"),
                coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "U"),
                {"                          else"},
                framed("MSG 154"),
                {"                if (j8z.eq.0) then", "      yd8z = 0.0", kMarker},
                coefficient("C", "i8z", -101, "yd8z", "1.0"),
                {kMarker},
                coefficient("F", "i8z", 1, "yd8z", "Uxx"),
                {"                else"},
            }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      u8z = 0.0"}, framed("MSG 96"), {kMarker},
                                                        coefficient("U0", "i8z", 1, "u8z", "")}))));
  for (int e = 1; e <= 2; ++e) {
    EXPECT_TRUE(contains_block(run.main_f, merged(concat({framed("MSG " + std::to_string(163 + e)),
                                                          {"                          if (j8z.eq.0) then", kMarker},
                                                          coefficient("G", "i8z", 1, "gd8z", "U")}))));
  }
  const Lines pmod = unit(run.main_f, "subroutine pmod8z(x,t,uu8z,uprint,uxprint)");
  ASSERT_FALSE(pmod.empty());
  EXPECT_EQ(std::count(pmod.begin(), pmod.end(), pad(kMarker, 79)), 0);
  // "#@" switches to the script, which does not exist; it is not logged.
  EXPECT_EQ(split_lines(run.echo).front(), "n  ");
}

TEST(OneDCollocation, EigenvalueGuiMarkersStandBeforeEv0rAndRhoButNotBeforeInitialValues) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.opening = {"#@", "n", "1", "2"};
  d.problem = {"3", "", "n", "", ""};
  d.coefficients = {"n", "Uxx", "1.0"};
  d.initial_values = {"", "n"};
  const DriverRun run = run_complete(sandbox, d.text());

  EXPECT_TRUE(contains_block(run.main_f, merged(concat({framed("MSG 14"), {"      EV0R = 0.0", kMarker},
                                                        framed("MSG 16")}))));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             {kMarker},
                                             coefficient("F", "i8z", 1, "yd8z", "Uxx"),
                                             {kMarker, comment_line(std::string(45, ' ') + "RHO DEFINED")},
                                             assignment("RHO =", "1.0"),
                                         }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({{"      u8z =  tdpxx()"}, framed("MSG 94"),
                                                        coefficient("U0", "i8z", 1, "u8z", "")}))));
}

// ---------------------------------------------------------------------------
// The letter sets and reserved names of this generator.

TEST(OneDCollocation, NameRulesRefuseTheGridAndTimeNames) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.parameters = {"NX", "xb", "DT", "tF", "T0", "pI", "T", "X", "Xa", " A", "ABCDEFG",  // refused
                  "TFX", "1.0", "XAB", "2.0", "Y", "3.0", "IB", "4", ""};
  d.equations = {"2", "T", "X", "I", "n", "NX", "PI", "pi", "ABCD", "XA", "TF"};
  d.coefficients = {"n", "XAxx", "TFxx"};
  d.boundary = {"XA", "TF", "XA", "TF"};
  d.output_modification = {"", "", "", ""};
  const DriverRun run = run_complete(sandbox, d.text());

  const std::string ask = " Parameter name = (type blank line to terminate)";
  const std::string refused = "|---- Illegal parameter name, re-enter in columns 1-6";
  Lines expected_console;
  for (int k = 0; k < 11; ++k) expected_console.insert(expected_console.end(), {ask, refused});
  expected_console.insert(expected_console.end(),
                          {ask, "  TFX    =", kExpressionBar, ask, "  XAB    =", kExpressionBar, ask, "  Y      =",
                           kExpressionBar, ask, " Note: IB     must be an integer.", "  IB     =", kExpressionBar, ask});
  EXPECT_TRUE(contains_block(run.console, expected_console));

  Lines unknowns_console;
  for (int k = 0; k < 8; ++k) {
    unknowns_console.insert(unknowns_console.end(), {" U1 =", "|---- Illegal variable name, re-enter in columns 1-3"});
  }
  unknowns_console.insert(unknowns_console.end(), {" U1 =", " U2 ="});
  EXPECT_TRUE(contains_block(run.console, concat({{shown("MSG 137")}, unknowns_console})));

  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             {"      do 78755 iprob=1,nprob"},
                                             framed("MSG 135"),
                                             assignment("TFX    =", "1.0"),
                                             assignment("XAB    =", "2.0"),
                                             assignment("Y      =", "3.0"),
                                             {comment_line(" Note: IB     must be an integer.")},
                                             assignment("IB     =", "4"),
                                         }))));
  const std::string common = "      common/parm8z/ pi,TFX   ,XAB   ,Y     ,IB    ";
  // The main program's line and one in each of pdes8z, u8z, gb8z, pmod8z, postpr.
  EXPECT_EQ(count_lines(run.main_f, common), 1u);
  EXPECT_EQ(count_lines(run.main_f, pad(common, 79)), 5u);
  EXPECT_TRUE(contains_block(run.main_f, merged({"      XA  = uu8z(1, 1)", "      XAx = uu8z(2, 1)", "      XAxx= uu8z(3, 1)",
                                                 "      TF  = uu8z(1, 2)", "      TFx = uu8z(2, 2)",
                                                 "      TFxx= uu8z(3, 2)"})));
  EXPECT_TRUE(contains_block(run.console, {" F1 =", kExpressionBar}));
}

// Six entries fill the first line of the parameter common block; the
// continuation group then opens a line of its own even when it stays empty.
TEST(OneDCollocation, ManyGlobalParametersContinueTheCommonLineInEveryUnit) {
  for (int count : {6, 7}) {
    SCOPED_TRACE(count);
    DriverSandbox sandbox(numbered_catalog());
    Dialogue d;
    d.parameters.clear();
    for (int k = 1; k <= count; ++k) d.parameters.insert(d.parameters.end(), {"P" + std::to_string(k), "1.0"});
    d.parameters.push_back("");
    const DriverRun run = run_complete(sandbox, d.text());

    const Lines common = {"      common/parm8z/ pi,P1    ,P2    ,P3    ,P4    ,P5    ,P6    ",
                          count == 6 ? "     &" : "     &,P7    "};
    EXPECT_TRUE(contains_block(run.main_f, concat({{"      PARAMETER (NSAVE = 1)"}, common,
                                                  merged({"      dimension xgrid(nxgrid),xout8z(0:nx),xcross(100),tout8z(0:nsave)"})})));
    // pdes8z, u8z, gb8z, pmod8z and postpr.
    const Lines lines = split_lines(run.main_f);
    std::size_t units = 0;
    for (std::size_t at = find_block(lines, merged(common)); at != std::string::npos;) {
      ++units;
      const std::size_t next = find_block(Lines(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, lines.end()),
                                          merged(common));
      at = next == std::string::npos ? next : at + 1 + next;
    }
    EXPECT_EQ(units, 5u);
  }
}


// ---------------------------------------------------------------------------
// Output points, output menu, user functions.

struct OutputPointsCase {
  const char* name;
  Lines answers;
  std::string parameter;  // the NX line in main.f
  Lines main_program;     // between the IPERDC line and the NSAVE comment
  bool block_read;        // a FORTRAN block is read without a question
};

class OneDCollocationOutputPoints : public ::testing::TestWithParam<OutputPointsCase> {};

TEST_P(OneDCollocationOutputPoints, PositiveCountsAskTheIntervalOthersABlock) {
  const OutputPointsCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.output_points = c.answers;
  const DriverRun run = run_complete(sandbox, d.text());

  EXPECT_TRUE(contains_block(run.main_f, concat({framed("MSG 115"), {c.parameter, "      PARAMETER (NSAVE = 1)"}})));
  const Lines expected =
      merged(concat({{"      IPERDC =          0"}, c.main_program, {comment_line("   SOLUTION SAVED EVERY NOUT ITERATIONS")}}));
  EXPECT_TRUE(same_lines(merged_section(run.main_f, expected.front(), expected.back()), expected));
  const Lines block_start = {" Remember to begin FORTRAN statements in column 7",
                             "|-----7-----Input FORTRAN now (type blank line to terminate)-----------|"};
  EXPECT_EQ(contains_block(run.console, concat({{shown("MSG 116")}, block_start})), c.block_read);
  EXPECT_EQ(contains_block(run.console, concat({{integer_prompt(""), shown("MSG 117")}, expression_question("XA", false),
                                                expression_question("XB", false)})),
            !c.block_read);
}

INSTANTIATE_TEST_SUITE_P(
    OneD, OneDCollocationOutputPoints,
    ::testing::Values(
        OutputPointsCase{"Fifty",
                         {"50", "0.25", ""},
                         "      PARAMETER (NX =         50)",
                         concat({framed("MSG 117"),
                                 {comment_line("   defaults for xa,xb"), "      xa = xgrid(1)", "      xb = xgrid(nxgrid)",
                                  comment_line("   DEFINE XA,XB IMMEDIATELY BELOW:")},
                                 assignment("XA =", "0.25"),
                                 {"      call  tdpx1(nx,xa,xb,hx8z,xout8z,npts8z)"}}),
                         false},
        OutputPointsCase{"MinusFifty",
                         {"-50", "      xout8z(0) = 0.0", "      xout8z(50) = 1.0", ""},
                         "      PARAMETER (NX =         50)",
                         concat({{"      npts8z = nx+1"}, framed("MSG 116"),
                                 {pad("      xout8z(0) = 0.0", 72), pad("      xout8z(50) = 1.0", 72)}}),
                         true},
        OutputPointsCase{"Zero",
                         {"0", ""},
                         "      PARAMETER (NX =          0)",
                         concat({{"      npts8z = nx+1"}, framed("MSG 116")}),
                         true}),
    [](const ::testing::TestParamInfo<OutputPointsCase>& info) { return std::string(info.param.name); });

TEST(OneDCollocation, EveryOutputOptionOfATimeDependentProblem) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = {"y"};
  d.problem = {"2", "", "1.0", "y", "n", "n", "10", "n"};
  d.coefficients = {"n", "1.0", "Uxx"};
  d.initial_values = {"", "n", "n"};
  d.nsave = {"5"};
  d.menu = {
      "4",                                                  // refused: 0..3
      "1", "2", "", "", "2", "UX TABLE",                    // tabular output of Ux, every second set
      "2", "1", "1", "1", "", "", "", "1.0", "",            // line plot over X
      "2", "1", "2", "2", "", "0.25", "0.75", "", "", "U AT TWO POINTS",  // over T at two points
      "3", "1", "30.0", "", "", "", "SURFACE",              // surface plot
      "0",
  };
  const DriverRun run = run_complete(sandbox, d.text());

  EXPECT_TRUE(same_lines(
      merged_section(run.main_f, "      call postpr(tout8z,nsave,xout8z,nx,uout,neqn)", "78755 continue"),
      merged(concat({
          {"      call postpr(tout8z,nsave,xout8z,nx,uout,neqn)", comment_line("   *******TABULAR OUTPUT")},
          framed("MSG 170"),
          {"      IVAR =          2", "      ivara8z = mod(ivar-1,2)+1", "      ivarb8z = (ivar-1)/2+1"},
          framed("MSG 123"),
          {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"},
          assignment("ISINC =", "2"),
          framed("MSG 59"),
          {
              "      TITLE = ' ' ",
              "      TITLE = '" + pad("UX TABLE", 40) + "'",
              "      call dtdprx(tout8z,nsave,iset1,iset2,isinc)",
              "      do 78756 is8z=iset1,iset2,isinc",
              "      call dtdp1d(xout8z,uout(0,ivara8z,ivarb8z,is8z),npts8z,title,tout8",
              "     &z(is8z))",
              "78756 continue",
              comment_line("   *******LINE PLOTS"),
          },
          framed("MSG 170"),
          {"      IVAR =          1", comment_line("   X IS VARIABLE"), "      ics8z = 1"},
          framed("MSG 123"),
          {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"},
          assignment("ISET1 =", "1"),
          {comment_line(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"},
          framed("MSG 126"),
          {"      UMIN = 0.0", "      UMAX = 0.0"},
          assignment("UMAX =", "1.0"),
          framed("MSG 59"),
          {
              "      TITLE = ' ' ",
              "      call dtdprx(tout8z,nsave,iset1,iset2,isinc)",
              "      do 78757 is8z=iset1,iset2,isinc",
              "      call dtdpzp(ics8z,ivar,tout8z,nsave,xout8z,nx,uout,neqn,title,umin",
              "     &,umax,ix8z,is8z)",
              "78757 continue",
              comment_line("   *******LINE PLOTS"),
          },
          framed("MSG 170"),
          {"      IVAR =          1", comment_line("   T IS VARIABLE"), "      ics8z = 2"},
          framed("MSG 125"),
          {"      NXVALS =          2"},
          element("XCROSS(1) =", "0.25"),
          element("XCROSS(2) =", "0.75"),
          {comment_line(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"},
          framed("MSG 126"),
          {"      UMIN = 0.0", "      UMAX = 0.0"},
          framed("MSG 59"),
          {
              "      TITLE = ' ' ",
              "      TITLE = '" + pad("U AT TWO POINTS", 40) + "'",
              "      is8z = 0",
              "      do 78758 ixv8z=1,nxvals",
              "      call dtdpzy(xcross(ixv8z),xout8z,nx,ix8z)",
              "      call dtdpzp(ics8z,ivar,tout8z,nsave,xout8z,nx,uout,neqn,title,umin",
              "     &,umax,ix8z,is8z)",
              "78758 continue",
              comment_line("   *******SURFACE PLOT"),
          },
          framed("MSG 170"),
          {"      IVAR =          1"},
          framed("MSG 127"),
          {"      VLON = 45.0", "      VLAT = 45.0"},
          assignment("VLAT =", "30.0"),
          framed("MSG 60"),
          {"      UMIN = 0.0", "      UMAX = 0.0"},
          framed("MSG 59"),
          {
              "      TITLE = ' ' ",
              "      TITLE = '" + pad("SURFACE", 40) + "'",
              "      call dtdpzd(xout8z,tout8z,uout,nx,nsave,title,neqn,ivar,vlon,vlat,",
              "     &umin,umax)",
              "78755 continue",
          },
      }))));

  EXPECT_TRUE(contains_block(run.console, {integer_prompt("in the range 0 to 3"), refused_integer("in the range 0 to 3"),
                                           shown("MSG 170")}));
  EXPECT_TRUE(contains_block(run.console, {"  IVAR =", integer_prompt("in the range 1 to 2"), shown("MSG 124"),
                                           integer_prompt("in the range 1 to 2")}));
  EXPECT_TRUE(contains_block(run.console, concat({{shown("MSG 125"), "  NXVALS =", integer_prompt("in the range 1 to 100")},
                                                  element_question("XCROSS(1) =", true),
                                                  {"|----Illegal blank line. Enter constant or FORTRAN expression---|"},
                                                  element_question("XCROSS(2) =", true)})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown("MSG 127")}, expression_question("VLAT", false),
                                                  expression_question("VLON", false), {shown("MSG 60")},
                                                  expression_question("UMIN", false),
                                                  expression_question("UMAX", false)})));
}

struct PrecisionCase {
  const char* name;
  std::string answer;
  std::string implicit;
  std::string data;
  std::string library;  // " tdp1e" or "dtdp1e"
};

class OneDCollocationUserFunctions : public ::testing::TestWithParam<PrecisionCase> {};

TEST_P(OneDCollocationUserFunctions, RefuseIntegerNamesAndKeepShortNamesBlankPadded) {
  const PrecisionCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = {c.answer};
  d.user_block = {"y", "      subroutine aux8(x)", "      x = 0.0", "      return", "      end", ""};
  d.functions = {
      "y",
      "", "ISUM", "kfun", "F",                         // blank and integer names refused
      "4", "100", "", "PROFILE", "", "2",              // NWORK 4 refused, FNAME blank refused
      "y",
      "Height", "5", "H DATA", "2", "3",
      "n",
  };
  const DriverRun run = run_complete(sandbox, d.text());

  const Lines expected_tail = merged(concat({
      {"      end", pad("      subroutine aux8(x)", 72), pad("      x = 0.0", 72), pad("      return", 72),
       pad("      end", 72), "", "", "      function F     (x)", c.implicit},
      framed("MSG 130"),
      {pad("      PARAMETER (NWORK = 100)", 38), "      dimension work(nwork)", "      character*40 fname", c.data},
      framed("MSG 131"),
      {"      FNAME = '" + pad("PROFILE", 40) + "'"},
      framed("MSG 132"),
      {"      ISET = 1"},
      framed("MSG 133"),
      {"      KDEG =          2", "      F      = " + c.library + "(fname,iset,work,nwork,kdeg,x)", "      return",
       "      end", "", "", "      function Height(x)", c.implicit},
      framed("MSG 130"),
      {pad("      PARAMETER (NWORK = 5)", 38), "      dimension work(nwork)", "      character*40 fname", c.data},
      framed("MSG 131"),
      {"      FNAME = '" + pad("H DATA", 40) + "'"},
      framed("MSG 132"),
      {"      ISET = 1"},
      assignment("ISET =", "2"),
      framed("MSG 133"),
      {"      KDEG =          3", "      Height = " + c.library + "(fname,iset,work,nwork,kdeg,x)", "      return",
       "      end"},
  }));
  const Lines lines = split_lines(run.main_f);
  ASSERT_GE(lines.size(), expected_tail.size());
  EXPECT_TRUE(same_lines(Lines(lines.end() - static_cast<std::ptrdiff_t>(expected_tail.size()), lines.end()),
                         expected_tail));

  const std::string ask = " Function name =";
  const std::string refused = "|---- Illegal function name, re-enter in columns 1-6";
  EXPECT_TRUE(contains_block(run.console, {shown("MSG 61"), kYesNo, " Remember to begin FORTRAN statements in column 7"}));
  EXPECT_TRUE(contains_block(run.console, {shown("MSG 128"), kYesNo, shown("MSG 129"), ask, refused, ask, refused, ask,
                                           refused, ask, shown("MSG 130"), "  NWORK =",
                                           integer_prompt("in the range 5 to +INFINITY"),
                                           refused_integer("in the range 5 to +INFINITY"), shown("MSG 131"),
                                           "  FNAME =", kTitleBar, "|----Illegal blank line. Re-enter------|"}));
  EXPECT_TRUE(contains_block(run.console, {shown("MSG 134"), kYesNo, shown("MSG 129"), ask, shown("MSG 130")}));
  EXPECT_TRUE(contains_block(run.console, {shown("MSG 134"), kYesNo, shown("MSG 411")}));
  EXPECT_EQ(split_lines(run.console).back(), shown("MSG 411"));
  EXPECT_TRUE(contains_block(run.echo, {"      ", "ISUM  ", "kfun  ", "F     ", pad("4", 72), pad("100", 72)}));
}

INSTANTIATE_TEST_SUITE_P(
    OneD, OneDCollocationUserFunctions,
    ::testing::Values(PrecisionCase{"Single", "n", "      implicit real (a-h,o-z)", "      data work(1) /0.0/", " tdp1e"},
                      PrecisionCase{"Double", "y", "      implicit double precision (a-h,o-z)",
                                    "      data work(1) /0.0d0/", "dtdp1e"}),
    [](const ::testing::TestParamInfo<PrecisionCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Replay and the project's own catalog.

TEST(OneDCollocation, EchoLogReplayedAsScriptReproducesTheProgram) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = {"y"};
  d.parameters = {"OMEGA", "2.0", ""};
  d.block_offers = {"y"};
  d.problem = {"3", "(pause)", "y", "", "", ""};
  d.equations = {"1", "W"};
  d.integrals = {"0", "1", "n", "W"};
  d.coefficients = {"n", "Wxx+OMEGA*W", "1.0"};
  d.initial_values = {"y", "      W1 = 0.5", "", "W1", "y", "y"};
  d.periodicity = {"0"};
  d.boundary = {"n", "W", "n", "Wx"};
  d.output_modification = {"n", "W*2", ""};
  d.output_points = {"-3", "      xout8z(0) = 0.0", ""};
  d.menu = {"1", "2", "", "0"};
  d.user_block = {"y", "      subroutine aux8(x)", "      return", "      end", ""};
  d.functions = {"y", "PHI", "10", "PHI DATA", "", "1", "n"};
  const DriverRun typed = run_complete(sandbox, d.text());
  ASSERT_EQ(typed.status, 0);

  sandbox.write_work_file("vasko.in", typed.echo);
  // Every answer comes from the script; the pause still waits for the console.
  const DriverRun replayed = run_complete(sandbox, "#\n(pause)\n");
  EXPECT_TRUE(same_lines(split_lines(replayed.main_f), split_lines(typed.main_f)));
  EXPECT_EQ(replayed.echo, typed.echo);
  // The replayed answers are shown on the console as read.
  EXPECT_TRUE(contains_block(replayed.console, {shown("MSG 7"), kYesNo, "y  "}));
  EXPECT_TRUE(contains_block(replayed.console, {" Function name =", "PHI   "}));
  EXPECT_TRUE(contains_block(replayed.main_f, merged(concat({{"      lsqfit = .false."}, framed("MSG 48"),
                                                             {"      RESTRT = .TRUE."}, framed("MSG 97"),
                                                             {"      GRIDID = .TRUE."}}))));
}

TEST(OneDCollocation, ProjectCatalogRunsACompleteSessionThatCompiles) {
  const std::filesystem::path catalog = std::filesystem::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ";
  if (!std::filesystem::exists(catalog)) GTEST_SKIP() << "no project catalog at " << catalog;
  DriverSandbox sandbox(read_file(catalog));
  Dialogue d;
  d.precision = {"y"};
  d.parameters = {"D", "0.1", ""};
  d.grid = {"5", "0.0", "", "", "", "1.0"};
  d.problem = {"2", "", "1.0", "n", "n", "20", "y"};
  d.equations = {"1", "U"};
  d.fdiff = {"n"};
  d.integrals = {"1", "U", "0"};
  d.coefficients = {"n", "1.0", "D*Uxx+U*(1-U)"};
  d.jacobian = {"1-2*U", "", "D"};
  d.initial_values = {"sin(pi*x)", "n", "n"};
  d.boundary = {"U", "", "", "U", "", ""};
  d.output_modification = {"", ""};
  d.output_points = {"20", "", ""};
  d.nsave = {"10"};
  d.menu = {"1", "1", "", "", "", "", "2", "1", "2", "1", "0.5", "", "", "", "3", "1", "", "", "", "", "", "0"};
  d.functions = {"y", "G", "20", "G DATA", "", "1", "n"};
  // The script holds the answers; the console only answers pauses, however
  // many the catalog's long messages need.
  sandbox.write_work_file("vasko.in", d.text());
  const DriverRun run = run_complete(sandbox, "#\n" + std::string(2000, '\n'));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      call dtdp1x(xgrid, nxgrid, neqn, nint, nbint, xout8z, uout, tout8z"})));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      function G     (x)"})));
  // Every scripted answer was read, in order, and nothing else.
  const Lines answers = split_lines(d.text());
  const Lines echo = split_lines(run.echo);
  ASSERT_EQ(echo.size(), answers.size());
  for (std::size_t k = 0; k < echo.size(); ++k) {
    EXPECT_EQ(echo[k].substr(0, echo[k].find_last_not_of(' ') + 1), answers[k]) << "answer " << k + 1;
  }
}

}  // namespace
}  // namespace vasko::testing
