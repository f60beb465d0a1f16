/*
 * Turns answer texts into numbers. main_program_value evaluates an answer at once against the
 * parameters and counts gathered so far, while subprogram_lookup only builds a lookup, which reads
 * the parameters later, when a formula is evaluated through it.
 */
#include "app/region_answers.h"

#include "writer/fortran_format.h"

namespace vasko {

namespace {

std::optional<double> parameter_value(const RegionAnswers& answers, std::string_view name) {
  const auto found = answers.parameters.find(std::string(name));
  if (found == answers.parameters.end()) return std::nullopt;
  return found->second;
}

}  // namespace

AnsweredNumber main_program_value(const RegionAnswers& answers, std::string_view answer) {
  if (is_blank(answer)) return {.value = 0, .gap = Gap::kBlank};
  const std::optional<double> value = evaluate_constant(answer, [&answers](std::string_view name) {
    // A parameter that is present but holds no constant falls through to the counts, just like a
    // name that is absent.
    if (const std::optional<double> v = parameter_value(answers, name)) return v;
    const auto count = answers.counts.find(std::string(name));
    return count == answers.counts.end() ? std::nullopt : std::optional<double>(count->second);
  });
  if (!value) return {.value = 0, .gap = Gap::kUnknown};
  return {.value = *value, .gap = Gap::kNone};
}

ConstantLookup subprogram_lookup(const RegionAnswers& answers, bool block,
                                 const std::vector<std::string>& names, const std::vector<double>& values) {
  // A FORTRAN block ahead of the formula may assign any name it uses, the
  // subprogram's arguments included: then only constants are known.
  if (block) return [](std::string_view) { return std::optional<double>(); };
  // Captured by reference: the answers and both vectors must outlive the lookup. Arguments are
  // searched first, so an argument hides a parameter of the same name.
  return [&answers, &names, &values](std::string_view name) -> std::optional<double> {
    for (std::size_t k = 0; k < names.size() && k < values.size(); ++k) {
      if (names[k] == name) return values[k];
    }
    return parameter_value(answers, name);
  };
}

}  // namespace vasko
