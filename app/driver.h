#pragma once

#include <iosfwd>

#include "run/driver_environment.h"

namespace vasko {

struct RunState;

/// The problem classes the opening dialogue can choose.
enum class ProblemClass {
  ZeroD,
  OneDGalerkin,
  OneDCollocation,
  TwoDGalerkin,
  TwoDCollocation,
  ThreeD,
};

/// The variant question (message 3 into the current output, "main.f", when a
/// variant is chosen), the space dimensions and the method; returns the
/// class.
ProblemClass run_opening_dialogue(RunState& state);

/// Runs one whole dialogue: loads the catalog, then creates "echo.out" and
/// "main.f" (so that a catalog that fails leaves both as they were), asks
/// the opening questions and runs the chosen generator. Returns the exit status:
/// 0 on a complete run, 1 after an environment failure, whose one-line report
/// goes to `errors`.
int run_driver(const DriverEnvironment& env, std::ostream& errors);

}  // namespace vasko
