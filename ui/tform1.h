// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one window. A click, and every key and focus event of the controls and the window,
// is reported by TForm1 and its View to AnswerForm; its handler (buNextClick, eGuessXKeyUp, ...)
// reads the controls through the View, asks the exercise core (Exercise, Score, ReadNumber,
// Judge) and writes the controls back through the View. What stays here is Qt's: the
// controls and their layout, the announcer, the message boxes, and the held-key and
// accessibility mends.

#include <QMainWindow>
#include <QPushButton>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "answer_form.h"
#include "form_design.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class Announcer;
class ClientArea;
class EntryEdit;

class TForm1 : public QMainWindow {
 public:
  // The separator comes from the user's regional settings; a test may fix the seed
  // that start-up would otherwise take from the clock.
  explicit TForm1(std::string decimalSeparator,
                  std::optional<std::uint32_t> fixedSeed = std::nullopt);
  ~TForm1() override;

  // Controls, in the order they are created: those of the window's design, made from it.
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
  QPushButton *buCheckAns;
  QPushButton *buNext;
  QFrame *Panel1;
  QLabel *Label6;
  QLabel *Label4;
  QLabel *Label5;
  EntryEdit *eGuessY;
  EntryEdit *eGuessX;
  // The instructions and their button, made on the first Help.
  QPlainTextEdit *mAbout = nullptr;
  QPushButton *buAboutOK = nullptr;
  QAction *Quit1;
  QAction *Help1;
  Announcer *announcer;

  const vorlane::Exercise &exercise() const { return form_.exercise(); }
  const vorlane::Score &score() const { return form_.score(); }

 private:
  class View;

  void CreateControls();
  void CreateInstructions();
  void CreateMenu();
  // The control of the design at `index` in kForm1Controls, in its parent, which is made.
  QWidget *Make(std::size_t index);
  // Tab goes through the controls that are made in the order of the design.
  void ArrangeTabOrder();
  void ConnectHandlers();

  std::unique_ptr<View> view_;
  vorlane::AnswerForm form_;
  // By their place in kForm1Controls; none for what is not made yet, nor for a menu entry.
  std::array<QWidget *, vorlane::kForm1ControlCount> made_{};
};

// The main window, set as soon as it is being created so that start-up code can reach it.
extern TForm1 *Form1;
