#pragma once

#include <string>

namespace vasko {

/// Readies the process's standard descriptors before any file is created:
/// each of 0, 1 and 2 that is closed is reopened on /dev/null, so that no
/// output file can take its number (a closed standard error simply stays
/// silent), and SIGPIPE is ignored, so that a console piped into a reader
/// that has gone away is a failed write rather than a killed run. Returns
/// the one-line report when standard input or standard output was closed
/// (the run cannot go on), "" otherwise.
std::string prepare_standard_descriptors();

}  // namespace vasko
