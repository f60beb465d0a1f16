// The production folders form layers, each including only the folders below
// it: run < writer < catalog < dialogue < sections < generators < app. A
// generator's folder includes no other generator's folder. This test reads
// the #include "..." lines of every production source and names each one
// that breaks the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#ifndef VASKO_SOURCE_DIR
#error "VASKO_SOURCE_DIR must name the source tree"
#endif

namespace vasko::testing {
namespace {

namespace fs = std::filesystem;

// Top-level folders that hold no production code.
const std::vector<std::string> kNotProduction = {"tests", "bench", "data", "examples"};

// All folders below generators share level 5, so the number alone can't tell two generators apart.
// The equal-level test in layer_violations compares folder names for that case.
const std::map<std::string, int> kLayers = {
    {"run", 0},      {"writer", 1},     {"catalog", 2}, {"dialogue", 3},
    {"sections", 4}, {"generators", 5}, {"app", 6},
};

bool is_source(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// "generators/one_d" for anything below generators/one_d, else the first
// component; "" for a file at the top.
std::string folder_of(const fs::path& relative) {
  // The path must have at least one component, since std::next of an end iterator is undefined.
  // The include pattern ensures this by asking for one or more characters between the quotes.
  auto part = relative.begin();
  if (std::next(part) == relative.end()) return "";
  const std::string first = part->string();
  // With generators/one_d/tail.h, two steps from the first part reach the file name and the result
  // is "generators/one_d". With generators/x.h they reach the end, and the result is plain
  // "generators".
  if (first == "generators" && std::next(part, 2) != relative.end())
    return first + "/" + std::next(part)->string();
  return first;
}

int layer_of(const std::string& folder) {
  // Without a slash, find returns npos and substr keeps the whole name. So "generators/one_d" is
  // looked up as "generators" and gives 5, while "" and unlisted names give -1.
  const auto slash = folder.find('/');
  const auto found = kLayers.find(folder.substr(0, slash));
  return found == kLayers.end() ? -1 : found->second;
}

// Build trees (they hold CMakeCache.txt), hidden folders and the folders of
// kNotProduction are passed over.
bool skipped_folder(const fs::path& dir, const fs::path& root) {
  const std::string name = dir.filename().string();
  if (name.starts_with(".") || fs::exists(dir / "CMakeCache.txt")) return true;
  // The list applies directly below the root only, so a folder such as sections/data would still
  // be read. Paths are compared component by component, which means root must not end in a slash.
  return dir.parent_path() == root &&
         std::find(kNotProduction.begin(), kNotProduction.end(), name) != kNotProduction.end();
}

// One line per include that breaks the layering: "file:line: #include
// "path": reason"; also one per production file that stands in no layer.
std::vector<std::string> layer_violations(const fs::path& root) {
  // The anchor admits only blanks before the #, so a line commented out with // is not matched,
  // and neither are includes in angle brackets. The raw string needs its own delimiter because the
  // pattern itself contains a parenthesis followed by a quote.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory()) {
      // This must be called while the iterator still stands on the folder, because the next
      // increment is what would descend into it.
      if (skipped_folder(it->path(), root)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !is_source(it->path())) continue;
    const fs::path relative = it->path().lexically_relative(root);
    const std::string folder = folder_of(relative);
    const int layer = layer_of(folder);
    // A file at the top of the tree has the folder "" and ends here too. Its includes are not
    // read, as there is no layer to compare them with.
    if (layer < 0) {
      found.push_back(relative.generic_string() + ": a production file outside every layer folder");
      continue;
    }
    std::ifstream in(it->path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      // The match holds iterators into line, so its text has to be used before the next getline
      // overwrites the string.
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string target = folder_of(fs::path(match[1].str()));
      const int target_layer = layer_of(target);
      std::string reason;
      if (target_layer < 0) {
        reason = "unknown folder \"" + target + "\"";
      } else if (target_layer > layer) {
        // A lower target layer, or the same folder, leaves reason empty and passes. Equal layers
        // with different folders can only occur below generators, since each other level has a
        // single folder name.
        reason = "\"" + target + "\" is a higher layer than \"" + folder + "\"";
      } else if (target_layer == layer && target != folder) {
        reason = "another generator's folder";
      }
      if (!reason.empty()) {
        found.push_back(relative.generic_string() + ":" + std::to_string(number) + ": #include \"" +
                        match[1].str() + "\": " + reason);
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

TEST(IncludeLayers, ProductionCodeIncludesOnlyLowerLayers) {
  const std::vector<std::string> violations = layer_violations(VASKO_SOURCE_DIR);
  EXPECT_TRUE(violations.empty()) << joined(violations);
}

// A small tree with every kind of include, to show what the check reports.
class IncludeLayersFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed and the test name keep the trees of different tests apart, and whatever an earlier
    // run left under the same name is removed before use.
    root_ = fs::temp_directory_path() /
            ("vasko-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const std::string& relative, const std::string& text) const {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  fs::path root_;
};

TEST_F(IncludeLayersFixture, AcceptsLowerLayersTheSameFolderAndSystemHeaders) {
  write("run/run_state.h", "#include <string>\n");
  write("writer/writers.h", "#include \"run/run_state.h\"\n#include \"writer/fortran_format.h\"\n");
  write("generators/one_d/tail.cpp",
        "#include \"generators/one_d/tail.h\"\n#include \"sections/opening.h\"\n");
  write("app/main.cpp", "#include \"generators/zero_d/zero_d.h\"\n#include \"generators/one_d/tail.h\"\n");
  EXPECT_EQ(layer_violations(root_), std::vector<std::string>{});
}

// The expected list is in sorted order, not in the order of the writes. The line in
// run/run_state.h shows that blanks around the # are tolerated, and util/strings.cpp is reported
// although it includes nothing.
TEST_F(IncludeLayersFixture, NamesFileLineAndIncludeOfEveryBreach) {
  write("catalog/message_display.cpp",
        "#include \"catalog/message_display.h\"\n\n#include \"dialogue/prompts.h\"\n");
  write("run/run_state.h", "  #  include \"app/driver.h\"\n");
  write("generators/zero_d/zero_d.cpp", "#include \"generators/one_d/tail.h\"\n");
  write("sections/opening.cpp", "#include \"util/strings.h\"\n#include \"opening.h\"\n");
  write("util/strings.cpp", "int x;\n");
  EXPECT_EQ(
      layer_violations(root_),
      (std::vector<std::string>{
          "catalog/message_display.cpp:3: #include \"dialogue/prompts.h\": \"dialogue\" is a higher layer "
          "than "
          "\"catalog\"",
          "generators/zero_d/zero_d.cpp:1: #include \"generators/one_d/tail.h\": another generator's folder",
          "run/run_state.h:1: #include \"app/driver.h\": \"app\" is a higher layer than \"run\"",
          "sections/opening.cpp:1: #include \"util/strings.h\": unknown folder \"util\"",
          "sections/opening.cpp:2: #include \"opening.h\": unknown folder \"\"",
          "util/strings.cpp: a production file outside every layer folder",
      }));
}

// The build tree is recognised by its CMakeCache.txt alone, since its name is in no list. Each
// file written here would otherwise be reported.
TEST_F(IncludeLayersFixture, PassesOverTestsBenchDataExamplesAndBuildTrees) {
  for (const char* folder : {"tests", "bench", "data", "examples"}) {
    write(std::string(folder) + "/x.cpp", "#include \"app/driver.h\"\n");
  }
  write("build-sanitize/CMakeCache.txt", "");
  write("build-sanitize/CMakeFiles/CompilerIdCXX/CMakeCXXCompilerId.cpp", "#include \"app/x.h\"\n");
  write(".git/hooks/x.cpp", "#include \"app/x.h\"\n");
  EXPECT_EQ(layer_violations(root_), std::vector<std::string>{});
}

}  // namespace
}  // namespace vasko::testing
