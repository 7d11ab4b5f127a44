// SPDX-License-Identifier: GPL-3.0-or-later
#include "score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane {
namespace {

// Drives a Score through its events and checks both its counters and the order of its writes to
// the view. RecordingView turns each call into a short string, so comparing one vector covers
// which calls came, with which numbers and in what order. The fixture has already posed a first
// exercise, so its tests begin with one open, unanswered exercise. A separate table checks the
// percentage text without a Score.
class RecordingView : public ScoreView {
 public:
  void WriteDone(const std::string &text) override { calls.push_back("done " + text); }
  void WriteRight(const std::string &text) override { calls.push_back("right " + text); }
  void ShowNotice(std::string_view text) override {
    // The wording is checked here, so the recorded entry can be just "notice".
    EXPECT_EQ(text, "\"Right\" refers to done right on first attempt!");
    calls.push_back("notice");
  }
  std::vector<std::string> calls;
};

class ScoreFixture : public testing::Test {
 protected:
  ScoreFixture() {
    // Must come before the first question: it is what keeps that question from being counted,
    // while a later one counts the unanswered exercise it replaces as done.
    score.SetStarting();
    score.ScoreOnNewQuestion();
  }
  // Declared before score, because members are initialised in declaration order and score is
  // constructed from it.
  RecordingView view;
  Score score{view};
  using Calls = std::vector<std::string>;
};

TEST_F(ScoreFixture, TheFirstExerciseIsNotCountedWhenPosed) {
  EXPECT_TRUE(view.calls.empty());
  EXPECT_TRUE(score.FirstAttempt());
  EXPECT_FALSE(score.Starting());
}

TEST_F(ScoreFixture, HitAtTheFirstAttemptWritesRightThenNoticeThenDone) {
  score.ScoreOnRight();
  EXPECT_EQ(view.calls, (Calls{"right 1", "notice", "done 1"}));
  EXPECT_EQ(score.DoneCount(), 1u);
  EXPECT_EQ(score.RightCount(), 1u);
  score.ScoreOnNewQuestion();  // leaving a hit counts nothing more
  EXPECT_EQ(view.calls.size(), 3u);
}

TEST_F(ScoreFixture, SkippedExerciseCountsAsDoneNotRight) {
  score.ScoreOnNewQuestion();
  EXPECT_EQ(view.calls, (Calls{"notice", "done 1"}));
  EXPECT_EQ(score.RightCount(), 0u);
}

TEST_F(ScoreFixture, MissThenHitCountsDoneOnly) {
  score.ScoreOnMiss();
  score.ScoreOnMiss();
  score.ScoreOnRight();
  EXPECT_EQ(view.calls, (Calls{"notice", "done 1"}));
  score.ScoreOnNewQuestion();
  score.ScoreOnRight();
  // Posing the second exercise added nothing, since the missed one was already counted, and the
  // notice did not come again.
  EXPECT_EQ(view.calls, (Calls{"notice", "done 1", "right 1", "done 2"}));
}

TEST_F(ScoreFixture, CountsGoOnPast255AndTheNoticeComesOnce) {
  // 300 rounds go past what an 8-bit counter holds. Each round hits at the first attempt, so the
  // question that follows finds nothing left to count.
  for (int i = 0; i < 300; ++i) {
    score.ScoreOnRight();
    score.ScoreOnNewQuestion();
  }
  EXPECT_EQ(score.DoneCount(), 300u);
  EXPECT_EQ(score.RightCount(), 300u);
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "notice"), 1);
  EXPECT_EQ(view.calls.back(), "done 300");
  EXPECT_EQ(view.calls[view.calls.size() - 2], "right 300");
}

struct PercentCase {
  const char *name;
  const char *done, *right;
  std::optional<std::string> percent;
  friend void PrintTo(const PercentCase &c, std::ostream *out) { *out << c.name; }
};

class PercentRight : public testing::TestWithParam<PercentCase> {};

TEST_P(PercentRight, FollowsTheDoneAndRightTexts) {
  EXPECT_EQ(PercentRightText(GetParam().done, GetParam().right), GetParam().percent);
}

// The percentage is cut, not rounded: 200 / 3 = 66.7 gives 66 and 25600 / 300 = 85.3 gives 85. In
// the last case the count times 100 no longer fits in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentRight,
    testing::Values(PercentCase{"DoneZeroLeavesItAlone", "0", "0", std::nullopt},
                    PercentCase{"AllRight", "1", "1", "100"},
                    PercentCase{"NoneRight", "1", "0", "0"},
                    PercentCase{"TruncatesTwoThirds", "3", "2", "66"},
                    PercentCase{"PastAByte", "300", "256", "85"},
                    PercentCase{"LargestCountsDoNotOverflow", "4294967295", "4294967295", "100"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlane
