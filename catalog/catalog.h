#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "run/catalog_data.h"

namespace vasko {

// Reads a catalog in the numbered-line format up to its 9999 terminator.
// `name` is used in error reports. Throws RunError on a missing terminator or
// a number field that is not an integer.
Catalog load_catalog(std::istream& in, const std::string& name);

// Opens and loads the catalog file; throws RunError naming the file when it
// cannot be opened.
Catalog load_catalog_file(const std::filesystem::path& path);

}  // namespace vasko
