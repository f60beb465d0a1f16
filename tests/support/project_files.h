// The project's own files that end-to-end tests read: the worked examples
// and the message catalog. The including target defines VASKO_SOURCE_DIR.
#pragma once

#include <filesystem>

#ifndef VASKO_SOURCE_DIR
#error "VASKO_SOURCE_DIR must name the project root"
#endif

namespace vasko::testing {

inline const std::filesystem::path kExamplesDir = std::filesystem::path(VASKO_SOURCE_DIR) / "examples";
inline const std::filesystem::path kProjectCatalog =
    std::filesystem::path(VASKO_SOURCE_DIR) / "data" / "VASKO.SEQ";

}  // namespace vasko::testing
