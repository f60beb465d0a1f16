#include "run/signal_exit.h"

#include <signal.h>

#include <atomic>

namespace vasko {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler has no other way to reach the log: this pointer is the
// one piece of state outside the run record, set only while a run lives.
std::atomic<OutputFile*> saved_log{nullptr};

void save_log_and_end(int signal_number) {
  if (OutputFile* log = saved_log.load()) log->write_pending_from_signal_handler();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

sigset_t ending_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : kEndingSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

LogSavedOnSignal::LogSavedOnSignal(OutputFile& log) {
  log.hold_signals_while_flushing(ending_signal_set());
  saved_log.store(&log);
  struct sigaction action {};
  action.sa_handler = save_log_and_end;
  // The other ending signals wait while one is being handled.
  action.sa_mask = ending_signal_set();
  action.sa_flags = SA_RESTART;
  for (const int s : kEndingSignals) {
    // A signal the run was started to ignore (nohup) stays ignored.
    struct sigaction before {};
    if (::sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &action, nullptr);
  }
}

LogSavedOnSignal::~LogSavedOnSignal() {
  for (const int s : kEndingSignals) {
    struct sigaction now {};
    if (::sigaction(s, nullptr, &now) == 0 && now.sa_handler == save_log_and_end) ::signal(s, SIG_DFL);
  }
  saved_log.store(nullptr);
}

}  // namespace vasko
