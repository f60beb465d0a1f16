#include "tests/support/driver_sandbox.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/driver.h"

#ifndef VASKO_BINARY
#error "VASKO_BINARY must name the built driver"
#endif

namespace vasko::testing {

namespace fs = std::filesystem;

namespace {

fs::path make_temp_root() {
  std::string pattern = (fs::temp_directory_path() / "vasko-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void write_file(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

DriverSandbox::DriverSandbox() : root_(make_temp_root()) {
  fs::create_directories(root_ / "bin");
  fs::create_directories(root_ / "work");
  fs::copy_file(VASKO_BINARY, root_ / "bin" / "vasko");
}

DriverSandbox::DriverSandbox(const std::string& catalog_text) : DriverSandbox() {
  fs::create_directories(root_ / "bin" / "VASKO.ITL");
  write_file(catalog_path(), catalog_text);
}

DriverSandbox::~DriverSandbox() {
  std::error_code error;
  fs::remove_all(root_, error);
}

void DriverSandbox::write_work_file(const std::string& name, const std::string& content) const {
  write_file(work_dir() / name, content);
}

DriverRun DriverSandbox::run(const std::string& console_input) const {
  const fs::path input = root_ / "console.in";
  const fs::path output = root_ / "console.out";
  const fs::path errors = root_ / "console.err";
  write_file(input, console_input);
  const std::string exe = (root_ / "bin" / "vasko").string();
  const std::string work = work_dir().string();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(work.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // A driver that waits forever is a failure, not a hung test suite.
    execl("/usr/bin/timeout", "timeout", "120", exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  DriverRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.console = read_file(output);
  run.errors = read_file(errors);
  run.main_f = read_file(work_dir() / "main.f");
  run.echo = read_file(work_dir() / "echo.out");
  return run;
}

DriverRun DriverSandbox::run_in_process(const std::string& console_input) const {
  std::istringstream in(console_input);
  std::ostringstream out;
  std::ostringstream err;
  DriverEnvironment env;
  env.console_in = &in;
  env.console_out = &out;
  env.work_dir = work_dir();
  env.catalog_paths = {catalog_path()};
  DriverRun run;
  run.status = run_driver(env, err);
  run.console = out.str();
  run.errors = err.str();
  run.main_f = read_file(work_dir() / "main.f");
  run.echo = read_file(work_dir() / "echo.out");
  return run;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

std::string pad(const std::string& text, std::size_t width) {
  std::string out = text;
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

bool fortran_syntax_ok(const fs::path& file, std::string& diagnostics) {
  const fs::path log = file.parent_path() / "gfortran.log";
  const std::string command = "gfortran -fsyntax-only -ffixed-form -std=legacy '" + file.string() + "' > '" +
                              log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  diagnostics = read_file(log);
  return status == 0;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string make_catalog(const std::vector<CatalogLine>& lines) {
  std::string text;
  for (const auto& line : lines) {
    std::string number = std::to_string(line.number);
    text += std::string(4 - number.size(), ' ') + number + line.variant + line.text + "\n";
  }
  text += "1000 (last message, never shown)\n9999\n";
  return text;
}

std::string numbered_catalog() {
  std::vector<CatalogLine> lines;
  for (int n = 1; n <= 999; ++n) lines.push_back({n, ' ', "MSG " + std::to_string(n)});
  return make_catalog(lines);
}

}  // namespace vasko::testing
