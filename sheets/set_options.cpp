// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "set_code.h"
#include "trimmed.h"

namespace vorlane::sheets {

namespace {

std::optional<std::uint64_t> ReadWhole(std::string_view text) {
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

constexpr auto kMaxSeed = std::numeric_limits<std::uint32_t>::max();

std::string Lowered(const std::string &text) {
  std::string lowered(Trimmed(text));
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// A count that a set code fixes may be given too, but only as the code has it.
std::optional<std::string> CountAgrees(const char *option, const std::optional<std::string> &typed,
                                       int given, int inCode, const std::string &code,
                                       const char *what) {
  if (!typed || given == inCode) return std::nullopt;
  return std::string(option) + ": the set code " + code + " is for " + std::to_string(inCode) +
         " " + what + ", got " + Quoted(*typed);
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
    const std::string name = Lowered(*typed.paper);
    const auto named = std::find_if(std::begin(kPapers), std::end(kPapers),
                                    [&name](Paper size) { return PaperName(size) == name; });
    if (named == std::end(kPapers))
      return "--paper: expected a4 or letter, got " + Quoted(*typed.paper);
    options.paper = *named;
  }
  if (typed.layout) {
    const std::string name = Lowered(*typed.layout);
    const auto named = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                    [&name](Layout layout) { return LayoutName(layout) == name; });
    if (named == std::end(kLayouts))
      return "--layout: expected all-on-one or one-per-page, got " + Quoted(*typed.layout);
    options.layout = *named;
  }

  // A seed of the program's own choosing always fits in a code.
  options.seed = clockSeed % kCodeSeeds;
  if (typed.seed && typed.code) return std::string("--code: give it or --seed, not both");
  if (typed.seed) {
    const auto seed = ReadWhole(Trimmed(*typed.seed));
    if (!seed || *seed > kMaxSeed)
      return "--seed: expected a whole number from 0 to " + std::to_string(kMaxSeed) + ", got " +
             Quoted(*typed.seed);
    options.seed = static_cast<std::uint32_t>(*seed);
  }
  if (typed.code) {
    const std::string text(Trimmed(*typed.code));
    const std::string notACode = std::string("--code: expected a set code such as ") +
                                 kExampleCode + " or a seed from 0 to " + std::to_string(kMaxSeed) +
                                 ", got " + Quoted(*typed.code);
    if (!text.empty() &&
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
      const auto seed = ReadWhole(text);
      if (!seed || *seed > kMaxSeed) return notACode;
      options.seed = static_cast<std::uint32_t>(*seed);
      return options;
    }
    const auto decoded = DecodeSetCode(text);
    if (const auto *fault = std::get_if<CodeFault>(&decoded)) {
      if (*fault == CodeFault::NotACode) return notACode;
      return "--code: the set code " + Quoted(text) +
             " does not check out: a character may be mistyped";
    }
    const SetCode &code = std::get<SetCode>(decoded);
    const std::string shown = EncodeSetCode(code);
    if (auto clash =
            CountAgrees("--pupils", typed.pupils, options.pupils, code.pupils, shown, "pupils"))
      return *clash;
    if (auto clash = CountAgrees("--exercises", typed.exercises, options.exercises, code.exercises,
                                 shown, "exercises"))
      return *clash;
    options.seed = code.seed;
    options.pupils = code.pupils;
    options.exercises = code.exercises;
  }
  return options;
}

}  // namespace vorlane::sheets
