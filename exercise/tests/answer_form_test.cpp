// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "form_texts.h"

namespace vorlane {
namespace {

const KeyInput kEnter{.name = "Enter"};
const KeyInput kEnterRepeat{.name = "Enter", .repeat = true};
const KeyInput kShiftEnter{.name = "Enter", .shift = true};
const KeyInput kLetter{.name = "a", .text = "a"};
const KeyInput kTab{.name = "Tab"};

// A window as a toolkit would keep it: texts, focus, enabled and shown states, and the boxes
// it was asked to show, each closed at once as a user would close it.
class FakeWindow : public FormView {
 public:
  explicit FakeWindow(std::uint32_t seed, std::string separator = ".")
      : form(*this, std::move(separator), seed) {
    texts = {{Control::lBAC, "-"},   {Control::lABD, "-"},   {Control::lFeedback, "Welcome!"},
             {Control::eDone, "0"},  {Control::eRight, "0"}, {Control::ePercentRt, "0"},
             {Control::eGuessX, ""}, {Control::eGuessY, ""}};
    form.FormCreate();
  }

  // A seed whose first exercise crosses at (x, y).
  static std::uint32_t SeedFor(int x, int y) {
    for (std::uint32_t seed = 0;; ++seed) {
      Exercise probe;
      probe.Seed(seed);
      const TXYPoint point = probe.PickCrossPoint();
      if (point.X == x && point.Y == y) return seed;
    }
  }

  std::string Text(Control control) const override {
    const auto found = texts.find(control);
    return found == texts.end() ? std::string() : found->second;
  }
  void SetText(Control control, const std::string &text) override {
    texts[control] = text;
    ++writes[control];
  }
  void SetEnabled(Control control, bool on) override { enabled[control] = on; }
  void SetVisible(Control control, bool shown) override { visible[control] = shown; }
  // The old control is left once the new one is entered, as a toolkit tells it.
  void SetFocus(Control control) override {
    if (focus == control) return;
    const Control old = focus;
    focus = control;
    form.FocusIn(control, FocusReason::Program);
    arrivals.emplace_back(control, descriptions[control]);
    form.Left(old);
  }
  void ClickButton(Control button) override { form.Click(button); }
  void ClearFocus(Control control) override {
    if (focus == control) {
      focus = Control::None;
      form.Left(control);
    }
  }
  void CaretToEnd(Control entry) override { caretsPlaced.push_back(entry); }
  void SetDescription(Control control, const std::string &text) override {
    descriptions[control] = text;
    describedLog.emplace_back(control, text);
  }
  // What is told once the focus moves of the moment are told, and what at once.
  void Speak(const std::string &text) override {
    if (settling) {
      announced.push_back(text);
    } else {
      announced.push_back("now: " + text);
      focusWhenToldNow = focus;
    }
  }
  bool SpokenAfterFocusMoves() const override { return spokenAfterFocusMoves; }
  void CallBackAfter(int milliseconds) override { callBackAsked.push_back(milliseconds); }
  void ShowMessage(std::string_view text) override {
    boxes.push_back("notice: " + std::string(text) + " done " + Text(Control::eDone));
  }
  void ShowError(std::string_view text) override { boxes.push_back("error: " + std::string(text)); }
  void SetTitles(std::string_view application, std::string_view caption) override {
    titles = std::string(application) + " | " + std::string(caption);
  }
  void Quit() override { quit = true; }

  // The moment passes: the call back asked for comes.
  void Settle() {
    if (callBackAsked.empty()) return;
    callBackAsked.clear();
    settling = true;
    form.Settled();
    settling = false;
  }

  // What a user does, each followed by the moment passing.
  void Type(const std::string &text) { texts[focus] += text; }
  void Press(const KeyInput &key = kEnter) {
    form.KeyDown(focus, key);
    form.KeyUp(focus, key);
    Settle();
  }
  void HoldEnter(int repeats) {
    form.KeyDown(focus, kEnter);
    for (int i = 0; i < repeats; ++i) form.KeyDown(focus, kEnterRepeat);
    form.KeyUp(focus, kEnter);
    Settle();
  }
  void ClickOn(Control control) {
    if (control != Control::Quit1 && control != Control::Help1) SetFocus(control);
    form.Click(control);
    Settle();
  }
  void EnterWithKeys(const std::string &x, const std::string &y) {
    Type(x);
    Press();
    Type(y);
    Press();
  }
  std::string Scores() const {
    return Text(Control::eDone) + "/" + Text(Control::eRight) + "/" + Text(Control::ePercentRt);
  }
  std::string Feedback() const { return Text(Control::lFeedback); }
  bool CheckEnabled() const { return enabled.at(Control::buCheckAns); }

  std::map<Control, std::string> texts;
  std::map<Control, bool> enabled;
  std::map<Control, bool> visible;
  std::map<Control, std::string> descriptions;
  // What a screen reader would read of each control as it takes the focus: its description
  // once the handlers of its arrival have run.
  std::vector<std::pair<Control, std::string>> arrivals;
  std::vector<std::pair<Control, std::string>> describedLog;
  std::map<Control, int> writes;
  Control focus = Control::eGuessX;
  Control focusWhenToldNow = Control::None;
  std::vector<Control> caretsPlaced;
  std::vector<std::string> announced;
  std::vector<int> callBackAsked;
  std::vector<std::string> boxes;
  std::string titles;
  bool quit = false;
  bool settling = false;
  // As a browser's live region is read: after the focus moves of the moment.
  bool spokenAfterFocusMoves = false;
  AnswerForm form;
};

// Found when first asked for: the core's Real may not be ready while statics start.
std::uint32_t SevenTen() {
  static const std::uint32_t seed = FakeWindow::SeedFor(7, 10);
  return seed;
}
const std::string kFirstNotice = "notice: \"Right\" refers to done right on first attempt! done 0";

TEST(AnswerFormStart, ShowsTheFirstExerciseAndTheTitles) {
  FakeWindow w(FakeWindow::SeedFor(12, 8));
  EXPECT_EQ(w.Text(Control::lBAC), "Draw BAC 34 degrees");
  EXPECT_EQ(w.Text(Control::lABD), "Draw ABD 45 degrees");
  EXPECT_EQ(w.Feedback(), "Welcome!");
  EXPECT_EQ(w.Scores(), "0/0/0");
  EXPECT_TRUE(w.CheckEnabled());
  EXPECT_FALSE(w.visible.at(Control::mAbout));
  EXPECT_FALSE(w.visible.at(Control::buAboutOK));
  EXPECT_EQ(w.titles, "Vorlane | Vorlane - protractor and coordinates practice - ver 3 Apr 00");
  // A score of nothing yet has nothing to tell.
  EXPECT_EQ(w.descriptions[Control::eGuessX], "Draw BAC 34 degrees, Draw ABD 45 degrees.");
  EXPECT_EQ(w.descriptions[Control::eGuessY], w.descriptions[Control::eGuessX]);
  EXPECT_TRUE(w.boxes.empty());
}

struct JudgedCase {
  const char *name;
  const char *x, *y;
  std::string feedback;
  const char *scores;
  Control focus;
  bool firstAttempt;
  friend void PrintTo(const JudgedCase &c, std::ostream *out) { *out << c.name; }
};

class Judged : public testing::TestWithParam<JudgedCase> {};

// Entries typed, then the check button clicked.
TEST_P(Judged, FeedbackScoreFocusAndCheckButton) {
  const JudgedCase &c = GetParam();
  FakeWindow w(SevenTen());
  w.texts[Control::eGuessX] = c.x;
  w.texts[Control::eGuessY] = c.y;
  w.ClickOn(Control::buCheckAns);
  EXPECT_EQ(w.Feedback(), c.feedback);
  EXPECT_EQ(w.Scores(), c.scores);
  EXPECT_EQ(w.focus, c.focus);
  EXPECT_EQ(w.form.score().FirstAttempt(), c.firstAttempt);
  const bool hit = c.feedback == kHitText;
  EXPECT_EQ(w.CheckEnabled(), !hit);
  EXPECT_EQ(w.boxes, hit ? std::vector<std::string>{kFirstNotice} : std::vector<std::string>{});
  // A hit is told with the score once the window is back; anything else at once, before the
  // focus moves on.
  EXPECT_EQ(w.announced.back(),
            hit ? c.feedback + " Done 1, Right 1, % Right 100" : "now: " + c.feedback);
  if (!hit) {
    EXPECT_EQ(w.focusWhenToldNow, Control::buNext);
  }
}

const std::string kNotANumber(kNotANumberText);
const std::string kHit(kHitText);

INSTANTIATE_TEST_SUITE_P(
    AsInTheWindow, Judged,
    testing::Values(
        JudgedCase{"Hit", "7", "10", kHit, "1/1/100", Control::buNext, true},
        JudgedCase{"PointZeroAndExponent", "7.0", "1e1", kHit, "1/1/100", Control::buNext, true},
        JudgedCase{"BlanksAndPlus", "  7  ", "+10", kHit, "1/1/100", Control::buNext, true},
        JudgedCase{"RoundsToTheSameReal", "7.000000000001", "10", kHit, "1/1/100", Control::buNext,
                   true},
        JudgedCase{"JustOff", "7.01", "10", MissText("0.0"), "0/0/0", Control::eGuessX, false},
        JudgedCase{"ThreeAndFourOff", "10", "14", MissText("5.0"), "0/0/0", Control::eGuessX,
                   false},
        JudgedCase{"TieRoundsUp", "19.25", "10", MissText("12.3"), "0/0/0", Control::eGuessX,
                   false},
        JudgedCase{"XEmpty", "", "10", kNotANumber, "0/0/0", Control::buNext, true},
        JudgedCase{"YLetters", "5", "abc", kNotANumber, "0/0/0", Control::buNext, true},
        JudgedCase{"CommaWhileThePointIsTheSeparator", "7,0", "10", kNotANumber, "0/0/0",
                   Control::buNext, true},
        JudgedCase{"TooLarge", "1e39", "10", kNotANumber, "0/0/0", Control::buNext, true},
        JudgedCase{"Greeting", "999", "999", std::string(kGreetingText), "0/0/0", Control::eGuessX,
                   false}),
    [](const testing::TestParamInfo<JudgedCase> &info) { return info.param.name; });

TEST(AnswerFormCheck, UnderACommaTheCommaIsTheSeparator) {
  FakeWindow w(SevenTen(), ",");
  w.texts[Control::eGuessX] = "7,01";
  w.texts[Control::eGuessY] = "10";
  w.ClickOn(Control::buCheckAns);
  EXPECT_EQ(w.Feedback(), MissText("0,0"));
  w.texts[Control::eGuessX] = "7.0";
  w.ClickOn(Control::buCheckAns);
  EXPECT_EQ(w.Feedback(), kNotANumber);
}

TEST(AnswerFormCheck, OverflowShowsTheErrorBoxAndJudgesNothing) {
  FakeWindow w(SevenTen());
  w.EnterWithKeys("1E38", "1.5E38");
  w.Press();
  EXPECT_EQ(w.boxes, std::vector<std::string>{"error: Floating point overflow."});
  EXPECT_EQ(w.Feedback(), "");  // emptied when the check button took the focus
  EXPECT_EQ(w.Scores(), "0/0/0");
  EXPECT_TRUE(w.form.score().FirstAttempt());
  EXPECT_EQ(w.focus, Control::buNext);

  w.texts[Control::eGuessX] = "7";
  w.texts[Control::eGuessY] = "10";
  w.ClickOn(Control::buCheckAns);  // the program carries on
  EXPECT_EQ(w.Feedback(), kHit);
}

TEST(AnswerFormKeys, AWholeExerciseFromTheKeyboard) {
  FakeWindow w(SevenTen());
  w.Press();
  EXPECT_EQ(w.focus, Control::eGuessX);  // X is empty
  w.Type("7");
  w.Press();
  EXPECT_EQ(w.focus, Control::eGuessY);
  w.Type("10");
  w.Press();
  EXPECT_EQ(w.focus, Control::buCheckAns);
  EXPECT_EQ(w.Feedback(), "");
  w.Press();
  EXPECT_EQ(w.Feedback(), kHit);
  EXPECT_EQ(w.Scores(), "1/1/100");
  EXPECT_EQ(w.focus, Control::buNext);

  const std::string angles = w.Text(Control::lBAC);
  w.Press();  // the next exercise; the release finds X empty
  EXPECT_EQ(w.focus, Control::eGuessX);
  EXPECT_EQ(w.Text(Control::eGuessX), "");
  EXPECT_EQ(w.Text(Control::eGuessY), "");
  EXPECT_EQ(w.Feedback(), "");
  EXPECT_TRUE(w.CheckEnabled());
  EXPECT_EQ(w.Scores(), "1/1/100");
  EXPECT_EQ(w.boxes.size(), 1u);
}

TEST(AnswerFormKeys, AMissJudgedWithEnterMovesOnToYThenAHitCountsDoneOnly) {
  FakeWindow w(SevenTen());
  w.EnterWithKeys("8", "10");
  w.Press();
  EXPECT_EQ(w.Feedback(), MissText("1.0"));
  EXPECT_EQ(w.focus, Control::eGuessY);  // the check focused X, the release moved on
  EXPECT_EQ(w.caretsPlaced.back(), Control::eGuessY);

  w.SetFocus(Control::eGuessX);
  w.texts[Control::eGuessX] = "7";
  w.Press();
  w.Press();
  w.Press();
  EXPECT_EQ(w.Feedback(), kHit);
  EXPECT_EQ(w.Scores(), "1/0/0");
  EXPECT_EQ(w.boxes, std::vector<std::string>{kFirstNotice});
}

TEST(AnswerFormKeys, NotANumberLeavesTheFocusOnClickForNextSoEnterLeavesTheExercise) {
  FakeWindow w(SevenTen());
  w.EnterWithKeys("abc", "10");
  w.Press();
  EXPECT_EQ(w.Feedback(), kNotANumber);
  EXPECT_EQ(w.focus, Control::buNext);
  w.Press();
  EXPECT_EQ(w.boxes, std::vector<std::string>{kFirstNotice});
  EXPECT_EQ(w.Scores(), "1/0/0");
  EXPECT_EQ(w.focus, Control::eGuessX);
}

TEST(AnswerFormKeys, AfterAHitEnterInYDoesNothing) {
  FakeWindow w(SevenTen());
  w.EnterWithKeys("7", "10");
  w.Press();
  w.SetFocus(Control::eGuessY);
  w.Press();
  EXPECT_EQ(w.focus, Control::eGuessY);
  EXPECT_EQ(w.Feedback(), kHit);
}

TEST(AnswerFormKeys, EnterWithAShiftKeyClicksNoButtonButStillMovesOnInTheEntries) {
  FakeWindow w(SevenTen());
  w.Type("7");
  w.Press(kShiftEnter);
  EXPECT_EQ(w.focus, Control::eGuessY);
  w.Press(kShiftEnter);
  EXPECT_EQ(w.focus, Control::buCheckAns);
  // Taken all the same: the toolkit does not click it either.
  EXPECT_TRUE(w.form.KeyDown(Control::buCheckAns, kShiftEnter));
  EXPECT_EQ(w.Feedback(), "");
}

TEST(AnswerFormKeys, AReleaseWhosePressWentElsewhereDoesNothing) {
  FakeWindow w(SevenTen());
  w.Type("7");
  w.form.KeyUp(Control::eGuessX, kEnter);
  EXPECT_EQ(w.focus, Control::eGuessX);
  w.SetFocus(Control::eGuessY);
  w.form.KeyUp(Control::eGuessY, kEnter);
  EXPECT_EQ(w.focus, Control::eGuessY);
}

// After the notice is closed with Enter, that key's release reaches the window with no press.
TEST(AnswerFormKeys, TheReleaseOfTheKeyThatClosedABoxDoesNothing) {
  FakeWindow w(SevenTen());
  w.Type("7");
  w.SetFocus(Control::buNext);
  w.form.KeyDown(Control::buNext, kEnter);  // the notice comes up
  EXPECT_EQ(w.boxes, std::vector<std::string>{kFirstNotice});
  w.texts[Control::eGuessX] = "5";
  w.form.KeyUp(Control::eGuessX, kEnter);
  EXPECT_EQ(w.focus, Control::eGuessX);
}

TEST(AnswerFormKeys, OnlyAFreshEnterOrEscapeClosesABox) {
  EXPECT_TRUE(BoxKeyDown(kEnter).closes);
  EXPECT_TRUE(BoxKeyDown({.name = "Escape"}).closes);
  EXPECT_FALSE(BoxKeyDown(kEnterRepeat).closes);
  EXPECT_FALSE(BoxKeyDown(kTab).closes);
}

// Gets a freshly started window to one of the places where Enter can be pressed.
void Reach(FakeWindow &w, const std::string &place) {
  if (place == "X with text") {
    w.Type("7");
  } else if (place == "Y") {
    w.Type("7");
    w.Press();
    w.Type("10");
  } else if (place == "check, for a hit") {
    w.EnterWithKeys("7", "10");
  } else if (place == "check, for a miss") {
    w.EnterWithKeys("8", "10");
  } else if (place == "check, not a number") {
    w.EnterWithKeys("abc", "10");
  } else if (place == "Click for next, after a hit") {
    w.EnterWithKeys("7", "10");
    w.Press();
  } else if (place == "Click for next, after a miss") {
    w.EnterWithKeys("8", "10");
    w.Press();
    w.SetFocus(Control::buNext);
  }
}

class HeldEnter : public testing::TestWithParam<const char *> {};

// Held down, Enter repeats its press and is released once: that must do what one tap does.
TEST_P(HeldEnter, DoesWhatATapDoes) {
  const auto outcome = [](const FakeWindow &w) {
    return std::vector<std::string>{w.Feedback(),
                                    w.Scores(),
                                    std::to_string(static_cast<int>(w.focus)),
                                    w.Text(Control::eGuessX),
                                    w.Text(Control::eGuessY),
                                    w.CheckEnabled() ? "check on" : "check off",
                                    w.Text(Control::lBAC) + w.Text(Control::lABD),
                                    std::to_string(w.boxes.size())};
  };
  FakeWindow tapped(SevenTen());
  Reach(tapped, GetParam());
  tapped.Press();
  FakeWindow held(SevenTen());
  Reach(held, GetParam());
  held.HoldEnter(12);
  EXPECT_EQ(outcome(held), outcome(tapped));
}

// "check, for a hit" is the case CheckForAHit.
std::string PlaceName(const testing::TestParamInfo<const char *> &info) {
  std::string name;
  bool wordStart = true;
  for (const char c : std::string(info.param)) {
    if (c == ' ' || c == ',') {
      wordStart = true;
      continue;
    }
    name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    wordStart = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Places, HeldEnter,
                         testing::Values("X with text", "empty X", "Y", "check, for a hit",
                                         "check, for a miss", "check, not a number",
                                         "Click for next, after a hit",
                                         "Click for next, after a miss"),
                         &PlaceName);

TEST(AnswerFormScore, SkippingCountsDoneWithTheNoticeBeforeTheDoneField) {
  FakeWindow w(SevenTen());
  w.Type("3");
  w.ClickOn(Control::buNext);
  EXPECT_EQ(w.boxes, std::vector<std::string>{kFirstNotice});
  EXPECT_EQ(w.Scores(), "1/0/0");
  EXPECT_EQ(w.focus, Control::eGuessX);
  EXPECT_EQ(w.Text(Control::eGuessX), "");
  // The next exercise is told as news, with the score; X then has nothing more to say.
  EXPECT_EQ(w.announced,
            std::vector<std::string>{w.Text(Control::lBAC) + ", " + w.Text(Control::lABD) +
                                     ". Done 1, Right 0, % Right 0"});
  EXPECT_EQ(w.descriptions[Control::eGuessX], "");
}

TEST(AnswerFormScore, PercentIsTruncatedAndTheNoticeComesOnce) {
  FakeWindow w(SevenTen());
  const auto hit = [&w] {
    w.texts[Control::eGuessX] = std::to_string(static_cast<int>(w.form.exercise().CrossPoint.X));
    w.texts[Control::eGuessY] = std::to_string(static_cast<int>(w.form.exercise().CrossPoint.Y));
    w.ClickOn(Control::buCheckAns);
    w.ClickOn(Control::buNext);
  };
  hit();
  hit();
  w.ClickOn(Control::buNext);  // skipped
  EXPECT_EQ(w.Scores(), "3/2/66");
  EXPECT_EQ(w.boxes.size(), 1u);
}

TEST(AnswerFormInstructions, HelpShowsAndAnnouncesThemOkayHidesThem) {
  FakeWindow w(SevenTen());
  w.Type("4");
  w.ClickOn(Control::Help1);
  EXPECT_TRUE(w.visible.at(Control::mAbout));
  EXPECT_TRUE(w.visible.at(Control::buAboutOK));
  const std::string text = w.Text(Control::mAbout);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "  A program to help users practice protractor and coordinate skills.");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
  EXPECT_EQ(text.substr(text.rfind('\n') + 1),
            "  that point is to where the lines should have crossed.");
  EXPECT_EQ(w.descriptions[Control::buAboutOK], text);
  EXPECT_EQ(w.announced, std::vector<std::string>{text});
  EXPECT_EQ(w.focus, Control::eGuessX);  // keys still reach the covered entry
  w.Press();
  EXPECT_EQ(w.focus, Control::eGuessY);

  w.ClickOn(Control::Help1);  // again: nothing changes, and it is read again
  EXPECT_TRUE(w.visible.at(Control::mAbout));
  EXPECT_EQ(w.announced.size(), 2u);
  w.ClickOn(Control::buAboutOK);
  EXPECT_FALSE(w.visible.at(Control::mAbout));
  EXPECT_FALSE(w.visible.at(Control::buAboutOK));
  EXPECT_EQ(w.Text(Control::eGuessX), "4");
  EXPECT_EQ(w.Scores(), "0/0/0");
}

TEST(AnswerFormInstructions, MadeOnceAndOkayLeavesNothingFocusedSayingWhereTheKeysGo) {
  FakeWindow w(SevenTen());
  EXPECT_EQ(w.writes[Control::mAbout], 0);
  w.ClickOn(Control::Help1);
  w.SetFocus(Control::buAboutOK);
  w.Press();
  EXPECT_EQ(w.focus, Control::None);
  EXPECT_FALSE(w.visible.at(Control::buAboutOK));
  EXPECT_EQ(w.announced.back(), std::string(kInstructionsClosedText));

  // Typing goes nowhere: told so, unless something is still to be told.
  const std::size_t told = w.announced.size();
  w.ClickOn(Control::Help1);
  w.announced.pop_back();
  w.form.Click(Control::buAboutOK);  // "Instructions closed..." is still to be told
  EXPECT_FALSE(w.form.KeyDown(Control::None, kLetter));
  w.Settle();
  EXPECT_EQ(w.announced.back(), std::string(kInstructionsClosedText));
  w.announced.pop_back();
  w.form.KeyDown(Control::None, kTab);
  w.form.KeyDown(Control::eGuessX, kLetter);
  w.Settle();
  EXPECT_EQ(w.announced.size(), told);
  w.form.KeyDown(Control::None, kLetter);
  w.Settle();
  EXPECT_EQ(w.announced.back(), std::string(kNoFocusText));
  EXPECT_EQ(w.announced.size(), told + 1);

  // Okay pressed without taking the focus leaves the focus where it was.
  w.ClickOn(Control::Help1);
  w.SetFocus(Control::eGuessY);
  w.form.Click(Control::buAboutOK);
  EXPECT_EQ(w.focus, Control::eGuessY);
  EXPECT_EQ(w.writes[Control::mAbout], 1);
}

// X and Y describe the angles on the first landing of an exercise, and the score when it has
// changed since it was last told; moving between them, or back after a miss, they are not
// read again.
TEST(AnswerFormScreenReader, TheEntriesTellTheAnglesOnceAndTheScoreWhenItChanges) {
  FakeWindow w(SevenTen());
  const auto angles = [&w] { return w.Text(Control::lBAC) + ", " + w.Text(Control::lABD) + "."; };
  const auto described = [&w] {
    const std::string x = w.descriptions[Control::eGuessX];
    return x == w.descriptions[Control::eGuessY] ? x : "X and Y differ";
  };
  EXPECT_EQ(described(), angles());
  w.Type("7");
  w.Press();
  EXPECT_EQ(w.focus, Control::eGuessY);
  EXPECT_EQ(described(), "");
  w.Type("11");
  w.Press();
  w.Press();  // a miss: back to X, and on to Y on the release
  EXPECT_EQ(w.focus, Control::eGuessY);
  EXPECT_EQ(described(), "");

  // Skipped, and counted as done: the next exercise is told as news, with the score.
  w.SetFocus(Control::buNext);
  w.Press();
  EXPECT_EQ(w.focus, Control::eGuessX);
  EXPECT_EQ(described(), "");
  EXPECT_EQ(w.announced.back(), angles() + " Done 1, Right 0, % Right 0");

  // A hit tells the score with the verdict; the next exercise only its angles.
  w.EnterWithKeys(std::to_string(static_cast<int>(w.form.exercise().CrossPoint.X)),
                  std::to_string(static_cast<int>(w.form.exercise().CrossPoint.Y)));
  w.Press();
  EXPECT_EQ(w.announced.back(), kHit + " Done 2, Right 1, % Right 50");
  w.Press();
  EXPECT_EQ(w.focus, Control::eGuessX);
  EXPECT_EQ(described(), "");
  EXPECT_EQ(w.announced.back(), angles());
}

struct ToldCase {
  const char *name;
  bool spokenAfterFocusMoves;
  bool byEnter;  // or by a click on the check button
  const char *x, *y;
  std::vector<std::string> announced;
  // Each control the focus came to from the check on, with its description as it came.
  std::vector<std::pair<Control, std::string>> arrivals;
  // The descriptions written from the check on.
  std::vector<std::pair<Control, std::string>> described;
  friend void PrintTo(const ToldCase &c, std::ostream *out) { *out << c.name; }
};

class VerdictTold : public testing::TestWithParam<ToldCase> {};

// Where a screen reader would hear a live region's text only after the focus's way back, a
// miss's verdict is the description of X as the focus comes back to it, and is not also
// spoken; elsewhere it is spoken at once, before the focus moves. Either way it is told once:
// it is written as the check button takes the focus, so that the check itself does not change
// X's description as the focus comes (a screen reader reads such a change once more), and
// coming back to X later does not tell it again.
TEST_P(VerdictTold, OnceWithTheFocusOrAtOnce) {
  const ToldCase &c = GetParam();
  FakeWindow w(SevenTen());
  w.spokenAfterFocusMoves = c.spokenAfterFocusMoves;
  w.Type(c.x);
  w.Press();
  w.Type(c.y);
  if (c.byEnter) {
    w.Press();
  } else {
    w.SetFocus(Control::buCheckAns);
  }
  w.arrivals.clear();
  w.describedLog.clear();
  if (c.byEnter) {
    w.Press();
  } else {
    w.form.Click(Control::buCheckAns);
    w.Settle();
  }
  EXPECT_EQ(w.announced, c.announced);
  EXPECT_EQ(w.arrivals, c.arrivals);
  EXPECT_EQ(w.describedLog, c.described);
  w.SetFocus(Control::eGuessY);
  w.arrivals.clear();
  w.SetFocus(Control::eGuessX);
  const std::vector<std::pair<Control, std::string>> again{{Control::eGuessX, ""}};
  EXPECT_EQ(w.arrivals, again);
  EXPECT_EQ(w.announced, c.announced);
}

const std::string kGreeting(kGreetingText);
const std::string kMiss = MissText("1.0");

INSTANTIATE_TEST_SUITE_P(
    Views, VerdictTold,
    testing::Values(
        ToldCase{"WindowMissByEnter",
                 false,
                 true,
                 "8",
                 "10",
                 {"now: " + kMiss},
                 {{Control::buNext, ""}, {Control::eGuessX, ""}, {Control::eGuessY, ""}},
                 {}},
        ToldCase{"WindowMissByClick",
                 false,
                 false,
                 "8",
                 "10",
                 {"now: " + kMiss},
                 {{Control::buNext, ""}, {Control::eGuessX, ""}},
                 {}},
        ToldCase{"PageMissByEnterToldWithX",
                 true,
                 true,
                 "8",
                 "10",
                 {},
                 {{Control::buNext, ""}, {Control::eGuessX, kMiss}, {Control::eGuessY, ""}},
                 {}},
        ToldCase{"PageMissByClickToldWithX",
                 true,
                 false,
                 "8",
                 "10",
                 {},
                 {{Control::buNext, ""}, {Control::eGuessX, kMiss}},
                 {}},
        ToldCase{"PageGreetingToldWithX",
                 true,
                 true,
                 "999",
                 "999",
                 {},
                 {{Control::buNext, ""}, {Control::eGuessX, kGreeting}, {Control::eGuessY, ""}},
                 {}},
        ToldCase{"PageNotANumberSpokenAtOnce",
                 true,
                 true,
                 "abc",
                 "10",
                 {"now: " + kNotANumber},
                 {{Control::buNext, ""}},
                 {}}),
    [](const testing::TestParamInfo<ToldCase> &info) { return info.param.name; });

// On a page, the check button taking the focus works the verdict out before the check; an
// overflow there shows nothing until the check.
TEST(AnswerFormScreenReader, AnOverflowBeforeTheCheckIsShownByTheCheckAlone) {
  FakeWindow w(SevenTen());
  w.spokenAfterFocusMoves = true;
  w.EnterWithKeys("1E38", "1.5E38");
  EXPECT_EQ(w.focus, Control::buCheckAns);
  EXPECT_TRUE(w.boxes.empty());
  EXPECT_EQ(w.descriptions[Control::eGuessX], "");
  w.Press();
  EXPECT_EQ(w.boxes, std::vector<std::string>{"error: Floating point overflow."});
  EXPECT_EQ(w.focus, Control::buNext);
}

// The verdict waiting on X as the check button has the focus is not told without a check.
TEST(AnswerFormScreenReader, AVerdictWrittenBeforeTheCheckGoesWhenAnEntryIsEnteredInstead) {
  FakeWindow w(SevenTen());
  w.spokenAfterFocusMoves = true;
  w.EnterWithKeys("8", "10");
  EXPECT_EQ(w.focus, Control::buCheckAns);
  EXPECT_EQ(w.descriptions[Control::eGuessX], kMiss);
  w.SetFocus(Control::eGuessY);
  EXPECT_EQ(w.descriptions[Control::eGuessX], "");
  w.SetFocus(Control::buCheckAns);
  w.arrivals.clear();
  w.SetFocus(Control::eGuessX);
  EXPECT_EQ(w.arrivals, (std::vector<std::pair<Control, std::string>>{{Control::eGuessX, ""}}));
  EXPECT_TRUE(w.announced.empty());
  EXPECT_EQ(w.Feedback(), "");
}

// The window's keys went elsewhere (a box, another program) while Enter was down.
TEST(AnswerFormKeys, AReleaseAfterTheKeyboardWasLostDoesNothing) {
  FakeWindow w(SevenTen());
  w.Type("7");
  w.form.KeyDown(Control::eGuessX, kEnter);
  w.form.KeyboardLost();
  w.form.KeyUp(Control::eGuessX, kEnter);
  EXPECT_EQ(w.focus, Control::eGuessX);
}

struct KeyCase {
  const char *name;
  KeyInput input;
  Key key;
  bool shifted;
  friend void PrintTo(const KeyCase &c, std::ostream *out) { *out << c.name; }
};

class Classified : public testing::TestWithParam<KeyCase> {};

// Keys as Qt names them (Return, Esc, the text typed) and as a web page does (its key name
// passed as the text too).
TEST_P(Classified, AsTheKindOfKeyAndWhetherShifted) {
  EXPECT_EQ(KeyOf(GetParam().input), GetParam().key);
  EXPECT_EQ(Shifted(GetParam().input), GetParam().shifted);
}

INSTANTIATE_TEST_SUITE_P(
    ByBothToolkits, Classified,
    testing::Values(
        KeyCase{"QtReturn", {.name = "Return", .text = "\r"}, Key::Enter, false},
        KeyCase{"KeypadEnter", {.name = "Enter", .text = "\r"}, Key::Enter, false},
        KeyCase{"PageEnter", {.name = "Enter", .text = "Enter"}, Key::Enter, false},
        KeyCase{"ShiftEnter", {.name = "Enter", .shift = true}, Key::Enter, true},
        KeyCase{"CtrlEnter", {.name = "Return", .ctrl = true}, Key::Enter, true},
        KeyCase{"AltEnter", {.name = "Return", .alt = true}, Key::Enter, true},
        KeyCase{"MetaEnter", {.name = "Enter", .meta = true}, Key::Enter, true},
        KeyCase{"QtEsc", {.name = "Esc", .text = "\x1b"}, Key::Escape, false},
        KeyCase{"PageEscape", {.name = "Escape", .text = "Escape"}, Key::Escape, false},
        KeyCase{"Letter", {.name = "A", .text = "a"}, Key::Character, false},
        KeyCase{
            "CapitalWithShift", {.name = "A", .text = "A", .shift = true}, Key::Character, true},
        KeyCase{"Digit", {.name = "7", .text = "7"}, Key::Character, false},
        KeyCase{"AccentedLetter", {.name = "é", .text = "é"}, Key::Character, false},
        KeyCase{"AltLetter", {.name = "x", .text = "x", .alt = true}, Key::Character, true},
        KeyCase{"AltGrReportedAsCtrlAlt",
                {.text = "€", .ctrl = true, .alt = true},
                Key::Character,
                true},
        KeyCase{"QtCtrlLetter", {.name = "A", .text = "\x01", .ctrl = true}, Key::Other, true},
        KeyCase{"PageCtrlLetter", {.name = "a", .text = "a", .ctrl = true}, Key::Other, true},
        KeyCase{"MetaLetter", {.name = "a", .text = "a", .meta = true}, Key::Other, true},
        KeyCase{"Space", {.name = "Space", .text = " "}, Key::Other, false},
        KeyCase{"NoBreakSpace", {.text = "\u00a0"}, Key::Other, false},
        KeyCase{"QtTab", {.name = "Tab", .text = "\t"}, Key::Other, false},
        KeyCase{"QtBackspace", {.name = "Backspace", .text = "\b"}, Key::Other, false},
        KeyCase{"QtDelete", {.name = "Del", .text = "\x7f"}, Key::Other, false},
        KeyCase{"PageArrow", {.name = "ArrowLeft", .text = "ArrowLeft"}, Key::Other, false},
        KeyCase{
            "PageShiftAlone", {.name = "Shift", .text = "Shift", .shift = true}, Key::Other, true},
        KeyCase{"TwoCharacters", {.text = "ab"}, Key::Other, false}),
    [](const testing::TestParamInfo<KeyCase> &info) { return info.param.name; });

// Meta is a shift key as the others are: Command+Enter on a button clicks nothing, as
// Ctrl+Enter does not.
TEST(AnswerFormKeys, EnterWithMetaOnAButtonClicksNothing) {
  FakeWindow w(SevenTen());
  w.SetFocus(Control::buNext);
  EXPECT_TRUE(w.form.KeyDown(Control::buNext, {.name = "Enter", .meta = true}));
  EXPECT_TRUE(w.boxes.empty());
  EXPECT_EQ(w.Scores(), "0/0/0");
  EXPECT_TRUE(w.form.KeyDown(Control::buNext, kEnter));
  EXPECT_EQ(w.Scores(), "1/0/0");
}

struct FocusCase {
  const char *name;
  FocusReason reason;
  bool enters;
  friend void PrintTo(const FocusCase &c, std::ostream *out) { *out << c.name; }
};

class FocusTaken : public testing::TestWithParam<FocusCase> {};

// Entering X places its caret; entering the check button empties the feedback line.
TEST_P(FocusTaken, EntersTheControlOnlyByTheUserOrTheProgram) {
  FakeWindow w(SevenTen());
  w.form.FocusIn(Control::eGuessX, GetParam().reason);
  EXPECT_EQ(w.caretsPlaced,
            GetParam().enters ? std::vector<Control>{Control::eGuessX} : std::vector<Control>{});
  w.form.FocusIn(Control::buCheckAns, GetParam().reason);
  EXPECT_EQ(w.Feedback(), GetParam().enters ? "" : "Welcome!");
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, FocusTaken,
    testing::Values(FocusCase{"User", FocusReason::User, true},
                    FocusCase{"Program", FocusReason::Program, true},
                    FocusCase{"WindowActivation", FocusReason::WindowActivation, false},
                    FocusCase{"Popup", FocusReason::Popup, false},
                    FocusCase{"MenuBar", FocusReason::MenuBar, false},
                    FocusCase{"BoxClosed", FocusReason::BoxClosed, false}),
    [](const testing::TestParamInfo<FocusCase> &info) { return info.param.name; });

TEST(AnswerFormAnnouncements, MessagesOfOneMomentWaitTheSettleTimeAndAreToldTogether) {
  FakeWindow w(SevenTen());
  const std::string instructions = InstructionsText();
  w.form.Click(Control::Help1);
  EXPECT_EQ(w.callBackAsked, std::vector<int>{150});
  w.form.Click(Control::buAboutOK);
  EXPECT_EQ(w.callBackAsked, std::vector<int>{150});  // the moment is not stretched
  EXPECT_TRUE(w.announced.empty());
  w.Settle();
  EXPECT_EQ(w.announced,
            std::vector<std::string>{instructions + " " + std::string(kInstructionsClosedText)});
  w.form.Settled();  // a call back with nothing waiting tells nothing
  EXPECT_EQ(w.announced.size(), 1u);
}

TEST(AnswerFormAnnouncements, AVerdictToldAtOnceTakesWhatWaitsWithIt) {
  FakeWindow w(SevenTen());
  w.form.Click(Control::Help1);
  w.texts[Control::eGuessX] = "8";
  w.texts[Control::eGuessY] = "10";
  w.form.Click(Control::buCheckAns);
  EXPECT_EQ(w.announced,
            std::vector<std::string>{"now: " + InstructionsText() + " " + MissText("1.0")});
  // The call back still to come finds nothing; a message after it waits a moment of its own.
  w.Settle();
  EXPECT_EQ(w.announced.size(), 1u);
  w.form.Click(Control::Help1);
  EXPECT_EQ(w.callBackAsked, std::vector<int>{150});
  w.Settle();
  EXPECT_EQ(w.announced.back(), InstructionsText());
}

struct BoxKeyCase {
  const char *name;
  KeyInput input;
  bool taken, closes;
  friend void PrintTo(const BoxKeyCase &c, std::ostream *out) { *out << c.name; }
};

class InABox : public testing::TestWithParam<BoxKeyCase> {};

TEST_P(InABox, EnterAndEscapeCloseItButNotTheirRepeats) {
  const BoxKey judged = BoxKeyDown(GetParam().input);
  EXPECT_EQ(judged.taken, GetParam().taken);
  EXPECT_EQ(judged.closes, GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InABox,
    testing::Values(BoxKeyCase{"Enter", kEnter, true, true},
                    BoxKeyCase{"QtReturn", {.name = "Return"}, true, true},
                    BoxKeyCase{"ShiftEnter", kShiftEnter, true, true},
                    BoxKeyCase{"HeldEnter", kEnterRepeat, true, false},
                    BoxKeyCase{"Escape", {.name = "Escape"}, true, true},
                    BoxKeyCase{"QtEsc", {.name = "Esc"}, true, true},
                    BoxKeyCase{"HeldEscape", {.name = "Escape", .repeat = true}, true, false},
                    BoxKeyCase{"Tab", kTab, false, false},
                    BoxKeyCase{"Space", {.name = " ", .text = " "}, false, false},
                    BoxKeyCase{"Letter", kLetter, false, false}),
    [](const testing::TestParamInfo<BoxKeyCase> &info) { return info.param.name; });

struct MenuLetterCase {
  const char *name;
  KeyInput input;
  Control entry;
  friend void PrintTo(const MenuLetterCase &c, std::ostream *out) { *out << c.name; }
};

class MenuLetter : public testing::TestWithParam<MenuLetterCase> {};

TEST_P(MenuLetter, ChoosesTheEntryWhoseCaptionMarksIt) {
  EXPECT_EQ(AnswerForm::MenuEntryOf(GetParam().input), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuLetter,
    testing::Values(
        MenuLetterCase{"AltQ", {.name = "q", .text = "q", .alt = true}, Control::Quit1},
        MenuLetterCase{"AltH", {.name = "h", .text = "h", .alt = true}, Control::Help1},
        MenuLetterCase{"AltShiftH", {.text = "H", .shift = true, .alt = true}, Control::Help1},
        MenuLetterCase{"MacOptionQ", {.text = "œ", .code = "KeyQ", .alt = true}, Control::Quit1},
        MenuLetterCase{"MacOptionH", {.text = "˙", .code = "KeyH", .alt = true}, Control::Help1},
        MenuLetterCase{"AltX", {.text = "x", .code = "KeyX", .alt = true}, Control::None},
        MenuLetterCase{"PlainQ", {.text = "q", .code = "KeyQ"}, Control::None},
        MenuLetterCase{"CtrlAltQ", {.text = "q", .ctrl = true, .alt = true}, Control::None},
        MenuLetterCase{"MetaAltH", {.text = "h", .alt = true, .meta = true}, Control::None},
        MenuLetterCase{"AltDigit", {.text = "1", .code = "Digit1", .alt = true}, Control::None}),
    [](const testing::TestParamInfo<MenuLetterCase> &info) { return info.param.name; });

TEST(AnswerFormMenu, AltWithTheLetterIsTakenAndChoosesTheEntry) {
  FakeWindow w(SevenTen());
  EXPECT_TRUE(w.form.KeyDown(Control::eGuessX, {.text = "h", .alt = true}));
  EXPECT_TRUE(w.visible.at(Control::mAbout));
  EXPECT_TRUE(w.form.KeyDown(Control::None, {.text = "q", .alt = true}));
  EXPECT_TRUE(w.quit);
}

TEST(AnswerFormMenu, QuitEndsTheProgram) {
  FakeWindow w(SevenTen());
  EXPECT_FALSE(w.quit);
  w.ClickOn(Control::Quit1);
  EXPECT_TRUE(w.quit);
}

}  // namespace
}  // namespace vorlane
