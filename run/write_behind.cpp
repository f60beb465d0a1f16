#include "run/write_behind.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vasko {

void WriteBehind::write_now(Job& job) noexcept {
  std::size_t done = 0;
  int error = 0;
  while (done < job.size) {
    const char* const from = job.data + done;
    const std::size_t left = job.size - done;
    const ssize_t n = job.offset < 0 ? ::write(job.fd, from, left)
                                     : ::pwrite(job.fd, from, left, job.offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing and says nothing: the disk is full.
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  job.written = done;
  job.error = error;
}

WriteBehind::~WriteBehind() {
  if (!thread_.joinable()) return;
  push(nullptr);  // the end, behind every block handed over
  thread_.join();
}

void WriteBehind::hand_over(Job& job) {
  job.written = 0;
  job.error = 0;
  job.pending.store(true, std::memory_order_relaxed);
  if (!thread_.joinable()) {
    // The thread inherits the mask: with every signal blocked there, the
    // run's own thread takes them all, and its handlers see a whole state.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    thread_ = std::thread([this] { run(); });
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }
  push(&job);
}

void WriteBehind::push(Job* job) {
  const std::uint32_t handed = handed_.load(std::memory_order_relaxed);
  for (std::uint32_t taken = taken_.load(std::memory_order_acquire); handed - taken == kPlaces;
       taken = taken_.load(std::memory_order_acquire)) {
    taken_.wait(taken, std::memory_order_acquire);
  }
  ring_[handed % kPlaces] = job;
  handed_.store(handed + 1, std::memory_order_release);
  handed_.notify_one();
}

void WriteBehind::run() {
  for (std::uint32_t next = 0;; ++next) {
    for (std::uint32_t handed = handed_.load(std::memory_order_acquire); handed == next;
         handed = handed_.load(std::memory_order_acquire)) {
      handed_.wait(handed, std::memory_order_acquire);
    }
    Job* const job = ring_[next % kPlaces];
    taken_.store(next + 1, std::memory_order_release);
    taken_.notify_one();
    if (job == nullptr) return;
    write_now(*job);
    job->pending.store(false, std::memory_order_release);
    // The count, not the job, wakes the waiter: the job's owner may end it
    // the moment it sees it finished.
    finished_.fetch_add(1, std::memory_order_release);
    finished_.notify_all();
  }
}

void WriteBehind::wait(const Job& job) const {
  while (!job.finished()) {
    const std::uint32_t finished = finished_.load(std::memory_order_acquire);
    if (job.finished()) return;
    finished_.wait(finished, std::memory_order_acquire);
  }
}

}  // namespace vasko
