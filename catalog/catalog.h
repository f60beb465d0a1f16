#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "run/catalog_data.h"

namespace vasko {

/// Reads a catalog in the numbered-line format up to its 9999 terminator (or
/// its 20000th line), each line to its first 80 columns, and builds the
/// index. `name` is used in error reports. Throws RunError on a missing
/// terminator, a number field that is not an integer, or binary bytes.
/// Writes nothing.
Catalog load_catalog(std::istream& in, const std::string& name);

/// Opens and loads the catalog file; throws RunError naming the file when it
/// cannot be opened, is not a regular file, or cannot be read.
Catalog load_catalog_file(const std::filesystem::path& path);

}  // namespace vasko
