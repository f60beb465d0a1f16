// The console's questions: what is logged, what is shown, the replay script
// and its notices, and taking answers back by running a small dialogue
// again, as the driver does.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "run/console.h"
#include "run/output_file.h"
#include "run/run_error.h"
#include "tests/unit/test_state.h"

namespace vasko::unit {
namespace {

namespace fs = std::filesystem;

// A folder with echo.out, a console on string streams, and a dialogue of
// yes/no questions Q1..Qn, each preceded by a help text; a question takes
// only "y" or "n", and the answers taken are kept, as a generator keeps
// what it has written.
class ConsoleRun {
 public:
  explicit ConsoleRun(const std::string& typed, const std::string& script = "") : in_(typed) {
    std::string dir = (fs::temp_directory_path() / "vasko-console-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir_ = dir;
    if (!script.empty()) std::ofstream(dir_ / "vasko.in", std::ios::binary) << script;
    const int fd = ::open((dir_ / "echo.out").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    log_ = std::make_unique<OutputFile>(fd, "echo.out");
    console_ = std::make_unique<Console>(in_, out_, *log_, dir_);
  }
  ~ConsoleRun() {
    console_.reset();
    log_.reset();
    fs::remove_all(dir_);
  }

  // Runs the dialogue to its end, again after every "#<"; returns the
  // answers of the run that ended, or the error that ended it.
  std::string run(int questions, int pause_before = 0) {
    for (;;) {
      taken_.clear();
      try {
        for (int q = 1; q <= questions; ++q) ask(q, q == pause_before);
        console_->flush();
        return taken_;
      } catch (const TakeBack& back) {
        console_->rerun(back);
      } catch (const RunError& error) {
        console_->flush();
        return error.what();
      }
    }
  }

  std::string shown() const { return out_.str(); }
  std::string log() const { return read_file(dir_ / "echo.out"); }
  Console& console() { return *console_; }

 private:
  void ask(int q, bool pause) {
    console_->print("   HELP ", q, "\n");
    if (pause) console_->pause();
    console_->print("Q", q, "\n");
    for (;;) {
      const Answer& a = console_->read_answer(3, "Q");
      if (a.text[0] == 'y' || a.text[0] == 'n') {
        taken_ += a.text[0];
        console_->accept();
        return;
      }
      console_->refuse("refused\n");
    }
  }

  std::istringstream in_;
  std::ostringstream out_;
  fs::path dir_;
  std::unique_ptr<OutputFile> log_;
  std::unique_ptr<Console> console_;
  std::string taken_;
};

TEST(Console, LogsEveryLineReadAndShowsReplayedOnes) {
  ConsoleRun r("y\nx\n#\n", "n\ny\n");
  EXPECT_EQ(r.run(3), "yny");
  EXPECT_EQ(r.log(), "y  \nx  \nn  \ny  \n");
  EXPECT_EQ(r.shown(), "   HELP 1\nQ1\n   HELP 2\nQ2\nrefused\nn  \n   HELP 3\nQ3\ny  \n");
}

TEST(Console, TakingBackRunsTheDialogueAgainAndAsksTheQuestionAgain) {
  ConsoleRun r("y\nx\nn\n#<\ny\ny\n");
  EXPECT_EQ(r.run(3), "yyy");
  // The refused line of question 2 goes with its answer; the log is that
  // of the run typed without the slip.
  EXPECT_EQ(r.log(), "y  \ny  \ny  \n");
  EXPECT_EQ(r.shown(),
            "   HELP 1\nQ1\n   HELP 2\nQ2\nrefused\n   HELP 3\nQ3\n"
            "   HELP 2\nQ2\n   HELP 3\nQ3\n");
}

TEST(Console, TakesBackSeveralAnswersInARowDownToTheFirst) {
  ConsoleRun r("n\nn\n#<\n#<\n#<\ny\ny\ny\n");
  EXPECT_EQ(r.run(3), "yyy");
  EXPECT_EQ(r.log(), "y  \ny  \ny  \n");
  EXPECT_EQ(r.shown(),
            "   HELP 1\nQ1\n   HELP 2\nQ2\n   HELP 3\nQ3\n"  // "#<" at Q3
            "   HELP 2\nQ2\n"                                // "#<" at Q2 again
            "   HELP 1\nQ1\n"                                // "#<" at Q1: nothing before it
            "|---- Nothing to take back: this is the first question\n"
            "   HELP 2\nQ2\n   HELP 3\nQ3\n");
}

TEST(Console, TakesBackAtAPauseAndShowsThePauseAgain) {
  const std::string pause = std::string(70, ' ') + "[RETURN]\n";
  ConsoleRun r("n\n\nn\n#<\nx\ny\ny\n");
  // Q2 is preceded by a pause: its RETURN, then the answer n; "#<" at Q3
  // takes n back, and Q2's text is shown again with its pause, which waits
  // for a line again ("x" passes it).
  EXPECT_EQ(r.run(3, 2), "nyy");
  EXPECT_EQ(r.log(), "n  \ny  \ny  \n");
  EXPECT_EQ(r.shown(), "   HELP 1\nQ1\n   HELP 2\n" + pause + "Q2\n   HELP 3\nQ3\n   HELP 2\n" + pause +
                           "Q2\n   HELP 3\nQ3\n");
}

TEST(Console, ShowsTheHelpTextAgainWithoutLoggingAnything) {
  ConsoleRun r("y\n#?\ny\n");
  EXPECT_EQ(r.run(2), "yy");
  EXPECT_EQ(r.log(), "y  \ny  \n");
  EXPECT_EQ(r.shown(), "   HELP 1\nQ1\n   HELP 2\nQ2\n   HELP 2\nQ2\n");
}

TEST(Console, ShowsAgainATextLongerThanItsBufferButNotWhatItSaidInBetween) {
  // The help text is written out in part before the question; a line the
  // driver says between it and the question is not part of it.
  ConsoleRun r("n\n#?\ny\n#?\ny\n");
  const std::string small = "help\n";
  const std::string large = std::string(100000, 'h') + "\n";
  const std::string helps[] = {small, large, small};
  for (const std::string& help : helps) {
    r.console().print(help);
    r.console().say("|---- said");
    r.console().print("Q\n");
    r.console().read_answer(3, "Q");
    r.console().accept();
  }
  r.console().flush();
  EXPECT_EQ(r.log(), "n  \ny  \ny  \n");
  const std::string said = "|---- said\nQ\n";
  EXPECT_EQ(r.shown(), small + said + large + said + large + "Q\n" + small + said + small + "Q\n");
}

TEST(Console, AnAnswerFromTheScriptIsTakenBackAndTheScriptGoesOnWhereItStood) {
  const std::string pause = std::string(70, ' ') + "[RETURN]\n";
  // The script answers Q1 and Q2; at the pause before Q3 "#<" takes Q2
  // back; Q2 is asked again at the console, and "#" at Q3 goes on with the
  // script's third line.
  ConsoleRun r("#\n#<\ny\n\n#\n", "n\nn\ny\n");
  EXPECT_EQ(r.run(3, 3), "nyy");
  EXPECT_EQ(r.log(), "n  \ny  \ny  \n");
  EXPECT_EQ(r.shown(), "   HELP 1\nQ1\nn  \n   HELP 2\nQ2\nn  \n   HELP 3\n" + pause + "   HELP 2\nQ2\n   HELP 3\n" +
                           pause + "Q3\ny  \n");
}

TEST(Console, SaysWhatTheReplayDoes) {
  struct Case {
    const char* name;
    std::string typed;
    std::string script;  // "" for none
    std::string notice;
  };
  const Case cases[] = {
      {"no script", "#\ny\ny\n", "",
       "|---- vasko.in cannot be opened (No such file or directory); the answer is awaited at the console\n"},
      {"script ends", "#\ny\n", "y\n", "|---- vasko.in ended after 1 lines; the answers now come from the console\n"},
      {"hash line", "#\ny\n#\n", "#\ny\n",
       "|---- Line 1 of vasko.in hands the answers to the console; # goes on with line 2\n"},
  };
  for (const Case& c : cases) {
    ConsoleRun r(c.typed, c.script);
    EXPECT_EQ(r.run(2), "yy") << c.name;
    EXPECT_NE(r.shown().find(c.notice), std::string::npos) << c.name << "\n" << r.shown();
  }
}

TEST(Console, EndsTheRunAtTheEndOfTheConsoleInput) {
  ConsoleRun r("y\n");
  EXPECT_EQ(r.run(2), "vasko: end of input on standard input");
  EXPECT_EQ(r.log(), "y  \n");
}

}  // namespace
}  // namespace vasko::unit
