// The zero-dimensional generator, end to end: complete dialogues through the
// built driver, with the generated main.f, echo.out and the console compared
// with texts written out by hand, and every main.f compiled.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/driver_sandbox.h"

namespace vasko::testing {
namespace {

using Lines = std::vector<std::string>;

const std::string kRuler = "C" + std::string(78, '#');
const std::string kGui = "C" + std::string(40, '-') + "-> INPUT FROM GUI <-" + std::string(18, '-');
const std::string kDefaultTail = "C    & [DEFAULT SELECTED, DEFINITION COMMENTED OUT]";
const std::string kBar = "|----Enter constant or FORTRAN expression-----------------------|";
const std::string kYesNo = "|---- Enter yes or no";

// ---- Expected text -----------------------------------------------------------

// A line that reached main.f from a scratch output: padded to 79 columns.
std::string L(const std::string& text) { return pad(text, 79); }
Lines L(const Lines& lines) {
  Lines out;
  for (const auto& line : lines) out.push_back(L(line));
  return out;
}

// A "C" comment written straight into main.f (78 columns).
std::string comment(const std::string& text) { return "C     " + pad(text, 72); }

// A catalog message of one line framed in the program.
Lines box(const std::string& text) { return {kRuler, "C     " + pad(text, 72) + "#", kRuler}; }
Lines box(int n) { return box("MSG " + std::to_string(n)); }

// The marker comment of a definition; the name starts in column 52.
std::string marker(const std::string& name) { return "C" + std::string(50, ' ') + name + " DEFINED"; }

// Guard and definition of an answered coefficient, or its inactive form.
Lines defined(const std::string& guard, const std::string& expression) {
  return {"      " + guard, "     & " + pad(expression, 65)};
}
Lines defaulted(const std::string& guard) { return {"C     " + guard, kDefaultTail}; }

// Console lines.
std::string shown(const std::string& text) { return pad("   " + text, 75); }
std::string shown(int n) { return shown("MSG " + std::to_string(n)); }
std::string integer_prompt(const std::string& range) { return pad("|---- Enter an integer value " + range, 66); }
std::string illegal_integer(const std::string& range) {
  return pad("|---- Illegal input.  Re-enter integer " + range, 76);
}
std::string optional_prompt(const std::string& name) {
  return "  " + name + " =" + std::string(13, ' ') + "(Press [RETURN] to default)";
}
std::string optional_element(const std::string& label) { return "  " + pad(label, 21) + "   (Press [RETURN] to default)"; }

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Lines kBanner = {
    pad("C     **************************", 78),
    pad("C     * VASKO 9.6 MAIN PROGRAM *", 78),
    pad("C     **************************", 78),
};

std::string implicit_line(bool dbl) {
  return dbl ? "      implicit double precision (a-h,o-z)" : "      implicit real (a-h,o-z)";
}

// The library prefix of the precision rule.
std::string tdp(bool dbl) { return dbl ? "dtdp" : " tdp"; }

// Declarations of the main program, from the first line of the scratch
// output up to "pi = ...".
Lines main_declarations(bool dbl) {
  const std::string p = tdp(dbl);
  return {
      "      dimension xgrid(nxgrid),xout8z(0:0),tout8z(0:nsave),uout(2,neqn,0:",
      "     &nsave)",
      "      allocatable iwrk8z(:),rwrk8z(:)",
      "C      dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)",
      "      character*40 title",
      "      logical linear,crankn,noupdt,nodist,fillin,evcmpx,adapt,plot,lsqfi",
      "     &t,fdiff,econ8z,ncon8z,restrt,gridid",
      "      common/" + p + "14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
      "      common/" + p + "15/ evlr8z,ev0r,evli8z,ev0i,evcmpx",
      "      common/" + p + "16/ p8z,evr8z(50),evi8z(50)",
      "      common/" + p + "19/ toler(neqnmx),adapt",
      "      common/" + p + "30/ econ8z,ncon8z",
      "      common/" + p + "46/ eps8z,cgtl8z,npmx8z,itype,near8z",
      "      pi = 4.0*atan(1.d0)",
  };
}

// From the workspace query to the deallocation.
Lines workspace_and_solver(bool dbl) {
  const std::string call = dbl ? "call dtdp" : "call  tdp";
  return {
      "      " + call + "1q(nxgrid,neqn,ii8z,ir8z)",
      "      if (iiwk8z.gt.1) ii8z = iiwk8z",
      "      if (irwk8z.gt.1) ir8z = irwk8z",
      "C        *******allocate workspace",
      "      allocate (iwrk8z(ii8z),rwrk8z(ir8z))",
      "      plot = .false.",
      "C        *******call pde solver",
      "      " + call + "1x(xgrid, -1, neqn, nint, nbint, xout8z, uout, tout8z, ip",
      "     &erdc, plot, lsqfit, fdiff, npts8z, t0, dt, nsteps, nout, nsave, cr",
      "     &ankn, noupdt, itype, linear, rwrk8z, ir8z, iwrk8z, ii8z, restrt, g",
      "     &ridid)",
      "      deallocate (iwrk8z,rwrk8z)",
  };
}

Lines pdes_heading(bool dbl, const Lines& extra_parameter, const Lines& rho_dimension, const Lines& common) {
  return Lines{"", "", "      subroutine pdes8z(yd8z,i8z,j8z,kint8z,x8z,t,uu8z)", implicit_line(dbl),
               "      parameter (neqnmx=  99)"} +
         extra_parameter +
         Lines{"C        un8z(1,I) hold the (rarely used) values",
               "C        of UI from the previous iteration or time step",
               dbl ? "      common /dtdp4x/un8z(3,neqnmx)" : "      common / tdp4x/un8z(3,neqnmx)",
               dbl ? "      double precision uu8z(3,neqnmx)" : "      real uu8z(3,neqnmx)"} +
         rho_dimension + common;
}

Lines pmod_heading(bool dbl, const Lines& common) {
  return Lines{"",
               "",
               "      subroutine pmod8z(x8z,t,uu8z,uprint,uxp8z)",
               implicit_line(dbl),
               "      dimension uu8z(3,*),uprint(*),uxp8z(*)",
               "      common/" + tdp(dbl) + "14/sint(20),bint(20),slim8z(20),blim8z(20)"} +
         common;
}

Lines dummy_routines(bool dbl) {
  const std::string imp = implicit_line(dbl);
  return {
      "C        dummy routines",
      "      subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)", imp, "      return", "      end",
      "      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", imp, "      return", "      end",
      "      subroutine dis8z(x,y,ktri,triden,shape)", imp, "      return", "      end",
      "      function fb8z(i8z,iarc8z,ktri,s,x,y,t)", imp, "      fb8z = 0", "      return", "      end",
      "      function axis8z(i8z,x,y,z,ical8z)", imp, "      axis8z = 0", "      return", "      end",
      "      subroutine tran8z(itrans,x,y,z)", imp, "      return", "      end",
  };
}

Lines postprocessor(bool dbl, const Lines& common) {
  return Lines{"", "", "      subroutine postpr(tout,nsave,uout,neqn)", implicit_line(dbl),
               "      dimension tout(0:nsave)", "      dimension uout(2,neqn,0:nsave)"} +
         common +
         Lines{
             dbl ? "      common /dtdp27/ itask,npes,icomm" : "      common / tdp27/ itask,npes,icomm",
             dbl ? "      common /dtdp46/ eps8z,cgtl8z,npmx8z,itype,near8z"
                 : "      common / tdp46/ eps8z,cgtl8z,npmx8z,itype,near8z",
             "      data lun,lud/0,47/",
             "      if (itask.gt.0) return",
             "C     UOUT(1,IEQ,L) = U_IEQ",
             "C       (possibly as modified by UPRINT,..)",
             "C       at time/iteration TOUT(L).",
             "C       ******* ADD POSTPROCESSING CODE HERE:",
             "C       IN THE EXAMPLE BELOW, MATLAB PLOTFILES vasko.m,",
             "C      vasko.rdm CREATED (REMOVE C! COMMENTS TO ACTIVATE)",
             "C!      if (lun.eq.0) then",
             "C!         lun = 46",
             "C!         open (lun,file='vasko.m')",
             "C!         open (lud,file='vasko.rdm')",
             "C!         write (lun,*) 'fid = fopen(''vasko.rdm'');'",
             "C!      endif",
             "C!      do 78753 l=0,nsave",
             dbl ? "C!         if (tout(l).ne.dtdplx(2)) nsave0 = l" : "C!         if (tout(l).ne. tdplx(2)) nsave0 = l",
             "C!78753 continue",
             "C!      write (lud,78754) nsave0",
             "C!      write (lud,78754) neqn",
             "C!78754 format (i8)",
             "C!      do 78756 l=0,nsave0",
             "C!         write (lud,78757) tout(l)",
             "C!         do 78755 ieq=1,neqn",
             "C!            write (lud,78757) uout(1,ieq,l)",
             "C!78755    continue",
             "C!78756 continue",
             "C!78757 format (e16.8)",
             "C       ******* WRITE vasko.m ",
             "C!      call mtdp0d(itype,lun)",
             "      return",
             "      end",
         };
}

// The end of the main program.
const Lines kMainEnd = {"78755 continue", "      call endgks", "      stop", "      end"};

// ---- Comparisons -------------------------------------------------------------------

// `block` must appear as consecutive lines of `lines`; on failure the message
// names the longest partial match and its first differing line.
::testing::AssertionResult HasBlock(const Lines& lines, const Lines& block) {
  if (block.empty()) return ::testing::AssertionSuccess();
  std::size_t best_at = 0;
  std::size_t best_length = 0;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    std::size_t n = 0;
    while (n < block.size() && at + n < lines.size() && lines[at + n] == block[n]) ++n;
    if (n == block.size()) return ::testing::AssertionSuccess();
    if (n > best_length) {
      best_length = n;
      best_at = at;
    }
  }
  auto failure = ::testing::AssertionFailure();
  if (best_length == 0) return failure << "no line equals the block's first line [" << block[0] << "]";
  const std::size_t at = best_at + best_length;
  return failure << "block of " << block.size() << " lines matches only " << best_length << " lines from line "
                 << best_at + 1 << ";\n  expected [" << block[best_length] << "]\n  actual   ["
                 << (at < lines.size() ? lines[at] : std::string("<end of text>")) << "]";
}

std::size_t count_lines(const Lines& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

bool any_line_contains(const Lines& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// What every complete run must satisfy: a normal end, the direct part of
// main.f ending with the parameter-common line, every merged line 79 columns
// wide, the problem loop closed by label 78755, and a program that compiles.
void expect_complete_program(const DriverSandbox& sandbox, const DriverRun& run) {
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  const Lines lines = split_lines(run.main_f);
  auto it = std::find_if(lines.begin(), lines.end(),
                         [](const std::string& line) { return line.rfind("      common/parm8z/ pi", 0) == 0; });
  ASSERT_NE(it, lines.end()) << "no parameter-common line in main.f";
  ++it;
  while (it != lines.end() && it->rfind("     &", 0) == 0) ++it;
  ASSERT_NE(it, lines.end());
  // The main program's scratch output follows the parameter-common line.
  EXPECT_EQ(*it, L("      dimension xgrid(nxgrid),xout8z(0:0),tout8z(0:nsave),uout(2,neqn,0:"));
  for (auto line = it; line != lines.end(); ++line) {
    EXPECT_EQ(line->size(), 79u) << "line " << (line - lines.begin()) + 1 << ": [" << *line << "]";
  }
  EXPECT_EQ(count_lines(lines, L("      do 78755 iprob=1,nprob")), 1u);
  EXPECT_EQ(count_lines(lines, L("78755 continue")), 1u);
  std::string diagnostics;
  EXPECT_TRUE(fortran_syntax_ok(sandbox.work_dir() / "main.f", diagnostics)) << diagnostics;
}

// ---- Console scripts -------------------------------------------------------------

// The answers of one run, each with the width of the prompt that reads it,
// so that the expected echo.out follows from the script.
class Script {
 public:
  Script& yn(const std::string& a) { return add(a, 3); }
  Script& num(const std::string& a) { return add(a, 72); }
  Script& expr(const std::string& a) { return add(a, 65); }
  Script& param(const std::string& a) { return add(a, 7); }
  Script& unknown(const std::string& a) { return add(a, 4); }
  Script& title(const std::string& a) { return add(a, 40); }
  Script& fortran(const std::string& a) { return add(a, 72); }
  // A console line that answers a "[RETURN]" pause: never logged, never
  // taken from the replay script.
  Script& pause() {
    entries_.push_back({"", 0});
    return *this;
  }

  // Everything typed on the console, pauses included.
  std::string console() const {
    std::string text;
    for (const auto& [answer, width] : entries_) text += answer + "\n";
    return text;
  }
  // The answers alone, as a replay script.
  std::string answers() const {
    std::string text;
    for (const auto& [answer, width] : entries_) {
      if (width > 0) text += answer + "\n";
    }
    return text;
  }
  // One console line per pause.
  std::string pauses() const {
    std::string text;
    for (const auto& entry : entries_) {
      if (entry.second == 0) text += "\n";
    }
    return text;
  }
  std::string echo() const {
    std::string text;
    for (const auto& [answer, width] : entries_) {
      if (width > 0) text += pad(answer, static_cast<std::size_t>(width)) + "\n";
    }
    return text;
  }

 private:
  Script& add(const std::string& a, int width) {
    EXPECT_LE(a.size(), static_cast<std::size_t>(width)) << a;
    entries_.push_back({a, width});
    return *this;
  }
  std::vector<std::pair<std::string, int>> entries_;
};

// The opening answers: no variant, zero dimensions, the precision.
Script zero_d(bool dbl) {
  Script s;
  s.yn("n").num("0").yn(dbl ? "y" : "n");
  return s;
}

// ---- Steady-state, linear, one equation: the whole program -------------------------

TEST(ZeroDSteadyLinear, WholeProgramEchoAndConsoleInSinglePrecision) {
  DriverSandbox sandbox(make_catalog({
      {7, ' ', "Single or double precision?"},
      {29, ' ', "Integrals of $$1 over the interval."},
  }));
  Script s = zero_d(false);
  s.expr("")          // NPROB keeps its default
      .param("")      // no global parameters
      .yn("n")        // no optional FORTRAN blocks
      .num("1")       // steady state
      .yn("y")        // linear
      .num("1")       // NEQN
      .unknown("U")
      .num("1")       // NINT
      .expr("u**2")   // INTEGRAL
      .yn("n")        // no block for the coefficients
      .expr("u - 2.0")  // F
      .expr("")         // UPRINT(1) keeps its default
      .num("2")         // out of range for a steady-state problem
      .num("1")         // tabular output
      .num("1")         // IVAR
      .title("STEADY U")
      .num("0")
      .yn("n");  // no subprograms of the user's own
  const DriverRun run = sandbox.run(s.console());

  const Lines direct = kBanner + Lines{pad("C     *** 0D PROBLEM SOLVED ***", 78)} +
                       box("Single or double precision?") +
                       Lines{
                           "      implicit real (a-h,o-z)",
                           "      parameter (neqnmx=  99)",
                           pad("      PARAMETER (NEQN = 1)", 38),
                           "      parameter (nxgrid = 1)",
                           comment("   DIMENSIONS OF WORK ARRAYS"),
                           comment("   SET TO 1 FOR AUTOMATIC ALLOCATION"),
                           "      PARAMETER (IRWK8Z=           1)",
                           "      PARAMETER (IIWK8Z=           1)",
                           "      PARAMETER (NSAVE = 1)",
                           "      common/parm8z/ pi",
                       };
  const Lines main_program = {
      "      dimension xgrid(nxgrid),xout8z(0:0),tout8z(0:nsave),uout(2,neqn,0:",
      "     &nsave)",
      "      allocatable iwrk8z(:),rwrk8z(:)",
      "C      dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)",
      "      character*40 title",
      "      logical linear,crankn,noupdt,nodist,fillin,evcmpx,adapt,plot,lsqfi",
      "     &t,fdiff,econ8z,ncon8z,restrt,gridid",
      "      common/ tdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
      "      common/ tdp15/ evlr8z,ev0r,evli8z,ev0i,evcmpx",
      "      common/ tdp16/ p8z,evr8z(50),evi8z(50)",
      "      common/ tdp19/ toler(neqnmx),adapt",
      "      common/ tdp30/ econ8z,ncon8z",
      "      common/ tdp46/ eps8z,cgtl8z,npmx8z,itype,near8z",
      "      pi = 4.0*atan(1.d0)",
      "      NPROB = 1",
      "      do 78755 iprob=1,nprob",
      "C",
      "      xgrid(1) = 0.0",
      "C        *******STEADY-STATE PROBLEM",
      "      itype = 1",
      "      t0 = 0.0",
      "      dt = 1.0",
      "      crankn = .false.",
      "      noupdt = .false.",
      "      LINEAR = .TRUE.",
      "C        Number of Newton iterations",
      "      NSTEPS = 1",
      "      FDIFF = .FALSE.",
      "      NINT =          1",
      "      nbint = 0",
      "      lsqfit = .false.",
      "      RESTRT = .FALSE.",
      "      gridid = .true.",
      "      iperdc = 0",
      "      npts8z = 1",
      "      xout8z(0) = 0.0",
      "C        SOLUTION SAVED EVERY NOUT ITERATIONS",
      "      NOUT = NSTEPS",
      "      call  tdp1q(nxgrid,neqn,ii8z,ir8z)",
      "      if (iiwk8z.gt.1) ii8z = iiwk8z",
      "      if (irwk8z.gt.1) ir8z = irwk8z",
      "C        *******allocate workspace",
      "      allocate (iwrk8z(ii8z),rwrk8z(ir8z))",
      "      plot = .false.",
      "C        *******call pde solver",
      "      call  tdp1x(xgrid, -1, neqn, nint, nbint, xout8z, uout, tout8z, ip",
      "     &erdc, plot, lsqfit, fdiff, npts8z, t0, dt, nsteps, nout, nsave, cr",
      "     &ankn, noupdt, itype, linear, rwrk8z, ir8z, iwrk8z, ii8z, restrt, g",
      "     &ridid)",
      "      deallocate (iwrk8z,rwrk8z)",
      "C        *******call user-written postprocessor",
      "      call postpr(tout8z,nsave,uout,neqn)",
      "C        *******TABULAR OUTPUT",
      "      IVAR =          1",
      "      TITLE = ' ' ",
      "      TITLE = 'STEADY U                                '",
      "      call  tdp1f(tout8z,uout(1,ivar,0),nsave,neqn,title)",
      "78755 continue",
      "      call endgks",
      "      stop",
      "      end",
  };
  const Lines subprograms = Lines{
                                "",
                                "",
                                "      subroutine pdes8z(yd8z,i8z,j8z,kint8z,x8z,t,uu8z)",
                                "      implicit real (a-h,o-z)",
                                "      parameter (neqnmx=  99)",
                                "C        un8z(1,I) hold the (rarely used) values",
                                "C        of UI from the previous iteration or time step",
                                "      common / tdp4x/un8z(3,neqnmx)",
                                "      real uu8z(3,neqnmx)",
                                "      common/parm8z/ pi",
                                "      U  = uu8z(1, 1)",
                                "                          if (i8z.eq.0) then",
                                "      yd8z = 0.0",
                            } +
                            box("Integrals of U over the interval.") +
                            Lines{
                                "C                                                  INTEGRAL DEFINED",
                                "      if (kint8z.eq.    1) yd8z =",
                                "     & u**2",
                                "                          else",
                                "                if (j8z.eq.0) then",
                                "      yd8z = 0.0",
                                "C                                                  F DEFINED",
                                "      if (i8z.eq.    1) yd8z =",
                                "     & u - 2.0",
                                "                else",
                                "                endif",
                                "                          endif",
                                "      return",
                                "      end",
                                "",
                                "",
                                "      function u8z(i8z,x8z,t0)",
                                "      implicit real (a-h,o-z)",
                                "      common/parm8z/ pi",
                                "      u8z = 0.0",
                                "      return",
                                "      end",
                                "",
                                "",
                                "      subroutine pmod8z(x8z,t,uu8z,uprint,uxp8z)",
                                "      implicit real (a-h,o-z)",
                                "      dimension uu8z(3,*),uprint(*),uxp8z(*)",
                                "      common/ tdp14/sint(20),bint(20),slim8z(20),blim8z(20)",
                                "      common/parm8z/ pi",
                                "      U  = uu8z(1, 1)",
                                "C        DEFINE UPRINT(*) HERE:",
                                "      return",
                                "      end",
                                "C        dummy routines",
                                "      subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)",
                                "      implicit real (a-h,o-z)",
                                "      return",
                                "      end",
                                "      subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)",
                                "      implicit real (a-h,o-z)",
                                "      return",
                                "      end",
                                "      subroutine dis8z(x,y,ktri,triden,shape)",
                                "      implicit real (a-h,o-z)",
                                "      return",
                                "      end",
                                "      function fb8z(i8z,iarc8z,ktri,s,x,y,t)",
                                "      implicit real (a-h,o-z)",
                                "      fb8z = 0",
                                "      return",
                                "      end",
                                "      function axis8z(i8z,x,y,z,ical8z)",
                                "      implicit real (a-h,o-z)",
                                "      axis8z = 0",
                                "      return",
                                "      end",
                                "      subroutine tran8z(itrans,x,y,z)",
                                "      implicit real (a-h,o-z)",
                                "      return",
                                "      end",
                                "",
                                "",
                                "      subroutine postpr(tout,nsave,uout,neqn)",
                                "      implicit real (a-h,o-z)",
                                "      dimension tout(0:nsave)",
                                "      dimension uout(2,neqn,0:nsave)",
                                "      common/parm8z/ pi",
                                "      common / tdp27/ itask,npes,icomm",
                                "      common / tdp46/ eps8z,cgtl8z,npmx8z,itype,near8z",
                                "      data lun,lud/0,47/",
                                "      if (itask.gt.0) return",
                                "C     UOUT(1,IEQ,L) = U_IEQ",
                                "C       (possibly as modified by UPRINT,..)",
                                "C       at time/iteration TOUT(L).",
                                "C       ******* ADD POSTPROCESSING CODE HERE:",
                                "C       IN THE EXAMPLE BELOW, MATLAB PLOTFILES vasko.m,",
                                "C      vasko.rdm CREATED (REMOVE C! COMMENTS TO ACTIVATE)",
                                "C!      if (lun.eq.0) then",
                                "C!         lun = 46",
                                "C!         open (lun,file='vasko.m')",
                                "C!         open (lud,file='vasko.rdm')",
                                "C!         write (lun,*) 'fid = fopen(''vasko.rdm'');'",
                                "C!      endif",
                                "C!      do 78753 l=0,nsave",
                                "C!         if (tout(l).ne. tdplx(2)) nsave0 = l",
                                "C!78753 continue",
                                "C!      write (lud,78754) nsave0",
                                "C!      write (lud,78754) neqn",
                                "C!78754 format (i8)",
                                "C!      do 78756 l=0,nsave0",
                                "C!         write (lud,78757) tout(l)",
                                "C!         do 78755 ieq=1,neqn",
                                "C!            write (lud,78757) uout(1,ieq,l)",
                                "C!78755    continue",
                                "C!78756 continue",
                                "C!78757 format (e16.8)",
                                "C       ******* WRITE vasko.m ",
                                "C!      call mtdp0d(itype,lun)",
                                "      return",
                                "      end",
                            };
  EXPECT_EQ(run.main_f, join_lines(direct + L(main_program) + L(subprograms)));
  EXPECT_EQ(run.echo, s.echo());
  EXPECT_EQ(run.console, join_lines({
                             kYesNo,
                             integer_prompt("in the range 0 to 3"),
                             shown("Single or double precision?"),
                             kYesNo,
                             optional_prompt("NPROB"),
                             kBar,
                             " Parameter name = (type blank line to terminate)",
                             kYesNo,
                             integer_prompt("in the range 1 to 3"),
                             kYesNo,
                             "  NEQN =",
                             integer_prompt("in the range 1 to 99"),
                             " U1 =",
                             "  NINT =",
                             integer_prompt("in the range 0 to 20"),
                             shown("Integrals of U over the interval."),
                             " INTEGRAL =",
                             kBar,
                             "",
                             "  Do you want to write a FORTRAN block to define some parameters to be",
                             "   used in the definition of these coefficients?",
                             kYesNo,
                             " F =",
                             kBar,
                             "      Replace U for postprocessing?",
                             optional_element("UPRINT(1) ="),
                             kBar,
                             integer_prompt("in the range 0 to 1"),
                             illegal_integer("in the range 0 to 1"),
                             "  IVAR =",
                             integer_prompt("in the range 1 to 1"),
                             optional_prompt("TITLE"),
                             "|----Enter title or name---------------|",
                             integer_prompt("in the range 0 to 1"),
                             kYesNo,
                         }));
  expect_complete_program(sandbox, run);
}

// ---- Steady-state, nonlinear, two equations, double precision: the whole program ----

TEST(ZeroDSteadyNonlinear, JacobianFortranBlocksAndConvergenceJumpInDoublePrecision) {
  DriverSandbox sandbox(numbered_catalog());
  Script s = zero_d(true);
  s.expr("3")  // NPROB
      .param("A")
      .expr("2.5")
      .param("")
      .yn("y")    // offer the optional FORTRAN blocks
      .num("1")   // steady state
      .yn("n")    // nonlinear
      .expr("20")  // NSTEPS
      .num("2")    // NEQN
      .unknown("U")
      .unknown("V")
      .yn("n")  // the Jacobian is given, not formed by finite differences
      .num("2")  // NINT
      .yn("y")   // block for the integrals
      .fortran("      w8 = a*2.0")
      .fortran("")
      .expr("u*v")
      .expr("v**2")
      .yn("n")  // no block for the coefficients
      .expr("u - v + a")
      .expr("v*v - u")
      .expr("1.0")   // F1.U
      .expr("")      // F1.V keeps its default
      .expr("-1.0")  // F2.U
      .expr("2*v")   // F2.V
      .yn("n")       // no block for the initial values
      .expr("1.0")   // U0
      .expr("")      // V0 defaults to 0
      .yn("y")       // restart
      .yn("y")       // block for the output variables
      .fortran("      s8 = u + v")
      .fortran("")
      .expr("u*a")  // UPRINT(1)
      .expr("")     // UPRINT(2)
      .num("0")     // no output at all
      .yn("y")      // subprograms of the user's own
      .fortran("      subroutine usr8(x)")
      .fortran("      x = 1.0")
      .fortran("      end")
      .fortran("");
  const DriverRun run = sandbox.run(s.console());

  const Lines common = {"      common/parm8z/ pi,A     "};
  const Lines direct = kBanner + Lines{pad("C     *** 0D PROBLEM SOLVED ***", 78)} + box(7) +
                       Lines{"      implicit double precision (a-h,o-z)", "      parameter (neqnmx=  99)"} + box(25) +
                       Lines{
                           pad("      PARAMETER (NEQN = 2)", 38),
                           "      parameter (nxgrid = 1)",
                           comment("   DIMENSIONS OF WORK ARRAYS"),
                           comment("   SET TO 1 FOR AUTOMATIC ALLOCATION"),
                           "      PARAMETER (IRWK8Z=           1)",
                           "      PARAMETER (IIWK8Z=           1)",
                           "      PARAMETER (NSAVE = 1)",
                       } +
                       common;
  const Lines main_program =
      main_declarations(true) + box(8) +
      Lines{"      NPROB = 1", "      NPROB =", "     & 3", "      do 78755 iprob=1,nprob"} + box(9) +
      defined("A      =", "2.5") +
      Lines{"C", "      xgrid(1) = 0.0", "C        *******STEADY-STATE PROBLEM", "      itype = 1", "      t0 = 0.0",
            "      dt = 1.0", "      crankn = .false.", "      noupdt = .false."} +
      box(18) + Lines{"      LINEAR = .FALSE."} + box(24) + Lines{"      NSTEPS = 15"} + defined("NSTEPS =", "20") +
      box(27) + Lines{"      FDIFF = .FALSE."} + box(28) + Lines{"      NINT =          2", "      nbint = 0",
                                                                 "      lsqfit = .false."} +
      box(48) +
      Lines{"      RESTRT = .TRUE.", "      gridid = .true.", "      iperdc = 0", "      npts8z = 1",
            "      xout8z(0) = 0.0", "C        SOLUTION SAVED EVERY NOUT ITERATIONS", "      NOUT = NSTEPS"} +
      workspace_and_solver(true) +
      Lines{"C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED", "C      IF (.NOT.NCON8Z) GO TO 78755",
            "C        *******call user-written postprocessor", "      call postpr(tout8z,nsave,uout,neqn)"} +
      kMainEnd;
  // Equation group 1: messages 30, 38 and 50.
  const Lines subprograms =
      pdes_heading(true, {}, {}, common) +
      Lines{"      U  = uu8z(1, 1)", "      V  = uu8z(1, 2)", "                          if (i8z.eq.0) then",
            "      yd8z = 0.0"} +
      box(30) + Lines{pad("      w8 = a*2.0", 72), marker("INTEGRAL1")} + defined("if (kint8z.eq.    1) yd8z =", "u*v") +
      Lines{marker("INTEGRAL2")} + defined("if (kint8z.eq.    2) yd8z =", "v**2") +
      Lines{"                          else"} + box(38) +
      Lines{"                if (j8z.eq.0) then", "      yd8z = 0.0", marker("F1")} +
      defined("if (i8z.eq.    1) yd8z =", "u - v + a") + Lines{marker("F2")} +
      defined("if (i8z.eq.    2) yd8z =", "v*v - u") + Lines{"                else", marker("F1.U")} +
      defined("if (i8z.eq.    1.and.j8z.eq.    1) yd8z =", "1.0") + Lines{marker("F1.V")} +
      defaulted("if (i8z.eq.    1.and.j8z.eq.    4) yd8z =") + Lines{marker("F2.U")} +
      defined("if (i8z.eq.    2.and.j8z.eq.    1) yd8z =", "-1.0") + Lines{marker("F2.V")} +
      defined("if (i8z.eq.    2.and.j8z.eq.    4) yd8z =", "2*v") +
      Lines{"                endif", "                          endif", "      return", "      end", "", "",
            "      function u8z(i8z,x8z,t0)", implicit_line(true)} +
      common + Lines{"      u8z = 0.0"} + box(46) + Lines{marker("U0")} + defined("if (i8z.eq.    1) u8z =", "1.0") +
      Lines{marker("V0")} + defaulted("if (i8z.eq.    2) u8z =") + Lines{"      return", "      end"} +
      pmod_heading(true, common) + Lines{"      U  = uu8z(1, 1)", "      V  = uu8z(1, 2)"} + box(50) +
      Lines{"      s8 = u + v", "C        DEFINE UPRINT(*) HERE:"} + defined("UPRINT(1) =", "u*a") +
      Lines{"      return", "      end"} + dummy_routines(true) + postprocessor(true, common) +
      Lines{"      subroutine usr8(x)", "      x = 1.0", "      end"};
  EXPECT_EQ(run.main_f, join_lines(direct + L(main_program) + L(subprograms)));
  EXPECT_EQ(run.echo, s.echo());

  const Lines console = split_lines(run.console);
  EXPECT_TRUE(HasBlock(console, {shown(27), kYesNo}));
  EXPECT_TRUE(HasBlock(console, {shown(30), "", "  Do you want to write a FORTRAN block to define some parameters to be",
                                 "   used in the definition of the integrals?", kYesNo,
                                 " Remember to begin FORTRAN statements in column 7",
                                 "|-----7-----Input FORTRAN now (type blank line to terminate)-----------|",
                                 " INTEGRAL1 =", kBar, " INTEGRAL2 =", kBar}));
  EXPECT_TRUE(HasBlock(console, {" F1.U =   (Press [RETURN] to default, if F1 is a linear function of U)", kBar,
                                 " F1.V =   (Press [RETURN] to default, if F1 is a linear function of V)", kBar,
                                 " F2.U =   (Press [RETURN] to default, if F2 is a linear function of U)", kBar,
                                 " F2.V =   (Press [RETURN] to default, if F2 is a linear function of V)", kBar}));
  EXPECT_TRUE(HasBlock(console, {shown(46), "", "  Do you want to write a FORTRAN block to define some parameters to be",
                                 "   used in the definition of the initial values?", kYesNo,
                                 " U0 =         (Press [RETURN] to default to 0)", kBar,
                                 " V0 =         (Press [RETURN] to default to 0)", kBar, shown(48), kYesNo}));
  // The output menu of a steady-state problem offers 0 and 1 only.
  EXPECT_TRUE(HasBlock(console, {shown(54), integer_prompt("in the range 0 to 1"), shown(61), kYesNo}));
  // The user's own subprograms are read without a further question; the
  // closing message is the last thing shown.
  EXPECT_TRUE(HasBlock(console, {shown(61), kYesNo, " Remember to begin FORTRAN statements in column 7",
                                 "|-----7-----Input FORTRAN now (type blank line to terminate)-----------|",
                                 shown(411)}));
  EXPECT_EQ(console.back(), shown(411));
  expect_complete_program(sandbox, run);
}

TEST(ZeroDSteadyNonlinear, FiniteDifferenceJacobianAsksNoEntriesAndNoIntegralsLeaveTheDefault) {
  DriverSandbox sandbox(numbered_catalog());
  Script s = zero_d(false);
  s.expr("").param("").yn("n").num("1").yn("n").expr("").num("1").unknown("U");
  s.yn("y")         // FDIFF
      .num("0")     // NINT
      .yn("n")      // no block for the coefficients
      .expr("u**3 - 1.0")
      .expr("0.5")  // U0
      .yn("n")      // no restart
      .expr("")
      .num("0")
      .yn("n");
  const DriverRun run = sandbox.run(s.console());
  const Lines lines = split_lines(run.main_f);

  EXPECT_TRUE(HasBlock(lines, L(box(24) + Lines{"      NSTEPS = 15"} + box(27) + Lines{"      FDIFF = .TRUE."} +
                                box(28) + Lines{"      NINT =          0", "      nbint = 0"})));
  // No integrals: message 29 only in the program, with the default lines.
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      U  = uu8z(1, 1)", "                          if (i8z.eq.0) then",
                                      "      yd8z = 0.0"} +
                                box(29) +
                                Lines{marker("INTEGRAL1"), "C     if (kint8z.eq.1) yd8z =", kDefaultTail,
                                      "                          else"} +
                                box(37) +
                                Lines{"                if (j8z.eq.0) then", "      yd8z = 0.0", marker("F")} +
                                defined("if (i8z.eq.    1) yd8z =", "u**3 - 1.0") +
                                Lines{"                else", "                endif", "                          endif"})));
  EXPECT_FALSE(any_line_contains(lines, ".and.j8z.eq."));
  EXPECT_TRUE(HasBlock(lines, L(box(46) + Lines{marker("U0")} + defined("if (i8z.eq.    1) u8z =", "0.5"))));
  EXPECT_TRUE(HasBlock(lines, L(box(48) + Lines{"      RESTRT = .FALSE.", "      gridid = .true."})));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      deallocate (iwrk8z,rwrk8z)",
                                      "C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED",
                                      "C      IF (.NOT.NCON8Z) GO TO 78755",
                                      "C        *******call user-written postprocessor",
                                      "      call postpr(tout8z,nsave,uout,neqn)", "78755 continue"})));
  const Lines console = split_lines(run.console);
  EXPECT_TRUE(HasBlock(console, {"  NINT =", integer_prompt("in the range 0 to 20"), shown(37), "",
                                 "  Do you want to write a FORTRAN block to define some parameters to be",
                                 "   used in the definition of these coefficients?"}));
  EXPECT_EQ(count_lines(console, shown(29)), 0u);
  EXPECT_FALSE(any_line_contains(console, "is a linear function of"));
  EXPECT_EQ(run.echo, s.echo());
  expect_complete_program(sandbox, run);
}

// ---- Time-dependent, two equations ---------------------------------------------------

struct TimeCase {
  const char* name;
  bool dbl;
  bool adaptive;
  bool linear;
  const char* noupdt;  // answer to message 20, "" when it is not asked
  const char* fdiff;   // answer to message 27, "" when it is not asked
  // main-program lines from after message 19 up to the NSTEPS answer
  Lines step_control;
  bool message_20_shown;
};

class ZeroDTimeDependent : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ZeroDTimeDependent, StepControlCoefficientsOfTheTimeDerivativeAndBothOutputs) {
  const TimeCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Script s = zero_d(c.dbl);
  s.expr("").param("").yn("n").num("2");
  s.expr("")       // T0 keeps its default
      .expr("10.0")  // TF
      .yn(c.linear ? "y" : "n")
      .yn(c.adaptive ? "y" : "n");
  if (c.adaptive) s.expr("0.001");  // TOLER(1)
  if (*c.noupdt) s.yn(c.noupdt);
  s.expr("100")  // NSTEPS
      .yn("y")   // Crank-Nicolson
      .num("2")
      .unknown("U")
      .unknown("V");
  if (*c.fdiff) s.yn(c.fdiff);
  s.num("0")  // NINT
      .yn("n")
      .expr("1.0")  // C(1,1)
      .expr("")     // C(1,2)
      .expr("-u + v")
      .expr("")     // C(2,1)
      .expr("1.0")  // C(2,2)
      .expr("u - v");
  const bool jacobian = !c.linear && std::string(c.fdiff) == "n";
  if (jacobian) s.expr("-1.0").expr("1.0").expr("").expr("");
  s.expr("1.0")  // U0
      .expr("")  // V0
      .yn("n");  // no restart
  s.expr("").expr("");  // UPRINT(1), UPRINT(2)
  s.num("50");          // NSAVE
  s.num("1").num("2").title("TABLE V");
  s.num("2").num("1").expr("-1.0").expr("").title("");
  s.num("3");  // out of range
  s.num("0").yn("n");
  const DriverRun run = sandbox.run(s.console());
  const Lines lines = split_lines(run.main_f);
  const Lines console = split_lines(run.console);

  EXPECT_TRUE(HasBlock(lines, L(Lines{"C        *******TIME-DEPENDENT PROBLEM", "      itype = 2"} + box(17) +
                                Lines{"      T0 = 0.0", "      TF =", pad("     & 10.0", 72)} + box(18) +
                                Lines{c.linear ? "      LINEAR = .TRUE." : "      LINEAR = .FALSE."} + box(19) +
                                c.step_control + defined("NSTEPS =", "100") +
                                Lines{"      dt = (tf-t0)/max(nsteps,1)"} + box(23) +
                                Lines{"      CRANKN = .TRUE."})))
      << c.name;
  EXPECT_EQ(count_lines(console, shown(20)), c.message_20_shown ? 1u : 0u);
  if (c.message_20_shown) {
    EXPECT_TRUE(HasBlock(console, {shown(20), kYesNo, shown(22)}));
  }

  // FDIFF follows the unknown names; only a nonlinear problem asks it.
  const Lines fdiff_lines = *c.fdiff ? box(27) + Lines{std::string(c.fdiff) == "y" ? "      FDIFF = .TRUE."
                                                                                  : "      FDIFF = .FALSE."}
                                     : Lines{"      FDIFF = .FALSE."};
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      CRANKN = .TRUE."} + fdiff_lines + box(28))));

  // Equation group 1: message 42 before the coefficients, C(i,1..2) before Fi.
  Lines coefficients =
      Lines{"                          else"} + box(42) +
      Lines{"                if (j8z.eq.0) then", "      yd8z = 0.0", marker("C(1,1)")} +
      defined("if (i8z.eq. -101) yd8z =", "1.0") + Lines{marker("C(1,2)")} + defaulted("if (i8z.eq. -102) yd8z =") +
      Lines{marker("F1")} + defined("if (i8z.eq.    1) yd8z =", "-u + v") + Lines{marker("C(2,1)")} +
      defaulted("if (i8z.eq. -201) yd8z =") + Lines{marker("C(2,2)")} + defined("if (i8z.eq. -202) yd8z =", "1.0") +
      Lines{marker("F2")} + defined("if (i8z.eq.    2) yd8z =", "u - v") + Lines{"                else"};
  if (jacobian) {
    coefficients = coefficients + Lines{marker("F1.U")} + defined("if (i8z.eq.    1.and.j8z.eq.    1) yd8z =", "-1.0") +
                   Lines{marker("F1.V")} + defined("if (i8z.eq.    1.and.j8z.eq.    4) yd8z =", "1.0") +
                   Lines{marker("F2.U")} + defaulted("if (i8z.eq.    2.and.j8z.eq.    1) yd8z =") +
                   Lines{marker("F2.V")} + defaulted("if (i8z.eq.    2.and.j8z.eq.    4) yd8z =");
  }
  EXPECT_TRUE(HasBlock(lines, L(coefficients + Lines{"                endif"})));
  EXPECT_EQ(any_line_contains(lines, ".and.j8z.eq."), jacobian);
  EXPECT_TRUE(HasBlock(console, {" C(1,1) =         (Press [RETURN] to default to 0)", kBar,
                                 " C(1,2) =         (Press [RETURN] to default to 0)", kBar, " F1 =", kBar}));

  // Initial values of a time-dependent problem, then the restart question.
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      u8z = 0.0"} + box(47) + Lines{marker("U0")} +
                                defined("if (i8z.eq.    1) u8z =", "1.0") + Lines{marker("V0")} +
                                defaulted("if (i8z.eq.    2) u8z =") + Lines{"      return", "      end"})));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      lsqfit = .false."} + box(48) + Lines{"      RESTRT = .FALSE."})));

  // NSAVE is asked into main.f; no NOUT line and no convergence jump.
  EXPECT_TRUE(HasBlock(lines, Lines{comment("   SET TO 1 FOR AUTOMATIC ALLOCATION"),
                                    "      PARAMETER (IRWK8Z=           1)", "      PARAMETER (IIWK8Z=           1)"} +
                                  box(53) + Lines{pad("      PARAMETER (NSAVE = 50)", 38), "      common/parm8z/ pi"}));
  EXPECT_FALSE(any_line_contains(lines, "NOUT = NSTEPS"));
  EXPECT_FALSE(any_line_contains(lines, "UNCOMMENT TO POSTPROCESS"));

  // Both outputs, in the order chosen.
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      call postpr(tout8z,nsave,uout,neqn)", "C        *******TABULAR OUTPUT"} +
                                box(56) + Lines{"      IVAR =          2"} + box(59) +
                                Lines{"      TITLE = ' ' ", "      TITLE = 'TABLE V                                 '",
                                      "      call " + tdp(c.dbl) + "1f(tout8z,uout(1,ivar,0),nsave,neqn,title)",
                                      "C        *******LINE PLOTS"} +
                                box(56) + Lines{"      IVAR =          1", "C        T IS VARIABLE", "      ics8z = 2"} +
                                box(60) + Lines{"      UMIN = 0.0", "      UMAX = 0.0"} + defined("UMIN =", "-1.0") +
                                box(59) +
                                Lines{"      TITLE = ' ' ", "      is8z = 0", "      ix8z = 0",
                                      "      call " + tdp(c.dbl) +
                                          "zp(ics8z,2*ivar-1,tout8z,nsave,xout8z,0,uout,neqn,title,u",
                                      "     &min,umax,ix8z,is8z)"} +
                                kMainEnd)));
  EXPECT_TRUE(HasBlock(console, {shown(53), "  NSAVE =", integer_prompt("in the range 1 to +INFINITY")}));
  EXPECT_TRUE(HasBlock(console, {shown(54), integer_prompt("in the range 0 to 2"), shown(56), "  IVAR =",
                                 integer_prompt("in the range 1 to 2"), shown(59), optional_prompt("TITLE")}));
  EXPECT_TRUE(HasBlock(console, {shown(60), optional_prompt("UMIN"), kBar, optional_prompt("UMAX"), kBar}));
  EXPECT_TRUE(HasBlock(console, {shown(54), integer_prompt("in the range 0 to 2"),
                                 illegal_integer("in the range 0 to 2"), shown(61)}));
  EXPECT_EQ(run.echo, s.echo());
  expect_complete_program(sandbox, run);
}

INSTANTIATE_TEST_SUITE_P(
    ZeroD, ZeroDTimeDependent,
    ::testing::Values(
        // Message 20 goes into the program only; NOUPDT stays false.
        TimeCase{"AdaptiveLinear", false, true, true, "", "",
                 Lines{"      ADAPT = .TRUE.", "      TOLER(1) = 0.01"} + defined("TOLER(1) =", "0.001") + box(20) +
                     Lines{"      NOUPDT = .FALSE."} + box(21),
                 false},
        TimeCase{"FixedStepsLinearNoUpdate", false, false, true, "y", "",
                 Lines{"      ADAPT = .FALSE.", "      TOLER(1) = 0.01"} + box(20) + Lines{"      NOUPDT = .TRUE."} +
                     box(22),
                 true},
        TimeCase{"FixedStepsLinearUpdate", false, false, true, "n", "",
                 Lines{"      ADAPT = .FALSE.", "      TOLER(1) = 0.01"} + box(20) + Lines{"      NOUPDT = .FALSE."} +
                     box(22),
                 true},
        TimeCase{"FixedStepsNonlinearFiniteDifferences", false, false, false, "", "y",
                 Lines{"      ADAPT = .FALSE.", "      TOLER(1) = 0.01", "      NOUPDT = .FALSE."} + box(22), false},
        // In double precision.
        TimeCase{"AdaptiveNonlinearJacobian", true, true, false, "", "n",
                 Lines{"      ADAPT = .TRUE.", "      TOLER(1) = 0.01"} + defined("TOLER(1) =", "0.001") +
                     Lines{"      NOUPDT = .FALSE."} + box(21),
                 false}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

// ---- Eigenvalue problems -----------------------------------------------------------------

TEST(ZeroDEigenvalue, OneEquationComplexEigenvaluesAskRhoAsAScalar) {
  DriverSandbox sandbox(numbered_catalog());
  Script s = zero_d(false);
  s.expr("").param("").yn("n").num("3");
  s.pause()          // after message 12
      .yn("y")       // complex eigenvalues
      .expr("1.5")   // EV0R
      .expr("-0.5")  // EV0I
      .expr("")      // NSTEPS keeps 25
      .num("1")
      .unknown("U");
  s.num("1").expr("u")  // one integral
      .yn("n")
      .expr("-u")  // F
      .expr("")    // RHO is required: refused once
      .expr("1.0")
      .expr("")    // U0 keeps the library's value
      .yn("n")     // no restart
      .expr("")    // UPRINT(1)
      .num("1")
      .num("1")
      .title("")
      .num("0")
      .yn("n");
  const DriverRun run = sandbox.run(s.console());
  const Lines lines = split_lines(run.main_f);
  const Lines console = split_lines(run.console);

  EXPECT_TRUE(HasBlock(lines, L(Lines{"C", "      xgrid(1) = 0.0", "C        *******EIGENVALUE PROBLEM"} + box(12) +
                                Lines{"      ITYPE = 3", "C", "C      P8Z = 0.0", "      linear = .true.",
                                      "      t0 = 0.0", "      dt = 1.0", "      crankn = .false.",
                                      "      noupdt = .true."} +
                                box(13) + Lines{"      EVCMPX = .TRUE."} + box(15) +
                                Lines{"      EV0R = 0.0", "      EV0I = 0.0"} + defined("EV0R =", "1.5") +
                                defined("EV0I =", "-0.5") + box(16) +
                                Lines{"      NSTEPS = 25", "      FDIFF = .FALSE."} + box(28))));
  EXPECT_TRUE(HasBlock(console, {shown(12), std::string(70, ' ') + "[RETURN]", shown(13), kYesNo}));
  EXPECT_TRUE(HasBlock(lines, L(pdes_heading(false, {"      parameter (NEQN=   1)"}, {}, {"      common/parm8z/ pi"}) +
                                Lines{"      U  = uu8z(1, 1)", "                          if (i8z.eq.0) then",
                                      "      yd8z = 0.0"} +
                                box(29) + Lines{marker("INTEGRAL")} + defined("if (kint8z.eq.    1) yd8z =", "u") +
                                Lines{"                          else"} + box(33) +
                                Lines{"                if (j8z.eq.0) then", "      yd8z = 0.0", marker("F")} +
                                defined("if (i8z.eq.    1) yd8z =", "-u") +
                                Lines{"C" + std::string(50, ' ') + "RHO DEFINED"} + defined("RHO =", "1.0") +
                                Lines{"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)", "                else",
                                      "                endif", "                          endif", "      return",
                                      "      end"})));
  EXPECT_FALSE(any_line_contains(lines, "dimension rho"));
  EXPECT_TRUE(HasBlock(console, {" F =", kBar, "  RHO =", kBar,
                                 "|----Illegal blank line. Enter constant or FORTRAN expression---|"}));
  // The initial value defaults to the library's value, with no GUI marker.
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      function u8z(i8z,x8z,t0)", "      implicit real (a-h,o-z)",
                                      "      common/parm8z/ pi", "      u8z =  tdpxx()"} +
                                box(45) + Lines{marker("U0")} + defaulted("if (i8z.eq.    1) u8z =") +
                                Lines{"      return", "      end"})));
  EXPECT_TRUE(HasBlock(console, {shown(45), " U0 =         (Press [RETURN] to default)", kBar, shown(48)}));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      deallocate (iwrk8z,rwrk8z)", "      if (itype.eq.4) go to 78755",
                                      "C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED",
                                      "C      IF (.NOT.ECON8Z) GO TO 78755",
                                      "C        *******call user-written postprocessor",
                                      "      call postpr(tout8z,nsave,uout,neqn)", "C        *******TABULAR OUTPUT"} +
                                box(55) + Lines{"      IVAR =          1"} + box(59) +
                                Lines{"      TITLE = ' ' ", "      call  tdp1f(tout8z,uout(1,ivar,0),nsave,neqn,title)"} +
                                kMainEnd)));
  EXPECT_TRUE(HasBlock(console, {shown(54), integer_prompt("in the range 0 to 1")}));
  EXPECT_EQ(run.echo, s.echo());
  expect_complete_program(sandbox, run);
}

// Three equations with real eigenvalues, the answers fed by a front end: the
// GUI markers stand before EV0R, every F and every RHO row, but not before
// the initial values of an eigenvalue problem.
TEST(ZeroDEigenvalue, ThreeEquationsRealEigenvaluesAskRhoRowsAfterEachEquation) {
  DriverSandbox sandbox(numbered_catalog());
  Script s = zero_d(false);
  s.expr("").param("").yn("n").num("3");
  s.pause().yn("n").expr("2.0").expr("40").num("3").unknown("U").unknown("V").unknown("W");
  s.num("0").yn("n");
  const char* rho[3][3] = {{"1.0", "0.0", "0.0"}, {"0.0", "2.0", "0.0"}, {"0.0", "0.0", "3.0"}};
  const char* f[3] = {"-2*u + v", "u - 2*v + w", "v - 2*w"};
  for (int i = 0; i < 3; ++i) {
    s.expr(f[i]);
    for (int j = 0; j < 3; ++j) s.expr(rho[i][j]);
  }
  s.expr("1.0").expr("").expr("");  // U0, V0, W0
  s.yn("y");                        // restart
  s.expr("").expr("").expr("");
  s.num("1").num("3").title("W").num("0").yn("n");
  sandbox.write_work_file("vasko.in", s.answers());
  const DriverRun run = sandbox.run("#@\n" + s.pauses());
  const Lines lines = split_lines(run.main_f);

  EXPECT_TRUE(HasBlock(lines, L(box(13) + Lines{"      EVCMPX = .FALSE."} + box(14) + Lines{"      EV0R = 0.0", kGui} +
                                defined("EV0R =", "2.0") + box(16) + Lines{"      NSTEPS = 25"} +
                                defined("NSTEPS =", "40") + Lines{"      FDIFF = .FALSE."})));
  Lines equations = Lines{"                if (j8z.eq.0) then", "      yd8z = 0.0"};
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    equations = equations + Lines{kGui, marker("F" + n)} + defined("if (i8z.eq.    " + n + ") yd8z =", f[i - 1]) +
                Lines{kGui, "C" + std::string(50, ' ') + "RHO DEFINED"};
    for (int j = 1; j <= 3; ++j) {
      equations = equations + defined("RHO(" + n + "," + std::to_string(j) + ") =", rho[i - 1][j - 1]);
    }
  }
  equations = equations + Lines{"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)", "                else",
                                "                endif"};
  // Equation group 2: messages 31 and 35.
  EXPECT_TRUE(HasBlock(lines, L(pdes_heading(false, {"      parameter (NEQN=   3)"}, {"      dimension rho(neqn,neqn)"},
                                             {"      common/parm8z/ pi"}) +
                                Lines{"      U  = uu8z(1, 1)", "      V  = uu8z(1, 2)", "      W  = uu8z(1, 3)",
                                      "                          if (i8z.eq.0) then", "      yd8z = 0.0"} +
                                box(31) +
                                Lines{marker("INTEGRAL1"), "C     if (kint8z.eq.1) yd8z =", kDefaultTail,
                                      "                          else"} +
                                box(35) + equations)));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      u8z =  tdpxx()"} + box(45) + Lines{marker("U0")} +
                                defined("if (i8z.eq.    1) u8z =", "1.0") + Lines{marker("V0")} +
                                defaulted("if (i8z.eq.    2) u8z =") + Lines{marker("W0")} +
                                defaulted("if (i8z.eq.    3) u8z =") + Lines{"      return", "      end"})));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      lsqfit = .false."} + box(48) + Lines{"      RESTRT = .TRUE."})));
  // Markers before the global parameters, EV0R, three F and three RHO rows.
  EXPECT_EQ(count_lines(lines, L(kGui)), 8u);
  EXPECT_TRUE(HasBlock(lines, L(box(9) + Lines{kGui, "C", "      xgrid(1) = 0.0"})));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"C        *******TABULAR OUTPUT"} + box(57) + Lines{"      IVAR =          3"})));
  // Rows of RHO without separators: no blank "C" line inside pdes8z.
  const Lines console = split_lines(run.console);
  EXPECT_TRUE(HasBlock(console, {" F1 =", kBar, pad(f[0], 65), "  " + pad("RHO(1,1) =", 32), kBar,
                                 pad("1.0", 65), "  " + pad("RHO(1,2) =", 32), kBar}));
  EXPECT_EQ(run.echo, s.echo());
  expect_complete_program(sandbox, run);
}

// ---- Ten equations, six global parameters, FORTRAN blocks, a front end ---------------------

TEST(ZeroDTenEquations, TwoDigitNamesSixParametersFortranBlocksAndGuiMarkers) {
  DriverSandbox sandbox(numbered_catalog());
  Script s = zero_d(true);
  s.expr("");
  s.param("TF").param("ALPHA").expr("1.0").param("BETA").expr("2.0").param("GAMMA").expr("3.0");
  s.param("DELTA").expr("4.0").param("EPSLN").expr("1.e-6").param("NSUB").expr("4").param("");
  s.yn("y");  // offer the optional FORTRAN blocks
  s.num("2").expr("").expr("1.0").yn("y").yn("n").yn("y").expr("10").yn("n");
  s.num("10");
  s.unknown("PI").unknown("T").unknown("I5");  // refused names of unknown 1
  for (int k = 1; k <= 10; ++k) s.unknown("U" + std::to_string(k));
  s.num("0");                                    // NINT
  s.yn("y").fortran("      c8 = 2.0*alpha").fortran("");  // block for the coefficients
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) s.expr(i == j ? "1.0" : "");
    s.expr("-beta*u" + std::to_string(i));
  }
  s.yn("n");                                  // no block for the initial values
  for (int k = 1; k <= 10; ++k) s.expr(k == 10 ? "gamma" : "");
  s.yn("n");  // no restart
  s.yn("n");  // no block for the output variables
  for (int k = 1; k <= 10; ++k) s.expr("");
  s.num("20");  // NSAVE
  s.num("1").num("10").title("U10").num("0").yn("n");
  sandbox.write_work_file("vasko.in", s.answers());
  const DriverRun run = sandbox.run("#@\n");
  const Lines lines = split_lines(run.main_f);

  const Lines common = {"      common/parm8z/ pi,ALPHA ,BETA  ,GAMMA ,DELTA ,EPSLN ,NSUB  ", "     &"};
  // The main program's line in main.f, and one in each of the four subprograms.
  EXPECT_TRUE(HasBlock(lines, box(53) + Lines{pad("      PARAMETER (NSAVE = 20)", 38)} + common));
  EXPECT_EQ(count_lines(lines, L(common[0])), 4u);
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      double precision uu8z(3,neqnmx)"} + common + Lines{"      U1  = uu8z(1, 1)"})));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      function u8z(i8z,x8z,t0)", implicit_line(true)} + common)));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      common/dtdp14/sint(20),bint(20),slim8z(20),blim8z(20)"} + common)));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      dimension uout(2,neqn,0:nsave)"} + common +
                                Lines{"      common /dtdp27/ itask,npes,icomm"})));

  EXPECT_TRUE(HasBlock(lines, L(box(9) + Lines{kGui} + defined("ALPHA  =", "1.0") + defined("BETA   =", "2.0") +
                                defined("GAMMA  =", "3.0") + defined("DELTA  =", "4.0") +
                                defined("EPSLN  =", "1.e-6") + Lines{"C      Note: NSUB   must be an integer."} +
                                defined("NSUB   =", "4") + Lines{"C", "      xgrid(1) = 0.0"})));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      itype = 2"} + box(17) + Lines{"      T0 = 0.0", kGui, kGui} +
                                defined("TF =", "1.0") + box(18) + Lines{"      LINEAR = .TRUE."} + box(19) +
                                Lines{kGui, "      ADAPT = .FALSE.", "      TOLER(1) = 0.01"} + box(20) +
                                Lines{kGui, "      NOUPDT = .TRUE."} + box(22) + Lines{kGui} + defined("NSTEPS =", "10") +
                                Lines{"      dt = (tf-t0)/max(nsteps,1)"} + box(23) +
                                Lines{"      CRANKN = .FALSE.", "      FDIFF = .FALSE."} + box(28) +
                                Lines{"      NINT =          0", "      nbint = 0"})));

  // Equation group 3: message 32 (no integrals, program only) and 44.
  auto two_columns = [](int n) { return std::string(n < 10 ? " " : "") + std::to_string(n); };
  Lines pde = Lines{"      U9  = uu8z(1, 9)", "      U10  = uu8z(1,10)", "                          if (i8z.eq.0) then",
                    "      yd8z = 0.0"} +
              box(32) +
              Lines{marker("INTEGRAL1"), "C     if (kint8z.eq.1) yd8z =", kDefaultTail, "                          else"} +
              box(44) + Lines{"      c8 = 2.0*alpha", "                if (j8z.eq.0) then", "      yd8z = 0.0"};
  for (int i = 1; i <= 10; ++i) {
    pde = pde + Lines{kGui};
    for (int j = 1; j <= 10; ++j) {
      const std::string name = "C(" + two_columns(i) + "," + two_columns(j) + ")";
      const int test = 100 * i + j;
      const std::string guard = std::string("if (i8z.eq.") + (test < 1000 ? " " : "") + "-" + std::to_string(test) +
                                ") yd8z =";
      pde = pde + Lines{marker(name)} + (i == j ? defined(guard, "1.0") : defaulted(guard));
    }
    const std::string n = std::to_string(i);
    pde = pde + Lines{kGui, marker("F" + n)} +
          defined("if (i8z.eq." + std::string(i < 10 ? "    " : "   ") + n + ") yd8z =", "-beta*u" + n);
  }
  pde = pde + Lines{"                else", "                endif"};
  EXPECT_TRUE(HasBlock(lines, L(pde)));
  EXPECT_TRUE(HasBlock(lines, L(Lines{marker("C( 1,10)")} + defaulted("if (i8z.eq. -110) yd8z ="))));
  EXPECT_TRUE(HasBlock(lines, L(Lines{marker("C(10,10)")} + defined("if (i8z.eq.-1010) yd8z =", "1.0"))));

  Lines initial = Lines{"      u8z = 0.0"} + box(47);
  for (int k = 1; k <= 10; ++k) {
    const std::string n = std::to_string(k);
    const std::string guard = "if (i8z.eq." + std::string(k < 10 ? "    " : "   ") + n + ") u8z =";
    initial = initial + Lines{kGui, marker("U" + n + "0")} + (k == 10 ? defined(guard, "gamma") : defaulted(guard));
  }
  EXPECT_TRUE(HasBlock(lines, L(initial + Lines{"      return", "      end"})));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"      U10  = uu8z(1,10)"} + box(52) +
                                Lines{"C        DEFINE UPRINT(*) HERE:", "      return", "      end"})));
  EXPECT_TRUE(HasBlock(lines, L(Lines{"C        *******TABULAR OUTPUT"} + box(58) + Lines{"      IVAR =         10"} +
                                box(59) +
                                Lines{"      TITLE = ' ' ", "      TITLE = 'U10                                     '",
                                      "      call dtdp1f(tout8z,uout(1,ivar,0),nsave,neqn,title)"} +
                                kMainEnd)));
  // Markers: global parameters, T0, TF, ADAPT, NOUPDT, NSTEPS, ten C rows,
  // ten F and ten initial values.
  EXPECT_EQ(count_lines(lines, L(kGui)), 36u);

  const Lines console = split_lines(run.console);
  EXPECT_TRUE(HasBlock(console, {" Parameter name = (type blank line to terminate)", pad("TF", 7),
                                 "|---- Illegal parameter name, re-enter in columns 1-6",
                                 " Parameter name = (type blank line to terminate)", pad("ALPHA", 7), "  ALPHA  ="}));
  EXPECT_TRUE(HasBlock(console, {pad("NSUB", 7), " Note: NSUB   must be an integer.", "  NSUB   ="}));
  EXPECT_TRUE(HasBlock(console, {" U1 =", "PI  ", "|---- Illegal variable name, re-enter in columns 1-3", " U1 =", "T   ",
                                 "|---- Illegal variable name, re-enter in columns 1-3", " U1 =", "I5  ",
                                 "|---- Illegal variable name, re-enter in columns 1-3", " U1 =", "U1  ", " U2 ="}));
  EXPECT_TRUE(HasBlock(console, {" U10 =", "U10 "}));
  EXPECT_TRUE(HasBlock(console, {" C( 1,10) =         (Press [RETURN] to default to 0)", kBar}));
  EXPECT_TRUE(HasBlock(console, {" U100 =         (Press [RETURN] to default to 0)", kBar}));
  EXPECT_TRUE(HasBlock(console, {"      Replace U10 for postprocessing?", optional_element("UPRINT(10) =")}));
  EXPECT_EQ(count_lines(console, shown(32)), 0u);
  EXPECT_TRUE(HasBlock(console, {"  IVAR =", integer_prompt("in the range 1 to 10")}));
  EXPECT_EQ(run.echo, s.echo());
  expect_complete_program(sandbox, run);
}

// ---- Replay ----------------------------------------------------------------------------------

// The echo log of a complete run, replayed after a console "#", gives the
// same program and the same echo log; the pauses still come from the console.
TEST(ZeroDReplay, EchoOfACompleteRunReproducesTheProgram) {
  Script time_dependent = zero_d(true);
  time_dependent.expr("2").param("OMEGA").expr("3.0").param("").yn("y").num("2").expr("0.5").expr("2.0");
  time_dependent.yn("n").yn("n").expr("40").yn("n").num("2").unknown("X").unknown("YY").yn("n").num("1");
  time_dependent.yn("y").fortran("      q8 = omega").fortran("").expr("x*yy");
  time_dependent.yn("n").expr("").expr("1.0").expr("-x").expr("").expr("").expr("yy*omega");
  time_dependent.expr("1.0").expr("").expr("").expr("1.0");  // Jacobian
  time_dependent.yn("n").expr("").expr("0.0").yn("n").yn("n").expr("").expr("2*yy").num("10");
  time_dependent.num("2").num("2").expr("").expr("1.0").title("YY").num("1").num("1").title("X").num("0");
  time_dependent.yn("y").fortran("      subroutine usr9").fortran("      end").fortran("");

  Script eigenvalue = zero_d(false);
  eigenvalue.expr("").param("").yn("n").num("3").pause().yn("y").expr("").expr("").expr("").num("2");
  eigenvalue.unknown("U").unknown("V").num("0").yn("n").expr("v").expr("1.0").expr("0.0").expr("u");
  eigenvalue.expr("0.0").expr("1.0").expr("").expr("").yn("n").expr("").expr("").num("0").yn("n");

  for (const Script* script : {&time_dependent, &eigenvalue}) {
    DriverSandbox sandbox(numbered_catalog());
    const DriverRun typed = sandbox.run(script->console());
    expect_complete_program(sandbox, typed);
    EXPECT_EQ(typed.echo, script->echo());

    sandbox.write_work_file("vasko.in", typed.echo);
    const DriverRun replayed = sandbox.run("#\n" + script->pauses());
    EXPECT_EQ(replayed.main_f, typed.main_f);
    EXPECT_EQ(replayed.echo, typed.echo);
    expect_complete_program(sandbox, replayed);
  }
}

// ---- The project's own catalog ------------------------------------------------------------------

TEST(ZeroDProjectCatalog, CompleteTimeDependentRunCompiles) {
  const std::filesystem::path catalog = std::filesystem::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ";
  if (!std::filesystem::exists(catalog)) GTEST_SKIP() << "no " << catalog;
  DriverSandbox sandbox(read_file(catalog));
  Script s = zero_d(false);
  s.expr("").param("A").expr("0.5").param("").yn("y").num("2").expr("").expr("1.0").yn("n").yn("y");
  s.expr("0.01").expr("50").yn("y").num("2").unknown("U").unknown("V").yn("n").num("1");
  s.yn("n").expr("u+v").yn("n").expr("").expr("").expr("-a*u*v").expr("").expr("").expr("u - v");
  s.expr("-a*v").expr("-a*u").expr("").expr("");
  s.yn("n").expr("1.0").expr("").yn("n").yn("n").expr("").expr("").num("25");
  s.num("1").num("1").title("U").num("2").num("2").expr("").expr("").title("").num("0").yn("n");
  sandbox.write_work_file("vasko.in", s.answers());
  // Long messages pause every 22 lines; the pauses read the console.
  const DriverRun run = sandbox.run("#\n" + std::string(2000, '\n'));
  EXPECT_EQ(run.echo, s.echo());
  expect_complete_program(sandbox, run);
}

}  // namespace
}  // namespace vasko::testing
