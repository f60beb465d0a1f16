#include "run/run_state.h"

#include <cerrno>
#include <cstring>

#include "run/run_error.h"

namespace vasko {

namespace {

std::ofstream create_output(const std::filesystem::path& path, std::unique_ptr<char[]>& buffer) {
  buffer = std::make_unique<char[]>(RunState::kOutputBufferSize);
  std::ofstream file;
  file.rdbuf()->pubsetbuf(buffer.get(), RunState::kOutputBufferSize);
  errno = 0;
  file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file) {
    const int error = errno;
    throw RunError("vasko: cannot create " + path.string() +
                   (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
  }
  return file;
}

}  // namespace

RunState::RunState(const DriverEnvironment& env)
    : console_in(*env.console_in),
      console_out(*env.console_out),
      work_dir(env.work_dir),
      echo_log(create_output(env.work_dir / "echo.out", echo_buffer)),
      main_f(create_output(env.work_dir / "main.f", main_f_buffer)) {}

}  // namespace vasko
