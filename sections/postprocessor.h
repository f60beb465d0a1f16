#pragma once

#include <string_view>
#include <vector>

#include "writer/writers.h"

namespace vasko {

class ProgramText;
struct GlobalParameters;

// The subprograms after the output menu: the dummy routines the library
// links against and the template of the user's postprocessor.

/// A routine the generator's problem class does not use.
struct DummyRoutine {
  std::string_view heading;
  std::string_view body;  ///< "NAME = 0" for a function, empty for a subroutine
};

/// The "dummy routines" comment and each routine, into the subprogram
/// scratch output: heading, implicit
/// statement, body, "return", "end".
void write_dummy_routines(ProgramText& program, const std::vector<DummyRoutine>& routines);

/// One line of the postprocessor template: a comment or a dormant statement.
struct TemplateLine {
  CommentStyle style;
  std::string_view text;  ///< in double-precision form
};

/// The generator's own parts of the postprocessor template.
struct PostprocessorTemplate {
  std::string_view heading;                       ///< "subroutine postpr(...)"
  std::vector<std::string_view> dimensions;       ///< dimension statements
  std::vector<std::string_view> layout_comments;  ///< how UOUT is laid out
  int first_example_label = 78753;         ///< of the nsave0 loop; the next one is the integer format's
  std::vector<TemplateLine> example_tail;  ///< after the nsave0/neqn writes
  std::string_view plot_writer;            ///< "mtdp0d"
};

/// The subroutine postpr with its dormant plot-file example, into the
/// subprogram scratch output.
void write_postprocessor_template(ProgramText& program, const GlobalParameters& parameters,
                                  const PostprocessorTemplate& t);

}  // namespace vasko
