#pragma once

#include <sys/types.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace vasko {

/// Writes blocks of bytes to their files on a thread of its own, one after
/// the other in the order they were handed over, while the run goes on
/// filling other buffers: the copy into the kernel's cache no longer waits
/// for the work that makes the next bytes, nor that work for the copy. A
/// block handed over later is written later, whatever its file, so that
/// what the log holds reaches the disk before a block handed over after it
/// can fill the disk. The thread starts with the first block and takes no
/// signals.
class WriteBehind {
 public:
  /// One block and, once written, what became of it. Its bytes and the job
  /// itself stay the owner's and must live, untouched, until finished().
  struct Job {
    int fd = -1;
    const char* data = nullptr;
    std::size_t size = 0;
    off_t offset = -1;        ///< where the block goes; below 0: at the file's position
    std::size_t written = 0;  ///< bytes that reached the file
    int error = 0;            ///< why the rest did not (0: all did)
    std::atomic<bool> pending{false};

    /// Whether the thread is done with the job (or it was never handed over).
    bool finished() const noexcept { return !pending.load(std::memory_order_acquire); }
  };

  WriteBehind() = default;
  /// Writes every block still handed over, then ends the thread.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  /// Queues `job` (finished, with fd, data, size and offset set) behind the
  /// blocks handed over before it.
  void hand_over(Job& job);
  /// Waits until the thread is done with `job`.
  void wait(const Job& job) const;
  /// Writes `job` here and now, in the calling thread.
  static void write_now(Job& job) noexcept;

 private:
  // Blocks wait in a ring: the run hands over at most a few at a time (one
  // per output), so a handful of places is plenty.
  static constexpr std::uint32_t kPlaces = 8;

  void push(Job* job);
  void run();

  std::array<Job*, kPlaces> ring_{};
  std::atomic<std::uint32_t> handed_{0};    // blocks put into the ring
  std::atomic<std::uint32_t> taken_{0};     // blocks the thread took out
  std::atomic<std::uint32_t> finished_{0};  // blocks the thread is done with
  std::thread thread_;
};

}  // namespace vasko
