// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "catalogue.h"
#include "set_code.h"
#include "trimmed.h"

namespace vorlane::sheets {

using catalogue::Say;
using catalogue::SayN;

namespace {

// Takes digits and nothing else: "30" gives 30 and "007" gives 7, while "+30", "-1", " 30" and an
// empty text give nothing. Callers trim first. A number too large for 64 bits comes back from
// from_chars as an error, so it gives nothing rather than a wrapped value.
std::optional<std::uint64_t> ReadWhole(std::string_view text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit: for "12a" it reads 12 and leaves
  // `end` at the "a", which is refused here.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Both limits are allowed values, and `min` must not be negative, since the cast would make it
// huge. The limits are compared in 64 bits before the value is narrowed, so 4294967301 is refused
// and not cut down to 5.
std::optional<int> ReadCount(const std::string &text, int min, int max) {
  const auto value = ReadWhole(Trimmed(text));
  if (!value || *value < static_cast<std::uint64_t>(min) ||
      *value > static_cast<std::uint64_t>(max))
    return std::nullopt;
  return static_cast<int>(*value);
}

// The shape of every refusal that names an option, ReadSheetList's too.
constexpr std::string_view kOptionFault = "%1: %2";

// Puts the option first and the fault second, whole, as a message of its own. FaultedOption reads
// the first and the dialog's FieldMessage the second, so the order matters. The text here must
// stay equal to kOptionFault, or FaultedOption would no longer know these refusals.
Message OptionFault(const char *option, Message fault) {
  // TRANSLATORS: an option of the command line (%1, such as --pupils) and what is wrong
  // with its value (%2).
  return Say("%1: %2", option, std::move(fault));
}

Message CountError(const char *option, int min, int max, const std::string &text) {
  return OptionFault(option,
                     Say("expected a whole number from %1 to %2, got '%3'", min, max, text));
}

// Wider than kCodeSeeds: a seed that is typed may be larger than any that fits in a set code.
constexpr auto kMaxSeed = std::numeric_limits<std::uint32_t>::max();

std::string Lowered(const std::string &text) {
  std::string lowered(Trimmed(text));
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can have for bytes outside ASCII.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// A count that a set code fixes may be given too, but only as the code has it.
std::optional<Message> CountAgrees(const char *option, const std::optional<std::string> &typed,
                                   int given, int inCode, Message agrees) {
  // The number read is compared, not the text, so " 030" agrees with a code for 30. A count that
  // was not typed cannot clash.
  if (!typed || given == inCode) return std::nullopt;
  // The caller has filled %1 with the code and %2 with its count, so the text added here becomes
  // %3.
  agrees.args.push_back(catalogue::Plain(*typed));
  return OptionFault(option, std::move(agrees));
}

std::string LanguageList() {
  std::string list;
  for (const std::string &language : catalogue::AvailableLanguages())
    list += (list.empty() ? "" : ", ") + language;
  return list;
}

}  // namespace

std::string FaultedOption(const Message &refusal) {
  // Other messages may have arguments too, so the shape is checked before the first one is taken
  // for an option.
  if (refusal.id != kOptionFault || refusal.args.empty()) return "";
  return refusal.args.front().id;
}

std::variant<SetOptions, Message> ReadSetOptions(const TypedOptions &typed, Paper localPaper,
                                                 std::uint32_t clockSeed) {
  // The checks below return at the first fault, so a user with two wrong options hears of one at a
  // time. An option that is absent keeps its default from SetOptions.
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
    // Only the typed name is lowered, so the names that PaperName gives must be in lower case to
    // be found; the same holds for LayoutName below.
    const auto named = std::find_if(std::begin(kPapers), std::end(kPapers),
                                    [&name](Paper size) { return PaperName(size) == name; });
    if (named == std::end(kPapers))
      return OptionFault("--paper", Say("expected a4 or letter, got '%1'", *typed.paper));
    options.paper = *named;
  }
  if (typed.layout) {
    const std::string name = Lowered(*typed.layout);
    const auto named = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                    [&name](Layout layout) { return LayoutName(layout) == name; });
    if (named == std::end(kLayouts))
      return OptionFault("--layout",
                         Say("expected all-on-one or one-per-page, got '%1'", *typed.layout));
    options.layout = *named;
  }

  // A seed of the program's own choosing always fits in a code.
  options.seed = clockSeed % kCodeSeeds;
  if (typed.language) {
    options.language = Lowered(*typed.language);
    if (!catalogue::IsAvailable(options.language))
      return OptionFault("--language", Say("'%1' is not available; the languages are %2",
                                           *typed.language, LanguageList()));
  }
  if (typed.seed && typed.code) return OptionFault("--code", Say("give it or --seed, not both"));
  if (typed.seed) {
    const auto seed = ReadWhole(Trimmed(*typed.seed));
    // ReadWhole has already refused what 64 bits cannot hold. This test refuses the rest above 32
    // bits, such as 4294967296, which the cast would turn into 0.
    if (!seed || *seed > kMaxSeed)
      return OptionFault("--seed", Say("expected a whole number from %1 to %2, got '%3'", 0,
                                       kMaxSeed, *typed.seed));
    options.seed = static_cast<std::uint32_t>(*seed);
  }
  if (typed.code) {
    const std::string text(Trimmed(*typed.code));
    const Message notACode =
        OptionFault("--code", Say("expected a set code such as %1 or a seed from 0 to %2, got '%3'",
                                  kExampleCode, kMaxSeed, *typed.code));
    // Digits alone are a seed, which no code can be mistaken for, as a code starts with a letter.
    // The test for an empty text is needed because all_of is true of nothing; an empty one goes on
    // to DecodeSetCode, which finds no symbols and answers NotACode.
    if (!text.empty() &&
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
      const auto seed = ReadWhole(text);
      if (!seed || *seed > kMaxSeed) return notACode;
      options.seed = static_cast<std::uint32_t>(*seed);
      // A bare seed says nothing of the counts, so those typed, or the defaults, stand.
      return options;
    }
    const auto decoded = DecodeSetCode(text);
    if (const auto *fault = std::get_if<CodeFault>(&decoded)) {
      if (*fault == CodeFault::NotACode) return notACode;
      return OptionFault(
          "--code", Say("the set code '%1' does not check out: a character may be mistyped", text));
    }
    const SetCode &code = std::get<SetCode>(decoded);
    // Encoded afresh, so that the messages show the code in capitals with its dash, however it was
    // typed.
    const std::string shown = EncodeSetCode(code);
    // Both counts are compared before the code's values replace them below; afterwards they would
    // be equal and no clash could show. With 25 pupils typed and a code for 24, the set is refused
    // rather than quietly made for 24.
    if (auto clash =
            CountAgrees("--pupils", typed.pupils, options.pupils, code.pupils,
                        SayN(code.pupils, "the set code %1 is for %2 pupil, got '%3'",
                             "the set code %1 is for %2 pupils, got '%3'", shown, code.pupils)))
      return *clash;
    if (auto clash = CountAgrees(
            "--exercises", typed.exercises, options.exercises, code.exercises,
            SayN(code.exercises, "the set code %1 is for %2 exercise, got '%3'",
                 "the set code %1 is for %2 exercises, got '%3'", shown, code.exercises)))
      return *clash;
    options.seed = code.seed;
    options.pupils = code.pupils;
    options.exercises = code.exercises;
  }
  return options;
}

}  // namespace vorlane::sheets
