// The one-dimensional Galerkin generator, run end to end: the built driver
// answers a console script and the generated "main.f", "echo.out" and the
// console transcript are compared with the texts the dialogue must produce.
// Every generated program is compiled (syntax only).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/expected_text.h"
#include "tests/support/session.h"

namespace vasko::testing {
namespace {

// ---- Expected text of this generator --------------------------------------------

const std::string kCommon = "      common/parm8z/ pi";

// U and Ux of every unknown, as the Galerkin subprograms read them.
Lines values_of(const Lines& unknowns) {
  // The subscript is right-justified to two columns: the first unknown AX gives "uu8z(1, 1)" and
  // the tenth, U10, gives "uu8z(1,10)". The derivative's name is the unknown's name with an x
  // appended, so AX is read together with AXx. An empty list gives no lines.
  Lines lines;
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const std::string index = "," + right_justified(static_cast<long long>(k) + 1, 2) + ")";
    // Two blanks follow the plain name and one follows the name with x, which keeps the two equals
    // signs in the same column.
    lines.push_back("      " + unknowns[k] + "  = uu8z(1" + index);
    lines.push_back("      " + unknowns[k] + "x = uu8z(2" + index);
  }
  return lines;
}

// The declarations of the main program, from its dimension statement to
// "kd8z = kdeg8z".
Lines main_declarations(bool dbl) {
  // The prefix depends on the precision and becomes part of the common block names, so appending
  // "14/" completes the name of one block. The member lists are the same in both precisions.
  const std::string common = "      common/" + library_prefix(dbl);
  // Long statements are cut at column 72, the end of the statement field in fixed-form Fortran,
  // without regard to words. The dimension statement fills exactly 72 columns up to "tout8z(0" and
  // resumes after the & in column 6 with ":nsave)". Changing a name or a bound in such a statement
  // moves its cut.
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

// FIXL and FIXR with the arc numbers they give the ends, against the
// numbered catalog.
Lines fixed_endpoint_lines(bool left_fixed, bool right_fixed) {
  // The arc number starts positive and is negated when the end is fixed. Left fixed and right free
  // thus gives ixarc(1) = -1 and ixarc(2) = 2. The same signs select the blocks in the
  // subprograms: fixed_end tests for a negative iarc8z and free_end for a positive one. The framed
  // numbers 98 and 99 need the numbered catalog, so the whole-program test, which has its own
  // texts, spells these lines out.
  return concat({framed(98),
                 {left_fixed ? "      FIXL = .TRUE." : "      FIXL = .FALSE.", comment(" "),
                  "      ixarc(1) = 1", "      if (fixl) ixarc(1) = -1"},
                 framed(99),
                 {right_fixed ? "      FIXR = .TRUE." : "      FIXR = .FALSE.", comment(" "),
                  "      ixarc(2) = 2", "      if (fixr) ixarc(2) = -2"}});
}

// Workspace, the 203-character solver call and the deallocation.
Lines workspace_and_solver(bool dbl) {
  // The call ending in zg comes first because it is given ii8z and ir8z, which the solver call
  // later passes as the sizes of the work arrays. The cuts in the solver call are the same for
  // both precisions, which is right only while both prefixes have the same width: with four
  // characters the first line ends at column 72, in the middle of "nsteps".
  const std::string prefix = library_prefix(dbl);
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

// pdes8z from its heading to "yd8z = 0.0"; an eigenvalue problem declares
// NEQN, and RHO as an array when there are several equations.
Lines pde_heading(bool dbl, int eigenvalue_equations, const std::string& common, const Lines& unknowns) {
  // The equation count matters only for eigenvalue problems, and 0 means any other kind. With 1
  // the heading gains "parameter (NEQN=   1)", the number taking four columns, but no array. With
  // 2 it also gains "dimension rho(neqn,neqn)". The parameter has to come before that dimension,
  // since Fortran needs the constant defined before it is used as an array bound.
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

// u8z from its heading to its default value.
Lines initial_values_heading(bool dbl, const std::string& common, bool eigenvalue) {
  // For an eigenvalue problem the default is a call to the library function ending in xx instead
  // of zero. A blank answer there keeps that value, which is why the eigenvalue test expects the
  // U0 question with Blank::kDefault while the other kinds expect Blank::kDefaultToZero.
  return {"      function u8z(i8z,x,t0)", implicit_statement(dbl), common,
          eigenvalue ? "      u8z = " + library_prefix(dbl) + "xx()" : "      u8z = 0.0"};
}

// Runs from the heading of fb8z to its zero default, which holds when no later block assigns a
// value. It takes no unknowns because fb8z, unlike gb8z, does not load U and Ux. Callers append
// the blocks of the two ends, or message 100 for an eigenvalue problem, and then the return.
Lines fixed_conditions_heading(bool dbl, const std::string& common) {
  return {"      function fb8z(i8z,iarc8z,x,t)", implicit_statement(dbl), common, "      fb8z = 0.0"};
}

// gb8z from its heading to the default "gd8z = 0.0".
Lines free_conditions_heading(bool dbl, const std::string& common, const Lines& unknowns) {
  // The order is fixed by Fortran: zero(f8z) is a statement function, so it must follow the
  // declarations and common blocks and precede the first executable statement, which is the
  // assignment of the first unknown. The closing line clears gd8z only when j8z is 0, that is when
  // a condition and not a Jacobian entry is wanted.
  const std::string prefix = library_prefix(dbl);
  return concat(
      {{"      subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)", implicit_statement(dbl),
        "      parameter (neqnmx=  99)", comment("   un8z(1,I),un8z(2,I) hold the (rarely used) values"),
        comment("   of UI,UIx from the previous iteration or time step."),
        "      common/" + prefix + "48/un8z(2,neqnmx),uu8z(2,neqnmx)", "      common/" + prefix + "49/bign8z",
        common, "      zero(f8z) = bign8z*f8z"},
       values_of(unknowns),
       {"      if (j8z.eq.0) gd8z = 0.0"}});
}

// The comments at an end whose conditions the routine holds as models only.
Lines no_fixed_conditions(int end) {
  // Any value other than 1 is taken as the right end, so callers must pass 1 or 2. The texts name
  // the current setting of FIXL or FIXR and the opposite one under which the model below would
  // come into use.
  return end == 1 ? Lines{comment("   FIXL=.FALSE., SO NO FIXED BCs AT LEFT ENDPOINT."),
                          comment("   IF FIXL CHANGED TO .TRUE., USE MODEL BELOW TO DEFINE BCs")}
                  : Lines{comment("   FIXR=.FALSE., SO NO FIXED BCs AT RIGHT ENDPOINT."),
                          comment("   IF FIXR CHANGED TO .TRUE., USE MODEL BELOW TO DEFINE BCs")};
}
// The mirror image of no_fixed_conditions: here the flag reads .TRUE., because an end without free
// conditions is a fixed one. Swapping the two helpers would give comments that contradict the FIXL
// and FIXR lines in the main program.
Lines no_free_conditions(int end) {
  return end == 1 ? Lines{comment("   FIXL=.TRUE., SO NO FREE BCs AT LEFT ENDPOINT."),
                          comment("   IF FIXL CHANGED TO .FALSE., USE MODEL BELOW TO DEFINE BCs")}
                  : Lines{comment("   FIXR=.TRUE., SO NO FREE BCs AT RIGHT ENDPOINT."),
                          comment("   IF FIXR CHANGED TO .FALSE., USE MODEL BELOW TO DEFINE BCs")};
}

// The block of end `end` in gb8z: its explaining lines, the conditions and
// the Jacobian entries.
Lines free_end(int end, const Lines& explanation, const Lines& conditions, const Lines& entries) {
  // A free end is recognised by its positive arc number. Inside it, j8z = 0 selects the conditions
  // and any other value the Jacobian entries. Both branches are written even when there is nothing
  // to put in the second: an empty `entries` leaves a bare else, which is what linear problems and
  // finite-difference Jacobians expect.
  return concat({{"                if (iarc8z.eq." + std::to_string(end) + ") then"},
                 explanation,
                 {"                          if (j8z.eq.0) then"},
                 conditions,
                 {"                          else"},
                 entries,
                 {"                          endif", "                endif"}});
}

// The block of end `end` in fb8z.
Lines fixed_end(int end, const Lines& explanation, const Lines& conditions) {
  // The minus sign is part of the compared text, so end 1 gives "iarc8z.eq.-1", matching the
  // negated ixarc of a fixed end. There is no j8z branch as in free_end, because fb8z has no j8z
  // argument.
  return concat({{"                if (iarc8z.eq.-" + std::to_string(end) + ") then"},
                 explanation,
                 conditions,
                 {"                endif"}});
}

// pmod8z from its heading to the a-line of the last unknown.
Lines output_modification_heading(bool dbl, const std::string& common, const Lines& unknowns) {
  // Block 14 is declared here with the members sint and bint, while the main program calls them
  // sint8z and bint8z. Fortran matches common blocks by position and not by name, so the two
  // spellings refer to the same storage. Making them alike here would break the comparison with
  // the generated text.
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
    // Three lines are added for an unknown, and the number is written in two ways: without padding
    // in the name on the left and in two columns in the subscript. For k = 8 the last line is "a9
    // = upr8z(2, 9)", for k = 9 it is "a10 = upr8z(2,10)".
    lines.insert(lines.end(), {"      " + unknowns[k] + "  = uu8z(1," + index + ")",
                               "      " + unknowns[k] + "x = uu8z(2," + index + ")",
                               "      a" + std::to_string(k + 1) + " = upr8z(2," + index + ")"});
  }
  return lines;
}

// The dummy routines and the postprocessor template, in the run's precision.
Lines dummy_routines_and_postpr(bool dbl, const std::string& common) {
  // Both parts go through merged() together, so no other caller should merge the result again; the
  // whole-program test adds it outside its own merged groups. The two UOUT lines explain the
  // second subscript of the array that main_declarations gives as uout(0:nx,2,neqn,0:nsave): 1
  // selects U and 2 selects A.
  return merged(concat({
      dummy_routines(implicit_statement(dbl),
                     {"function axis8z(i8z,x,y,z,ical8z)", "subroutine tran8z(p,q,x,y)",
                      "subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", "subroutine dis8z(x,y,ktri,triden,shape)"}),
      one_d_postprocessor(dbl, common,
                          {"UOUT(I,IDER,IEQ,L) = U_IEQ, if IDER=1", "                     A_IEQ, if IDER=2"},
                          "mtdp1dg"),
  }));
}

// The answers of one dialogue, grouped by the steps that ask them, in the
// order the generator asks them. The defaults make a linear steady-state
// problem in one unknown U in single precision, fixed at the left end and
// free at the right one.
struct GalerkinDialogue {
  // Tests replace whole fields rather than single answers. The fields depend on one another, so
  // changing the problem kind, the number of unknowns or the fixed ends usually means replacing
  // several of them. An answer left over from a default would be read by whatever question comes
  // next.
  Session opening = Session().yes_no("n").integer("1").integer("1");
  Session precision = Session().yes_no("n");
  Session nprob = Session().expression("");
  // An empty name ends the list of parameters. A test that replaces this field must finish with an
  // empty name itself, or the next answers would be taken as further names.
  Session parameters = Session().parameter_name("");
  // Answering "y" here adds a yes/no offer before the integrals, amplitudes, initial values, end
  // conditions and output variables that are asked, and those fields then need an extra answer.
  // The offer for the coefficients comes in either case, which is why that field starts with "n"
  // by default.
  Session block_offers = Session().yes_no("n");
  // The number of grid lines, then one answer per line. The blank second answer keeps the default
  // of the interior point; the two end points refuse a blank.
  Session grid = Session().integer("3").expressions({"0.0", "", "1.0"});
  Session degree = Session().integer("1");
  Session problem = Session().integer("1").yes_no("y");
  Session equations = Session().integer("1").unknown_name("U");
  Session symmetry = Session().yes_no("n");
  // Empty because a linear problem is not asked about finite differences. A nonlinear one is, and
  // "n" there makes the Jacobian entries follow, both in `jacobian` and after the GB answers.
  Session fdiff;
  Session integrals = Session().integer("0").integer("0");
  // An eigenvalue problem is not asked about point sources, so a test of that kind has to clear
  // this field.
  Session sources = Session().yes_no("n");
  Session coefficients = Session().yes_no("n").expressions({"1.0", "Ux"});
  Session jacobian;
  // Empty for the linear steady state, which is asked for no initial values. The other kinds
  // answer one value per unknown and then the restart question; "y" to the restart brings one more
  // question, for GRIDID.
  Session initial_values;
  // Left end first, then right. These two answers decide how many values `fixed_conditions` and
  // `free_conditions` must hold, so the three fields have to be changed together.
  Session endpoints = Session().yes_no("y").yes_no("n");
  Session fixed_conditions = Session().expression("0.0");
  // The pause is part of the dialogue: the program stops after the free end's own message and
  // before it asks GB. Two free ends therefore need two pauses, one in front of the answers of
  // each end.
  Session free_conditions = Session().pause().expression("");
  // Two answers per unknown, UPRINT and then APRINT, so two unknowns need four and ten need
  // twenty.
  Session output_modification = Session().expressions({"", ""});
  Session output_points = Session().integer("10").expressions({"", ""});
  // Asked only when the problem is time-dependent; the steady-state and eigenvalue dialogues leave
  // it empty.
  Session nsave;
  Session menu = Session().integer("0");
  Session user_block = Session().yes_no("n");
  Session functions = Session().yes_no("n");

  // This list alone fixes the order of the script, so a new field must be added here as well as
  // above, at the place where its question is asked. Empty sessions add nothing, which lets the
  // optional steps stay in the list.
  Session session() const {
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
};

// A typed run that must end normally with a program that compiles and
// exactly the dialogue's answers in echo.out.
DriverRun run_complete(const DriverSandbox& sandbox, const GalerkinDialogue& dialogue) {
  // Lets a test pass the dialogue itself; joining the fields is left to the last moment, after the
  // test has replaced the ones it needs.
  return run_complete(sandbox, dialogue.session());
}

// The console lines that ask `subject`'s FORTRAN block, in the order asked.
Lines offered_blocks(const std::string& console) {
  Lines subjects;
  // The offers differ only in what follows this text, so it serves as the marker of an offer. Its
  // leading blanks count, since the match is made from the first column.
  const std::string head = "   used in the definition of ";
  for (const std::string& line : split_lines(console)) {
    // rfind with start position 0 can match only at the beginning of the line, so it works as a
    // prefix test and ignores the phrase elsewhere. The rest of the line is kept whole, including
    // the question mark, hence entries such as "these coefficients?".
    if (line.rfind(head, 0) == 0) subjects.push_back(line.substr(head.size()));
  }
  return subjects;
}

// ---------------------------------------------------------------------------
// A whole program, line by line.

TEST(OneDGalerkin, SteadyLinearSinglePrecisionWritesTheWholeProgram) {
  // The messages carry readable texts instead of the numbered ones, so framed() is called with a
  // text in this test and with a number in those that use numbered_catalog(). $$1 is filled with
  // the name of the unknown, which turns message 102 into "FIXED CONDITION FOR U".
  DriverSandbox sandbox(make_catalog({
      {7, ' ', "PRECISION?"},
      {18, ' ', "LINEAR?"},
      {62, ' ', "GLOBAL PARAMETERS"},
      {63, ' ', "X GRID"},
      {64, ' ', "DEGREE"},
      {66, ' ', "NAMES OF THE UNKNOWNS"},
      {68, ' ', "SYMMETRIC?"},
      {70, ' ', "INTEGRALS OF $$1"},
      {75, ' ', "BOUNDARY INTEGRALS"},
      {79, ' ', "POINT SOURCES?"},
      {86, ' ', "F AND A FOR $$1"},
      {98, ' ', "LEFT FIXED?"},
      {99, ' ', "RIGHT FIXED?"},
      {101, ' ', "LEFT END"},
      {102, ' ', "FIXED CONDITION FOR $$1"},
      {106, ' ', "RIGHT END"},
      {107, ' ', "FREE CONDITION FOR $$1"},
      {111, ' ', "OUTPUT VARIABLES"},
      {119, ' ', "OUTPUT OF $$1 OR A"},
  }));
  // The script is written out here rather than taken from GalerkinDialogue, so this test does not
  // depend on that structure's defaults. The order of the statements is the order of the questions
  // and cannot be rearranged.
  Session s;
  s.yes_no("n").integer("1").integer("1");                        // no variant, one dimension, Galerkin
  s.yes_no("n");                                                  // single precision
  s.expression("");                                               // NPROB keeps its default
  // The parameter shows up in three expected places: the common line with its name padded to six
  // columns, the assignment in the main program, and the console prompt for its value. The empty
  // name ends the list.
  s.parameter_name("BETA").expression("0.5").parameter_name("");  // one global parameter
  s.yes_no("n");                                                  // no optional FORTRAN blocks
  s.integer("2").integer("3");                                    // NXGRID 2 refused, then 3
  s.expression("0.0").expression("").expression("1.0");           // XGRID(2) keeps its default
  // The range is 1 to 4, so 5 is turned down and 2 is read in its place. The program must show the
  // 2 alone, as "IDEG =          2", while the console keeps the refusal.
  s.integer("5").integer("2");                                    // IDEG 5 refused, then 2
  s.integer("1").yes_no("y");                                     // steady-state, linear
  s.integer("1").unknown_name("U");                               // one unknown
  s.yes_no("y");                                                  // symmetric
  s.integer("0").integer("0");                                    // NINT, NBINT
  s.yes_no("n");                                                  // no point sources
  s.yes_no("n").expression("1.0").expression("Ux");               // no block; F and A
  s.yes_no("y").yes_no("n");                                      // left end fixed, right end free
  s.expression("0.0");                                            // FB at the left end
  // The left end is fixed, so GB is asked once, for the right end. The blank answer is expected to
  // leave no value of its own, in the same form as the model at the left end: both use
  // coefficient() with an empty expression.
  s.pause().expression("");                                       // GB at the right end keeps 0
  s.expression("").expression("");                                // UPRINT(1), APRINT(1) kept
  s.integer("10").expression("").expression("");                  // output points, XA and XB kept
  s.integer("1").integer("2").title("A PROFILE");                 // tabular output of A
  s.integer("0");                                                 // end of the output menu
  s.yes_no("n").yes_no("n");                                      // no user block, no user functions
  const DriverRun run = run_complete(sandbox, s);

  const std::string common = "      common/parm8z/ pi,BETA  ";
  // Built in file order: declarations, main program, subprograms, then the dummy routines and the
  // postprocessor. The first group is compared unmerged, and some of its PARAMETER lines are
  // padded with blanks to 38 columns. Blank padding and the lines holding only seven blanks are
  // part of the generated text and must stay as they are.
  const Lines expected = concat({
      kBanner,
      {comment("*** 1D PROBLEM SOLVED (GALERKIN METHOD) ***")},
      framed("PRECISION?"),
      {implicit_statement(false), "      parameter (neqnmx=  99)", "      parameter (ndelmx=  20)"},
      framed("NXGRID = number of X-grid lines"),
      {pad("      PARAMETER (NXGRID = 3)", 38)},
      {pad("      PARAMETER (NEQN = 1)", 38)},
      kWorkArrayParameters,
      {"      PARAMETER (NXP8Z=1001,KDEG8Z=1)"},
      {"      PARAMETER (NX =         10)", "      PARAMETER (NSAVE = 1)", common},
      // The main program.
      merged(concat({
          main_declarations(false),
          {"      NPROB = 1", "      do 78755 iprob=1,nprob"},
          framed("GLOBAL PARAMETERS"),
          assignment("BETA   =", "0.5"),
          framed("X GRID"),
          {"      call  tdpwx(xgrid,nxgrid,0)", comment("   XGRID DEFINED")},
          assignment("XGRID(1) =", "0.0"),
          assignment("XGRID(NXGRID) =", "1.0"),
          {"      call  tdpwx(xgrid,nxgrid,1)"},
          framed("DEGREE"),
          {"      IDEG =          2"},
          kSteadyStateHead,
          // Message 18 is only shown, and LINEAR is never written.
          {comment("   Number of Newton iterations"), "      NSTEPS = 1"},
          framed("SYMMETRIC?"),
          {
              "      SYMM = .TRUE.",
              "      FDIFF = .FALSE.",
              "      NINT =          0",
              "      NBINT =          0",
              "      ndel = 0",
              "      RESTRT = .FALSE.",
              "      GRIDID = .TRUE.",
          },
          framed("LEFT FIXED?"),
          {"      FIXL = .TRUE.", comment(" "), "      ixarc(1) = 1", "      if (fixl) ixarc(1) = -1"},
          framed("RIGHT FIXED?"),
          {"      FIXR = .FALSE.", comment(" "), "      ixarc(2) = 2", "      if (fixr) ixarc(2) = -2"},
          one_d_output_points(false),
          {comment("   SOLUTION SAVED EVERY NOUT ITERATIONS"), "      NOUT = NSTEPS"},
          workspace_and_solver(false),
          one_d_restart_hints_and_postprocessor_call(false),
          {comment("   *******TABULAR OUTPUT")},
          framed("OUTPUT OF U OR A"),
          one_d_table_of_the_saved_set(false, 2, "A PROFILE"),
          kMainProgramEnd,
      })),
      // The subprograms.
      merged(concat({
          {"       ", "       "},
          pde_heading(false, 0, common, {"U"}),
          framed("INTEGRALS OF U"),
          no_integral("INTEGRAL1", 1),
          framed("BOUNDARY INTEGRALS"),
          no_integral("BND. INTEGRAL1", -1),
          {"                          else"},
          framed("F AND A FOR U"),
          pde_coefficient_branches(
              concat({coefficient("F", "i8z", 1, "yd8z", "1.0"), coefficient("A", "i8z", 2, "yd8z", "Ux")}),
              {}),
          {"       ", "       "},
          initial_values_heading(false, common, false),
          {"      return", "      end", "       ", "       "},
          fixed_conditions_heading(false, common),
          fixed_end(1, concat({framed("LEFT END"), framed("FIXED CONDITION FOR U")}),
                    coefficient("FB", "i8z", 1, "fb8z", "0.0")),
          fixed_end(2, concat({no_fixed_conditions(2), framed("FIXED CONDITION FOR U")}),
                    coefficient("FB", "i8z", 1, "fb8z", "")),
          {"      return", "      end", "       ", "       "},
          free_conditions_heading(false, common, {"U"}),
          free_end(1, concat({no_free_conditions(1), framed("FREE CONDITION FOR U")}),
                   coefficient("GB", "i8z", 1, "gd8z", ""), {}),
          free_end(2, concat({framed("RIGHT END"), framed("FREE CONDITION FOR U")}),
                   coefficient("GB", "i8z", 1, "gd8z", ""), {}),
          {"      return", "      end", "       ", "       "},
          output_modification_heading(false, common, {"U"}),
          framed("OUTPUT VARIABLES"),
          {comment("   DEFINE UPRINT(*),APRINT(*) HERE:"), "      return", "      end"},
      })),
      dummy_routines_and_postpr(false, common),
  });
  EXPECT_TRUE(same_text(run.main_f, expected));

  // Follows the script question by question. A refusal is expected as one line straight after its
  // question, with no second copy of the question. The pause line falls between "RIGHT END" and
  // the message for the free condition, which is where the script has its pause().
  EXPECT_TRUE(same_text(
      run.console, concat({
                       {kYesNo, integer_prompt("in the range 0 to 3"), integer_prompt("in the range 1 to 2")},
                       {shown("PRECISION?"), kYesNo},
                       expression_question("NPROB", Blank::kDefault),
                       {shown("GLOBAL PARAMETERS"), kParameterNameQuestion, "  BETA   =", kExpressionBar,
                        kParameterNameQuestion},
                       {kYesNo},
                       {shown("X GRID")},
                       integer_question("NXGRID", "in the range 3 to +INFINITY"),
                       {refused_integer("in the range 3 to +INFINITY")},
                       expression_question("XGRID(1)", Blank::kRefused),
                       element_question("XGRID(2) =", Blank::kDefault),
                       expression_question("XGRID(NXGRID)", Blank::kRefused),
                       {shown("DEGREE")},
                       integer_question("IDEG", "in the range 1 to 4"),
                       {refused_integer("in the range 1 to 4")},
                       {integer_prompt("in the range 1 to 3"), shown("LINEAR?"), kYesNo},
                       integer_question("NEQN", "in the range 1 to 99"),
                       {shown("NAMES OF THE UNKNOWNS"), " U1 =", shown("SYMMETRIC?"), kYesNo},
                       integer_question("NINT", "in the range 0 to 20"),
                       integer_question("NBINT", "in the range 0 to 20"),
                       {shown("POINT SOURCES?"), kYesNo, shown("F AND A FOR U")},
                       block_offer("these coefficients"),
                       coefficient_question("F", Blank::kDefaultToZero),
                       coefficient_question("A", Blank::kDefaultToZero),
                       {shown("LEFT FIXED?"), kYesNo, shown("RIGHT FIXED?"), kYesNo},
                       {shown("LEFT END"), shown("FIXED CONDITION FOR U")},
                       coefficient_question("FB", Blank::kDefaultToZero),
                       {shown("RIGHT END"), kPauseLine, shown("FREE CONDITION FOR U")},
                       coefficient_question("GB", Blank::kDefaultToZero),
                       {shown("OUTPUT VARIABLES"), "      Replace U for postprocessing?"},
                       element_question("UPRINT(1) =", Blank::kDefault),
                       {"      Replace A for postprocessing?"},
                       element_question("APRINT(1) =", Blank::kDefault),
                       {integer_prompt("")},
                       expression_question("XA", Blank::kDefault),
                       expression_question("XB", Blank::kDefault),
                       {integer_prompt("in the range 0 to 2"), shown("OUTPUT OF U OR A")},
                       integer_question("IVAR", "in the range 1 to 2"),
                       title_question("TITLE", Blank::kDefault),
                       {integer_prompt("in the range 0 to 2")},
                       {kYesNo, kYesNo},
                   })));
}

// ---------------------------------------------------------------------------
// The Jacobian: four entries per pair in pdes8z, two per pair in gb8z.

// A nonlinear steady-state system in U and V, both ends free, double
// precision, against the numbered catalog.
GalerkinDialogue nonlinear_two_equations() {
  // Starts from the one-unknown defaults and replaces each field that a second unknown, the
  // nonlinear problem or the free ends affect. The replay test builds on this dialogue too, so a
  // change here reaches that test as well.
  GalerkinDialogue d;
  d.precision = Session().yes_no("y");
  // Steady state, not linear, and a blank that keeps the default number of steps, expected below
  // as "NSTEPS = 15". The linear default has no such third answer.
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  // Finite differences are declined, and this is what makes the program ask for the Jacobian
  // entries that follow.
  d.fdiff = Session().yes_no("n");
  // The Jacobian answers below are the derivatives of these expressions and must follow them. For
  // F1 = Ux*V, the entry F1.Ux is V and F1.V is Ux; for F2 = U*V, F2.U is V and F2.V is U; A1 = Ux
  // and A2 = Vx each give one 1.0. Four expressions times U, Ux, V and Vx make sixteen answers,
  // and a blank stands for a zero derivative.
  d.coefficients = Session().yes_no("n").expressions({"Ux*V", "Ux", "U*V", "Vx"});
  // F1.U, F1.Ux, A1.U, A1.Ux, F1.V, F1.Vx, A1.V, A1.Vx, then equation 2.
  d.jacobian =
      Session().expressions({"", "V", "", "1.0", "Ux", "", "", "", "V", "", "", "", "U", "", "", "1.0"});
  d.initial_values = Session().expressions({"1.0", ""}).yes_no("y").yes_no("n");  // U0, V0, restart, GRIDID
  d.endpoints = Session().yes_no("n").yes_no("n");
  // With both ends free no FB question is asked. The default "0.0" must be removed, or it would
  // still be in the script when the first pause is reached.
  d.fixed_conditions = Session();
  // GB1, GB2 and GB1.U, GB1.Ux, GB1.V, GB1.Vx, GB2.U, ... at each end.
  d.free_conditions = Session().pause().expressions({"U", "V-1.0", "1.0", "", "", "", "", "", "1.0", ""});
  // The right end takes the same ten answers as the left one: two conditions and eight
  // derivatives. All are blank here, so the expected block shows what unanswered conditions look
  // like, whereas the left end has GB1 = U and GB2 = V-1.0 with the matching derivatives 1.0.
  d.free_conditions.pause().expressions({"", "", "", "", "", "", "", "", "", ""});
  d.output_modification = Session().expressions({"", "", "", ""});
  // Choice 1 asks for a table, and 4 is its IVAR. Two unknowns give the range 1 to 4, so 4 is the
  // largest value allowed. The blank keeps the default title, and 0 leaves the menu.
  d.menu = Session().integer("1").integer("4").title("").integer("0");
  return d;
}

// Compares pdes8z, gb8z, fb8z and u8z as complete units, and the main program and the console by
// selected blocks. The two Jacobians number their columns differently, so the expected entries of
// one cannot be reused for the other.
TEST(OneDGalerkin, NonlinearTwoEquationsAskFourJacobianEntriesPerPairAndGbEntriesForJAndHundredPlusJ) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = run_complete(sandbox, nonlinear_two_equations());

  // The numbers passed to jacobian_entry follow one scheme. In equation k, F has row 2k-1 and A
  // has row 2k; the j-th unknown has column 2j-1 for its value and 2j for its derivative. So F2.Ux
  // is at 3, 2 and A2.Vx is at 4, 4. They are listed by equation, then by unknown, then F before
  // A.
  const Lines pdes8z = concat({
      pde_heading(true, 0, kCommon, {"U", "V"}),
      framed(71),
      no_integral("INTEGRAL1", 1),
      framed(76),
      no_integral("BND. INTEGRAL1", -1),
      {"                          else"},
      framed(87),
      pde_coefficient_branches(
          concat({coefficient("F1", "i8z", 1, "yd8z", "Ux*V"), coefficient("A1", "i8z", 2, "yd8z", "Ux"),
                  coefficient("F2", "i8z", 3, "yd8z", "U*V"), coefficient("A2", "i8z", 4, "yd8z", "Vx")}),
          concat({
              jacobian_entry("F1.U", 1, 1, "yd8z", ""),
              jacobian_entry("F1.Ux", 1, 2, "yd8z", "V"),
              jacobian_entry("A1.U", 2, 1, "yd8z", ""),
              jacobian_entry("A1.Ux", 2, 2, "yd8z", "1.0"),
              jacobian_entry("F1.V", 1, 3, "yd8z", "Ux"),
              jacobian_entry("F1.Vx", 1, 4, "yd8z", ""),
              jacobian_entry("A1.V", 2, 3, "yd8z", ""),
              jacobian_entry("A1.Vx", 2, 4, "yd8z", ""),
              jacobian_entry("F2.U", 3, 1, "yd8z", "V"),
              jacobian_entry("F2.Ux", 3, 2, "yd8z", ""),
              jacobian_entry("A2.U", 4, 1, "yd8z", ""),
              jacobian_entry("A2.Ux", 4, 2, "yd8z", ""),
              jacobian_entry("F2.V", 3, 3, "yd8z", "U"),
              jacobian_entry("F2.Vx", 3, 4, "yd8z", ""),
              jacobian_entry("A2.V", 4, 3, "yd8z", ""),
              jacobian_entry("A2.Vx", 4, 4, "yd8z", "1.0"),
          })),
  });
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z (yd8z,i8z,j8z,kint8z,x,t)"), merged(pdes8z)));

  // Needs exactly the eight answers in the order the entries are asked, since they are read by
  // index without a check. The column is j for the value of the j-th unknown and 100 + j for its
  // derivative: GB2.V is at 2, 2 and GB2.Vx is at 2, 102.
  const auto gb_entries = [](const Lines& answers) {
    return concat({jacobian_entry("GB1.U", 1, 1, "gd8z", answers[0]),
                   jacobian_entry("GB1.Ux", 1, 101, "gd8z", answers[1]),
                   jacobian_entry("GB1.V", 1, 2, "gd8z", answers[2]),
                   jacobian_entry("GB1.Vx", 1, 102, "gd8z", answers[3]),
                   jacobian_entry("GB2.U", 2, 1, "gd8z", answers[4]),
                   jacobian_entry("GB2.Ux", 2, 101, "gd8z", answers[5]),
                   jacobian_entry("GB2.V", 2, 2, "gd8z", answers[6]),
                   jacobian_entry("GB2.Vx", 2, 102, "gd8z", answers[7])});
  };
  const Lines gb8z = concat({
      free_conditions_heading(true, kCommon, {"U", "V"}),
      free_end(
          1, concat({framed(101), framed(108)}),
          concat({coefficient("GB1", "i8z", 1, "gd8z", "U"), coefficient("GB2", "i8z", 2, "gd8z", "V-1.0")}),
          gb_entries({"1.0", "", "", "", "", "", "1.0", ""})),
      free_end(2, concat({framed(106), framed(108)}),
               concat({coefficient("GB1", "i8z", 1, "gd8z", ""), coefficient("GB2", "i8z", 2, "gd8z", "")}),
               gb_entries({"", "", "", "", "", "", "", ""})),
      {"      return", "      end"},
  });
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)"), merged(gb8z)));

  // Both ends free: fb8z holds models only.
  const Lines models =
      concat({coefficient("FB1", "i8z", 1, "fb8z", ""), coefficient("FB2", "i8z", 2, "fb8z", "")});
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function fb8z(i8z,iarc8z,x,t)"),
                         merged(concat({fixed_conditions_heading(true, kCommon),
                                        fixed_end(1, concat({no_fixed_conditions(1), framed(103)}), models),
                                        fixed_end(2, concat({no_fixed_conditions(2), framed(103)}), models),
                                        {"      return", "      end"}}))));
  // The blank answer for V0 still produces a block for the second unknown. The framed message
  // depends on the problem kind: 95 here, 96 in the time-dependent test and 94 in the eigenvalue
  // test.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         merged(concat({initial_values_heading(true, kCommon, false),
                                        framed(95),
                                        coefficient("U0", "i8z", 1, "u8z", "1.0"),
                                        coefficient("V0", "i8z", 2, "u8z", ""),
                                        {"      return", "      end"}}))));

  // The main program: a nonlinear steady state without LINEAR, FDIFF asked,
  // the restart on another grid, then the convergence hint.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({
                                             framed(64),
                                             {"      IDEG =          1"},
                                             kSteadyStateHead,
                                             framed(24),
                                             {"      NSTEPS = 15"},
                                             framed(68),
                                             {"      SYMM = .FALSE."},
                                             framed(27),
                                             {"      FDIFF = .FALSE."},
                                             integral_counts(0, 0),
                                             {"      ndel = 0"},
                                             framed(48),
                                             {"      RESTRT = .TRUE."},
                                             framed(97),
                                             {"      GRIDID = .FALSE."},
                                             fixed_endpoint_lines(false, false),
                                         }))));
  // Ties the solver call directly to the convergence hint after it. The jump is generated as a
  // comment line, so the output is postprocessed whether or not the iteration converged. Its
  // target, 78755, is the label of the loop over iprob, so enabling it would skip the output of
  // that one problem.
  EXPECT_TRUE(contains_block(run.main_f,
                             merged(concat({workspace_and_solver(true),
                                            {comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                             "C      IF (.NOT.NCON8Z) GO TO 78755"},
                                            one_d_restart_hints_and_postprocessor_call(true),
                                            {comment("   *******TABULAR OUTPUT")},
                                            framed(120),
                                            {"      IVAR =          4"}}))));
  EXPECT_FALSE(contains(run.main_f, "LINEAR"));

  // The questions in the order asked.
  EXPECT_TRUE(contains_block(run.console, concat({jacobian_question("F1", "U"),
                                                  jacobian_question("F1", "Ux"),
                                                  jacobian_question("A1", "U"),
                                                  jacobian_question("A1", "Ux"),
                                                  jacobian_question("F1", "V"),
                                                  jacobian_question("F1", "Vx"),
                                                  jacobian_question("A1", "V"),
                                                  jacobian_question("A1", "Vx"),
                                                  jacobian_question("F2", "U"),
                                                  jacobian_question("F2", "Ux"),
                                                  jacobian_question("A2", "U"),
                                                  jacobian_question("A2", "Ux"),
                                                  jacobian_question("F2", "V"),
                                                  jacobian_question("F2", "Vx"),
                                                  jacobian_question("A2", "V"),
                                                  jacobian_question("A2", "Vx"),
                                                  {shown(95)},
                                                  coefficient_question("U0", Blank::kDefaultToZero)})));
  // Defined once and expected twice, after message 101 and after message 106, because the wording
  // does not depend on the end or on the answers typed. The two conditions come first and the
  // eight derivatives after them, which is the order of the answers in the dialogue.
  const Lines free_end_questions = concat({{kPauseLine, shown(108)},
                                           coefficient_question("GB1", Blank::kDefaultToZero),
                                           coefficient_question("GB2", Blank::kDefaultToZero),
                                           jacobian_question("GB1", "U"),
                                           jacobian_question("GB1", "Ux"),
                                           jacobian_question("GB1", "V"),
                                           jacobian_question("GB1", "Vx"),
                                           jacobian_question("GB2", "U"),
                                           jacobian_question("GB2", "Ux"),
                                           jacobian_question("GB2", "V"),
                                           jacobian_question("GB2", "Vx")});
  EXPECT_TRUE(contains_block(run.console, concat({{shown(101)},
                                                  free_end_questions,
                                                  {shown(106)},
                                                  free_end_questions,
                                                  {shown(112)},
                                                  {"      Replace U for postprocessing?"}})));
  // With two equations the output variables are called A1 and A2; the whole-program test with one
  // unknown expects plain "A".
  EXPECT_TRUE(contains_block(run.console, {"      Replace A1 for postprocessing?"}));
  EXPECT_TRUE(contains_block(run.console, {"      Replace A2 for postprocessing?"}));
  EXPECT_TRUE(contains_block(run.console, integer_question("IVAR", "in the range 1 to 4")));
}

// ---------------------------------------------------------------------------
// A time-dependent problem with point sources and every FORTRAN block offer.

GalerkinDialogue time_dependent_with_point_sources() {
  // Replaces nearly all defaults so that as many optional questions as possible are reached in one
  // run. The GUI test replays it for the same reason: it covers the integrals, the sources and the
  // block offers.
  GalerkinDialogue d;
  d.block_offers = Session().yes_no("y");
  d.degree = Session().integer("3");
  // The same two settings are given again to time_dependent_set_up in the test below. One call
  // turns them into answers and the other into expected lines, so the two have to be kept equal.
  d.problem = Session().time_dependent_problem({.linear = true, .nsteps = "10"});
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.symmetry = Session().yes_no("y");
  // For the integrals and then the boundary integrals: the count, the refusal of a block, and one
  // expression for the single integral asked for.
  d.integrals =
      Session().integer("1").yes_no("n").expression("U+V").integer("1").yes_no("n").expression("Ux");
  // The count of sources comes before their positions, and the two positions are expected as
  // XD0(1) and XD0(2) in the main program.
  d.sources = Session().yes_no("y").integer("2").expressions({"0.25", "0.75"});
  // The block is accepted this time and sets W8, which the second amplitude then uses; this works
  // because the block is written ahead of the amplitudes in pdes8z. The four amplitudes run over
  // the sources first and the equations second: DELAMP(1,1), DELAMP(2,1), DELAMP(1,2),
  // DELAMP(2,2).
  d.sources.yes_no("y").fortran_block({"      W8 = 2.0"}).expressions({"1.0", "W8", "3.0", "4.0"});
  // C(1,1), C(1,2), F1, A1, then equation 2.
  d.coefficients = Session().yes_no("n").expressions({"1.0", "", "", "Ux", "", "1.0", "U-V", "Vx"});
  // The first "n" declines the block and the last one the restart. No answer for GRIDID follows,
  // because that question comes only after a restart has been accepted; the program is expected to
  // write "GRIDID = .TRUE." by itself.
  d.initial_values = Session().yes_no("n").expressions({"sin(pi*x)", ""}).yes_no("n");
  d.endpoints = Session().yes_no("y").yes_no("y");
  // Both ends are fixed, so a block is offered at each of them, followed by FB1 and FB2. The right
  // end's blanks are asked for and answered, unlike a model, which is written without any
  // question.
  d.fixed_conditions = Session().yes_no("n").expressions({"0.0", "1.0"}).yes_no("n").expressions({"", ""});
  d.free_conditions = Session();
  // Of the four variables only the third, UPRINT(2), gets a value, so pmod8z is expected to
  // contain one assignment and nothing for the blanks.
  d.output_modification = Session().yes_no("n").expressions({"", "", "U+V", ""});
  d.nsave = Session().integer("5");
  return d;
}

// Checks that one feature is split correctly between two program units: the positions of the
// sources are assigned in the main program, and their amplitudes in pdes8z. The console has to ask
// for them at two separate steps too, with the block offer belonging to the amplitudes.
TEST(OneDGalerkin, TimeDependentPointSourcesAskPositionsInTheMainProgramAndAmplitudesInPdes8z) {
  DriverSandbox sandbox(numbered_catalog());
  const DriverRun run = run_complete(sandbox, time_dependent_with_point_sources());

  const std::string separator = "C" + std::string(77, ' ');
  // kint8z selects the part of the routine: 1 is the integral, -1 the boundary integral, and 0 the
  // amplitudes, returned through delamp(idel8z,jdel8z). A separator comment precedes the
  // amplitudes of each equation. The elements C(i,j) use i8z = -(100*i + j), so C(2,1) is tested
  // as -201 and cannot collide with the positive numbers of F and A.
  const Lines pdes8z = concat({
      pde_heading(false, 0, kCommon, {"U", "V"}),
      framed(71),
      coefficient("INTEGRAL", "kint8z", 1, "yd8z", "U+V"),
      framed(76),
      coefficient("BND. INTEGRAL", "kint8z", -1, "yd8z", "Ux"),
      {"                if (kint8z.eq.0) then"},
      framed(81),
      {"      W8 = 2.0", separator},
      matrix_element("DELAMP(1,1) =", "1.0"),
      matrix_element("DELAMP(2,1) =", "W8"),
      {separator},
      matrix_element("DELAMP(1,2) =", "3.0"),
      matrix_element("DELAMP(2,2) =", "4.0"),
      {"      yd8z = delamp(idel8z,jdel8z)", "                endif", "                          else"},
      framed(91),
      pde_coefficient_branches(
          concat({coefficient("C(1,1)", "i8z", -101, "yd8z", "1.0"),
                  coefficient("C(1,2)", "i8z", -102, "yd8z", ""), coefficient("F1", "i8z", 1, "yd8z", ""),
                  coefficient("A1", "i8z", 2, "yd8z", "Ux"), coefficient("C(2,1)", "i8z", -201, "yd8z", ""),
                  coefficient("C(2,2)", "i8z", -202, "yd8z", "1.0"),
                  coefficient("F2", "i8z", 3, "yd8z", "U-V"), coefficient("A2", "i8z", 4, "yd8z", "Vx")}),
          {}),
  });
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z (yd8z,i8z,j8z,kint8z,x,t)"), merged(pdes8z)));

  EXPECT_TRUE(contains_block(
      run.main_f, merged(concat({
                      framed(64),
                      {"      IDEG =          3"},
                      time_dependent_set_up({.linear = true, .nsteps = "10"}, 65, false, false),
                      framed(69),
                      {"      SYMM = .TRUE.", "      FDIFF = .FALSE."},
                      integral_counts(1, 1),
                      framed(80),
                      {"      NDEL =          2"},
                      element("XD0(1) =", "0.25"),
                      element("XD0(2) =", "0.75"),
                      framed(48),
                      {"      RESTRT = .FALSE.",
                       comment("GRIDID = .FALSE. IF FINITE ELEMENT GRID CHANGES BETWEEN DUMP, RESTART"),
                       "      GRIDID = .TRUE."},
                      fixed_endpoint_lines(true, true),
                  }))));
  // Compared without merged(), because this declaration stands in the opening part of main.f,
  // ahead of the main program, where lines keep their plain form. The value is the answer 5 from
  // `nsave`.
  EXPECT_TRUE(contains_block(run.main_f, concat({framed(53), {pad("      PARAMETER (NSAVE = 5)", 38)}})));
  // No LSQFIT in this generator, and no jump after a time-dependent solve.
  EXPECT_FALSE(contains(run.main_f, "lsqfit"));
  EXPECT_FALSE(contains(run.main_f, "LSQFIT"));
  EXPECT_FALSE(contains(run.main_f, "GO TO 78755"));

  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         merged(concat({initial_values_heading(false, kCommon, false),
                                        framed(96),
                                        coefficient("U0", "i8z", 1, "u8z", "sin(pi*x)"),
                                        coefficient("V0", "i8z", 2, "u8z", ""),
                                        {"      return", "      end"}}))));
  // Both ends fixed: fb8z asks FB at both, gb8z holds models only.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function fb8z(i8z,iarc8z,x,t)"),
                         merged(concat({fixed_conditions_heading(false, kCommon),
                                        fixed_end(1, concat({framed(101), framed(103)}),
                                                  concat({coefficient("FB1", "i8z", 1, "fb8z", "0.0"),
                                                          coefficient("FB2", "i8z", 2, "fb8z", "1.0")})),
                                        fixed_end(2, concat({framed(106), framed(103)}),
                                                  concat({coefficient("FB1", "i8z", 1, "fb8z", ""),
                                                          coefficient("FB2", "i8z", 2, "fb8z", "")})),
                                        {"      return", "      end"}}))));
  // These are the empty forms that gb8z must hold at both ends. The question order is not affected
  // by them: no pause and no GB answer appears in the dialogue.
  const Lines models =
      concat({coefficient("GB1", "i8z", 1, "gd8z", ""), coefficient("GB2", "i8z", 2, "gd8z", "")});
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)"),
                         merged(concat({free_conditions_heading(false, kCommon, {"U", "V"}),
                                        free_end(1, concat({no_free_conditions(1), framed(108)}), models, {}),
                                        free_end(2, concat({no_free_conditions(2), framed(108)}), models, {}),
                                        {"      return", "      end"}}))));
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine pmod8z(x,t,a)"),
                         merged(concat({output_modification_heading(false, kCommon, {"U", "V"}),
                                        framed(112),
                                        {comment("   DEFINE UPRINT(*),APRINT(*) HERE:")},
                                        element("UPRINT(2) =", "U+V"),
                                        {"      return", "      end"}}))));

  // The sources: positions with the main program, then the amplitudes with
  // a separator before the sources of each equation.
  EXPECT_TRUE(contains_block(run.console, concat({
                                              {shown(79), kYesNo, shown(80)},
                                              integer_question("NDEL", "in the range 1 to 20"),
                                              element_question("XD0(1) =", Blank::kRefused),
                                              element_question("XD0(2) =", Blank::kRefused),
                                              {shown(81)},
                                              block_offer("the Delta function amplitudes"),
                                              kFortranBlockHeader,
                                              {"", ""},
                                              matrix_element_question("DELAMP(1,1) =", Blank::kRefused),
                                              matrix_element_question("DELAMP(2,1) =", Blank::kRefused),
                                              {"", ""},
                                              matrix_element_question("DELAMP(1,2) =", Blank::kRefused),
                                              matrix_element_question("DELAMP(2,2) =", Blank::kRefused),
                                              {shown(91)},
                                          })));
  // The C elements of an equation are asked before its F and A, which explains why the dialogue's
  // first two coefficients are the C values "1.0" and blank.
  EXPECT_TRUE(contains_block(run.console, concat({coefficient_question("C(1,1)", Blank::kDefaultToZero),
                                                  coefficient_question("C(1,2)", Blank::kDefaultToZero),
                                                  coefficient_question("F1", Blank::kDefaultToZero),
                                                  coefficient_question("A1", Blank::kDefaultToZero)})));
  // The whole list is compared, so an extra offer fails as well as a missing one. Both endpoint
  // offers belong to fb8z, since neither end is free and gb8z asks nothing.
  EXPECT_EQ(
      offered_blocks(run.console),
      (Lines{"the integrals?", "the boundary integrals?", "the Delta function amplitudes?",
             "these coefficients?", "the initial values?", "the boundary conditions (left endpoint only)?",
             "the boundary conditions (right endpoint only)?", "these variables?"}));
}

// ---------------------------------------------------------------------------
// Eigenvalue problems.

TEST(OneDGalerkin, EigenvalueWritesNoSourcesAndNoFixedConditionsButAsksFreeOnes) {
  // A two-equation eigenvalue problem with one end of each kind. The interesting point is the
  // fixed right end: it is fixed in the main program, yet no FB value is asked for it, while the
  // free left end is handled as in the other problem kinds.
  DriverSandbox sandbox(numbered_catalog());
  GalerkinDialogue d;
  // Kind 3, a pause for the message that follows, "n" for complex values, 10.0 as the starting
  // value EV0R and a blank for the number of steps. EV0R is expected twice in the program, first
  // as the default 0.0 and then as the typed 10.0, whereas NSTEPS has just its default line with
  // 25.
  d.problem = Session().integer("3").pause().yes_no("n").expression("10.0").expression("");
  d.equations = Session().integer("2").unknown_name("U").unknown_name("V");
  d.symmetry = Session().yes_no("y");
  d.sources = Session();
  // F1, A1, RHO(1,1), RHO(1,2), then equation 2.
  d.coefficients = Session().yes_no("n").expressions({"", "Ux", "1.0", "0.0", "", "Vx", "0.0", "1.0"});
  // U0 is left blank so that the library's default stays in place, V0 is set to x, and the restart
  // is declined.
  d.initial_values = Session().expressions({"", "x"}).yes_no("n");
  d.endpoints = Session().yes_no("n").yes_no("y");
  // The fixed end contributes just a pause: message 100 is shown and no FB question follows.
  // Leaving the default "0.0" here would put a stray answer into the script.
  d.fixed_conditions = Session().pause();
  d.free_conditions = Session().pause().expressions({"", "V"});
  d.output_modification = Session().expressions({"", "", "", ""});
  const DriverRun run = run_complete(sandbox, d);

  // The elements of RHO follow F and A of their own equation under a comment of their own, and the
  // library call stands once after the last equation. The 2 given to pde_heading produces the NEQN
  // parameter and the RHO array, both of which that call uses.
  const Lines pdes8z = concat({
      pde_heading(false, 2, kCommon, {"U", "V"}),
      framed(71),
      no_integral("INTEGRAL1", 1),
      framed(76),
      no_integral("BND. INTEGRAL1", -1),
      {"                          else"},
      framed(83),
      pde_coefficient_branches(concat({coefficient("F1", "i8z", 1, "yd8z", ""),
                                       coefficient("A1", "i8z", 2, "yd8z", "Ux"),
                                       {comment(std::string(45, ' ') + "RHO DEFINED")},
                                       matrix_element("RHO(1,1) =", "1.0"),
                                       matrix_element("RHO(1,2) =", "0.0"),
                                       coefficient("F2", "i8z", 3, "yd8z", ""),
                                       coefficient("A2", "i8z", 4, "yd8z", "Vx"),
                                       {comment(std::string(45, ' ') + "RHO DEFINED")},
                                       matrix_element("RHO(2,1) =", "0.0"),
                                       matrix_element("RHO(2,2) =", "1.0"),
                                       {"      call  tdpza (yd8z,i8z,uu8z,un8z,rho,2,neqn)"}}),
                               {}),
  });
  EXPECT_TRUE(
      same_lines(program_unit(run.main_f, "subroutine pdes8z (yd8z,i8z,j8z,kint8z,x,t)"), merged(pdes8z)));
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "function u8z(i8z,x,t0)"),
                         merged(concat({initial_values_heading(false, kCommon, true),
                                        framed(94),
                                        coefficient("U0", "i8z", 1, "u8z", ""),
                                        coefficient("V0", "i8z", 2, "u8z", "x"),
                                        {"      return", "      end"}}))));
  // fb8z holds message 100 only; gb8z asks the conditions of the free end.
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "function fb8z(i8z,iarc8z,x,t)"),
      merged(
          concat({fixed_conditions_heading(false, kCommon), framed(100), {"      return", "      end"}}))));
  // The left end is free and has the typed conditions; the right end is fixed and gets models. The
  // entry branches stay empty at both ends because no derivatives are asked in this problem.
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)"),
                         merged(concat({free_conditions_heading(false, kCommon, {"U", "V"}),
                                        free_end(1, concat({framed(101), framed(108)}),
                                                 concat({coefficient("GB1", "i8z", 1, "gd8z", ""),
                                                         coefficient("GB2", "i8z", 2, "gd8z", "V")}),
                                                 {}),
                                        free_end(2, concat({no_free_conditions(2), framed(108)}),
                                                 concat({coefficient("GB1", "i8z", 1, "gd8z", ""),
                                                         coefficient("GB2", "i8z", 2, "gd8z", "")}),
                                                 {}),
                                        {"      return", "      end"}}))));

  // No "linear = .true.", no question about point sources.
  EXPECT_TRUE(contains_block(run.main_f,
                             merged(concat({
                                 {"      IDEG =          1", comment("   *******EIGENVALUE PROBLEM")},
                                 framed(12),
                                 {"      ITYPE = 3", comment(" "), comment(" P8Z = 0.0"), "      t0 = 0.0",
                                  "      dt = 1.0", "      crankn = .false.", "      noupdt = .true."},
                                 framed(13),
                                 {"      EVCMPX = .FALSE."},
                                 framed(14),
                                 {"      EV0R = 0.0"},
                                 assignment("EV0R =", "10.0"),
                                 framed(16),
                                 {"      NSTEPS = 25"},
                                 framed(67),
                                 {"      SYMM = .TRUE.", "      FDIFF = .FALSE."},
                                 integral_counts(0, 0),
                                 {"      ndel = 0"},
                                 framed(48),
                             }))));
  // Two jumps follow the solver here. The one for itype 4 is live code but is not taken, since
  // this program sets ITYPE = 3; the one on ECON8Z is generated as a comment. A steady nonlinear
  // problem has just the commented jump, on NCON8Z instead.
  EXPECT_TRUE(contains_block(run.main_f,
                             merged(concat({workspace_and_solver(false),
                                            {"      if (itype.eq.4) go to 78755",
                                             comment("   *******UNCOMMENT TO POSTPROCESS ONLY IF CONVERGED"),
                                             "C      IF (.NOT.ECON8Z) GO TO 78755"},
                                            one_d_restart_hints_and_postprocessor_call(false)}))));
  EXPECT_FALSE(contains(run.main_f, "linear"));
  // contains_block looks for adjoining lines, so message 83 right after the NBINT question proves
  // that nothing about point sources was asked in between.
  EXPECT_TRUE(
      contains_block(run.console, concat({integer_question("NBINT", "in the range 0 to 20"), {shown(83)}})));
  EXPECT_TRUE(
      contains_block(run.console, concat({{shown(94)}, coefficient_question("U0", Blank::kDefault)})));
  // The first pause belongs to message 100 for the fixed conditions and the second to the free
  // left end. They match the two pause() answers in the dialogue.
  EXPECT_TRUE(contains_block(run.console, {shown(100), kPauseLine, shown(101), kPauseLine, shown(108)}));
}

// ---------------------------------------------------------------------------
// Fixed and free ends.

struct EndCase {
  const char* name;
  // The right end takes the opposite setting, so one flag describes both ends and a case has
  // exactly one fixed end.
  bool left_fixed;
  Session answers;  // the FB and GB answers, pauses and block offers
  // The blocks for both ends of fb8z, without heading and return, which the test adds;
  // free_conditions holds the same for gb8z.
  Lines fixed_conditions;
  Lines free_conditions;
};

// FB at the fixed end, GB and its two Jacobian entries at the free one;
// models of FB at the free end and of GB with its entries at the fixed one,
// even though the problem asks for a Jacobian.
std::vector<EndCase> end_cases() {
  const Lines fb_model = coefficient("FB", "i8z", 1, "fb8z", "");
  const Lines fb_asked = coefficient("FB", "i8z", 1, "fb8z", "0.0");
  const Lines gb_model = coefficient("GB", "i8z", 1, "gd8z", "");
  const Lines gb_asked = coefficient("GB", "i8z", 1, "gd8z", "Ux-1.0");
  // The entries carry no value here but are still expected, because the problem has a Jacobian. In
  // that case a model shows the user both the condition and its derivatives.
  const Lines entries_model =
      concat({jacobian_entry("GB.U", 1, 1, "gd8z", ""), jacobian_entry("GB.Ux", 1, 101, "gd8z", "")});
  // The derivatives of "Ux-1.0": the one with respect to U is left blank, and the one with respect
  // to Ux is 1.0, in column 101 as the derivative of the first unknown.
  const Lines entries_asked =
      concat({jacobian_entry("GB.U", 1, 1, "gd8z", ""), jacobian_entry("GB.Ux", 1, 101, "gd8z", "1.0")});
  // One script serves both cases, because FB is asked before GB whichever side is fixed. It reads:
  // decline the block, FB = 0.0, pause, decline the block, then GB and its derivatives by U and
  // Ux.
  const Session answers =
      Session().yes_no("n").expression("0.0").pause().yes_no("n").expressions({"Ux-1.0", "", "1.0"});
  return {
      {.name = "LeftFixedRightFree",
       .left_fixed = true,
       .answers = answers,
       .fixed_conditions = concat({fixed_end(1, concat({framed(101), framed(102)}), fb_asked),
                                   fixed_end(2, concat({no_fixed_conditions(2), framed(102)}), fb_model)}),
       .free_conditions =
           concat({free_end(1, concat({no_free_conditions(1), framed(107)}), gb_model, entries_model),
                   free_end(2, concat({framed(106), framed(107)}), gb_asked, entries_asked)})},
      {.name = "LeftFreeRightFixed",
       .left_fixed = false,
       .answers = answers,
       .fixed_conditions = concat({fixed_end(1, concat({no_fixed_conditions(1), framed(102)}), fb_model),
                                   fixed_end(2, concat({framed(106), framed(102)}), fb_asked)}),
       .free_conditions =
           concat({free_end(1, concat({framed(101), framed(107)}), gb_asked, entries_asked),
                   free_end(2, concat({no_free_conditions(2), framed(107)}), gb_model, entries_model)})},
  };
}

class OneDGalerkinEnds : public ::testing::TestWithParam<EndCase> {};

// Runs the same questions with the fixed and the free end exchanged, and checks that each
// expression lands in the block of the correct end and that the other end receives a model.
TEST_P(OneDGalerkinEnds, FixedEndsAskFbAndFreeEndsGbWithItsJacobian) {
  const EndCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  GalerkinDialogue d;
  d.block_offers = Session().yes_no("y");
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.fdiff = Session().yes_no("n");
  // The answers are F.U, F.Ux, A.U and A.Ux. With the default coefficients F = 1.0 and A = Ux, the
  // last is the only derivative that is not zero.
  d.jacobian = Session().expressions({"", "", "", "1.0"});
  d.initial_values = Session().yes_no("n").expression("").yes_no("n");
  d.endpoints = Session().yes_no(c.left_fixed ? "y" : "n").yes_no(c.left_fixed ? "n" : "y");
  // The case's script covers the FB and the GB questions together, so the whole of it goes into
  // this field and the next one has to be emptied. Otherwise the default pause and blank would
  // follow as extra answers.
  d.fixed_conditions = c.answers;
  d.free_conditions = Session();
  d.output_modification = Session().yes_no("n").expressions({"", ""});
  const DriverRun run = run_complete(sandbox, d);

  EXPECT_TRUE(contains_block(run.main_f, merged(fixed_endpoint_lines(c.left_fixed, !c.left_fixed))));
  EXPECT_TRUE(same_lines(
      program_unit(run.main_f, "function fb8z(i8z,iarc8z,x,t)"),
      merged(concat(
          {fixed_conditions_heading(false, kCommon), c.fixed_conditions, {"      return", "      end"}}))));
  EXPECT_TRUE(same_lines(program_unit(run.main_f, "subroutine gb8z(gd8z,i8z,j8z,iarc8z,x,t)"),
                         merged(concat({free_conditions_heading(false, kCommon, {"U"}),
                                        c.free_conditions,
                                        {"      return", "      end"}}))));
  // The fixed end's block offer in fb8z, the free end's in gb8z.
  const std::string fixed_side = c.left_fixed ? "left" : "right";
  const std::string free_side = c.left_fixed ? "right" : "left";
  // The integrals are missing from the list although blocks are enabled, because both counts are
  // 0, and so are the amplitudes, because there are no sources. The fixed side comes before the
  // free side even when the fixed end is the right one.
  EXPECT_EQ(offered_blocks(run.console),
            (Lines{"these coefficients?", "the initial values?",
                   "the boundary conditions (" + fixed_side + " endpoint only)?",
                   "the boundary conditions (" + free_side + " endpoint only)?", "these variables?"}));
  // The entry is written at both ends of gb8z but must be asked once, which shows that the model
  // at the fixed end raised no question.
  EXPECT_EQ(count_lines(run.console, jacobian_question("GB", "Ux")[0]), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ends, OneDGalerkinEnds, ::testing::ValuesIn(end_cases()), CaseName());

// ---------------------------------------------------------------------------
// The problem-type dialogue: message 18 shown only, LINEAR never written.

struct ProblemTypeCase {
  const char* name;
  // Chooses the set of answers in the test body: an eigenvalue problem needs RHO instead of C, no
  // sources, a pause in place of FB, and no NSAVE.
  bool eigenvalue;
  Session answers;  // from the problem kind to the Crank-Nicolson question or NSTEPS
  // Also has to agree with `expected`: an empty session goes with a plain "FDIFF = .FALSE." line,
  // and an answer goes with message 27 framed above the value.
  Session fdiff;    // asked for a nonlinear problem
  Lines expected;   // the main program from IDEG to SYMM
};

std::vector<ProblemTypeCase> problem_type_cases() {
  // Joins the parts the cases share, from the default degree 1 to the FDIFF lines. The symmetry
  // message varies with the kind: 69 for a time-dependent problem and 67 for an eigenvalue
  // problem.
  const auto after_set_up = [](const Lines& set_up, int symmetry, const Lines& fdiff) {
    return concat({{"      IDEG =          1"}, set_up, framed(symmetry), {"      SYMM = .FALSE."}, fdiff});
  };
  // A description is used twice in its case, as the source of the typed answers and of the
  // expected set-up lines. Changing a setting here therefore changes both sides together.
  const TimeDependentProblem adaptive = {.linear = true, .adaptive = true, .toler = "0.001", .nsteps = "50"};
  const TimeDependentProblem fixed_steps = {.linear = true, .no_update = true, .crank_nicolson = true};
  const TimeDependentProblem nonlinear = {.t0 = "1.0", .tf = "2.0", .linear = false};
  const TimeDependentProblem adaptive_nonlinear = {.linear = false, .adaptive = true};
  return {
      {.name = "TimeDependentAdaptiveLinear",
       .eigenvalue = false,
       .answers = Session().time_dependent_problem(adaptive),
       .fdiff = Session(),
       .expected =
           after_set_up(time_dependent_set_up(adaptive, 65, false, false), 69, {"      FDIFF = .FALSE."})},
      {.name = "TimeDependentFixedStepsLinearWithoutUpdates",
       .eigenvalue = false,
       .answers = Session().time_dependent_problem(fixed_steps),
       .fdiff = Session(),
       .expected =
           after_set_up(time_dependent_set_up(fixed_steps, 65, false, false), 69, {"      FDIFF = .FALSE."})},
      {.name = "TimeDependentNonlinearByFiniteDifferences",
       .eigenvalue = false,
       .answers = Session().time_dependent_problem(nonlinear),
       .fdiff = Session().yes_no("y"),
       .expected = after_set_up(time_dependent_set_up(nonlinear, 65, false, false), 69,
                                concat({framed(27), {"      FDIFF = .TRUE."}}))},
      {.name = "TimeDependentAdaptiveNonlinear",
       .eigenvalue = false,
       .answers = Session().time_dependent_problem(adaptive_nonlinear),
       .fdiff = Session().yes_no("y"),
       .expected = after_set_up(time_dependent_set_up(adaptive_nonlinear, 65, false, false), 69,
                                concat({framed(27), {"      FDIFF = .TRUE."}}))},
      {.name = "EigenvalueComplex",
       .eigenvalue = true,
       .answers = Session().integer("3").pause().yes_no("y").expressions({"1.0", "-2.0", "40"}),
       .fdiff = Session(),
       .expected =
           after_set_up(concat({{comment("   *******EIGENVALUE PROBLEM")},
                                framed(12),
                                {"      ITYPE = 3", comment(" "), comment(" P8Z = 0.0"), "      t0 = 0.0",
                                 "      dt = 1.0", "      crankn = .false.", "      noupdt = .true."},
                                framed(13),
                                {"      EVCMPX = .TRUE."},
                                framed(15),
                                {"      EV0R = 0.0", "      EV0I = 0.0"},
                                assignment("EV0R =", "1.0"),
                                assignment("EV0I =", "-2.0"),
                                framed(16),
                                {"      NSTEPS = 25"},
                                assignment("NSTEPS =", "40")}),
                        67, {"      FDIFF = .FALSE."})},
  };
}

class OneDGalerkinProblemType : public ::testing::TestWithParam<ProblemTypeCase> {};

// The question about linearity may be asked, but its answer must leave no assignment in the
// program. The test looks for the expected set-up as one unbroken block and then rules out the
// word in both spellings as well as the framed message 18.
TEST_P(OneDGalerkinProblemType, WritesTheSetUpWithoutLinear) {
  const ProblemTypeCase& c = GetParam();
  DriverSandbox sandbox(numbered_catalog());
  GalerkinDialogue d;
  d.problem = c.answers;
  d.fdiff = c.fdiff;
  d.initial_values = Session().expression("").yes_no("n");
  if (c.eigenvalue) {
    d.sources = Session();                                                  // never asked
    d.coefficients = Session().yes_no("n").expressions({"", "Ux", "1.0"});  // F, A, RHO
    d.fixed_conditions = Session().pause();                                 // fb8z holds message 100 only
  } else {
    d.coefficients = Session().yes_no("n").expressions({"1.0", "", "Ux"});  // C, F, A
    // A time-dependent problem asks for one more number after the output points; the other kind
    // must not have it in the script.
    d.nsave = Session().integer("2");
  }
  const DriverRun run = run_complete(sandbox, d);
  EXPECT_TRUE(contains_block(run.main_f, merged(c.expected)));
  EXPECT_FALSE(contains(run.main_f, "LINEAR"));
  EXPECT_FALSE(contains(run.main_f, "linear"));
  EXPECT_FALSE(contains_block(run.main_f, merged(framed(18))));
  if (c.eigenvalue) {
    // One equation: RHO is a scalar and no array is declared.
    EXPECT_TRUE(
        contains_block(run.main_f, merged(concat({coefficient("F", "i8z", 1, "yd8z", ""),
                                                  coefficient("A", "i8z", 2, "yd8z", "Ux"),
                                                  {comment(std::string(45, ' ') + "RHO DEFINED")},
                                                  assignment("RHO =", "1.0"),
                                                  {"      call  tdpza (yd8z,i8z,uu8z,un8z,rho,2,neqn)"}}))));
    // The scalar RHO still needs NEQN, since the library call passes it. This is the middle case
    // of pde_heading: a parameter line but no dimension line.
    EXPECT_TRUE(contains_block(run.main_f, merged({"      parameter (NEQN=   1)"})));
    EXPECT_FALSE(contains(run.main_f, "dimension rho"));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OneDGalerkinProblemType, ::testing::ValuesIn(problem_type_cases()),
                         CaseName());

// With FDIFF the Jacobian branch of pdes8z stays empty.
TEST(OneDGalerkin, FiniteDifferenceJacobianLeavesTheJacobianBranchesEmpty) {
  // Takes the opposite answer to the tests with typed derivatives: the problem is nonlinear too,
  // but no derivative may be asked in pdes8z or gb8z.
  DriverSandbox sandbox(numbered_catalog());
  GalerkinDialogue d;
  d.problem = Session().integer("1").yes_no("n").expression("");
  d.fdiff = Session().yes_no("y");
  d.initial_values = Session().expression("").yes_no("n");
  d.endpoints = Session().yes_no("n").yes_no("n");
  d.fixed_conditions = Session();
  // Both ends are free, and each takes a pause and one blank GB. No derivative answers follow,
  // which is the difference from the two-equation dialogue.
  d.free_conditions = Session().pause().expression("").pause().expression("");
  const DriverRun run = run_complete(sandbox, d);
  EXPECT_TRUE(contains_block(
      run.main_f, merged(pde_coefficient_branches(concat({coefficient("F", "i8z", 1, "yd8z", "1.0"),
                                                          coefficient("A", "i8z", 2, "yd8z", "Ux")}),
                                                  {}))));
  // The entries argument is empty although the problem is nonlinear, so the else branch of the
  // free end must hold nothing.
  EXPECT_TRUE(contains_block(run.main_f, merged(free_end(2, concat({framed(106), framed(107)}),
                                                         coefficient("GB", "i8z", 1, "gd8z", ""), {}))));
  EXPECT_FALSE(contains(run.console, "is a linear function of"));
}

// ---------------------------------------------------------------------------
// Names.

TEST(OneDGalerkin, NameRulesRefuseTheCoefficientNamesAandA1ToA9) {
  DriverSandbox sandbox(numbered_catalog());
  // The names appear in several mixtures of case to show that the rule ignores it. A and A1 to A9
  // are refused, while the longer A10 is accepted below, so a refusal based on the beginning of
  // the name would be wrong.
  const Lines refused_parameters = {"A",  "a",  "T",  "t",  "X",  "x",  "A1", "A2", "A3", "A4", "A5", "A6",
                                    "A7", "A8", "A9", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9",
                                    "PI", "pI", "Pi", "pi", "NX", "nx", "DT", "TF", "Xa", "xB", "T0", "t0"};
  // IU stands for the rule on the first letter of longer names; the other entries are refused as
  // single letters or reserved names.
  const Lines refused_unknowns = {"A1", "a9", "A", "a", "T", "X", "pI", "IU"};
  GalerkinDialogue d;
  d.parameters = Session();
  // No value follows a refused name, because the program goes straight back to the name question.
  // The accepted A10 and AB are each followed by their value.
  for (const std::string& name : refused_parameters) d.parameters.parameter_name(name);
  d.parameters.parameter_name("A10").expression("1.0").parameter_name("AB").expression("2.0").parameter_name(
      "");
  d.equations = Session().integer("1");
  for (const std::string& name : refused_unknowns) d.equations.unknown_name(name);
  d.equations.unknown_name("AX");
  // Uses the accepted names in expressions: A10 is the global parameter, and AXx is the derivative
  // of the unknown AX.
  d.coefficients = Session().yes_no("n").expressions({"A10", "AXx"});
  d.output_modification = Session().expressions({"", ""});
  const DriverRun run = run_complete(sandbox, d);

  // Each refusal says the rule the name broke: one letter of the set, or a
  // reserved name.
  const auto reason = [](const std::string& name, const std::string& one_letters) {
    // The length is tested first, so a single letter gets the one-letter text: "a" names the
    // allowed letters, whereas "Xa" is reported as reserved. The allowed letters differ between
    // parameters and unknowns, which is why they are passed in. The name is quoted exactly as
    // typed.
    if (name.size() == 1)
      return "|---- '" + name + "' is not a one-letter name here: those are " + one_letters;
    if (name == "IU")
      return std::string(
          "|---- a longer name cannot begin with 'I' here: it begins with one of A-H, O-Z, in either "
          "case");
    return "|---- " + name + " is reserved for the generated program";
  };
  Lines parameter_console;
  // Three lines are expected for each refused name: the question, the general refusal and the
  // reason. The question of the first accepted name then follows, so the block is continuous from
  // message 62 to the empty name.
  for (const std::string& name : refused_parameters) {
    parameter_console.insert(parameter_console.end(), {kParameterNameQuestion, kRefusedParameterName,
                                                       reason(name, "B-S, U-W, Y, Z, in either case")});
  }
  parameter_console.insert(parameter_console.end(),
                           {kParameterNameQuestion, "  A10    =", kExpressionBar, kParameterNameQuestion,
                            "  AB     =", kExpressionBar, kParameterNameQuestion});
  EXPECT_TRUE(contains_block(run.console, concat({{shown(62)}, parameter_console})));
  Lines unknown_console = {shown(66)};
  // The bound is inclusive because the question is asked once more than it is refused: eight
  // refused names give nine prompts, and the last one is answered with AX.
  for (std::size_t k = 0; k <= refused_unknowns.size(); ++k) {
    unknown_console.push_back(" U1 =");
    if (k < refused_unknowns.size()) {
      unknown_console.push_back(kRefusedUnknownName);
      unknown_console.push_back(reason(refused_unknowns[k], "B-H, O-S, U-W, Y, Z, in either case"));
    }
  }
  EXPECT_TRUE(contains_block(run.console, unknown_console));
  // The names are padded to six columns, so "A10" is followed by three blanks and "AB" by four.
  const std::string common = "      common/parm8z/ pi,A10   ,AB    ";
  // The main program's line, and one in every subprogram but the dummies.
  EXPECT_EQ(count_lines(run.main_f, common), 1u);
  // The six are pdes8z, u8z, fb8z, gb8z, pmod8z and the postprocessor. They carry the merged form
  // of the line, so the plain form counted above is found just once.
  EXPECT_EQ(count_lines(run.main_f, merged_line(common)), 6u);
  EXPECT_TRUE(contains_block(
      run.main_f, merged({"      AX  = uu8z(1, 1)", "      AXx = uu8z(2, 1)", "      a1 = upr8z(2, 1)"})));
}

// Ten unknowns: two-digit test values and a-lines, "Replace A10".
TEST(OneDGalerkin, TenEquationsNumberTheCoefficientsAndALinesInTwoColumns) {
  // Ten is the first count that needs two digits in the subscripts. The names U1 to U10 end in
  // their own number, so a name and a subscript that drift apart are easy to see in the output.
  DriverSandbox sandbox(numbered_catalog());
  GalerkinDialogue d;
  Lines names;
  d.equations = Session().integer("10");
  for (int k = 1; k <= 10; ++k) {
    names.push_back("U" + std::to_string(k));
    d.equations.unknown_name(names.back());
  }
  // The counts follow from ten equations: twenty coefficients (F and A), ten FB values at the left
  // end, a pause and ten GB values at the right end, and twenty output variables. All are blank,
  // since the test is about numbering and not about values.
  d.coefficients = Session().yes_no("n");
  for (int k = 0; k < 20; ++k) d.coefficients.expression("");
  d.fixed_conditions = Session();
  for (int k = 0; k < 10; ++k) d.fixed_conditions.expression("");
  d.free_conditions = Session().pause();
  for (int k = 0; k < 10; ++k) d.free_conditions.expression("");
  d.output_modification = Session();
  for (int k = 0; k < 20; ++k) d.output_modification.expression("");
  const DriverRun run = run_complete(sandbox, d);

  // With rows 2k-1 for F and 2k for A, the ninth equation has 17 and 18 and the tenth has 19 and
  // 20. The block spans both equations to show that the numbering continues across the step to two
  // digits.
  EXPECT_TRUE(contains_block(run.main_f, merged(concat({coefficient("F9", "i8z", 17, "yd8z", ""),
                                                        coefficient("A9", "i8z", 18, "yd8z", ""),
                                                        coefficient("F10", "i8z", 19, "yd8z", ""),
                                                        coefficient("A10", "i8z", 20, "yd8z", "")}))));
  EXPECT_TRUE(contains_block(
      run.main_f, merged({"      U9  = uu8z(1, 9)", "      U9x = uu8z(2, 9)", "      a9 = upr8z(2, 9)",
                          "      U10  = uu8z(1,10)", "      U10x = uu8z(2,10)", "      a10 = upr8z(2,10)"})));
  EXPECT_TRUE(contains_block(run.main_f, merged(coefficient("FB10", "i8z", 10, "fb8z", ""))));
  // Ten equations bring their own set of messages: 89, 105, 110 and 114 where the two-equation
  // tests expect 87, 103, 108 and 112.
  EXPECT_TRUE(contains_block(run.main_f, merged(framed(89))));
  EXPECT_TRUE(contains_block(run.main_f, merged(framed(105))));
  EXPECT_TRUE(contains_block(run.main_f, merged(framed(110))));
  EXPECT_TRUE(contains_block(run.main_f, merged(framed(114))));
  EXPECT_TRUE(contains_block(run.console, concat({{"      Replace U10 for postprocessing?"},
                                                  element_question("UPRINT(10) =", Blank::kDefault),
                                                  {"      Replace A10 for postprocessing?"},
                                                  element_question("APRINT(10) =", Blank::kDefault)})));
}

// ---------------------------------------------------------------------------
// Replay.

// A front end's "#@" sets the GUI flag, but this generator writes no marker:
// the program is the one the typed answers give.
TEST(OneDGalerkin, GuiInputWritesNoMarkerAnywhere) {
  DriverSandbox sandbox(numbered_catalog());
  // One session drives both runs, so any difference between the two programs can come only from
  // the way the answers are supplied.
  const Session s = time_dependent_with_point_sources().session();
  const DriverRun typed = run_complete(sandbox, s);
  const DriverRun replayed = run_replayed(sandbox, s, "#@");
  expect_complete_run(sandbox, replayed, s);
  EXPECT_FALSE(contains(replayed.main_f, "INPUT FROM GUI"));
  // The typed run serves as the reference. Comparing complete programs covers more than the search
  // for one marker text, since any other effect of the flag would show as well.
  EXPECT_TRUE(same_text(replayed.main_f, split_lines(typed.main_f)));
}

TEST(OneDGalerkin, EchoLogReplayedAsScriptReproducesTheProgram) {
  DriverSandbox sandbox(numbered_catalog());
  // Begins with the nonlinear dialogue because it has many blank answers, derivatives and pauses,
  // and then fills the steps it leaves empty: a parameter, another menu choice, a user block and a
  // user function. The replay thus has to carry names, titles and Fortran lines besides numbers.
  GalerkinDialogue d = nonlinear_two_equations();
  d.parameters = Session().parameter_name("OMEGA").expression("2.0").parameter_name("");
  d.menu = Session().integer("2").integer("3").integer("1").expressions({"", ""}).title("V").integer("0");
  d.user_block =
      Session().yes_no("y").fortran_block({"      subroutine aux8(x)", "      return", "      end"});
  d.functions = Session().yes_no("y").function_name("PHI").integer("10").title("PHI DATA").expression("");
  d.functions.integer("1").yes_no("n");
  const Session s = d.session();
  const DriverRun typed = run_complete(sandbox, s);

  // The log of the first run becomes the input file of the second, so it must be written after the
  // typed run and before the next one in the same sandbox.
  sandbox.write_work_file("vasko.in", typed.echo);
  // Every answer comes from the script; the pauses still wait for the console.
  const DriverRun replayed = sandbox.run(s.replay_console());
  expect_complete_program(sandbox, replayed);
  EXPECT_TRUE(same_text(replayed.main_f, split_lines(typed.main_f)));
  // The log of the replay must equal the log it was made from, so replaying it again would start
  // from the same input. A blank answer that was logged differently on the second pass would fail
  // here even if the program came out the same.
  EXPECT_EQ(replayed.echo, typed.echo);
  // Confirms that the user function is really in the replayed program. Its name is padded to six
  // columns, hence the three blanks after PHI.
  EXPECT_TRUE(contains_block(replayed.main_f, merged({"      function PHI   (x)"})));
}

}  // namespace
}  // namespace vasko::testing
