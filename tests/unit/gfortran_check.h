#pragma once

// Runs gfortran's fixed-form syntax check on a small source, so that a table
// of cases can be proven against the compiler itself.

#include <fstream>
#include <string>

#include "tests/support/driver_sandbox.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {

// Whether gfortran accepts `source`; `diagnostics` gets what it said.
inline bool gfortran_accepts(const std::string& source, std::string& diagnostics) {
  const TestState scratch;  // only for its fresh directory
  const std::filesystem::path file = scratch.dir() / "check.f";
  std::ofstream(file, std::ios::binary) << source;
  return vasko::testing::fortran_syntax_ok(file, diagnostics);
}

}  // namespace vasko::unit
