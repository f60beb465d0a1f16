/*
 * Builds the lines that a run of the driver should produce and compares them with what it did
 * produce, both held as plain vectors of strings. Small builders for one comment, one definition
 * or one prompt are joined by concat into whole sections of a program. They do not apply the
 * padding of the merge, so merged() has to be called on their result before it is compared with
 * merged lines of main.f. Block and line comparisons match whole lines, blanks and letter case
 * included, and explain a mismatch in their AssertionResult. The last functions combine these
 * pieces into the checks of a finished run.
 */
#include "tests/support/expected_text.h"

#include <algorithm>

namespace vasko::testing {

// An empty part adds nothing, which is how callers leave out optional lines: they pass Lines{} in
// that place.
Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A value wider than the field is written in full, not cut and not replaced by asterisks as
// FORTRAN would do; the test on the width also keeps the unsigned subtraction from wrapping. 12 in
// 5 columns gives three blanks and "12".
std::string right_justified(long long value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

// ---- Lines of main.f --------------------------------------------------------

std::string merged_line(const std::string& line) { return pad(line, kMainFWidth); }

Lines merged(const Lines& lines) {
  Lines out;
  out.reserve(lines.size());
  for (const std::string& line : lines) out.push_back(merged_line(line));
  return out;
}

// The text is cut at 72 characters before it is padded, so a comment is 6 + 72 = 78 columns wide;
// the merge adds the 79th.
std::string comment(const std::string& text) { return "C     " + pad(text.substr(0, 72), 72); }

// Each text line comes to 6 + 72 + 1 = 79 columns, the width of the ruler, so the closing "#"
// lines up with it. Unlike comment(), nothing cuts a longer text here, and its "#" would move to
// the right.
Lines framed_lines(const Lines& texts) {
  Lines out = {kRuler};
  for (const std::string& text : texts) out.push_back("C     " + pad(text, 72) + "#");
  out.push_back(kRuler);
  return out;
}

Lines framed(const std::string& text) { return framed_lines({text}); }

Lines framed(int number) { return framed("MSG " + std::to_string(number)); }

// The "&" stands in column 6, which makes the second line a continuation in fixed form. The
// expression starts in column 8, so its 65 columns end at column 72, the last one that fixed form
// reads.
Lines assignment(const std::string& head, const std::string& expression) {
  return {"      " + head, "     & " + pad(expression, kExpressionWidth)};
}

Lines element(const std::string& label, const std::string& expression) {
  return assignment(pad(label, 21), expression);
}

Lines matrix_element(const std::string& label, const std::string& expression) {
  return assignment(pad(label, 32), expression);
}

std::string marker(const std::string& quantity) { return "C" + std::string(50, ' ') + quantity + " DEFINED"; }

// Six columns from comment() and 45 blanks put the quantity in column 52, as the "C" and 50 blanks
// of marker() do. The two differ in their end: this one is padded to 78 columns, marker() stops
// after "DEFINED".
std::string marker_comment(const std::string& quantity) {
  return comment(std::string(45, ' ') + quantity + " DEFINED");
}

// The "C" replaces the first of the six blanks that assignment() writes, so the guard keeps its
// columns, and kDefaultSelected takes the place of the continuation line.
Lines defaulted(const std::string& guard) { return {"C     " + guard, kDefaultSelected}; }

// Three lines come out in either case: the marker, the guard, and then the expression or the note
// on the default. A change of answer therefore does not shift the lines after it.
Lines definition(const std::string& quantity, const std::string& guard, const std::string& expression) {
  return concat({{marker(quantity)}, expression.empty() ? defaulted(guard) : assignment(guard, expression)});
}

Lines coefficient(const std::string& quantity, const std::string& variable, long long test,
                  const std::string& target, const std::string& expression) {
  return definition(quantity, "if (" + variable + ".eq." + right_justified(test, 5) + ") " + target + " =",
                    expression);
}

// Both indices take 5 columns with no blank after them: i = 1 and j = 2 give "if (i8z.eq.
// 1.and.j8z.eq.    2)" before the target.
Lines jacobian_entry(const std::string& quantity, int i, int j, const std::string& target,
                     const std::string& expression) {
  return definition(
      quantity,
      "if (i8z.eq." + right_justified(i, 5) + ".and.j8z.eq." + right_justified(j, 5) + ") " + target + " =",
      expression);
}

// Answers are consumed equation by equation, with the columns innermost: for two equations and the
// columns U and Ux, answers[2] belongs to NAME2.U. The guard tests column.j, not the position in
// the list, so the columns passed may leave out some values of j.
Lines jacobian_entries(const std::string& name, int equations, const std::vector<JacobianColumn>& columns,
                       const std::string& target, const Lines& answers) {
  // A wrong count is reported without ending the function, since a fatal gtest assertion needs a
  // function that returns void. The loop therefore checks the index itself and treats a missing
  // answer as blank, that is, as a kept default.
  EXPECT_EQ(answers.size(), static_cast<std::size_t>(equations) * columns.size()) << "answers for " << name;
  Lines out;
  std::size_t answer = 0;
  for (int i = 1; i <= equations; ++i) {
    const std::string quantity = name + (equations > 1 ? std::to_string(i) : "");
    for (const JacobianColumn& column : columns) {
      const std::string expression = answer < answers.size() ? answers[answer] : "";
      ++answer;
      const Lines entry = jacobian_entry(quantity + "." + column.variable, i, column.j, target, expression);
      out.insert(out.end(), entry.begin(), entry.end());
    }
  }
  return out;
}

// The fixed lines open one block if and close two. The second "endif" ends a block that the text
// before this section has opened.
Lines pde_coefficient_branches(const Lines& coefficients, const Lines& jacobian) {
  return concat({{"                if (j8z.eq.0) then", "      yd8z = 0.0"},
                 coefficients,
                 {"                else"},
                 jacobian,
                 {"                endif", "                          endif", "      return", "      end"}});
}

// coefficient() cannot be used here because it pads the test value: for 1 this guard reads
// "kint8z.eq.1", while the padded form has four blanks before the digit.
Lines no_integral(const std::string& quantity, int test) {
  return {marker(quantity), "C     if (kint8z.eq." + std::to_string(test) + ") yd8z =", kDefaultSelected};
}

std::string implicit_statement(bool double_precision) {
  return double_precision ? "      implicit double precision (a-h,o-z)" : "      implicit real (a-h,o-z)";
}

// Both prefixes are four characters wide, so lines built with them have the same columns in either
// precision. The leading blank does no harm, as fixed form ignores blanks within a statement.
std::string library_prefix(bool double_precision) { return double_precision ? "dtdp" : " tdp"; }

Lines dummy_routines(const std::string& implicit, const Lines& headings) {
  Lines out = {comment("   dummy routines")};
  for (const std::string& heading : headings) {
    out.insert(out.end(), {"      " + heading, implicit});
    const std::string function = "function ";
    // rfind from position 0 is a test for a prefix. A heading "function fb(x)" gives the statement
    // "fb = 0", so that the function returns a defined value; a heading that starts with any other
    // word gets no such line.
    if (heading.rfind(function, 0) == 0) {
      out.push_back("      " + heading.substr(function.size(), heading.find('(') - function.size()) + " = 0");
    }
    out.insert(out.end(), {"      return", "      end"});
  }
  return out;
}

// The two restart calls go through comment() and stay inactive; the call of postpr is the one live
// statement.
Lines one_d_restart_hints_and_postprocessor_call(bool double_precision) {
  const std::string call = " call " + library_prefix(double_precision) + "r1(";
  return {comment("   *******read from restart file to array ures8z"),
          comment(call + "1,xres8z,nxp8z,ures8z,neqn)"),
          comment("   *******write array ures8z back to restart file"),
          comment(call + "2,xres8z,nxp8z,ures8z,neqn)"),
          comment("   *******call user-written postprocessor"),
          "      call postpr(tout8z,nsave,xout8z,nx,uout,neqn)"};
}

// Nothing stands between the "DEFINE XA,XB" comment and the call, because both answers were left
// blank. With an answer given, its assignment would have to be expected there.
Lines one_d_output_points(bool double_precision) {
  return {comment("   defaults for xa,xb"), "      xa = xgrid(1)", "      xb = xgrid(nxgrid)",
          comment("   DEFINE XA,XB IMMEDIATELY BELOW:"),
          "      call " + library_prefix(double_precision) + "x1(nx,xa,xb,hx8z,xout8z,npts8z)"};
}

// Only the IVAR value, the title and the library prefix vary. The call in the loop fills its line
// exactly up to column 72, so the name tout8z is split over the continuation; the equal width of
// both prefixes keeps the split in the same place. In the generated code IVAR = 3 selects entry 1
// of equation 2.
Lines one_d_table_of_the_saved_set(bool double_precision, int ivar, const std::string& title) {
  const std::string prefix = library_prefix(double_precision);
  return {"      IVAR = " + right_justified(ivar, 10),
          "      ivara8z = mod(ivar-1,2)+1",
          "      ivarb8z = (ivar-1)/2+1",
          "      ISET1 = 1",
          "      ISET2 = NSAVE",
          "      ISINC = 1",
          "      TITLE = ' ' ",
          "      TITLE = '" + pad(title, 40) + "'",
          "      call " + prefix + "rx(tout8z,nsave,iset1,iset2,isinc)",
          "      do 78756 is8z=iset1,iset2,isinc",
          "      call " + prefix + "1d(xout8z,uout(0,ivara8z,ivarb8z,is8z),npts8z,title,tout8",
          "     &z(is8z))",
          "78756 continue"};
}

// `layout` needs at least two entries, since at() throws otherwise; further ones are ignored. The
// first label 78753 handed to postprocessor_example_head has to fit the labels written out here:
// the head refers to format 78754, which is defined below, and the labels from 78755 on are used
// by the dormant loops.
Lines one_d_postprocessor(bool double_precision, const std::string& common, const Lines& layout,
                          const std::string& plot_writer) {
  const std::string prefix = library_prefix(double_precision);
  const std::string S = "C!     ";
  return concat({
      {
          "       ",
          "       ",
          "      subroutine postpr(tout,nsave,xout,nx,uout,neqn)",
          implicit_statement(double_precision),
          "      dimension xout(0:nx),tout(0:nsave)",
          "      dimension uout(0:nx,2,neqn,0:nsave)",
          common,
          "      common /" + prefix + "27/ itask,npes,icomm",
          "      common /" + prefix + "46/ eps8z,cgtl8z,npmx8z,itype,near8z",
          "      data lun,lud/0,47/",
          "      if (itask.gt.0) return",
      },
      {comment(layout.at(0)), comment(layout.at(1))},
      {
          comment("  (possibly as modified by UPRINT,..)"),
          comment("  at the point XOUT(I)"),
          comment("  at time/iteration TOUT(L)."),
      },
      postprocessor_example_head(double_precision, 78753),
      {
          S + " write (lud,78754) nx",
          "C!78754 format (i8)",
          S + " do 78755 i=0,nx",
          S + "    write (lud,78760) xout(i)",
          "C!78755 continue",
          S + " do 78759 l=0,nsave0",
          S + "    write (lud,78760) tout(l)",
          S + "    do 78758 ieq=1,neqn",
          S + "    do 78757 ider=1,2",
          S + "    do 78756 i=0,nx",
          S + "       write (lud,78760) uout(i,ider,ieq,l)",
          "C!78756    continue",
          "C!78757    continue",
          "C!78758    continue",
          "C!78759 continue",
          "C!78760 format (e16.8)",
          comment("  ******* WRITE vasko.m "),
          S + " call " + plot_writer + "(itype,lun)",
          "      return",
          "      end",
      },
  });
}

// ---- Shared sections of every generator ---------------------------------------

Lines postprocessor_example_head(bool double_precision, int first_label) {
  // Removing the two characters "C!" leaves a valid fixed-form line: with this prefix and the
  // blank that follows it, statements begin in column 7. Labelled lines put the label right after
  // "C!", so that it lands in columns 1 to 5.
  const std::string S = "C!     ";
  const std::string loop = std::to_string(first_label);
  const std::string format = std::to_string(first_label + 1);
  return {comment("  ******* ADD POSTPROCESSING CODE HERE:"),
          comment("  IN THE EXAMPLE BELOW, MATLAB PLOTFILES vasko.m,"),
          comment(" vasko.rdm CREATED (REMOVE C! COMMENTS TO ACTIVATE)"),
          S + " if (lun.eq.0) then",
          S + "    lun = 46",
          S + "    open (lun,file='vasko.m')",
          S + "    open (lud,file='vasko.rdm')",
          S + "    write (lun,*) 'fid = fopen(''vasko.rdm'');'",
          S + " endif",
          S + " do " + loop + " l=0,nsave",
          S + "    if (tout(l).ne." + library_prefix(double_precision) + "lx(2)) nsave0 = l",
          "C!" + loop + " continue",
          S + " write (lud," + format + ") nsave0",
          S + " write (lud," + format + ") neqn"};
}

// Starts after message 18, which the caller has to place before it, as
// nonlinear_steady_problem_with_jacobian does.
Lines nonlinear_steady_state() {
  return concat({{"      LINEAR = .FALSE."}, framed(24), {"      NSTEPS = 15"}});
}

Lines nonlinear_steady_problem_with_jacobian() {
  return concat(
      {kSteadyStateHead, framed(18), nonlinear_steady_state(), framed(27), {"      FDIFF = .FALSE."}});
}

// With `gui` the marker stands before NINT alone; NBINT gets none. Both counts are written in 10
// columns.
Lines integral_counts(int nint, int nbint, bool gui) {
  return concat({framed(28),
                 gui ? Lines{kGuiMarker} : Lines{},
                 {"      NINT = " + right_justified(nint, 10)},
                 framed(74),
                 {"      NBINT = " + right_justified(nbint, 10)}});
}

Lines eigenvalue_head() {
  return concat({{comment("   *******EIGENVALUE PROBLEM")},
                 framed(12),
                 {"      ITYPE = 3", comment(" "), comment(" P8Z = 0.0"), "      linear = .true.",
                  "      t0 = 0.0", "      dt = 1.0", "      crankn = .false.", "      noupdt = .true."}});
}

// Defaults are written first and an answer follows as a second assignment that overrides them, so
// a blank T0 or TOLER(1) adds no line. TF and NSTEPS have no default here and are written whatever
// they hold. With `gui` a marker precedes T0, TF, the step control and NSTEPS, even where the
// answer is blank; fixed steps of a linear problem have one more before NOUPDT.
Lines time_dependent_set_up(const TimeDependentProblem& problem, int crank_nicolson_message, bool gui,
                            bool linear_written) {
  const Lines marker_line = gui ? Lines{kGuiMarker} : Lines{};
  const auto assigned = [](const std::string& head, const std::string& answer) {
    return answer.empty() ? Lines{} : assignment(head, answer);
  };
  // Three cases: adaptive steps ignore no_update and write NOUPDT as false, fixed steps of a
  // linear problem take it from the answer, and fixed steps of a nonlinear problem write false
  // without message 20. `linear` decides here even when linear_written is false.
  Lines step_control;
  if (problem.adaptive) {
    // Message 20 goes into the program only; the solver never skips updates.
    step_control = concat({{"      ADAPT = .TRUE.", "      TOLER(1) = 0.01"},
                           assigned("TOLER(1) =", problem.toler),
                           problem.linear ? framed(20) : Lines{},
                           {"      NOUPDT = .FALSE."},
                           framed(21)});
  } else if (problem.linear) {
    step_control = concat({{"      ADAPT = .FALSE.", "      TOLER(1) = 0.01"},
                           framed(20),
                           marker_line,
                           {problem.no_update ? "      NOUPDT = .TRUE." : "      NOUPDT = .FALSE."},
                           framed(22)});
  } else {
    step_control =
        concat({{"      ADAPT = .FALSE.", "      TOLER(1) = 0.01", "      NOUPDT = .FALSE."}, framed(22)});
  }
  return concat({
      {comment("   *******TIME-DEPENDENT PROBLEM"), "      itype = 2"},
      framed(17),
      {"      T0 = 0.0"},
      marker_line,
      assigned("T0 =", problem.t0),
      marker_line,
      assignment("TF =", problem.tf),
      linear_written ? framed(18) : Lines{},
      linear_written ? Lines{problem.linear ? "      LINEAR = .TRUE." : "      LINEAR = .FALSE."} : Lines{},
      framed(19),
      marker_line,
      step_control,
      marker_line,
      assignment("NSTEPS =", problem.nsteps),
      {"      dt = (tf-t0)/max(nsteps,1)"},
      framed(crank_nicolson_message),
      {problem.crank_nicolson ? "      CRANKN = .TRUE." : "      CRANKN = .FALSE."},
  });
}

// ---- Console lines ------------------------------------------------------------

std::string shown(const std::string& text) { return pad("   " + text, 75); }

std::string shown(int number) { return shown("MSG " + std::to_string(number)); }

// The range text fills 37 columns after the fixed part of the line.
std::string integer_prompt(const std::string& range) {
  // The fixed part has 29 characters, and 29 + 37 = 66.
  return pad("|---- Enter an integer value " + range, 66);
}

// The same 37 columns for the range follow a fixed part of 39 characters, hence 76.
std::string refused_integer(const std::string& range) {
  return pad("|---- Illegal input.  Re-enter integer " + range, 76);
}

Lines integer_question(const std::string& name, const std::string& range) {
  return {"  " + name + " =", integer_prompt(range)};
}

namespace {

std::string hint(Blank blank) {
  switch (blank) {
    case Blank::kRefused:
      return "";
    case Blank::kDefault:
      return "(Press [RETURN] to default)";
    case Blank::kDefaultToZero:
      return "(Press [RETURN] to default to 0)";
  }
  // Reached only by a value outside the enumerators. The switch has no default label, so that a
  // compiler can warn when a new enumerator is not handled.
  return "";
}

// The question line: the hint, when there is one, after `gap` blanks.
std::string question(const std::string& head, Blank blank, std::size_t gap) {
  // A required prompt ends with its head: the gap is left out too, because trailing blanks would
  // make the line differ.
  return blank == Blank::kRefused ? head : head + std::string(gap, ' ') + hint(blank);
}

}  // namespace

Lines expression_question(const std::string& name, Blank blank) {
  return {question("  " + name + " =", blank, 13), kExpressionBar};
}

Lines title_question(const std::string& name, Blank blank) {
  return {question("  " + name + " =", blank, 13), kTitleBar};
}

// The label is padded before the gap, so for labels of up to 21 characters the hint starts in
// column 27 (2 + 21 + 3 columns before it). In expression_question it moves with the length of the
// name.
Lines element_question(const std::string& label, Blank blank) {
  return {question("  " + pad(label, 21), blank, 3), kExpressionBar};
}

Lines matrix_element_question(const std::string& label, Blank blank) {
  return {question("  " + pad(label, 32), blank, 3), kExpressionBar};
}

Lines coefficient_question(const std::string& quantity, Blank blank) {
  return {question(" " + quantity + " =", blank, 9), kExpressionBar};
}

// There is no Blank parameter, since the hint is part of the fixed text and names both the
// quantity and the unknown again.
Lines jacobian_question(const std::string& quantity, const std::string& unknown) {
  return {" " + quantity + "." + unknown + " =   (Press [RETURN] to default, if " + quantity +
              " is a linear function of " + unknown + ")",
          kExpressionBar};
}

Lines block_offer(const std::string& subject) {
  return {"", "  Do you want to write a FORTRAN block to define some parameters to be",
          "   used in the definition of " + subject + "?", kYesNo};
}

// ---- Searching and comparing ----------------------------------------------------

std::size_t find_block(const Lines& lines, const Lines& block, std::size_t from) {
  // An empty block is reported as not found; std::equal would otherwise match it at once. The loop
  // bound ensures that a whole block still fits at `at`, which std::equal relies on, as it does
  // not check the second range.
  if (block.empty() || block.size() > lines.size()) return std::string::npos;
  for (std::size_t at = from; at + block.size() <= lines.size(); ++at) {
    if (std::equal(block.begin(), block.end(), lines.begin() + static_cast<std::ptrdiff_t>(at))) return at;
  }
  return std::string::npos;
}

::testing::AssertionResult contains_block(const Lines& lines, const Lines& block) {
  // Without this test an empty block would match at the first line, and a mistake in building the
  // expectation would pass unnoticed.
  if (block.empty()) return ::testing::AssertionFailure() << "an empty block is no expectation";
  std::size_t best_at = 0;
  std::size_t best_length = 0;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    std::size_t n = 0;
    while (n < block.size() && at + n < lines.size() && lines[at + n] == block[n]) ++n;
    if (n == block.size()) return ::testing::AssertionSuccess();
    // The strict comparison keeps the earliest of several equally long partial matches.
    if (n > best_length) {
      best_length = n;
      best_at = at;
    }
  }
  auto failure = ::testing::AssertionFailure();
  if (best_length == 0) return failure << "no line equals the block's first line [" << block[0] << "]";
  const std::size_t at = best_at + best_length;
  return failure << "block of " << block.size() << " lines matches only " << best_length
                 << " lines from line " << best_at + 1 << ";\n  expected [" << block[best_length]
                 << "]\n  actual   [" << (at < lines.size() ? lines[at] : std::string("<end of text>"))
                 << "]";
}

::testing::AssertionResult contains_block(const std::string& text, const Lines& block) {
  return contains_block(split_lines(text), block);
}

::testing::AssertionResult same_lines(const Lines& actual, const Lines& expected) {
  // The shared length is compared first, so a differing line is reported ahead of a differing
  // count. For 3 actual and 5 expected lines that agree so far, the failure names expected[3] as
  // the first missing line.
  const std::size_t common = std::min(actual.size(), expected.size());
  for (std::size_t k = 0; k < common; ++k) {
    if (actual[k] != expected[k]) {
      return ::testing::AssertionFailure() << "line " << k + 1 << " differs:\n  actual:   \"" << actual[k]
                                           << "\"\n  expected: \"" << expected[k] << "\"";
    }
  }
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << actual.size() << " lines instead of " << expected.size()
           << (actual.size() > common ? "; first extra: \"" + actual[common] + "\""
                                      : "; first missing: \"" + expected[common] + "\"");
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult same_text(const std::string& text, const Lines& expected) {
  if (text == join_lines(expected)) return ::testing::AssertionSuccess();
  // The texts differ at this point. Splitting them finds the line to blame; if the lines agree,
  // the final newline is the difference left.
  const ::testing::AssertionResult lines = same_lines(split_lines(text), expected);
  if (!lines) return lines;
  return ::testing::AssertionFailure() << "the lines agree, but the text does not end with its last newline";
}

::testing::AssertionResult ends_with_lines(const Lines& actual, const Lines& expected) {
  // Needed before the tail is taken, because the iterator would otherwise lie before the
  // beginning. Line numbers in a later failure count from the start of the tail, not from the
  // start of `actual`.
  if (actual.size() < expected.size()) {
    return ::testing::AssertionFailure()
           << actual.size() << " lines, fewer than the " << expected.size() << " expected at the end";
  }
  return same_lines(Lines(actual.end() - static_cast<std::ptrdiff_t>(expected.size()), actual.end()),
                    expected);
}

Lines section(const Lines& lines, const std::string& first, const std::string& last) {
  const auto begin = std::find(lines.begin(), lines.end(), first);
  if (begin == lines.end()) return {};
  // The search starts one line further on, so `first` and `last` may be the same text and still
  // mark two different lines.
  const auto end = std::find(begin + 1, lines.end(), last);
  if (end == lines.end()) return {};
  return Lines(begin, end + 1);
}

Lines merged_section(const std::string& main_f, const std::string& first, const std::string& last) {
  return section(split_lines(main_f), merged_line(first), merged_line(last));
}

// The closing line has to equal the padded "      end" as a whole, so an "endif" or an "end" with
// another indent inside the unit does not cut it short.
Lines program_unit(const std::string& main_f, const std::string& heading) {
  return merged_section(main_f, "      " + heading, "      end");
}

// The result is a suffix of the lines, a property merged_lines_are_79_wide uses to compute line
// numbers. It is empty both when the common line is absent and when nothing follows it.
Lines merged_part(const std::string& main_f) {
  const Lines lines = split_lines(main_f);
  auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("      common/parm8z/ pi", 0) == 0;
  });
  if (at == lines.end()) return {};
  ++at;
  while (at != lines.end() && at->rfind("     &", 0) == 0) ++at;
  return Lines(at, lines.end());
}

std::size_t count_lines(const Lines& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

std::size_t count_lines(const std::string& text, const std::string& line) {
  return count_lines(split_lines(text), line);
}

bool any_line_contains(const Lines& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return contains(line, part); });
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// ---- Whole runs -------------------------------------------------------------------

::testing::AssertionResult merged_lines_are_79_wide(const std::string& main_f) {
  const Lines lines = split_lines(main_f);
  const Lines merged_lines = merged_part(main_f);
  // An empty part counts as a failure; the loop below would otherwise have nothing to check and
  // the test would pass for a run that merged nothing.
  if (merged_lines.empty()) {
    return ::testing::AssertionFailure() << "no parameter-common line in main.f, or nothing merged after it";
  }
  const std::size_t first = lines.size() - merged_lines.size();
  for (std::size_t k = 0; k < merged_lines.size(); ++k) {
    if (merged_lines[k].size() != kMainFWidth) {
      return ::testing::AssertionFailure() << "line " << first + k + 1 << " is " << merged_lines[k].size()
                                           << " columns wide: [" << merged_lines[k] << "]";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult compiles_as_fortran(const DriverSandbox& sandbox) {
  std::string diagnostics;
  if (fortran_syntax_ok(sandbox.work_dir() / "main.f", diagnostics)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << diagnostics;
}

std::string check_notice(const std::string& fault) { return "|---- Check: " + fault + "; #< answers again"; }

::testing::AssertionResult draws_no_check_notice(const std::string& console) {
  for (const std::string& line : split_lines(console)) {
    // This prefix has to stay equal to the start of check_notice(); if the two drift apart,
    // notices are no longer detected here.
    if (line.starts_with("|---- Check: ")) return ::testing::AssertionFailure() << "a check notice: " << line;
  }
  return ::testing::AssertionSuccess();
}

// The checks are non-fatal, so one call reports all that is wrong with a run. The loop lines are
// counted in their 79-column form and as whole lines, so the dormant "C!78755 continue" of the
// one-dimensional postprocessor is not counted as a second end of the loop.
void expect_complete_program(const DriverSandbox& sandbox, const DriverRun& run) {
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(draws_no_check_notice(run.console));
  EXPECT_TRUE(merged_lines_are_79_wide(run.main_f));
  const Lines lines = split_lines(run.main_f);
  EXPECT_EQ(count_lines(lines, merged_line("      do 78755 iprob=1,nprob")), 1u);
  EXPECT_EQ(count_lines(lines, merged_line("78755 continue")), 1u);
  EXPECT_TRUE(compiles_as_fortran(sandbox));
}

}  // namespace vasko::testing
