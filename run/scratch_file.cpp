#include "run/scratch_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "run/run_error.h"

namespace vasko {

namespace {

// Programs mostly stay far smaller than this: their scratch is left to
// ordinary pages.
constexpr std::size_t kSmallPagesOnly = std::size_t{2} << 20;

}  // namespace

ScratchFile::ScratchFile(std::string name, std::filesystem::path folder, std::size_t line_width,
                         std::size_t memory_limit, std::size_t block_size, OutputFile* before_spilling)
    : name_(std::move(name)),
      folder_(folder.empty() ? std::filesystem::path(".") : std::move(folder)),
      width_(std::min(line_width, kLongestLine - 1)),
      limit_(std::max(memory_limit, width_ + 1)),
      block_size_(std::max(block_size, width_ + 1)),
      before_spilling_(before_spilling),
      mapped_(limit_ + 2 * (block_size_ + kLongestLine)),
      capacity_(limit_) {
  // A mapping of its own rather than the heap: beyond its first megabytes in
  // large pages where the system offers them, so that filling the head
  // costs a few page faults rather than one for every 4 KiB; and all of it
  // goes back to the system when the scratch ends.
  void* memory = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) fail(errno);
  memory_ = static_cast<char*>(memory);
  if (mapped_ > kSmallPagesOnly) (void)::madvise(memory_ + kSmallPagesOnly, mapped_ - kSmallPagesOnly, MADV_HUGEPAGE);
}

ScratchFile::~ScratchFile() {
  if (in_flight_) writer_.wait(job_);
  if (fd_ >= 0) ::close(fd_);
  ::munmap(memory_, mapped_);
}

void ScratchFile::fail(int error) const {
  throw RunError("vasko: cannot write the " + name_ + (error != 0 ? std::string(": ") + std::strerror(error) : ""));
}

void ScratchFile::create_file() {
  // An unnamed file: nothing is left behind whatever ends the run, and on
  // the program's own file system the final copy needs no trip through
  // memory.
  fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ >= 0) return;
  const int first_error = errno;
  if (std::FILE* file = std::tmpfile()) {
    fd_ = ::fcntl(::fileno(file), F_DUPFD_CLOEXEC, 0);
    std::fclose(file);
    if (fd_ >= 0) return;
  }
  throw RunError("vasko: cannot create a temporary file for the " + name_ + ": " + std::strerror(first_error));
}

// The head stays as it is; the lines after it pass through the block, a
// block that fits the processor's caches being written to the file far
// faster than megabytes written long before.
void ScratchFile::make_room() {
  if (!head_full_) {
    head_full_ = true;
    head_ = used_;
    block_at_ = head_;
    capacity_ = head_ + block_size_;
    return;
  }
  spill();
}

// The full block goes to the file after what is there, on the writer's
// thread, once the log is on disk; the other block, once its own write is
// done, is filled meanwhile.
void ScratchFile::spill() {
  if (before_spilling_ != nullptr) before_spilling_->flush();
  if (fd_ < 0) create_file();
  settle();
  job_.fd = fd_;
  job_.data = memory_ + block_at_;
  job_.size = used_ - block_at_;
  job_.offset = static_cast<off_t>(on_disk_);
  in_flight_ = true;
  writer_.hand_over(job_);
  on_disk_ += job_.size;
  // A line's blanks are filled past its end: the blocks stand apart by a
  // line, so that none reach the block being written.
  block_at_ = block_at_ == head_ ? head_ + block_size_ + kLongestLine : head_;
  used_ = block_at_;
  capacity_ = block_at_ + block_size_;
}

void ScratchFile::settle() {
  if (!in_flight_) return;
  writer_.wait(job_);
  in_flight_ = false;
  if (job_.error != 0) fail(job_.error);
}

void ScratchFile::append_to(OutputFile& out) {
  settle();
  out.write(head());
  if (on_disk_ > 0) out.append_file(fd_, on_disk_, "the " + name_);
  out.write(block());
  if (fd_ >= 0) {
    // Its pages go back to the system now rather than at the end of the run.
    ::close(fd_);
    fd_ = -1;
  }
  used_ = 0;
  capacity_ = limit_;
  head_full_ = false;
  head_ = 0;
  block_at_ = 0;
  on_disk_ = 0;
}

std::string ScratchFile::contents() const {
  if (in_flight_) writer_.wait(job_);
  std::string text(head());
  text.resize(head().size() + on_disk_);
  std::size_t read = 0;
  while (read < on_disk_) {
    const ssize_t n = ::pread(fd_, text.data() + head().size() + read, on_disk_ - read, static_cast<off_t>(read));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    read += static_cast<std::size_t>(n);
  }
  text.resize(head().size() + read);
  return text.append(block());
}

}  // namespace vasko
