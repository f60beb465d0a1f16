#include "run/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "run/run_error.h"

namespace vasko {

ScratchFile::ScratchFile(std::string name, std::filesystem::path folder, std::size_t line_width,
                         std::size_t memory_limit, OutputFile* before_spilling)
    : name_(std::move(name)),
      folder_(folder.empty() ? std::filesystem::path(".") : std::move(folder)),
      width_(line_width),
      limit_(memory_limit < line_width + 1 ? line_width + 1 : memory_limit),
      before_spilling_(before_spilling) {
  // Reserved at once and never moved: untouched pages cost no memory, and a
  // growing string would copy megabytes on its way up.
  memory_.reserve(limit_);
}

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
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

void ScratchFile::spill() {
  if (before_spilling_ != nullptr) before_spilling_->flush();
  if (fd_ < 0) create_file();
  const char* data = memory_.data();
  std::size_t left = memory_.size();
  while (left > 0) {
    const ssize_t n = ::pwrite(fd_, data, left, static_cast<off_t>(on_disk_));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(n < 0 ? errno : ENOSPC);
    data += n;
    left -= static_cast<std::size_t>(n);
    on_disk_ += static_cast<std::size_t>(n);
  }
  memory_.clear();
}

void ScratchFile::append_to(OutputFile& out) {
  if (fd_ < 0) {
    out.write(memory_);
  } else {
    if (!memory_.empty()) spill();
    out.append_file(fd_, on_disk_, "the " + name_);
  }
  clear();
}

void ScratchFile::clear() {
  memory_.clear();
  if (fd_ >= 0 && on_disk_ > 0) {
    if (::ftruncate(fd_, 0) != 0) fail(errno);
  }
  on_disk_ = 0;
}

std::string ScratchFile::contents() const {
  std::string text(on_disk_, '\0');
  std::size_t read = 0;
  while (read < on_disk_) {
    const ssize_t n = ::pread(fd_, text.data() + read, on_disk_ - read, static_cast<off_t>(read));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    read += static_cast<std::size_t>(n);
  }
  text.resize(read);
  return text + memory_;
}

}  // namespace vasko
