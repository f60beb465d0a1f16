/*
 * Writes the routines that follow the output menu: short dummy routines and a postprocessor whose
 * example is written as comments. The generated postprocessor has live declarations and an early
 * return, but its plotting code stays inactive until the user removes the comment marks. Fixed
 * example lines and the generator's own lines are joined in an order that keeps the example valid
 * once activated.
 */
#include "sections/postprocessor.h"

#include <string>

#include "sections/program_units.h"
#include "writer/program_text.h"
#include "writer/writers.h"

namespace vasko {

void write_dummy_routines(ProgramText& program, const std::vector<DummyRoutine>& routines) {
  program.expect(Output::SubScratch);
  comment(program, "   dummy routines");
  for (const DummyRoutine& routine : routines) {
    statement(program, routine.heading);
    write_implicit(program);
    // A subroutine has no result to set, so its empty body writes no line.
    if (!routine.body.empty()) statement(program, routine.body);
    end_program_unit(program);
  }
}

void write_postprocessor_template(ProgramText& program, const GlobalParameters& parameters,
                                  const PostprocessorTemplate& t) {
  // The example's own labels are fixed texts, below the label counter's.
  const std::string loop = std::to_string(t.first_example_label);
  // The default of 78753 gives loop label 78753 and format label 78754, so a generator's
  // example_tail has to use the same two numbers.
  const std::string format = std::to_string(t.first_example_label + 1);
  // These strings stay in named locals because TemplateLine keeps only a view of its text; a
  // temporary would leave the view dangling.
  const std::string nsave0_loop = " do " + loop + " l=0,nsave";
  const std::string nsave0_end = loop + " continue";
  const std::string write_nsave0 = " write (lud," + format + ") nsave0";
  const std::string write_neqn = " write (lud," + format + ") neqn";
  // Once activated, the loop leaves in nsave0 the last index whose tout differs from dtdplx(2). If
  // nsave is 4 and only tout(3) and tout(4) equal that value, nsave0 ends as 2.
  const TemplateLine example_head[] = {
      {CommentStyle::kDormantStatement, " if (lun.eq.0) then"},
      {CommentStyle::kDormantStatement, "    lun = 46"},
      {CommentStyle::kDormantStatement, "    open (lun,file='vasko.m')"},
      {CommentStyle::kDormantStatement, "    open (lud,file='vasko.rdm')"},
      {CommentStyle::kDormantStatement, "    write (lun,*) 'fid = fopen(''vasko.rdm'');'"},
      {CommentStyle::kDormantStatement, " endif"},
      {CommentStyle::kDormantStatement, nsave0_loop},
      {CommentStyle::kDormantStatement, "    if (tout(l).ne.dtdplx(2)) nsave0 = l"},
      {CommentStyle::kDormantLabelled, nsave0_end},
      {CommentStyle::kDormantStatement, write_nsave0},
      {CommentStyle::kDormantStatement, write_neqn},
  };
  // The texts are held in double-precision form and pass through precision_form before they are
  // written.
  auto write_template_line = [&program](const TemplateLine& line) {
    write_comment(program, line.style, program.precision_form(line.text));
  };

  program.expect(Output::SubScratch);
  begin_subprogram(program, t.heading);
  for (auto dimension : t.dimensions) statement(program, dimension);
  write_parameter_common(program, parameters);
  statement(program, "common /dtdp27/ itask,npes,icomm");
  statement(program, "common /dtdp46/ eps8z,cgtl8z,npmx8z,itype,near8z");
  // A variable set by DATA keeps its value between calls. The example opens its files only while
  // lun is 0 and then sets it to 46, so later calls go on writing to the open files.
  statement(program, "data lun,lud/0,47/");
  // The first executable statement, so it has to come after the dimension, common and data lines.
  // It reads itask from the common block dtdp27.
  statement(program, "if (itask.gt.0) return");
  for (auto text : t.layout_comments) comment(program, text);
  comment(program, "  ******* ADD POSTPROCESSING CODE HERE:");
  comment(program, "  IN THE EXAMPLE BELOW, MATLAB PLOTFILES vasko.m,");
  comment(program, " vasko.rdm CREATED (REMOVE C! COMMENTS TO ACTIVATE)");
  for (const TemplateLine& line : example_head) write_template_line(line);
  for (const TemplateLine& line : t.example_tail) write_template_line(line);
  comment(program, "  ******* WRITE vasko.m ");
  // Stands after the example's head and tail, which open the files and write the data.
  write_comment(program, CommentStyle::kDormantStatement,
                " call " + std::string(t.plot_writer) + "(itype,lun)");
  end_program_unit(program);
}

}  // namespace vasko
