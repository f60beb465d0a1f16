#pragma once

#include <filesystem>
#include <vector>

namespace vasko {

/// Where the fixed catalog "\VASKO.ITL\VASKO.SEQ" is looked for, in order:
/// beside the running executable, in the installed share directory, and at
/// the root of the file system.
std::vector<std::filesystem::path> default_catalog_paths();

}  // namespace vasko
