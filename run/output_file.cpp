#include "run/output_file.h"

#include <cerrno>
#include <cstring>

#include "run/run_error.h"

namespace vasko {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

OutputFile::OutputFile(const std::string& file_path)
    : path(file_path), buffer(std::make_unique<char[]>(kBufferSize)) {
  stream.rdbuf()->pubsetbuf(buffer.get(), kBufferSize);
  errno = 0;
  stream.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!stream) {
    const int error = errno;
    throw RunError("vasko: cannot create " + path +
                   (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
  }
}

}  // namespace vasko
