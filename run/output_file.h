#pragma once

#include <fstream>
#include <memory>
#include <string>

namespace vasko {

/// An output file of the run ("echo.out", "main.f") with a buffer larger
/// than the stream's own: a long replay writes megabytes, and every
/// buffer-full costs a system call.
struct OutputFile {
  /// Creates (or empties) the file; a RunError "vasko: cannot create
  /// <path>: <reason>" when that fails.
  explicit OutputFile(const std::string& path);

  std::string path;
  std::unique_ptr<char[]> buffer;
  std::ofstream stream;
};

}  // namespace vasko
