// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace vorlane::sheets {

namespace {

std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return std::string(text);
}

std::optional<std::uint64_t> ReadWhole(const std::string &text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Quoted(const std::string &text) {
  return "'" + text + "'";
}

std::optional<int> ReadCount(const std::string &text, int min, int max) {
  const auto value = ReadWhole(Trimmed(text));
  if (!value || *value < static_cast<std::uint64_t>(min) ||
      *value > static_cast<std::uint64_t>(max))
    return std::nullopt;
  return static_cast<int>(*value);
}

std::string CountError(const char *option, int min, int max, const std::string &text) {
  return std::string(option) + ": expected a whole number from " + std::to_string(min) + " to " +
         std::to_string(max) + ", got " + Quoted(text);
}

}  // namespace

std::variant<SetOptions, std::string> ReadSetOptions(const TypedOptions &typed, Paper localPaper,
                                                     std::uint32_t clockSeed) {
  SetOptions options;
  if (typed.pupils) {
    const auto pupils = ReadCount(*typed.pupils, kMinPupils, kMaxPupils);
    if (!pupils) return CountError("--pupils", kMinPupils, kMaxPupils, *typed.pupils);
    options.pupils = *pupils;
  }
  if (typed.exercises) {
    const auto exercises = ReadCount(*typed.exercises, kMinExercises, kMaxExercises);
    if (!exercises)
      return CountError("--exercises", kMinExercises, kMaxExercises, *typed.exercises);
    options.exercises = *exercises;
  }
  options.paper = localPaper;
  if (typed.paper) {
    std::string name = Trimmed(*typed.paper);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto named = std::find_if(std::begin(kPapers), std::end(kPapers),
                                    [&name](Paper size) { return PaperName(size) == name; });
    if (named == std::end(kPapers))
      return "--paper: expected a4 or letter, got " + Quoted(*typed.paper);
    options.paper = *named;
  }
  options.seed = clockSeed;
  if (typed.seed) {
    const auto seed = ReadWhole(Trimmed(*typed.seed));
    constexpr auto kMaxSeed = std::numeric_limits<std::uint32_t>::max();
    if (!seed || *seed > kMaxSeed)
      return "--seed: expected a whole number from 0 to " + std::to_string(kMaxSeed) + ", got " +
             Quoted(*typed.seed);
    options.seed = static_cast<std::uint32_t>(*seed);
  }
  return options;
}

}  // namespace vorlane::sheets
