// The run's files at the system-call level: the buffered outputs and what a
// failure or a signal leaves in them, the scratch that leaves memory, the
// start that keeps the last session, the folder lock and the replay script.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "run/output_file.h"
#include "run/run_error.h"
#include "tests/unit/test_state.h"
#include "run/scratch_file.h"
#include "run/script_file.h"
#include "run/session_files.h"
#include "run/signal_exit.h"
#include "run/write_behind.h"

namespace vasko::unit {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the text has been handed to the file
// before the caller's next step opens it. Binary mode stores carriage returns and newlines exactly
// as given.
void write_all(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Gives each test a directory of its own and deletes it with its contents when the test ends. The
// forked children below leave through `_Exit` or a signal, which skip destructors, so a child's
// copy of this object does not delete the files its parent is about to read.
class Folder {
 public:
  Folder() {
    std::string dir = (fs::temp_directory_path() / "vasko-files-XXXXXX").string();
    // `mkdtemp` replaces the X's in place, so it needs a writable string, and `dir` holds the real
    // name only after the call.
    if (::mkdtemp(dir.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = dir;
  }
  ~Folder() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing, which
    // from a destructor would end the test program.
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Creates or empties the file and wraps its descriptor. Only the last part of the path goes along
// as the name used in error reports. The buffer size decides when bytes reach the disk: a tiny one
// forces early writes, a large one holds everything back until something flushes.
std::unique_ptr<OutputFile> open_output(const fs::path& path, std::size_t buffer = 64) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("open");
  return std::make_unique<OutputFile>(fd, path.filename().string(), buffer);
}

// ---- Buffered outputs ------------------------------------------------------

TEST(OutputFile, KeepsLinesInItsBufferUntilFlushedOrFull) {
  Folder folder;
  auto out = open_output(folder / "out", 16);
  out->write_line("abc");
  EXPECT_EQ(read_file(folder / "out"), "");
  // The size counts what was accepted, not what is on disk: "abc" and its newline make 4 while the
  // file is still empty.
  EXPECT_EQ(out->size(), 4u);
  out->write_line("a line longer than the buffer");
  out->write_line("x");
  out->flush();
  EXPECT_EQ(read_file(folder / "out"), "abc\na line longer than the buffer\nx\n");
  // 4 bytes for "abc", 30 for the long line and 2 for "x", newlines included.
  EXPECT_EQ(out->size(), 36u);
}

TEST(OutputFile, TruncatesBufferedAndWrittenBytes) {
  Folder folder;
  auto out = open_output(folder / "out", 8);
  out->write_line("one");
  out->write_line("two");
  out->write_line("three");  // the buffer overflowed: part is on disk
  // "one" and "two" fill the first 8 of 14 bytes, so the cut drops just "three", wherever its
  // bytes are at that moment: on disk, in the buffer or split between both.
  out->truncate(8);
  out->write_line("four");
  out->flush();
  EXPECT_EQ(read_file(folder / "out"), "one\ntwo\nfour\n");
  // Everything is on disk now, 13 bytes. After the cut to 4 the next line must land at offset 4;
  // writing on at 13 would leave a gap of zero bytes.
  out->truncate(4);
  out->write_line("2");
  out->flush();
  EXPECT_EQ(read_file(folder / "out"), "one\n2\n");
}

TEST(OutputFile, ReportsAFullDeviceWithItsReasonAndThenStaysSilent) {
  // Linux's `/dev/full` accepts an open but fails each write with ENOSPC, so the error appears
  // when the buffer is flushed, not at `write_line`.
  auto out = std::make_unique<OutputFile>(::open("/dev/full", O_WRONLY), "echo.out");
  out->write_line("answer");
  EXPECT_EQ(run_error_of([&] { out->flush(); }), "vasko: cannot write echo.out: No space left on device");
  out->write_line("more");
  // An empty string means that no RunError came out: the failure is reported once, and later lines
  // and flushes on the same file raise nothing.
  EXPECT_EQ(run_error_of([&] { out->flush(); }), "");
}

// A file-size limit stands in for a file system that fills up in the middle
// of a line: the write that fails must not leave the line's first part.
TEST(OutputFile, AFailedWriteLeavesTheFileAtItsLastCompleteLine) {
  Folder folder;
  const fs::path path = folder / "echo.out";
  const pid_t child = ::fork();
  // The limit and the signal setting stay in the child, so the test program keeps its own. With
  // SIGXFSZ ignored, a write past the limit fails with EFBIG; by default the signal would kill the
  // child before it could raise a RunError.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{.rlim_cur = 1000, .rlim_max = RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    auto out = open_output(path, 4096);
    try {
      // 100 lines of 65 bytes make 6500, more than the 4096-byte buffer, so a write meets the
      // 1000-byte limit in mid-line.
      for (int i = 0; i < 100; ++i) out->write_line(std::string(64, 'a' + i % 26));
      out->flush();
    } catch (const RunError&) {
      // The child's outcome travels in its exit status, since a failed expectation there would not
      // be counted by the parent: 3 for a reported error, 0 for none.
      std::_Exit(3);
    }
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  const std::string text = read_file(path);
  // 15 lines end at byte 975 and a sixteenth would end at 1040, so the 25 bytes of it that fit
  // must be gone again.
  EXPECT_EQ(text.size(), 15u * 65u) << "15 whole lines fit in 1000 bytes";
  EXPECT_EQ(text.back(), '\n');
}

TEST(OutputFile, ASignalWritesThePendingCompleteLinesBeforeItEndsTheProcess) {
  Folder folder;
  const fs::path path = folder / "echo.out";
  const pid_t child = ::fork();
  if (child == 0) {
    // The 20 lines come to 190 bytes, far below the 65536 of the buffer, so what the parent finds
    // in the file was put there by the signal handling.
    auto out = open_output(path, 1 << 16);
    // Declared after the log it refers to, so it is destroyed first and does not outlast it.
    const LogSavedOnSignal saved(*out);
    for (int i = 0; i < 20; ++i) out->write_line("answer " + std::to_string(i));
    out->write("an answer half");  // not yet a line: it must not reach the file
    ::raise(SIGTERM);
    // Reached only if the signal fails to end the process; the parent would then see a normal exit
    // and fail its check.
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The process must die of the signal itself, not exit with a code after saving, so that whoever
  // waits for it sees the true cause.
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  std::string expected;
  for (int i = 0; i < 20; ++i) expected += "answer " + std::to_string(i) + "\n";
  EXPECT_EQ(read_file(path), expected);
}

// Blocks to two files in turn, one filled from its start and one from its
// end: each lands where it was sent, and the last one handed over is
// written before the writer ends.
TEST(WriteBehind, WritesEveryBlockInTheOrderHandedOver) {
  Folder folder;
  const int forwards = ::open((folder / "forwards").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int backwards = ::open((folder / "backwards").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) texts.push_back(std::string(1000, static_cast<char>('a' + i % 26)));
  // The jobs and their texts stand outside the writer's scope and are sized before the first
  // hand-over: each job points into a text, and its result is read after the writer is gone.
  std::vector<WriteBehind::Job> jobs(texts.size());
  {
    // The inner scope ends the writer before the files are compared. Only the first job is waited
    // for by name, so the blocks still pending must be written by the destructor.
    WriteBehind writer;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      WriteBehind::Job& job = jobs[i];
      job.fd = i % 2 == 0 ? forwards : backwards;
      job.data = texts[i].data();
      job.size = texts[i].size();
      // Even blocks go up from 0: block 4 lands at 2000. Odd ones come down from the end: block 1
      // lands at 19000 and block 39 at 0. Each file gets 20 blocks and no gaps.
      job.offset = static_cast<off_t>((i % 2 == 0 ? i / 2 : texts.size() / 2 - 1 - i / 2) * 1000);
      writer.hand_over(job);
    }
    writer.wait(jobs[0]);
    EXPECT_TRUE(jobs[0].finished());
    EXPECT_EQ(jobs[0].written, 1000u);
  }
  std::string expected_forwards;
  std::string expected_backwards;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_TRUE(jobs[i].finished()) << i;
    EXPECT_EQ(jobs[i].error, 0) << i;
    if (i % 2 == 0) {
      expected_forwards += texts[i];
    } else {
      // The second file was filled from its end, so each later block stands before the earlier
      // ones.
      expected_backwards.insert(0, texts[i]);
    }
  }
  ::close(forwards);
  ::close(backwards);
  EXPECT_EQ(read_file(folder / "forwards"), expected_forwards);
  EXPECT_EQ(read_file(folder / "backwards"), expected_backwards);
}

// ---- Scratch ---------------------------------------------------------------

TEST(ScratchFile, PadsEveryLineAndKeepsTheOrderAcrossTheSpillToDisk) {
  Folder folder;
  struct Limits {
    std::size_t memory, block;
  };
  // All in memory; nine lines in memory and the rest through a block of
  // nine; and nine lines in memory and the rest through a block of three
  // (each last block still in memory at the end).
  for (const Limits limits : {Limits{1 << 20, 1 << 20}, Limits{100, 100}, Limits{100, 33}}) {
    // A line takes 11 bytes with its newline, so 100 bytes hold nine lines and 33 hold three. Of
    // the 41 lines past the first nine, the last five or two stay in an unfinished block.
    ScratchFile scratch("main-program scratch file", folder.path(), 10, limits.memory, limits.block);
    std::string expected;
    for (int i = 0; i < 50; ++i) {
      const std::string line = i % 7 == 0 ? "a line wider than ten" : "line " + std::to_string(i);
      // Every fifth line in two pieces, cut or padded as one.
      if (i % 5 == 0) {
        scratch.write_line({"in ", line});
      } else {
        scratch.write_line(line);
      }
      std::string padded = ((i % 5 == 0 ? "in " : "") + line).substr(0, 10);
      padded.resize(10, ' ');
      expected += padded + "\n";
    }
    const std::string limit = std::to_string(limits.memory) + "/" + std::to_string(limits.block);
    // Reading the contents must not use them up, because the same lines are appended to the
    // program next.
    EXPECT_EQ(scratch.contents(), expected) << "limits " << limit;
    // The 32-byte buffer is much smaller than the 550 bytes of scratch, so the append also runs
    // through the output's own overflow.
    auto out = open_output(folder / "main.f", 32);
    out->write_line("head");
    scratch.append_to(*out);
    out->write_line("tail");
    out->flush();
    EXPECT_EQ(read_file(folder / "main.f"), "head\n" + expected + "tail\n") << "limits " << limit;
    // Appending hands the lines over and leaves the scratch empty.
    EXPECT_EQ(scratch.contents(), "");
  }
}

TEST(ScratchFile, LeavesNoFileInTheFolder) {
  Folder folder;
  {
    // A line is 80 bytes here, so 100 bytes hold one and ten lines must spill. The folder is
    // checked while the scratch is alive, so the spill file may have no visible name even then.
    ScratchFile scratch("subprogram scratch file", folder.path(), 79, 100, 100);
    for (int i = 0; i < 10; ++i) scratch.write_line("x");
    EXPECT_TRUE(fs::is_empty(folder.path()));
  }
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(ScratchFile, FlushesTheLogBeforeItTakesDiskSpace) {
  Folder folder;
  auto log = open_output(folder / "echo.out", 1 << 16);
  // Two lines stay in memory, the next two fill the block.
  ScratchFile scratch("main-program scratch file", folder.path(), 79, 200, 200, log.get());
  // The log's own buffer is far too large to overflow here, so its line reaches the disk only when
  // the scratch flushes it.
  log->write_line("an accepted answer");
  for (const char* line : {"a", "b", "c", "d"}) scratch.write_line(line);
  EXPECT_EQ(read_file(folder / "echo.out"), "");
  // "e" finds the block full with "c" and "d". "e" and "f" then fill it again, and "g" sends it
  // out.
  scratch.write_line("e");  // the block goes to disk
  EXPECT_EQ(read_file(folder / "echo.out"), "an accepted answer\n");
  log->write_line("a second answer");
  scratch.write_line("f");
  scratch.write_line("g");  // and again
  EXPECT_EQ(read_file(folder / "echo.out"), "an accepted answer\na second answer\n");
}

// A block that cannot be written (it is written while the next one fills)
// ends the run with the scratch's own report, at the latest when the
// scratch joins the program; the log's bytes before it are on disk.
TEST(ScratchFile, ReportsABlockThatCannotBeWritten) {
  Folder folder;
  const fs::path path = folder / "echo.out";
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The log stays far below the limit; the scratch's file reaches it.
    rlimit limit{.rlim_cur = 4000, .rlim_max = RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    auto log = open_output(path, 1 << 16);
    // A block is ten lines of 80 bytes, so five blocks use up the 4000 bytes while 200 lines would
    // need many more. The log reaches only 2090 bytes even if the loop runs to its end.
    ScratchFile scratch("main-program scratch file", folder.path(), 79, 800, 800, log.get());
    // The large buffer keeps the program's bytes off the disk, so the limit is met by the scratch
    // and not by this file.
    auto out = open_output(folder / "main.f", 1 << 16);
    std::string report;
    try {
      for (int i = 0; i < 200 && report.empty(); ++i) {
        log->write_line("answer " + std::to_string(i));
        report = run_error_of([&] { scratch.write_line("line " + std::to_string(i)); });
      }
      // A failed write can surface later than the line that caused it, so if the loop saw no
      // report, joining the program must give it.
      if (report.empty()) report = run_error_of([&] { scratch.append_to(*out); });
      log->flush();
    } catch (const RunError&) {
      std::_Exit(4);
    }
    // 3 is the expected report, 5 a different or absent one, and 4 above a failure of the log
    // itself.
    std::_Exit(report == "vasko: cannot write the main-program scratch file: File too large" ? 3 : 5);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  const std::string log = read_file(path);
  EXPECT_GT(log.size(), 0u);
  EXPECT_EQ(log.back(), '\n');
}

// ---- The start of a run ------------------------------------------------------

struct StartCase {
  const char* name;
  const char* echo_before;     // nullptr: no echo.out
  const char* main_f_before;   // nullptr: no main.f
  const char* echo_backup;     // expected echo.out~ (nullptr: none)
  const char* main_f_backup;   // expected main.f~ (nullptr: none)
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class SessionStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(SessionStart, KeepsTheLastSessionThatHeldAnAnswer) {
  const StartCase& c = GetParam();
  Folder folder;
  // Both older backups exist in each case, so a backup expected to be missing was removed by the
  // start and not simply never there.
  write_all(folder / "echo.out~", "older session\n");
  write_all(folder / "main.f~", "older program\n");
  if (c.echo_before) write_all(folder / "echo.out", c.echo_before);
  if (c.main_f_before) write_all(folder / "main.f", c.main_f_before);
  SessionFiles files = create_session_files(folder.path());
  files.echo_log->write_line("new");
  files.echo_log->finish();
  EXPECT_EQ(read_file(folder / "echo.out"), "new\n");
  EXPECT_EQ(read_file(folder / "main.f"), "");
  // A missing file gets its own text, so it cannot be mistaken for an empty one.
  const auto backup = [&](const char* name) -> std::string {
    return fs::exists(folder / name) ? read_file(folder / name) : "<none>";
  };
  EXPECT_EQ(backup("echo.out~"), c.echo_backup ? c.echo_backup : "<none>");
  EXPECT_EQ(backup("main.f~"), c.main_f_backup ? c.main_f_backup : "<none>");
}

// The log decides for both files. With bytes in `echo.out`, the pair becomes the backup, and a
// missing `main.f` takes `main.f~` away so that the backups don't mix two sessions. With no log or
// an empty one, both backups stay, even if `main.f` held a banner.
INSTANTIATE_TEST_SUITE_P(
    Backups, SessionStart,
    ::testing::Values(
        StartCase{"AFirstRunKeepsTheOlderBackup", nullptr, nullptr, "older session\n", "older program\n"},
        StartCase{"ASessionBecomesTheBackup", "y  \n0  \n", "C program\n", "y  \n0  \n", "C program\n"},
        StartCase{"AnEmptyLogIsSimplyReplaced", "", "C banner\n", "older session\n", "older program\n"},
        StartCase{"ASessionWithoutProgramTakesTheOldProgramBackupAway", "y  \n", nullptr, "y  \n", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionStartFailure, LeavesBothFilesAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(const Folder&)> plant;
    const char* report_part;
  };
  const Case cases[] = {
      {"main.f is a folder", [](const Folder& f) { fs::create_directory(f / "main.f"); }, "main.f: Is a directory"},
      {"echo.out is a link",
       [](const Folder& f) { fs::create_symlink(f / "elsewhere", f / "echo.out"); },
       "echo.out: it is a symbolic link"},
      {"main.f is a link", [](const Folder& f) { fs::create_symlink(f / "elsewhere", f / "main.f"); },
       "main.f: it is a symbolic link"},
  };
  for (const Case& c : cases) {
    Folder folder;
    write_all(folder / "elsewhere", "someone else's file\n");
    write_all(folder / "echo.out~", "older session\n");
    // Runs after "elsewhere" exists, because the links point to it, and before the ordinary files,
    // which fill only the places it left free.
    c.plant(folder);
    // `symlink_status` looks at the link itself, so a planted link counts as present and nothing
    // is written through it.
    if (!fs::exists(fs::symlink_status(folder / "echo.out"))) write_all(folder / "echo.out", "y  \n1  \n");
    if (!fs::exists(fs::symlink_status(folder / "main.f"))) write_all(folder / "main.f", "C the last program\n");
    const std::string report = run_error_of([&] { (void)create_session_files(folder.path()); });
    EXPECT_NE(report.find(c.report_part), std::string::npos) << c.name << ": " << report;
    // Opening a link with truncation would have emptied its target, so this file shows whether the
    // start followed one.
    EXPECT_EQ(read_file(folder / "elsewhere"), "someone else's file\n") << c.name;
    EXPECT_EQ(read_file(folder / "echo.out~"), "older session\n") << c.name;
    if (!fs::is_symlink(folder / "echo.out")) {
      EXPECT_EQ(read_file(folder / "echo.out"), "y  \n1  \n") << c.name;
    }
    if (fs::is_regular_file(fs::symlink_status(folder / "main.f"))) {
      EXPECT_EQ(read_file(folder / "main.f"), "C the last program\n") << c.name;
    }
    // No `main.f~` was planted, so one found here would mean that the failed start had already
    // begun moving files.
    EXPECT_FALSE(fs::exists(folder / "main.f~")) << c.name;
  }
}

TEST(FolderLock, ASecondRunInTheSameFolderIsRefused) {
  Folder folder;
  const FolderLock first(folder.path());
  // flock locks belong to the open file: a second process sees the first's.
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      // The child inherited the first lock's descriptor, but this opens the folder anew, and a
      // separate open file conflicts with the lock the parent still holds. Exit code 0 would mean
      // that both locks were granted.
      const FolderLock second(folder.path());
    } catch (const RunError& error) {
      std::_Exit(std::string(error.what()).find("another run of vasko is working in") != std::string::npos ? 3 : 4);
    }
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  // Checked while the first lock is still held: locking adds no file to the user's folder.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

// ---- The replay script -------------------------------------------------------

TEST(ScriptFile, ReadsLinesToTheirWidth) {
  Folder folder;
  // A carriage return is dropped only right before the newline: "mnop" fits its width of 4, but in
  // "qrst" the return and the "x" after it belong to the line and lie beyond. Blanks past the
  // width, as after "kl", don't count as lost text. The last line needs no newline.
  write_all(folder / "vasko.in", "ab\ncdefgh\nij\r\nkl   \nmnop\r\nqrst\rx\nlast");
  ScriptFile script(folder / "vasko.in", nullptr);
  ASSERT_EQ(script.state(), ScriptFile::State::kReady);
  struct Expected {
    std::string text;
    bool beyond;
  };
  const Expected expected[] = {{"ab  ", false},   {"cdef", true},  {"ij  ", false}, {"kl  ", false},
                               {"mnop", false},   {"qrst", true},  {"last", false}};
  FixedWidthLine line;
  for (const Expected& e : expected) {
    ASSERT_TRUE(script.read_line(4, line));
    EXPECT_EQ(line.text, e.text);
    // `typed` is the length up to the last nonblank within the width: 2 for "ab", 4 for the cut
    // "cdef".
    EXPECT_EQ(line.typed, e.text.find_last_not_of(' ') + 1) << e.text;
    EXPECT_EQ(line.nonblank_beyond_width, e.beyond) << e.text;
  }
  EXPECT_FALSE(script.read_line(4, line));
  // At the end of the script the line is blanked to the full width, so no text of the last read
  // remains in it.
  EXPECT_EQ(line.text, "    ");
  // The last line without a newline counts; the read that found the end does not.
  EXPECT_EQ(script.lines_read(), 7u);
}

// One line read into again and again, at one width and at others: each
// read leaves exactly the new line, padded, whatever the one before held.
TEST(ScriptFile, ALineReadIntoAgainHoldsOnlyTheNewLine) {
  Folder folder;
  write_all(folder / "vasko.in", "abcdefgh\nx\n  y\nlong line here\nz\r\n\n12345");
  ScriptFile script(folder / "vasko.in", nullptr);
  struct Expected {
    std::size_t width;
    std::string text;
  };
  // The order matters: "x" follows a full line and must blank seven old characters, and the width
  // then shrinks to 6, grows to 10 and shrinks to 3.
  const Expected expected[] = {{8, "abcdefgh"}, {8, "x       "}, {8, "  y     "}, {6, "long l"},
                               {10, "z         "}, {10, "          "}, {3, "123"}};
  FixedWidthLine line;
  for (const Expected& e : expected) {
    ASSERT_TRUE(script.read_line(e.width, line));
    EXPECT_EQ(line.text, e.text);
    // For the all-blank line the search returns `npos`, and adding 1 wraps it to 0, the count
    // wanted for a line with nothing typed.
    EXPECT_EQ(line.typed, e.text.find_last_not_of(' ') + 1) << e.text;
  }
  EXPECT_FALSE(script.read_line(3, line));
  EXPECT_EQ(line.text, "   ");
}

TEST(ScriptFile, ALineOfManyMegabytesCostsNoMemory) {
  Folder folder;
  {
    // The inner scope closes the stream, so the whole line is in the file before the script opens
    // it.
    std::ofstream out(folder / "vasko.in", std::ios::binary);
    out << "12" << std::string(50 << 20, ' ') << "\nnext\n";
  }
  ScriptFile script(folder / "vasko.in", nullptr);
  FixedWidthLine line;
  ASSERT_TRUE(script.read_line(3, line));
  EXPECT_EQ(line.text, "12 ");
  // The 50 MiB past the width are all blank, so nothing typed is lost. The next read must still
  // start behind them, at "next".
  EXPECT_FALSE(line.nonblank_beyond_width);
  ASSERT_TRUE(script.read_line(3, line));
  EXPECT_EQ(line.text, "nex");
}

TEST(ScriptFile, TellsWhatItCannotUse) {
  Folder folder;
  // A script that can't be used is told by its state, not by an exception, and the reason is the
  // system's own error text.
  EXPECT_EQ(ScriptFile(folder / "vasko.in", nullptr).state(), ScriptFile::State::kCannotOpen);
  EXPECT_EQ(ScriptFile(folder / "vasko.in", nullptr).problem(), "No such file or directory");
  // A device that never ends and a folder can both be opened for reading, so a successful open is
  // not enough: the kind of file must be checked.
  EXPECT_EQ(ScriptFile("/dev/zero", nullptr).state(), ScriptFile::State::kNotAFileOrPipe);
  EXPECT_EQ(ScriptFile(folder.path(), nullptr).state(), ScriptFile::State::kNotAFileOrPipe);
}

TEST(ScriptFile, APipeWaitsForItsWriterAndSaysSoFirst) {
  Folder folder;
  const fs::path fifo = folder / "vasko.in";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int waits = 0;
  ScriptFile script(fifo, [&waits] { ++waits; });
  // Construction returns although no writer has the pipe open, which leaves the caller free to act
  // before the wait that blocks.
  ASSERT_EQ(script.state(), ScriptFile::State::kAwaitingWriter);
  std::thread writer([&fifo] {
    // The pause lets the main thread normally reach its wait before the writer arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The stream closes at the end of the statement, and that close is what the reader later sees
    // as the end of the script.
    std::ofstream(fifo) << "1\n2\n";
  });
  script.wait_for_writer();
  FixedWidthLine line;
  ASSERT_TRUE(script.read_line(1, line));
  EXPECT_EQ(line.text, "1");
  ASSERT_TRUE(script.read_line(1, line));
  EXPECT_EQ(line.text, "2");
  EXPECT_FALSE(script.read_line(1, line));
  // Joined before `fifo` and the folder go away, since the thread refers to the path, and
  // destroying a thread still joinable would terminate the program.
  writer.join();
  // A lower bound, because the number of reads depends on how the bytes arrive through the pipe.
  EXPECT_GE(waits, 2) << "before the open that waits and before every read of the pipe";
}

}  // namespace
}  // namespace vasko::unit
