// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>

#include "announcer.h"
#include "controls.h"
#include "form_texts.h"
#include "judge.h"
#include "number_text.h"
#include "tform1.h"

using vorlane::Real;

void TForm1::buCheckAnsClick() {
  bool EntriesAreNumbers = true;
  std::optional<Real> GuessX, GuessY;
  vorlane::Verdict verdict;
  // A miss moves the focus only once the verdict is out, so that a screen reader says the
  // verdict first and does not queue it behind the fields it passes through.
  QWidget *focusNext = nullptr;

  const auto AnswerRight = [&] {
    buCheckAns->setEnabled(false);
    score_.ScoreOnRight();
    lFeedback->setText(QString::fromStdString(vorlane::VerdictText(verdict, decimalSeparator_)));
    buNext->setFocus();
  };
  const auto AnswerWrong = [&] {
    score_.ScoreOnMiss();
    lFeedback->setText(QString::fromStdString(vorlane::VerdictText(verdict, decimalSeparator_)));
    focusNext = eGuessX;
  };
  const auto Read = [&](const EntryEdit *entry, std::optional<Real> &into) {
    into = vorlane::ReadNumber(entry->text().toStdString(), decimalSeparator_);
    if (!into) EntriesAreNumbers = false;
  };

  buNext->setFocus();
  Read(eGuessX, GuessX);
  Read(eGuessY, GuessY);
  verdict = vorlane::Judge(exercise_, GuessX, GuessY);
  if (verdict.kind == vorlane::Verdict::Kind::Right) {
    AnswerRight();
  } else if (verdict.kind == vorlane::Verdict::Kind::Miss) {
    AnswerWrong();
  } else {
    lFeedback->setText(QString::fromStdString(vorlane::VerdictText(verdict, decimalSeparator_)));
  }
  if (EntriesAreNumbers && *GuessX == 999 && *GuessY == 999) {
    lFeedback->setText(
        QString::fromUtf8(vorlane::kGreetingText.data(), vorlane::kGreetingText.size()));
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
