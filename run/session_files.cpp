#include "run/session_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "run/run_error.h"

namespace vasko {

namespace {

namespace fs = std::filesystem;

std::string reason(int error) { return std::strerror(error); }

fs::path in_folder(const fs::path& folder, const char* name) { return folder.empty() ? fs::path(name) : folder / name; }

[[noreturn]] void cannot_create(const fs::path& path, const std::string& why) {
  throw RunError("vasko: cannot create " + path.string() + ": " + why);
}

// One output as the start finds it, opened without changing it: a file we
// may write, or a new empty file where there was none. A link, a folder or
// a file we may not write ends the run here, before anything is changed.
class Place {
 public:
  explicit Place(fs::path path) : path_(std::move(path)) {
    struct stat info {};
    if (::lstat(path_.c_str(), &info) == 0) {
      if (S_ISLNK(info.st_mode)) cannot_create(path_, "it is a symbolic link, which is never written through");
      fd_ = ::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd_ < 0) cannot_create(path_, reason(errno));
      if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) cannot_create(path_, "not a regular file");
      size_ = info.st_size;
      return;
    }
    if (errno != ENOENT) cannot_create(path_, reason(errno));
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) cannot_create(path_, reason(errno));
    created_ = true;
  }
  // A start that fails takes back the file it created.
  ~Place() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !kept_) ::unlink(path_.c_str());
  }
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;

  const fs::path& path() const { return path_; }
  bool held_a_session() const { return !created_ && size_ > 0; }
  bool was_there() const { return !created_; }

  // The file for the new run: the one opened, emptied. One that is empty
  // already is left alone: the file system takes a truncation to nothing as
  // a file being replaced, and then writes it out in full when it is closed.
  std::unique_ptr<OutputFile> emptied() {
    if ((size_ > 0 && ::ftruncate(fd_, 0) != 0) || ::fcntl(fd_, F_SETFL, 0) != 0) cannot_create(path_, reason(errno));
    return take();
  }
  // A new file in its place, after the old one has been moved away.
  std::unique_ptr<OutputFile> created_anew() {
    ::close(fd_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) cannot_create(path_, reason(errno));
    return take();
  }

 private:
  std::unique_ptr<OutputFile> take() {
    kept_ = true;
    const int fd = fd_;
    fd_ = -1;
    return std::make_unique<OutputFile>(fd, path_.string());
  }

  fs::path path_;
  int fd_ = -1;
  off_t size_ = 0;
  bool created_ = false;
  bool kept_ = false;
};

// Moves the previous session aside as its backup, both files or neither.
class Backup {
 public:
  Backup(const Place& echo, const Place& program, const fs::path& folder)
      : echo_(echo.path()), echo_backup_(in_folder(folder, "echo.out~")) {
    const fs::path program_backup = in_folder(folder, "main.f~");
    if (program.was_there()) {
      move(program.path(), program_backup);
      program_ = program.path();
      program_backup_ = program_backup;
    } else if (::unlink(program_backup.c_str()) != 0 && errno != ENOENT) {
      // An older main.f~ must not stand beside the new echo.out~.
      throw RunError("vasko: cannot remove " + program_backup.string() + ": " + reason(errno));
    }
    try {
      move(echo_, echo_backup_);
    } catch (const RunError&) {
      undo_program();
      throw;
    }
  }
  // The previous session back in its place, when the new files cannot be made.
  void undo() {
    (void)::rename(echo_backup_.c_str(), echo_.c_str());
    undo_program();
  }

 private:
  static void move(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
      throw RunError("vasko: cannot keep " + from.string() + " as " + to.string() + ": " + reason(errno));
    }
  }
  void undo_program() {
    if (!program_.empty()) (void)::rename(program_backup_.c_str(), program_.c_str());
  }

  fs::path echo_, echo_backup_, program_, program_backup_;
};

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) throw RunError("vasko: cannot open the folder " + dir.string() + ": " + reason(errno));
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
      throw RunError("vasko: another run of vasko is working in " +
                     (folder.empty() ? std::string("this folder") : dir.string()) + "; start again when it has ended");
    }
    throw RunError("vasko: cannot lock the folder " + dir.string() + ": " + reason(error));
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

SessionFiles create_session_files(const std::filesystem::path& folder) {
  Place echo(in_folder(folder, "echo.out"));
  Place program(in_folder(folder, "main.f"));
  SessionFiles files;
  if (!echo.held_a_session()) {
    files.echo_log = echo.emptied();
    files.program = program.emptied();
    return files;
  }
  Backup backup(echo, program, folder);
  try {
    files.echo_log = echo.created_anew();
    files.program = program.was_there() ? program.created_anew() : program.emptied();
  } catch (const RunError&) {
    files = {};
    backup.undo();
    throw;
  }
  return files;
}

}  // namespace vasko
