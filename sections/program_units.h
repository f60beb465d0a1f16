#pragma once

#include <string_view>

namespace vasko {

class ProgramText;
struct GlobalParameters;

// Lines every generated program unit is made of.

/// Two blank statements (which set program units apart), the heading and the
/// implicit statement, into the current output, which stays current.
void begin_subprogram(ProgramText& program, std::string_view heading);

/// "return" and "end", into the current output.
void end_program_unit(ProgramText& program);

/// "      common/parm8z/ pi" with the global parameters, six on the first line
/// and nine on each further one, into the current output.
void write_parameter_common(ProgramText& program, const GlobalParameters& parameters);

/// The line "(i5,' continue')" that closes the loop of `label`, into the
/// current output.
void write_continue_line(ProgramText& program, int label);

}  // namespace vasko
