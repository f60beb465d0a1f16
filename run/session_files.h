#pragma once

#include <filesystem>
#include <memory>

#include "run/output_file.h"

namespace vasko {

/// The folder of one run, held for the run's whole life: a second driver
/// started in it finds it taken. The kernel releases the lock when the run
/// ends, however it ends.
class FolderLock {
 public:
  /// Takes the lock on `folder` ("" is the current folder); throws RunError
  /// when another run holds it or the folder cannot be opened. Creates and
  /// changes nothing.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

/// The run's two outputs, "echo.out" and "main.f", created new and empty.
struct SessionFiles {
  std::unique_ptr<OutputFile> echo_log;
  std::unique_ptr<OutputFile> program;
};

/// Creates "echo.out" and "main.f" in `folder`. Both are checked before
/// either is changed: a link, a folder or a file that cannot be written in
/// their place ends the run with a RunError naming it, and leaves both as
/// they were. A previous "echo.out" that holds at least one answer is kept
/// as "echo.out~" and the "main.f" beside it as "main.f~" (each replacing an
/// older backup); an empty one is simply replaced, so that a run quit at its
/// first prompt never pushes a real session out of the backup. Neither file
/// is ever opened through a symbolic link.
SessionFiles create_session_files(const std::filesystem::path& folder);

}  // namespace vasko
