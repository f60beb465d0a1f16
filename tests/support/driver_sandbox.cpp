#include "tests/support/driver_sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "app/driver.h"
#include "tests/support/driver_formats.h"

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

using Clock = std::chrono::steady_clock;

// Writes the whole text into a pipe; a reader that has gone away ends the
// writing quietly instead of killing the test with SIGPIPE.
void write_all(int fd, std::string_view text) {
  struct sigaction ignore {};
  struct sigaction saved {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &saved);
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  sigaction(SIGPIPE, &saved, nullptr);
}

// What the pipe delivers until `wanted` has appeared, the writer is gone or
// the deadline has passed.
std::string read_until(int fd, const std::string& wanted, Clock::time_point deadline) {
  std::string text;
  char buffer[4096];
  while (text.find(wanted) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
    const int polled = poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

long resident_kib(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Waits for the driver until the deadline or until its memory passes the
// limit, killing it there; fills in how it ended.
void wait_for(pid_t child, const RunConditions& conditions, Clock::time_point deadline, DriverRun& run) {
  int status = 0;
  rusage usage{};
  auto nap = std::chrono::microseconds(100);
  for (;;) {
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (done < 0 && errno != EINTR) throw std::runtime_error("wait4 failed");
    run.over_memory = conditions.memory_limit_kib > 0 && resident_kib(child) > conditions.memory_limit_kib;
    run.timed_out = !run.over_memory && Clock::now() >= deadline;
    if (run.over_memory || run.timed_out) {
      kill(child, SIGKILL);
      while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(nap);
    nap = std::min(nap * 2, std::chrono::microseconds(5000));
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.peak_memory_kib = usage.ru_maxrss;
}

// Writes one line into a file of /proc (an id map of a user namespace).
bool write_proc_file(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

// A mount namespace of the calling process's own: directly where it is
// privileged, else inside a user namespace in which it is root.
bool enter_mount_namespace() {
  if (unshare(CLONE_NEWNS) == 0) return true;
  const std::string uid = std::to_string(getuid());
  const std::string gid = std::to_string(getgid());
  return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && write_proc_file("/proc/self/setgroups", "deny") &&
         write_proc_file("/proc/self/uid_map", "0 " + uid + " 1") &&
         write_proc_file("/proc/self/gid_map", "0 " + gid + " 1");
}

// A 64 KiB tmpfs at `dir`. Returns the errno of the step that failed, or 0.
int mount_small_tmpfs(const fs::path& dir) {
  return mount("vasko-small", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") == 0 ? 0 : errno;
}

// Fills the file system of `dir` to its last page.
int fill_up(const fs::path& dir) {
  const int filler = open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (filler < 0) return errno;
  char block[4096] = {};
  while (write(filler, block, sizeof block) > 0) {
  }
  const int error = errno;
  close(filler);
  return error == ENOSPC ? 0 : error;
}

// An empty file at `place` (an existing one is kept), bound over by the
// file `bound`.
int bind_file(const fs::path& bound, const fs::path& place) {
  const int fd = open(place.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  close(fd);
  return mount(bound.c_str(), place.c_str(), nullptr, MS_BIND, nullptr) == 0 ? 0 : errno;
}

// In the driver's process before it starts: a small tmpfs at `dir` (filled
// to its last page when `filled`), whose empty file of the target's name is
// bound over `target`. An empty file of its own keeps the target's own
// truncation from freeing any room. Returns the errno of the step that
// failed, or 0.
int bind_file_of_a_small_file_system(const fs::path& dir, const fs::path& target, bool filled) {
  if (const int error = mount_small_tmpfs(dir)) return error;
  const fs::path file = dir / target.filename();
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  close(fd);
  if (filled) {
    if (const int error = fill_up(dir)) return error;
  }
  return mount(file.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0 ? 0 : errno;
}

// The small file systems a run's conditions ask for, each in a folder of
// its own below `root`.
struct SmallFileSystem {
  const char* folder;
  const char* file;
  bool filled;
};

std::vector<SmallFileSystem> small_file_systems(const RunConditions& conditions) {
  std::vector<SmallFileSystem> wanted;
  if (conditions.echo_log_on_full_file_system) wanted.push_back({"full-echo", "echo.out", true});
  if (conditions.echo_log_on_small_file_system) wanted.push_back({"small-echo", "echo.out", false});
  if (conditions.main_f_on_full_file_system) wanted.push_back({"full-main", "main.f", true});
  return wanted;
}

// The working directory `work` on a full file system, its files bound from
// the directory underneath, kept in sight at `underneath`; the process then
// works in the new folder. What the driver writes to its files lands in the
// real ones, so nothing needs copying out.
int put_folder_on_a_full_file_system(const fs::path& work, const fs::path& underneath) {
  if (mount(work.c_str(), underneath.c_str(), nullptr, MS_BIND, nullptr) != 0) return errno;
  if (const int error = mount_small_tmpfs(work)) return error;
  if (const int error = fill_up(work)) return error;
  for (const char* name : {"vasko.in", "echo.out", "main.f"}) {
    if (const int error = bind_file(underneath / name, work / name)) return error;
  }
  return chdir(work.c_str()) == 0 ? 0 : errno;
}

// Every file system the run's conditions ask for, in a mount namespace of
// the driver's own.
int mount_file_systems(const std::vector<SmallFileSystem>& wanted, const RunConditions& conditions,
                       const fs::path& root, const fs::path& work, const fs::path& underneath) {
  if (wanted.empty() && !conditions.folder_on_full_file_system) return 0;
  if (!enter_mount_namespace()) return errno;
  // Nothing mounted here may show in the test's own namespace.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
  for (const SmallFileSystem& f : wanted) {
    if (const int error = bind_file_of_a_small_file_system(root / f.folder, work / f.file, f.filled)) return error;
  }
  if (conditions.folder_on_full_file_system) return put_folder_on_a_full_file_system(work, underneath);
  return 0;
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

DriverRun DriverSandbox::run(const std::string& console_input) const { return run(console_input, {}); }

DriverRun DriverSandbox::run(const std::string& console_input, const RunConditions& conditions) const {
  const fs::path input = conditions.console_file.empty() ? root_ / "console.in" : conditions.console_file;
  const fs::path output = root_ / "console.out";
  const fs::path errors = root_ / "console.err";
  const bool reader_leaves = !conditions.reader_leaves_after.empty();
  const bool input_stays_open = reader_leaves || conditions.while_running;
  if (!input_stays_open && conditions.console_file.empty()) write_file(input, console_input);
  int input_pipe[2] = {-1, -1};
  int output_pipe[2] = {-1, -1};
  if (input_stays_open && pipe2(input_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (reader_leaves && pipe2(output_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string exe = (root_ / "bin" / "vasko").string();
  const std::string work = work_dir().string();
  std::vector<std::string> arguments = {"vasko"};
  arguments.insert(arguments.end(), conditions.arguments.begin(), conditions.arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::vector<SmallFileSystem> small = small_file_systems(conditions);
  for (const SmallFileSystem& f : small) {
    fs::create_directories(root_ / f.folder);
    write_file(work_dir() / f.file, "");  // where the small file system's file is bound
  }
  const fs::path underneath = root_ / "work-underneath";
  if (conditions.folder_on_full_file_system) {
    fs::create_directories(underneath);
    for (const char* name : {"vasko.in", "echo.out", "main.f"}) {
      if (!fs::exists(work_dir() / name)) write_file(work_dir() / name, "");
    }
  }
  const auto deadline = Clock::now() + std::chrono::seconds(conditions.timeout_seconds);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // The driver starts with the default SIGPIPE whatever the test does.
    signal(SIGPIPE, SIG_DFL);
    // Under AddressSanitizer freed memory waits in a quarantine of up to
    // 256 MiB before it is reused, which a run whose memory is measured
    // would count as its own; a small one keeps use-after-free reports for
    // what was freed last.
    if (conditions.memory_limit_kib > 0) {
      const char* options = getenv("ASAN_OPTIONS");
      const std::string small_quarantine =
          (options != nullptr && *options != '\0' ? std::string(options) + ":" : std::string()) +
          "quarantine_size_mb=4";
      setenv("ASAN_OPTIONS", small_quarantine.c_str(), 1);
    }
    const int in = input_stays_open ? input_pipe[0] : open(input.c_str(), O_RDONLY | O_CLOEXEC);
    const int out =
        reader_leaves ? output_pipe[1] : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(work.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (const int error = mount_file_systems(small, conditions, root_, work_dir(), underneath)) {
      const std::string report = std::string("sandbox: no small file system: ") + std::strerror(error) + "\n";
      write_all(2, report);
      _exit(127);
    }
    if (conditions.close_stdin) close(0);
    if (conditions.close_stdout) close(1);
    if (conditions.close_stderr) close(2);
    if (small.empty()) {
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    // The small file systems vanish with this process's mount namespace:
    // the driver runs as its child, and what it left in them is copied out
    // beside the sandbox's root before this process ends as the driver did.
    const pid_t driver = fork();
    if (driver == 0) {
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    int driver_status = 0;
    while (waitpid(driver, &driver_status, 0) < 0 && errno == EINTR) {
    }
    for (const SmallFileSystem& f : small) {
      std::error_code ignored;
      fs::copy_file(work_dir() / f.file, root_ / (std::string(f.folder) + ".left"),
                    fs::copy_options::overwrite_existing, ignored);
    }
    if (WIFSIGNALED(driver_status)) {
      signal(WTERMSIG(driver_status), SIG_DFL);
      raise(WTERMSIG(driver_status));
    }
    _exit(WIFEXITED(driver_status) ? WEXITSTATUS(driver_status) : 127);
  }
  DriverRun run;
  if (input_stays_open) {
    close(input_pipe[0]);
    write_all(input_pipe[1], console_input);
    if (reader_leaves) {
      close(output_pipe[1]);
      run.console = read_until(output_pipe[0], conditions.reader_leaves_after, deadline);
      close(output_pipe[0]);
    }
    if (conditions.while_running) conditions.while_running(child);
    write_all(input_pipe[1], conditions.later_input);
    close(input_pipe[1]);
  }
  // A driver that waits forever is a failure, not a hung test suite.
  wait_for(child, conditions, deadline, run);
  if (!reader_leaves) run.console = read_file(output);
  run.errors = read_file(errors);
  run.main_f = read_file(work_dir() / "main.f");
  run.echo = read_file(work_dir() / "echo.out");
  // What the driver left on a small file system of its own.
  for (const SmallFileSystem& f : small) {
    const fs::path left = root_ / (std::string(f.folder) + ".left");
    if (!fs::exists(left)) continue;
    (std::string(f.file) == "echo.out" ? run.echo : run.main_f) = read_file(left);
  }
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

long startup_peak_kib() {
  static const long peak = [] {
    DriverSandbox sandbox;
    return sandbox.run("", {.arguments = {"--version"}}).peak_memory_kib;
  }();
  return peak;
}

long memory_bound_kib() { return startup_peak_kib() + 28 * 1024; }

long memory_limit_kib() { return startup_peak_kib() + 60 * 1024; }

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

// Started with an argument vector, so that no path is ever parsed by a
// shell.
bool fortran_syntax_ok(const fs::path& file, std::string& diagnostics) {
  const fs::path log = file.parent_path() / "gfortran.log";
  std::vector<std::string> arguments = {"gfortran", "-fsyntax-only", "-ffixed-form", "-std=legacy",
                                        file.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int error = posix_spawnp(&child, "gfortran", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    diagnostics = std::string("cannot start gfortran: ") + std::strerror(error);
    return false;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  diagnostics = read_file(log);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Only regular files: an output linked to a device (/dev/full) reads as "".
std::string read_file(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return "";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string make_catalog(const std::vector<CatalogLine>& lines) {
  std::string text;
  for (const auto& line : lines) text += catalog_line(line.number, line.variant, line.text);
  text += "1000 (last message, never shown)\n9999\n";
  return text;
}

std::string numbered_catalog() {
  std::vector<CatalogLine> lines;
  for (int n = 1; n <= 999; ++n) lines.push_back({n, ' ', "MSG " + std::to_string(n)});
  return make_catalog(lines);
}

}  // namespace vasko::testing
