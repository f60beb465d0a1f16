// Layouts of the files the driver reads and writes, for the end-to-end tests
// and the fuzz harness alike. Header-only and free of GoogleTest, so that the
// fuzz target can use it.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace vasko::testing {

/// Widths of the answer fields: every echo.out line is exactly one of them.
inline constexpr std::size_t kYesNoWidth = 3;
inline constexpr std::size_t kUnknownNameWidth = 4;
inline constexpr std::size_t kFunctionNameWidth = 6;
inline constexpr std::size_t kParameterNameWidth = 7;
inline constexpr std::size_t kTitleWidth = 40;
inline constexpr std::size_t kExpressionWidth = 65;
/// Integer answers and FORTRAN-block lines.
inline constexpr std::size_t kLineWidth = 72;
inline constexpr std::array<std::size_t, 7> kAnswerWidths = {
    kYesNoWidth, kUnknownNameWidth, kFunctionNameWidth, kParameterNameWidth,
    kTitleWidth, kExpressionWidth,  kLineWidth,
};

/// No line of main.f is wider than a framed comment or a merged line.
inline constexpr std::size_t kMainFWidth = 79;

/// One catalog line: the number right-justified in four columns, the variant
/// letter (' ' when untagged) and the text.
inline std::string catalog_line(int number, char variant, const std::string& text) {
  const std::string digits = std::to_string(number);
  return std::string(digits.size() < 4 ? 4 - digits.size() : 0, ' ') + digits + variant + text + "\n";
}

}  // namespace vasko::testing
