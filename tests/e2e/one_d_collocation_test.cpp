// The one-dimensional collocation generator, run end to end: the built driver
// answers a console script and the generated "main.f", "echo.out" and the
// console transcript are compared with the texts the dialogue must produce.
// Every generated program is compiled (syntax only).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

// ---- Expected text of this generator --------------------------------------------

const std::string kCommon = "      common/parm8z/ pi";

// The value of unknown `k` and its first and second derivatives, as the
// subprograms read them; the boundary routine reads the first two only.
Lines unknown_values(const std::string& name, int k) {
  // The second subscript takes two columns: k = 1 gives ", 1)" and k = 10 gives ",10)". An
  // unpadded number would differ from the program for the first nine unknowns.
  const std::string index = "," + right_justified(k, 2) + ")";
  // The first subscript of uu8z selects the value (1), the first derivative (2) or the second
  // derivative (3). The blanks before the equals signs shrink as the suffix grows, which keeps the
  // signs in one column; they are part of the compared text.
  return {"      " + name + "  = uu8z(1" + index, "      " + name + "x = uu8z(2" + index,
          "      " + name + "xx= uu8z(3" + index};
}

// The per_unknown argument must lie between 0 and 3, because unknown_values returns three lines
// and a larger count would step past their end. The unknowns are numbered from 1 in the order of
// the list, so that order must match the order in which the names were answered.
Lines values_of(const Lines& unknowns, std::size_t per_unknown) {
  Lines lines;
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const Lines values = unknown_values(unknowns[k], static_cast<int>(k) + 1);
    // The lines are taken from the front, so a count of 2 drops the second derivative and keeps
    // the value and the first derivative. The cast gives the iterator offset its signed type.
    lines.insert(lines.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(per_unknown));
  }
  return lines;
}

// pdes8z from its heading to "yd8z = 0.0"; an eigenvalue problem declares
// NEQN, and RHO as an array when there are several equations.
Lines pde_heading(bool dbl, int eigenvalue_equations, const std::string& common, const Lines& unknowns) {
  // The prefix is four characters in both precisions: "dtdp" in double and " tdp" with a leading
  // blank in single. That blank explains the gap in names such as "common / tdp4x/", and it must
  // not be trimmed.
  const std::string prefix = library_prefix(dbl);
  // With eigenvalue_equations = 0 neither NEQN nor RHO is declared, with 1 only NEQN, and from 2
  // on also the array rho(neqn,neqn). The text stops inside the open i8z = 0 branch: the caller
  // adds the integrals, then the else line, then the coefficients. The result is not merged, so
  // the caller has to do that for the whole unit.
  return concat({
      {"      subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)", implicit_statement(dbl),
       "      parameter (neqnmx=  99)"},
      eigenvalue_equations > 0
          ? Lines{"      parameter (NEQN=" + right_justified(eigenvalue_equations, 4) + ")"}
          : Lines{},
      {comment("   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values"),
       comment("   of UI,UIx,UIxx from the previous iteration or time step"),
       "      common /" + prefix + "4x/un8z(3,neqnmx)", "      common /" + prefix + "11/normx",
       dbl ? "      double precision normx,uu8z(3,neqnmx)" : "      real normx,uu8z(3,neqnmx)"},
      eigenvalue_equations > 1 ? Lines{"      dimension rho(neqn,neqn)"} : Lines{},
      {common},
      values_of(unknowns, 3),
      {"                          if (i8z.eq.0) then", "      yd8z = 0.0"},
  });
}

// gb8z from its heading to the default "gd8z = 0.0".
Lines boundary_heading(bool dbl, const std::string& common, const Lines& unknowns) {
  const std::string prefix = library_prefix(dbl);
  // Two values per unknown are listed, so a boundary condition can refer to U and Ux but not to
  // Uxx. The variable called none takes the type of the run's precision and is set from the
  // library before the unknowns are read. The last line gives gd8z a default of zero for the j8z =
  // 0 case.
  return concat({
      {"      subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)", implicit_statement(dbl),
       "      parameter (neqnmx=  99)", "      dimension uu8z(3,neqnmx)",
       comment("   un8z(1,I),un8z(2,I) hold the (rarely used) values"),
       comment("   of UI,UIx from the previous iteration or time step"),
       "      common /" + prefix + "4x/ un8z(3,neqnmx)",
       dbl ? "      double precision none" : "      real none", common, "      none = " + prefix + "lx(2)"},
      values_of(unknowns, 2),
      {"      if (j8z.eq.0) gd8z = 0.0"},
  });
}

// pmod8z from its heading to the values of the unknowns.
Lines output_modification_heading(bool dbl, const std::string& common, const Lines& unknowns) {
  // The heading stops before the DEFINE comment because a message and, if one was accepted, a
  // FORTRAN block come in between. Callers add these parts themselves and then the return and end
  // lines.
  return concat({
      {"      subroutine pmod8z(x,t,uu8z,uprint,uxprint)", implicit_statement(dbl),
       "      dimension uu8z(3,*),uprint(*),uxprint(*)",
       "      common/" + library_prefix(dbl) + "14/sint(20),bint(20),slim8z(20),blim8z(20)", common},
      values_of(unknowns, 3),
  });
}

// The whole of u8z, merged: the default initial value (the library's for an
// eigenvalue problem), message `message` and the definitions.
Lines initial_values_unit(bool dbl, const std::string& common, bool eigenvalue, int message,
                          const Lines& definitions) {
  // For an eigenvalue problem the start value comes from a library function, written " tdpxx()" in
  // single and "dtdpxx()" in double precision. The other kinds start from 0.0.
  const std::string value = eigenvalue ? library_prefix(dbl) + "xx()" : "0.0";
  // Unlike the heading helpers, this one returns a finished unit that is already merged, so it can
  // be compared with program_unit as it stands. The default assignment precedes the definitions,
  // which lets a definition override it.
  return merged(
      concat({{"      function u8z(i8z,x,t0)", implicit_statement(dbl), common, "      u8z = " + value},
              framed(message),
              definitions,
              {"      return", "      end"}}));
}

// NINT = 0 and NBINT = 0 in a two-equation pdes8z: the copied messages and
// the commented-out first definitions.
Lines default_integrals_for_two_equations() {
  // With both counts at zero the messages for two equations are still copied, each followed by a
  // first definition that is commented out. The index is 1 for the integral and -1 for the
  // boundary integral, the same numbering that real definitions use.
  return concat({framed(139), no_integral("INTEGRAL1", 1), framed(143), no_integral("BND. INTEGRAL1", -1)});
}

// The dummy routines and the postprocessor template, in the run's precision.
Lines dummy_routines_and_postpr(bool dbl, const std::string& common) {
  // The implicit statement of the run's precision is passed in for the five dummy routines, and
  // the postprocessor template takes the precision and the common line as well. The result is
  // merged already, and the tests expect it at the very end of main.f when no user block or
  // functions follow.
  return merged(concat({
      dummy_routines(implicit_statement(dbl),
                     {"subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", "subroutine dis8z(x,y,ktri,triden,shape)",
                      "function fb8z(i8z,iarc8z,ktri,s,x,y,t)", "function axis8z(i8z,x,y,z,ical8z)",
                      "subroutine tran8z(itrans,x,y,z)"}),
      one_d_postprocessor(
          dbl, common, {"UOUT(I,IDER,IEQ,L) = U_IEQ,  if IDER=1", "                     Ux_IEQ, if IDER=2"},
          "mtdp1dc"),
  }));
}

// A table of unknown IVAR at every second saved set, as the output menu
// writes it; the title line only when a title is given.
Lines table_of_every_second_set(bool dbl, int ivar, const std::string& title) {
  const std::string prefix = library_prefix(dbl);
  // IVAR numbers value and derivative in pairs: 1 is U1, 2 is U1x, 3 is U2. The generated lines
  // undo this. For IVAR = 20, mod(19,2)+1 = 2 selects the derivative and 19/2+1 = 10 the unknown.
  // The loop label is fixed at 78756, so the helper fits only the first output of a menu session;
  // later ones get higher labels.
  return concat({
      {"      IVAR = " + right_justified(ivar, 10), "      ivara8z = mod(ivar-1,2)+1",
       "      ivarb8z = (ivar-1)/2+1"},
      framed(123),
      {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"},
      assignment("ISINC =", "2"),
      framed(59),
      {"      TITLE = ' ' "},
      title.empty() ? Lines{} : Lines{"      TITLE = '" + pad(title, 40) + "'"},
      {"      call " + prefix + "rx(tout8z,nsave,iset1,iset2,isinc)", "      do 78756 is8z=iset1,iset2,isinc",
       "      call " + prefix + "1d(xout8z,uout(0,ivara8z,ivarb8z,is8z),npts8z,title,tout8", "     &z(is8z))",
       "78756 continue"},
  });
}

// The answers of one dialogue, grouped by the steps that ask them, in the
// order the generator asks them. The defaults make a linear steady-state
// problem in one unknown U in single precision.
struct OneDDialogue {
  // The three answers pass the first question and choose one dimension and the collocation method.
  // Tests with GUI markers put a script switch in front of the same three answers.
  Session opening = Session().yes_no("n").integer("1").integer("2");
  Session precision = Session().yes_no("n");
  // A blank answer keeps NPROB = 1, so the problem loop runs once.
  Session nprob = Session().expression("");
  Session parameters = Session().parameter_name("");
  // Even with a no, one block offer remains, the one before the coefficients, which is why that
  // group starts with a yes/no answer. A yes adds offers for integrals with a count above zero,
  // for the initial values, for each end point and for the output variables. Those groups must
  // then be given their extra answers too.
  Session block_offers = Session().yes_no("n");
  // NXGRID comes first and then as many points as it says. With 2 there are only the end points,
  // which cannot be blank; points between them can.
  Session grid = Session().integer("2").expression("0.0").expression("1.0");
  // The 1 selects a steady-state problem and the yes makes it linear. A nonlinear one also needs
  // an answer for NSTEPS, where a blank keeps 15, and an answer in the fdiff group.
  Session problem = Session().integer("1").yes_no("y");
  Session equations = Session().integer("1").unknown_name("U");
  // Empty by default because a linear problem is not asked. A nonlinear problem needs a yes for
  // finite differences, or a no together with the jacobian group filled in.
  Session fdiff;
  Session integrals = Session().integer("0").integer("0");
  // After the block offer comes one F for each equation. A time-dependent problem puts a row of C
  // entries before each F, and an eigenvalue problem puts a row of RHO after it.
  Session coefficients = Session().yes_no("n").expression("Uxx");
  // Filled in when finite differences are declined. The entries go equation by equation, and
  // within one by unknown: U, Ux, Uxx, then V, Vx, Vxx. Two equations thus need 2 * 2 * 3 = 12
  // answers.
  Session jacobian;
  // A linear steady-state problem asks nothing here. The other kinds ask one value per unknown and
  // then restart, and a time-dependent problem asks LSQFIT between the two. A yes to restart adds
  // an answer for GRIDID.
  Session initial_values;
  Session periodicity = Session().integer("0");
  // One condition per unknown at the left end, then the same at the right end. With an analytic
  // Jacobian, each end point also takes the entries of its conditions before the next end point
  // begins; with periodic conditions the group must be empty.
  Session boundary = Session().expressions({"U", "U"});
  Session output_modification = Session().expressions({"", ""});
  // A positive count is followed by XA and XB. A count of zero or below replaces those two answers
  // by a FORTRAN block.
  Session output_points = Session().integer("10").expressions({"", ""});
  // Asked for time-dependent problems; in the other kinds the program sets NSAVE = 1 without a
  // question.
  Session nsave;
  Session menu = Session().integer("0");
  Session user_block = Session().yes_no("n");
  Session functions = Session().yes_no("n");

  Session session() const {
    // The addresses must be listed in the order of the prompts, since the joined session is one
    // flat sequence of answers. A group left empty adds nothing to it. A new member has no effect
    // until it is put in this list at the place where the generator asks for it.
    return joined({&opening,        &precision,   &nprob,    &parameters,          &block_offers,  &grid,
                   &problem,        &equations,   &fdiff,    &integrals,           &coefficients,  &jacobian,
                   &initial_values, &periodicity, &boundary, &output_modification, &output_points, &nsave,
                   &menu,           &user_block,  &functions});
  }
};

// A typed run that must end normally with a program that compiles and
// exactly the dialogue's answers in echo.out.
DriverRun run_complete(const DriverSandbox& sandbox, const OneDDialogue& dialogue) {
  // The inner call selects the overload that takes a Session, so this function does not call
  // itself.
  return run_complete(sandbox, dialogue.session());
}

// ---------------------------------------------------------------------------
// A whole program, line by line.

TEST(OneDCollocation, SteadyLinearSinglePrecisionWritesTheWholeProgram) {
  // Short texts stand in the catalog, with $$1 as the place where the name of the unknown goes.
  // Message 150 therefore reads PDE FOR U in the expected text, and message 170 OUTPUT OF U.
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
  // The answers are spelled out here without OneDDialogue, so a change to the defaults of that
  // struct cannot alter this test. Each statement must stay in place, as the driver matches
  // answers to prompts by position.
  Session s;
  s.yes_no("n").integer("1").integer("2");                        // no variant, one dimension, collocation
  s.yes_no("n");                                                  // single precision
  s.expression("");                                               // NPROB keeps its default
  s.parameter_name("BETA").expression("0.5").parameter_name("");  // one global parameter
  s.yes_no("n");                                                  // no optional FORTRAN blocks
  s.integer("2").expression("0.0").expression("1.0");             // NXGRID = 2: only the two end points
  s.integer("1").yes_no("y");                                     // steady-state, linear
  s.integer("1").unknown_name("U");                               // one unknown
  s.integer("0").integer("0");                                    // NINT, NBINT
  s.yes_no("n").expression("Uxx+1.0");                            // no block before the coefficients; F
  s.integer("0");                                                 // IPERDC
  s.expression("U").expression("U-1.0");                          // G at both end points
  s.expression("").expression("");                                // UPRINT(1), UXPRINT(1) kept
  s.integer("10").expression("").expression("");                  // output points, XA and XB kept
  s.integer("1").integer("1").title("U PROFILE");                 // tabular output of U
  s.integer("0");                                                 // end of the output menu
  s.yes_no("n").yes_no("n");                                      // no user block, no user functions
  const DriverRun run = run_complete(sandbox, s);

  // Both names in the common line are followed by what the format needs: pi by a comma, and BETA
  // by two blanks that fill it up to six columns.
  const std::string common = "      common/parm8z/ pi,BETA  ";
  // The list follows the generated file from top to bottom. The declarations are in plain form and
  // end with the common line; the main program and the subprograms are merged; the dummy routines
  // arrive merged from their helper. Questions that a linear steady-state problem skips still
  // leave their defaults here, such as lsqfit = .false., RESTRT = .FALSE. and a u8z that returns
  // 0.0.
  const Lines expected = concat({
      kBanner,
      {comment("*** 1D PROBLEM SOLVED (COLLOCATION METHOD) ***")},
      framed("PRECISION?"),
      {implicit_statement(false), "      parameter (neqnmx=  99)"},
      framed("NXGRID = number of X-grid lines"),
      {pad("      PARAMETER (NXGRID = 2)", 38)},
      framed("NUMBER OF EQUATIONS"),
      {pad("      PARAMETER (NEQN = 1)", 38)},
      kWorkArrayParameters,
      {"      PARAMETER (NXP8Z=1001,KDEG8Z=1)"},
      framed("OUTPUT POINTS"),
      {"      PARAMETER (NX =         10)", "      PARAMETER (NSAVE = 1)", common},
      // The main program.
      merged(concat({
          {
              "      dimension xgrid(nxgrid),xout8z(0:nx),xcross(100),tout8z(0:nsave)",
              comment(" dimension xres8z(nxp8z),ures8z(neqn,nxp8z)"),
              "      allocatable iwrk8z(:),rwrk8z(:)",
              comment(" dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)"),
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
          {"      call  tdpwx(xgrid,nxgrid,0)", comment("   XGRID DEFINED")},
          assignment("XGRID(1) =", "0.0"),
          assignment("XGRID(NXGRID) =", "1.0"),
          {"      call  tdpwx(xgrid,nxgrid,1)"},
          kSteadyStateHead,
          kLinearSteadyState,
          {
              "      FDIFF = .FALSE.",
              "      NINT =          0",
              "      NBINT =          0",
              "      lsqfit = .false.",
              "      RESTRT = .FALSE.",
              "      GRIDID = .TRUE.",
              "      IPERDC =          0",
          },
          one_d_output_points(false),
          {
              comment("   SOLUTION SAVED EVERY NOUT ITERATIONS"),
              "      NOUT = NSTEPS",
              "      call  tdp1q(nxgrid,neqn,ii8z,ir8z)",
          },
          kWorkspaceAllocation,
          {
              comment("   *******DRAW GRID POINTS?"),
              "      PLOT = .TRUE.",
              comment("   *******call pde solver"),
              "      call  tdp1x(xgrid, nxgrid, neqn, nint, nbint, xout8z, uout, tout8z",
              "     &, iperdc, plot, lsqfit, fdiff, npts8z, t0, dt, nsteps, nout, nsave",
              "     &, crankn, noupdt, itype, linear, rwrk8z, ir8z, iwrk8z, ii8z, restr",
              "     &t, gridid)",
              "      deallocate (iwrk8z,rwrk8z)",
          },
          one_d_restart_hints_and_postprocessor_call(false),
          {
              comment("   *******TABULAR OUTPUT"),
          },
          framed("OUTPUT OF U"),
          one_d_table_of_the_saved_set(false, 1, "U PROFILE"),
          kMainProgramEnd,
      })),
      // The subprograms.
      merged(concat({
          {"       ", "       "},
          pde_heading(false, 0, common, {"U"}),
          no_integral("INTEGRAL1", 1),
          no_integral("BND. INTEGRAL1", -1),
          {"                          else"},
          framed("PDE FOR U"),
          pde_coefficient_branches(coefficient("F", "i8z", 1, "yd8z", "Uxx+1.0"), {}),
          {"       ", "       ", "      function u8z(i8z,x,t0)", implicit_statement(false), common,
           "      u8z = 0.0", "      return", "      end", "       ", "       "},
          boundary_heading(false, common, {"U"}),
          {"            if (ifac8z.eq. 1) then"},
          framed("LEFT END"),
          {"                          if (j8z.eq.0) then"},
          coefficient("G", "i8z", 1, "gd8z", "U"),
          {"                          else", "                          endif", "            endif",
           "            if (ifac8z.eq. 2) then"},
          framed("RIGHT END"),
          {"                          if (j8z.eq.0) then"},
          coefficient("G", "i8z", 1, "gd8z", "U-1.0"),
          {"                          else", "                          endif", "            endif",
           "      return", "      end", "       ", "       "},
          output_modification_heading(false, common, {"U"}),
          {comment("   DEFINE UPRINT(*),UXPRINT(*) HERE:"), "      return", "      end"},
      })),
      dummy_routines_and_postpr(false, common),
  });
  // Equality over the whole file catches extra and reordered lines, which the block searches of
  // the other tests let through.
  EXPECT_TRUE(same_text(run.main_f, expected));

  // The transcript holds the prompts in order, together with what a blank answer would do at each
  // of them. IVAR ranges from 1 to 2 because one unknown offers its value and its first
  // derivative, and the menu stops at 2 because surface plots are offered to time-dependent
  // problems.
  EXPECT_TRUE(same_text(
      run.console, concat({
                       {kYesNo, integer_prompt("in the range 0 to 3"), integer_prompt("in the range 1 to 2")},
                       {shown("PRECISION?"), kYesNo},
                       expression_question("NPROB", Blank::kDefault),
                       {kParameterNameQuestion, "  BETA   =", kExpressionBar, kParameterNameQuestion},
                       {kYesNo},
                       {shown("X GRID")},
                       integer_question("NXGRID", "in the range 2 to +INFINITY"),
                       expression_question("XGRID(1)", Blank::kRefused),
                       expression_question("XGRID(NXGRID)", Blank::kRefused),
                       {shown("PROBLEM KIND?"), integer_prompt("in the range 1 to 3"), kYesNo},
                       {shown("NUMBER OF EQUATIONS")},
                       integer_question("NEQN", "in the range 1 to 99"),
                       {shown("NAMES OF THE UNKNOWNS"), " U1 ="},
                       integer_question("NINT", "in the range 0 to 20"),
                       integer_question("NBINT", "in the range 0 to 20"),
                       {shown("PDE FOR U")},
                       block_offer("these coefficients"),
                       coefficient_question("F", Blank::kRefused),
                       integer_question("IPERDC", "in the range 0 to 1"),
                       {shown("LEFT END")},
                       coefficient_question("G", Blank::kRefused),
                       {shown("RIGHT END")},
                       coefficient_question("G", Blank::kRefused),
                       {"      Replace U for postprocessing?"},
                       element_question("UPRINT(1) =", Blank::kDefault),
                       {"      Replace Ux for postprocessing?"},
                       element_question("UXPRINT(1) =", Blank::kDefault),
                       {shown("OUTPUT POINTS"), integer_prompt("")},
                       expression_question("XA", Blank::kDefault),
                       expression_question("XB", Blank::kDefault),
                       {integer_prompt("in the range 0 to 2"), shown("OUTPUT OF U")},
                       integer_question("IVAR", "in the range 1 to 2"),
                       title_question("TITLE", Blank::kDefault),
                       {integer_prompt("in the range 0 to 2")},
                       {kYesNo, kYesNo},
                   })));
}

// ---------------------------------------------------------------------------
// Steady-state problems.

// The boundary conditions at end point `e` of two unknowns U and V: G1 and G2,
// then their Jacobian entries with respect to U, Ux, V and Vx.
Lines end_point(int e, const Lines& conditions, const Lines& entries, const Lines& before_conditions = {}) {
  // End point 1 uses message 164 and end point 2 message 165, hence 163 + e. The conditions list
  // must hold two texts and entries eight: U, Ux, V, Vx for G1 and then the same for G2. The
  // Jacobian column is 3 * (unknown - 1) + derivative, so V is 4 and Vx is 5; columns 3 and 6
  // would be the second derivatives and are left out. The optional before_conditions lines go
  // ahead of G1 inside the j8z = 0 branch.
  return concat({
      {"            if (ifac8z.eq. " + std::to_string(e) + ") then"},
      framed(163 + e),
      {"                          if (j8z.eq.0) then"},
      before_conditions,
      coefficient("G1", "i8z", 1, "gd8z", conditions[0]),
      coefficient("G2", "i8z", 2, "gd8z", conditions[1]),
      {"                          else"},
      jacobian_entries("G", 2, {{"U", 1}, {"Ux", 2}, {"V", 4}, {"Vx", 5}}, "gd8z", entries),
      {"                          endif", "            endif"},
  });
}

// Two equations with an analytic Jacobian. The coupling terms in F1 and F2 give nonzero entries
// off the diagonal, so swapping unknowns or equations would show in the expected text.
TEST(OneDCollocation, SteadyNonlinearWithoutFiniteDifferencesAsksEveryJacobianEntry) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  // NXGRID 1 and a blank XGRID(1) are refused.
  d.grid = Session().integer("1").integer("3").expressions({"", "0.0", "0.5", "1.0"});
  // The no makes the problem nonlinear, which brings one further question, NSTEPS; the blank keeps
  // its default.
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // Declining finite differences is what makes the generator ask the Jacobian entries of both the
  // equations and the boundary conditions. The two groups below are longer for that reason.
  d.fdiff = Session().yes_no("n");
  d.coefficients = Session().yes_no("n").expressions({"Uxx-V", "Vxx+U*V"});
  // F1.U F1.Ux F1.Uxx F1.V F1.Vx F1.Vxx, then the same for F2.
  d.jacobian = Session().expressions({"", "", "1.0", "-1.0", "", "", "V", "", "", "U", "", "1.0"});
  // A blank for U0, 1.0 for V0, and no restart. A steady-state problem is not asked about least
  // squares, so no answer for LSQFIT stands between the values and the restart answer.
  d.initial_values = Session().expressions({"", "1.0"}).yes_no("n");
  // G1, G2, then G1.U G1.Ux G1.V G1.Vx G2.U G2.Ux G2.V G2.Vx, per end point.
  d.boundary = Session().expressions(
      {"U", "V", "1.0", "", "", "", "", "", "1.0", "", "Ux", "Vx-1.0", "", "1.0", "", "", "", "", "", "1.0"});
  // The answers go UPRINT(1), UXPRINT(1), UPRINT(2), UXPRINT(2). The third one therefore replaces
  // V, not Ux, and the test of pmod8z below expects UPRINT(2).
  d.output_modification = Session().expressions({"", "", "U+V", ""});
  d.output_points = Session().integer("20").expressions({"", ""});
  const DriverRun run = run_complete(sandbox, d);

  // The entries are the derivatives of the two equations. F1 = Uxx-V gives 1.0 for Uxx and -1.0
  // for V; F2 = Vxx+U*V gives V for U, U for V and 1.0 for Vxx. Blank entries are passed on as
  // well, because jacobian_entries needs all twelve positions to number them correctly.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)"),
      merged(concat({
          pde_heading(true, 0, kCommon, {"U", "V"}),
          default_integrals_for_two_equations(),
          {"                          else"},
          framed(151),
          pde_coefficient_branches(
              concat({coefficient("F1", "i8z", 1, "yd8z", "Uxx-V"),
                      coefficient("F2", "i8z", 2, "yd8z", "Vxx+U*V")}),
              jacobian_entries("F", 2, {{"U", 1}, {"Ux", 2}, {"Uxx", 3}, {"V", 4}, {"Vx", 5}, {"Vxx", 6}},
                               "yd8z", {"", "", "1.0", "-1.0", "", "", "V", "", "", "U", "", "1.0"})),
      }))));

  // Message 95 belongs to the nonlinear steady-state case; time-dependent problems get 96 and
  // eigenvalue problems 94. A blank U0 is still written as a definition.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         initial_values_unit(true, kCommon, false, 95,
                                             concat({coefficient("U0", "i8z", 1, "u8z", ""),
                                                     coefficient("V0", "i8z", 2, "u8z", "1.0")}))));

  // At the left end G1 = U and G2 = V, so the ones stand at G1.U and G2.V, positions 1 and 7 of
  // the eight entries. At the right end the conditions use derivatives, which moves them to G1.Ux
  // and G2.Vx, positions 2 and 8. Message 161 is written once, before both end points.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)"),
                         merged(concat({
                             boundary_heading(true, kCommon, {"U", "V"}),
                             framed(161),
                             end_point(1, {"U", "V"}, {"1.0", "", "", "", "", "", "1.0", ""}),
                             end_point(2, {"Ux", "Vx-1.0"}, {"", "1.0", "", "", "", "", "", "1.0"}),
                             {"      return", "      end"},
                         }))));

  // One of the four answers is not blank, so one assignment is expected. The whole unit is
  // compared, which proves that the three blanks wrote nothing.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine pmod8z(x,t,uu8z,uprint,uxprint)"),
                         merged(concat({
                             output_modification_heading(true, kCommon, {"U", "V"}),
                             framed(167),
                             {comment("   DEFINE UPRINT(*),UXPRINT(*) HERE:")},
                             element("UPRINT(2) =", "U+V"),
                             {"      return", "      end"},
                         }))));

  // The section covers everything from the first grid call to IPERDC. The middle point is written
  // with element() and the end points with assignment(), between the library call with 0 and the
  // one with 1. The GRIDID comment appears because restart was offered and declined.
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, "      call dtdpwx(xgrid,nxgrid,0)", "      IPERDC =          0"),
                 merged(concat({
                     {"      call dtdpwx(xgrid,nxgrid,0)", comment("   XGRID DEFINED")},
                     assignment("XGRID(1) =", "0.0"),
                     element("XGRID(2) =", "0.5"),
                     assignment("XGRID(NXGRID) =", "1.0"),
                     {"      call dtdpwx(xgrid,nxgrid,1)"},
                     nonlinear_steady_problem_with_jacobian(),
                     integral_counts(0, 0),
                     {"      lsqfit = .false."},
                     framed(48),
                     {
                         "      RESTRT = .FALSE.",
                         comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                         "      GRIDID = .TRUE.",
                     },
                     framed(159),
                     {"      IPERDC =          0"},
                 }))));

  // The menu is left at once: the postprocessor call is followed by the
  // end of the problem loop.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      deallocate (iwrk8z,rwrk8z)", "      end"),
                         merged(concat({{
                                            "      deallocate (iwrk8z,rwrk8z)",
                                            comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                            "C      IF (.NOT.NCON8Z) GO TO 78755",
                                        },
                                        one_d_restart_hints_and_postprocessor_call(true),
                                        kMainProgramEnd}))));
  EXPECT_TRUE(contains_block(run.main_f,
                             merged({"      common/dtdp14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)"})));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      call dtdp1q(nxgrid,neqn,ii8z,ir8z)"})));

  EXPECT_TRUE(contains_block(run.console, {shown(27), kYesNo}));
  // The refused NXGRID and the refused blank XGRID(1) each repeat their question. The second grid
  // point accepts a blank, shown by Blank::kDefault, although this run gives 0.5 there.
  EXPECT_TRUE(
      contains_block(run.console, concat({{"  NXGRID =", integer_prompt("in the range 2 to +INFINITY"),
                                           refused_integer("in the range 2 to +INFINITY")},
                                          expression_question("XGRID(1)", Blank::kRefused),
                                          {kRefusedBlankExpression},
                                          element_question("XGRID(2) =", Blank::kDefault)})));
  // The user block and the functions are declined, so the postprocessor template must be the last
  // text in the file.
  EXPECT_TRUE(ends_with_lines(split_lines(run.main_f), dummy_routines_and_postpr(true, kCommon)));
  // F1 and F2 are both asked before the first Jacobian entry. The questions do not alternate
  // between an equation and its derivatives.
  EXPECT_TRUE(contains_block(
      run.console, concat({coefficient_question("F1", Blank::kRefused),
                           coefficient_question("F2", Blank::kRefused), jacobian_question("F1", "U")})));
  EXPECT_TRUE(contains_block(run.console, jacobian_question("F2", "Vxx")));
  EXPECT_TRUE(contains_block(run.console, concat({coefficient_question("U0", Blank::kDefaultToZero),
                                                  coefficient_question("V0", Blank::kDefaultToZero)})));
  EXPECT_TRUE(contains_block(run.console, jacobian_question("G2", "Vx")));
  // Boundary conditions have no Uxx entry.
  EXPECT_FALSE(contains(run.console, "G1.Uxx"));
  EXPECT_EQ(split_lines(run.console).back(), shown(411));
}

// Same kind of problem in one unknown, with finite differences accepted. The j8z branches must
// still be written, since the program text keeps its if, else and endif, but they hold no entries.
TEST(OneDCollocation, FiniteDifferenceJacobianLeavesTheJacobianBranchesEmpty) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.problem = Session().integer("1").yes_no("n").expression("25");
  d.fdiff = Session().yes_no("y");
  d.initial_values = Session().expression("").yes_no("n");
  const DriverRun run = run_complete(sandbox, d);

  // The default NSTEPS = 15 is kept and the answer 25 is assigned after it, so the later value
  // counts when the program runs. Message 27 then precedes the FDIFF assignment.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat(
          {{"      NSTEPS = 15"}, assignment("NSTEPS =", "25"), framed(27), {"      FDIFF = .TRUE."}}))));
  // An else directly followed by its endif proves that the Jacobian branch of pdes8z is empty.
  EXPECT_TRUE(contains_block(run.main_f, merged({"                else", "                endif"})));
  EXPECT_EQ(count_lines(run.main_f, merged_line("                          else")),
            3u);  // pdes8z once, gb8z twice
  // The empty branch of the left end is followed by the test for the right end; the next check
  // ties the right end's empty branch to the return statement. Together they cover both end
  // points.
  EXPECT_TRUE(
      contains_block(run.main_f, merged({"                          else", "                          endif",
                                         "            endif", "            if (ifac8z.eq. 2) then"})));
  EXPECT_TRUE(
      contains_block(run.main_f, merged({"                          else", "                          endif",
                                         "            endif", "      return"})));
  EXPECT_FALSE(contains(run.main_f, ".and.j8z.eq."));
  EXPECT_FALSE(contains(run.console, "linear function of"));
}

// ---------------------------------------------------------------------------
// Time-dependent problems.

TEST(OneDCollocation, TimeDependentOneEquationWithIntegralsBlocksLeastSquaresAndRestart) {
  // In the numbered catalog a message is known by its number, so framed(138) stands for the copy
  // of message 138 in main.f and shown(138) for its text on the console.
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  d.nprob = Session().expression("2");
  d.parameters = Session().parameter_name("ALPHA").expression("1.5").parameter_name("");
  // This yes changes the shape of the groups below. Integrals, boundary integrals, initial values,
  // both end points and the output variables each gain a yes/no answer, and a yes among them is
  // followed by the lines of a block.
  d.block_offers = Session().yes_no("y");  // offers of level 3 are made
  // The blank middle answer is accepted for XGRID(2), since only the end points have to be given.
  d.grid = Session().integer("3").expressions({"0.0", "", "1.0"});
  // Crank-Nicolson and no matrix updates are switched on and the final time is 2.0. The problem
  // stays linear, so the fdiff and jacobian groups remain empty.
  d.problem = Session().time_dependent_problem({.tf = "2.0", .no_update = true, .crank_nicolson = true});
  d.integrals = Session().integer("1").yes_no("y").fortran_block({"      XX = 2.0"}).expression("U*XX");
  d.integrals.integer("1").yes_no("n").expression("Ux");
  // The block defines CC, and the time coefficient C then uses it. In a time-dependent problem C
  // is asked before F, so the two expressions cannot be exchanged.
  d.coefficients = Session().yes_no("y").fortran_block({"      CC = 1.0"}).expressions({"CC", "Uxx"});
  d.initial_values =
      Session().yes_no("n").expression("sin(pi*x)").yes_no("y").yes_no("y").yes_no("n");  // LSQFIT, restart,
                                                                                          // GRIDID
  d.boundary =
      Session().yes_no("n").expression("U").yes_no("y").fortran_block({"      GR = 1.0"}).expression("U-GR");
  d.output_modification = Session().yes_no("y").fortran_block({"      PP = 2.0"}).expressions({"U*PP", ""});
  d.nsave = Session().integer("4");
  const DriverRun run = run_complete(sandbox, d);

  const std::string common = "      common/parm8z/ pi,ALPHA ";
  // Blocks and definitions must keep this order: XX is set before the integral that reads it, and
  // CC before the branch on j8z that holds C and F. The sign of the index separates the kinds.
  // kint8z is 1 for the integral and -1 for the boundary integral; i8z is 1 for F and -101 for
  // C(1,1), from -(100*1+1).
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)"),
                         merged(concat({
                             pde_heading(true, 0, common, {"U"}),
                             framed(138),
                             {pad("      XX = 2.0", 72)},
                             coefficient("INTEGRAL", "kint8z", 1, "yd8z", "U*XX"),
                             framed(142),
                             coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "Ux"),
                             {"                          else"},
                             framed(154),
                             {pad("      CC = 1.0", 72)},
                             pde_coefficient_branches(concat({coefficient("C", "i8z", -101, "yd8z", "CC"),
                                                              coefficient("F", "i8z", 1, "yd8z", "Uxx")}),
                                                      {}),
                         }))));
  // The expected unit still begins with u8z = 0.0 and then defines U0, so the default comes before
  // the answer. Message 96 is the one for time-dependent problems.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         initial_values_unit(true, common, false, 96,
                                             concat({coefficient("U0", "i8z", 1, "u8z", "sin(pi*x)")}))));
  // The section starts at the right end because that is where the block was accepted. GR is set
  // ahead of the j8z test, which makes it known in both branches.
  EXPECT_TRUE(same_lines(
      merged_section(run.main_f, "            if (ifac8z.eq. 2) then", "            endif"),
      merged(concat({
          {"            if (ifac8z.eq. 2) then"},
          framed(165),
          {pad("      GR = 1.0", 72), "                          if (j8z.eq.0) then"},
          coefficient("G", "i8z", 1, "gd8z", "U-GR"),
          {"                          else", "                          endif", "            endif"},
      }))));
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine pmod8z(x,t,uu8z,uprint,uxprint)"),
                         merged(concat({
                             output_modification_heading(true, common, {"U"}),
                             framed(166),
                             {pad("      PP = 2.0", 72), comment("   DEFINE UPRINT(*),UXPRINT(*) HERE:")},
                             element("UPRINT(1) =", "U*PP"),
                             {"      return", "      end"},
                         }))));
  // NINT and NBINT are the counts answered above. Message 158 precedes LSQFIT because the question
  // was asked, and message 97 is there because restart was accepted; with a no, a comment and
  // GRIDID = .TRUE. would take its place.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      NINT =          1", "      IPERDC =          0"),
                         merged(concat({
                             {"      NINT =          1"},
                             framed(74),
                             {"      NBINT =          1"},
                             framed(158),
                             {"      LSQFIT = .TRUE."},
                             framed(48),
                             {"      RESTRT = .TRUE."},
                             framed(97),
                             {"      GRIDID = .FALSE."},
                             framed(159),
                             {"      IPERDC =          0"},
                         }))));
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      NPROB = 1"}, assignment("NPROB =", "2"), {"      do 78755 iprob=1,nprob"}}))));

  // NSAVE is asked; a time-dependent program gets no NOUT assignment and no
  // convergence jump.
  EXPECT_TRUE(
      contains_block(run.main_f, concat({framed(53), {pad("      PARAMETER (NSAVE = 4)", 38), common}})));
  // NOUT = NSTEPS and the jumps to the loop label belong to the other problem kinds. Both
  // spellings of the jump are tested because the eigenvalue program writes one in lower case and
  // another in capitals.
  EXPECT_FALSE(contains(run.main_f, "NOUT = NSTEPS"));
  EXPECT_FALSE(contains(run.main_f, "SOLUTION SAVED EVERY NOUT ITERATIONS"));
  EXPECT_FALSE(contains(run.main_f, "GO TO 78755"));
  EXPECT_FALSE(contains(run.main_f, "go to 78755"));

  // Level-3 offers are made with their subjects.
  for (const std::string subject : {"the integrals", "the boundary integrals", "these coefficients",
                                    "the initial values", "these variables"}) {
    EXPECT_TRUE(contains_block(run.console, block_offer(subject))) << subject;
  }
  // The offer for boundary conditions names no end point, so it cannot be told apart by its text.
  // Counting two copies shows that it is made at the left and at the right end.
  EXPECT_EQ(count_lines(run.console,
                        "   used in the definition of the boundary conditions (at this endpoint only)?"),
            2u);
  EXPECT_TRUE(contains_block(run.console, concat({{kYesNo}, kFortranBlockHeader})));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("INTEGRAL", Blank::kRefused)));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("BND. INTEGRAL", Blank::kRefused)));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("C", Blank::kDefaultToZero)));
}

TEST(OneDCollocation, TimeDependentTenEquationsNameTheTimeCoefficientsInTwoColumns) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  // Adaptive steps bring a question for the tolerance and leave message 20 off the console; the
  // steps and the tolerance are checked further down.
  d.problem = Session().time_dependent_problem({.adaptive = true, .nsteps = "5"});
  d.equations = Session().integer("10");
  // U10 has three characters, the longest name an unknown may have, so this naming scheme would
  // not reach U100.
  for (int k = 1; k <= 10; ++k) d.equations.unknown_name("U" + std::to_string(k));
  d.coefficients = Session().yes_no("n");
  // The answers for C are given row by row, ten entries and then the F of that row. The value 0.5
  // goes in row 2, column 3, so a generator that read the matrix by columns would put it at C(3,2)
  // and fail.
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) d.coefficients.expression(i == j ? "1.0" : (i == 2 && j == 3 ? "0.5" : ""));
    d.coefficients.expression("U" + std::to_string(i) + "xx");
  }
  d.initial_values = Session().expressions(Lines(10, "")).yes_no("n").yes_no("n");
  // The default boundary answers fit one unknown, so the group is emptied before the loop appends
  // ten conditions for each of the two end points.
  d.boundary = Session();
  for (int e = 1; e <= 2; ++e) {
    for (int k = 1; k <= 10; ++k) d.boundary.expression("U" + std::to_string(k));
  }
  d.output_modification = Session().expressions(Lines(20, ""));
  d.nsave = Session().integer("2");
  d.menu = Session().integer("1").integer("20").expressions({"", "", "2"}).title("").integer("0");
  const DriverRun run = run_complete(sandbox, d);

  Lines second_equation;
  // The indices come from -(100*i+j): row 2 runs from -201 to -210, and the last entry of the
  // matrix, C(10,10), has -1010. Row and column are two columns wide in the name, so the blank in
  // "C( 2, 3)" belongs to the text.
  for (int j = 1; j <= 10; ++j) {
    second_equation =
        concat({second_equation, coefficient("C( 2," + right_justified(j, 2) + ")", "i8z", -(200 + j), "yd8z",
                                             j == 2 ? "1.0" : (j == 3 ? "0.5" : ""))});
  }
  EXPECT_TRUE(contains_block(run.main_f,
                             merged(concat({second_equation, coefficient("F2", "i8z", 2, "yd8z", "U2xx")}))));
  // The block ends with the else line, which shows that F10 is the last definition in the j8z = 0
  // branch and that nothing follows the tenth equation.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             coefficient("C(10,10)", "i8z", -1010, "yd8z", "1.0"),
                                             coefficient("F10", "i8z", 10, "yd8z", "U10xx"),
                                             {"                else"},
                                         }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(unknown_values("U10", 10))));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("C( 2, 3)", Blank::kDefaultToZero)));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("F10", Blank::kRefused)));
  EXPECT_TRUE(contains_block(run.console, {" U9 =", " U10 ="}));

  // Equation group 3: the messages that depend on NEQN.
  for (int n : {141, 145, 157, 163, 169, 173}) {
    EXPECT_TRUE(contains_block(run.main_f, merged(framed(n)))) << n;
  }
  // The absent numbers are tested one by one, with n printed on failure. Several of them are
  // expected in programs with one equation, such as 138, 142, 154, 166 and 170, so their presence
  // here would point to the wrong equation group.
  for (int n : {138, 139, 140, 142, 150, 154, 156, 160, 166, 170, 172}) {
    EXPECT_FALSE(contains(run.main_f, "MSG " + std::to_string(n) + " ")) << n;
  }
  // Without integrals the integral messages are copied but not shown.
  EXPECT_FALSE(contains(run.console, shown(141)));
  EXPECT_FALSE(contains(run.console, shown(145)));
  EXPECT_TRUE(contains(run.console, shown(157)));

  // Adaptive steps of a linear problem: message 20 is copied, not shown.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             framed(19),
                                             {"      ADAPT = .TRUE.", "      TOLER(1) = 0.01"},
                                             framed(20),
                                             {"      NOUPDT = .FALSE."},
                                             framed(21),
                                         }))));
  EXPECT_FALSE(contains(run.console, shown(20)));

  // The highest IVAR is 2 * NEQN = 20, the derivative of U10. An empty title makes the helper
  // leave out the second TITLE line, so the default blank title stands alone.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      IVAR =         20", "78756 continue"),
                         merged(table_of_every_second_set(false, 20, ""))));
  EXPECT_TRUE(
      contains_block(run.console, concat({{shown(173)}, integer_question("IVAR", "in the range 1 to 20")})));
  EXPECT_TRUE(contains_block(run.console, concat({{shown(123)},
                                                  expression_question("ISET1", Blank::kDefault),
                                                  expression_question("ISET2", Blank::kDefault),
                                                  expression_question("ISINC", Blank::kDefault)})));
}

// The branches of the time-dependent problem dialogue.
struct TimeDependentCase {
  const char* name;
  TimeDependentProblem problem;
  // Says whether message 20 reaches the console. It does so for a linear problem with fixed steps,
  // whether or not the matrix is updated, and in none of the other three cases.
  bool message_20_shown;
};

class OneDCollocationTimeDependent : public ::testing::TestWithParam<TimeDependentCase> {};

TEST_P(OneDCollocationTimeDependent, WritesTheProblemSetUp) {
  const TimeDependentCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.problem = Session().time_dependent_problem(c.problem);
  // The default group is empty, which is right for the linear cases. A nonlinear case must answer
  // FDIFF, and the yes spares it the Jacobian questions.
  if (!c.problem.linear) d.fdiff = Session().yes_no("y");
  d.coefficients = Session().yes_no("n").expressions({"1.0", "Uxx"});  // C and F
  d.initial_values = Session().expression("").yes_no("n").yes_no("n");
  d.nsave = Session().integer("1");
  const DriverRun run = run_complete(sandbox, d);
  // The expected text depends on the case alone, and its first and last lines are used to cut the
  // matching section out of main.f. A setup that begins or ends differently would therefore fail
  // to be found.
  const Lines expected = merged(time_dependent_set_up(c.problem, 65));
  EXPECT_TRUE(same_lines(merged_section(run.main_f, expected.front(), expected.back()), expected));
  EXPECT_EQ(contains(run.console, shown(20)), c.message_20_shown);
  EXPECT_FALSE(contains(run.console, shown(23)));
}

// The five cases pair linear and nonlinear problems with fixed and adaptive steps, and the linear
// fixed case is split by no_update. The first case also changes the start time, the tolerance and
// the step count from their defaults.
INSTANTIATE_TEST_SUITE_P(
    OneD, OneDCollocationTimeDependent,
    ::testing::Values(TimeDependentCase{"LinearAdaptive",
                                        {.t0 = "0.5",
                                         .tf = "2.0",
                                         .adaptive = true,
                                         .toler = "0.001",
                                         .nsteps = "20",
                                         .crank_nicolson = true},
                                        false},
                      TimeDependentCase{"LinearFixedStepsWithoutUpdates", {.no_update = true}, true},
                      TimeDependentCase{"LinearFixedStepsWithUpdates", {.no_update = false}, true},
                      TimeDependentCase{"NonlinearFixedSteps", {.linear = false}, false},
                      TimeDependentCase{"NonlinearAdaptive",
                                        {.linear = false, .adaptive = true, .crank_nicolson = true},
                                        false}),
    CaseName());

// ---------------------------------------------------------------------------
// Eigenvalue problems.

TEST(OneDCollocation, EigenvalueTwoEquationsAsksRhoRowsAndJumpsOutOfTheLoop) {
  // Eigenvalue problems add three things to follow here: a pause that waits for a line, a RHO row
  // after each equation, and a conditional jump over the postprocessing.
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  // The pause after message 12, real eigenvalues.
  d.problem = Session().integer("3").pause("(pause)").yes_no("n").expressions({"1.0", ""});
  // Two unknowns make RHO a 2 by 2 array. A single one would turn it into a scalar with a
  // different prompt.
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // F1, RHO(1,1..2), F2, RHO(2,1..2).
  d.coefficients = Session().yes_no("n").expressions({"Uxx", "1.0", "0.0", "Vxx", "0.0", "1.0"});
  // Two blank start values, then no restart. There is no least-squares answer, since lsqfit is set
  // to .false. without a question.
  d.initial_values = Session().expressions({"", ""}).yes_no("n");
  d.boundary = Session().expressions({"U", "V", "U", "V"});
  d.output_modification = Session().expressions({"", "", "", ""});
  // A line plot of V; axis 2 is refused.
  d.menu =
      Session().integer("2").integer("3").integer("2").integer("1").expressions({"", ""}).title("").integer(
          "0");
  const DriverRun run = run_complete(sandbox, d);

  // Each F is followed by its own row of RHO, so the matrix is spread over the two equations. The
  // library call that uses rho comes once, after the second row; if it stood earlier, part of the
  // matrix would still be unset.
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z(yd8z,i8z,j8z,kint8z,x,t,uu8z)"),
                 merged(concat({
                     pde_heading(false, 2, kCommon, {"U", "V"}),
                     default_integrals_for_two_equations(),
                     {"                          else"},
                     framed(147),
                     pde_coefficient_branches(concat({coefficient("F1", "i8z", 1, "yd8z", "Uxx"),
                                                      {marker("RHO")},
                                                      matrix_element("RHO(1,1) =", "1.0"),
                                                      matrix_element("RHO(1,2) =", "0.0"),
                                                      coefficient("F2", "i8z", 2, "yd8z", "Vxx"),
                                                      {marker("RHO")},
                                                      matrix_element("RHO(2,1) =", "0.0"),
                                                      matrix_element("RHO(2,2) =", "1.0"),
                                                      {"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)"}}),
                                              {}),
                 }))));
  // With the eigenvalue flag set, the expected default is the library function and not 0.0. Both
  // answers are blank, so U0 and V0 are passed as empty definitions.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         initial_values_unit(false, kCommon, true, 94,
                                             concat({coefficient("U0", "i8z", 1, "u8z", ""),
                                                     coefficient("V0", "i8z", 2, "u8z", "")}))));

  // Real eigenvalues take message 14 and EV0R alone. The answer 1.0 is assigned after the default
  // 0.0, while the blank for NSTEPS leaves 25 as it is. FDIFF is set without being asked.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, eigenvalue_head().front(), "      FDIFF = .FALSE."),
                         merged(concat({
                             eigenvalue_head(),
                             framed(13),
                             {"      EVCMPX = .FALSE."},
                             framed(14),
                             {"      EV0R = 0.0"},
                             assignment("EV0R =", "1.0"),
                             framed(16),
                             {"      NSTEPS = 25", "      FDIFF = .FALSE."},
                         }))));
  EXPECT_TRUE(contains_block(
      run.main_f, merged(concat({{"      lsqfit = .false."}, framed(48), {"      RESTRT = .FALSE."}}))));

  // The jump for itype = 4 is active and the test of ECON8Z is commented out for the user to
  // enable. The plot is of IVAR = 3, the value of the second unknown: (3-1)/2+1 = 2 and mod(2,2)+1
  // = 1. No question is asked about saved sets, so ISET1, ISET2 and ISINC are written as fixed
  // values, and the first output loop gets label 78756.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      deallocate (iwrk8z,rwrk8z)", "78755 continue"),
                         merged(concat({
                             {
                                 "      deallocate (iwrk8z,rwrk8z)",
                                 "      if (itype.eq.4) go to 78755",
                                 comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                 "C      IF (.NOT.ECON8Z) GO TO 78755",
                             },
                             one_d_restart_hints_and_postprocessor_call(false),
                             {
                                 comment("   *******LINE PLOTS"),
                             },
                             framed(171),
                             {
                                 "      IVAR =          3",
                                 comment("   X IS VARIABLE"),
                                 "      ics8z = 1",
                                 "      ISET1 = 1",
                                 "      ISET2 = NSAVE",
                                 "      ISINC = 1",
                                 comment(" "),
                                 "      alow = amin8z(ivar)",
                                 "      ahigh = amax8z(ivar)",
                             },
                             framed(126),
                             {"      UMIN = 0.0", "      UMAX = 0.0"},
                             framed(59),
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

  // The pause comes between messages 12 and 13. The line typed there is consumed but does not
  // belong to the answers, so echo.out must not contain it; a replay would otherwise take it for
  // an answer.
  EXPECT_TRUE(contains_block(run.console, {shown(12), kPauseLine, shown(13)}));
  EXPECT_FALSE(contains(run.echo, "(pause)"));
  // A blank start value keeps the default from the library here, so the prompt differs from the
  // one in other problems, where a blank means zero.
  EXPECT_TRUE(contains_block(run.console, coefficient_question("U0", Blank::kDefault)));
  // The matrix-element labels fill 32 columns on the console too.
  EXPECT_TRUE(contains_block(run.console, concat({coefficient_question("F1", Blank::kRefused),
                                                  matrix_element_question("RHO(1,1) =", Blank::kRefused),
                                                  matrix_element_question("RHO(1,2) =", Blank::kRefused)})));
  EXPECT_TRUE(contains_block(run.console, matrix_element_question("RHO(2,2) =", Blank::kRefused)));
  // IVAR goes up to 2 * 2 = 4. The axis question accepts 1 to 1 because there is no time axis to
  // choose, and so the answer 2 is refused and asked again.
  EXPECT_TRUE(contains_block(run.console, concat({{integer_prompt("in the range 0 to 2"), shown(171)},
                                                  integer_question("IVAR", "in the range 1 to 4"),
                                                  {shown(124), integer_prompt("in the range 1 to 1"),
                                                   refused_integer("in the range 1 to 1")}})));
  // No separator between the elements of one RHO row.
  EXPECT_FALSE(contains(run.console, "\n\n\n"));
}

// One equation with complex eigenvalues: the start value has two parts, and RHO is a plain
// variable that needs no declaration.
TEST(OneDCollocation, EigenvalueOneEquationWithComplexValuesAsksAScalarRho) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  // The pause is answered first, then yes for complex values, which adds EV0I after EV0R. The last
  // answer, 40, is for NSTEPS.
  d.problem = Session().integer("3").pause().yes_no("y").expressions({"1.0", "0.5", "40"});
  d.coefficients = Session().yes_no("n").expressions({"Uxx", "2.0"});
  d.initial_values = Session().expression("x*(1-x)").yes_no("n");
  const DriverRun run = run_complete(sandbox, d);

  // Message 15 replaces message 14 when the values are complex. Both defaults are written before
  // the first assignment, and the section stops at the default NSTEPS, so the answer 40 is checked
  // separately.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      noupdt = .true.", "      NSTEPS = 25"),
                         merged(concat({
                             {"      noupdt = .true."},
                             framed(13),
                             {"      EVCMPX = .TRUE."},
                             framed(15),
                             {"      EV0R = 0.0", "      EV0I = 0.0"},
                             assignment("EV0R =", "1.0"),
                             assignment("EV0I =", "0.5"),
                             framed(16),
                             {"      NSTEPS = 25"},
                         }))));
  EXPECT_TRUE(contains_block(run.main_f, merged(assignment("NSTEPS =", "40"))));
  // With one equation NEQN is declared but rho is not. The check after this one supports it from
  // the other side: the common line directly follows the declaration of uu8z, which leaves no room
  // for a dimension statement.
  EXPECT_TRUE(contains_block(run.main_f,
                             merged({
                                 "      parameter (neqnmx=  99)",
                                 "      parameter (NEQN=   1)",
                                 comment("   un8z(1,I),un8z(2,I),un8z(3,I) hold the (rarely used) values"),
                             })));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      double precision normx,uu8z(3,neqnmx)", kCommon})));
  EXPECT_FALSE(contains(run.main_f, "dimension rho"));
  // The scalar is assigned before the library call that reads it, and the call is the last
  // statement of the branch. The blank before "dtdpsx" is single because the double-precision
  // prefix has no leading blank.
  EXPECT_TRUE(contains_block(
      run.main_f, merged(concat({
                      coefficient("F", "i8z", 1, "yd8z", "Uxx"),
                      {marker("RHO")},
                      assignment("RHO =", "2.0"),
                      {"      call dtdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)", "                else"},
                  }))));
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      u8z = dtdpxx()"}, framed(94), coefficient("U0", "i8z", 1, "u8z", "x*(1-x)")}))));
  EXPECT_TRUE(contains_block(run.console, concat({coefficient_question("F", Blank::kRefused),
                                                  expression_question("RHO", Blank::kRefused)})));
}

// ---------------------------------------------------------------------------
// Periodic boundary conditions and GUI markers.

TEST(OneDCollocation, PeriodicConditionsPauseAtEachEndPointAndWriteOnlyDefaultMarkers) {
  // Periodic conditions replace the questions at both end points by a notice and a pause. The
  // Jacobian is analytic on purpose for the text: its entries would also be asked at the end
  // points if the conditions were not periodic.
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  // A front end feeds the answers: GUI markers.
  d.opening = Session().script_switch("#@").yes_no("n").integer("1").integer("2");
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.fdiff = Session().yes_no("n");
  d.coefficients = Session().yes_no("n").expressions({"Uxx", "Vxx"});
  // Two equations times six derivatives give twelve blanks. These belong to the equations and are
  // still asked, unlike the entries of the boundary conditions.
  d.jacobian = Session().expressions(Lines(12, ""));
  d.initial_values = Session().expressions({"", ""}).yes_no("n");
  // The 1 makes the conditions periodic, and one pause follows for each end point. They are given
  // here, ahead of the boundary group, which therefore has to be empty.
  d.periodicity = Session().integer("1").pause("(pause 1)").pause("(pause 2)");
  d.boundary = Session();
  d.output_modification = Session().expressions({"", "", "", ""});
  const DriverRun run = run_complete(sandbox, d);

  const Lines periodic = {comment("   PERIODIC BOUNDARY CONDITIONS SET (SEE IPERDC)")};
  // Eight blanks, four derivatives for each of two conditions, as end_point expects. They are not
  // answers but the defaults that the program is expected to contain.
  const Lines unasked(8, "");
  // The definitions are written with their defaults although nobody was asked, after a comment
  // that points to IPERDC. No GUI marker is expected at either end point, since there is no answer
  // to mark.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      if (j8z.eq.0) gd8z = 0.0", "      end"),
                         merged(concat({
                             {"      if (j8z.eq.0) gd8z = 0.0"},
                             framed(161),
                             end_point(1, {"", ""}, unasked, periodic),
                             end_point(2, {"", ""}, unasked, periodic),
                             {"      return", "      end"},
                         }))));
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({framed(159), {kGuiMarker, "      IPERDC =          1"}}))));

  // The notice opens with an empty line and closes with the pause line. It is used twice below,
  // once after the message of each end point.
  const Lines notice = {"", "   IPERDC = 1, so periodic boundary conditions set automatically", kPauseLine};
  EXPECT_TRUE(contains_block(run.console,
                             concat({{shown(161), shown(164)}, notice, {shown(165)}, notice, {shown(167)}})));
  EXPECT_FALSE(contains(run.console, " G1 ="));
  EXPECT_FALSE(contains(run.console, "G1.U"));
  // The pause lines are read from the console and never logged.
  EXPECT_FALSE(contains(run.echo, "pause"));
  // The IPERDC answer and the blank UPRINT(1) are neighbours in the log, which shows that the two
  // pauses between them left no line. An integer is logged in kLineWidth columns and an expression
  // in kExpressionWidth.
  EXPECT_TRUE(contains_block(run.echo, {pad("1", kLineWidth), pad("", kExpressionWidth)}));
}

TEST(OneDCollocation, GuiMarkersStandBeforeTheAnswersCopiedIntoTheProgram) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  // No vasko.in: the console goes on, GUI markers on.
  d.opening = Session().script_switch("#@").yes_no("n").integer("1").integer("2");
  d.grid = Session().integer("3").expressions({"0.0", "0.5", "1.0"});
  d.problem = Session().time_dependent_problem({.no_update = true});
  // Two integrals and one boundary integral, so that numbered and unnumbered names both occur. The
  // block offers are off, so the expressions follow the counts directly.
  d.integrals = Session().integer("2").expressions({"U", "Ux"}).integer("1").expression("U");
  d.coefficients = Session().yes_no("n").expressions({"1.0", "Uxx"});
  d.initial_values = Session().expression("").yes_no("n").yes_no("n");
  d.boundary = Session().expressions({"U", "U"});
  d.nsave = Session().integer("1");
  const DriverRun run = run_complete(sandbox, d);

  // The marker comes after the explanatory frame and right before the line that holds the answer.
  EXPECT_TRUE(contains_block(run.main_f, concat({framed("NXGRID = number of X-grid lines"),
                                                 {kGuiMarker, pad("      PARAMETER (NXGRID = 3)", 38)}})));
  // Not all answers are marked. The end points of the grid have markers while XGRID(2) has none,
  // and LSQFIT and RESTRT have none either. The marker after message 135 stands there although no
  // parameter was named. The flag true given to the setup and count helpers asks them to add their
  // own markers.
  EXPECT_TRUE(
      same_lines(merged_section(run.main_f, "      do 78755 iprob=1,nprob", "      IPERDC =          0"),
                 merged(concat({
                     {"      do 78755 iprob=1,nprob"},
                     framed(135),
                     {kGuiMarker},
                     framed(136),
                     {"      call  tdpwx(xgrid,nxgrid,0)", comment("   XGRID DEFINED"), kGuiMarker},
                     assignment("XGRID(1) =", "0.0"),
                     element("XGRID(2) =", "0.5"),
                     {kGuiMarker},
                     assignment("XGRID(NXGRID) =", "1.0"),
                     {"      call  tdpwx(xgrid,nxgrid,1)"},
                     time_dependent_set_up({.no_update = true}, 65, true),
                     {"      FDIFF = .FALSE."},
                     integral_counts(2, 1, true),
                     framed(158),
                     {"      LSQFIT = .FALSE."},
                     framed(48),
                     {
                         "      RESTRT = .FALSE.",
                         comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                         "      GRIDID = .TRUE.",
                     },
                     framed(159),
                     {kGuiMarker, "      IPERDC =          0"},
                 }))));
  // Two integrals are numbered INTEGRAL1 and INTEGRAL2 and both are marked. A single boundary
  // integral has no number and, in this text, no marker. C and F are marked one by one, after the
  // yd8z default that opens the branch.
  EXPECT_TRUE(same_lines(merged_section(run.main_f, "      yd8z = 0.0", "                else"),
                         merged(concat({
                             {"      yd8z = 0.0"},
                             framed(138),
                             {kGuiMarker},
                             coefficient("INTEGRAL1", "kint8z", 1, "yd8z", "U"),
                             {kGuiMarker},
                             coefficient("INTEGRAL2", "kint8z", 2, "yd8z", "Ux"),
                             framed(142),
                             coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "U"),
                             {"                          else"},
                             framed(154),
                             {"                if (j8z.eq.0) then", "      yd8z = 0.0", kGuiMarker},
                             coefficient("C", "i8z", -101, "yd8z", "1.0"),
                             {kGuiMarker},
                             coefficient("F", "i8z", 1, "yd8z", "Uxx"),
                             {"                else"},
                         }))));
  // The time-dependent start value is marked even though the answer was blank. In an eigenvalue
  // problem the same place has no marker.
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(
          concat({{"      u8z = 0.0"}, framed(96), {kGuiMarker}, coefficient("U0", "i8z", 1, "u8z", "")}))));
  // Both end points are tested with the same text, since the condition is U at each; the message
  // number 163 + e makes the match specific to its end.
  for (int e = 1; e <= 2; ++e) {
    EXPECT_TRUE(contains_block(run.main_f,
                               merged(concat({framed(163 + e),
                                              {"                          if (j8z.eq.0) then", kGuiMarker},
                                              coefficient("G", "i8z", 1, "gd8z", "U")}))));
  }
  const Lines pmod = program_unit(run.main_f, "subroutine pmod8z(x,t,uu8z,uprint,uxprint)");
  // The unit must be found first. If the search came back empty, the count of zero markers below
  // would pass without having tested anything.
  ASSERT_FALSE(pmod.empty());
  EXPECT_EQ(count_lines(pmod, merged_line(kGuiMarker)), 0u);
  // "#@" switches to the script, which does not exist; it is not logged.
  EXPECT_EQ(split_lines(run.echo).front(), "n  ");
}

// Markers depend on the question as well as on the mode. EV0R, F and RHO have them here, while the
// start value of the eigenvalue problem, which defaults to a library function, goes without.
TEST(OneDCollocation, EigenvalueGuiMarkersStandBeforeEv0rAndRhoButNotBeforeInitialValues) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.opening = Session().script_switch("#@").yes_no("n").integer("1").integer("2");
  d.problem = Session().integer("3").pause().yes_no("n").expressions({"", ""});
  d.coefficients = Session().yes_no("n").expressions({"Uxx", "1.0"});
  d.initial_values = Session().expression("").yes_no("n");
  const DriverRun run = run_complete(sandbox, d);

  // A blank EV0R leaves the default and the marker with no assignment after it, so the marker is
  // directly followed by message 16.
  EXPECT_TRUE(
      contains_block(run.main_f, merged(concat({framed(14), {"      EV0R = 0.0", kGuiMarker}, framed(16)}))));
  // The GUI marker comes before the RHO marker line, and the assignment comes after both. F has
  // its own marker in front.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             {kGuiMarker},
                                             coefficient("F", "i8z", 1, "yd8z", "Uxx"),
                                             {kGuiMarker, marker("RHO")},
                                             assignment("RHO =", "1.0"),
                                         }))));
  EXPECT_TRUE(contains_block(
      run.main_f,
      merged(concat({{"      u8z =  tdpxx()"}, framed(94), coefficient("U0", "i8z", 1, "u8z", "")}))));
}

// ---------------------------------------------------------------------------
// The letter sets and reserved names of this generator.

TEST(OneDCollocation, NameRulesRefuseTheGridAndTimeNames) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  // The default answer, a blank name, would end the list at once, so the group starts out empty.
  // The refused names come first and the blank is added at the very end.
  d.parameters = Session();
  for (const char* refused : {"NX", "xb", "DT", "tF", "T0", "pI", "T", "X", "Xa", " A", "ABCDEFG"}) {
    d.parameters.parameter_name(refused);
  }
  // TFX and XAB begin like the reserved TF and XA but are accepted, so reservation applies to the
  // whole name. IB is accepted too and produces a note that it must be an integer.
  d.parameters.parameter_name("TFX").expression("1.0").parameter_name("XAB").expression("2.0");
  d.parameters.parameter_name("Y").expression("3.0").parameter_name("IB").expression("4").parameter_name("");
  d.equations = Session().integer("2");
  // The first eight names are refused for the first unknown. The last two, XA and TF, are
  // accepted, although a parameter may not be called XA or TF in any case.
  for (const char* name : {"T", "X", "I", "n", "NX", "PI", "pi", "ABCD", "XA", "TF"})
    d.equations.unknown_name(name);
  d.coefficients = Session().yes_no("n").expressions({"XAxx", "TFxx"});
  d.boundary = Session().expressions({"XA", "TF", "XA", "TF"});
  d.output_modification = Session().expressions({"", "", "", ""});
  const DriverRun run = run_complete(sandbox, d);

  // Each refusal says the rule the name broke.
  const std::string reserved = " is reserved for the generated program";
  const std::string one_letter = "' is not a one-letter name here: those are A-S, U-W, Y, Z, in either case";
  Lines expected_console;
  // The reasons follow the order of the refused names and repeat the spelling typed, such as "xb"
  // or "pI". The std::string conversions are needed because a braced list in a range-for must hold
  // elements of one type.
  for (const std::string& reason :
       {"NX" + reserved, "xb" + reserved, "DT" + reserved, "tF" + reserved, "T0" + reserved, "pI" + reserved,
        "'T" + one_letter, "'X" + one_letter, "Xa" + reserved, std::string("a name begins in column 1"),
        std::string("a parameter name holds at most 6 characters")})
    expected_console.insert(expected_console.end(),
                            {kParameterNameQuestion, kRefusedParameterName, "|---- " + reason});
  // Each accepted name prompts for its value and then for the next name; the final blank gives no
  // further prompt. The note for IB is printed between the name and the value.
  expected_console.insert(expected_console.end(),
                          {kParameterNameQuestion, "  TFX    =", kExpressionBar, kParameterNameQuestion,
                           "  XAB    =", kExpressionBar, kParameterNameQuestion, "  Y      =", kExpressionBar,
                           kParameterNameQuestion, " Note: IB     must be an integer.",
                           "  IB     =", kExpressionBar, kParameterNameQuestion});
  EXPECT_TRUE(contains_block(run.console, expected_console));

  const std::string unknown_letter =
      "' is not a one-letter name here: those are A-H, O-S, U-W, Y, Z, in either case";
  // The prompt stays at U1 through all eight refusals, so a refused name does not use up an
  // unknown. U2 is asked once XA has been accepted.
  Lines unknowns_console = {shown(137)};
  for (const std::string& reason :
       {"'T" + unknown_letter, "'X" + unknown_letter, "'I" + unknown_letter, "'n" + unknown_letter,
        std::string(
            "a longer name cannot begin with 'N' here: it begins with one of A-H, O-Z, in either case"),
        "PI" + reserved, "pi" + reserved, std::string("the name of an unknown holds at most 3 characters")})
    unknowns_console.insert(unknowns_console.end(), {" U1 =", kRefusedUnknownName, "|---- " + reason});
  unknowns_console.insert(unknowns_console.end(), {" U1 =", " U2 ="});
  EXPECT_TRUE(contains_block(run.console, unknowns_console));

  // The assignments keep the order of the answers and stand inside the problem loop, so they are
  // carried out for each problem. The note on IB is copied as a comment just before its
  // assignment.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             {"      do 78755 iprob=1,nprob"},
                                             framed(135),
                                             assignment("TFX    =", "1.0"),
                                             assignment("XAB    =", "2.0"),
                                             assignment("Y      =", "3.0"),
                                             {comment(" Note: IB     must be an integer.")},
                                             assignment("IB     =", "4"),
                                         }))));
  const std::string common = "      common/parm8z/ pi,TFX   ,XAB   ,Y     ,IB    ";
  // The main program's line and one in each of pdes8z, u8z, gb8z, pmod8z, postpr.
  EXPECT_EQ(count_lines(run.main_f, common), 1u);
  EXPECT_EQ(count_lines(run.main_f, merged_line(common)), 5u);
  EXPECT_TRUE(contains_block(run.main_f, merged(values_of({"XA", "TF"}, 3))));
  EXPECT_TRUE(contains_block(run.console, coefficient_question("F1", Blank::kRefused)));
}

// Six entries fill the first line of the parameter common block; the
// continuation group then opens a line of its own even when it stays empty.
TEST(OneDCollocation, ManyGlobalParametersContinueTheCommonLineInEveryUnit) {
  // Six is the largest number that fits on the first line and seven the first that does not. The
  // pair tests both sides of the limit, each in its own sandbox, with the count traced on failure.
  for (int count : {6, 7}) {
    SCOPED_TRACE(count);
    DriverSandbox sandbox(numbered_catalog());
    OneDDialogue d;
    d.parameters = Session();
    for (int k = 1; k <= count; ++k) d.parameters.parameter_name("P" + std::to_string(k)).expression("1.0");
    d.parameters.parameter_name("");
    const DriverRun run = run_complete(sandbox, d);

    // The names are padded to six columns. With 6 parameters the continuation line is just its
    // mark in column 6; with 7 it carries P7.
    const Lines common = {"      common/parm8z/ pi,P1    ,P2    ,P3    ,P4    ,P5    ,P6    ",
                          count == 6 ? "     &" : "     &,P7    "};
    EXPECT_TRUE(contains_block(
        run.main_f,
        concat({{"      PARAMETER (NSAVE = 1)"},
                common,
                merged({"      dimension xgrid(nxgrid),xout8z(0:nx),xcross(100),tout8z(0:nsave)"})})));
    // pdes8z, u8z, gb8z, pmod8z and postpr.
    const Lines lines = split_lines(run.main_f);
    // The search restarts one line after each hit until find_block returns npos. Without the + 1
    // it would find the same block again and never end.
    std::size_t units = 0;
    for (std::size_t at = find_block(lines, merged(common)); at != std::string::npos;
         at = find_block(lines, merged(common), at + 1)) {
      ++units;
    }
    EXPECT_EQ(units, 5u);
  }
}

// ---------------------------------------------------------------------------
// Output points, output menu, user functions.

struct OutputPointsCase {
  const char* name;
  // Replaces the whole output_points group: the count and either the two interval answers or the
  // lines of a block.
  Session answers;
  std::string parameter;  // the NX line in main.f
  Lines main_program;     // between the IPERDC line and the NSAVE comment
  // Also decides which console text must be absent, since the interval questions and the block
  // exclude each other.
  bool block_read;        // a FORTRAN block is read without a question
};

class OneDCollocationOutputPoints : public ::testing::TestWithParam<OutputPointsCase> {};

TEST_P(OneDCollocationOutputPoints, PositiveCountsAskTheIntervalOthersABlock) {
  const OutputPointsCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.output_points = c.answers;
  const DriverRun run = run_complete(sandbox, d);

  // NX is the size of the count without its sign: -50 gives 50. The sign only selects how the
  // points are defined.
  EXPECT_TRUE(
      contains_block(run.main_f, concat({framed(115), {c.parameter, "      PARAMETER (NSAVE = 1)"}})));
  // The lines before and after the output points are fixed for this dialogue, so they can enclose
  // the part that varies from case to case.
  const Lines expected = merged(concat(
      {{"      IPERDC =          0"}, c.main_program, {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS")}}));
  EXPECT_TRUE(same_lines(merged_section(run.main_f, expected.front(), expected.back()), expected));
  // The check works in both directions: the block header must be there when block_read is true and
  // missing otherwise. The cast gives a plain bool to compare with the field.
  EXPECT_EQ(static_cast<bool>(contains_block(run.console, concat({{shown(116)}, kFortranBlockHeader}))),
            c.block_read);
  EXPECT_EQ(
      static_cast<bool>(contains_block(run.console, concat({{integer_prompt(""), shown(117)},
                                                            expression_question("XA", Blank::kDefault),
                                                            expression_question("XB", Blank::kDefault)}))),
      !c.block_read);
}

// A count of 50 writes the defaults for xa and xb first and then the answered XA; the blank XB
// adds nothing. A count of -50 sets npts8z = nx+1, which is 51 points with indices 0 to 50, and
// copies the block. Zero also takes a block, empty here, and leaves NX = 0 and so a single point.
INSTANTIATE_TEST_SUITE_P(
    OneD, OneDCollocationOutputPoints,
    ::testing::Values(
        OutputPointsCase{.name = "Fifty",
                         .answers = Session().integer("50").expressions({"0.25", ""}),
                         .parameter = "      PARAMETER (NX =         50)",
                         .main_program = concat({framed(117),
                                                 {comment("   defaults for xa,xb"), "      xa = xgrid(1)",
                                                  "      xb = xgrid(nxgrid)",
                                                  comment("   DEFINE XA,XB IMMEDIATELY BELOW:")},
                                                 assignment("XA =", "0.25"),
                                                 {"      call  tdpx1(nx,xa,xb,hx8z,xout8z,npts8z)"}}),
                         .block_read = false},
        OutputPointsCase{
            .name = "MinusFifty",
            .answers = Session().integer("-50").fortran_block({"      xout8z(0) = 0.0",
                                                               "      xout8z(50) = 1.0"}),
            .parameter = "      PARAMETER (NX =         50)",
            .main_program = concat({{"      npts8z = nx+1"},
                                    framed(116),
                                    {pad("      xout8z(0) = 0.0", 72), pad("      xout8z(50) = 1.0", 72)}}),
            .block_read = true},
        OutputPointsCase{.name = "Zero",
                         .answers = Session().integer("0").fortran_block({}),
                         .parameter = "      PARAMETER (NX =          0)",
                         .main_program = concat({{"      npts8z = nx+1"}, framed(116)}),
                         .block_read = true}),
    CaseName());

TEST(OneDCollocation, EveryOutputOptionOfATimeDependentProblem) {
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  d.problem = Session().time_dependent_problem({});
  d.coefficients = Session().yes_no("n").expressions({"1.0", "Uxx"});
  d.initial_values = Session().expression("").yes_no("n").yes_no("n");
  d.nsave = Session().integer("5");
  d.menu = Session();
  // The menu offers 0 to 3 because surface plots exist for time-dependent problems, so 4 is the
  // first value out of range. The refused choice is asked again and does not end the menu.
  d.menu.integer("4");  // refused: 0..3
  // Tabular output of Ux, every second set.
  d.menu.integer("1").integer("2").expressions({"", "", "2"}).title("UX TABLE");
  // A line plot over X.
  d.menu.integer("2").integer("1").integer("1").expressions({"1", "", "", "", "1.0"}).title("");
  // Over T at two points.
  d.menu.integer("2").integer("1").integer("2").integer("2").expressions({"", "0.25", "0.75", "", ""});
  // This title completes the plot over T begun on the line above, whose answers already included a
  // refused blank for XCROSS(1). It must come before the next menu choice.
  d.menu.title("U AT TWO POINTS");
  // A surface plot.
  d.menu.integer("3").integer("1").expressions({"30.0", "", "", ""}).title("SURFACE");
  d.menu.integer("0");
  const DriverRun run = run_complete(sandbox, d);

  // Each output with a loop has a label of its own: 78756, 78757 and 78758. A repeated label would
  // not compile. The plot over X asks for the saved sets and loops over them; the plot over T asks
  // for cross points and loops over those, with is8z set to 0. The surface plot needs no loop.
  EXPECT_TRUE(same_lines(
      merged_section(run.main_f, "      call postpr(tout8z,nsave,xout8z,nx,uout,neqn)", "78755 continue"),
      merged(concat({
          {"      call postpr(tout8z,nsave,xout8z,nx,uout,neqn)", comment("   *******TABULAR OUTPUT")},
          framed(170),
          table_of_every_second_set(true, 2, "UX TABLE"),
          {comment("   *******LINE PLOTS")},
          framed(170),
          {"      IVAR =          1", comment("   X IS VARIABLE"), "      ics8z = 1"},
          framed(123),
          {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"},
          assignment("ISET1 =", "1"),
          {comment(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"},
          framed(126),
          {"      UMIN = 0.0", "      UMAX = 0.0"},
          assignment("UMAX =", "1.0"),
          framed(59),
          {
              "      TITLE = ' ' ",
              "      call dtdprx(tout8z,nsave,iset1,iset2,isinc)",
              "      do 78757 is8z=iset1,iset2,isinc",
              "      call dtdpzp(ics8z,ivar,tout8z,nsave,xout8z,nx,uout,neqn,title,umin",
              "     &,umax,ix8z,is8z)",
              "78757 continue",
              comment("   *******LINE PLOTS"),
          },
          framed(170),
          {"      IVAR =          1", comment("   T IS VARIABLE"), "      ics8z = 2"},
          framed(125),
          {"      NXVALS =          2"},
          element("XCROSS(1) =", "0.25"),
          element("XCROSS(2) =", "0.75"),
          {comment(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"},
          framed(126),
          {"      UMIN = 0.0", "      UMAX = 0.0"},
          framed(59),
          {
              "      TITLE = ' ' ",
              "      TITLE = '" + pad("U AT TWO POINTS", 40) + "'",
              "      is8z = 0",
              "      do 78758 ixv8z=1,nxvals",
              "      call dtdpzy(xcross(ixv8z),xout8z,nx,ix8z)",
              "      call dtdpzp(ics8z,ivar,tout8z,nsave,xout8z,nx,uout,neqn,title,umin",
              "     &,umax,ix8z,is8z)",
              "78758 continue",
              comment("   *******SURFACE PLOT"),
          },
          framed(170),
          {"      IVAR =          1"},
          framed(127),
          {"      VLON = 45.0", "      VLAT = 45.0"},
          assignment("VLAT =", "30.0"),
          framed(60),
          {"      UMIN = 0.0", "      UMAX = 0.0"},
          framed(59),
          {
              "      TITLE = ' ' ",
              "      TITLE = '" + pad("SURFACE", 40) + "'",
              "      call dtdpzd(xout8z,tout8z,uout,nx,nsave,title,neqn,ivar,vlon,vlat,",
              "     &umin,umax)",
              "78755 continue",
          },
      }))));

  EXPECT_TRUE(contains_block(run.console, {integer_prompt("in the range 0 to 3"),
                                           refused_integer("in the range 0 to 3"), shown(170)}));
  EXPECT_TRUE(contains_block(run.console, concat({integer_question("IVAR", "in the range 1 to 2"),
                                                  {shown(124), integer_prompt("in the range 1 to 2")}})));
  // NXVALS = 2 asks for two cross points. They have no default, so the blank is refused and
  // XCROSS(1) is asked again before XCROSS(2).
  EXPECT_TRUE(contains_block(run.console, concat({{shown(125)},
                                                  integer_question("NXVALS", "in the range 1 to 100"),
                                                  element_question("XCROSS(1) =", Blank::kRefused),
                                                  {kRefusedBlankExpression},
                                                  element_question("XCROSS(2) =", Blank::kRefused)})));
  // VLAT is asked before VLON, although the program sets VLON first. The answer 30.0 therefore
  // ends up in VLAT.
  EXPECT_TRUE(contains_block(run.console, concat({{shown(127)},
                                                  expression_question("VLAT", Blank::kDefault),
                                                  expression_question("VLON", Blank::kDefault),
                                                  {shown(60)},
                                                  expression_question("UMIN", Blank::kDefault),
                                                  expression_question("UMAX", Blank::kDefault)})));
}

struct PrecisionCase {
  const char* name;
  bool dbl;
  // Stated in full because the zero is written as 0.0 in single and 0.0d0 in double precision.
  std::string data;  // the DATA statement of the work array
};

class OneDCollocationUserFunctions : public ::testing::TestWithParam<PrecisionCase> {};

// Run in both precisions, since the function text depends on it in the implicit statement, the
// DATA statement and the name of the library routine.
TEST_P(OneDCollocationUserFunctions, RefuseIntegerNamesAndKeepShortNamesBlankPadded) {
  const PrecisionCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no(c.dbl ? "y" : "n");
  d.user_block = Session().yes_no("y").fortran_block(
      {"      subroutine aux8(x)", "      x = 0.0", "      return", "      end"});
  // The answers for a function come in a fixed order: name, NWORK, FNAME, ISET, KDEG. The yes/no
  // after them asks for another function, and the last one has to be no.
  d.functions = Session().yes_no("y");
  // Blank and integer names refused.
  d.functions.function_name("").function_name("ISUM").function_name("kfun").function_name("F");
  // NWORK 4 refused, FNAME blank refused.
  d.functions.integer("4").integer("100").title("").title("PROFILE").expression("").integer("2");
  d.functions.yes_no("y");
  d.functions.function_name("Height").integer("5").title("H DATA").expression("2").integer("3");
  d.functions.yes_no("n");
  const DriverRun run = run_complete(sandbox, d);

  const std::string library = library_prefix(c.dbl) + "1e";
  // The first line closes the unit before the user block, which shows where the block is put. F is
  // padded to six columns both in the heading and in the assignment of the result. For F the blank
  // ISET leaves the default alone; for Height a second assignment follows. NWORK and KDEG hold the
  // accepted answers, not the refused ones.
  const Lines expected_tail = merged(concat({
      {"      end", pad("      subroutine aux8(x)", 72), pad("      x = 0.0", 72), pad("      return", 72),
       pad("      end", 72), "", "", "      function F     (x)", implicit_statement(c.dbl)},
      framed(130),
      {pad("      PARAMETER (NWORK = 100)", 38), "      dimension work(nwork)", "      character*40 fname",
       c.data},
      framed(131),
      {"      FNAME = '" + pad("PROFILE", 40) + "'"},
      framed(132),
      {"      ISET = 1"},
      framed(133),
      {"      KDEG =          2", "      F      = " + library + "(fname,iset,work,nwork,kdeg,x)",
       "      return", "      end", "", "", "      function Height(x)", implicit_statement(c.dbl)},
      framed(130),
      {pad("      PARAMETER (NWORK = 5)", 38), "      dimension work(nwork)", "      character*40 fname",
       c.data},
      framed(131),
      {"      FNAME = '" + pad("H DATA", 40) + "'"},
      framed(132),
      {"      ISET = 1"},
      assignment("ISET =", "2"),
      framed(133),
      {"      KDEG =          3", "      Height = " + library + "(fname,iset,work,nwork,kdeg,x)",
       "      return", "      end"},
  }));
  EXPECT_TRUE(ends_with_lines(split_lines(run.main_f), expected_tail));

  EXPECT_TRUE(contains_block(run.console, {shown(61), kYesNo, kFortranBlockHeader[0]}));
  // The sequence has to be unbroken, so it shows that a refusal leads straight back to the same
  // question. Upper and lower case are treated alike, as ISUM and kfun are refused for the same
  // reason, and the reason quotes the letter as typed.
  EXPECT_TRUE(contains_block(
      run.console, concat({{shown(128), kYesNo, shown(129), kFunctionNameQuestion, kRefusedFunctionName,
                            "|---- a function name begins in column 1, with one of A-H, O-Z, in either case",
                            kFunctionNameQuestion, kRefusedFunctionName,
                            "|---- a function name cannot begin with 'I': it begins with one of A-H, O-Z, in "
                            "either case",
                            kFunctionNameQuestion, kRefusedFunctionName,
                            "|---- a function name cannot begin with 'k': it begins with one of A-H, O-Z, in "
                            "either case",
                            kFunctionNameQuestion, shown(130)},
                           integer_question("NWORK", "in the range 5 to +INFINITY"),
                           {refused_integer("in the range 5 to +INFINITY"), shown(131),
                            "  FNAME =", kTitleBar, kRefusedBlankTitle}})));
  // After a yes to another function, the dialogue returns to the name question and goes on with
  // message 130. After the last no comes message 411, which also ends the transcript.
  EXPECT_TRUE(
      contains_block(run.console, {shown(134), kYesNo, shown(129), kFunctionNameQuestion, shown(130)}));
  EXPECT_TRUE(contains_block(run.console, {shown(134), kYesNo, shown(411)}));
  EXPECT_EQ(split_lines(run.console).back(), shown(411));
  EXPECT_TRUE(
      contains_block(run.echo, {"      ", "ISUM  ", "kfun  ", "F     ", pad("4", 72), pad("100", 72)}));
}

INSTANTIATE_TEST_SUITE_P(
    OneD, OneDCollocationUserFunctions,
    ::testing::Values(PrecisionCase{.name = "Single", .dbl = false, .data = "      data work(1) /0.0/"},
                      PrecisionCase{.name = "Double", .dbl = true, .data = "      data work(1) /0.0d0/"}),
    CaseName());

// ---------------------------------------------------------------------------
// Replay and the project's own catalog.

TEST(OneDCollocation, EchoLogReplayedAsScriptReproducesTheProgram) {
  // The dialogue covers a pause, several blocks and a few blank answers, because a log that
  // dropped or misplaced one of these would put the replay out of step.
  DriverSandbox sandbox(numbered_catalog());
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  d.parameters = Session().parameter_name("OMEGA").expression("2.0").parameter_name("");
  d.block_offers = Session().yes_no("y");
  d.problem = Session().integer("3").pause("(pause)").yes_no("y").expressions({"", "", ""});
  d.equations = Session().integer("1").unknown_name("W");
  // A count of zero is followed by no block offer even with the offers on, so the first 0 has no
  // yes/no after it, while the 1 does.
  d.integrals = Session().integer("0").integer("1").yes_no("n").expression("W");
  d.coefficients = Session().yes_no("n").expressions({"Wxx+OMEGA*W", "1.0"});
  // The block sets W1 and the start value uses it. The two yes answers after it are for restart
  // and GRIDID.
  d.initial_values =
      Session().yes_no("y").fortran_block({"      W1 = 0.5"}).expression("W1").yes_no("y").yes_no("y");
  d.periodicity = Session().integer("0");
  d.boundary = Session().yes_no("n").expression("W").yes_no("n").expression("Wx");
  d.output_modification = Session().yes_no("n").expressions({"W*2", ""});
  d.output_points = Session().integer("-3").fortran_block({"      xout8z(0) = 0.0"});
  d.menu = Session().integer("1").integer("2").title("").integer("0");
  d.user_block =
      Session().yes_no("y").fortran_block({"      subroutine aux8(x)", "      return", "      end"});
  d.functions = Session().yes_no("y").function_name("PHI").integer("10").title("PHI DATA").expression("");
  d.functions.integer("1").yes_no("n");
  // The session is kept because both runs need it: the first types all of it, and the second takes
  // from it only what the console still has to supply.
  const Session s = d.session();
  const DriverRun typed = run_complete(sandbox, s);
  // The replay is built from this run's log, so a failed run stops the test here.
  ASSERT_EQ(typed.status, 0);

  // The log is used unchanged as the script, which works only if the driver reads answers in the
  // same form in which it logs them.
  sandbox.write_work_file("vasko.in", typed.echo);
  // Every answer comes from the script; the pause still waits for the console.
  const DriverRun replayed = sandbox.run(s.replay_console());
  expect_complete_program(sandbox, replayed);
  // The program must come out the same, and the next check requires the second log to equal the
  // first, so that a replayed run can itself be replayed.
  EXPECT_TRUE(same_text(replayed.main_f, split_lines(typed.main_f)));
  EXPECT_EQ(replayed.echo, typed.echo);
  // The replayed answers are shown on the console as read.
  EXPECT_TRUE(contains_block(replayed.console, {shown(7), kYesNo, "y  "}));
  EXPECT_TRUE(contains_block(replayed.console, {kFunctionNameQuestion, "PHI   "}));
  // Restart and GRIDID were both answered yes. GRIDID = .TRUE. after message 97 is thus an answer
  // and not the default, which would come with a comment instead.
  EXPECT_TRUE(contains_block(replayed.main_f, merged(concat({{"      lsqfit = .false."},
                                                             framed(48),
                                                             {"      RESTRT = .TRUE."},
                                                             framed(97),
                                                             {"      GRIDID = .TRUE."}}))));
}

TEST(OneDCollocation, ProjectCatalogRunsACompleteSessionThatCompiles) {
  // The path is built from the source directory given at compile time, so the test does not depend
  // on the directory it is started in.
  const std::filesystem::path catalog = std::filesystem::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ";
  // A checkout without the catalog skips the test and names the path; it does not count as a
  // failure.
  if (!std::filesystem::exists(catalog)) GTEST_SKIP() << "no project catalog at " << catalog;
  DriverSandbox sandbox(read_file(catalog));
  OneDDialogue d;
  d.precision = Session().yes_no("y");
  d.parameters = Session().parameter_name("D").expression("0.1").parameter_name("");
  // Five points with the three in the middle left blank.
  d.grid = Session().integer("5").expressions({"0.0", "", "", "", "1.0"});
  // Nonlinear and time-dependent together, which brings the FDIFF question, the C coefficient and
  // the NSAVE question into one session.
  d.problem = Session().time_dependent_problem({.linear = false, .nsteps = "20", .crank_nicolson = true});
  d.equations = Session().integer("1").unknown_name("U");
  d.fdiff = Session().yes_no("n");
  d.integrals = Session().integer("1").expression("U").integer("0");
  d.coefficients = Session().yes_no("n").expressions({"1.0", "D*Uxx+U*(1-U)"});
  // The derivatives of D*Uxx+U*(1-U): 1-2*U with respect to U, none for Ux, and D for Uxx. C has
  // no Jacobian entries, so three answers are enough.
  d.jacobian = Session().expressions({"1-2*U", "", "D"});
  d.initial_values = Session().expression("sin(pi*x)").yes_no("n").yes_no("n");
  // At each end point the condition is followed by its entries for U and Ux, both left blank here.
  // That makes three answers per end.
  d.boundary = Session().expressions({"U", "", "", "U", "", ""});
  d.output_modification = Session().expressions({"", ""});
  d.output_points = Session().integer("20").expressions({"", ""});
  d.nsave = Session().integer("10");
  // The three statements below go through the menu once: a table, a line plot over T at x = 0.5,
  // and a surface plot with its four settings blank. The 0 that leaves the menu is attached to the
  // last one.
  d.menu = Session();
  d.menu.integer("1").integer("1").expressions({"", "", ""}).title("");
  d.menu.integer("2").integer("1").integer("2").integer("1").expressions({"0.5", "", ""}).title("");
  d.menu.integer("3").integer("1").expressions({"", "", "", ""}).title("").integer("0");
  d.functions = Session().yes_no("y").function_name("G").integer("20").title("G DATA").expression("");
  d.functions.integer("1").yes_no("n");
  // The script holds the answers; the console only answers pauses, however
  // many the catalog's long messages need.
  const Session s = d.session().then(Session().spare_pauses(2000));
  // The answers are read from the script, so a long message that needs one more pause cannot shift
  // them. Typed at the console, they could be taken by a pause.
  const DriverRun run = run_replayed(sandbox, s);
  // Every scripted answer was read, in order, and nothing else.
  expect_complete_run(sandbox, run, s);
  // The call in double precision and the function heading in the next check show that both the
  // main program and the last unit were written with the real catalog, whose message texts are not
  // compared here.
  EXPECT_TRUE(contains_block(
      run.main_f, merged({"      call dtdp1x(xgrid, nxgrid, neqn, nint, nbint, xout8z, uout, tout8z"})));
  EXPECT_TRUE(contains_block(run.main_f, merged({"      function G     (x)"})));
}

}  // namespace
}  // namespace vasko::testing
