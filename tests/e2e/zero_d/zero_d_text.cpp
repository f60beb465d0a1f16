/*
 * Builds, line by line, the FORTRAN text that the zero-dimensional generator is expected to write,
 * and runs the checks that its complete runs share. The builders turn the precision flag into a
 * library prefix or an implicit statement and return plain lines laid out in fixed-form columns. A
 * test joins these fragments with its own problem-specific lines in program order: declarations,
 * solver call, pdes8z, u8z, pmod8z, dummy routines, postprocessor. The flag given to the builders
 * must agree with the precision answered in zero_d_opening.
 */
#include "tests/e2e/zero_d/zero_d_text.h"

#include <gtest/gtest.h>

namespace vasko::testing::zero_d {

// These declarations size arrays by nxgrid, nsave, neqn and neqnmx, so the parameter statements
// for all four must stand above them in the program.
Lines main_declarations(bool dbl) {
  const std::string p = library_prefix(dbl);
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

// The size query has to precede the two overrides and the allocation, which work on ii8z and ir8z.
// A parameter of 1 or less leaves the queried size in place.
Lines workspace_and_solver(bool dbl) {
  const std::string call = "call " + library_prefix(dbl);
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

// extra_parameter comes before rho_dimension because RHO is dimensioned by neqn, which pdes8z does
// not receive as an argument. Both are empty when there is no RHO.
Lines pdes_heading(bool dbl, const Lines& extra_parameter, const Lines& rho_dimension, const Lines& common) {
  return concat({
      {"", "", "      subroutine pdes8z(yd8z,i8z,j8z,kint8z,x8z,t,uu8z)", implicit_statement(dbl),
       "      parameter (neqnmx=  99)"},
      extra_parameter,
      {"C        un8z(1,I) hold the (rarely used) values",
       "C        of UI from the previous iteration or time step",
       "      common /" + library_prefix(dbl) + "4x/un8z(3,neqnmx)",
       dbl ? "      double precision uu8z(3,neqnmx)" : "      real uu8z(3,neqnmx)"},
      rho_dimension,
      common,
  });
}

Lines initial_values_heading(bool dbl, const Lines& common) {
  return concat({{"", "", "      function u8z(i8z,x8z,t0)", implicit_statement(dbl)}, common});
}

// FORTRAN matches a common block by position, so sint and bint here are the storage that the main
// program calls sint8z and bint8z.
Lines pmod_heading(bool dbl, const Lines& common) {
  return concat({
      {"", "", "      subroutine pmod8z(x8z,t,uu8z,uprint,uxp8z)", implicit_statement(dbl),
       "      dimension uu8z(3,*),uprint(*),uxp8z(*)",
       "      common/" + library_prefix(dbl) + "14/sint(20),bint(20),slim8z(20),blim8z(20)"},
      common,
  });
}

Lines zero_d_dummy_routines(bool dbl) {
  return dummy_routines(
      implicit_statement(dbl),
      {"subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)", "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)",
       "subroutine dis8z(x,y,ktri,triden,shape)", "function fb8z(i8z,iarc8z,ktri,s,x,y,t)",
       "function axis8z(i8z,x,y,z,ical8z)", "subroutine tran8z(itrans,x,y,z)"});
}

// The spacing after each C! matters: deleting those two characters leaves labels in columns 1 to 5
// and statements starting in column 7.
Lines postprocessor(bool dbl, const Lines& common) {
  const std::string p = library_prefix(dbl);
  return concat({
      {"", "", "      subroutine postpr(tout,nsave,uout,neqn)", implicit_statement(dbl),
       "      dimension tout(0:nsave)", "      dimension uout(2,neqn,0:nsave)"},
      common,
      {
          "      common /" + p + "27/ itask,npes,icomm",
          "      common /" + p + "46/ eps8z,cgtl8z,npmx8z,itype,near8z",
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
          "C!         if (tout(l).ne." + p + "lx(2)) nsave0 = l",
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
      },
  });
}

void expect_zero_d_program(const DriverSandbox& sandbox, const DriverRun& run) {
  expect_complete_program(sandbox, run);
  const Lines merged_lines = merged_part(run.main_f);
  // front() needs a non-empty vector. The ASSERT leaves only this function, so the calling test
  // carries on after a failure here.
  ASSERT_FALSE(merged_lines.empty());
  // Passing false serves both precisions, because the first declaration line holds no library
  // prefix.
  EXPECT_EQ(merged_lines.front(), merged_line(main_declarations(false).front()));
}

Session zero_d_opening(bool dbl) {
  Session s;
  s.yes_no("n").integer("0").yes_no(dbl ? "y" : "n");
  return s;
}

}  // namespace vasko::testing::zero_d
