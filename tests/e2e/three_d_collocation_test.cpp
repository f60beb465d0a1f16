// The three-dimensional collocation generator, run end to end: the built
// driver answers a console script and the generated "main.f", "echo.out"
// and the console transcript are compared with the texts the dialogue must
// produce. Every generated program is compiled (syntax only).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

// ---- Expected text of this generator --------------------------------------------

const std::string kCommon = "      common/parm8z/ pi";

Session repeated(const std::string& answer, int count) {
  Session s;
  for (int k = 0; k < count; ++k) s.expression(answer);
  return s;
}

// The local names that pdes8z and pmod8z give to the rows of uu8z for
// unknown k; gb8z binds the first four.
Lines bindings(const std::string& u, int k, std::size_t count = 13) {
  const std::string index = right_justified(k, 2) + ")";
  const Lines all = {
      "      " + u + "  = uu8z(1," + index,  "      " + u + "1 = uu8z(2," + index,
      "      " + u + "2 = uu8z(3," + index,  "      " + u + "3 = uu8z(4," + index,
      "      " + u + "11= uu8z(5," + index,  "      " + u + "22= uu8z(6," + index,
      "      " + u + "33= uu8z(7," + index,  "      " + u + "12= uu8z(8," + index,
      "      " + u + "21= uu8z(8," + index,  "      " + u + "13= uu8z(9," + index,
      "      " + u + "31= uu8z(9," + index,  "      " + u + "23= uu8z(10," + index,
      "      " + u + "32= uu8z(10," + index,
  };
  return Lines(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
}

// The library call that names the derivatives by x, y, z of unknown u; its
// argument list ends with `volume`.
Lines derivative_call(const std::string& prefix, const std::string& u, const std::string& volume) {
  return {"      call " + prefix + "cc(p1,p2,p3,",
          "     &          " + u + "1," + u + "2," + u + "3," + u + "11," + u + "22," + u + "33," + u +
              "12," + u + "13," + u + "23,",
          "     & x,y,z," + u + "x," + u + "y," + u + "z," + u + "xx," + u + "yy," + u + "zz," + u + "xy," +
              u + "xz," + u + "yz,",
          "     & " + u + "yx," + u + "zx," + u + "zy," + volume};
}

std::string normal_derivative(const std::string& u) {
  return "      " + u + "norm = " + u + "x*normx + " + u + "y*normy + " + u + "z*normz";
}

std::string point_call(const std::string& prefix) { return "      call " + prefix + "cd(p1,p2,p3)"; }
std::string normal_call(const std::string& prefix) {
  return "      call " + prefix + "cb(p1,p2,p3,norm1,norm2,norm3,x,y,z,normx,normy,normz,3)";
}
std::string coordinate_call(const std::string& prefix) {
  return "      call " + prefix + "cb(p1,p2,p3,zr18z,zr28z,zr38z,x,y,z,d18z,d28z,d38z,1)";
}

// pdes8z from its heading to the default "yd8z = 0.0".
Lines pde_heading(bool dbl, int eigenvalue_equations, const std::string& common, const Lines& unknowns) {
  const std::string prefix = library_prefix(dbl);
  Lines lines = {"      subroutine pdes8z(yd8z,i8z,j8z,kint8z,p1,p2,p3,t,uu8z)", implicit_statement(dbl),
                 "      parameter (neqnmx=  99)"};
  if (eigenvalue_equations > 0)
    lines.push_back("      parameter (NEQN=" + right_justified(eigenvalue_equations, 4) + ")");
  lines = concat(
      {lines,
       {comment("   un8z(1,I),un8z(2,I),... hold the (rarely used) values"),
        comment("   of UI,UI1,... from the previous iteration or time step"),
        "      common /" + prefix + "5x/un8z(10,neqnmx)", "      common /" + prefix + "18/norm1,norm2,norm3",
        dbl ? "      double precision norm1,norm2,norm3,normx,normy,normz"
            : "      real norm1,norm2,norm3,normx,normy,normz",
        "      dimension uu8z(10,neqnmx)"}});
  if (eigenvalue_equations > 1) lines.push_back("      dimension rho(neqn,neqn)");
  lines.push_back(common);
  for (std::size_t k = 0; k < unknowns.size(); ++k)
    lines = concat({lines, bindings(unknowns[k], static_cast<int>(k) + 1)});
  lines = concat({lines, {point_call(prefix), normal_call(prefix)}});
  for (const std::string& u : unknowns) {
    lines = concat({lines, derivative_call(prefix, u, "dvol,darea)"), {normal_derivative(u)}});
  }
  return concat({lines, {"                          if (i8z.eq.0) then", "      yd8z = 0.0"}});
}

// NINT = 0 and NBINT = 0: the copied messages, the commented-out first
// definitions and the scalings of the integrals.
Lines default_integrals(int group) {
  return concat({framed(345 + group),
                 no_integral("INTEGRAL1", 1),
                 framed(349 + group),
                 no_integral("BND. INTEGRAL1", -1),
                 {"      if (kint8z.gt.0) yd8z = yd8z*dvol", "      if (kint8z.lt.0) yd8z = yd8z*darea",
                  "                          else"}});
}

// u8z up to its default.
Lines initial_value_heading(bool dbl, const std::string& common, bool eigenvalue) {
  const std::string prefix = library_prefix(dbl);
  return {"      function u8z(i8z,p1,p2,p3,t0)",
          implicit_statement(dbl),
          common,
          point_call(prefix),
          coordinate_call(prefix),
          eigenvalue ? "      u8z = " + prefix + "xx()" : "      u8z = 0.0"};
}

// gb8z from its heading to the message before the faces.
Lines boundary_heading(bool dbl, const std::string& common, const Lines& unknowns, int group) {
  const std::string prefix = library_prefix(dbl);
  Lines lines = {"      subroutine gb8z(gd8z,ifac8z,i8z,j8z,p1,p2,p3,t,uu8z)",
                 implicit_statement(dbl),
                 "      parameter (neqnmx=  99)",
                 "      dimension uu8z(10,neqnmx)",
                 comment("   un8z(1,I),un8z(2,I),... hold the (rarely used) values"),
                 comment("   of UI,UI1,... from the previous iteration or time step"),
                 "      common /" + prefix + "5x/ un8z(10,neqnmx)",
                 "      common /" + prefix + "18/norm1,norm2,norm3",
                 dbl ? "      double precision none,norm1,norm2,norm3,normx,normy,normz"
                     : "      real none,norm1,norm2,norm3,normx,normy,normz",
                 common,
                 "      none = " + prefix + "lx(2)"};
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    lines = concat({lines, bindings(unknowns[k], static_cast<int>(k) + 1, 4)});
  }
  lines = concat({lines, {point_call(prefix), normal_call(prefix)}});
  for (const std::string& u : unknowns) {
    lines =
        concat({lines,
                {"      call " + prefix + "cb(",
                 "     & p1,p2,p3," + u + "1," + u + "2," + u + "3,x,y,z," + u + "x," + u + "y," + u + "z,2)",
                 normal_derivative(u)}});
  }
  return concat({lines, {"      if (j8z.eq.0) gd8z = 0.0"}, framed(369 + group)});
}

// How a face of the box is treated.
enum class Face { kAsked, kPeriodic, kDegenerate };

// One face of gb8z: its guard, its message, the conditions G and, for a
// nonlinear problem, their Jacobian entries.
Lines face_block(int f, Face kind, const Lines& conditions, const Lines& jacobian = {}) {
  Lines lines = concat({{"            if (ifac8z.eq. " + std::to_string(f) + ") then"},
                        framed(312 + f),
                        {"                          if (j8z.eq.0) then"}});
  if (kind == Face::kPeriodic) lines.push_back(comment("   PERIODIC BOUNDARY CONDITIONS SET (SEE IPERDC)"));
  if (kind == Face::kDegenerate) lines.push_back(comment("   NO BOUNDARY CONDITIONS REQUIRED ON THIS FACE"));
  return concat({lines,
                 conditions,
                 {"                          else"},
                 jacobian,
                 {"                          endif", "            endif"}});
}

// pmod8z from its heading to the message before the replacements.
Lines output_modification_heading(bool dbl, const std::string& common, const Lines& unknowns, int group) {
  const std::string prefix = library_prefix(dbl);
  Lines lines = {"      subroutine pmod8z(p1,p2,p3,t,uu8z,uprint,uxprint,uyprint,uzprint)",
                 implicit_statement(dbl),
                 "      dimension uu8z(10,*),uprint(*),uxprint(*),uyprint(*),uzprint(*)",
                 "      common/" + prefix + "14/sint(20),bint(20),slim8z(20),blim8z(20)", common};
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    lines = concat({lines, bindings(unknowns[k], static_cast<int>(k) + 1)});
  }
  lines.push_back(point_call(prefix));
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const std::string& u = unknowns[k];
    const std::string index = right_justified(static_cast<long long>(k) + 1, 2);
    lines = concat({lines,
                    derivative_call(prefix, u, "dvol8z,dare8z)"),
                    {"      uxprint(" + index + ") = " + u + "x", "      uyprint(" + index + ") = " + u + "y",
                     "      uzprint(" + index + ") = " + u + "z"}});
  }
  return concat(
      {lines, framed(373 + group), {comment("   DEFINE UPRINT(*),UXPRINT(*),UYPRINT(*),UZPRINT(*) HERE:")}});
}

// The dummy routines and the postprocessor template, in the run's precision.
Lines dummy_routines_and_postpr(bool dbl, const std::string& common) {
  const std::string prefix = library_prefix(dbl);
  const std::string S = "C!     ";
  // Three dormant loops (labels first, first+1, first+2 from the inside)
  // over i, j, k that write the point's coordinates.
  const auto point_loop = [&](int first, const std::string& i, const std::string& j, const std::string& k,
                              const Lines& points, const std::string& written) {
    const std::string l1 = std::to_string(first), l2 = std::to_string(first + 1),
                      l3 = std::to_string(first + 2);
    return Lines{S + " do " + l3 + " i=" + i,
                 S + " do " + l2 + " j=" + j,
                 S + " do " + l1 + " k=" + k,
                 S + "    p1 = " + points[0],
                 S + "    p2 = " + points[1],
                 S + "    p3 = " + points[2],
                 S + "    call " + prefix + "cd(p1,p2,p3)",
                 S + "    call " + prefix + "cb(p1,p2,p3,z18z,z28z,z38z,x,y,z,d18z,d28z,d38z,1)",
                 S + "    write(lud,78764) " + written,
                 "C!" + l1 + " continue",
                 "C!" + l2 + " continue",
                 "C!" + l3 + " continue"};
  };
  return merged(concat({
      dummy_routines(implicit_statement(dbl),
                     {"subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", "subroutine dis8z(x,y,ktri,triden,shape)",
                      "function fb8z(i8z,iarc8z,ktri,s,x,y,t)"}),
      {
          "       ",
          "       ",
          "      subroutine postpr(tout,nsave,p1out,p2out,p3out,np1,np2,np3,uout,ne",
          "     &qn,p1grid,p2grid,p3grid,np1grid,np2grid,np3grid)",
          implicit_statement(dbl),
          "      dimension p1out(0:np1,0:np2,0:np3),p2out(0:np1,0:np2,0:np3)",
          "      dimension p3out(0:np1,0:np2,0:np3),tout(0:nsave)",
          "      dimension uout(0:np1,0:np2,0:np3,4,neqn,0:nsave)",
          "      dimension p1grid(np1grid),p2grid(np2grid),p3grid(np3grid)",
          common,
          "      common /" + prefix + "27/ itask,npes,icomm",
          "      common /" + prefix + "46/ eps8z,cgtl8z,npmx8z,itype,near8z",
          "      data lun,lud/0,47/",
          "      if (itask.gt.0) return",
          comment("UOUT(I,J,K,IDER,IEQ,L) = U_IEQ,  if IDER=1"),
          comment("                         Ux_IEQ, if IDER=2"),
          comment("                         Uy_IEQ, if IDER=3"),
          comment("                         Uz_IEQ, if IDER=4"),
          comment("  (possibly as modified by UPRINT,..)"),
          comment("  at the point (P1OUT(I,J,K) , P2OUT(I,J,K) , P3OUT(I,J,K))"),
          comment("  at time/iteration TOUT(L)."),
      },
      postprocessor_example_head(dbl, 78750),
      {
          S + " write (lud,78751) np1grid",
          S + " write (lud,78751) np2grid",
          S + " write (lud,78751) np3grid",
          S + " write (lud,78751) np1",
          S + " write (lud,78751) np2",
          S + " write (lud,78751) np3",
          "C!78751 format (i8)",
      },
      // The grid points, then the output points, with their coordinates.
      point_loop(78752, "1,np1grid", "1,np2grid", "1,np3grid", {"p1grid(i)", "p2grid(j)", "p3grid(k)"},
                 "x,y,z"),
      point_loop(78755, "0,np1", "0,np2", "0,np3", {"p1out(i,j,k)", "p2out(i,j,k)", "p3out(i,j,k)"},
                 "p1,p2,p3,x,y,z"),
      {
          S + "       if (itype.ne.4) then",
          S + " do 78763 l=0,nsave0",
          S + "    write (lud,78764) tout(l)",
          S + "    do 78762 ieq=1,neqn",
          S + "    do 78761 ider=1,4",
          S + "    do 78760 i=0,np1",
          S + "    do 78759 j=0,np2",
          S + "    do 78758 k=0,np3",
          S + "       write (lud,78764) uout(i,j,k,ider,ieq,l)",
          "C!78758    continue",
          "C!78759    continue",
          "C!78760    continue",
          "C!78761    continue",
          "C!78762    continue",
          "C!78763 continue",
          "C!78764 format (e16.8)",
          S + "       endif",
          comment("  ******* WRITE vasko.m "),
          S + " call mtdp3d(itype,lun)",
          "      return",
          "      end",
      },
  }));
}

// The answers of one dialogue, grouped by the steps that ask them, in the
// order the generator asks them. The defaults make a linear steady-state
// problem in one unknown U on a box of 2 x 2 x 2 grid lines, in single
// precision, with a table of U.
struct Dialogue {
  Session opening = Session().yes_no("n").integer("3");
  Session precision = Session().yes_no("n");
  Session nprob = Session().expression("");
  Session parameters = Session().parameter_name("");
  Session block_offers = Session().yes_no("n");
  Session transformation = Session().integer("0");
  Session grids = Session()
                      .integer("2")
                      .expression("0.0")
                      .expression("1.0")
                      .integer("2")
                      .expression("0.0")
                      .expression("1.0")
                      .integer("2")
                      .expression("0.0")
                      .expression("1.0");
  Session solver = Session().integer("1");
  Session problem = Session().integer("1").yes_no("y");  // steady-state, linear
  Session equations = Session().integer("1").unknown_name("U");
  Session fdiff;
  Session integrals = Session().integer("0").integer("0");
  Session coefficients = Session().yes_no("n").expression("Uxx+Uyy+Uzz");
  Session jacobian;
  Session initial_values;
  Session periodicity = Session().integer("0");
  Session boundary = repeated("U", 6);
  Session output_modification = repeated("", 4);
  Session output_grid = Session().integer("2").integer("2").integer("2").then(repeated("", 6));
  Session nsave;
  Session menu = Session().integer("0");
  Session user_block = Session().yes_no("n");
  Session functions = Session().yes_no("n");

  Session session() const {
    return joined(
        {&opening,      &precision, &nprob,          &parameters,  &block_offers, &transformation,
         &grids,        &solver,    &problem,        &equations,   &fdiff,        &integrals,
         &coefficients, &jacobian,  &initial_values, &periodicity, &boundary,     &output_modification,
         &output_grid,  &nsave,     &menu,           &user_block,  &functions});
  }
};

// ---------------------------------------------------------------------------
// A whole program, line by line.

TEST(ThreeDCollocation, SteadyLinearSinglePrecisionWritesTheWholeProgram) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.parameters = Session().parameter_name("BETA").expression("0.5").parameter_name("");
  d.grids = Session()
                .integer("2")
                .expression("0.0")
                .expression("1.0")  // no interior line
                .integer("3")
                .expression("0.0")
                .expression("")
                .expression("1.0")  // P2GRID(2) kept
                .integer("2")
                .expression("0.0")
                .expression("2.0");
  d.boundary = Session()
                   .expression("U")
                   .expression("U-1.0")
                   .expression("U")
                   .expression("U")
                   .expression("U")
                   .expression("U-BETA");
  d.menu = Session().integer("1").integer("1").title("U TABLE").integer("0");
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  const bool dbl = false;
  const std::string implicit = implicit_statement(dbl);
  const std::string common = "      common/parm8z/ pi,BETA  ";
  const auto grid_parameter = [](const std::string& c, int lines) {
    return concat(
        {{kRuler, "C     " + pad("NP" + c + "GRID = number of P" + c + "-grid lines", 72) + "#", kRuler},
         {pad("      PARAMETER (NP" + c + "GRID = " + std::to_string(lines) + ")", 38)}});
  };
  const Lines expected = concat({
      kBanner,
      {comment("*** 3D PROBLEM SOLVED ***")},
      framed(7),
      {implicit, "      parameter (neqnmx=  99)"},
      grid_parameter("1", 2),
      grid_parameter("2", 3),
      grid_parameter("3", 2),
      framed(25),
      {pad("      PARAMETER (NEQN = 1)", 38)},
      kWorkArrayParameters,
      {"      PARAMETER (NXP8Z=41,NYP8Z=41,NZP8Z=41,KDEG8Z=1)"},
      framed(377),
      {pad("      PARAMETER (NP1 = 2)", 38), pad("      PARAMETER (NP2 = 2)", 38),
       pad("      PARAMETER (NP3 = 2)", 38), "      PARAMETER (NSAVE = 1)", common},
      // The main program.
      merged(concat({
          {
              "      dimension p1grid(np1grid),p2grid(np2grid),p3grid(np3grid),p1out8z(",
              "     &0:np1,0:np2,0:np3),p2out8z(0:np1,0:np2,0:np3),p3out8z(0:np1,0:np2,",
              "     &0:np3),p1cross(100),p2cross(100),p3cross(100),tout8z(0:nsave)",
              comment(" dimension xres8z(nxp8z),yres8z(nyp8z),zres8z(nzp8z),"),
              comment("& ures8z(neqn,nxp8z,nyp8z,nzp8z)"),
              "      allocatable iwrk8z(:),rwrk8z(:)",
              comment(" dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)"),
              "      character*40 title",
              "      logical linear,crankn,noupdt,nodist,fillin,evcmpx,adapt,plot,lsqfi",
              "     &t,fdiff,solid,econ8z,ncon8z,restrt,gridid",
              "      common/ tdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
              "      common/ tdp15/ evlr8z,ev0r,evli8z,ev0i,evcmpx",
              "      common/ tdp16/ p8z,evr8z(50),evi8z(50)",
              "      common/ tdp19/ toler(neqnmx),adapt",
              "      common/ tdp30/ econ8z,ncon8z",
              "      common/ tdp45/ perdc(neqnmx)",
              "      common/ tdp46/ eps8z,cgtl8z,npmx8z,itype,near8z",
              "      common/ tdp52/ nxa8z,nya8z,nza8z,kd8z",
              "      common/ tdp53/ work8z(nxp8z*nyp8z*nzp8z+9)",
              "      common/ tdp64/ amin8z(4*neqnmx),amax8z(4*neqnmx)",
              "      common/ tdp77/ nx18z,ny18z,nz18z,p1a,p1b,p2a,p2b,p3a,p3b,uout(0:np",
              "     &1,0:np2,0:np3,4,neqn,0:nsave)",
              "      pi = 4.0*atan(1.d0)",
              "      nxa8z = nxp8z",
              "      nya8z = nyp8z",
              "      nza8z = nzp8z",
              "      nx18z = np1+1",
              "      ny18z = np2+1",
              "      nz18z = np3+1",
              "      kd8z = kdeg8z",
          },
          framed(8),
          {"      NPROB = 1", "      do 78755 iprob=1,nprob"},
          framed(341),
          assignment("BETA   =", "0.5"),
          framed(343),
          {"      call  tdpwx(p1grid,np1grid,0)", "      call  tdpwx(p2grid,np2grid,0)",
           "      call  tdpwx(p3grid,np3grid,0)", comment("   P1GRID DEFINED")},
          assignment("P1GRID(1) =", "0.0"),
          assignment("P1GRID(NP1GRID) =", "1.0"),
          {comment("   P2GRID DEFINED")},
          assignment("P2GRID(1) =", "0.0"),
          assignment("P2GRID(NP2GRID) =", "1.0"),
          {comment("   P3GRID DEFINED")},
          assignment("P3GRID(1) =", "0.0"),
          assignment("P3GRID(NP3GRID) =", "2.0"),
          {"      call  tdpwx(p1grid,np1grid,1)", "      call  tdpwx(p2grid,np2grid,1)",
           "      call  tdpwx(p3grid,np3grid,1)"},
          framed(282),
          {"      ISOLVE =          1"},
          kSteadyStateHead,
          framed(18),
          kLinearSteadyState,
          {"      FDIFF = .FALSE."},
          integral_counts(0, 0),
          {"      lsqfit = .false.", "      RESTRT = .FALSE.", "      GRIDID = .TRUE."},
          framed(368),
          {"      IPERDC =          0"},
          framed(379),
          {
              comment("   defaults for p1a,p1b,p2a,p2b,p3a,p3b"),
              "      p1a = p1grid(1)",
              "      p1b = p1grid(np1grid)",
              "      p2a = p2grid(1)",
              "      p2b = p2grid(np2grid)",
              "      p3a = p3grid(1)",
              "      p3b = p3grid(np3grid)",
              comment("   DEFINE P1A,P1B,P2A,P2B,P3A,P3B IMMEDIATELY BELOW:"),
              "      call  tdpx3(np1,np2,np3,p1a,p1b,p2a,p2b,p3a,p3b,hp18z,hp28z,hp38z,",
              "     &p1out8z,p2out8z,p3out8z,npts8z)",
              comment("   SOLUTION SAVED EVERY NOUT ITERATIONS"),
              "      NOUT = NSTEPS",
              "      call  tdpqx(np1grid,np2grid,np3grid,isolve,neqn,ii8z,ir8z,iperdc)",
          },
          kWorkspaceAllocation,
          {
              comment("   *******DRAW GRID LINES?"),
              "      PLOT = .TRUE.",
              comment("   *******call pde solver"),
              "      call  tdp3x(p1grid, p2grid, p3grid, np1grid, np2grid, np3grid, neq",
              "     &n, p1out8z, p2out8z, p3out8z, uout, tout8z, npts8z, t0, dt, nsteps",
              "     &, nout, nsave, crankn, noupdt, itype, linear, isolve, rwrk8z, ir8z",
              "     &, iwrk8z, ii8z, iperdc, plot, lsqfit, fdiff, nint, nbint, restrt, ",
              "     &gridid)",
              "      deallocate (iwrk8z,rwrk8z)",
              comment("   *******read from restart file to array ures8z"),
              comment(" call  tdpr3(1,xres8z,nxp8z,yres8z,nyp8z,zres8z,nzp8z,ures8z,neqn)"),
              comment("   *******write array ures8z back to restart file"),
              comment(" call  tdpr3(2,xres8z,nxp8z,yres8z,nyp8z,zres8z,nzp8z,ures8z,neqn)"),
              comment("   *******call user-written postprocessor"),
              "      call postpr(tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,np2,np3,uout,",
              "     &neqn,p1grid,p2grid,p3grid,np1grid,np2grid,np3grid)",
              comment("   *******TABULAR OUTPUT"),
          },
          framed(381),
          {
              "      IVAR =          1",
              "      ivara8z = mod(ivar-1,4)+1",
              "      ivarb8z = (ivar-1)/4+1",
              "      ISET1 = 1",
              "      ISET2 = NSAVE",
              "      ISINC = 1",
          },
          framed(59),
          {
              "      TITLE = ' ' ",
              "      TITLE = '" + pad("U TABLE", 40) + "'",
              "      call  tdprx(tout8z,nsave,iset1,iset2,isinc)",
              "      do 78756 is8z=iset1,iset2,isinc",
              "      call  tdpdx(p1out8z,p2out8z,p3out8z,uout(0,0,0,ivara8z,ivarb8z,is8",
              "     &z),npts8z,title,tout8z(is8z))",
              "78756 continue",
          },
          kMainProgramEnd,
      })),
      // The subprograms.
      merged(concat({
          {
              "       ",
              "       ",
              "      subroutine tran8z(itrans,p1,p2,p3)",
              implicit,
              "      common / tdp41/x,y,z,x1,x2,x3,y1,y2,y3,z1,z2,z3,x11,x21,x31,x12,x2",
              "     &2,x32,x13,x23,x33,y11,y21,y31,y12,y22,y32,y13,y23,y33,z11,z21,z31,",
              "     &z12,z22,z32,z13,z23,z33",
              common,
          },
          framed(342),
          {"      ITRANS =          0", "      return", "      end", "       ", "       "},
          pde_heading(dbl, 0, common, {"U"}),
          default_integrals(0),
          framed(357),
          pde_coefficient_branches(coefficient("F", "i8z", 1, "yd8z", "Uxx+Uyy+Uzz"), {}),
          {"       ", "       "},
          initial_value_heading(dbl, common, false),
          {"      return", "      end", "       ", "       "},
          boundary_heading(dbl, common, {"U"}, 0),
          face_block(1, Face::kAsked, coefficient("G", "i8z", 1, "gd8z", "U")),
          face_block(2, Face::kAsked, coefficient("G", "i8z", 1, "gd8z", "U-1.0")),
          face_block(3, Face::kAsked, coefficient("G", "i8z", 1, "gd8z", "U")),
          face_block(4, Face::kAsked, coefficient("G", "i8z", 1, "gd8z", "U")),
          face_block(5, Face::kAsked, coefficient("G", "i8z", 1, "gd8z", "U")),
          face_block(6, Face::kAsked, coefficient("G", "i8z", 1, "gd8z", "U-BETA")),
          {"      return", "      end", "       ", "       "},
          output_modification_heading(dbl, common, {"U"}, 0),
          {"      return", "      end", "       ", "       "},
          {"      function axis8z(i8z,p1,p2,p3,ical8z)", implicit, common, point_call(" tdp"),
           coordinate_call(" tdp"), "      axis8z = 0.0", "      return", "      end"},
      })),
      dummy_routines_and_postpr(dbl, common),
  });
  EXPECT_TRUE(same_lines(split_lines(run.main_f), expected));

  const std::string bar = kExpressionBar;
  EXPECT_TRUE(same_lines(split_lines(run.console),
                         concat({
                             {shown(1), kYesNo, shown(4), integer_prompt("in the range 0 to 3")},
                             {shown(7), kYesNo, shown(8)},
                             expression_question("NPROB", Blank::kDefault),
                             {shown(341), kParameterNameQuestion, "  BETA   =", bar, kParameterNameQuestion},
                             {shown(10), kYesNo},
                             {shown(342)},
                             integer_question("ITRANS", "in the range -3 to 3"),
                             {shown(343)},
                             integer_question("NP1GRID", "in the range 1 to +INFINITY"),
                             expression_question("P1GRID(1)", Blank::kRefused),
                             expression_question("P1GRID(NP1GRID)", Blank::kRefused),
                             integer_question("NP2GRID", "in the range 1 to +INFINITY"),
                             expression_question("P2GRID(1)", Blank::kRefused),
                             element_question("P2GRID(2) =", Blank::kDefault),
                             expression_question("P2GRID(NP2GRID)", Blank::kRefused),
                             integer_question("NP3GRID", "in the range 1 to +INFINITY"),
                             expression_question("P3GRID(1)", Blank::kRefused),
                             expression_question("P3GRID(NP3GRID)", Blank::kRefused),
                             {shown(282)},
                             integer_question("ISOLVE", "in the range 1 to 3"),
                             {shown(11), integer_prompt("in the range 1 to 3"), shown(18), kYesNo},
                             {shown(25)},
                             integer_question("NEQN", "in the range 1 to 99"),
                             {shown(344), " U1 =", shown(28)},
                             integer_question("NINT", "in the range 0 to 20"),
                             {shown(74)},
                             integer_question("NBINT", "in the range 0 to 20"),
                             {shown(357)},
                             block_offer("these coefficients"),
                             coefficient_question("F", Blank::kRefused),
                             {shown(368)},
                             integer_question("IPERDC", "in the range 0 to 7"),
                             {shown(369)},
                             {shown(313)},
                             coefficient_question("G", Blank::kRefused),
                             {shown(314)},
                             coefficient_question("G", Blank::kRefused),
                             {shown(315)},
                             coefficient_question("G", Blank::kRefused),
                             {shown(316)},
                             coefficient_question("G", Blank::kRefused),
                             {shown(317)},
                             coefficient_question("G", Blank::kRefused),
                             {shown(318)},
                             coefficient_question("G", Blank::kRefused),
                             {shown(373), "      Replace U for postprocessing?"},
                             element_question("UPRINT(1) =", Blank::kDefault),
                             {"      Replace Ux for postprocessing?"},
                             element_question("UXPRINT(1) =", Blank::kDefault),
                             {"      Replace Uy for postprocessing?"},
                             element_question("UYPRINT(1) =", Blank::kDefault),
                             {"      Replace Uz for postprocessing?"},
                             element_question("UZPRINT(1) =", Blank::kDefault),
                             {shown(377)},
                             integer_question("NP1", "in the range 1 to +INFINITY"),
                             integer_question("NP2", "in the range 0 to +INFINITY"),
                             integer_question("NP3", "in the range 1 to +INFINITY"),
                             {shown(379)},
                             expression_question("P1A", Blank::kDefault),
                             expression_question("P1B", Blank::kDefault),
                             expression_question("P2A", Blank::kDefault),
                             expression_question("P2B", Blank::kDefault),
                             expression_question("P3A", Blank::kDefault),
                             expression_question("P3B", Blank::kDefault),
                             {shown(380), integer_prompt("in the range 0 to 6"), shown(381)},
                             integer_question("IVAR", "in the range 1 to 4"),
                             {shown(59)},
                             title_question("TITLE", Blank::kDefault),
                             {shown(380), integer_prompt("in the range 0 to 6")},
                             {shown(61), kYesNo, shown(128), kYesNo, shown(411)},
                         })));
}

// ---------------------------------------------------------------------------
// Steady-state problems.

// The derivatives of an unknown in the order of j8z = 10(k-1)+s; gb8z uses
// the first four.
struct Derivative {
  const char* suffix;
  int s;
};
constexpr Derivative kDerivatives[] = {{"", 1},   {"x", 2},  {"y", 3},  {"z", 4},  {"xx", 5},
                                       {"yy", 6}, {"zz", 7}, {"xy", 8}, {"xz", 9}, {"yz", 10}};

// The Jacobian rows of `name` (F or G) by the first `count` derivatives,
// j8z = 10(k-1)+s for unknown k.
std::vector<JacobianRow> derivative_rows(const std::string& name, std::size_t count) {
  std::vector<JacobianRow> rows;
  for (std::size_t d = 0; d < count; ++d) {
    rows.push_back(
        {.name = name, .suffix = kDerivatives[d].suffix, .j_factor = 10, .j_offset = kDerivatives[d].s - 10});
  }
  return rows;
}

// A nonlinear problem in U and V without finite differences: every Jacobian
// entry of pdes8z is asked, those of gb8z on the faces that are asked; the
// periodic faces of P1 and the degenerate faces of P3 (one grid line) write
// their conditions and entries at the defaults without a question.
TEST(ThreeDCollocation, SteadyNonlinearAsksTheJacobianOfEveryDerivative) {
  DriverSandbox sandbox(numbered_catalog());
  const JacobianTable pde{derivative_rows("F", 10),
                          {"U", "V"},
                          "yd8z",
                          {{"F1.Uxx", "1.0"},
                           {"F1.Uyy", "1.0"},
                           {"F1.Uzz", "1.0"},
                           {"F1.V", "1.0"},
                           {"F2.U", "V"},
                           {"F2.V", "U"},
                           {"F2.Vxx", "1.0"},
                           {"F2.Vyz", "2.0"}}};
  const JacobianTable face3{derivative_rows("G", 4), {"U", "V"}, "gd8z", {{"G1.U", "1.0"}, {"G2.Vz", "1.0"}}};
  const JacobianTable face4{derivative_rows("G", 4), {"U", "V"}, "gd8z", {{"G1.Ux", "1.0"}, {"G2.V", "1.0"}}};
  const JacobianTable defaults{derivative_rows("G", 4), {"U", "V"}, "gd8z"};
  Dialogue d;
  d.precision = Session().yes_no("y");
  d.grids = Session()
                .integer("3")
                .expression("0.0")
                .expression("0.5")
                .expression("1.0")
                .integer("2")
                .expression("0.0")
                .expression("1.0")
                .integer("1")
                .expression("0.5");  // P3 held constant
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.fdiff = Session().yes_no("n");
  d.coefficients = Session().yes_no("n").expression("Uxx+Uyy+Uzz+V").expression("Vxx+Vyy+Vzz+U*V");
  d.jacobian = pde.session();
  d.initial_values = Session().expression("").expression("1.0").yes_no("y").yes_no("n");
  d.periodicity = Session().integer("1");
  d.boundary = Session()
                   .pause()
                   .pause()
                   .expression("U")
                   .expression("V-1.0")
                   .then(face3.session())
                   .expression("Ux")
                   .expression("Vz")
                   .then(face4.session())
                   .pause()
                   .pause();
  d.output_modification = repeated("", 8);
  const Session session = d.session();
  const DriverRun run = run_complete(sandbox, session);

  const bool dbl = true;
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,p1,p2,p3,t,uu8z)"),
      merged(concat({
          pde_heading(dbl, 0, kCommon, {"U", "V"}),
          default_integrals(1),
          framed(358),
          pde_coefficient_branches(concat({coefficient("F1", "i8z", 1, "yd8z", "Uxx+Uyy+Uzz+V"),
                                           coefficient("F2", "i8z", 2, "yd8z", "Vxx+Vyy+Vzz+U*V")}),
                                   pde.expected()),
      }))));

  // Default 0 for the starting values, each with its question.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,p1,p2,p3,t0)"),
                         merged(concat({
                             initial_value_heading(dbl, kCommon, false),
                             framed(366),
                             coefficient("U0", "i8z", 1, "u8z", ""),
                             coefficient("V0", "i8z", 2, "u8z", "1.0"),
                             {"      return", "      end"},
                         }))));

  const auto conditions = [](const std::string& g1, const std::string& g2) {
    return concat({coefficient("G1", "i8z", 1, "gd8z", g1), coefficient("G2", "i8z", 2, "gd8z", g2)});
  };
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,ifac8z,i8z,j8z,p1,p2,p3,t,uu8z)"),
                         merged(concat({
                             boundary_heading(dbl, kCommon, {"U", "V"}, 1),
                             face_block(1, Face::kPeriodic, conditions("", ""), defaults.expected(false)),
                             face_block(2, Face::kPeriodic, conditions("", ""), defaults.expected(false)),
                             face_block(3, Face::kAsked, conditions("U", "V-1.0"), face3.expected()),
                             face_block(4, Face::kAsked, conditions("Ux", "Vz"), face4.expected()),
                             face_block(5, Face::kDegenerate, conditions("", ""), defaults.expected(false)),
                             face_block(6, Face::kDegenerate, conditions("", ""), defaults.expected(false)),
                             {"      return", "      end"},
                         }))));

  EXPECT_TRUE(same_lines(
      merged_section(run.main_f, "      call dtdpwx(p1grid,np1grid,0)", "      IPERDC =          1"),
      merged(concat({
          {"      call dtdpwx(p1grid,np1grid,0)", "      call dtdpwx(p2grid,np2grid,0)",
           "      call dtdpwx(p3grid,np3grid,0)", comment("   P1GRID DEFINED")},
          assignment("P1GRID(1) =", "0.0"),
          element("P1GRID(2) =", "0.5"),
          assignment("P1GRID(NP1GRID) =", "1.0"),
          {comment("   P2GRID DEFINED")},
          assignment("P2GRID(1) =", "0.0"),
          assignment("P2GRID(NP2GRID) =", "1.0"),
          {comment("   P3GRID DEFINED")},
          assignment("P3GRID(1) =", "0.5"),
          {"      call dtdpwx(p1grid,np1grid,1)", "      call dtdpwx(p2grid,np2grid,1)",
           "      call dtdpwx(p3grid,np3grid,1)"},
          framed(282),
          {"      ISOLVE =          1"},
          kSteadyStateHead,
          framed(18),
          nonlinear_steady_state(),
          framed(27),
          {"      FDIFF = .FALSE."},
          integral_counts(0, 0),
          {"      lsqfit = .false."},
          framed(48),
          {"      RESTRT = .TRUE."},
          framed(307),
          {"      GRIDID = .FALSE."},
          framed(368),
          {"      IPERDC =          1"},
      }))));

  // The convergence test stays a comment the user may activate.
  EXPECT_TRUE(contains_block(run.main_f, merged({
                                             "      deallocate (iwrk8z,rwrk8z)",
                                             comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                             "C      IF (.NOT.NCON8Z) GO TO 78755",
                                             comment("   *******read from restart file to array ures8z"),
                                         })));

  // A single grid line in P3: P3GRID(1) alone is asked.
  EXPECT_TRUE(contains_block(run.console, concat({integer_question("NP3GRID", "in the range 1 to +INFINITY"),
                                                  expression_question("P3GRID(1)", Blank::kRefused),
                                                  {shown(282)}})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(27), kYesNo}})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(48), kYesNo, shown(307), kYesNo}})));
  const Lines periodic = {"", "   IPERDC = 1, so periodic boundary conditions set automatically", kPauseLine};
  const Lines degenerate = {"", "   No boundary conditions required on this face", kPauseLine};
  EXPECT_TRUE(contains_block(run.console, concat({{shown(370), shown(313)},
                                                  periodic,
                                                  {shown(314)},
                                                  periodic,
                                                  {shown(315)},
                                                  coefficient_question("G1", Blank::kRefused)})));
  EXPECT_TRUE(contains_block(run.console, concat({jacobian_question("G2", "Vz"),
                                                  {shown(317)},
                                                  degenerate,
                                                  {shown(318)},
                                                  degenerate,
                                                  {shown(374)}})));
  EXPECT_TRUE(contains_block(
      run.console,
      concat({jacobian_question("F1", "U"), jacobian_question("F1", "Ux"), jacobian_question("F1", "Uy"),
              jacobian_question("F1", "Uz"), jacobian_question("F1", "Uxx")})));
  EXPECT_TRUE(contains_block(
      run.console, concat({jacobian_question("F2", "Vxz"), jacobian_question("F2", "Vyz"), {shown(366)}})));
}

// ---------------------------------------------------------------------------
// The coordinate transformation.

// Every ITRANS other than 3 and -3 asks nothing more, and a nonlinear
// problem then always gets its Jacobian by finite differences.
class ThreeDCollocationLibraryTransformation : public ::testing::TestWithParam<int> {};

TEST_P(ThreeDCollocationLibraryTransformation, AsksNothingAndForcesFiniteDifferences) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.transformation = Session().integer(std::to_string(GetParam()));
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.initial_values = Session().expression("").yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());

  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine tran8z(itrans,p1,p2,p3)"),
                 merged(concat({
                     {"      subroutine tran8z(itrans,p1,p2,p3)", implicit_statement(false),
                      "      common / tdp41/x,y,z,x1,x2,x3,y1,y2,y3,z1,z2,z3,x11,x21,x31,x12,x2",
                      "     &2,x32,x13,x23,x33,y11,y21,y31,y12,y22,y32,y13,y23,y33,z11,z21,z31,",
                      "     &z12,z22,z32,z13,z23,z33", kCommon},
                     framed(342),
                     {"      ITRANS = " + right_justified(GetParam(), 10), "      return", "      end"},
                 }))));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      NSTEPS = 15", "      FDIFF = .TRUE."})));
  EXPECT_FALSE(contains(run.console, shown(27)));
  EXPECT_FALSE(contains(run.main_f, ".and.j8z.eq."));
  EXPECT_TRUE(contains_block(run.console,
                             concat({integer_question("ITRANS", "in the range -3 to 3"), {shown(343)}})));
}

INSTANTIATE_TEST_SUITE_P(Itrans, ThreeDCollocationLibraryTransformation, ::testing::Values(1, 2, -1, -2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return (info.param < 0 ? "Minus" : "Plus") + std::to_string(std::abs(info.param));
                         });

// ITRANS = 3: the coordinates, their first and their second derivatives, in
// groups set apart by separators, after a FORTRAN block.
TEST(ThreeDCollocation, FullTransformationAsksEveryDerivative) {
  DriverSandbox sandbox(numbered_catalog());
  const std::vector<std::vector<std::string>> groups = {
      {"X", "Y", "Z"},
      {"X1", "X2", "X3"},
      {"Y1", "Y2", "Y3"},
      {"Z1", "Z2", "Z3"},
      {"X11", "X12", "X13", "X22", "X23", "X33"},
      {"Y11", "Y12", "Y13", "Y22", "Y23", "Y33"},
      {"Z11", "Z12", "Z13", "Z22", "Z23", "Z33"},
  };
  Dialogue d;
  d.block_offers = Session().yes_no("y");  // the offers of level 3 are made
  d.transformation = Session().integer("3").yes_no("y").fortran_block({"      S = 2.0"});
  for (const auto& group : groups) {
    for (const std::string& name : group) d.transformation.expression(name == "X" ? "S*p1" : "0.0");
  }
  d.boundary = Session();
  for (int f = 1; f <= 6; ++f) d.boundary.yes_no("n").expression("U");
  d.output_modification = Session().yes_no("n").then(repeated("", 4));
  const DriverRun run = run_complete(sandbox, d.session());

  Lines body = {"      S = 2.0"};
  Lines console = concat({{shown(342)},
                          integer_question("ITRANS", "in the range -3 to 3"),
                          block_offer("X,Y,Z,X1,..."),
                          kFortranBlockHeader});
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) {
      body.push_back("C" + std::string(77, ' '));
      console.insert(console.end(), {"", ""});
    }
    for (const std::string& name : groups[g]) {
      body = concat({body, assignment(name + " =", name == "X" ? "S*p1" : "0.0")});
      console = concat({console, expression_question(name, Blank::kRefused)});
    }
  }
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine tran8z(itrans,p1,p2,p3)"),
                         merged(concat({
                             {"      subroutine tran8z(itrans,p1,p2,p3)", implicit_statement(false),
                              "      common / tdp41/x,y,z,x1,x2,x3,y1,y2,y3,z1,z2,z3,x11,x21,x31,x12,x2",
                              "     &2,x32,x13,x23,x33,y11,y21,y31,y12,y22,y32,y13,y23,y33,z11,z21,z31,",
                              "     &z12,z22,z32,z13,z23,z33", kCommon},
                             framed(342),
                             {"      ITRANS =          3"},
                             body,
                             {"      return", "      end"},
                         }))));
  EXPECT_TRUE(contains_block(run.console, concat({console, {shown(343)}})));
  // The level-3 offers follow the answer yes to message 10: one per face.
  EXPECT_EQ(
      count_lines(run.console, "   used in the definition of the boundary conditions (on this face only)?"),
      6u);
}

// ---------------------------------------------------------------------------
// Time-dependent problems, answered by a front end: "#@" sets the GUI-input
// flag, so every place that carries a marker shows it.

TEST(ThreeDCollocation, TimeDependentFromAFrontEndMarksEveryAnswerCopiedIntoTheProgram) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = Session().yes_no("y");
  d.transformation = Session().integer("-3").expression("p1").expression("p2").expression("2*p3");
  d.solver = Session().integer("2");
  // T0, TF, linear, fixed steps, NOUPDT, NSTEPS, Crank-Nicolson.
  const TimeDependentProblem problem = {
      .linear = true, .no_update = false, .nsteps = "10", .crank_nicolson = true};
  d.problem = Session().time_dependent_problem(problem);
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.integrals = Session().integer("1").expression("U*V").integer("1").expression("Unorm");
  d.coefficients = Session()
                       .yes_no("n")
                       .expression("1.0")
                       .expression("")
                       .expression("Uxx+Uyy+Uzz")
                       .expression("")
                       .expression("1.0")
                       .expression("Vxx+Vyy+Vzz");
  d.initial_values = Session().expression("sin(pi*x)").expression("").yes_no("y").yes_no("n");
  d.boundary = repeated("U", 12);
  d.output_modification = repeated("", 8);
  d.nsave = Session().integer("5");
  const Session session = d.session();
  const DriverRun run = run_replayed(sandbox, session, "#@");
  expect_complete_run(sandbox, run, session);

  const bool dbl = true;
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine tran8z(itrans,p1,p2,p3)"),
                         merged(concat({
                             {"      subroutine tran8z(itrans,p1,p2,p3)", implicit_statement(dbl),
                              "      common /dtdp41/x,y,z,x1,x2,x3,y1,y2,y3,z1,z2,z3,x11,x21,x31,x12,x2",
                              "     &2,x32,x13,x23,x33,y11,y21,y31,y12,y22,y32,y13,y23,y33,z11,z21,z31,",
                              "     &z12,z22,z32,z13,z23,z33", kCommon},
                             framed(342),
                             {"      ITRANS =         -3", kGuiMarker},
                             assignment("X =", "p1"),
                             {kGuiMarker},
                             assignment("Y =", "p2"),
                             {kGuiMarker},
                             assignment("Z =", "2*p3"),
                             {"      return", "      end"},
                         }))));

  // A grid's size goes into main.f after its marker.
  EXPECT_TRUE(contains_block(split_lines(run.main_f),
                             {kRuler, "C     " + pad("NP1GRID = number of P1-grid lines", 72) + "#", kRuler,
                              kGuiMarker, pad("      PARAMETER (NP1GRID = 2)", 38)}));
  EXPECT_TRUE(contains_block(split_lines(run.main_f),
                             concat({framed(53), {pad("      PARAMETER (NSAVE = 5)", 38)}})));

  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, "      NPROB = 1", "      IPERDC =          0"),
                 merged(concat({
                     {"      NPROB = 1", "      do 78755 iprob=1,nprob"},
                     framed(341),
                     {kGuiMarker},
                     framed(343),
                     {"      call dtdpwx(p1grid,np1grid,0)", "      call dtdpwx(p2grid,np2grid,0)",
                      "      call dtdpwx(p3grid,np3grid,0)"},
                     {comment("   P1GRID DEFINED"), kGuiMarker},
                     assignment("P1GRID(1) =", "0.0"),
                     {kGuiMarker},
                     assignment("P1GRID(NP1GRID) =", "1.0"),
                     {comment("   P2GRID DEFINED"), kGuiMarker},
                     assignment("P2GRID(1) =", "0.0"),
                     {kGuiMarker},
                     assignment("P2GRID(NP2GRID) =", "1.0"),
                     {comment("   P3GRID DEFINED"), kGuiMarker},
                     assignment("P3GRID(1) =", "0.0"),
                     {kGuiMarker},
                     assignment("P3GRID(NP3GRID) =", "1.0"),
                     {"      call dtdpwx(p1grid,np1grid,1)", "      call dtdpwx(p2grid,np2grid,1)",
                      "      call dtdpwx(p3grid,np3grid,1)"},
                     framed(282),
                     {"      ISOLVE =          2"},
                     time_dependent_set_up(problem, 65, true),
                     {"      FDIFF = .FALSE."},
                     integral_counts(1, 1, true),
                     framed(158),
                     {"      LSQFIT = .TRUE."},
                     framed(48),
                     {"      RESTRT = .FALSE.",
                      comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                      "      GRIDID = .TRUE."},
                     framed(368),
                     {kGuiMarker, "      IPERDC =          0"},
                 }))));

  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,p1,p2,p3,t,uu8z)"),
                 merged(concat({
                     pde_heading(dbl, 0, kCommon, {"U", "V"}),
                     framed(346),
                     {kGuiMarker},
                     coefficient("INTEGRAL", "kint8z", 1, "yd8z", "U*V"),
                     framed(350),
                     coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "Unorm"),
                     {"      if (kint8z.gt.0) yd8z = yd8z*dvol", "      if (kint8z.lt.0) yd8z = yd8z*darea",
                      "                          else"},
                     framed(362),
                     pde_coefficient_branches(concat({{kGuiMarker},
                                                      coefficient("C(1,1)", "i8z", -101, "yd8z", "1.0"),
                                                      coefficient("C(1,2)", "i8z", -102, "yd8z", ""),
                                                      {kGuiMarker},
                                                      coefficient("F1", "i8z", 1, "yd8z", "Uxx+Uyy+Uzz"),
                                                      {kGuiMarker},
                                                      coefficient("C(2,1)", "i8z", -201, "yd8z", ""),
                                                      coefficient("C(2,2)", "i8z", -202, "yd8z", "1.0"),
                                                      {kGuiMarker},
                                                      coefficient("F2", "i8z", 2, "yd8z", "Vxx+Vyy+Vzz")}),
                                              {}),
                 }))));

  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,p1,p2,p3,t0)"),
                         merged(concat({
                             initial_value_heading(dbl, kCommon, false),
                             framed(367),
                             {kGuiMarker},
                             coefficient("U0", "i8z", 1, "u8z", "sin(pi*x)"),
                             {kGuiMarker},
                             coefficient("V0", "i8z", 2, "u8z", ""),
                             {"      return", "      end"},
                         }))));

  // Every condition of a face that is asked carries a marker.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({
                                     {"            if (ifac8z.eq. 6) then"},
                                     framed(318),
                                     {"                          if (j8z.eq.0) then", kGuiMarker},
                                     coefficient("G1", "i8z", 1, "gd8z", "U"),
                                     {kGuiMarker},
                                     coefficient("G2", "i8z", 2, "gd8z", "U"),
                                     {"                          else", "                          endif"},
                                 }))));
  // The global parameters, X Y Z, three per grid, the problem type, NINT and
  // INTEGRAL1, the C rows and F, U0 and V0, IPERDC and the conditions.
  EXPECT_EQ(count_lines(run.main_f, kGuiMarker), 1u + 3u + 9u + 5u + 2u + 4u + 2u + 1u + 12u);
}

// ---------------------------------------------------------------------------
// Eigenvalue problems.

TEST(ThreeDCollocation, EigenvalueAsksRhoRowsAndJumpsOnBothSidesOfThePostprocessor) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = Session().yes_no("y");
  d.problem = Session().integer("3").pause().yes_no("n").expression("").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.coefficients = Session()
                       .yes_no("n")
                       .expression("Uxx+Uyy+Uzz")
                       .expression("1.0")
                       .expression("0.0")
                       .expression("Vxx+Vyy+Vzz")
                       .expression("0.0")
                       .expression("2.0");
  d.initial_values = Session().expression("").expression("1.0").yes_no("n");
  d.periodicity = Session().integer("7");
  d.boundary = Session().pause().pause().pause().pause().pause().pause();
  // UYPRINT(1) and UZPRINT(2) replaced.
  d.output_modification = repeated("", 2).expression("2*Uy").then(repeated("", 4)).expression("Vz+1.0");
  d.output_grid = Session()
                      .integer("4")
                      .integer("2")
                      .integer("1")
                      .then(repeated("", 4))
                      .expression("0.5")
                      .expression("0.5");
  d.menu = Session().integer("1").integer("5").title("").integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  const bool dbl = true;
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,p1,p2,p3,t,uu8z)"),
      merged(concat({
          pde_heading(dbl, 2, kCommon, {"U", "V"}),
          default_integrals(1),
          framed(354),
          pde_coefficient_branches(concat({coefficient("F1", "i8z", 1, "yd8z", "Uxx+Uyy+Uzz"),
                                           {comment(std::string(45, ' ') + "RHO DEFINED")},
                                           matrix_element("RHO(1,1) =", "1.0"),
                                           matrix_element("RHO(1,2) =", "0.0"),
                                           coefficient("F2", "i8z", 2, "yd8z", "Vxx+Vyy+Vzz"),
                                           {comment(std::string(45, ' ') + "RHO DEFINED")},
                                           matrix_element("RHO(2,1) =", "0.0"),
                                           matrix_element("RHO(2,2) =", "2.0"),
                                           {"      call dtdpsx (yd8z,i8z,uu8z,un8z,rho,10,neqn)"}}),
                                   {}),
      }))));

  // The starting values keep the library's default without a marker.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,p1,p2,p3,t0)"),
                         merged(concat({
                             initial_value_heading(dbl, kCommon, true),
                             framed(365),
                             coefficient("U0", "i8z", 1, "u8z", ""),
                             coefficient("V0", "i8z", 2, "u8z", "1.0"),
                             {"      return", "      end"},
                         }))));
  EXPECT_TRUE(contains_block(run.console, {" U0 =         (Press [RETURN] to default)", kExpressionBar}));

  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      deallocate (iwrk8z,rwrk8z)", "78756 continue"),
                         merged({
                             "      deallocate (iwrk8z,rwrk8z)",
                             comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                             "C      IF (ITYPE.EQ.3.AND.(.NOT.ECON8Z)) GO TO 78755",
                             comment("   *******read from restart file to array ures8z"),
                             comment(" call dtdpr3(1,xres8z,nxp8z,yres8z,nyp8z,zres8z,nzp8z,ures8z,neqn)"),
                             comment("   *******write array ures8z back to restart file"),
                             comment(" call dtdpr3(2,xres8z,nxp8z,yres8z,nyp8z,zres8z,nzp8z,ures8z,neqn)"),
                             comment("   *******call user-written postprocessor"),
                             "      call postpr(tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,np2,np3,uout,",
                             "     &neqn,p1grid,p2grid,p3grid,np1grid,np2grid,np3grid)",
                             "      if (itype.eq.4) go to 78755",
                             comment("   *******TABULAR OUTPUT"),
                             kRuler,
                             "C     " + pad("MSG 382", 72) + "#",
                             kRuler,
                             "      IVAR =          5",
                             "      ivara8z = mod(ivar-1,4)+1",
                             "      ivarb8z = (ivar-1)/4+1",
                             "      ISET1 = 1",
                             "      ISET2 = NSAVE",
                             "      ISINC = 1",
                             kRuler,
                             "C     " + pad("MSG 59", 72) + "#",
                             kRuler,
                             "      TITLE = ' ' ",
                             "      call dtdprx(tout8z,nsave,iset1,iset2,isinc)",
                             "      do 78756 is8z=iset1,iset2,isinc",
                             "      call dtdpdx(p1out8z,p2out8z,p3out8z,uout(0,0,0,ivara8z,ivarb8z,is8",
                             "     &z),npts8z,title,tout8z(is8z))",
                             "78756 continue",
                         })));

  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             eigenvalue_head(),
                                             framed(13),
                                             {"      EVCMPX = .FALSE."},
                                             framed(14),
                                             {"      EV0R = 0.0"},
                                             framed(16),
                                             {"      NSTEPS = 25", "      FDIFF = .FALSE."},
                                         }))));
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine pmod8z(p1,p2,p3,t,uu8z,uprint,uxprint,uyprint,uzprint)"),
      merged(concat({output_modification_heading(dbl, kCommon, {"U", "V"}, 1),
                     element("UYPRINT(1) =", "2*Uy"),
                     element("UZPRINT(2) =", "Vz+1.0"),
                     {"      return", "      end"}}))));
  EXPECT_TRUE(contains_block(split_lines(run.main_f), concat({framed(377),
                                                              {pad("      PARAMETER (NP1 = 4)", 38),
                                                               pad("      PARAMETER (NP2 = 2)", 38),
                                                               pad("      PARAMETER (NP3 = 1)", 38)}})));
  EXPECT_TRUE(contains_block(
      run.main_f, merged(concat({
                      framed(379),
                      {comment("   defaults for p1a,p1b,p2a,p2b,p3a,p3b"), "      p1a = p1grid(1)",
                       "      p1b = p1grid(np1grid)", "      p2a = p2grid(1)", "      p2b = p2grid(np2grid)",
                       "      p3a = p3grid(1)", "      p3b = p3grid(np3grid)",
                       comment("   DEFINE P1A,P1B,P2A,P2B,P3A,P3B IMMEDIATELY BELOW:")},
                      assignment("P3A =", "0.5"),
                      assignment("P3B =", "0.5"),
                      {"      call dtdpx3(np1,np2,np3,p1a,p1b,p2a,p2b,p3a,p3b,hp18z,hp28z,hp38z,",
                       "     &p1out8z,p2out8z,p3out8z,npts8z)"},
                  }))));
  // The end of main.f in double precision.
  EXPECT_TRUE(ends_with_lines(split_lines(run.main_f), dummy_routines_and_postpr(dbl, kCommon)));
  // IPERDC = 7: every face periodic, none asked.
  EXPECT_EQ(count_lines(run.console, "   IPERDC = 7, so periodic boundary conditions set automatically"), 6u);
  EXPECT_EQ(count_lines(run.main_f, merged_line(comment("   PERIODIC BOUNDARY CONDITIONS SET (SEE IPERDC)"))),
            6u);
}

TEST(ThreeDCollocation, EigenvalueOfOneEquationAsksAScalarRho) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.problem = Session().integer("3").pause().yes_no("y").expression("").expression("").expression("");
  d.coefficients = Session().yes_no("n").expression("Uxx+Uyy+Uzz").expression("1.0");
  d.initial_values = Session().expression("").yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());

  const Lines pdes8z = program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,p1,p2,p3,t,uu8z)");
  EXPECT_TRUE(contains_block(pdes8z, merged(concat({
                                         coefficient("F", "i8z", 1, "yd8z", "Uxx+Uyy+Uzz"),
                                         {comment(std::string(45, ' ') + "RHO DEFINED")},
                                         assignment("RHO =", "1.0"),
                                         {"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,10,neqn)"},
                                     }))));
  EXPECT_TRUE(
      contains_block(pdes8z, merged({"      parameter (neqnmx=  99)", "      parameter (NEQN=   1)"})));
  EXPECT_FALSE(any_line_contains(pdes8z, "dimension rho"));
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      EVCMPX = .TRUE."}, framed(15), {"      EV0R = 0.0", "      EV0I = 0.0"}}))));
}

// ---------------------------------------------------------------------------
// Periodicity and grids of a single line: which faces are asked.

struct FaceCase {
  const char* name;
  int iperdc;
  int np1grid;                // 1 or 2; P2 and P3 have 2 lines
  std::array<Face, 6> faces;  // faces 1..6
};

class ThreeDCollocationFaces : public ::testing::TestWithParam<FaceCase> {};

constexpr Face A = Face::kAsked;
constexpr Face P = Face::kPeriodic;
constexpr Face D = Face::kDegenerate;

TEST_P(ThreeDCollocationFaces, PeriodicAndDegenerateFacesAreWrittenWithoutAQuestion) {
  const FaceCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.grids = Session();
  if (c.np1grid == 1) {
    d.grids.integer("1").expression("0.0");
  } else {
    d.grids.integer("2").expression("0.0").expression("1.0");
  }
  d.grids.integer("2").expression("0.0").expression("1.0").integer("2").expression("0.0").expression("1.0");
  d.periodicity = Session().integer(std::to_string(c.iperdc));
  d.boundary = Session();
  Lines faces = boundary_heading(false, kCommon, {"U"}, 0);
  Lines console = {shown(369)};
  for (int f = 1; f <= 6; ++f) {
    const Face kind = c.faces[static_cast<std::size_t>(f - 1)];
    const std::string g = "U-" + std::to_string(f);
    console.push_back(shown(312 + f));
    if (kind == Face::kAsked) {
      d.boundary.expression(g);
      console = concat({console, coefficient_question("G", Blank::kRefused)});
    } else {
      d.boundary.pause();
      console.insert(console.end(),
                     {"",
                      kind == Face::kPeriodic ? "   IPERDC = " + std::to_string(c.iperdc) +
                                                    ", so periodic boundary conditions set automatically"
                                              : "   No boundary conditions required on this face",
                      kPauseLine});
    }
    faces = concat(
        {faces, face_block(f, kind, coefficient("G", "i8z", 1, "gd8z", kind == Face::kAsked ? g : ""))});
  }
  const DriverRun run = run_complete(sandbox, d.session());

  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,ifac8z,i8z,j8z,p1,p2,p3,t,uu8z)"),
                         merged(concat({faces, {"      return", "      end"}}))));
  EXPECT_TRUE(contains_block(run.console, concat({console, {shown(373)}})));
}

INSTANTIATE_TEST_SUITE_P(Faces, ThreeDCollocationFaces,
                         ::testing::Values(FaceCase{"NoneAtZero", 0, 2, {A, A, A, A, A, A}},
                                           FaceCase{"P1AtOne", 1, 2, {P, P, A, A, A, A}},
                                           FaceCase{"P2AtTwo", 2, 2, {A, A, P, P, A, A}},
                                           FaceCase{"P3AtThree", 3, 2, {A, A, A, A, P, P}},
                                           FaceCase{"P1AndP2AtFour", 4, 2, {P, P, P, P, A, A}},
                                           FaceCase{"P1AndP3AtFive", 5, 2, {P, P, A, A, P, P}},
                                           FaceCase{"P2AndP3AtSix", 6, 2, {A, A, P, P, P, P}},
                                           FaceCase{"AllAtSeven", 7, 2, {P, P, P, P, P, P}},
                                           FaceCase{
                                               "OneP1LineMakesItsFacesDegenerate", 0, 1, {D, D, A, A, A, A}},
                                           FaceCase{"PeriodicBeforeDegenerate", 1, 1, {P, P, A, A, A, A}}),
                         CaseName());

TEST(ThreeDCollocation, SingleGridLineAsksOnlyItsFirstLine) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.grids = Session()
                .integer("1")
                .expression("0.5")
                .integer("2")
                .expression("0.0")
                .expression("1.0")
                .integer("2")
                .expression("0.0")
                .expression("1.0");
  d.boundary = Session().pause().pause().then(repeated("U", 4));
  const DriverRun run = run_complete(sandbox, d.session());

  EXPECT_TRUE(contains_block(
      run.main_f, merged(concat({{"      call  tdpwx(p3grid,np3grid,0)", comment("   P1GRID DEFINED")},
                                 assignment("P1GRID(1) =", "0.5"),
                                 {comment("   P2GRID DEFINED")}}))));
  EXPECT_TRUE(contains_block(run.main_f, {pad("      PARAMETER (NP1GRID = 1)", 38)}));
  EXPECT_TRUE(
      contains_block(run.console, concat({integer_question("NP1GRID", "in the range 1 to +INFINITY"),
                                          expression_question("P1GRID(1)", Blank::kRefused),
                                          integer_question("NP2GRID", "in the range 1 to +INFINITY")})));
}

// ---------------------------------------------------------------------------
// The output grid.

// NP2 = 0: NP3 can only be 0, the user computes the output points in a
// FORTRAN block read at once, and only tables are offered.
TEST(ThreeDCollocation, NoOutputGridTakesThePointsFromABlockAndOffersOnlyTables) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.output_grid = Session().integer("4").integer("0").integer("1").integer("0").fortran_block(
      {"      do 10 i=0,4", "      p1out8z(i,0,0) = 0.25*i", "   10 continue"});
  d.menu = Session().integer("2").integer("1").integer("1").title("POINTS").integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  EXPECT_TRUE(
      contains_block(split_lines(run.main_f),
                     concat({framed(377),
                             {pad("      PARAMETER (NP1 = 4)", 38), pad("      PARAMETER (NP2 = 0)", 38),
                              pad("      PARAMETER (NP3 = 0)", 38), "      PARAMETER (NSAVE = 1)"}})));
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({
                                     {"      IPERDC =          0", "      npts8z = np1+1"},
                                     framed(378),
                                     {"      do 10 i=0,4", "      p1out8z(i,0,0) = 0.25*i", "   10 continue",
                                      comment("   SOLUTION SAVED EVERY NOUT ITERATIONS")},
                                 }))));
  EXPECT_FALSE(contains(run.main_f, "p1a = p1grid(1)"));
  EXPECT_FALSE(contains(run.main_f, "tdpx3("));
  EXPECT_TRUE(contains_block(run.console,
                             concat({
                                 {shown(377)},
                                 integer_question("NP1", "in the range 1 to +INFINITY"),
                                 integer_question("NP2", "in the range 0 to +INFINITY"),
                                 integer_question("NP3", "in the range 0 to 0"),
                                 {refused_integer("in the range 0 to 0"), shown(378), kFortranBlockHeader[0]},
                             })));
  EXPECT_TRUE(contains_block(run.console, {shown(380), integer_prompt("in the range 0 to 1"),
                                           refused_integer("in the range 0 to 1"), shown(381)}));
}

// ---------------------------------------------------------------------------
// The output menu.

// Which saved solutions a plot of a time-dependent problem covers.
Lines saved_set() {
  return concat({framed(123), {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"}});
}
Lines output_variable(int ivar) {
  return concat({framed(381),
                 {"      IVAR = " + right_justified(ivar, 10), "      ivara8z = mod(ivar-1,4)+1",
                  "      ivarb8z = (ivar-1)/4+1"}});
}
Lines plot_range(int message) {
  return concat({{comment(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"},
                 framed(message),
                 {"      UMIN = 0.0", "      UMAX = 0.0"}});
}
Lines view() { return concat({framed(127), {"      VLON = 45.0", "      VLAT = 45.0"}}); }
Lines blank_title() { return concat({framed(59), {"      TITLE = ' ' "}}); }
Lines saved_set_loop(int label) {
  return {"      call dtdprx(tout8z,nsave,iset1,iset2,isinc)",
          "      do " + std::to_string(label) + " is8z=iset1,iset2,isinc"};
}
std::string continue_line(int label) { return std::to_string(label) + " continue"; }
const Session kBlankSavedSet = repeated("", 3);

// Every option of the menu of a time-dependent problem, answered by a front
// end: each appends its block to the main program and takes its labels in
// turn; the contour and vector plots on cross-sections with ITPLOT = 2 put
// their axes into axis8z under their plot number.
TEST(ThreeDCollocation, OutputMenuWritesEveryOption) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = Session().yes_no("y");
  d.problem = Session().time_dependent_problem({});
  d.coefficients = Session().yes_no("n").expression("1.0").expression("Uxx+Uyy+Uzz");
  d.initial_values = Session().expression("").yes_no("n").yes_no("n");
  d.nsave = Session().integer("3");
  d.menu = Session()
               // contour surfaces
               .integer("2")
               .integer("1")
               .then(kBlankSavedSet)
               .expression("30.0")
               .expression("")
               .expression("6")
               .yes_no("y")
               .expression("")
               .expression("")
               .title("CONTOURS")
               // surfaces on P2 = constant
               .integer("3")
               .integer("2")
               .integer("2")
               .integer("2")
               .expression("0.25")
               .expression("0.75")
               .then(kBlankSavedSet)
               .expression("")
               .expression("")
               .expression("")
               .expression("")
               .title("")
               // contours on P3 = constant with the user's axes
               .integer("4")
               .integer("1")
               .integer("3")
               .integer("1")
               .expression("0.5")
               .integer("2")
               .expression("x")
               .expression("y")
               .then(repeated("", 4))
               .then(kBlankSavedSet)
               .yes_no("y")
               .expression("")
               .expression("")
               .yes_no("n")
               .title("")
               // contours on P1 = constant, axes of the library
               .integer("4")
               .integer("1")
               .integer("1")
               .integer("1")
               .expression("0.5")
               .integer("0")
               .then(kBlankSavedSet)
               .yes_no("n")
               .expression("")
               .expression("")
               .yes_no("y")
               .title("")
               // vectors on P1 = constant with the user's axes
               .integer("5")
               .integer("1")
               .integer("1")
               .expression("0.5")
               .integer("2")
               .expression("y")
               .expression("z")
               .then(repeated("", 4))
               .integer("2")
               .integer("3")
               .integer("4")
               .then(kBlankSavedSet)
               .yes_no("n")
               .then(repeated("", 4))
               .title("")
               // along P1 on the lines P2 = 0.5, P3 = 0.25 and 0.75
               .integer("6")
               .integer("1")
               .integer("1")
               .integer("1")
               .expression("0.5")
               .integer("2")
               .expression("0.25")
               .expression("0.75")
               .then(kBlankSavedSet)
               .expression("")
               .expression("")
               .title("")
               // against T at one point
               .integer("6")
               .integer("1")
               .integer("4")
               .integer("1")
               .expression("0.5")
               .integer("1")
               .expression("0.5")
               .integer("1")
               .expression("0.5")
               .expression("")
               .expression("")
               .title("")
               .integer("0");
  const Session session = d.session();
  const DriverRun run = run_replayed(sandbox, session, "#@");
  expect_complete_run(sandbox, run, session);

  const Lines expected = merged(concat({
      {comment("   *******CONTOUR SURFACE PLOT")},
      output_variable(1),
      saved_set(),
      view(),
      assignment("VLAT =", "30.0"),
      framed(385),
      {"      NC = 4"},
      assignment("NC =", "6"),
      framed(386),
      {"      SOLID = .TRUE."},
      plot_range(387),
      framed(59),
      {"      TITLE = ' ' ", "      TITLE = '" + pad("CONTOURS", 40) + "'"},
      saved_set_loop(78756),
      {"      call dtdpax(uout(0,0,0,ivara8z,ivarb8z,is8z),np1,np2,np3,p1a,p1b,p",
       "     &2a,p2b,p3a,p3b,vlon,vlat,title,nc,umin,umax,solid,tout8z(is8z))", continue_line(78756)},

      {comment("   *******CROSS-SECTION SURFACE PLOTS")},
      output_variable(2),
      {comment("   P2 = CONSTANT CROSS-SECTIONS"), "      ics8z = 2"},
      framed(390),
      {kGuiMarker, "      NP2VALS =          2"},
      element("P2CROSS(1) =", "0.25"),
      element("P2CROSS(2) =", "0.75"),
      saved_set(),
      view(),
      plot_range(126),
      blank_title(),
      saved_set_loop(78758),
      {"      do 78757 jyv8z=1,np2vals", "      call dtdpzx(p2cross(jyv8z),p2a,p2b,np2,jy8z)",
       "      call dtdplo(p1out8z,p2out8z,p3out8z,uout(0,0,0,ivara8z,ivarb8z,is8",
       "     &z),np1,np2,np3,ics8z,ix8z,jy8z,kz8z,title,vlon,vlat,umin,umax,tout", "     &8z(is8z))",
       continue_line(78757), continue_line(78758)},

      {comment("   *******CROSS-SECTION CONTOUR PLOTS")},
      output_variable(1),
      {comment("   P3 = CONSTANT CROSS-SECTIONS"), "      ics8z = 3"},
      framed(391),
      {kGuiMarker, "      NP3VALS =          1"},
      element("P3CROSS(1) =", "0.5"),
      framed(394),
      {"      ITPLOT =          2", "      ical8z =    1"},
      framed(398),
      {"      A1MIN = 0.0", "      A1MAX = 0.0", "      A2MIN = 0.0", "      A2MAX = 0.0"},
      saved_set(),
      framed(260),
      {"      NODIST = .TRUE."},
      plot_range(261),
      framed(262),
      {"      FILLIN = .FALSE."},
      blank_title(),
      saved_set_loop(78760),
      {"      do 78759 kzv8z=1,np3vals", "      call dtdpzx(p3cross(kzv8z),p3a,p3b,np3,kz8z)",
       "      call dtdpln(uout(0,0,0,ivara8z,ivarb8z,is8z),np1,np2,np3,p1a,p1b,p",
       "     &2a,p2b,p3a,p3b,ics8z,ix8z,jy8z,kz8z,title,umin,umax,nodist,fillin,",
       "     &tout8z(is8z),a1min,a1max,a2min,a2max,itplot,ical8z)", continue_line(78759),
       continue_line(78760)},

      {comment("   *******CROSS-SECTION CONTOUR PLOTS")},
      output_variable(1),
      {comment("   P1 = CONSTANT CROSS-SECTIONS"), "      ics8z = 1"},
      framed(389),
      {kGuiMarker, "      NP1VALS =          1"},
      element("P1CROSS(1) =", "0.5"),
      framed(392),
      {"      ITPLOT =          0", "      ical8z =    2", "      A1MIN = 0.0", "      A1MAX = 0.0",
       "      A2MIN = 0.0", "      A2MAX = 0.0"},
      saved_set(),
      framed(260),
      {"      NODIST = .FALSE."},
      plot_range(261),
      framed(262),
      {"      FILLIN = .TRUE."},
      blank_title(),
      saved_set_loop(78762),
      {"      do 78761 ixv8z=1,np1vals", "      call dtdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)",
       "      call dtdpln(uout(0,0,0,ivara8z,ivarb8z,is8z),np1,np2,np3,p1a,p1b,p",
       "     &2a,p2b,p3a,p3b,ics8z,ix8z,jy8z,kz8z,title,umin,umax,nodist,fillin,",
       "     &tout8z(is8z),a1min,a1max,a2min,a2max,itplot,ical8z)", continue_line(78761),
       continue_line(78762)},

      {comment("   *******CROSS-SECTION VECTOR PLOTS"), comment("   P1 = CONSTANT CROSS-SECTIONS"),
       "      ics8z = 1"},
      framed(389),
      {"      NP1VALS =          1"},
      element("P1CROSS(1) =", "0.5"),
      framed(392),
      {"      ITPLOT =          2", "      ical8z =    3"},
      framed(398),
      {"      A1MIN = 0.0", "      A1MAX = 0.0", "      A2MIN = 0.0", "      A2MAX = 0.0"},
      framed(399),
      {"      IVAR1 =          2", "      IVAR2 =          3", "      IVAR3 =          4",
       "      ivar1a8z = mod(ivar1-1,4)+1", "      ivar1b8z = (ivar1-1)/4+1",
       "      ivar2a8z = mod(ivar2-1,4)+1", "      ivar2b8z = (ivar2-1)/4+1",
       "      ivar3a8z = mod(ivar3-1,4)+1", "      ivar3b8z = (ivar3-1)/4+1"},
      saved_set(),
      framed(260),
      {"      NODIST = .FALSE.", comment(" "), "      a1mag = max(abs(amin8z(ivar1)),abs(amax8z(ivar1)))",
       "      a2mag = max(abs(amin8z(ivar2)),abs(amax8z(ivar2)))"},
      framed(267),
      {"      VR1MAG = 0.0", "      VR2MAG = 0.0", comment(" "), "      a3low = amin8z(ivar3)",
       "      a3high = amax8z(ivar3)"},
      framed(403),
      {"      VR3MIN = 0.0", "      VR3MAX = 0.0"},
      blank_title(),
      saved_set_loop(78764),
      {"      do 78763 ixv8z=1,np1vals", "      call dtdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)",
       "      call dtdplq(uout(0,0,0,ivar1a8z,ivar1b8z,is8z),uout(0,0,0,ivar2a8z",
       "     &,ivar2b8z,is8z),uout(0,0,0,ivar3a8z,ivar3b8z,is8z),np1,np2,np3,p1a",
       "     &,p1b,p2a,p2b,p3a,p3b,ics8z,ix8z,jy8z,kz8z,title,vr1mag,vr2mag,vr3m",
       "     &in,vr3max,nodist,tout8z(is8z),a1min,a1max,a2min,a2max,itplot,ical8", "     &z)",
       continue_line(78763), continue_line(78764)},

      {comment("   *******1D CROSS-SECTION PLOTS")},
      framed(381),
      {"      IVAR =          1", comment("   P1 IS VARIABLE"), "      ics8z = 1"},
      framed(405),
      {"      NP2VALS =          1"},
      element("P2CROSS(1) =", "0.5"),
      {"      NP3VALS =          2"},
      element("P3CROSS(1) =", "0.25"),
      element("P3CROSS(2) =", "0.75"),
      saved_set(),
      plot_range(126),
      blank_title(),
      saved_set_loop(78767),
      {"      do 78766 jyv8z=1,np2vals", "      do 78765 kzv8z=1,np3vals",
       "      call dtdpzx(p2cross(jyv8z),p2a,p2b,np2,jy8z)",
       "      call dtdpzx(p3cross(kzv8z),p3a,p3b,np3,kz8z)",
       "      call dtdppx(ics8z,ivar,tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,np",
       "     &2,np3,uout,neqn,title,umin,umax,ix8z,jy8z,kz8z,is8z)", continue_line(78765),
       continue_line(78766), continue_line(78767)},

      {comment("   *******1D CROSS-SECTION PLOTS")},
      framed(381),
      {"      IVAR =          1", comment("   T IS VARIABLE"), "      ics8z = 4"},
      framed(408),
      {"      NP1VALS =          1"},
      element("P1CROSS(1) =", "0.5"),
      {"      NP2VALS =          1"},
      element("P2CROSS(1) =", "0.5"),
      {"      NP3VALS =          1"},
      element("P3CROSS(1) =", "0.5"),
      plot_range(126),
      blank_title(),
      {"      is8z = 0", "      do 78770 ixv8z=1,np1vals", "      do 78769 jyv8z=1,np2vals",
       "      do 78768 kzv8z=1,np3vals", "      call dtdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)",
       "      call dtdpzx(p2cross(jyv8z),p2a,p2b,np2,jy8z)",
       "      call dtdpzx(p3cross(kzv8z),p3a,p3b,np3,kz8z)",
       "      call dtdppx(ics8z,ivar,tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,np",
       "     &2,np3,uout,neqn,title,umin,umax,ix8z,jy8z,kz8z,is8z)", continue_line(78768),
       continue_line(78769), continue_line(78770)},
      {"78755 continue"},
  }));
  EXPECT_TRUE(same_lines(
      merged_section(run.main_f, comment("   *******CONTOUR SURFACE PLOT"), "78755 continue"), expected));

  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function axis8z(i8z,p1,p2,p3,ical8z)"),
                         merged(concat({
                             {"      function axis8z(i8z,p1,p2,p3,ical8z)", implicit_statement(true), kCommon,
                              point_call("dtdp"), coordinate_call("dtdp"), "      axis8z = 0.0",
                              "                if (ical8z.eq.   1) then"},
                             framed(397),
                             {kGuiMarker},
                             coefficient("A1", "i8z", 1, "axis8z", "x"),
                             {kGuiMarker},
                             coefficient("A2", "i8z", 2, "axis8z", "y"),
                             {"                endif", "                if (ical8z.eq.   3) then"},
                             framed(395),
                             coefficient("A1", "i8z", 1, "axis8z", "y"),
                             coefficient("A2", "i8z", 2, "axis8z", "z"),
                             {"                endif", "      return", "      end"},
                         }))));

  // The vector plot asks its cross-section and axes before its variables.
  // A replayed answer is shown on the console after its prompt.
  const auto integer = [](const std::string& answer) { return pad(answer, kLineWidth); };
  const auto expression = [](const std::string& answer) { return pad(answer, kExpressionWidth); };
  EXPECT_TRUE(contains_block(run.console,
                             concat({
                                 {shown(380), integer_prompt("in the range 0 to 6"), integer("5"), shown(388),
                                  integer_prompt("in the range 1 to 3"), integer("1"), shown(389)},
                                 integer_question("NP1VALS", "in the range 1 to 100"),
                                 {integer("1")},
                                 element_question("P1CROSS(1) =", Blank::kRefused),
                                 {expression("0.5"), shown(392)},
                                 integer_question("ITPLOT", "in the range -1 to 2"),
                                 {integer("2"), shown(395)},
                                 coefficient_question("A1", Blank::kRefused),
                                 {expression("y")},
                                 coefficient_question("A2", Blank::kRefused),
                                 {expression("z"), shown(398)},
                                 expression_question("A1MIN", Blank::kDefault),
                                 {expression("")},
                                 expression_question("A1MAX", Blank::kDefault),
                                 {expression("")},
                                 expression_question("A2MIN", Blank::kDefault),
                                 {expression("")},
                                 expression_question("A2MAX", Blank::kDefault),
                                 {expression(""), shown(399)},
                                 integer_question("IVAR1", "in the range 1 to 4"),
                                 {integer("2")},
                                 integer_question("IVAR2", "in the range 1 to 4"),
                                 {integer("3")},
                                 integer_question("IVAR3", "in the range 1 to 4"),
                                 {integer("4"), shown(123)},
                             })));
  // The surfaces ask VLAT before VLON; the 1D plots of a time-dependent
  // problem may run against T.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(127)},
                                                  expression_question("VLAT", Blank::kDefault),
                                                  {expression("30.0")},
                                                  expression_question("VLON", Blank::kDefault),
                                                  {expression(""), shown(385)}})));
  EXPECT_TRUE(contains_block(
      run.console,
      concat({{shown(381)},
              integer_question("IVAR", "in the range 1 to 4"),
              {integer("1"), shown(404), integer_prompt("in the range 1 to 4"), integer("4"), shown(408)}})));
}

// A steady-state problem runs its 1D plots along P1, P2 or P3 only.
TEST(ThreeDCollocation, OneDimensionalPlotsOfASteadyProblemRunAlongACoordinate) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.menu = Session()
               .integer("6")
               .integer("1")
               .integer("4")
               .integer("2")
               .integer("1")
               .expression("0.5")
               .integer("1")
               .expression("0.5")
               .expression("")
               .expression("")
               .title("")
               .integer("6")
               .integer("1")
               .integer("3")
               .integer("1")
               .expression("0.5")
               .integer("1")
               .expression("0.5")
               .expression("")
               .expression("")
               .title("")
               .integer("0");
  const DriverRun run = run_complete(sandbox, d.session());

  EXPECT_TRUE(contains_block(run.console, {shown(404), integer_prompt("in the range 1 to 3"),
                                           refused_integer("in the range 1 to 3"), shown(406)}));
  EXPECT_TRUE(contains_block(
      run.main_f, merged(concat({
                      {comment("   P2 IS VARIABLE"), "      ics8z = 2"},
                      framed(406),
                      {"      NP1VALS =          1"},
                      element("P1CROSS(1) =", "0.5"),
                      {"      NP3VALS =          1"},
                      element("P3CROSS(1) =", "0.5"),
                      {"      ISET1 = 1", "      ISET2 = NSAVE", "      ISINC = 1"},
                      plot_range(126),
                      blank_title(),
                      {"      call  tdprx(tout8z,nsave,iset1,iset2,isinc)",
                       "      do 78758 is8z=iset1,iset2,isinc", "      do 78757 ixv8z=1,np1vals",
                       "      do 78756 kzv8z=1,np3vals", "      call  tdpzx(p1cross(ixv8z),p1a,p1b,np1,ix8z)",
                       "      call  tdpzx(p3cross(kzv8z),p3a,p3b,np3,kz8z)"},
                  }))));
  EXPECT_TRUE(contains_block(run.main_f, merged({comment("   P3 IS VARIABLE"), "      ics8z = 3"})));
  EXPECT_TRUE(contains_block(
      run.main_f, merged({"      do 78761 is8z=iset1,iset2,isinc", "      do 78760 ixv8z=1,np1vals",
                          "      do 78759 jyv8z=1,np2vals"})));
}

// ---------------------------------------------------------------------------
// The end of the dialogue: the user's block and functions.

class ThreeDCollocationUserFunctions : public ::testing::TestWithParam<bool> {};

TEST_P(ThreeDCollocationUserFunctions, AreFunctionsOfTheThreeCoordinatesInterpolatedByTheLibrary) {
  const bool dbl = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = Session().yes_no(dbl ? "y" : "n");
  d.user_block =
      Session().yes_no("y").fortran_block({"      subroutine extra8", "      return", "      end"});
  d.functions = Session()
                    .yes_no("y")
                    .function_name("1ab")
                    .function_name("Kx")
                    .function_name("")
                    .function_name("FUN")
                    .integer("16")
                    .integer("20")
                    .title("fun.dat")
                    .expression("")
                    .integer("2")
                    .yes_no("y")
                    .function_name("G")
                    .integer("17")
                    .title("g.dat")
                    .expression("2")
                    .integer("1")
                    .yes_no("n");
  const DriverRun run = run_complete(sandbox, d.session());

  const std::string prefix = library_prefix(dbl);
  const auto function = [&](const std::string& heading, const std::string& nwork, const std::string& fname,
                            const Lines& iset, const std::string& kdeg, const std::string& value) {
    return concat(
        {{"", "", "      function " + heading + "(p1,p2,p3)", implicit_statement(dbl)},
         framed(410),
         {pad("      PARAMETER (NWORK = " + nwork + ")", 38), "      dimension work(nwork)",
          "      character*40 fname", dbl ? "      data work(1) /0.0d0/" : "      data work(1) /0.0/"},
         framed(278),
         {"      FNAME = '" + pad(fname, 40) + "'"},
         framed(132),
         {"      ISET = 1"},
         iset,
         framed(133),
         {"      KDEG = " + right_justified(std::stoi(kdeg), 10),
          "      " + value + " = " + prefix + "ex(fname,iset,work,nwork,kdeg,p1,p2,p3)", "      return",
          "      end"}});
  };
  EXPECT_TRUE(ends_with_lines(split_lines(run.main_f),
                              merged(concat({
                                  {"C!      call mtdp3d(itype,lun)", "      return", "      end",
                                   "      subroutine extra8", "      return", "      end"},
                                  function("FUN   ", "20", "fun.dat", {}, "2", "FUN   "),
                                  function("G     ", "17", "g.dat", assignment("ISET =", "2"), "1", "G     "),
                              }))));
  EXPECT_TRUE(contains_block(run.console,
                             concat({
                                 {shown(61), kYesNo},
                                 kFortranBlockHeader,
                                 {shown(128), kYesNo, shown(409), kFunctionNameQuestion, kRefusedFunctionName,
                                  kFunctionNameQuestion, kRefusedFunctionName, kFunctionNameQuestion,
                                  kRefusedFunctionName, kFunctionNameQuestion, shown(410)},
                                 integer_question("NWORK", "in the range 17 to +INFINITY"),
                                 {refused_integer("in the range 17 to +INFINITY"), shown(278)},
                                 title_question("FNAME", Blank::kRefused),
                                 {shown(132)},
                                 expression_question("ISET", Blank::kDefault),
                                 {shown(133)},
                                 integer_question("KDEG", "in the range 1 to 3"),
                                 {shown(134), kYesNo, shown(409), kFunctionNameQuestion, shown(410)},
                             })));
  EXPECT_EQ(split_lines(run.console).back(), shown(411));
}

INSTANTIATE_TEST_SUITE_P(Precision, ThreeDCollocationUserFunctions, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Double" : "Single");
                         });

// ---------------------------------------------------------------------------
// Replay.

// A run's echo.out, used as vasko.in after a "#", gives the same program.
TEST(ThreeDCollocation, EchoReplayedAsScriptGivesTheSameProgram) {
  DriverSandbox sandbox(numbered_catalog());
  Dialogue d;
  d.precision = Session().yes_no("y");
  d.parameters = Session().parameter_name("AMP").expression("2.0").parameter_name("");
  d.transformation = Session().integer("1");
  d.problem = Session().time_dependent_problem({.linear = false, .adaptive = true, .nsteps = "20"});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.integrals = Session().integer("1").expression("U").integer("0");
  d.coefficients = Session()
                       .yes_no("n")
                       .expression("1.0")
                       .expression("")
                       .expression("Uxx+Uyy+Uzz-V")
                       .expression("")
                       .expression("1.0")
                       .expression("Vxx+Vyy+Vzz+U");
  d.initial_values = Session().expression("AMP*x").expression("").yes_no("n").yes_no("y").yes_no("y");
  d.periodicity = Session().integer("2");
  d.boundary = Session().expression("U").expression("V").expression("U").expression("V").pause().pause().then(
      repeated("Unorm", 4));
  d.output_modification = repeated("", 8);
  d.nsave = Session().integer("4");
  d.menu =
      Session().integer("1").integer("6").expression("").expression("").expression("").title("V").integer(
          "0");
  d.functions = Session()
                    .yes_no("y")
                    .function_name("TAB")
                    .integer("17")
                    .title("tab.dat")
                    .expression("")
                    .integer("3")
                    .yes_no("n");
  const Session session = d.session();
  const DriverRun typed = run_complete(sandbox, session);

  sandbox.write_work_file("vasko.in", typed.echo);
  const DriverRun replayed = sandbox.run(session.replay_console());
  expect_complete_program(sandbox, replayed);
  EXPECT_EQ(replayed.main_f, typed.main_f);
  EXPECT_EQ(replayed.echo, typed.echo);
}

}  // namespace
}  // namespace vasko::testing
