/*
 * Builds the Fortran text that the one-dimensional collocation tests expect in main.f, and runs
 * the dialogue that produces it. The heading builders return the opening part of a subroutine,
 * some with a branch still open, and the test appends the rest. Most pieces come back unmerged,
 * for the caller to pass through merged once the parts are joined, while initial_values_unit and
 * dummy_routines_and_postpr return merged text. Precision enters through library_prefix and
 * implicit_statement, so one builder serves both variants. The spacing inside the literals counts,
 * because the tests compare lines as text.
 */
#include "tests/e2e/one_d_collocation/one_d_collocation_text.h"

namespace vasko::testing::one_d_collocation {

// k is the number of the unknown, counted from 1 and set in two columns. The first index of uu8z
// selects the value, the first or the second x derivative: U with k = 1 gives U = uu8z(1, 1), Ux =
// uu8z(2, 1) and Uxx = uu8z(3, 1), with blanks that line up the equals signs.
Lines unknown_values(const std::string& name, int k) {
  const std::string index = "," + right_justified(k, 2) + ")";
  return {"      " + name + "  = uu8z(1" + index, "      " + name + "x = uu8z(2" + index,
          "      " + name + "xx= uu8z(3" + index};
}

// Takes the first per_unknown lines of each unknown, in the order of the list. per_unknown must
// lie between 0 and 3, since unknown_values returns three lines. U and V with 2 give U, Ux, V, Vx.
Lines values_of(const Lines& unknowns, std::size_t per_unknown) {
  Lines lines;
  for (std::size_t k = 0; k < unknowns.size(); ++k) {
    const Lines values = unknown_values(unknowns[k], static_cast<int>(k) + 1);
    lines.insert(lines.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(per_unknown));
  }
  return lines;
}

// eigenvalue_equations is 0 for other problems and leaves out NEQN. With 1 the NEQN line appears
// but rho stays a scalar, and from 2 on rho is dimensioned, after the NEQN it depends on. The text
// ends inside the i8z.eq.0 branch, so the caller has to supply the else part and the end of the
// unit.
Lines pde_heading(bool dbl, int eigenvalue_equations, const std::string& common, const Lines& unknowns) {
  const std::string prefix = library_prefix(dbl);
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

// Only the value and first derivative of each unknown are set here, unlike in pdes8z. The blank
// after the second slash of the un8z common block is absent in pde_heading; the two literals must
// stay different.
Lines boundary_heading(bool dbl, const std::string& common, const Lines& unknowns) {
  const std::string prefix = library_prefix(dbl);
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

Lines output_modification_heading(bool dbl, const std::string& common, const Lines& unknowns) {
  return concat({
      {"      subroutine pmod8z(x,t,uu8z,uprint,uxprint)", implicit_statement(dbl),
       "      dimension uu8z(3,*),uprint(*),uxprint(*)",
       "      common/" + library_prefix(dbl) + "14/sint(20),bint(20),slim8z(20),blim8z(20)", common},
      values_of(unknowns, 3),
  });
}

// A complete unit, from the function line to end. The starting value is the library function for
// an eigenvalue problem, such as dtdpxx() in double precision, and 0.0 otherwise. The definitions
// come after it so that an answer can replace it.
Lines initial_values_unit(bool dbl, const std::string& common, bool eigenvalue, int message,
                          const Lines& definitions) {
  const std::string value = eigenvalue ? library_prefix(dbl) + "xx()" : "0.0";
  return merged(
      concat({{"      function u8z(i8z,x,t0)", implicit_statement(dbl), common, "      u8z = " + value},
              framed(message),
              definitions,
              {"      return", "      end"}}));
}

Lines default_integrals_for_two_equations() {
  return concat({framed(139), no_integral("INTEGRAL1", 1), framed(143), no_integral("BND. INTEGRAL1", -1)});
}

Lines dummy_routines_and_postpr(bool dbl, const std::string& common) {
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

// The default ISINC = 1 is followed by the answer 2, which makes the loop take every second set.
// ivar is split into derivative and equation: 3 gives mod(2,2)+1 = 1 and 2/2+1 = 2, the value of
// the second unknown. An empty title leaves just the default line. The second call is cut inside
// tout8z because its first line is full at column 72.
Lines table_of_every_second_set(bool dbl, int ivar, const std::string& title) {
  const std::string prefix = library_prefix(dbl);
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

// The qualified name selects the overload that takes a Session. The sections are joined at this
// point, so changes made to the dialogue before the call take effect.
DriverRun run_complete(const DriverSandbox& sandbox, const OneDDialogue& dialogue) {
  return vasko::testing::run_complete(sandbox, dialogue.session());
}

// This is the order in which the generator asks its questions. Moving a section would send its
// answers to other prompts.
Session OneDDialogue::session() const {
  return joined({&opening,        &precision,   &nprob,    &parameters,          &block_offers,  &grid,
                 &problem,        &equations,   &fdiff,    &integrals,           &coefficients,  &jacobian,
                 &initial_values, &periodicity, &boundary, &output_modification, &output_points, &nsave,
                 &menu,           &user_block,  &functions});
}

// conditions must hold at least two entries, one for G1 and one for G2. End point 1 takes message
// 164 and end point 2 message 165. The numbers beside the names follow the storage order of uu8z,
// three places to an unknown, so U and Ux are 1 and 2, V and Vx are 4 and 5, and the second
// derivatives at 3 and 6 are passed over.
Lines end_point(int e, const Lines& conditions, const Lines& entries, const Lines& before_conditions) {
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

}  // namespace vasko::testing::one_d_collocation
