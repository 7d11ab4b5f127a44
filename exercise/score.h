// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlane {

inline constexpr std::string_view kRightNotice = "\"Right\" refers to done right on first attempt!";

// What the score needs from the window: its two count fields and a modal notice that
// returns once the user has closed it.
class ScoreView {
 public:
  virtual ~ScoreView() = default;
  virtual void WriteDone(const std::string &text) = 0;
  virtual void WriteRight(const std::string &text) = 0;
  virtual void ShowNotice(std::string_view text) = 0;
};

// The running score and the flags that decide when the current exercise counts.
class Score {
 public:
  explicit Score(ScoreView &view) : view_(view) {}

  // Before an exercise is posed: counts the one being left unless it was answered right.
  void ScoreOnNewQuestion();
  void ScoreOnRight();
  void ScoreOnMiss() { FirstAttempt_ = false; }
  // Start-up marks the first exercise, which is counted only when it is left.
  void SetStarting() { Starting_ = true; }

  std::uint32_t DoneCount() const { return DoneCount_; }
  std::uint32_t RightCount() const { return RightCount_; }
  bool FirstAttempt() const { return FirstAttempt_; }
  bool AnsweredRight() const { return AnsweredRight_; }
  bool Starting() const { return Starting_; }

 private:
  void CountDone();

  ScoreView &view_;
  std::uint32_t DoneCount_ = 0;
  std::uint32_t RightCount_ = 0;
  bool FirstAttempt_ = false;
  bool AnsweredRight_ = false;
  bool Starting_ = false;
};

// The "% Right" text for the Done and Right texts; nothing while Done reads "0".
std::optional<std::string> PercentRightText(std::string_view doneText, std::string_view rightText);

}  // namespace vorlane
