/*
 * Assembles the Fortran lines and the dialogue answers of collocation problems in two or three
 * dimensions. A CollocationText fixes the number of coordinates, the precision and the common text
 * when it is built, and its const methods return pieces of the program for these settings. Several
 * pieces are open-ended: a heading may stop inside an IF block that a later piece continues, so
 * the caller must join them in program order. CollocationDialogue keeps the answers in one Session
 * per part of the dialogue, filled for the simplest problem, and session() joins them in a fixed
 * order. The free functions at the end give fragments that do not depend on the dimension.
 */
#include "tests/support/collocation_text.h"

#include <utility>

namespace vasko::testing {

// A count of zero or less gives a session without answers from this loop.
Session repeated(const std::string& answer, int count) {
  Session s;
  for (int k = 0; k < count; ++k) s.expression(answer);
  return s;
}

// The number of values is answered first and then each value as an expression, so an empty list
// still gives the single answer "0".
Session cross_section_values(const std::vector<std::string>& values) {
  Session s;
  s.integer(std::to_string(values.size()));
  for (const std::string& value : values) s.expression(value);
  return s;
}

// Builds two nested IF blocks: the outer one selects the face, the inner one puts the conditions
// under j8z = 0 and the Jacobian lines under its ELSE. Both are closed here, so the arguments must
// be balanced themselves. Face 1 gives "ifac8z.eq. 1" and message 313. Kinds other than periodic
// and degenerate add no remark.
Lines face_block(int f, Face kind, const Lines& conditions, const Lines& jacobian) {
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

// The prefix is computed from the parameter and not from dbl_, so it does not depend on the order
// in which the members are declared.
CollocationText::CollocationText(int coordinates, bool double_precision, std::string common)
    : n_(coordinates),
      dbl_(double_precision),
      prefix_(library_prefix(double_precision)),
      common_(std::move(common)) {}

namespace {

// Rows of the derivatives with the suffixes and numbers s given.
std::vector<JacobianRow> derivative_rows(const std::string& name,
                                         const std::vector<std::pair<std::string, int>>& derivatives) {
  // Ten slots belong to each unknown, as in uu8z(10,neqnmx). With factor 10 and offset s - 10,
  // slot s of unknown k has the number 10*k + s - 10: for the yy derivative (s = 6) of the second
  // unknown that is 16.
  std::vector<JacobianRow> rows;
  for (const auto& [suffix, s] : derivatives) {
    rows.push_back({.name = name, .suffix = suffix, .j_factor = 10, .j_offset = s - 10});
  }
  return rows;
}

}  // namespace

// The numbers are the first subscripts of uu8z that bindings() uses. Two dimensions leave out 4,
// 7, 9 and 10, the slots with a z, and do not renumber the rest, so xy is 8 in both cases.
std::vector<JacobianRow> CollocationText::pde_rows(const std::string& name) const {
  if (n_ == 2) return derivative_rows(name, {{"", 1}, {"x", 2}, {"y", 3}, {"xx", 5}, {"yy", 6}, {"xy", 8}});
  return derivative_rows(name, {{"", 1},
                                {"x", 2},
                                {"y", 3},
                                {"z", 4},
                                {"xx", 5},
                                {"yy", 6},
                                {"zz", 7},
                                {"xy", 8},
                                {"xz", 9},
                                {"yz", 10}});
}

// Boundary conditions have rows for the unknown and its first derivatives only, the same slots 1
// to n_ + 1 that bindings() keeps when boundary is true.
std::vector<JacobianRow> CollocationText::boundary_rows(const std::string& name) const {
  if (n_ == 2) return derivative_rows(name, {{"", 1}, {"x", 2}, {"y", 3}});
  return derivative_rows(name, {{"", 1}, {"x", 2}, {"y", 3}, {"z", 4}});
}

// k is the number of the unknown, counted from 1, and becomes the second subscript. Both orders of
// a mixed derivative read the same slot: U12 and U21 are both uu8z(8,k). The value and the first
// derivatives must stay at the head of each list, because the boundary form simply cuts the list
// to its first 3 lines in two dimensions and 4 in three.
Lines CollocationText::bindings(const std::string& u, int k, bool boundary) const {
  const std::string index = right_justified(k, 2) + ")";
  const std::string b = "      " + u;
  Lines all;
  if (n_ == 2) {
    all = {b + "  = uu8z(1," + index, b + "1 = uu8z(2," + index, b + "2 = uu8z(3," + index,
           b + "11= uu8z(5," + index, b + "22= uu8z(6," + index, b + "12= uu8z(8," + index,
           b + "21= uu8z(8," + index};
  } else {
    all = {b + "  = uu8z(1," + index, b + "1 = uu8z(2," + index, b + "2 = uu8z(3," + index,
           b + "3 = uu8z(4," + index, b + "11= uu8z(5," + index, b + "22= uu8z(6," + index,
           b + "33= uu8z(7," + index, b + "12= uu8z(8," + index, b + "21= uu8z(8," + index,
           b + "13= uu8z(9," + index, b + "31= uu8z(9," + index, b + "23= uu8z(10," + index,
           b + "32= uu8z(10," + index};
  }
  // gb8z binds the unknown and its first derivatives.
  if (boundary) all.resize(static_cast<std::size_t>(n_) + 1);
  return all;
}

// The lines from bindings() must come earlier, since the call takes the derivatives in the
// parameters (U1, U11) next to the names of those in x and y (Ux, Uxx). In two dimensions zr8z
// stands in for each missing derivative, so the program must set it to zero before the call, and
// names ending in 8z fill the places of the missing results. The text in volume ends the call and
// has to bring the closing parenthesis.
Lines CollocationText::derivative_call(const std::string& u, const std::string& volume) const {
  if (n_ == 2) {
    return {
        "      call " + prefix_ + "cc(p1,p2,p38z,",
        "     &          " + u + "1," + u + "2,zr8z," + u + "11," + u + "22,zr8z," + u + "12,zr8z,zr8z,",
        "     & x,y,z8z," + u + "x," + u + "y,uz8z," + u + "xx," + u + "yy,uzz8z," + u + "xy,uxz8z,uyz8z,",
        "     & " + u + "yx,uzx8z,uzy8z," + volume};
  }
  return {"      call " + prefix_ + "cc(p1,p2,p3,",
          "     &          " + u + "1," + u + "2," + u + "3," + u + "11," + u + "22," + u + "33," + u +
              "12," + u + "13," + u + "23,",
          "     & x,y,z," + u + "x," + u + "y," + u + "z," + u + "xx," + u + "yy," + u + "zz," + u + "xy," +
              u + "xz," + u + "yz,",
          "     & " + u + "yx," + u + "zx," + u + "zy," + volume};
}

// The line reads Ux, Uy and the normal's components, so it belongs after the call that names the
// derivatives and after normal_call().
std::string CollocationText::normal_derivative(const std::string& u) const {
  const std::string head = "      " + u + "norm = " + u + "x*normx + " + u + "y*normy";
  return n_ == 2 ? head : head + " + " + u + "z*normz";
}

std::string CollocationText::point_call() const {
  return "      call " + prefix_ + (n_ == 2 ? "cd(p1,p2,p38z)" : "cd(p1,p2,p3)");
}

// This is the same routine that coordinate_call() and boundary_heading() use; the last argument, 3
// here and 1 or 2 there, tells the calls apart.
Lines CollocationText::normal_call() const {
  // 67 characters in two dimensions: the closing parenthesis continues.
  if (n_ == 2)
    return {"      call " + prefix_ + "cb(p1,p2,p38z,norm1,norm2,n38z,x,y,z8z,normx,normy,nz8z,3", "     &)"};
  return {"      call " + prefix_ + "cb(p1,p2,p3,norm1,norm2,norm3,x,y,z,normx,normy,normz,3)"};
}

// The places that hold norm1, norm2 and normx, normy in normal_call() get scratch names here.
// These are spelled z18z in two dimensions but zr18z in three, so the two texts can't be derived
// from each other by changing the third coordinate alone.
std::string CollocationText::coordinate_call() const {
  return "      call " + prefix_ +
         (n_ == 2 ? "cb(p1,p2,p38z,z18z,z28z,z38z,x,y,z8z,d18z,d28z,d38z,1)"
                  : "cb(p1,p2,p3,zr18z,zr28z,zr38z,x,y,z,d18z,d28z,d38z,1)");
}

// Declarations come first, as Fortran requires, and common_ is the last of them. The result ends
// inside an open "if (i8z.eq.0) then"; the ELSE that continues it is the last line of
// default_integrals(), and the caller has to supply the rest of the block.
Lines CollocationText::pde_heading(int eigenvalue_equations, const Lines& unknowns) const {
  const bool two = n_ == 2;
  Lines lines = {two ? "      subroutine pdes8z(yd8z,i8z,j8z,kint8z,p1,p2,p38z,t,uu8z)"
                     : "      subroutine pdes8z(yd8z,i8z,j8z,kint8z,p1,p2,p3,t,uu8z)",
                 implicit(), "      parameter (neqnmx=  99)"};
  // Zero equations give neither line, one gives the NEQN parameter only, and two or more also give
  // the array rho further down. That array is dimensioned with NEQN, so the parameter must precede
  // it.
  if (eigenvalue_equations > 0)
    lines.push_back("      parameter (NEQN=" + right_justified(eigenvalue_equations, 4) + ")");
  const std::string real = dbl_ ? "      double precision " : "      real ";
  lines = concat({lines,
                  {comment("   un8z(1,I),un8z(2,I),... hold the (rarely used) values"),
                   comment("   of UI,UI1,... from the previous iteration or time step"),
                   "      common /" + prefix_ + "5x/un8z(10,neqnmx)",
                   "      common /" + prefix_ + (two ? "18/norm1,norm2,n38z" : "18/norm1,norm2,norm3"),
                   real + (two ? "norm1,norm2,n38z,normx,normy,nz8z" : "norm1,norm2,norm3,normx,normy,normz"),
                   "      dimension uu8z(10,neqnmx)"}});
  if (eigenvalue_equations > 1) lines.push_back("      dimension rho(neqn,neqn)");
  lines.push_back(common_);
  if (two) lines.push_back("      zr8z = 0.0");
  // Every unknown is bound before the first call. The derivatives follow in a second loop, because
  // normal_derivative() needs the normal that normal_call() asks for once per point.
  for (std::size_t k = 0; k < unknowns.size(); ++k)
    lines = concat({lines, bindings(unknowns[k], static_cast<int>(k) + 1)});
  lines = concat({lines, {point_call()}, normal_call()});
  for (const std::string& u : unknowns) {
    lines = concat({lines, derivative_call(u, "dvol,darea)"), {normal_derivative(u)}});
  }
  return concat({lines, {"                          if (i8z.eq.0) then", "      yd8z = 0.0"}});
}

// A group moves both message numbers together. In two dimensions the integrals start at 284, the
// boundary integrals at 288 and the next kind at 292, so group must lie between 0 and 3; group 2
// gives 286 and 290. The sign of kint8z separates the two kinds: positive values are scaled by
// dvol, negative ones by darea.
Lines CollocationText::default_integrals(int group) const {
  return concat({framed((n_ == 2 ? 284 : 345) + group),
                 no_integral("INTEGRAL1", 1),
                 framed((n_ == 2 ? 288 : 349) + group),
                 no_integral("BND. INTEGRAL1", -1),
                 {"      if (kint8z.gt.0) yd8z = yd8z*dvol", "      if (kint8z.lt.0) yd8z = yd8z*darea",
                  "                          else"}});
}

// The last line gives u8z a starting value, so that it is defined even when nothing is added after
// the heading. The point and its coordinates are computed first, which lets added formulas use x
// and y.
Lines CollocationText::initial_value_heading(bool eigenvalue) const {
  return {n_ == 2 ? "      function u8z(i8z,p1,p2,p38z,t0)" : "      function u8z(i8z,p1,p2,p3,t0)",
          implicit(),
          common_,
          point_call(),
          coordinate_call(),
          eigenvalue ? "      u8z = " + prefix_ + "xx()" : "      u8z = 0.0"};
}

// Unlike pde_heading(), this binds first derivatives only, and so it can't use derivative_call(),
// which names the second derivatives as well. The result ends with the default gd8z = 0.0 for j8z
// = 0 and the message of the group; blocks such as those of face_block() can then overwrite the
// default.
Lines CollocationText::boundary_heading(const Lines& unknowns, int group) const {
  const bool two = n_ == 2;
  const std::string real = dbl_ ? "      double precision " : "      real ";
  Lines lines = {
      two ? "      subroutine gb8z(gd8z,ifac8z,i8z,j8z,p1,p2,p38z,t,uu8z)"
          : "      subroutine gb8z(gd8z,ifac8z,i8z,j8z,p1,p2,p3,t,uu8z)",
      implicit(),
      "      parameter (neqnmx=  99)",
      "      dimension uu8z(10,neqnmx)",
      comment("   un8z(1,I),un8z(2,I),... hold the (rarely used) values"),
      comment("   of UI,UI1,... from the previous iteration or time step"),
      "      common /" + prefix_ + "5x/ un8z(10,neqnmx)",
      "      common /" + prefix_ + (two ? "18/norm1,norm2,n38z" : "18/norm1,norm2,norm3"),
      real + (two ? "none,norm1,norm2,n38z,normx,normy,nz8z" : "none,norm1,norm2,norm3,normx,normy,normz"),
      common_,
      "      none = " + prefix_ + "lx(2)"};
  // The calls below pass zr8z as the derivative in the missing third parameter. Three dimensions
  // have no such argument and need no zero.
  if (two) lines.push_back("      zr8z = 0.0");
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    lines = concat({lines, bindings(unknowns[k], static_cast<int>(k) + 1, true)});
  }
  lines = concat({lines, {point_call()}, normal_call()});
  for (const std::string& u : unknowns) {
    const std::string arguments =
        two ? "     & p1,p2,p38z," + u + "1," + u + "2,zr8z,x,y,z8z," + u + "x," + u + "y,uz8z,2)"
            : "     & p1,p2,p3," + u + "1," + u + "2," + u + "3,x,y,z," + u + "x," + u + "y," + u + "z,2)";
    // The call is split after its opening parenthesis, and the final 2 selects the form with first
    // derivatives. The normal derivative follows at once, since it reads the Ux and Uy named in
    // this call.
    lines = concat({lines, {"      call " + prefix_ + "cb(", arguments, normal_derivative(u)}});
  }
  return concat({lines, {"      if (j8z.eq.0) gd8z = 0.0"}, framed((two ? 309 : 369) + group)});
}

// The derivatives are stored in uxprint, uyprint and uzprint before the message that invites other
// definitions, so lines added after the heading win. No line here sets uprint. In two dimensions
// the fourth array is still an argument, under the name uzp8z, but nothing is stored in it.
Lines CollocationText::output_modification_heading(const Lines& unknowns, int group) const {
  const bool two = n_ == 2;
  Lines lines;
  if (two) {
    lines = {"      subroutine pmod8z(p1,p2,p38z,t,uu8z,uprint,uxprint,uyprint,uzp8z)",
             implicit(),
             "      dimension uu8z(10,*),uprint(*),uxprint(*),uyprint(*),uzp8z(*)",
             "      common/" + prefix_ + "14/sint(20),bint(20),slim8z(20),blim8z(20)",
             common_,
             "      zr8z = 0.0"};
  } else {
    lines = {"      subroutine pmod8z(p1,p2,p3,t,uu8z,uprint,uxprint,uyprint,uzprint)", implicit(),
             "      dimension uu8z(10,*),uprint(*),uxprint(*),uyprint(*),uzprint(*)",
             "      common/" + prefix_ + "14/sint(20),bint(20),slim8z(20),blim8z(20)", common_};
  }
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    lines = concat({lines, bindings(unknowns[k], static_cast<int>(k) + 1)});
  }
  lines.push_back(point_call());
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const std::string& u = unknowns[k];
    // The subscript counts unknowns from 1 while k counts from 0: the first unknown is stored in
    // uxprint( 1).
    const std::string index = right_justified(static_cast<long long>(k) + 1, 2);
    Lines replaced = {"      uxprint(" + index + ") = " + u + "x",
                      "      uyprint(" + index + ") = " + u + "y"};
    if (!two) replaced.push_back("      uzprint(" + index + ") = " + u + "z");
    lines = concat({lines, derivative_call(u, "dvol8z,dare8z)"), replaced});
  }
  return concat({lines,
                 framed((two ? 319 : 373) + group),
                 {comment(two ? "   DEFINE UPRINT(*),UXPRINT(*),UYPRINT(*) HERE:"
                              : "   DEFINE UPRINT(*),UXPRINT(*),UYPRINT(*),UZPRINT(*) HERE:")}});
}

// The two forms differ in more than the third coordinate. In two dimensions the function returns x
// or y according to i8z and leaves out common_; in three it includes common_ and returns 0.0 for
// every i8z.
Lines CollocationText::axis_function() const {
  if (n_ == 2) {
    return {"      function axis8z(i8z,p1,p2,p38z,ical8z)",
            implicit(),
            point_call(),
            coordinate_call(),
            "      if (i8z.eq.1) axis8z = x",
            "      if (i8z.eq.2) axis8z = y",
            "      return",
            "      end"};
  }
  return {"      function axis8z(i8z,p1,p2,p3,ical8z)",
          implicit(),
          common_,
          point_call(),
          coordinate_call(),
          "      axis8z = 0.0",
          "      return",
          "      end"};
}

namespace {

// postpr's dormant example after the write of neqn, in three dimensions:
// the grid points, then the output points with their coordinates, then
// every saved solution.
Lines three_d_example_tail(const std::string& prefix) {
  // Taking away the leading "C!" leaves valid fixed-form Fortran: S and one more blank put the
  // statement in column 7, and a five-digit label directly after "C!" fills columns 1 to 5.
  const std::string S = "C!     ";
  // Three dormant loops (labels first, first+1, first+2 from the inside)
  // over i, j, k that write the point's coordinates.
  const auto point_loop = [&](int first, const std::string& i, const std::string& j, const std::string& k,
                              const Lines& points, const std::string& written) {
    // The loops close from the inside out, so the outermost, over i, has the highest label. Each
    // use takes three labels in a row: 78752 to 78754 for the grid points and 78755 to 78757 for
    // the output points. The lines after them go on with 78758, so a new loop would shift all
    // later labels.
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
  // The grid loops count from 1 and the output loops from 0, as the arrays are dimensioned in
  // closing_subprograms(). Only the saved solutions depend on itype, and ider runs to 4 to include
  // the z derivative.
  return concat({
      {S + " write (lud,78751) np1grid", S + " write (lud,78751) np2grid", S + " write (lud,78751) np3grid",
       S + " write (lud,78751) np1", S + " write (lud,78751) np2", S + " write (lud,78751) np3",
       "C!78751 format (i8)"},
      point_loop(78752, "1,np1grid", "1,np2grid", "1,np3grid", {"p1grid(i)", "p2grid(j)", "p3grid(k)"},
                 "x,y,z"),
      point_loop(78755, "0,np1", "0,np2", "0,np3", {"p1out(i,j,k)", "p2out(i,j,k)", "p3out(i,j,k)"},
                 "p1,p2,p3,x,y,z"),
      {S + "       if (itype.ne.4) then", S + " do 78763 l=0,nsave0", S + "    write (lud,78764) tout(l)",
       S + "    do 78762 ieq=1,neqn", S + "    do 78761 ider=1,4", S + "    do 78760 i=0,np1",
       S + "    do 78759 j=0,np2", S + "    do 78758 k=0,np3",
       S + "       write (lud,78764) uout(i,j,k,ider,ieq,l)", "C!78758    continue", "C!78759    continue",
       "C!78760    continue", "C!78761    continue", "C!78762    continue", "C!78763 continue",
       "C!78764 format (e16.8)", S + "       endif"},
  });
}

// The same in two dimensions: the output points in X, Y, then every saved
// solution; no grid loop and no test of itype.
Lines two_d_example_tail(const std::string& prefix) {
  const std::string S = "C!     ";
  // Labels start at 78754, one above the 78753 given to postprocessor_example_head for two
  // dimensions; three dimensions pair 78750 with 78751. Here ider stops at 3, after the y
  // derivative, although uout has room for 4. The continued call has its "&" straight after S,
  // which is column 6 once "C!" is gone.
  return {
      S + " write (lud,78754) np1",
      S + " write (lud,78754) np2",
      "C!78754 format (i8)",
      S + " do 78756 i=0,np1",
      S + " do 78755 j=0,np2",
      S + "    p1 = p1out(i,j)",
      S + "    p2 = p2out(i,j)",
      S + "    p38z = 0.0",
      S + "    call " + prefix + "cd(p1,p2,p38z)",
      S + "    call " + prefix + "cb(p1,p2,p38z,z18z,z28z,z38z,x,y,z8z,",
      S + "&   d18z,d28z,d38z,1)",
      S + "    write (lud,78762) p1,p2,x,y",
      "C!78755 continue",
      "C!78756 continue",
      S + " do 78761 l=0,nsave0",
      S + "    write (lud,78762) tout(l)",
      S + "    do 78760 ieq=1,neqn",
      S + "    do 78759 ider=1,3",
      S + "    do 78758 i=0,np1",
      S + "    do 78757 j=0,np2",
      S + "       write (lud,78762) uout(i,j,ider,ieq,l)",
      "C!78757    continue",
      "C!78758    continue",
      "C!78759    continue",
      "C!78760    continue",
      "C!78761 continue",
      "C!78762 format (e16.8)",
  };
}

}  // namespace

Lines CollocationText::closing_subprograms() const {
  const bool two = n_ == 2;
  // The three-dimensional heading breaks inside the name neqn because fixed-form lines end at
  // column 72: the text up to "uout,ne" is exactly 72 characters long. The rest follows the "&" in
  // column 6 without a blank.
  const Lines heading =
      two ? Lines{"      subroutine postpr(tout,nsave,p1out,p2out,np1,np2,uout,neqn)"}
          : Lines{"      subroutine postpr(tout,nsave,p1out,p2out,p3out,np1,np2,np3,uout,ne",
                  "     &qn,p1grid,p2grid,p3grid,np1grid,np2grid,np3grid)"};
  // Output points count from 0, so np1 intervals have np1 + 1 points. The third dimension of uout
  // in the plane case is 4 even though the layout describes three values of IDER.
  const Lines dimensions = two ? Lines{"      dimension p1out(0:np1,0:np2),p2out(0:np1,0:np2),tout(0:nsave)",
                                       "      dimension uout(0:np1,0:np2,4,neqn,0:nsave)"}
                               : Lines{"      dimension p1out(0:np1,0:np2,0:np3),p2out(0:np1,0:np2,0:np3)",
                                       "      dimension p3out(0:np1,0:np2,0:np3),tout(0:nsave)",
                                       "      dimension uout(0:np1,0:np2,0:np3,4,neqn,0:nsave)",
                                       "      dimension p1grid(np1grid),p2grid(np2grid),p3grid(np3grid)"};
  const Lines layout =
      two ? Lines{"UOUT(I,J,IDER,IEQ,L) = U_IEQ,  if IDER=1", "                       Ux_IEQ, if IDER=2",
                  "                       Uy_IEQ, if IDER=3", "  (possibly as modified by UPRINT,..)",
                  "  at the point (P1OUT(I,J) , P2OUT(I,J))", "  at time/iteration TOUT(L)."}
          : Lines{"UOUT(I,J,K,IDER,IEQ,L) = U_IEQ,  if IDER=1",
                  "                         Ux_IEQ, if IDER=2",
                  "                         Uy_IEQ, if IDER=3",
                  "                         Uz_IEQ, if IDER=4",
                  "  (possibly as modified by UPRINT,..)",
                  "  at the point (P1OUT(I,J,K) , P2OUT(I,J,K) , P3OUT(I,J,K))",
                  "  at time/iteration TOUT(L)."};
  Lines layout_comments;
  for (const std::string& text : layout) layout_comments.push_back(comment(text));
  // Within postpr the order is fixed by Fortran: dimensions, common blocks and DATA come before
  // the first executable statement, the return for itask > 0. Everything after that test, up to
  // the final return, is a comment, so the routine does nothing until someone activates the
  // example.
  return merged(concat({
      dummy_routines(implicit(),
                     {"subroutine xy8z(i8z,iarc8z,s,x,y,s0,sf)", "subroutine dis8z(x,y,ktri,triden,shape)",
                      "function fb8z(i8z,iarc8z,ktri,s,x,y,t)"}),
      {"       ", "       "},
      heading,
      {implicit()},
      dimensions,
      {common_, "      common /" + prefix_ + "27/ itask,npes,icomm",
       "      common /" + prefix_ + "46/ eps8z,cgtl8z,npmx8z,itype,near8z", "      data lun,lud/0,47/",
       "      if (itask.gt.0) return"},
      layout_comments,
      postprocessor_example_head(dbl_, two ? 78753 : 78750),
      two ? two_d_example_tail(prefix_) : three_d_example_tail(prefix_),
      {comment("  ******* WRITE vasko.m "),
       "C!      call " + std::string(two ? "mtdp2dc" : "mtdp3d") + "(itype,lun)", "      return",
       "      end"},
  }));
}

// The tables are static, so the reference stays valid after the CollocationText is gone. Some
// numbers are also written out in the methods that build text, for example 284 and 288 in
// default_integrals() and 280 in transformation_heading(), and have to be changed together with
// these.
const CollocationText::Messages& CollocationText::messages() const {
  static const Messages kTwo = {.global_parameters = 279,
                                .transformation = 280,
                                .grids = 281,
                                .unknown_names = 283,
                                .integrals = 284,
                                .boundary_integrals = 288,
                                .eigenvalue = 292,
                                .steady_state = 296,
                                .time_dependent = 300,
                                .eigenvalue_start = 304,
                                .steady_state_start = 305,
                                .initial_values = 306,
                                .periodicity = 308,
                                .boundary_conditions = 309,
                                .output_modification = 319,
                                .output_grid = 323,
                                .user_points = 324,
                                .output_limits = 325,
                                .menu = 326,
                                .output_variable = 327,
                                .function_name = 339,
                                .work = 340};
  // These numbers can't be had by adding a constant to the first table: global_parameters differs
  // by 62 (279 and 341), integrals by 61 (284 and 345) and periodicity by 60 (308 and 368).
  static const Messages kThree = {.global_parameters = 341,
                                  .transformation = 342,
                                  .grids = 343,
                                  .unknown_names = 344,
                                  .integrals = 345,
                                  .boundary_integrals = 349,
                                  .eigenvalue = 353,
                                  .steady_state = 357,
                                  .time_dependent = 361,
                                  .eigenvalue_start = 365,
                                  .steady_state_start = 366,
                                  .initial_values = 367,
                                  .periodicity = 368,
                                  .boundary_conditions = 369,
                                  .output_modification = 373,
                                  .output_grid = 377,
                                  .user_points = 378,
                                  .output_limits = 379,
                                  .menu = 380,
                                  .output_variable = 381,
                                  .function_name = 409,
                                  .work = 410};
  return n_ == 2 ? kTwo : kThree;
}

std::string CollocationText::title() const {
  return n_ == 2 ? "*** 2D PROBLEM SOLVED (COLLOCATION METHOD) ***" : "*** 3D PROBLEM SOLVED ***";
}

// Two dimensions need one integer answer more than three. The constructor of CollocationDialogue
// builds the same answers by itself, so a change here has to be repeated there.
Session CollocationText::opening() const {
  return n_ == 2 ? Session().yes_no("n").integer("2").integer("2") : Session().yes_no("n").integer("3");
}

// Even in two dimensions the third coordinate keeps its arrays: p3grid has the length np3grid,
// which work_array_lines() sets to 1, and p3out8z has the shape of the other two. The first line
// is full at 72 columns, which is why it breaks after "p1out8z(".
Lines CollocationText::declarations() const {
  const bool two = n_ == 2;
  const std::string p = prefix_;
  const Lines dimension =
      two ? Lines{"      dimension p1grid(np1grid),p2grid(np2grid),p3grid(np3grid),p1out8z(",
                  "     &0:np1,0:np2),p2out8z(0:np1,0:np2),p3out8z(0:np1,0:np2),p1cross(100",
                  "     &),p2cross(100),tout8z(0:nsave)"}
          : Lines{"      dimension p1grid(np1grid),p2grid(np2grid),p3grid(np3grid),p1out8z(",
                  "     &0:np1,0:np2,0:np3),p2out8z(0:np1,0:np2,0:np3),p3out8z(0:np1,0:np2,",
                  "     &0:np3),p1cross(100),p2cross(100),p3cross(100),tout8z(0:nsave)"};
  const Lines solution =
      two ? Lines{"      common/" + p + "76/ mdim8z,nx18z,ny18z,p1a,p1b,p2a,p2b,uout(0:np1,0:np2",
                  "     &,4,neqn,0:nsave)"}
          : Lines{"      common/" + p + "77/ nx18z,ny18z,nz18z,p1a,p1b,p2a,p2b,p3a,p3b,uout(0:np",
                  "     &1,0:np2,0:np3,4,neqn,0:nsave)"};
  // These are the first executable statements, so they have to stay last in the result. The output
  // points run from 0 to np1, hence nx18z = np1+1. In two dimensions zr8z is set here because
  // output_grid_call() passes it on.
  const Lines settings =
      two ? Lines{"      pi = 4.0*atan(1.d0)", "      zr8z = 0.0",    "      nxa8z = nxp8z",
                  "      nya8z = nyp8z",       "      nza8z = nzp8z", "      nx18z = np1+1",
                  "      ny18z = np2+1",       "      mdim8z = 4",    "      kd8z = kdeg8z"}
          : Lines{"      pi = 4.0*atan(1.d0)", "      nxa8z = nxp8z", "      nya8z = nyp8z",
                  "      nza8z = nzp8z",       "      nx18z = np1+1", "      ny18z = np2+1",
                  "      nz18z = np3+1",       "      kd8z = kdeg8z"};
  return concat(
      {dimension,
       {comment(" dimension xres8z(nxp8z),yres8z(nyp8z),zres8z(nzp8z),"),
        comment("& ures8z(neqn,nxp8z,nyp8z,nzp8z)"), "      allocatable iwrk8z(:),rwrk8z(:)",
        comment(" dimension iwrk8z(iiwk8z),rwrk8z(irwk8z)"), "      character*40 title",
        "      logical linear,crankn,noupdt,nodist,fillin,evcmpx,adapt,plot,lsqfi",
        "     &t,fdiff,solid,econ8z,ncon8z,restrt,gridid",
        "      common/" + p + "14/ sint8z(20),bint8z(20),slim8z(20),blim8z(20)",
        "      common/" + p + "15/ evlr8z,ev0r,evli8z,ev0i,evcmpx",
        "      common/" + p + "16/ p8z,evr8z(50),evi8z(50)", "      common/" + p + "19/ toler(neqnmx),adapt",
        "      common/" + p + "30/ econ8z,ncon8z", "      common/" + p + "45/ perdc(neqnmx)",
        "      common/" + p + "46/ eps8z,cgtl8z,npmx8z,itype,near8z",
        "      common/" + p + "52/ nxa8z,nya8z,nza8z,kd8z",
        "      common/" + p + "53/ work8z(nxp8z*nyp8z*nzp8z+9)",
        "      common/" + p + "64/ amin8z(4*neqnmx),amax8z(4*neqnmx)"},
       solution,
       settings});
}

// The stage is passed on as the last argument of each call. For stage 1 in two dimensions the only
// element of p3grid is set first, as no call handles that array.
Lines CollocationText::grid_calls(int stage) const {
  const std::string last = "," + std::to_string(stage) + ")";
  Lines calls = {"      call " + prefix_ + "wx(p1grid,np1grid" + last,
                 "      call " + prefix_ + "wx(p2grid,np2grid" + last};
  if (n_ == 3) calls.push_back("      call " + prefix_ + "wx(p3grid,np3grid" + last);
  if (n_ == 2 && stage == 1) calls.insert(calls.begin(), {comment(" "), "      p3grid(1) = 0"});
  return calls;
}

// In two dimensions NZP8Z is derived from KDEG8Z and comes after it in the same statement, since
// Fortran needs a constant defined before it is used; with KDEG8Z=1 it is 2. Three dimensions give
// it the same 41 as the other directions.
Lines CollocationText::work_array_lines() const {
  if (n_ == 2) {
    return concat({{"      parameter (np3grid = 1)"},
                   kWorkArrayParameters,
                   {"      PARAMETER (NXP8Z=101,NYP8Z=101,KDEG8Z=1,NZP8Z=KDEG8Z+1)"}});
  }
  return concat({kWorkArrayParameters, {"      PARAMETER (NXP8Z=41,NYP8Z=41,NZP8Z=41,KDEG8Z=1)"}});
}

// The defaults span the whole grid, from its first to its last point, so the grid arrays must be
// filled before these lines run. They come before the remark so that definitions added below it
// replace them.
Lines CollocationText::output_grid_defaults() const {
  if (n_ == 2) {
    return {comment("   defaults for p1a,p1b,p2a,p2b"),
            "      p1a = p1grid(1)",
            "      p1b = p1grid(np1grid)",
            "      p2a = p2grid(1)",
            "      p2b = p2grid(np2grid)",
            comment("   DEFINE P1A,P1B,P2A,P2B IMMEDIATELY BELOW:")};
  }
  return {comment("   defaults for p1a,p1b,p2a,p2b,p3a,p3b"),
          "      p1a = p1grid(1)",
          "      p1b = p1grid(np1grid)",
          "      p2a = p2grid(1)",
          "      p2b = p2grid(np2grid)",
          "      p3a = p3grid(1)",
          "      p3b = p3grid(np3grid)",
          comment("   DEFINE P1A,P1B,P2A,P2B,P3A,P3B IMMEDIATELY BELOW:")};
}

// The plane case passes 0 for np3 and zr8z for both limits in the third direction, which leaves a
// single layer of output points.
Lines CollocationText::output_grid_call() const {
  if (n_ == 2) {
    return {"      call " + prefix_ + "x3(np1,np2,0,p1a,p1b,p2a,p2b,zr8z,zr8z,hp18z,hp28z,hp38z,",
            "     &p1out8z,p2out8z,p3out8z,npts8z)"};
  }
  return {"      call " + prefix_ + "x3(np1,np2,np3,p1a,p1b,p2a,p2b,p3a,p3b,hp18z,hp28z,hp38z,",
          "     &p1out8z,p2out8z,p3out8z,npts8z)"};
}

// The order matters: the lengths ii8z and ir8z are settled before the arrays are allocated, and
// these are released only after the solver has returned. A parameter iiwk8z or irwk8z replaces the
// length when it is above 1, so the value 1 leaves it as it was.
Lines CollocationText::workspace_and_solver() const {
  const Lines solver =
      n_ == 2 ? Lines{"      call " + prefix_ + "3x(p1grid, p2grid, p3grid, np1grid,np2grid, -1, neqn, p1o",
                      "     &ut8z, p2out8z, p3out8z, uout, tout8z, npts8z, t0, dt, nsteps, nout",
                      "     &, nsave, crankn, noupdt, itype, linear, isolve, rwrk8z, ir8z, iwrk",
                      "     &8z, ii8z, iperdc, plot, lsqfit, fdiff, nint, nbint, restrt, gridid", "     &)"}
              : Lines{"      call " + prefix_ + "3x(p1grid, p2grid, p3grid, np1grid, np2grid, np3grid, neq",
                      "     &n, p1out8z, p2out8z, p3out8z, uout, tout8z, npts8z, t0, dt, nsteps",
                      "     &, nout, nsave, crankn, noupdt, itype, linear, isolve, rwrk8z, ir8z",
                      "     &, iwrk8z, ii8z, iperdc, plot, lsqfit, fdiff, nint, nbint, restrt, ",
                      "     &gridid)"};
  return concat(
      {{"      call " + prefix_ + "qx(np1grid,np2grid,np3grid,isolve,neqn,ii8z,ir8z,iperdc)",
        "      if (iiwk8z.gt.1) ii8z = iiwk8z", "      if (irwk8z.gt.1) ir8z = irwk8z",
        comment("   *******allocate workspace"), "      allocate (iwrk8z(ii8z),rwrk8z(ir8z))",
        comment("   *******DRAW GRID LINES?"), "      PLOT = .TRUE.", comment("   *******call pde solver")},
       solver,
       {"      deallocate (iwrk8z,rwrk8z)"}});
}

// All four lines are comments and change nothing in the program. The two calls differ only in the
// first argument, 1 for reading and 2 for writing.
Lines CollocationText::restart_hints() const {
  return {comment("   *******read from restart file to array ures8z"),
          comment(" call " + prefix_ + "r3(1,xres8z,nxp8z,yres8z,nyp8z,zres8z,nzp8z,ures8z,neqn)"),
          comment("   *******write array ures8z back to restart file"),
          comment(" call " + prefix_ + "r3(2,xres8z,nxp8z,yres8z,nyp8z,zres8z,nzp8z,ures8z,neqn)")};
}

// The arguments must keep the order of the postpr heading in closing_subprograms(). Fortran
// matches them by position, without a check when no interface is given.
Lines CollocationText::postprocessor_call() const {
  if (n_ == 2) {
    return {comment("   *******call user-written postprocessor"),
            "      call postpr(tout8z,nsave,p1out8z,p2out8z,np1,np2,uout,neqn)"};
  }
  return {comment("   *******call user-written postprocessor"),
          "      call postpr(tout8z,nsave,p1out8z,p2out8z,p3out8z,np1,np2,np3,uout,",
          "     &neqn,p1grid,p2grid,p3grid,np1grid,np2grid,np3grid)"};
}

// The array element marks where the values start: from there npts8z consecutive elements are one
// quantity of one unknown at one saved time. The lines of output_variable() must have set ivara8z
// and ivarb8z, and the loop of saved_set_loop() provides is8z.
Lines CollocationText::table_call() const {
  if (n_ == 2) {
    return {"      call " + prefix_ + "rc(p1out8z,p2out8z,uout(0,0,ivara8z,ivarb8z,is8z),npts8z,",
            "     &title,tout8z(is8z))"};
  }
  return {"      call " + prefix_ + "dx(p1out8z,p2out8z,p3out8z,uout(0,0,0,ivara8z,ivarb8z,is8",
          "     &z),npts8z,title,tout8z(is8z))"};
}

// Variables in a common block are matched by position, so the plane case lists the third
// coordinate's names too, only spelled z8z, x38z and so on. The routine stays open after the
// message, and transformation_end() closes it.
Lines CollocationText::transformation_heading() const {
  if (n_ == 2) {
    return concat({{"      subroutine tran8z(itrans,p1,p2,p38z)", implicit(),
                    "      common /" + prefix_ + "41/x,y,z8z,x1,x2,x38z,y1,y2,y38z,z18z,z28z,z38z,x11,x2",
                    "     &1,x31,x12,x22,x32,x13,x23,x33,y11,y21,y31,y12,y22,y32,y13,y23,y33,",
                    "     &z11,z21,z31,z12,z22,z32,z13,z23,z33", common_},
                   framed(280)});
  }
  return concat({{"      subroutine tran8z(itrans,p1,p2,p3)", implicit(),
                  "      common /" + prefix_ + "41/x,y,z,x1,x2,x3,y1,y2,y3,z1,z2,z3,x11,x21,x31,x12,x2",
                  "     &2,x32,x13,x23,x33,y11,y21,y31,y12,y22,y32,y13,y23,y33,z11,z21,z31,",
                  "     &z12,z22,z32,z13,z23,z33", common_},
                 framed(342)});
}

Lines CollocationText::transformation_end() const {
  // In two dimensions the third coordinate is P3 itself, for every ITRANS.
  if (n_ == 2) return {comment(" "), "      z8z = p38z", "      z38z = 1", "      return", "      end"};
  return {"      return", "      end"};
}

// Splits IVAR into a quantity and an unknown, with n_ + 1 quantities per unknown. In two
// dimensions IVAR = 5 gives mod(4,3)+1 = 2 and 4/3+1 = 2, the x derivative of the second unknown;
// in three dimensions the same 5 gives 1 and 2, its value.
Lines CollocationText::output_variable(int ivar, int group) const {
  const std::string q = std::to_string(n_ + 1);
  return concat({framed((n_ == 2 ? 327 : 381) + group),
                 {"      IVAR = " + right_justified(ivar, 10), "      ivara8z = mod(ivar-1," + q + ")+1",
                  "      ivarb8z = (ivar-1)/" + q + "+1"}});
}

// Must follow the lines of output_variable(). IVAR counts three quantities per unknown in two
// dimensions, so it can't index the ranges directly: IVAR = 5 has ivara8z = 2 and ivarb8z = 2,
// which gives 4*(2-1)+2 = 6. In three dimensions both counts use four, and IVAR serves as it is.
Lines CollocationText::plot_range(int message) const {
  // Two dimensions keep the ranges among four quantities per unknown.
  Lines range = n_ == 2 ? Lines{comment(" "), "      ivar8z = 4*(ivarb8z-1)+ivara8z",
                                "      alow = amin8z(ivar8z)", "      ahigh = amax8z(ivar8z)"}
                        : Lines{comment(" "), "      alow = amin8z(ivar)", "      ahigh = amax8z(ivar)"};
  return concat({range, framed(message), {"      UMIN = 0.0", "      UMAX = 0.0"}});
}

// The loop is left open: the caller ends it with continue_line() and the same label. The call
// comes first because it receives the three loop bounds.
Lines CollocationText::saved_set_loop(int label) const {
  return {"      call " + prefix_ + "rx(tout8z,nsave,iset1,iset2,isinc)",
          "      do " + std::to_string(label) + " is8z=iset1,iset2,isinc"};
}

// Integers are padded to the full line width and expressions to the expression width, so an answer
// has to go through the function that matches the kind of its question.
std::string replayed_integer(const std::string& answer) { return pad(answer, kLineWidth); }
std::string replayed_expression(const std::string& answer) { return pad(answer, kExpressionWidth); }

// VLAT is asked before VLON, while the assignments in view() stand the other way round. The number
// of the message after the second answer depends on what follows, so the caller gives it.
Lines replayed_view(const std::string& vlat, const std::string& vlon, int next_message) {
  return concat({{shown(127)},
                 expression_question("VLAT", Blank::kDefault),
                 {replayed_expression(vlat)},
                 expression_question("VLON", Blank::kDefault),
                 {replayed_expression(vlon), shown(next_message)}});
}

// The message shown last is the one for the chosen entry, choice_message + v, so the messages of
// the choices must directly follow that of the menu: with choice_message 100 and v = 2 it is 102.
// Nothing here checks that v lies between 1 and highest.
Lines replayed_one_d_choice(int ivar_message, const std::string& ivar_range, int ivar, int choice_message,
                            int highest, int v) {
  return concat({{shown(ivar_message)},
                 integer_question("IVAR", ivar_range),
                 {replayed_integer(std::to_string(ivar)), shown(choice_message),
                  integer_prompt("in the range 1 to " + std::to_string(highest)),
                  replayed_integer(std::to_string(v)), shown(choice_message + v)}});
}

// These defaults select every saved solution, from 0 to NSAVE in steps of 1. blank_saved_set()
// supplies three blank answers, as many as there are values here.
Lines saved_set() {
  return concat({framed(123), {"      ISET1 = 0", "      ISET2 = NSAVE", "      ISINC = 1"}});
}
Lines view() { return concat({framed(127), {"      VLON = 45.0", "      VLAT = 45.0"}}); }
Lines blank_title() { return concat({framed(59), {"      TITLE = ' ' "}}); }
// The label is not padded, so it needs five digits: only then does "continue" start in column 7,
// as the fixed form requires.
std::string continue_line(int label) { return std::to_string(label) + " continue"; }
Session blank_saved_set() { return repeated("", 3); }

// The counts follow from the number of coordinates n: each has a grid of two points from 0.0 to
// 1.0 and two faces, which makes 4 or 6 boundary answers. The n + 1 blanks of the output
// modification match the unknown and its first derivatives, and the 2n blanks after the output
// grid sizes match its two limits per direction. Members not set here keep what their declarations
// give them.
CollocationDialogue::CollocationDialogue(int coordinates) {
  const int n = coordinates;
  opening = n == 2 ? Session().yes_no("n").integer("2").integer("2") : Session().yes_no("n").integer("3");
  for (int c = 0; c < n; ++c) grids.integer("2").expression("0.0").expression("1.0");
  coefficients = Session().yes_no("n").expression(n == 2 ? "Uxx+Uyy" : "Uxx+Uyy+Uzz");
  boundary = repeated("U", 2 * n);
  output_modification = repeated("", n + 1);
  for (int c = 0; c < n; ++c) output_grid.integer("2");
  output_grid.then(repeated("", 2 * n));
}

// The members are joined in the order of this list, which must be the order of the questions: an
// answer out of place would be read by another question. They are read at the time of the call, so
// a member changed after construction takes effect.
Session CollocationDialogue::session() const {
  return joined(
      {&opening,      &precision, &nprob,          &parameters,  &block_offers, &transformation,
       &grids,        &solver,    &problem,        &equations,   &fdiff,        &integrals,
       &coefficients, &jacobian,  &initial_values, &periodicity, &boundary,     &output_modification,
       &output_grid,  &nsave,     &menu,           &user_block,  &functions});
}

}  // namespace vasko::testing
