/*
 * Builds the two sides of an end-to-end test of the two-dimensional generator: the Fortran lines
 * it should write and the answers typed to get them. The line builders return pieces in program
 * order, and tests join them with concat and compare the result with the generated source. Some
 * pieces open a loop, a branch or a routine that the caller has to close. Where a section has a
 * default, the builder keeps the default line and puts the override after it. The session builders
 * return answers in the order of the questions, and Dialogue joins its sections into one run.
 * Nothing here holds state between calls.
 */
#include "tests/e2e/galerkin_2d/galerkin_2d_text.h"

namespace vasko::testing::galerkin_2d {

// Gives the same expression count times; a count of zero or less gives an empty session, which
// answers nothing.
Session repeated(const std::string& answer, int count) {
  Session s;
  for (int k = 0; k < count; ++k) s.expression(answer);
  return s;
}

// The text is padded to 72 characters between a six-character start and the closing #, so the
// comment line is 79 columns wide. The statement itself is padded to 38, trailing blanks included,
// just as parameter does it.
Lines count_parameter(const std::string& name, const std::string& meaning, int value) {
  return {kRuler, "C     " + pad(name + " = " + meaning, 72) + "#", kRuler,
          pad("      PARAMETER (" + name + " = " + std::to_string(value) + ")", 38)};
}

std::string parameter(const std::string& name, int value) {
  return pad("      PARAMETER (" + name + " = " + std::to_string(value) + ")", 38);
}

Lines program_head(bool dbl) {
  return concat(
      {kBanner,
       {comment("*** 2D PROBLEM SOLVED (GALERKIN METHOD) ***")},
       framed(7),
       {implicit_statement(dbl), "      parameter (neqnmx=  99)", "      parameter (ndelmx=  20)"}});
}

// Long statements are cut mid-word, as fixed-form Fortran permits: the first line ends in y and
// the next starts with grid, which together make ygrid. The breaks belong to the expected text and
// must not be tidied. Precision changes only the prefix of the common blocks.
Lines declarations(bool dbl) {
  const std::string c = "      common/" + library_prefix(dbl);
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

// Opens the loop over problems without closing it. Label 78755 is also the target of the jumps
// that leave a problem early, so the two must agree. Parameters keep the order of the vector,
// because a later one may be written in terms of an earlier one.
Lines loop_and_parameters(const std::vector<std::pair<std::string, std::string>>& parameters) {
  Lines lines = concat({framed(8), {"      NPROB = 1", "      do 78755 iprob=1,nprob"}, framed(174)});
  // Names are padded to six characters to line up the equals signs, so a parameter A is assigned
  // as "A      =".
  for (const auto& [name, value] : parameters)
    lines = concat({lines, assignment(pad(name, 6) + " =", value)});
  return lines;
}

Lines triangulation_option(int intri) {
  return {comment("   *******INITIAL TRIANGULATION OPTION"), "      INTRI = " + right_justified(intri, 10),
          comment("   *******SET IOTRI = 1 TO DUMP FINAL TRIANGULATION TO FILE vasko.tri"),
          "      IOTRI = 0"};
}

// The letter c is used for both the array and its size: "X" gives XGRID(1) for the first point and
// XGRID(NXGRID) for the last. The interior lines are inserted untouched, so the caller supplies
// any framing they need.
Lines grid_lines(const std::string& c, const std::string& first, const Lines& interior,
                 const std::string& last) {
  return concat({{comment("   " + c + "GRID DEFINED")},
                 assignment(c + "GRID(1) =", first),
                 interior,
                 assignment(c + "GRID(N" + c + "GRID) =", last)});
}

// Takes lower-case letters, unlike grid_lines. With "x", "y" and stage 1 the arguments are
// xgrid,nxgrid,1 and then ygrid,nygrid,1; the order of c and d is the order of the calls.
Lines grid_calls(bool dbl, const std::string& c, const std::string& d, int stage) {
  const std::string call = "      call " + library_prefix(dbl) + "wx(";
  const std::string s = "," + std::to_string(stage) + ")";
  return {call + c + "grid,n" + c + "grid" + s, call + d + "grid,n" + d + "grid" + s};
}

// Drops the two blank lines that open a subprogram heading, so that the rest can be compared with
// text that starts at the function or subroutine line. The input must hold at least two lines,
// otherwise the start iterator passes the end.
Lines unit_lines(const Lines& lines) { return Lines(lines.begin() + 2, lines.end()); }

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

// An empty triden or shape means that the user left the answer blank, and then just the default of
// 1.0 is expected. A given answer adds a second assignment, which wins because it runs later.
// ADAPT differs: its one line already carries the chosen value.
Lines density_routine(bool dbl, const std::string& common, const std::string& triden, bool adapt,
                      const std::string& shape) {
  const auto given = [](const std::string& head, const std::string& answer) {
    return answer.empty() ? Lines{} : assignment(head, answer);
  };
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

// The number k counts from 1 and is set in two columns, so the first unknown U reads uu8z(1, 1),
// uu8z(2, 1) and uu8z(3, 1) for U, Ux and Uy. This fits routines that declare uu8z as (3,neqnmx);
// gb8z has the subscripts the other way round and cannot use it.
Lines bindings(const std::string& u, int k) {
  const std::string index = right_justified(k, 2) + ")";
  return {"      " + u + "  = uu8z(1," + index, "      " + u + "x = uu8z(2," + index,
          "      " + u + "y = uu8z(3," + index};
}

// eigenvalue_equations is 0 for a problem that is not an eigenvalue problem, and otherwise the
// number of equations. The last lines open the branch for i8z = 0, so the caller must add the
// integrals, the else and the rest of the routine.
Lines pde_heading(bool dbl, int eigenvalue_equations, const std::string& common, const Lines& unknowns) {
  const std::string prefix = library_prefix(dbl);
  Lines lines = {"      subroutine pdes8z(yd8z,i8z,j8z,kint8z,idel8z,jdel8z,x,y,ktri,t)",
                 implicit_statement(dbl), "      parameter (neqnmx=  99)"};
  // NEQN is declared here because the RHO array below takes its size from it. With one equation
  // RHO stays a scalar and the parameter is written all the same.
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
  if (eigenvalue_equations > 1) lines.push_back("      dimension rho(neqn,neqn)");
  lines.push_back(common);
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const std::string& u = unknowns[k];
    // The normal derivative is the gradient times the unit normal, so it has to follow the
    // bindings that set the two derivatives. For U the line is Unorm = Ux*normx + Uy*normy.
    lines = concat({lines,
                    bindings(u, static_cast<int>(k) + 1),
                    {"      " + u + "norm = " + u + "x*normx + " + u + "y*normy"}});
  }
  return concat({lines, {"                          if (i8z.eq.0) then", "      yd8z = 0.0"}});
}

// The group is added to the two base message numbers, so group 1 expects messages 209 and 213.
// Both integrals are given as undefined ones.
Lines default_integrals(int group) {
  return concat({framed(208 + group), no_integral("INTEGRAL1", 1), framed(212 + group),
                 no_integral("BND. INTEGRAL1", -1)});
}

// Each equation owns three consecutive values of i8z. Equation 1 has 1, 2 and 3 for F, A and B,
// and equation 2 has 4, 5 and 6. The names are numbered only when there is more than one equation.
Lines coefficients_of(int i, int neqn, const std::string& f, const std::string& a, const std::string& b) {
  const std::string n = neqn > 1 ? std::to_string(i) : "";
  return concat({coefficient("F" + n, "i8z", 3 * i - 2, "yd8z", f),
                 coefficient("A" + n, "i8z", 3 * i - 1, "yd8z", a),
                 coefficient("B" + n, "i8z", 3 * i, "yd8z", b)});
}

// The starting value is what the function returns when no initial value is given: a library call
// for an eigenvalue problem, zero for others. The two blank lines at the top are the ones
// unit_lines removes.
Lines initial_value_heading(bool dbl, const std::string& common, bool eigenvalue) {
  return {kBlanks,
          kBlanks,
          "      function u8z(i8z,x,y,ktri,t0)",
          implicit_statement(dbl),
          common,
          eigenvalue ? "      u8z = " + library_prefix(dbl) + "xx()" : "      u8z = 0.0"};
}

Lines fixed_conditions_heading(bool dbl, const std::string& common) {
  return {kBlanks, kBlanks,           "      function fb8z(i8z,iarc8z,ktri,s,x,y,t)", implicit_statement(dbl),
          common,  "      fb8z = 0.0"};
}

// The arc guard opens a block that kArcEnd closes, so the conditions apply to this arc alone. The
// second message number moves with the group: group 1 gives 237.
Lines fixed_arc(int arc, int group, const Lines& conditions) {
  return concat({framed(235),
                 {"      IARC = " + right_justified(arc, 10), kArcGuard},
                 framed(236 + group),
                 conditions,
                 {kArcEnd}});
}

// Here uu8z is declared as (neqnmx,3), with the equation first, so the bindings are written out in
// this function instead of coming from bindings. The statement function zero has to follow the
// declarations and precede the first executable line, which is why it stands just before them.
Lines free_conditions_heading(bool dbl, const std::string& common, const Lines& unknowns) {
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
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const std::string& u = unknowns[k];
    const std::string index = right_justified(static_cast<long long>(k) + 1, 2);
    lines = concat({lines,
                    {"      " + u + "  = uu8z(" + index + ",1)", "      " + u + "x = uu8z(" + index + ",2)",
                     "      " + u + "y = uu8z(" + index + ",3)"}});
  }
  // The residual is cleared only when j8z is 0, the case whose conditions are filled in by the
  // first branch of free_branches.
  lines.push_back("      if (j8z.eq.0) gd8z = 0.0");
  return lines;
}

// The conditions belong to j8z = 0 and the Jacobian to the other values. An empty Jacobian still
// leaves the else in place with nothing below it, as the eigenvalue system expects.
Lines free_branches(const Lines& conditions, const Lines& jacobian) {
  return concat({{"                          if (j8z.eq.0) then"},
                 conditions,
                 {"                          else"},
                 jacobian,
                 {"                          endif"}});
}

// Follows the plan of fixed_arc with its own message numbers, 242 and then 243 plus the group, and
// puts both branches inside the guard.
Lines free_arc(int arc, int group, const Lines& conditions, const Lines& jacobian) {
  return concat({framed(242),
                 {"      IARC = " + right_justified(arc, 10), kArcGuard},
                 framed(243 + group),
                 free_branches(conditions, jacobian),
                 {kArcEnd}});
}

// This is the pattern left for a sign of arc without conditions: IARC is 0 and the guard stays, so
// the user has a block to copy. The message number is passed in full, not as an offset.
Lines model_arc(const std::string& sign, int message, const Lines& body) {
  return concat({{comment("   NO BOUNDARY CONDITIONS DEFINED ON " + sign + " ARCS."),
                  comment("   TO ADD BCs FOR " + sign + " ARCS, USE BLOCK BELOW AS MODEL"), "      IARC = 0",
                  kArcGuard},
                 framed(message),
                 body,
                 {kArcEnd}});
}

// The extra bindings are named by equation number, not by unknown: the second equation has a2 =
// upr8z(2, 2) and b2 = upr8z(3, 2). The text stops at the place where the output definitions go,
// so the caller adds those and the end of the routine.
Lines output_modification_heading(bool dbl, const std::string& common, const Lines& unknowns, int group) {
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
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const int n = static_cast<int>(k) + 1;
    lines = concat({lines,
                    bindings(unknowns[k], n),
                    {"      a" + std::to_string(n) + " = upr8z(2," + right_justified(n, 2) + ")",
                     "      b" + std::to_string(n) + " = upr8z(3," + right_justified(n, 2) + ")"}});
  }
  return concat({lines, framed(248 + group), {comment("   DEFINE UPRINT(*),APRINT(*),BPRINT(*) HERE:")}});
}

// The order matters: the library call sets default limits, the user's bounds may replace them, and
// the last call works out the output points from the final values. Bounds placed after that call
// would have no effect on the points.
Lines output_rectangle(bool dbl, const std::string& grid, const std::string& other, const Lines& bounds) {
  const std::string prefix = library_prefix(dbl);
  return concat({framed(254),
                 {comment("   defaults for xa,xb,ya,yb"),
                  "      call " + prefix + "v   (" + grid + ",n" + grid + "," + other + ",n" + other +
                      ",vxy,nv0,iarc,nt0,xa,xb,ya,",
                  "     &yb)", comment("   DEFINE XA,XB,YA,YB IMMEDIATELY BELOW:")},
                 bounds,
                 {"      call " + prefix + "x2(nx,ny,xa,xb,ya,yb,hx8z,hy8z,xout8z,yout8z,npts8z)"}});
}

// The first call gets the workspace sizes, a user size above 1 replaces them, and then the arrays
// are allocated, so the overrides must come before the allocate. A mapped region passes the P and
// Q grids with their arcs in place of X and Y; the rest of the solver call is the same for both.
Lines solver_call(bool dbl, bool mapped) {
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

// Only the call to postpr is live. The restart calls are comments that the user can enable,
// reading before writing.
Lines postprocessor_call(bool dbl) {
  const std::string prefix = library_prefix(dbl);
  return {comment("   *******read from restart file to array ures8z"),
          comment(" call " + prefix + "r2(1,xres8z,nxp8z,yres8z,nyp8z,ures8z,neqn)"),
          comment("   *******write array ures8z back to restart file"),
          comment(" call " + prefix + "r2(2,xres8z,nxp8z,yres8z,nyp8z,ures8z,neqn)"),
          comment("   *******call user-written postprocessor"),
          "      call postpr(tout8z,nsave,xout8z,yout8z,inrg8z,nx,ny,uout,neqn)"};
}

// Opens the loop over saved sets without ending it. The caller must write a continue with the same
// label, as stress_field_plot does.
Lines saved_set_loop(bool dbl, int label) {
  return {"      call " + library_prefix(dbl) + "rx(tout8z,nsave,iset1,iset2,isinc)",
          "      do " + std::to_string(label) + " is8z=iset1,iset2,isinc"};
}

// The generated formulas split IVAR into the third and fourth subscripts of uout. For IVAR = 5,
// mod(4,3)+1 is 2 and 4/3+1 is 2 in integer division, which selects A of the second equation.
Lines output_variable(int message, int ivar) {
  return concat({framed(message),
                 {"      IVAR = " + right_justified(ivar, 10), "      ivara8z = mod(ivar-1,3)+1",
                  "      ivarb8z = (ivar-1)/3+1"}});
}

// The blank title is written in every case, and its trailing space is part of the expected text. A
// given title follows it, padded to 40 characters to fill the character*40 variable.
Lines title_lines(const std::string& title) {
  Lines lines = concat({framed(59), {"      TITLE = ' ' "}});
  if (!title.empty()) lines.push_back("      TITLE = '" + pad(title, 40) + "'");
  return lines;
}

// The variables 1, 4 and 2 match the answers in stress_option. By the usual split they select
// derivative slots 1, 1 and 2 of equations 1, 2 and 1. The lines in saved_sets must set the loop
// limits before the loop opens, and label both opens and closes that loop.
Lines stress_field_plot(bool dbl, const Lines& saved_sets, int label) {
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

// The example after the heading is commented out with C!, so the generated postpr does nothing
// until the user enables it. Its labels must not clash once enabled, which is why each loop has
// its own number. In the example, points with inrg other than 1 are written as NaN, so the file
// keeps a full grid.
Lines dummy_routine_and_postpr(bool dbl, const std::string& common) {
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

// The saved sets are passed as a session, not a string, because the number of questions about them
// can differ from test to test. An empty session skips them.
Session tabular_option(const std::string& ivar, const Session& iset, const std::string& title) {
  return Session().integer("1").integer(ivar).then(iset).title(title);
}

// Only the first of the four expressions can be chosen by the caller; the other three and the
// title are left blank to take what the generator does by default.
Session surface_option(const std::string& ivar, const Session& iset, const std::string& vlat) {
  return Session().integer("2").integer(ivar).then(iset).expressions({vlat, "", "", ""}).title("");
}

Session contour_option(const std::string& ivar, const Session& iset, const std::string& nodist,
                       const std::string& fillin) {
  return Session()
      .integer("3")
      .integer(ivar)
      .then(iset)
      .yes_no(nodist)
      .expressions({"", ""})
      .yes_no(fillin)
      .title("");
}

// Two variables are given before the saved sets, one for each component of the arrow. The no
// answers the same question that contour_option leaves to its caller.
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

// The integer s decides which answers values must hold, so the two have to be changed together.
// They come before the saved sets, unlike the blanks that follow.
Session cross_section_option(const std::string& ivar, const std::string& s, const Session& values,
                             const Session& iset) {
  return Session().integer("5").integer(ivar).integer(s).then(values).then(iset).expressions({"", ""}).title(
      "");
}

Session stress_option(const Session& iset) {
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

// The order of this list is the order in which the questions are asked, and not a matter of taste:
// the answers are consumed one after another, so a section in the wrong place would feed its
// answers to other questions. A test that replaces a section with an empty session removes its
// answers without moving the others.
Session Dialogue::session() const {
  return joined({&opening,       &precision,      &nprob,      &parameters,    &block_offers,
                 &region,        &density,        &solver,     &problem,       &equations,
                 &symmetry,      &fdiff,          &integrals,  &point_sources, &coefficients,
                 &jacobian,      &initial_values, &fixed_arcs, &free_arcs,     &output_modification,
                 &output_points, &nsave,          &menu,       &user_block,    &functions});
}

}  // namespace vasko::testing::galerkin_2d
