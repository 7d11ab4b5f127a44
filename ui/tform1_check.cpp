// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>

#include "announcer.h"
#include "controls.h"
#include "number_text.h"
#include "tform1.h"

using vorlane::Real;

void TForm1::buCheckAnsClick() {
  bool EntriesAreNumbers = true;
  Real GuessX, GuessY, Distance;
  // A miss moves the focus only once the verdict is out, so that a screen reader says the
  // verdict first and does not queue it behind the fields it passes through.
  QWidget *focusNext = nullptr;

  const auto AnswerRight = [&] {
    buCheckAns->setEnabled(false);
    score_.ScoreOnRight();
    lFeedback->setText(QStringLiteral("Right! Well Done!!"));
    buNext->setFocus();
  };
  const auto AnswerWrong = [&] {
    score_.ScoreOnMiss();
    lFeedback->setText(QStringLiteral("You are within ") +
                       QString::fromStdString(vorlane::DistanceText(Distance, decimalSeparator_)) +
                       QStringLiteral(" of the answer"));
    focusNext = eGuessX;
  };
  const auto Read = [&](const EntryEdit *entry, Real &into) {
    const auto value = vorlane::ReadNumber(entry->text().toStdString(), decimalSeparator_);
    if (value) {
      into = *value;
    } else {
      EntriesAreNumbers = false;
    }
  };

  buNext->setFocus();
  Read(eGuessX, GuessX);
  Read(eGuessY, GuessY);
  if (EntriesAreNumbers) {
    Distance = exercise_.Distance(GuessX, GuessY);
    if (Distance == 0) {
      AnswerRight();
    } else {
      AnswerWrong();
    }
  } else {
    lFeedback->setText(QStringLiteral("Your X or Y isn't a number."));
  }
  if (EntriesAreNumbers && GuessX == 999 && GuessY == 999) {
    lFeedback->setText(QStringLiteral("Thank you Zorvan!"));
  }
  if (buCheckAns->isEnabled()) {
    announcer->AnnounceNow(lFeedback->text());
  } else {
    // After the notice box, once the window is back: with the score, which has changed.
    announcer->Announce(lFeedback->text() + QLatin1Char(' ') + ScoreSentence());
    ScoreTold();
  }
  if (focusNext) focusNext->setFocus();
}

void TForm1::eGuessXKeyUp(int Key) {
  if (Key == VK_RETURN && !eGuessX->text().isEmpty()) eGuessY->setFocus();
}

void TForm1::eGuessYKeyUp(int Key) {
  if (Key == VK_RETURN && buCheckAns->isEnabled()) buCheckAns->setFocus();
}

void TForm1::eGuessXEnter() {
  eGuessX->CaretToEnd();
}

void TForm1::eGuessYEnter() {
  eGuessY->CaretToEnd();
}

void TForm1::buCheckAnsEnter() {
  lFeedback->setText(QString());  // clear() would not tell a screen reader
}
