// The zero-dimensional generator, end to end: complete dialogues through the
// built driver, with the generated main.f, echo.out and the console compared
// with texts written out by hand, and every main.f compiled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

// ---- Expected text of this generator --------------------------------------------

const std::string kTitleComment = comment("*** 0D PROBLEM SOLVED ***");

// Declarations of the main program, from the first line of the scratch
// output up to "pi = ...".
Lines main_declarations(bool dbl) {
  // The same prefix also builds the routine names in workspace_and_solver, so common blocks and
  // calls change precision together.
  const std::string p = library_prefix(dbl);
  // The text is cut at column 72, the end of a fixed-form statement, even in the middle of a name.
  // The first line is 6 blanks plus 66 characters up to "0:", and the rest goes on behind the & in
  // column 6. Changing any argument moves the break, so a changed line has to be wrapped again by
  // hand.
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

// After RESTRT in a problem that is not time-dependent: one output point,
// and the solution saved every NOUT iterations.
const Lines kSavedEveryNout = {
    "      gridid = .true.",
    "      iperdc = 0",
    "      npts8z = 1",
    "      xout8z(0) = 0.0",
    "C        SOLUTION SAVED EVERY NOUT ITERATIONS",
    "      NOUT = NSTEPS",
};

// From the workspace query to the deallocation.
Lines workspace_and_solver(bool dbl) {
  // The break in the long solver call fits a prefix of four columns: 6 blanks, 5 for "call ", 4
  // for the prefix and 57 for the rest up to "ip" make 72. The literal lines "call  tdp1f" and
  // "call dtdp1f" further down show that both precisions fill those four columns, so one set of
  // breaks serves both.
  const std::string call = "call " + library_prefix(dbl);
  // The query sets ii8z and ir8z, the parameters iiwk8z and irwk8z replace them only when greater
  // than 1, and the allocation then uses the result. The solver receives the same two sizes next
  // to the arrays, so the order of these lines cannot change.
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

// This call has no library prefix because postpr is part of the generated program itself. Its four
// arguments follow the order of the subroutine heading in postprocessor, where tout8z arrives as
// tout.
const std::string kPostprocessorCall = "      call postpr(tout8z,nsave,uout,neqn)";

// The two optional pieces serve eigenvalue problems. NEQN is declared first, since "dimension
// rho(neqn,neqn)" needs its value and neqn is not among the arguments of pdes8z. A single equation
// passes the parameter alone, as its RHO is a scalar; other problems pass two empty lists, which
// add no lines.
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

// The columns of the Jacobian entries of a system in U and V.
const std::vector<JacobianColumn> kUV = {{"U", 1}, {"V", 4}};

// The start of u8z: the default initial value follows.
Lines initial_values_heading(bool dbl, const Lines& common) {
  // The name u8z begins with u, so the implicit statement gives the function its type and
  // therefore the precision of the initial values it returns. No separate type declaration appears
  // in the expected text.
  return concat({{"", "", "      function u8z(i8z,x8z,t0)", implicit_statement(dbl)}, common});
}

// The dimensions with * take their extent from the caller, but the leading 3 of uu8z must agree
// with the 3 in pdes8z. Otherwise uu8z(1,2) would address a different element in the two routines.
Lines pmod_heading(bool dbl, const Lines& common) {
  return concat({
      {"", "", "      subroutine pmod8z(x8z,t,uu8z,uprint,uxp8z)", implicit_statement(dbl),
       "      dimension uu8z(3,*),uprint(*),uxp8z(*)",
       "      common/" + library_prefix(dbl) + "14/sint(20),bint(20),slim8z(20),blim8z(20)"},
      common,
  });
}

// The order of the headings is the order in which the routines are expected in main.f, because
// whole programs are compared line by line. The implicit statement also sets the result type of
// the two functions, fb8z and axis8z.
Lines zero_d_dummy_routines(bool dbl) {
  return dummy_routines(
      implicit_statement(dbl),
      {"subroutine gb8z(gd8z,ifac8z,i8z,j8z,x,t,uu8z)", "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)",
       "subroutine dis8z(x,y,ktri,triden,shape)", "function fb8z(i8z,iarc8z,ktri,s,x,y,t)",
       "function axis8z(i8z,x,y,z,ical8z)", "subroutine tran8z(itrans,x,y,z)"});
}

// This is the last generated routine; only subprograms typed by the user come after it. The
// parameter-common lines go in after the dimensions and before the library's own common blocks, as
// the test with ten equations checks separately.
Lines postprocessor(bool dbl, const Lines& common) {
  const std::string p = library_prefix(dbl);
  // The active part only declares data and returns. The prefix still matters inside the commented
  // example, where the loop compares tout(l) with a library function of the run's precision and
  // keeps the last differing l as nsave0.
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

// What every complete run of this generator leaves; its main program's
// scratch output starts with the dimension statement.
void expect_zero_d_program(const DriverSandbox& sandbox, const DriverRun& run) {
  // The general checks of a finished run come first; the lines below add what is particular to
  // this generator.
  expect_complete_program(sandbox, run);
  // merged_part picks out of main.f the lines that came through the scratch output. The parameter
  // statements at the top are written directly and are not among them.
  const Lines merged_lines = merged_part(run.main_f);
  // The check protects front() on the next line. Being a fatal assertion in a helper, it returns
  // from the helper only, so a test that calls it last loses nothing else.
  ASSERT_FALSE(merged_lines.empty());
  // The first line is the dimension statement, which is the same text in both precisions, so the
  // false argument also holds for double precision runs.
  EXPECT_EQ(merged_lines.front(), merged_line(main_declarations(false).front()));
}

// The opening answers: no variant, zero dimensions, the precision.
Session zero_d_opening(bool dbl) {
  // The third answer is the precision question: "y" selects double. Each test appends its own
  // answers to the returned session, and the driver consumes them strictly in order, so one answer
  // too many or too few shifts all later ones.
  Session s;
  s.yes_no("n").integer("0").yes_no(dbl ? "y" : "n");
  return s;
}

// ---- Steady-state, linear, one equation: the whole program -------------------------

TEST(ZeroDSteadyLinear, WholeProgramEchoAndConsoleInSinglePrecision) {
  // The catalog holds just two messages, which keeps the console short enough to compare in full.
  // Message 29 has the placeholder $$1, expected in the output as the name of the unknown:
  // "Integrals of U over the interval."
  DriverSandbox sandbox(make_catalog({
      {7, ' ', "Single or double precision?"},
      {29, ' ', "Integrals of $$1 over the interval."},
  }));
  // A blank expression accepts the default where there is one, and a blank parameter name ends the
  // list of global parameters. The block for the coefficients is offered although the optional
  // FORTRAN blocks were declined, so its "n" has to stay in the sequence. A linear steady problem
  // asks for no initial value, no restart and no NSTEPS.
  Session s = zero_d_opening(false);
  s.expression("")         // NPROB keeps its default
      .parameter_name("")  // no global parameters
      .yes_no("n")         // no optional FORTRAN blocks
      .integer("1")        // steady state
      .yes_no("y")         // linear
      .integer("1")        // NEQN
      .unknown_name("U")
      .integer("1")           // NINT
      .expression("u**2")     // INTEGRAL
      .yes_no("n")            // no block for the coefficients
      .expression("u - 2.0")  // F
      .expression("")         // UPRINT(1) keeps its default
      .integer("2")           // out of range for a steady-state problem
      .integer("1")           // tabular output
      .integer("1")           // IVAR
      .title("STEADY U")
      .integer("0")
      .yes_no("n");  // no subprograms of the user's own
  const DriverRun run = run_typed(sandbox, s);

  // With no global parameters the common block holds pi alone. The same line is used in the main
  // program and in the four subprograms that share it.
  const Lines common = {"      common/parm8z/ pi"};
  // This part is written straight to main.f. It fixes neqnmx, NEQN, nxgrid and NSAVE before the
  // dimension statement that opens main_declarations, as FORTRAN requires of constants used as
  // array bounds.
  const Lines direct = concat({
      kBanner,
      {kTitleComment},
      framed("Single or double precision?"),
      {
          "      implicit real (a-h,o-z)",
          "      parameter (neqnmx=  99)",
          pad("      PARAMETER (NEQN = 1)", 38),
          "      parameter (nxgrid = 1)",
      },
      kWorkArrayParameters,
      {"      PARAMETER (NSAVE = 1)"},
      common,
  });
  // The loop over iprob ends at label 78755, which belongs to kMainProgramEnd. The title is
  // assigned twice: a blank default first, then the typed text filled up with blanks to match
  // "character*40 title". A linear problem has no iteration to converge, so the commented
  // convergence jump does not appear before the postprocessor call.
  const Lines main_program = concat({
      main_declarations(false),
      {"      NPROB = 1", "      do 78755 iprob=1,nprob", "C", "      xgrid(1) = 0.0"},
      kSteadyStateHead,
      kLinearSteadyState,
      {
          "      FDIFF = .FALSE.",
          "      NINT =          1",
          "      nbint = 0",
          "      lsqfit = .false.",
          "      RESTRT = .FALSE.",
      },
      kSavedEveryNout,
      workspace_and_solver(false),
      {
          "C        *******call user-written postprocessor",
          kPostprocessorCall,
          "C        *******TABULAR OUTPUT",
          "      IVAR =          1",
          "      TITLE = ' ' ",
          "      TITLE = 'STEADY U                                '",
          "      call  tdp1f(tout8z,uout(1,ivar,0),nsave,neqn,title)",
      },
      kMainProgramEnd,
  });
  // The subprograms follow in a fixed order: pdes8z, u8z, pmod8z, the dummies and postpr. The
  // empty second argument of pde_coefficient_branches leaves the Jacobian branch without entries,
  // since a linear problem asks for none. The blank UPRINT(1) leaves nothing below the "DEFINE
  // UPRINT" line. One integral is named plain INTEGRAL, while several are numbered.
  const Lines subprograms = concat({
      pdes_heading(false, {}, {}, common),
      {"      U  = uu8z(1, 1)", "                          if (i8z.eq.0) then", "      yd8z = 0.0"},
      framed("Integrals of U over the interval."),
      coefficient("INTEGRAL", "kint8z", 1, "yd8z", "u**2"),
      {"                          else"},
      pde_coefficient_branches(coefficient("F", "i8z", 1, "yd8z", "u - 2.0"), {}),
      initial_values_heading(false, common),
      {"      u8z = 0.0", "      return", "      end"},
      pmod_heading(false, common),
      {"      U  = uu8z(1, 1)", "C        DEFINE UPRINT(*) HERE:", "      return", "      end"},
      zero_d_dummy_routines(false),
      postprocessor(false, common),
  });
  // Only the last two parts go through merged, which gives the lines the form they have after the
  // scratch output is copied in. The direct part is compared as it stands, so moving a line from
  // one group to the other changes the expected text.
  EXPECT_TRUE(same_text(run.main_f, concat({direct, merged(main_program), merged(subprograms)})));
  EXPECT_EQ(run.echo, s.echo());
  // The console is compared from the first line to the last, so an extra prompt fails the test
  // just as a wrong one does. The answer 2 at the output menu appears as one prompt followed by
  // one refusal; the next question shown is IVAR, reached by the second answer, 1.
  EXPECT_TRUE(same_text(
      run.console,
      concat({
          {kYesNo, integer_prompt("in the range 0 to 3"), shown("Single or double precision?"), kYesNo},
          expression_question("NPROB", Blank::kDefault),
          {kParameterNameQuestion, kYesNo, integer_prompt("in the range 1 to 3"), kYesNo},
          integer_question("NEQN", "in the range 1 to 99"),
          {" U1 ="},
          integer_question("NINT", "in the range 0 to 20"),
          {shown("Integrals of U over the interval.")},
          coefficient_question("INTEGRAL", Blank::kRefused),
          block_offer("these coefficients"),
          coefficient_question("F", Blank::kRefused),
          {"      Replace U for postprocessing?"},
          element_question("UPRINT(1) =", Blank::kDefault),
          {integer_prompt("in the range 0 to 1"), refused_integer("in the range 0 to 1")},
          integer_question("IVAR", "in the range 1 to 1"),
          title_question("TITLE", Blank::kDefault),
          {integer_prompt("in the range 0 to 1"), kYesNo},
      })));
  expect_zero_d_program(sandbox, run);
}

// ---- Steady-state, nonlinear, two equations, double precision: the whole program ----

TEST(ZeroDSteadyNonlinear, JacobianFortranBlocksAndConvergenceJumpInDoublePrecision) {
  // With the numbered catalog a message is recognised by its number alone: framed(n) is its
  // comment in the program and shown(n) its text on the console. The tests can then check which
  // message appears where, independently of the wording.
  DriverSandbox sandbox(numbered_catalog());
  // Answering "y" to the optional blocks adds a yes/no question before the integrals, the initial
  // values and the output variables. The block text, where accepted, follows its "y" at once. The
  // Jacobian answers run by equation, then by unknown: F1.U, F1.V, F2.U, F2.V.
  Session s = zero_d_opening(true);
  s.expression("3")  // NPROB
      .parameter_name("A")
      .expression("2.5")
      .parameter_name("")
      .yes_no("y")       // offer the optional FORTRAN blocks
      .integer("1")      // steady state
      .yes_no("n")       // nonlinear
      .expression("20")  // NSTEPS
      .integer("2")      // NEQN
      .unknown_name("U")
      .unknown_name("V")
      .yes_no("n")   // the Jacobian is given, not formed by finite differences
      .integer("2")  // NINT
      .yes_no("y")   // block for the integrals
      .fortran_block({"      w8 = a*2.0"})
      .expression("u*v")
      .expression("v**2")
      .yes_no("n")  // no block for the coefficients
      .expression("u - v + a")
      .expression("v*v - u")
      .expression("1.0")   // F1.U
      .expression("")      // F1.V keeps its default
      .expression("-1.0")  // F2.U
      .expression("2*v")   // F2.V
      .yes_no("n")         // no block for the initial values
      .expression("1.0")   // U0
      .expression("")      // V0 defaults to 0
      .yes_no("y")         // restart
      .yes_no("y")         // block for the output variables
      .fortran_block({"      s8 = u + v"})
      .expression("u*a")  // UPRINT(1)
      .expression("")     // UPRINT(2)
      .integer("0")       // no output at all
      .yes_no("y")        // subprograms of the user's own
      .fortran_block({"      subroutine usr8(x)", "      x = 1.0", "      end"});
  const DriverRun run = run_typed(sandbox, s);

  // A parameter name fills six columns in the common line, so A is followed by five blanks.
  const Lines common = {"      common/parm8z/ pi,A     "};
  // In this test messages stand between the parameter statements: 7 for the precision and 25 for
  // the number of equations. NSAVE is 1 without any message, because a steady-state run does not
  // ask for it.
  const Lines direct = concat({
      kBanner,
      {kTitleComment},
      framed(7),
      {"      implicit double precision (a-h,o-z)", "      parameter (neqnmx=  99)"},
      framed(25),
      {pad("      PARAMETER (NEQN = 2)", 38), "      parameter (nxgrid = 1)"},
      kWorkArrayParameters,
      {"      PARAMETER (NSAVE = 1)"},
      common,
  });
  // Defaults are written before the typed value: "NPROB = 1" comes first and the assignment of 3
  // after it, so the later line wins at run time. A blank answer would simply leave out the second
  // line. The choice of no output ends the program body right after the postprocessor call.
  const Lines main_program = concat({
      main_declarations(true),
      framed(8),
      {"      NPROB = 1"},
      assignment("NPROB =", "3"),
      {"      do 78755 iprob=1,nprob"},
      framed(9),
      assignment("A      =", "2.5"),
      {"C", "      xgrid(1) = 0.0"},
      kSteadyStateHead,
      framed(18),
      nonlinear_steady_state(),
      assignment("NSTEPS =", "20"),
      framed(27),
      {"      FDIFF = .FALSE."},
      framed(28),
      {"      NINT =          2", "      nbint = 0", "      lsqfit = .false."},
      framed(48),
      {"      RESTRT = .TRUE."},
      kSavedEveryNout,
      workspace_and_solver(true),
      {"C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED", "C      IF (.NOT.NCON8Z) GO TO 78755",
       "C        *******call user-written postprocessor", kPostprocessorCall},
      kMainProgramEnd,
  });
  // Equation group 1: messages 30, 38 and 50.
  const Lines subprograms = concat({
      pdes_heading(true, {}, {}, common),
      {"      U  = uu8z(1, 1)", "      V  = uu8z(1, 2)", "                          if (i8z.eq.0) then",
       "      yd8z = 0.0"},
      framed(30),
      {pad("      w8 = a*2.0", 72)},
      coefficient("INTEGRAL1", "kint8z", 1, "yd8z", "u*v"),
      coefficient("INTEGRAL2", "kint8z", 2, "yd8z", "v**2"),
      {"                          else"},
      framed(38),
      pde_coefficient_branches(concat({coefficient("F1", "i8z", 1, "yd8z", "u - v + a"),
                                       coefficient("F2", "i8z", 2, "yd8z", "v*v - u")}),
                               jacobian_entries("F", 2, kUV, "yd8z", {"1.0", "", "-1.0", "2*v"})),
      initial_values_heading(true, common),
      {"      u8z = 0.0"},
      framed(46),
      coefficient("U0", "i8z", 1, "u8z", "1.0"),
      coefficient("V0", "i8z", 2, "u8z", ""),
      {"      return", "      end"},
      pmod_heading(true, common),
      {"      U  = uu8z(1, 1)", "      V  = uu8z(1, 2)"},
      framed(50),
      {"      s8 = u + v", "C        DEFINE UPRINT(*) HERE:"},
      element("UPRINT(1) =", "u*a"),
      {"      return", "      end"},
      zero_d_dummy_routines(true),
      postprocessor(true, common),
      {"      subroutine usr8(x)", "      x = 1.0", "      end"},
  });
  // The user's subprogram usr8 must be the very end of the file. Comparing whole programs also
  // proves that nothing stands between postpr and usr8.
  EXPECT_TRUE(same_text(run.main_f, concat({direct, merged(main_program), merged(subprograms)})));
  EXPECT_EQ(run.echo, s.echo());

  // From here only selected stretches of the console are checked. A block has to match as
  // consecutive lines, so each check fixes the order of the questions inside it but not its
  // distance from the other blocks.
  const Lines console = split_lines(run.console);
  EXPECT_TRUE(contains_block(console, {shown(27), kYesNo}));
  // The message comes first, then the offer of a block, then its header, and only then the two
  // integrals. A user's FORTRAN block is therefore read before the expressions that may use its
  // variables; here it defines w8.
  EXPECT_TRUE(contains_block(console, concat({{shown(30)},
                                              block_offer("the integrals"),
                                              kFortranBlockHeader,
                                              coefficient_question("INTEGRAL1", Blank::kRefused),
                                              coefficient_question("INTEGRAL2", Blank::kRefused)})));
  // All four entries are asked in one uninterrupted run, even those whose blank answer keeps the
  // default.
  EXPECT_TRUE(contains_block(console, concat({jacobian_question("F1", "U"), jacobian_question("F1", "V"),
                                              jacobian_question("F2", "U"), jacobian_question("F2", "V")})));
  // The question for V0 tells that a blank means zero, which agrees with the line "u8z = 0.0" that
  // opens the function. The restart question, message 48, follows directly on the last initial
  // value.
  EXPECT_TRUE(contains_block(console, concat({{shown(46)},
                                              block_offer("the initial values"),
                                              coefficient_question("U0", Blank::kDefaultToZero),
                                              coefficient_question("V0", Blank::kDefaultToZero),
                                              {shown(48), kYesNo}})));
  // The output menu of a steady-state problem offers 0 and 1 only.
  EXPECT_TRUE(contains_block(console, {shown(54), integer_prompt("in the range 0 to 1"), shown(61), kYesNo}));
  // The user's own subprograms are read without a further question; the
  // closing message is the last thing shown.
  EXPECT_TRUE(contains_block(console, concat({{shown(61), kYesNo}, kFortranBlockHeader, {shown(411)}})));
  // The block above could match anywhere in the console; this line makes message 411 the last one.
  EXPECT_EQ(console.back(), shown(411));
  expect_zero_d_program(sandbox, run);
}

// Two branches meet in this test: FDIFF answered "y", so that no Jacobian answers may be
// requested, and NINT of 0, so that no integral may be requested. If the driver did ask for
// either, the answers after it would be taken for the wrong questions and the echo would differ.
TEST(ZeroDSteadyNonlinear, FiniteDifferenceJacobianAsksNoEntriesAndNoIntegralsLeaveTheDefault) {
  DriverSandbox sandbox(numbered_catalog());
  Session s = zero_d_opening(false);
  // In order: default NPROB, no parameters, no optional blocks, steady state, nonlinear, default
  // NSTEPS and one equation. The blank for NSTEPS leaves only the line "NSTEPS = 15" in the
  // program, with no assignment below it.
  s.expression("").parameter_name("").yes_no("n").integer("1").yes_no("n").expression("").integer("1");
  s.unknown_name("U")
      .yes_no("y")   // FDIFF
      .integer("0")  // NINT
      .yes_no("n")   // no block for the coefficients
      .expression("u**3 - 1.0")
      .expression("0.5")  // U0
      .yes_no("n")        // no restart
      .expression("")
      .integer("0")
      .yes_no("n");
  const DriverRun run = run_typed(sandbox, s);
  const Lines lines = split_lines(run.main_f);

  // FDIFF and NINT are expected right after NSTEPS with nothing but their messages between, which
  // also shows that no question was written in between.
  EXPECT_TRUE(contains_block(lines, merged(concat({framed(24),
                                                   {"      NSTEPS = 15"},
                                                   framed(27),
                                                   {"      FDIFF = .TRUE."},
                                                   framed(28),
                                                   {"      NINT =          0", "      nbint = 0"}}))));
  // No integrals: message 29 only in the program, with the default lines.
  EXPECT_TRUE(contains_block(
      lines,
      merged(concat(
          {{"      U  = uu8z(1, 1)", "                          if (i8z.eq.0) then", "      yd8z = 0.0"},
           framed(29),
           no_integral("INTEGRAL1", 1),
           {"                          else"},
           framed(37),
           {"                if (j8z.eq.0) then", "      yd8z = 0.0"},
           coefficient("F", "i8z", 1, "yd8z", "u**3 - 1.0"),
           {"                else", "                endif", "                          endif"}}))));
  // The text ".and.j8z.eq." belongs to the condition of a Jacobian entry, so its absence from the
  // whole program means that the branch after the inner else is empty.
  EXPECT_FALSE(any_line_contains(lines, ".and.j8z.eq."));
  EXPECT_TRUE(contains_block(lines, merged(concat({framed(46), coefficient("U0", "i8z", 1, "u8z", "0.5")}))));
  // Declining the restart writes an explicit .FALSE. line, directly followed by the fixed lines of
  // kSavedEveryNout.
  EXPECT_TRUE(contains_block(
      lines, merged(concat({framed(48), {"      RESTRT = .FALSE.", "      gridid = .true."}}))));
  // With no output chosen, the label that closes the problem loop comes right after the
  // postprocessor call. The commented GO TO aims at this label, so a user who activates it skips
  // the postprocessing and goes on to the next problem.
  EXPECT_TRUE(contains_block(
      lines, merged({"      deallocate (iwrk8z,rwrk8z)",
                     "C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED",
                     "C      IF (.NOT.NCON8Z) GO TO 78755", "C        *******call user-written postprocessor",
                     kPostprocessorCall, "78755 continue"})));
  const Lines console = split_lines(run.console);
  // After NINT of 0 the dialogue moves on to message 37 for the coefficients. The integral message
  // in between is written to the program but not shown, as the count below confirms.
  EXPECT_TRUE(contains_block(console, concat({integer_question("NINT", "in the range 0 to 20"),
                                              {shown(37)},
                                              block_offer("these coefficients")})));
  EXPECT_EQ(count_lines(console, shown(29)), 0u);
  EXPECT_FALSE(any_line_contains(console, "is a linear function of"));
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

// ---- Time-dependent, two equations ---------------------------------------------------

struct TimeCase {
  // CaseName turns this into the suffix of the test name, so it must be unique within the suite
  // and, by the rules of GoogleTest, free of blanks and punctuation.
  const char* name;
  bool dbl;
  TimeDependentProblem problem;  // TF, NSTEPS and Crank-Nicolson are set by the test
  const char* fdiff;             // answer to message 27, "" when it is not asked
  // True where the driver asks whether to keep the matrix between steps; among the cases that is
  // so for linear problems with fixed steps only. Otherwise message 20 must not reach the console
  // at all.
  bool message_20_shown;
};

// The body below runs once for each TimeCase and derives both the answers and the expected text
// from it, so a new case needs no expected program of its own.
class ZeroDTimeDependent : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ZeroDTimeDependent, StepControlCoefficientsOfTheTimeDerivativeAndBothOutputs) {
  const TimeCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  // The case is shared and const, so the common settings go into a copy. The copy then feeds both
  // the session and time_dependent_set_up, which keeps the answers and the expected text in step.
  TimeDependentProblem problem = c.problem;
  problem.tf = "10.0";
  problem.nsteps = "100";
  problem.crank_nicolson = true;
  Session s = zero_d_opening(c.dbl);
  s.expression("").parameter_name("").yes_no("n").time_dependent_problem(problem);
  s.integer("2").unknown_name("U").unknown_name("V");
  // Tests the first character: an empty string means that the question is not asked, and answering
  // it anyway would shift the rest of the session.
  if (*c.fdiff) s.yes_no(c.fdiff);
  // The answers go row by row: both C entries of an equation, then its right-hand side. Each row
  // has one 1.0 on the diagonal and one blank, so the coefficients form the identity while the
  // default is exercised in both rows.
  s.integer("0")  // NINT
      .yes_no("n")
      .expression("1.0")  // C(1,1)
      .expression("")     // C(1,2)
      .expression("-u + v")
      .expression("")     // C(2,1)
      .expression("1.0")  // C(2,2)
      .expression("u - v");
  // Entries are asked only when the problem is nonlinear and finite differences were declined. The
  // conversion to std::string makes this a comparison of text, where == on two char pointers would
  // compare addresses.
  const bool jacobian = !problem.linear && std::string(c.fdiff) == "n";
  if (jacobian) s.expressions({"-1.0", "1.0", "", ""});
  s.expression("1.0")       // U0
      .expression("")       // V0
      .yes_no("n");         // no restart
  s.expressions({"", ""});  // UPRINT(1), UPRINT(2)
  // NSAVE is asked only here, near the end of the dialogue, yet its parameter statement stands
  // near the top of main.f. It belongs to the directly written part, while the lines produced so
  // far wait in the scratch output.
  s.integer("50");          // NSAVE
  s.integer("1").integer("2").title("TABLE V");
  // Line plots ask for two limits between the variable and the title. A typed UMIN with a blank
  // UMAX shows that each limit keeps or replaces its default on its own.
  s.integer("2").integer("1").expression("-1.0").expression("").title("");
  // The menu returns after every output until 0 is chosen. For a time-dependent problem it goes up
  // to 2, so 3 is the first value refused.
  s.integer("3");  // out of range
  s.integer("0").yes_no("n");
  const DriverRun run = run_typed(sandbox, s);
  const Lines lines = split_lines(run.main_f);
  const Lines console = split_lines(run.console);

  // The case name is added to the failure text, since this check depends most on the settings of
  // the case.
  EXPECT_TRUE(contains_block(lines, merged(time_dependent_set_up(problem, 23)))) << c.name;
  // Counting also covers the cases where the message must be absent, which contains_block alone
  // could not express.
  EXPECT_EQ(count_lines(console, shown(20)), c.message_20_shown ? 1u : 0u);
  if (c.message_20_shown) {
    EXPECT_TRUE(contains_block(console, {shown(20), kYesNo, shown(22)}));
  }

  // FDIFF follows the unknown names; only a nonlinear problem asks it.
  const Lines fdiff_lines =
      *c.fdiff ? concat({framed(27),
                         {std::string(c.fdiff) == "y" ? "      FDIFF = .TRUE." : "      FDIFF = .FALSE."}})
               : Lines{"      FDIFF = .FALSE."};
  // Checks that the FDIFF line is in the program even when the question was not asked. Linear
  // cases then have it as .FALSE. with no message 27 above it.
  EXPECT_TRUE(contains_block(lines, merged(concat({{"      CRANKN = .TRUE."}, fdiff_lines, framed(28)}))));

  // Equation group 1: message 42 before the coefficients, C(i,1..2) before Fi.
  const Lines coefficients = concat({
      {"                          else"},
      framed(42),
      {"                if (j8z.eq.0) then", "      yd8z = 0.0"},
      coefficient("C(1,1)", "i8z", -101, "yd8z", "1.0"),
      coefficient("C(1,2)", "i8z", -102, "yd8z", ""),
      coefficient("F1", "i8z", 1, "yd8z", "-u + v"),
      coefficient("C(2,1)", "i8z", -201, "yd8z", ""),
      coefficient("C(2,2)", "i8z", -202, "yd8z", "1.0"),
      coefficient("F2", "i8z", 2, "yd8z", "u - v"),
      {"                else"},
  });
  // The columns in kUV follow from uu8z(3,neqnmx), which stores three values for each unknown: U
  // starts at 1 and V at 3 * 1 + 1 = 4. The four expressions are given by rows, F1 before F2, in
  // the order they were answered.
  const Lines entries = jacobian_entries("F", 2, kUV, "yd8z", {"-1.0", "1.0", "", ""});
  // When there is no Jacobian, an empty list goes between the else and the endif, so the check
  // then requires these two lines to be adjacent.
  EXPECT_TRUE(contains_block(
      lines, merged(concat({coefficients, jacobian ? entries : Lines{}, {"                endif"}}))));
  // Comparing for equality checks both directions: the entries are present when they were answered
  // and absent in every other case.
  EXPECT_EQ(any_line_contains(lines, ".and.j8z.eq."), jacobian);
  // C entries may be left blank and then count as zero, but a right-hand side must be given. The
  // different wording of the questions tells the user so.
  EXPECT_TRUE(contains_block(console, concat({coefficient_question("C(1,1)", Blank::kDefaultToZero),
                                              coefficient_question("C(1,2)", Blank::kDefaultToZero),
                                              coefficient_question("F1", Blank::kRefused)})));

  // Initial values of a time-dependent problem, then the restart question.
  EXPECT_TRUE(contains_block(lines, merged(concat({{"      u8z = 0.0"},
                                                   framed(47),
                                                   coefficient("U0", "i8z", 1, "u8z", "1.0"),
                                                   coefficient("V0", "i8z", 2, "u8z", ""),
                                                   {"      return", "      end"}}))));
  // A time-dependent problem has the same restart lines as a steady one, but they are not followed
  // by kSavedEveryNout, as the two negative checks below confirm in part.
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"      lsqfit = .false."}, framed(48), {"      RESTRT = .FALSE."}}))));

  // NSAVE is asked into main.f; no NOUT line and no convergence jump.
  EXPECT_TRUE(
      contains_block(lines, concat({kWorkArrayParameters,
                                    framed(53),
                                    {pad("      PARAMETER (NSAVE = 50)", 38), "      common/parm8z/ pi"}})));
  // The number of saved solutions comes from NSAVE here, so neither the NOUT line of the other
  // problem types nor their convergence comment may appear.
  EXPECT_FALSE(any_line_contains(lines, "NOUT = NSTEPS"));
  EXPECT_FALSE(any_line_contains(lines, "UNCOMMENT TO POSTPROCESS"));

  // Both outputs, in the order chosen.
  const std::string p = library_prefix(c.dbl);
  // The plot call passes 2*ivar-1 because uout has a leading dimension of 2: variable 1 starts at
  // position 1 and variable 2 at position 3. Its first line again ends in column 72 with a prefix
  // of four columns, which splits umin after the u. The blank plot title leaves the default
  // assignment alone.
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{kPostprocessorCall, "C        *******TABULAR OUTPUT"},
                            framed(56),
                            {"      IVAR =          2"},
                            framed(59),
                            {"      TITLE = ' ' ", "      TITLE = 'TABLE V                                 '",
                             "      call " + p + "1f(tout8z,uout(1,ivar,0),nsave,neqn,title)",
                             "C        *******LINE PLOTS"},
                            framed(56),
                            {"      IVAR =          1", "C        T IS VARIABLE", "      ics8z = 2"},
                            framed(60),
                            {"      UMIN = 0.0", "      UMAX = 0.0"},
                            assignment("UMIN =", "-1.0"),
                            framed(59),
                            {"      TITLE = ' ' ", "      is8z = 0", "      ix8z = 0",
                             "      call " + p + "zp(ics8z,2*ivar-1,tout8z,nsave,xout8z,0,uout,neqn,title,u",
                             "     &min,umax,ix8z,is8z)"},
                            kMainProgramEnd}))));
  // The upper bound is shown as +INFINITY, which means that the question limits NSAVE only from
  // below.
  EXPECT_TRUE(contains_block(
      console, concat({{shown(53)}, integer_question("NSAVE", "in the range 1 to +INFINITY")})));
  EXPECT_TRUE(contains_block(console, concat({{shown(54), integer_prompt("in the range 0 to 2"), shown(56)},
                                              integer_question("IVAR", "in the range 1 to 2"),
                                              {shown(59)},
                                              title_question("TITLE", Blank::kDefault)})));
  EXPECT_TRUE(contains_block(console, concat({{shown(60)},
                                              expression_question("UMIN", Blank::kDefault),
                                              expression_question("UMAX", Blank::kDefault)})));
  // The refused 3 is followed by the answer 0, which ends the menu and leads straight to message
  // 61 about the user's own subprograms.
  EXPECT_TRUE(contains_block(console, {shown(54), integer_prompt("in the range 0 to 2"),
                                       refused_integer("in the range 0 to 2"), shown(61)}));
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

// Together the rows cover adaptive and fixed steps, linear and nonlinear problems, and both
// answers to FDIFF. The members that a row does not name keep the defaults of
// TimeDependentProblem, and the test itself overwrites three of them.
INSTANTIATE_TEST_SUITE_P(
    ZeroD, ZeroDTimeDependent,
    ::testing::Values(
        // Message 20 goes into the program only; NOUPDT stays false.
        TimeCase{"AdaptiveLinear", false, {.linear = true, .adaptive = true, .toler = "0.001"}, "", false},
        TimeCase{"FixedStepsLinearNoUpdate", false, {.linear = true, .no_update = true}, "", true},
        TimeCase{"FixedStepsLinearUpdate", false, {.linear = true, .no_update = false}, "", true},
        TimeCase{"FixedStepsNonlinearFiniteDifferences", false, {.linear = false}, "y", false},
        // In double precision.
        TimeCase{"AdaptiveNonlinearJacobian",
                 true,
                 {.linear = false, .adaptive = true, .toler = "0.001"},
                 "n",
                 false}),
    CaseName());

// ---- Eigenvalue problems -----------------------------------------------------------------

// What the run of an eigenvalue case is like.
struct EigenvalueRun {
  bool fed_by_front_end;  // the answers come from vasko.in after a console "#@"
  // The answer given to the restart question; it selects which RESTRT line the test expects.
  bool restart;
  // The exact number of marker lines in the whole of main.f, so it has to be adapted when a case
  // gains or loses an equation or a parameter.
  std::size_t gui_markers;
  bool rho_matrix;  // RHO is an array, not a scalar
};

struct EigenvalueCase {
  const char* name;
  // These answers are appended to zero_d_opening(false), so the cases in this suite run in single
  // precision and start with NPROB.
  Session answers;  // after the opening answers
  // Tells the test body how to run the driver and which of its conditional checks apply; the
  // blocks below hold literal expected text instead.
  EigenvalueRun run;
  // Blocks of merged lines that main.f holds, by the step that writes them.
  Lines set_up;
  // Each block is looked up on its own and must match as consecutive lines. It may begin in the
  // middle of a routine, as long as its own lines are complete and in order.
  Lines pdes;
  Lines initial_values;
  Lines output;
  // Each element is searched separately, so their order in this list carries no meaning.
  std::vector<Lines> console_blocks;
};

// The smallest eigenvalue problem: one equation, so RHO is one scalar question after F and not a
// matrix. Complex eigenvalues add a second starting value, EV0I, which the real case is not asked
// for.
EigenvalueCase one_equation_with_complex_eigenvalues() {
  Session s;
  s.expression("").parameter_name("").yes_no("n").integer("3");
  // Problem type 3 shows message 12 and waits. The pause needs its own entry in the session, or
  // the answer about complex eigenvalues would be spent on it.
  s.pause()                // after message 12
      .yes_no("y")         // complex eigenvalues
      .expression("1.5")   // EV0R
      .expression("-0.5")  // EV0I
      .expression("")      // NSTEPS keeps 25
      .integer("1")
      .unknown_name("U");
  // RHO has no default, so the blank is refused and the same question takes the next answer, 1.0.
  // The blank for U0 is accepted, because the value from the library remains in force.
  s.integer("1")
      .expression("u")  // one integral
      .yes_no("n")
      .expression("-u")  // F
      .expression("")    // RHO is required: refused once
      .expression("1.0")
      .expression("")  // U0 keeps the library's value
      .yes_no("n")     // no restart
      .expression("")  // UPRINT(1)
      .integer("1")
      .integer("1")
      .title("")
      .integer("0")
      .yes_no("n");
  // C++ requires designated initializers in the order in which the members are declared, so
  // reordering EigenvalueCase means reordering both of these return statements. In the equations,
  // RHO is assigned before the library call that receives it, and that call also needs NEQN, which
  // is why even the scalar case declares the parameter in pdes8z.
  return {
      .name = "OneEquationComplexEigenvaluesAskRhoAsAScalar",
      .answers = s,
      .run = {.fed_by_front_end = false, .restart = false, .gui_markers = 0, .rho_matrix = false},
      .set_up = concat({{"C", "      xgrid(1) = 0.0"},
                        eigenvalue_head(),
                        framed(13),
                        {"      EVCMPX = .TRUE."},
                        framed(15),
                        {"      EV0R = 0.0", "      EV0I = 0.0"},
                        assignment("EV0R =", "1.5"),
                        assignment("EV0I =", "-0.5"),
                        framed(16),
                        {"      NSTEPS = 25", "      FDIFF = .FALSE."},
                        framed(28)}),
      .pdes = concat(
          {pdes_heading(false, {"      parameter (NEQN=   1)"}, {}, {"      common/parm8z/ pi"}),
           {"      U  = uu8z(1, 1)", "                          if (i8z.eq.0) then", "      yd8z = 0.0"},
           framed(29),
           coefficient("INTEGRAL", "kint8z", 1, "yd8z", "u"),
           {"                          else"},
           framed(33),
           pde_coefficient_branches(concat({coefficient("F", "i8z", 1, "yd8z", "-u"),
                                            {marker("RHO")},
                                            assignment("RHO =", "1.0"),
                                            {"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)"}}),
                                    {})}),
      // The initial value defaults to the library's value.
      .initial_values = concat({{"      function u8z(i8z,x8z,t0)", "      implicit real (a-h,o-z)",
                                 "      common/parm8z/ pi", "      u8z =  tdpxx()"},
                                framed(45),
                                coefficient("U0", "i8z", 1, "u8z", ""),
                                {"      return", "      end"}}),
      .output =
          concat({{"      deallocate (iwrk8z,rwrk8z)", "      if (itype.eq.4) go to 78755",
                   "C        *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED",
                   "C      IF (.NOT.ECON8Z) GO TO 78755", "C        *******call user-written postprocessor",
                   kPostprocessorCall, "C        *******TABULAR OUTPUT"},
                  framed(55),
                  {"      IVAR =          1"},
                  framed(59),
                  {"      TITLE = ' ' ", "      call  tdp1f(tout8z,uout(1,ivar,0),nsave,neqn,title)"},
                  kMainProgramEnd}),
      .console_blocks =
          {
              concat({coefficient_question("F", Blank::kRefused),
                      expression_question("RHO", Blank::kRefused),
                      {kRefusedBlankExpression}}),
              concat({{shown(45)}, coefficient_question("U0", Blank::kDefault), {shown(48)}}),
          },
  };
}

// Three equations with real eigenvalues, the answers fed by a front end: the
// GUI markers stand before EV0R, every F and every RHO row, but not before
// the initial values of an eigenvalue problem.
EigenvalueCase three_equations_with_real_eigenvalues() {
  // One table serves the answers, the expected program and the expected console, so that all three
  // change together. Row i of rho belongs to equation i; the diagonal 1, 2, 3 makes an exchanged
  // row visible.
  const Lines f = {"-2*u + v", "u - 2*v + w", "v - 2*w"};
  const std::vector<Lines> rho = {{"1.0", "0.0", "0.0"}, {"0.0", "2.0", "0.0"}, {"0.0", "0.0", "3.0"}};
  Session s;
  s.expression("").parameter_name("").yes_no("n").integer("3");
  // A real problem takes only EV0R, here 2.0, and goes on to NSTEPS. The typed 40 appears below
  // the default of 25 in the program.
  s.pause().yes_no("n").expression("2.0").expression("40").integer("3");
  s.unknown_name("U").unknown_name("V").unknown_name("W").integer("0").yes_no("n");
  // The dialogue alternates between an equation and its row of RHO: F1, three entries, F2, three
  // entries, F3, three entries, which makes twelve expressions in all.
  for (int i = 0; i < 3; ++i) s.expression(f[i]).expressions(rho[i]);
  s.expressions({"1.0", "", ""});  // U0, V0, W0
  s.yes_no("y");                   // restart
  s.expressions({"", "", ""});
  // Tabular output of variable 3 with the title W, then 0 to leave the menu and "n" for
  // subprograms.
  s.integer("1").integer("3").title("W").integer("0").yes_no("n");

  Lines equations = {"                if (j8z.eq.0) then", "      yd8z = 0.0"};
  // Counts from 1 because the number becomes part of the names and of the i8z code. The tables
  // count from 0, hence the i - 1.
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    equations = concat({equations,
                        {kGuiMarker},
                        coefficient("F" + n, "i8z", i, "yd8z", f[i - 1]),
                        {kGuiMarker, marker("RHO")}});
    // A row of RHO has one marker in front of it and none between its entries, so the inner loop
    // adds only the assignments.
    for (int j = 1; j <= 3; ++j) {
      equations = concat(
          {equations, matrix_element("RHO(" + n + "," + std::to_string(j) + ") =", rho[i - 1][j - 1])});
    }
  }
  // In the equations the library call appears once, after the last row, because it uses the
  // complete matrix. The second parameter of pdes_heading supplies the dimension that a scalar RHO
  // does without, and NINT of 0 leaves the placeholder INTEGRAL1.
  return {
      .name = "ThreeEquationsRealEigenvaluesAskRhoRowsAfterEachEquation",
      .answers = s,
      // Markers before the global parameters, EV0R, three F and three RHO rows.
      .run = {.fed_by_front_end = true, .restart = true, .gui_markers = 8, .rho_matrix = true},
      .set_up = concat({framed(13),
                        {"      EVCMPX = .FALSE."},
                        framed(14),
                        {"      EV0R = 0.0", kGuiMarker},
                        assignment("EV0R =", "2.0"),
                        framed(16),
                        {"      NSTEPS = 25"},
                        assignment("NSTEPS =", "40"),
                        {"      FDIFF = .FALSE."}}),
      // Equation group 2: messages 31 and 35.
      .pdes = concat({pdes_heading(false, {"      parameter (NEQN=   3)"}, {"      dimension rho(neqn,neqn)"},
                                   {"      common/parm8z/ pi"}),
                      {"      U  = uu8z(1, 1)", "      V  = uu8z(1, 2)", "      W  = uu8z(1, 3)",
                       "                          if (i8z.eq.0) then", "      yd8z = 0.0"},
                      framed(31),
                      no_integral("INTEGRAL1", 1),
                      {"                          else"},
                      framed(35),
                      equations,
                      {"      call  tdpsx (yd8z,i8z,uu8z,un8z,rho,3,neqn)", "                else",
                       "                endif"}}),
      .initial_values = concat({{"      u8z =  tdpxx()"},
                                framed(45),
                                coefficient("U0", "i8z", 1, "u8z", "1.0"),
                                coefficient("V0", "i8z", 2, "u8z", ""),
                                coefficient("W0", "i8z", 3, "u8z", ""),
                                {"      return", "      end"}}),
      .output = concat({{"C        *******TABULAR OUTPUT"}, framed(57), {"      IVAR =          3"}}),
      // Rows of RHO without separators; the replayed answers are shown.
      .console_blocks = {concat({coefficient_question("F1", Blank::kRefused),
                                 {pad(f[0], kExpressionWidth)},
                                 matrix_element_question("RHO(1,1) =", Blank::kRefused),
                                 {pad("1.0", kExpressionWidth)},
                                 matrix_element_question("RHO(1,2) =", Blank::kRefused)})},
  };
}

// Where the time-dependent suite computes its expectations from flags, this suite takes ready-made
// blocks from the case, because the two programs differ too much in structure.
class ZeroDEigenvalue : public ::testing::TestWithParam<EigenvalueCase> {};

TEST_P(ZeroDEigenvalue, WritesTheEigenvalueSetUpEquationsInitialValuesAndOutput) {
  const EigenvalueCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Session s = zero_d_opening(false).then(c.answers);
  // In a replayed run the answers are read from a file once "#@" has been entered on the console,
  // and marker lines are written to the program. A typed run writes no markers, so its expected
  // count is 0.
  const DriverRun run = c.run.fed_by_front_end ? run_replayed(sandbox, s, "#@") : run_typed(sandbox, s);
  const Lines lines = split_lines(run.main_f);
  const Lines console = split_lines(run.console);

  EXPECT_TRUE(contains_block(lines, merged(c.set_up)));
  // The console shows message 12, stops at the pause and only then goes on to message 13. Both
  // cases pass through this sequence.
  EXPECT_TRUE(contains_block(console, {shown(12), kPauseLine, shown(13), kYesNo}));
  EXPECT_TRUE(contains_block(lines, merged(c.pdes)));
  // Checks that the matrix declaration is present for three equations and absent for one, where
  // RHO is an undeclared scalar.
  EXPECT_EQ(any_line_contains(lines, "dimension rho"), c.run.rho_matrix);
  EXPECT_TRUE(contains_block(lines, merged(c.initial_values)));
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"      lsqfit = .false."},
                            framed(48),
                            {c.run.restart ? "      RESTRT = .TRUE." : "      RESTRT = .FALSE."}}))));
  EXPECT_TRUE(contains_block(lines, merged(c.output)));
  EXPECT_TRUE(contains_block(console, {shown(54), integer_prompt("in the range 0 to 1")}));
  // Compares with the merged form of the marker, since the lines of main.f are counted and not
  // those of the scratch output. For three equations the count is 1 + 1 + 3 + 3 = 8.
  EXPECT_EQ(count_lines(lines, merged_line(kGuiMarker)), c.run.gui_markers);
  // The marker for the global parameters is written even though neither case defines a parameter,
  // so a replayed run has it directly below message 9.
  EXPECT_TRUE(contains_block(lines, merged(concat({framed(9),
                                                   c.run.fed_by_front_end ? Lines{kGuiMarker} : Lines{},
                                                   {"C", "      xgrid(1) = 0.0"}}))));
  for (const Lines& block : c.console_blocks) EXPECT_TRUE(contains_block(console, block));
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

// GoogleTest evaluates these calls after main has started, so the namespace-level strings that the
// two functions read are already initialised.
INSTANTIATE_TEST_SUITE_P(ZeroD, ZeroDEigenvalue,
                         ::testing::Values(one_equation_with_complex_eigenvalues(),
                                           three_equations_with_real_eigenvalues()),
                         CaseName());

// ---- Ten equations, six global parameters, FORTRAN blocks, a front end ---------------------

TEST(ZeroDTenEquations, TwoDigitNamesSixParametersFortranBlocksAndGuiMarkers) {
  // Ten is the smallest number of equations that needs two digits, which changes the layout of the
  // indexes and of the names. The run also fills the common line with six parameters and places
  // markers throughout the program.
  DriverSandbox sandbox(numbered_catalog());
  Session s = zero_d_opening(true);
  s.expression("");
  // TF is refused as a name, so no value follows it and the next answer is another name. Six names
  // remain. NSUB begins with N, which the implicit statement leaves as an integer, and this is the
  // reason for the extra note checked below.
  s.parameter_name("TF").parameter_name("ALPHA").expression("1.0").parameter_name("BETA").expression("2.0");
  s.parameter_name("GAMMA").expression("3.0").parameter_name("DELTA").expression("4.0");
  s.parameter_name("EPSLN").expression("1.e-6").parameter_name("NSUB").expression("4").parameter_name("");
  s.yes_no("y");  // offer the optional FORTRAN blocks
  s.time_dependent_problem({.no_update = true});
  s.integer("10");
  // Each name breaks a different rule: PI is reserved, T is an excluded single letter and I5
  // begins with an excluded letter. All three are offered for unknown 1, which keeps being asked
  // until U1 is accepted.
  s.unknown_name("PI").unknown_name("T").unknown_name("I5");  // refused names of unknown 1
  for (int k = 1; k <= 10; ++k) s.unknown_name("U" + std::to_string(k));
  // With NINT of 0 no block is offered for the integrals although the optional blocks were
  // accepted, so the next "y" already belongs to the coefficients.
  s.integer("0");                                         // NINT
  s.yes_no("y").fortran_block({"      c8 = 2.0*alpha"});  // block for the coefficients
  // Every equation takes ten C entries and one right-hand side, so the loop supplies 110
  // expressions. Only the diagonal is typed, and the other 90 entries of C keep the default of
  // zero.
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 10; ++j) s.expression(i == j ? "1.0" : "");
    s.expression("-beta*u" + std::to_string(i));
  }
  s.yes_no("n");  // no block for the initial values
  // Only the last unknown gets a value, which shows that the tenth answer reaches the tenth
  // unknown.
  for (int k = 1; k <= 10; ++k) s.expression(k == 10 ? "gamma" : "");
  s.yes_no("n");  // no restart
  s.yes_no("n");  // no block for the output variables
  for (int k = 1; k <= 10; ++k) s.expression("");
  s.integer("20");  // NSAVE
  s.integer("1").integer("10").title("U10").integer("0").yes_no("n");
  const DriverRun run = run_replayed(sandbox, s, "#@");
  const Lines lines = split_lines(run.main_f);

  // With six names the expected text has a second line that holds nothing but the continuation
  // mark in column 6. It has to be listed with the first line wherever the common block is looked
  // for.
  const Lines common = {"      common/parm8z/ pi,ALPHA ,BETA  ,GAMMA ,DELTA ,EPSLN ,NSUB  ", "     &"};
  // The main program's line in main.f, and one in each of the four subprograms.
  EXPECT_TRUE(contains_block(lines, concat({framed(53), {pad("      PARAMETER (NSAVE = 20)", 38)}, common})));
  // The directly written line in the main program does not have the merged form and is therefore
  // not counted here. The block check above covers that one.
  EXPECT_EQ(count_lines(lines, merged_line(common[0])), 4u);
  // This check and the three after it locate the common line in pdes8z, u8z, pmod8z and postpr, so
  // that the count of four cannot come from the wrong places.
  EXPECT_TRUE(contains_block(
      lines,
      merged(concat({{"      double precision uu8z(3,neqnmx)"}, common, {"      U1  = uu8z(1, 1)"}}))));
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"      function u8z(i8z,x8z,t0)", implicit_statement(true)}, common}))));
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"      common/dtdp14/sint(20),bint(20),slim8z(20),blim8z(20)"}, common}))));
  EXPECT_TRUE(contains_block(lines, merged(concat({{"      dimension uout(2,neqn,0:nsave)"},
                                                   common,
                                                   {"      common /dtdp27/ itask,npes,icomm"}}))));

  // One marker covers all the parameters. The assignments keep the order in which the names were
  // accepted, and the integer note comes directly before the parameter it concerns. The refused TF
  // has left no line here.
  EXPECT_TRUE(contains_block(lines, merged(concat({framed(9),
                                                   {kGuiMarker},
                                                   assignment("ALPHA  =", "1.0"),
                                                   assignment("BETA   =", "2.0"),
                                                   assignment("GAMMA  =", "3.0"),
                                                   assignment("DELTA  =", "4.0"),
                                                   assignment("EPSLN  =", "1.e-6"),
                                                   {"C      Note: NSUB   must be an integer."},
                                                   assignment("NSUB   =", "4"),
                                                   {"C", "      xgrid(1) = 0.0"}}))));
  EXPECT_TRUE(contains_block(lines, merged(concat({time_dependent_set_up({.no_update = true}, 23, true),
                                                   {"      FDIFF = .FALSE."},
                                                   framed(28),
                                                   {"      NINT =          0", "      nbint = 0"}}))));

  // Equation group 3: message 32 (no integrals, program only) and 44.
  Lines pde = concat({{"      U9  = uu8z(1, 9)", "      U10  = uu8z(1,10)",
                       "                          if (i8z.eq.0) then", "      yd8z = 0.0"},
                      framed(32),
                      no_integral("INTEGRAL1", 1),
                      {"                          else"},
                      framed(44),
                      {"      c8 = 2.0*alpha", "                if (j8z.eq.0) then", "      yd8z = 0.0"}});
  // Each equation has two markers, one before its whole row of C and one before its right-hand
  // side.
  for (int i = 1; i <= 10; ++i) {
    pde.push_back(kGuiMarker);
    for (int j = 1; j <= 10; ++j) {
      // With ten equations each index is right-aligned in two columns, which gives "C( 1,10)" for
      // i = 1 and j = 10.
      const std::string name = "C(" + right_justified(i, 2) + "," + right_justified(j, 2) + ")";
      // An entry of C is selected by i8z = -(100 * i + j), so row 1, column 10 has -110. NEQN is
      // at most 99, so j never reaches the hundreds and two entries cannot share a code.
      // Right-hand sides use the positive equation number and stay apart from both.
      pde = concat({pde, coefficient(name, "i8z", -(100 * i + j), "yd8z", i == j ? "1.0" : "")});
    }
    const std::string n = std::to_string(i);
    pde = concat({pde, {kGuiMarker}, coefficient("F" + n, "i8z", i, "yd8z", "-beta*u" + n)});
  }
  pde = concat({pde, {"                else", "                endif"}});
  EXPECT_TRUE(contains_block(lines, merged(pde)));
  // These two entries are written out with literal names and codes, so they hold regardless of the
  // formula used in the loop above.
  EXPECT_TRUE(contains_block(lines, merged(coefficient("C( 1,10)", "i8z", -110, "yd8z", ""))));
  EXPECT_TRUE(contains_block(lines, merged(coefficient("C(10,10)", "i8z", -1010, "yd8z", "1.0"))));

  // In a time-dependent problem every initial value has its own marker. The name is the unknown
  // followed by 0, so unknown U10 gives "U100".
  Lines initial = concat({{"      u8z = 0.0"}, framed(47)});
  for (int k = 1; k <= 10; ++k) {
    initial = concat({initial,
                      {kGuiMarker},
                      coefficient("U" + std::to_string(k) + "0", "i8z", k, "u8z", k == 10 ? "gamma" : "")});
  }
  EXPECT_TRUE(contains_block(lines, merged(concat({initial, {"      return", "      end"}}))));
  // The ten blank UPRINT answers leave no assignments, and the return follows directly on the
  // heading line.
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"      U10  = uu8z(1,10)"},
                            framed(52),
                            {"C        DEFINE UPRINT(*) HERE:", "      return", "      end"}}))));
  EXPECT_TRUE(contains_block(
      lines, merged(concat({{"C        *******TABULAR OUTPUT"},
                            framed(58),
                            {"      IVAR =         10"},
                            framed(59),
                            {"      TITLE = ' ' ", "      TITLE = 'U10                                     '",
                             "      call dtdp1f(tout8z,uout(1,ivar,0),nsave,neqn,title)"},
                            kMainProgramEnd}))));
  // Markers: global parameters, T0, TF, ADAPT, NOUPDT, NSTEPS, ten C rows,
  // ten F and ten initial values.
  EXPECT_EQ(count_lines(lines, merged_line(kGuiMarker)), 36u);

  const Lines console = split_lines(run.console);
  // In a replayed run the console also shows the answers, with names padded to seven columns here.
  // The refusal states its reason, and then the same question is asked again.
  EXPECT_TRUE(contains_block(console, {kParameterNameQuestion, pad("TF", 7), kRefusedParameterName,
                                       "|---- TF is reserved for the generated program",
                                       kParameterNameQuestion, pad("ALPHA", 7), "  ALPHA  ="}));
  EXPECT_TRUE(contains_block(console, {pad("NSUB", 7), " Note: NSUB   must be an integer.", "  NSUB   ="}));
  // The number in the prompt stays at U1 through three refusals and moves to U2 only after a valid
  // name. The block checks the three reasons in the order in which the names were given.
  EXPECT_TRUE(contains_block(
      console, {" U1 =", "PI  ", kRefusedUnknownName, "|---- PI is reserved for the generated program",
                " U1 =", "T   ", kRefusedUnknownName,
                "|---- 'T' is not a one-letter name here: those are A-H, O-S, U-Z, in either case",
                " U1 =", "I5  ", kRefusedUnknownName,
                "|---- a longer name cannot begin with 'I' here: it begins with one of A-H, O-Z, in "
                "either case",
                " U1 =", "U1  ", " U2 ="}));
  EXPECT_TRUE(contains_block(console, {" U10 =", "U10 "}));
  EXPECT_TRUE(contains_block(console, coefficient_question("C( 1,10)", Blank::kDefaultToZero)));
  EXPECT_TRUE(contains_block(console, coefficient_question("U100", Blank::kDefaultToZero)));
  EXPECT_TRUE(contains_block(console, concat({{"      Replace U10 for postprocessing?"},
                                              element_question("UPRINT(10) =", Blank::kDefault)})));
  // Message 32 is in the program, as checked above, but a problem without integrals has no
  // question to show it for.
  EXPECT_EQ(count_lines(console, shown(32)), 0u);
  EXPECT_TRUE(contains_block(console, integer_question("IVAR", "in the range 1 to 10")));
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

// ---- Index widths of the time coefficients ----------------------------------------------------

// The indexes of C(i,j) take one column each up to nine equations and two
// from ten on, in the questions and in the definitions alike.
struct IndexWidthCase {
  const char* name;
  int neqn;
  // The test takes the width from the case and does not compute it from neqn, so the expected
  // layout does not depend on a second version of the rule.
  std::size_t width;  // columns of each index
};

class ZeroDTimeCoefficientNames : public ::testing::TestWithParam<IndexWidthCase> {};

TEST_P(ZeroDTimeCoefficientNames, IndexWidthFollowsTheNumberOfEquations) {
  const IndexWidthCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  Session s = zero_d_opening(false);
  // The default problem is linear, so the session contains neither an answer for FDIFF nor any for
  // the Jacobian.
  s.expression("").parameter_name("").yes_no("n").time_dependent_problem({});
  s.integer(std::to_string(c.neqn));
  for (int k = 1; k <= c.neqn; ++k) s.unknown_name("U" + std::to_string(k));
  s.integer("0").yes_no("n");  // NINT, no block for the coefficients
  // The full matrix has to be answered, 81 entries for nine equations and 100 for ten, with one
  // right-hand side after each row.
  for (int i = 1; i <= c.neqn; ++i) {
    for (int j = 1; j <= c.neqn; ++j) s.expression(i == j ? "1.0" : "");
    s.expression("-u" + std::to_string(i));
  }
  // Each list has one blank per equation, so the number of answers follows neqn. The first leaves
  // all initial values at zero, and the second on the next line leaves the output variables as
  // they are.
  s.expressions(Lines(c.neqn, "")).yes_no("n");  // initial values, no restart
  s.expressions(Lines(c.neqn, ""));              // UPRINT
  s.integer("1").integer("0").yes_no("n");       // NSAVE, no output, no subprograms
  const DriverRun run = run_typed(sandbox, s);

  // Equation group 3: message 44 before the coefficients.
  Lines definitions = concat({framed(44), {"                if (j8z.eq.0) then", "      yd8z = 0.0"}});
  Lines questions;
  for (int i = 1; i <= c.neqn; ++i) {
    for (int j = 1; j <= c.neqn; ++j) {
      // For nine equations this gives "C(9,9)", for ten "C( 9, 9)". Only the printed name depends
      // on the width; the i8z code is -909 in both.
      const std::string name = "C(" + right_justified(i, c.width) + "," + right_justified(j, c.width) + ")";
      definitions =
          concat({definitions, coefficient(name, "i8z", -(100 * i + j), "yd8z", i == j ? "1.0" : "")});
      questions = concat({questions, coefficient_question(name, Blank::kDefaultToZero)});
    }
    const std::string f = "F" + std::to_string(i);
    definitions = concat({definitions, coefficient(f, "i8z", i, "yd8z", "-u" + std::to_string(i))});
    questions = concat({questions, coefficient_question(f, Blank::kRefused)});
  }
  // All definitions are matched as one block, so nothing may stand between them. The closing else
  // shows that the last right-hand side is also the last definition.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({definitions, {"                else"}}))));
  EXPECT_TRUE(contains_block(run.console, questions));
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

// Nine and ten are the two sides of the limit at which the width changes.
INSTANTIATE_TEST_SUITE_P(ZeroD, ZeroDTimeCoefficientNames,
                         ::testing::Values(IndexWidthCase{"NineEquationsOneColumn", 9, 1},
                                           IndexWidthCase{"TenEquationsTwoColumns", 10, 2}),
                         CaseName());

// ---- Replay ----------------------------------------------------------------------------------

// The echo log of a complete run, replayed after a console "#", gives the
// same program and the same echo log; the pauses still come from the console.
TEST(ZeroDReplay, EchoOfACompleteRunReproducesTheProgram) {
  // This session visits as many branches as one run allows: a parameter, blocks taken and
  // declined, blanks next to typed values, a Jacobian, both kinds of output and a final
  // subprogram. Everything typed has to survive the way through the echo log.
  Session time_dependent = zero_d_opening(true);
  time_dependent.expression("2").parameter_name("OMEGA").expression("3.0").parameter_name("").yes_no("y");
  time_dependent.time_dependent_problem({.t0 = "0.5", .tf = "2.0", .linear = false, .nsteps = "40"});
  time_dependent.integer("2").unknown_name("X").unknown_name("YY").yes_no("n").integer("1");
  time_dependent.yes_no("y").fortran_block({"      q8 = omega"}).expression("x*yy");
  // After the "n" that declines the block, the six values are C(1,1), C(1,2), F1, C(2,1), C(2,2)
  // and F2.
  time_dependent.yes_no("n").expressions({"", "1.0", "-x", "", "", "yy*omega"});
  time_dependent.expressions({"1.0", "", "", "1.0"});  // Jacobian
  // One initial value is blank and the other is typed as 0.0. Both mean zero, but only the typed
  // one leaves an assignment, so the replay has to tell them apart.
  time_dependent.yes_no("n").expression("").expression("0.0").yes_no("n").yes_no("n");
  time_dependent.expression("").expression("2*yy").integer("10");
  time_dependent.integer("2").integer("2").expression("").expression("1.0").title("YY");
  time_dependent.integer("1").integer("1").title("X").integer("0");
  time_dependent.yes_no("y").fortran_block({"      subroutine usr9", "      end"});

  // The second session adds what the first cannot contain: a pause, starting eigenvalues and rows
  // of RHO.
  Session eigenvalue = zero_d_opening(false);
  eigenvalue.expression("").parameter_name("").yes_no("n").integer("3").pause().yes_no("y");
  // The blanks stand for EV0R, EV0I and NSTEPS, in this order.
  eigenvalue.expressions({"", "", ""})
      .integer("2")
      .unknown_name("U")
      .unknown_name("V")
      .integer("0")
      .yes_no("n");
  // Each right-hand side is followed by its row of RHO, here the identity, and the last two blanks
  // are the initial values.
  eigenvalue.expressions({"v", "1.0", "0.0", "u", "0.0", "1.0", "", ""}).yes_no("n");
  eigenvalue.expressions({"", ""}).integer("0").yes_no("n");

  for (const Session* session : {&time_dependent, &eigenvalue}) {
    // A new sandbox for each session keeps the files of the first from reaching the second. Both
    // runs of one session share it on purpose.
    DriverSandbox sandbox(numbered_catalog());
    const DriverRun typed = run_typed(sandbox, *session);
    expect_zero_d_program(sandbox, typed);
    EXPECT_EQ(typed.echo, session->echo());

    // The input of the second run is the log that the driver wrote itself, not the text of the
    // session, so the test shows that the log is complete enough to be replayed.
    sandbox.write_work_file("vasko.in", typed.echo);
    // The console now supplies only the switch to the file and the answers to the pauses, which
    // the log does not provide.
    const DriverRun replayed = sandbox.run(session->replay_console());
    EXPECT_EQ(replayed.main_f, typed.main_f);
    // An unchanged echo means that the log of a replay can itself be replayed, with no drift from
    // one run to the next.
    EXPECT_EQ(replayed.echo, typed.echo);
    expect_zero_d_program(sandbox, replayed);
  }
}

// ---- The project's own catalog ------------------------------------------------------------------

TEST(ZeroDProjectCatalog, CompleteTimeDependentRunCompiles) {
  const std::filesystem::path catalog = std::filesystem::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ";
  // Without the catalog file the test is skipped and not failed, so the rest of the suite does not
  // depend on it.
  if (!std::filesystem::exists(catalog)) GTEST_SKIP() << "no " << catalog;
  // This is the one test that uses the real message texts. It makes no assumption about their
  // wording and checks only the echo and the general properties of a finished program.
  DriverSandbox sandbox(read_file(catalog));
  Session s = zero_d_opening(false);
  s.expression("").parameter_name("A").expression("0.5").parameter_name("").yes_no("y");
  s.time_dependent_problem(
      {.linear = false, .adaptive = true, .toler = "0.01", .nsteps = "50", .crank_nicolson = true});
  s.integer("2").unknown_name("U").unknown_name("V").yes_no("n").integer("1");
  // All four C entries are blank; the two right-hand sides are the third and the sixth value.
  s.yes_no("n").expression("u+v").yes_no("n").expressions({"", "", "-a*u*v", "", "", "u - v"});
  // Derivatives by rows: for F1 = -a*u*v these are -a*v and -a*u. The entries of F2 are left blank
  // and keep their default.
  s.expressions({"-a*v", "-a*u", "", ""});
  s.yes_no("n")
      .expression("1.0")
      .expression("")
      .yes_no("n")
      .yes_no("n")
      .expression("")
      .expression("")
      .integer("25");
  s.integer("1").integer("1").title("U").integer("2").integer("2").expression("").expression("").title("");
  s.integer("0").yes_no("n");
  // Long messages pause every 22 lines; the pauses read the console.
  s.spare_pauses(2000);
  const DriverRun run = run_replayed(sandbox, s);
  EXPECT_EQ(run.echo, s.echo());
  expect_zero_d_program(sandbox, run);
}

}  // namespace
}  // namespace vasko::testing
