#pragma once

#include <optional>
#include <string_view>

#include "dialogue/fortran_expression.h"

namespace vasko {

/// The fault of one line of a FORTRAN block, copied verbatim into the
/// program: something other than a statement label (digits and blanks) in
/// columns 1 to 5 of a line that is not a comment. Nothing for a comment
/// (C, c, * or ! in column 1, or ! after blanks), a preprocessor line (#), a
/// line that begins with a tab (gfortran reads it as tab-formatted), a blank
/// line, and any line whose columns 1 to 5 hold a label or nothing.
std::optional<ExpressionFault> check_block_line(std::string_view line);

}  // namespace vasko
