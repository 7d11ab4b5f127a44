// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <exception>

#include "accessibility.h"
#include "announcer.h"
#include "application_look.h"
#include "controls.h"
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
  DropRepeatsOfEnter();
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
}

void TForm1::Guard(const std::function<void()> &handler) {
  try {
    handler();
  } catch (const std::exception &failure) {
    ShowException(this, QString::fromUtf8(failure.what()));
  }
}

void TForm1::FormCreate() {
  QApplication::setApplicationName(QStringLiteral("Vorlane"));
  setWindowTitle(QStringLiteral("Vorlane - protractor and coordinates practice - ver 3 Apr 00"));
  if (fixedSeed_) {
    exercise_.Seed(*fixedSeed_);
  } else {
    exercise_.SeedFromClock();
  }
  exercise_.PointA = {Real(0), Real(0)};
  exercise_.PointB = {Real(20), Real(0)};
  score_.SetStarting();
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
  DescribeExercise();
}

QString TForm1::ScoreSentence() const {
  return QStringLiteral("Done %1, Right %2, % Right %3")
      .arg(eDone->text(), eRight->text(), ePercentRt->text());
}

void TForm1::DescribeExercise() {
  const QString description =
      lBAC->text() + QStringLiteral(", ") + lABD->text() + QStringLiteral(". ") + ScoreSentence();
  eGuessX->setAccessibleDescription(description);
  eGuessY->setAccessibleDescription(description);
}

void TForm1::buNextClick() {
  // clear() would keep the old answer in the undo history, which then grows all lesson long.
  eGuessX->setText(QString());
  eGuessY->setText(QString());
  NewQuestion();
  ShowAngles(exercise_.AngleBAC, exercise_.AngleABD);
  lFeedback->setText(QString());  // clear() would not tell a screen reader
  eGuessX->setFocus();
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
