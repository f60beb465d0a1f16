/*
 * Builds the Fortran text that the generator is expected to write and the scripted answers that
 * make it write it. Most builders return plain lines, which the tests join with concat and pass
 * through merged before comparing; dummy_routines_and_postpr merges its own result. Where
 * precision matters, a builder takes dbl and derives library names and implicit statements from
 * it. The dialogue presets start from the default answers and replace the steps that differ, then
 * session() strings all steps together for run_complete. Expected text and answers are tied by
 * position, so a changed answer usually needs a changed expectation.
 */
#include "tests/e2e/one_d_galerkin/one_d_galerkin_text.h"

namespace vasko::testing::one_d_galerkin {

// Two lines per unknown, value then derivative, numbered by place in the list: V as the second of
// U and V gives "V  = uu8z(1, 2)" and "Vx = uu8z(2, 2)". An empty list gives no lines.
Lines values_of(const Lines& unknowns) {
  Lines lines;
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    // Two columns are enough because the generated headings set neqnmx to 99.
    const std::string index = "," + right_justified(static_cast<long long>(k) + 1, 2) + ")";
    lines.push_back("      " + unknowns[k] + "  = uu8z(1" + index);
    lines.push_back("      " + unknowns[k] + "x = uu8z(2" + index);
  }
  return lines;
}

// Precision changes nothing here but the prefix of the common blocks; even atan(1.d0) is the same
// in both.
Lines main_declarations(bool dbl) {
  const std::string common = "      common/" + library_prefix(dbl);
  // Fixed-form Fortran ends a statement line at column 72 and continues it after a mark in column
  // 6. The breaks fall exactly there, even inside a name: econ8z is cut after "econ8" and resumes
  // as "&z". Rewording such a line moves its break.
  return {
      "      dimension xgrid(nxgrid),ixarc(2),xout8z(0:nx),xcross(100),tout8z(0",
      "     &:nsave)",
      comment(" dimension xres8z(nxp8z),ures8z(neqn,nxp8z)"),
      "      allocatable iwrk8z(:),rwrk8z(:)",
      comment(" dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)"),
      "      character*40 title",
      "      logical plot,symm,fdiff,evcmpx,crankn,fixl,fixr,noupdt,adapt,econ8",
      "     &z,ncon8z,restrt,gridid",
      common + "14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
      common + "15/ evlr8z,ev0r,evli8z,ev0i,evcmpx",
      common + "16/ p8z,evr8z(50),evi8z(50)",
      common + "19/ toler(neqnmx),adapt",
      common + "20/ xd0(ndelmx),ndel,idel8z,jdel8z",
      common + "30/ econ8z,ncon8z",
      common + "42/ nxa8z,kd8z",
      common + "43/ work8z(nxp8z+3)",
      common + "46/ eps8z,cgtl8z,npmx8z,itype,near8z",
      common + "62/ amin8z(2*neqnmx),amax8z(2*neqnmx)",
      common + "75/ nx18z,xa,xb,uout(0:nx,2,neqn,0:nsave)",
      "      pi = 4.0*atan(1.d0)",
      "      nxa8z = nxp8z",
      "      nx18z = nx+1",
      "      kd8z = kdeg8z",
  };
}

// The flag value is the single thing that varies for each end; the ixarc lines are always expected
// because the generated program picks the sign when it runs. A fixed left end yields -1 and a free
// one 1, the same signs that fixed_end and free_end test in iarc8z.
Lines fixed_endpoint_lines(bool left_fixed, bool right_fixed) {
  return concat({framed(98),
                 {left_fixed ? "      FIXL = .TRUE." : "      FIXL = .FALSE.", comment(" "),
                  "      ixarc(1) = 1", "      if (fixl) ixarc(1) = -1"},
                 framed(99),
                 {right_fixed ? "      FIXR = .TRUE." : "      FIXR = .FALSE.", comment(" "),
                  "      ixarc(2) = 2", "      if (fixr) ixarc(2) = -2"}});
}

Lines workspace_and_solver(bool dbl) {
  const std::string prefix = library_prefix(dbl);
  // The order matters to the generated program: the first call takes ii8z and ir8z, which the
  // solver call passes on along with the arrays allocated in between. Columns 7 to 72 hold 66
  // characters, so the 203 of the solver call fill three lines and leave 5, "ir8z)". The third
  // line ends in a blank that counts as its 72nd column and must stay.
  return concat({
      {"      call " + prefix + "zg(nxgrid,ideg,symm,neqn,ii8z,ir8z)"},
      kWorkspaceAllocation,
      {
          comment("   *******DRAW GRID POINTS?"),
          "      PLOT = .TRUE.",
          comment("   *******call pde solver"),
          "      call " + prefix + "gx(xgrid, nxgrid, ixarc, restrt, gridid, neqn, ideg, nste",
          "     &ps, nout, t0, dt, plot, symm, fdiff, itype, nint, nbint, crankn, n",
          "     &oupdt, xout8z, uout, npts8z, tout8z, nsave, iwrk8z, ii8z, rwrk8z, ",
          "     &ir8z)",
          "      deallocate (iwrk8z,rwrk8z)",
      },
  });
}

// The count doubles as a switch: 0 means no eigenvalue problem, 1 adds the NEQN parameter, and 2
// or more also adds rho, which has to follow NEQN because it is dimensioned by it. The text stops
// inside the open "i8z.eq.0" branch, so the caller supplies the rest of that branch, its else and
// the end of the routine.
Lines pde_heading(bool dbl, int eigenvalue_equations, const std::string& common, const Lines& unknowns) {
  const std::string prefix = library_prefix(dbl);
  return concat({
      {"      subroutine pdes8z (yd8z,i8z,j8z,kint8z,x,t)", implicit_statement(dbl),
       "      parameter (neqnmx=  99)"},
      eigenvalue_equations > 0
          ? Lines{"      parameter (NEQN=" + right_justified(eigenvalue_equations, 4) + ")"}
          : Lines{},
      {"      parameter (ndelmx=  20)", comment("   un8z(1,I),un8z(2,I) hold the (rarely used) values"),
       comment("   of UI,UIx from the previous iteration or time step"),
       "      common/" + prefix + "48/un8z(2,neqnmx),uu8z(2,neqnmx)", "      common/" + prefix + "11/normx",
       "      common/" + prefix + "20/xd0(ndelmx),ndel,idel8z,jdel8z",
       dbl ? "      double precision normx,delamp(ndelmx,neqnmx)" : "      real normx,delamp(ndelmx,neqnmx)"},
      eigenvalue_equations > 1 ? Lines{"      dimension rho(neqn,neqn)"} : Lines{},
      {common},
      values_of(unknowns),
      {"                          if (i8z.eq.0) then", "      yd8z = 0.0"},
  });
}

// The default is assigned ahead of the blocks for the single unknowns, so the function has a value
// even when no block sets one. An eigenvalue problem starts from a library function instead of
// zero.
Lines initial_values_heading(bool dbl, const std::string& common, bool eigenvalue) {
  return {"      function u8z(i8z,x,t0)", implicit_statement(dbl), common,
          eigenvalue ? "      u8z = " + library_prefix(dbl) + "xx()" : "      u8z = 0.0"};
}

// Callers append one fixed_end block for each end, then the return and end lines.
Lines fixed_conditions_heading(bool dbl, const std::string& common) {
  return {"      function fb8z(i8z,iarc8z,x,t)", implicit_statement(dbl), common, "      fb8z = 0.0"};
}

Lines free_conditions_heading(bool dbl, const std::string& common, const Lines& unknowns) {
  const std::string prefix = library_prefix(dbl);
  // The statement function zero must stand before the first executable statement, so it comes
  // ahead of the assignments from values_of. The default is limited to j8z = 0, the case in which
  // free_end places the conditions; Jacobian entries are left alone.
  return concat(
      {{"      subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)", implicit_statement(dbl),
        "      parameter (neqnmx=  99)", comment("   un8z(1,I),un8z(2,I) hold the (rarely used) values"),
        comment("   of UI,UIx from the previous iteration or time step."),
        "      common/" + prefix + "48/un8z(2,neqnmx),uu8z(2,neqnmx)", "      common/" + prefix + "49/bign8z",
        common, "      zero(f8z) = bign8z*f8z"},
       values_of(unknowns),
       {"      if (j8z.eq.0) gd8z = 0.0"}});
}

// 1 is the left end and any other value gives the right end.
Lines no_fixed_conditions(int end) {
  return end == 1 ? Lines{comment("   FIXL=.FALSE., SO NO FIXED BCs AT LEFT ENDPOINT."),
                          comment("   IF FIXL CHANGED TO .TRUE., USE MODEL BELOW TO DEFINE BCs")}
                  : Lines{comment("   FIXR=.FALSE., SO NO FIXED BCs AT RIGHT ENDPOINT."),
                          comment("   IF FIXR CHANGED TO .TRUE., USE MODEL BELOW TO DEFINE BCs")};
}

// The flags read the opposite way from no_fixed_conditions: a fixed end is the one without free
// conditions.
Lines no_free_conditions(int end) {
  return end == 1 ? Lines{comment("   FIXL=.TRUE., SO NO FREE BCs AT LEFT ENDPOINT."),
                          comment("   IF FIXL CHANGED TO .FALSE., USE MODEL BELOW TO DEFINE BCs")}
                  : Lines{comment("   FIXR=.TRUE., SO NO FREE BCs AT RIGHT ENDPOINT."),
                          comment("   IF FIXR CHANGED TO .FALSE., USE MODEL BELOW TO DEFINE BCs")};
}

// A positive arc number marks a free end. Conditions go under j8z = 0 and Jacobian entries under
// the else, which is written even when entries is empty, as for a linear problem.
Lines free_end(int end, const Lines& explanation, const Lines& conditions, const Lines& entries) {
  return concat({{"                if (iarc8z.eq." + std::to_string(end) + ") then"},
                 explanation,
                 {"                          if (j8z.eq.0) then"},
                 conditions,
                 {"                          else"},
                 entries,
                 {"                          endif", "                endif"}});
}

// The minus sign is part of the text, so end 1 gives "iarc8z.eq.-1". There is no j8z split because
// fb8z has no such argument.
Lines fixed_end(int end, const Lines& explanation, const Lines& conditions) {
  return concat({{"                if (iarc8z.eq.-" + std::to_string(end) + ") then"},
                 explanation,
                 conditions,
                 {"                endif"}});
}

Lines output_modification_heading(bool dbl, const std::string& common, const Lines& unknowns) {
  const std::string prefix = library_prefix(dbl);
  Lines lines = {"      subroutine pmod8z(x,t,a)",
                 implicit_statement(dbl),
                 "      parameter (neqnmx=  99)",
                 "      common/" + prefix + "48/un8z(2,neqnmx),uu8z(2,neqnmx)",
                 "      common/" + prefix + "68/upr8z(2,neqnmx),uab8z(2,neqnmx)",
                 "      common/" + prefix + "9/uprint(neqnmx),aprint(neqnmx),bpr8z(neqnmx)",
                 "      common/" + prefix + "14/sint(20),bint(20),slim8z(20),blim8z(20)",
                 common};
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const std::string index = right_justified(static_cast<long long>(k) + 1, 2);
    // The third line is why values_of is not used here. Its subscript is padded but the number in
    // the name is not: the first unknown gives "a1 = upr8z(2, 1)", the tenth "a10 = upr8z(2,10)".
    lines.insert(lines.end(), {"      " + unknowns[k] + "  = uu8z(1," + index + ")",
                               "      " + unknowns[k] + "x = uu8z(2," + index + ")",
                               "      a" + std::to_string(k + 1) + " = upr8z(2," + index + ")"});
  }
  return lines;
}

Lines dummy_routines_and_postpr(bool dbl, const std::string& common) {
  return merged(concat({
      dummy_routines(implicit_statement(dbl),
                     {"function axis8z(i8z,x,y,z,ical8z)", "subroutine tran8z(p,q,x,y)",
                      "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", "subroutine dis8z(x,y,ktri,triden,shape)"}),
      one_d_postprocessor(dbl, common,
                          {"UOUT(I,IDER,IEQ,L) = U_IEQ, if IDER=1", "                     A_IEQ, if IDER=2"},
                          "mtdp1dg"),
  }));
}

DriverRun run_complete(const DriverSandbox& sandbox, const GalerkinDialogue& dialogue) {
  // The qualified name selects the shared function that takes a Session.
  return vasko::testing::run_complete(sandbox, dialogue.session());
}

Lines offered_blocks(const std::string& console) {
  Lines subjects;
  const std::string head = "   used in the definition of ";
  for (const std::string& line : split_lines(console)) {
    // Searching backwards from position 0 can match at the line start alone, so this is a prefix
    // test. The line "   used in the definition of the integrals?" yields "the integrals?",
    // question mark included; repeated subjects are kept.
    if (line.rfind(head, 0) == 0) subjects.push_back(line.substr(head.size()));
  }
  return subjects;
}

Session GalerkinDialogue::session() const {
  // Answers are matched to questions by position, so one misplaced or missing step shifts
  // everything after it. A step added to the struct must be listed here too, or its answers are
  // never typed. Steps left empty, such as jacobian in a linear problem, add nothing.
  return joined({&opening,
                 &precision,
                 &nprob,
                 &parameters,
                 &block_offers,
                 &grid,
                 &degree,
                 &problem,
                 &equations,
                 &symmetry,
                 &fdiff,
                 &integrals,
                 &sources,
                 &coefficients,
                 &jacobian,
                 &initial_values,
                 &endpoints,
                 &fixed_conditions,
                 &free_conditions,
                 &output_modification,
                 &output_points,
                 &nsave,
                 &menu,
                 &user_block,
                 &functions});
}

GalerkinDialogue nonlinear_two_equations() {
  GalerkinDialogue d;
  d.precision = Session().yes_no("y");
  // "n" makes the problem nonlinear, which brings one more question here, left blank, and the
  // fdiff and jacobian steps that the linear default leaves empty.
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.fdiff = Session().yes_no("n");
  // In order F1, A1, F2, A2; the Jacobian answers below are their derivatives.
  d.coefficients = Session().yes_no("n").expressions({"Ux*V", "Ux", "U*V", "Vx"});
  // F1.U, F1.Ux, A1.U, A1.Ux, F1.V, F1.Vx, A1.V, A1.Vx, then equation 2.
  d.jacobian =
      Session().expressions({"", "V", "", "1.0", "Ux", "", "", "", "V", "", "", "", "U", "", "", "1.0"});
  d.initial_values = Session().expressions({"1.0", ""}).yes_no("y").yes_no("n");  // U0, V0, restart, GRIDID
  d.endpoints = Session().yes_no("n").yes_no("n");
  // Emptied because no end is fixed, so the default answer would be read by a later question.
  d.fixed_conditions = Session();
  // GB1, GB2 and GB1.U, GB1.Ux, GB1.V, GB1.Vx, GB2.U, ... at each end.
  d.free_conditions = Session().pause().expressions({"U", "V-1.0", "1.0", "", "", "", "", "", "1.0", ""});
  // The right end starts with a pause of its own.
  d.free_conditions.pause().expressions({"", "", "", "", "", "", "", "", "", ""});
  d.output_modification = Session().expressions({"", "", "", ""});
  d.menu = Session().integer("1").integer("4").title("").integer("0");
  return d;
}

GalerkinDialogue time_dependent_with_point_sources() {
  GalerkinDialogue d;
  // Accepting the offers adds a yes/no answer to later steps, for example ahead of the conditions
  // at each fixed end. All are declined except the one for the amplitudes.
  d.block_offers = Session().yes_no("y");
  d.degree = Session().integer("3");
  d.problem = Session().time_dependent_problem({.linear = true, .nsteps = "10"});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.symmetry = Session().yes_no("y");
  d.integrals =
      Session().integer("1").yes_no("n").expression("U+V").integer("1").yes_no("n").expression("Ux");
  d.sources = Session().yes_no("y").integer("2").expressions({"0.25", "0.75"});
  // The source number runs fastest: 1.0 and W8 belong to equation 1, 3.0 and 4.0 to equation 2. W8
  // is usable because the block before them assigns it.
  d.sources.yes_no("y").fortran_block({"      W8 = 2.0"}).expressions({"1.0", "W8", "3.0", "4.0"});
  // C(1,1), C(1,2), F1, A1, then equation 2.
  d.coefficients = Session().yes_no("n").expressions({"1.0", "", "", "Ux", "", "1.0", "U-V", "Vx"});
  // The last "n" declines the restart, and no GRIDID answer follows it.
  d.initial_values = Session().yes_no("n").expressions({"sin(pi*x)", ""}).yes_no("n");
  d.endpoints = Session().yes_no("y").yes_no("y");
  d.fixed_conditions = Session().yes_no("n").expressions({"0.0", "1.0"}).yes_no("n").expressions({"", ""});
  d.free_conditions = Session();
  // After the declined offer come U and A of each unknown, so "U+V" replaces the second U.
  d.output_modification = Session().yes_no("n").expressions({"", "", "U+V", ""});
  d.nsave = Session().integer("5");
  return d;
}

}  // namespace vasko::testing::one_d_galerkin
