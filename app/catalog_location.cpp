/*
 * Builds the candidate list from the target of /proc/self/exe; when that link cannot be read, the
 * path under the root alone remains, so the list is never empty.
 */
#include "app/catalog_location.h"

#include <system_error>

namespace vasko {

std::vector<std::filesystem::path> default_catalog_paths() {
  namespace fs = std::filesystem;
  const fs::path relative = fs::path("VASKO.ITL") / "VASKO.SEQ";
  std::vector<fs::path> paths;
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path dir = exe.parent_path();
    paths.push_back(dir / relative);
    // Folds the ".." as text: /opt/bin gives /opt/share/vasko/VASKO.ITL/VASKO.SEQ.
    paths.push_back((dir / ".." / "share" / "vasko" / relative).lexically_normal());
  }
  paths.push_back(fs::path("/") / relative);
  return paths;
}

}  // namespace vasko
