#include "run/write_behind.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vasko {

namespace {

void write_block(WriteBehind::Job& job) {
  std::size_t done = 0;
  int error = 0;
  while (done < job.size) {
    const ssize_t n = ::pwrite(job.fd, job.data + done, job.size - done, job.offset + static_cast<off_t>(done));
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

}  // namespace

WriteBehind::~WriteBehind() {
  if (!thread_.joinable()) return;
  pass(nullptr);  // the end, once the last block is written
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
  pass(&job);
}

// The thread takes a block once it is done with the one before: only then
// is the place for the next free.
void WriteBehind::pass(Job* job) {
  const std::uint32_t handed = handed_.load(std::memory_order_relaxed);
  for (std::uint32_t finished = finished_.load(std::memory_order_acquire); finished != handed;
       finished = finished_.load(std::memory_order_acquire)) {
    finished_.wait(finished, std::memory_order_acquire);
  }
  next_ = job;
  handed_.store(handed + 1, std::memory_order_release);
  handed_.notify_one();
}

void WriteBehind::run() {
  for (std::uint32_t taken = 0;; ++taken) {
    for (std::uint32_t handed = handed_.load(std::memory_order_acquire); handed == taken;
         handed = handed_.load(std::memory_order_acquire)) {
      handed_.wait(handed, std::memory_order_acquire);
    }
    Job* const job = next_;
    if (job == nullptr) return;
    write_block(*job);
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
