// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <exception>

#include "accessibility.h"
#include "announcer.h"
#include "application_look.h"
#include "controls.h"
#include "form_texts.h"
#include "held_keys.h"
#include "message_boxes.h"

using vorlane::Real;

TForm1 *Form1 = nullptr;

namespace {

// The designed outer size less a usual frame: 508 × 417 with the menu bar.
constexpr QSize kClientSize(500, 371);
constexpr QPoint kDesignedPlace(20, 89);

QString Text(const std::string &text) {
  return QString::fromStdString(text);
}

}  // namespace

TForm1::TForm1(std::string decimalSeparator, std::optional<std::uint32_t> fixedSeed)
    : decimalSeparator_(std::move(decimalSeparator)), fixedSeed_(fixedSeed) {
  Form1 = this;
  SetUpApplicationLook();
  InstallAccessibleInterfaces();
  DeliverHeldKeysAsRepeats();
  setWindowTitle(QStringLiteral("provided at run time"));
  // Stands in for the bold System font: Liberation Sans has Arial's metrics, and every
  // text fits its control at this size.
  QFont font;
  font.setFamilies(
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
  font.setPixelSize(13);
  font.setBold(true);
  setFont(font);

  // An edit box lays out its text once with the application's font before it takes the
  // window's; lending it the window's font for that moment spares loading a second font.
  const QFont applicationFont = QApplication::font();
  QApplication::setFont(font);
  CreateControls();
  CreateMenu();
  QApplication::setFont(applicationFont);
  resize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
  move(kDesignedPlace);
  ConnectHandlers();
  FormCreate();
}

TForm1::~TForm1() {
  // The controls go next, and the focus leaves them as they go.
  disconnect(qApp, nullptr, this, nullptr);
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::ConnectHandlers() {
  Wire(buNext, &QPushButton::clicked, &TForm1::buNextClick);
  Wire(buCheckAns, &QPushButton::clicked, &TForm1::buCheckAnsClick);
  Wire(buCheckAns, &PushButton::entered, &TForm1::buCheckAnsEnter);
  Wire(eGuessX, &EntryEdit::keyReleased, &TForm1::eGuessXKeyUp);
  Wire(eGuessY, &EntryEdit::keyReleased, &TForm1::eGuessYKeyUp);
  Wire(eGuessX, &EntryEdit::entered, &TForm1::eGuessXEnter);
  Wire(eGuessY, &EntryEdit::entered, &TForm1::eGuessYEnter);
  Wire(eDone, &QLineEdit::textChanged, &TForm1::eDoneChange);
  Wire(Help1, &QAction::triggered, &TForm1::Help1Click);
  Wire(Quit1, &QAction::triggered, &TForm1::Quit1Click);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget *old, QWidget *) { EntryLeft(old); });
}

void TForm1::Guard(const std::function<void()> &handler) {
  try {
    handler();
  } catch (const std::exception &failure) {
    ShowException(this, QString::fromUtf8(failure.what()));
  }
}

void TForm1::FormCreate() {
  QApplication::setApplicationName(
      QString::fromUtf8(vorlane::kApplicationTitle.data(), vorlane::kApplicationTitle.size()));
  setWindowTitle(QString::fromUtf8(vorlane::kWindowCaption.data(), vorlane::kWindowCaption.size()));
  if (fixedSeed_) {
    exercise_.Seed(*fixedSeed_);
  } else {
    exercise_.SeedFromClock();
  }
  exercise_.PointA = {Real(0), Real(0)};
  exercise_.PointB = {Real(20), Real(0)};
  score_.SetStarting();
  scoreTold_ = ScoreSentence();
  NewQuestion();
  ShowAngles(exercise_.AngleBAC, exercise_.AngleABD);
}

void TForm1::NewQuestion() {
  score_.ScoreOnNewQuestion();
  buCheckAns->setEnabled(true);
  exercise_.CrossPoint = exercise_.PickCrossPoint();
  exercise_.ComputeAngles();
}

void TForm1::ShowAngles(Real BAC, Real ABD) {
  lBAC->setText(Text(vorlane::AngleText("BAC", BAC, decimalSeparator_)));
  lABD->setText(Text(vorlane::AngleText("ABD", ABD, decimalSeparator_)));
  anglesTold_ = false;
  DescribeExercise();
}

QString TForm1::ScoreSentence() const {
  return QStringLiteral("Done %1, Right %2, % Right %3")
      .arg(eDone->text(), eRight->text(), ePercentRt->text());
}

void TForm1::DescribeExercise() {
  QStringList told;
  if (!anglesTold_) told << lBAC->text() + QStringLiteral(", ") + lABD->text() + QLatin1Char('.');
  if (ScoreSentence() != scoreTold_) told << ScoreSentence();
  const QString description = told.join(QLatin1Char(' '));
  // A screen reader may speak a new description of the focused field at once.
  if (description == eGuessX->accessibleDescription()) return;
  eGuessX->setAccessibleDescription(description);
  eGuessY->setAccessibleDescription(description);
}

void TForm1::ScoreTold() {
  scoreTold_ = ScoreSentence();
  DescribeExercise();
}

void TForm1::EntryLeft(QWidget *old) {
  // The description was read on landing; moving between X and Y, or back after a miss,
  // it would be read again each time.
  if ((old != eGuessX && old != eGuessY) || eGuessX->accessibleDescription().isEmpty()) return;
  anglesTold_ = true;
  ScoreTold();
}

void TForm1::keyPressEvent(QKeyEvent *event) {
  QMainWindow::keyPressEvent(event);
  // Typing goes nowhere until Tab: a pupil who cannot see that is told where to go.
  if (!QApplication::focusWidget() && !event->text().trimmed().isEmpty() && !announcer->pending())
    announcer->Announce(QStringLiteral("Press Tab to go back to X."));
}

void TForm1::buNextClick() {
  // clear() would keep the old answer in the undo history, which then grows all lesson long.
  eGuessX->setText(QString());
  eGuessY->setText(QString());
  NewQuestion();
  ShowAngles(exercise_.AngleBAC, exercise_.AngleABD);
  lFeedback->setText(QString());  // clear() would not tell a screen reader
  TellExercise();
  eGuessX->setFocus();
}

void TForm1::TellExercise() {
  // Told as news rather than with X as it takes the focus: emptying X has moved its caret,
  // and a screen reader may take that for the focus arriving and say nothing of X.
  const QString told = eGuessX->accessibleDescription();
  anglesTold_ = true;
  ScoreTold();
  if (!told.isEmpty()) announcer->Announce(told);
}

void TForm1::eDoneChange() {
  const auto percent =
      vorlane::PercentRightText(eDone->text().toStdString(), eRight->text().toStdString());
  if (percent) ePercentRt->setText(Text(*percent));
  DescribeExercise();
}

void TForm1::WriteDone(const std::string &text) {
  eDone->setText(Text(text));
}

void TForm1::WriteRight(const std::string &text) {
  eRight->setText(Text(text));
}

void TForm1::ShowNotice(std::string_view text) {
  ShowMessage(this, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
