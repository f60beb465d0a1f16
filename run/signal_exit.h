#pragma once

#include "run/output_file.h"

namespace vasko {

/// While it lives, SIGTERM, SIGINT and SIGHUP end the run only after the
/// complete lines that `log` still buffers are written: then the signal's
/// usual end follows (the process dies of it, with the status that gives).
/// For the driver's own process only; runs inside another program (tests,
/// fuzzing) keep that program's handling.
class LogSavedOnSignal {
 public:
  explicit LogSavedOnSignal(OutputFile& log);
  ~LogSavedOnSignal();
  LogSavedOnSignal(const LogSavedOnSignal&) = delete;
  LogSavedOnSignal& operator=(const LogSavedOnSignal&) = delete;
};

}  // namespace vasko
