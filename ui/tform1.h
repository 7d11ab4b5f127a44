// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one window. A key or click reaches a control's signal, which calls a TForm1
// handler (through Guard, which shows any failure that escapes it); the handler reads
// the controls, asks the exercise core (Exercise, Score, ReadNumber) and writes the
// controls back. The score reaches the window only through ScoreView.

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "exercise.h"
#include "score.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class Announcer;
class ClientArea;
class EntryEdit;
class PushButton;

class TForm1 : public QMainWindow, private vorlane::ScoreView {
 public:
  // The separator comes from the user's regional settings; a test may fix the seed
  // that start-up would otherwise take from the clock.
  explicit TForm1(std::string decimalSeparator,
                  std::optional<std::uint32_t> fixedSeed = std::nullopt);
  ~TForm1() override;

  // Controls, in the order they are created.
  ClientArea *clientArea;
  QLabel *Label1;
  QLabel *Label2;
  QLabel *Label3;
  QLabel *lBAC;
  QLabel *lABD;
  QLabel *lFeedback;
  QLabel *Label7;
  QFrame *paScores;
  QLabel *laDoneText;
  QLabel *laRightText;
  QLabel *laPercentRtText;
  QLineEdit *eDone;
  QLineEdit *eRight;
  QLineEdit *ePercentRt;
  PushButton *buCheckAns;
  PushButton *buNext;
  QFrame *Panel1;
  QLabel *Label6;
  QLabel *Label4;
  QLabel *Label5;
  EntryEdit *eGuessY;
  EntryEdit *eGuessX;
  // The instructions and their button, made on the first Help.
  QPlainTextEdit *mAbout = nullptr;
  PushButton *buAboutOK = nullptr;
  QAction *Quit1;
  QAction *Help1;
  Announcer *announcer;

  const vorlane::Exercise &exercise() const { return exercise_; }
  const vorlane::Score &score() const { return score_; }

 private:
  void CreateControls();
  void CreateInstructions();
  void CreateMenu();
  void ConnectHandlers();
  void PrepareInstructions();

  void FormCreate();
  void NewQuestion();
  void ShowAngles(vorlane::Real BAC, vorlane::Real ABD);
  // What a screen reader says when X or Y takes the focus: the angles on the first landing
  // of each exercise, and the score if it has changed since it was last told.
  void DescribeExercise();
  QString ScoreSentence() const;
  void ScoreTold();
  void TellExercise();
  void EntryLeft(QWidget *old);

  void buNextClick();
  void buCheckAnsClick();
  void eGuessXKeyUp(int Key);
  void eGuessYKeyUp(int Key);
  void eGuessXEnter();
  void eGuessYEnter();
  void buCheckAnsEnter();
  void eDoneChange();
  void Help1Click();
  void buAboutOKClick();
  void Quit1Click();

  // Keys that reach the window itself: nothing in it has the focus.
  void keyPressEvent(QKeyEvent *event) override;

  // Runs a handler and shows what fails in it, so the program carries on.
  void Guard(const std::function<void()> &handler);
  template <typename Sender, typename Signal, typename... Args>
  void Wire(Sender *sender, Signal signal, void (TForm1::*handler)(Args...)) {
    connect(sender, signal, this,
            [this, handler](Args... args) { Guard([&] { (this->*handler)(args...); }); });
  }

  void WriteDone(const std::string &text) override;
  void WriteRight(const std::string &text) override;
  void ShowNotice(std::string_view text) override;

  const std::string decimalSeparator_;
  const std::optional<std::uint32_t> fixedSeed_;
  vorlane::Exercise exercise_;
  vorlane::Score score_{*this};
  bool anglesTold_ = false;
  QString scoreTold_;
};

// The main window, set as soon as it is being created so that start-up code can reach it.
extern TForm1 *Form1;
