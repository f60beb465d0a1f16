#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace vasko {

/// Writes blocks of bytes to their files on a thread of its own, one block
/// at a time, while the run goes on filling the next: the copy into the
/// kernel's cache no longer waits for the work that makes the next bytes,
/// nor that work for the copy. The thread starts with the first block and
/// takes no signals.
class WriteBehind {
 public:
  /// One block and, once written, what became of it. Its bytes and the job
  /// itself stay the owner's and must live, untouched, until finished().
  struct Job {
    int fd = -1;
    const char* data = nullptr;
    std::size_t size = 0;
    off_t offset = 0;         ///< where in the file the block goes
    std::size_t written = 0;  ///< bytes that reached the file
    int error = 0;            ///< why the rest did not (0: all did)
    std::atomic<bool> pending{false};

    /// Whether the thread is done with the job (or it was never handed over).
    bool finished() const noexcept { return !pending.load(std::memory_order_acquire); }
  };

  WriteBehind() = default;
  /// Writes the block still handed over, then ends the thread.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  /// Gives the thread `job` (finished, with fd, data, size and offset set),
  /// once it is done with the block handed over before.
  void hand_over(Job& job);
  /// Waits until the thread is done with `job`.
  void wait(const Job& job) const;

 private:
  void pass(Job* job);
  void run();

  Job* next_ = nullptr;                     // the block handed over last; none: the end
  std::atomic<std::uint32_t> handed_{0};    // blocks handed over
  std::atomic<std::uint32_t> finished_{0};  // blocks the thread is done with
  std::thread thread_;
};

}  // namespace vasko
