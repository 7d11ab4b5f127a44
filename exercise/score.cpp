// SPDX-License-Identifier: GPL-3.0-or-later
#include "score.h"

#include <charconv>

namespace vorlane {

namespace {

// Counts each exercise as done when it is answered right or, failing that, when it is left, and
// works out the percentage from the texts of the two count fields, which must be digits
// throughout.
std::optional<std::uint64_t> ReadWholeNumber(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void Score::CountDone() {
  ++DoneCount_;
  // The notice holds up the write below, so the field shows the old count until it is closed.
  if (DoneCount_ == 1) view_.ShowNotice(kRightNotice);
  view_.WriteDone(std::to_string(DoneCount_));
}

void Score::ScoreOnNewQuestion() {
  if (!AnsweredRight_ && !Starting_) CountDone();
  AnsweredRight_ = false;
  Starting_ = false;
  FirstAttempt_ = true;
}

void Score::ScoreOnRight() {
  if (FirstAttempt_) {
    ++RightCount_;
    view_.WriteRight(std::to_string(RightCount_));
  }
  CountDone();
  AnsweredRight_ = true;
}

std::optional<std::string> PercentRightText(std::string_view doneText, std::string_view rightText) {
  if (doneText == "0") return std::nullopt;
  const auto done = ReadWholeNumber(doneText);
  const auto right = ReadWholeNumber(rightText);
  if (!done || !right || *done == 0) return std::nullopt;
  // Multiplying first keeps the fraction: 2 right of 3 gives 200 / 3 = 66, cut off.
  return std::to_string(*right * 100 / *done);
}

}  // namespace vorlane
