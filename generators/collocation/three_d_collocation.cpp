/*
 * Describes the three-dimensional collocation problem as one table of data and hands it to the
 * shared generator. The table holds what depends on the number of coordinates: Fortran headings,
 * common blocks, library calls, message numbers and rules for the user's names. The output menu is
 * plugged in as a function and the postprocessor as a template of lines. The entries have to agree
 * with one another, since a heading or common block in one of them declares names that a call in
 * another uses.
 */
#include "generators/collocation/three_d_collocation.h"

#include "dialogue/run_state.h"
#include "generators/collocation/collocation_generator.h"
#include "generators/collocation/collocation_geometry.h"
#include "generators/collocation/collocation_terms.h"
#include "generators/collocation/three_d_output_menu.h"

namespace vasko {

using enum CommentStyle;

namespace {

const NameRules kParameterRules = {
    "ABCDEFGHOQRSUVWabcdefghoqrsuvwIJKLMNPijklmnp",
    "ABCDEFGHOPQRSTUVWXYZabcdefghopqrstuvwxyzIJKLMNijklmn",
    {"P1 ", "p1 ", "P2 ", "p2 ", "P3 ", "p3 ", "PI ", "Pi ", "pI ", "pi ", "DT ", "TF ", "Dt ", "Tf ",
     "dT ", "tF ", "dt ", "tf ", "T0 ", "t0 ", "NC ", "Nc ", "nC ", "nc ", "X1 ", "x1 ", "X2 ", "x2 ",
     "X3 ", "x3 ", "Y1 ", "y1 ", "Y2 ", "y2 ", "Y3 ", "y3 ", "Z1 ", "z1 ", "Z2 ", "z2 ", "Z3 ", "z3 "}};

// postpr with its dormant example: the grid and output points in X, Y, Z,
// then every saved solution, in the files the plot writer reads.
PostprocessorTemplate three_d_postprocessor_template() {
  // The loops close from the inside out, so k ends at label 78752, j at 78753 and i at 78754.
  // Format 78764 holds a single e16.8 and Fortran starts a new record whenever it reuses the
  // format, so x,y,z takes three lines and p1,p2,p3,x,y,z takes six. With np1 = np2 = np3 = 1 and
  // one equation there are 8 output points, and a saved solution gives its time and then 4 * 8 =
  // 32 values, k changing fastest.
  return {
      .heading =
          "subroutine postpr(tout,nsave,p1out,p2out,p3out,np1,np2,np3,uout,neqn,"
          "p1grid,p2grid,p3grid,np1grid,np2grid,np3grid)",
      .dimensions = {"dimension p1out(0:np1,0:np2,0:np3),p2out(0:np1,0:np2,0:np3)",
                     "dimension p3out(0:np1,0:np2,0:np3),tout(0:nsave)",
                     "dimension uout(0:np1,0:np2,0:np3,4,neqn,0:nsave)",
                     "dimension p1grid(np1grid),p2grid(np2grid),p3grid(np3grid)"},
      .layout_comments = {"UOUT(I,J,K,IDER,IEQ,L) = U_IEQ,  if IDER=1",
                          "                         Ux_IEQ, if IDER=2",
                          "                         Uy_IEQ, if IDER=3",
                          "                         Uz_IEQ, if IDER=4",
                          "  (possibly as modified by UPRINT,..)",
                          "  at the point (P1OUT(I,J,K) , P2OUT(I,J,K) , P3OUT(I,J,K))",
                          "  at time/iteration TOUT(L)."},
      .first_example_label = 78750,
      .example_tail =
          {
              {kDormantStatement, " write (lud,78751) np1grid"},
              {kDormantStatement, " write (lud,78751) np2grid"},
              {kDormantStatement, " write (lud,78751) np3grid"},
              {kDormantStatement, " write (lud,78751) np1"},
              {kDormantStatement, " write (lud,78751) np2"},
              {kDormantStatement, " write (lud,78751) np3"},
              {kDormantLabelled, "78751 format (i8)"},
              {kDormantStatement, " do 78754 i=1,np1grid"},
              {kDormantStatement, " do 78753 j=1,np2grid"},
              {kDormantStatement, " do 78752 k=1,np3grid"},
              {kDormantStatement, "    p1 = p1grid(i)"},
              {kDormantStatement, "    p2 = p2grid(j)"},
              {kDormantStatement, "    p3 = p3grid(k)"},
              {kDormantStatement, "    call dtdpcd(p1,p2,p3)"},
              {kDormantStatement, "    call dtdpcb(p1,p2,p3,z18z,z28z,z38z,x,y,z,d18z,d28z,d38z,1)"},
              {kDormantStatement, "    write(lud,78764) x,y,z"},
              {kDormantLabelled, "78752 continue"},
              {kDormantLabelled, "78753 continue"},
              {kDormantLabelled, "78754 continue"},
              {kDormantStatement, " do 78757 i=0,np1"},
              {kDormantStatement, " do 78756 j=0,np2"},
              {kDormantStatement, " do 78755 k=0,np3"},
              {kDormantStatement, "    p1 = p1out(i,j,k)"},
              {kDormantStatement, "    p2 = p2out(i,j,k)"},
              {kDormantStatement, "    p3 = p3out(i,j,k)"},
              {kDormantStatement, "    call dtdpcd(p1,p2,p3)"},
              {kDormantStatement, "    call dtdpcb(p1,p2,p3,z18z,z28z,z38z,x,y,z,d18z,d28z,d38z,1)"},
              {kDormantStatement, "    write(lud,78764) p1,p2,p3,x,y,z"},
              {kDormantLabelled, "78755 continue"},
              {kDormantLabelled, "78756 continue"},
              {kDormantLabelled, "78757 continue"},
              {kDormantStatement, "       if (itype.ne.4) then"},
              {kDormantStatement, " do 78763 l=0,nsave0"},
              {kDormantStatement, "    write (lud,78764) tout(l)"},
              {kDormantStatement, "    do 78762 ieq=1,neqn"},
              {kDormantStatement, "    do 78761 ider=1,4"},
              {kDormantStatement, "    do 78760 i=0,np1"},
              {kDormantStatement, "    do 78759 j=0,np2"},
              {kDormantStatement, "    do 78758 k=0,np3"},
              {kDormantStatement, "       write (lud,78764) uout(i,j,k,ider,ieq,l)"},
              {kDormantLabelled, "78758    continue"},
              {kDormantLabelled, "78759    continue"},
              {kDormantLabelled, "78760    continue"},
              {kDormantLabelled, "78761    continue"},
              {kDormantLabelled, "78762    continue"},
              {kDormantLabelled, "78763 continue"},
              {kDormantLabelled, "78764 format (e16.8)"},
              {kDormantStatement, "       endif"},
          },
      .plot_writer = "mtdp3d",
  };
}

// In the line templates @ stands for the name of an unknown: for U the last one reads Unorm =
// Ux*normx + Uy*normy + Uz*normz. Fortran matches arguments and common blocks by position, so
// their names can't be reordered on one side alone. uout counts from 0, hence nx18z = np1+1: np1 =
// 10 gives 11 points. axis8z starts as 0.0 and stays open after axis_body, because the output menu
// can add guarded definitions before axis_closing ends the function.
const CollocationGeometry& three_d_geometry() {
  // Built once, on the first call, and kept until the process ends, so the returned reference
  // stays valid. The designated initialisers have to follow the order in which CollocationGeometry
  // declares its members, or the code won't compile. boundary_bindings takes the first four rows,
  // the value and the first derivatives along P1, P2 and P3, which matches the @1, @2 and @3 in
  // boundary_derivative_line.
  static const CollocationGeometry g = {
      .coordinates = 3,
      .title = "*** 3D PROBLEM SOLVED ***",
      .messages = {.global_parameters = 341,
                   .transformation = 342,
                   .grids = 343,
                   .unknown_names = 344,
                   .integrals = 345,
                   .boundary_integrals = 349,
                   .coefficients = {.steady_state = 357, .time_dependent = 361, .eigenvalue = 353},
                   .initial_values = {.steady_state = 366, .time_dependent = 367, .eigenvalue = 365},
                   .periodicity = 368,
                   .boundary_conditions = 369,
                   .output_modification = 373,
                   .output_grid = 377,
                   .user_points = 378,
                   .output_limits = 379},
      .parameter_rules = kParameterRules,
      .unknown_rules = kParameterRules.leading(30, 40, 10),
      .dimensions =
          "dimension p1grid(np1grid),p2grid(np2grid),p3grid(np3grid),p1out8z(0:np1,0:np2,0:np3),"
          "p2out8z(0:np1,0:np2,0:np3),p3out8z(0:np1,0:np2,0:np3),"
          "p1cross(100),p2cross(100),p3cross(100),tout8z(0:nsave)",
      .solution_common =
          "common/dtdp77/ nx18z,ny18z,nz18z,p1a,p1b,p2a,p2b,p3a,p3b,"
          "uout(0:np1,0:np2,0:np3,4,neqn,0:nsave)",
      .settings = {"pi = 4.0*atan(1.d0)", "nxa8z = nxp8z", "nya8z = nyp8z", "nza8z = nzp8z", "nx18z = np1+1",
                   "ny18z = np2+1", "nz18z = np3+1", "kd8z = kdeg8z"},
      .transformation_heading = "subroutine tran8z(itrans,p1,p2,p3)",
      .transformation_common =
          "common /dtdp41/x,y,z,x1,x2,x3,y1,y2,y3,z1,z2,z3,x11,x21,x31,x12,x22,x32,x13,x23,x33"
          ",y11,y21,y31,y12,y22,y32,y13,y23,y33"
          ",z11,z21,z31,z12,z22,z32,z13,z23,z33",
      .point_arguments = "p1,p2,p3",
      .point_call = "call dtdpcd(p1,p2,p3)",
      .normal_call = "call dtdpcb(p1,p2,p3,norm1,norm2,norm3,x,y,z,normx,normy,normz,3)",
      .coordinate_call = "call dtdpcb(p1,p2,p3,zr18z,zr28z,zr38z,x,y,z,d18z,d28z,d38z,1)",
      .derivative_lines = {"     &          @1,@2,@3,@11,@22,@33,@12,@13,@23,",
                           "     & x,y,z,@x,@y,@z,@xx,@yy,@zz,@xy,@xz,@yz,", "     & @yx,@zx,@zy,"},
      .boundary_derivative_line = "     & p1,p2,p3,@1,@2,@3,x,y,z,@x,@y,@z,2)",
      .normal_derivative_line = "      @norm = @x*normx + @y*normy + @z*normz",
      .pde_bindings = kCollocationBindings,
      .boundary_bindings = std::span(kCollocationBindings).first(4),
      .pde_terms = kCollocationPdeTerms,
      .boundary_terms = kCollocationBoundaryTerms,
      .pde_heading = "subroutine pdes8z(yd8z,i8z,j8z,kint8z,p1,p2,p3,t,uu8z)",
      .norm_common = "common /dtdp18/norm1,norm2,norm3",
      .norm_declaration = "double precision norm1,norm2,norm3,normx,normy,normz",
      .initial_value_heading = "function u8z(i8z,p1,p2,p3,t0)",
      .boundary_heading = "subroutine gb8z(gd8z,ifac8z,i8z,j8z,p1,p2,p3,t,uu8z)",
      .boundary_norm_declaration = "double precision none,norm1,norm2,norm3,normx,normy,normz",
      .output_modification_heading = "subroutine pmod8z(p1,p2,p3,t,uu8z,uprint,uxprint,uyprint,uzprint)",
      .output_modification_dimension = "dimension uu8z(10,*),uprint(*),uxprint(*),uyprint(*),uzprint(*)",
      .highest_periodicity = 7,
      .work_array_sizes = "PARAMETER (NXP8Z=41,NYP8Z=41,NZP8Z=41,KDEG8Z=1)",
      .output_grid_call =
          "call dtdpx3(np1,np2,np3,p1a,p1b,p2a,p2b,p3a,p3b,hp18z,hp28z,hp38z,p1out8z,p2out8z,"
          "p3out8z,npts8z)",
      .solver_call =
          "call dtdp3x(p1grid, p2grid, p3grid, np1grid, np2grid, np3grid, neqn, p1out8z, p2out8z, "
          "p3out8z, uout,"
          " tout8z, npts8z, t0, dt, nsteps, nout, nsave, crankn, noupdt,"
          " itype, linear, isolve, rwrk8z, ir8z, iwrk8z, ii8z,"
          " iperdc, plot, lsqfit, fdiff, nint, nbint, restrt, gridid)",
      .eigenvalue_jump = EigenvalueJump::kAfterPostprocessor,
      .postprocessor_call =
          "call postpr(tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,np2,np3,uout,neqn,"
          "p1grid,p2grid,p3grid,np1grid,np2grid,np3grid)",
      .axis_heading = "function axis8z(i8z,p1,p2,p3,ical8z)",
      .axis_body = {"axis8z = 0.0"},
      .axis_closing = {"return", "end"},
      .output_menu = ask_three_d_output_menu,
      .postprocessor = three_d_postprocessor_template(),
      .user_functions = {.name_message = 409,
                         .arguments = "(p1,p2,p3)",
                         .work_message = 410,
                         .min_work = 17,
                         .fname_message = 278,
                         .library_call = " = dtdpex(fname,iset,work,nwork,kdeg,p1,p2,p3)"},
  };
  // Callers share this one constant object, so nothing that changes during a run belongs in it;
  // the plot counter, for example, sits in CollocationProblem.
  return g;
}

}  // namespace

// Picks the table and nothing else, so a change to the three-dimensional text belongs in
// three_d_geometry.
void generate_three_d_collocation(RunState& state) { generate_collocation(state, three_d_geometry()); }

}  // namespace vasko
