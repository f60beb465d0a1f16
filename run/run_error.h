#pragma once

#include <stdexcept>
#include <string>

namespace vasko {

/// The one failure that ends a run early: the environment let us down (a file
/// that cannot be opened or created, a broken catalog, the end of the console
/// input). It carries the one-line report for standard error; the driver
/// entry point catches it and turns it into exit status 1.
class RunError : public std::runtime_error {
 public:
  explicit RunError(const std::string& report) : std::runtime_error(report) {}
};

}  // namespace vasko
