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
    eGuessX->setFocus();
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
  announcer->Announce(buCheckAns->isEnabled()
                          ? lFeedback->text()
                          : lFeedback->text() + QLatin1Char(' ') + ScoreSentence());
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
