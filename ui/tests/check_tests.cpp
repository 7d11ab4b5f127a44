// SPDX-License-Identifier: GPL-3.0-or-later
#include <QClipboard>
#include <QSignalSpy>

#include "controls.h"
#include "window_fixture.h"

namespace {

const QString kHit = QStringLiteral("Right! Well Done!!");
const QString kNotANumber = QStringLiteral("Your X or Y isn't a number.");

// Takes the distance as text, not as a number, so that each test spells out the rounded figure it
// expects, such as 12.3, and does no rounding of its own.
QString Within(const char *distance) {
  return QStringLiteral("You are within %1 of the answer").arg(QLatin1String(distance));
}

}  // namespace

// Drives the real window with key presses and mouse clicks, then reads back the feedback, the
// three score texts and the focus. Tests whose result depends on the answer seed the fixture with
// SeedFor(7, 10), which makes X 7 and Y 10 the hit and lets the other distances be worked out by
// hand. A hit opens a modal box, so a ModalCloser has to exist before the key or click that judges
// it; a miss opens none.
class CheckTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeExerciseFromTheKeyboardHit() {
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    TForm1 &w = *f.window;
    f.Type("7");
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Focused(), w.eGuessY);
    f.Type("10");
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Focused(), w.buCheckAns);
    // Arriving at the check button judges nothing yet; that takes one more Enter.
    QCOMPARE(f.Feedback(), QString());
    ModalCloser closer;
    f.Press(Qt::Key_Return);
    QCOMPARE(closer.seen.size(), size_t(1));
    QCOMPARE(f.Feedback(), kHit);
    // The texts are exercises done, hits at the first attempt, and the second as a percentage of
    // the first.
    QCOMPARE(f.ScoreTexts(), (QStringList{"1", "1", "100"}));
    QVERIFY(!w.buCheckAns->isEnabled());
    // The focus may come back only some time after the box has closed, so this waits for it
    // instead of comparing at once.
    QTRY_COMPARE(f.Focused(), w.buNext);

    f.Press(Qt::Key_Return);  // poses the next exercise; its release finds X empty
    QCOMPARE(f.Focused(), w.eGuessX);
    QVERIFY(w.eGuessX->text().isEmpty());
    QVERIFY(w.buCheckAns->isEnabled());
    QCOMPARE(f.ScoreTexts(), (QStringList{"1", "1", "100"}));
  }

  // A miss leaves the exercise open for another guess but uses up the first attempt. The later hit
  // therefore raises the count of exercises done and leaves the other two texts at 0.
  void missJudgedWithEnterMovesOnToYThenHitCountsDoneOnly() {
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    TForm1 &w = *f.window;
    f.EnterWithKeys("8", "10");
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Feedback(), Within("1.0"));
    QCOMPARE(f.Focused(), w.eGuessY);  // the check focused X, the release moved on
    QCOMPARE(w.eGuessX->text(), QStringLiteral("8"));
    QCOMPARE(f.ScoreTexts(), (QStringList{"0", "0", "0"}));

    // Going back into X puts the caret behind the 8, so one Backspace removes it and the 7
    // replaces it. The next two Enters lead through Y to the check button, and the third judges.
    f.Press(Qt::Key_Backtab);
    f.Press(Qt::Key_Backspace);
    f.Type("7");
    f.Press(Qt::Key_Return);
    f.Press(Qt::Key_Return);
    ModalCloser closer;
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Feedback(), kHit);
    QCOMPARE(f.ScoreTexts(), (QStringList{"1", "0", "0"}));
    QCOMPARE(closer.seen.size(), size_t(1));
  }

  // Each row is judged against 7, 10 in a window of its own. The focus column names the control
  // that has the focus afterwards: X after a miss, so that it can be corrected, and the next
  // button after a hit or an entry that can't be read.
  void entriesAreJudged_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QString>("focus");
    const QStringList hit{"1", "1", "100"}, none{"0", "0", "0"};
    const auto row = [](const char *name, const char *x, const char *y, const QString &feedback,
                        const QStringList &scores, const char *focus) {
      QTest::newRow(name) << QString(x) << QString(y) << feedback << scores << QString(focus);
    };
    row("hit", "7", "10", kHit, hit, "buNext");
    row("point zero and exponent", "7.0", "1e1", kHit, hit, "buNext");
    row("blanks and plus", "  7  ", "+10", kHit, hit, "buNext");
    // The excess is far below the spacing of single-precision values near 7, which is about
    // 0.0000005, so the entry reads as exactly 7.
    row("rounds to the same real", "7.000000000001", "10", kHit, hit, "buNext");
    // A distance of 0.01 is shown as 0.0 and is still a miss: the hit is decided by the values,
    // not by the rounded text.
    row("just off", "7.01", "10", Within("0.0"), none, "eGuessX");
    row("three and four off", "10", "14", Within("5.0"), none, "eGuessX");
    // The distance is 19.25 - 7 = 12.25, which binary holds exactly, so this is a true tie.
    // Rounding half to even would show 12.2.
    row("tie rounds up", "19.25", "10", Within("12.3"), none, "eGuessX");
    row("x empty", "", "10", kNotANumber, none, "buNext");
    row("y letters", "5", "abc", kNotANumber, none, "buNext");
    // The largest single-precision value is about 3.4e38, so 1e39 is refused as an entry. Smaller
    // values that overflow later, in the calculation, have a test of their own below.
    row("too large", "1e39", "10", kNotANumber, none, "buNext");
    // Only the feedback differs from that of a miss: the score, the focus and the lost first
    // attempt are the same.
    row("greeting", "999", "999", QStringLiteral("Thank you Zorvan!"), none, "eGuessX");
  }

  void entriesAreJudged() {
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, feedback);
    QFETCH(QStringList, scores);
    QFETCH(QString, focus);
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    TForm1 &w = *f.window;
    f.Answer(x, y);
    ModalCloser closer;
    QTest::mouseClick(w.buCheckAns, Qt::LeftButton);
    QCOMPARE(f.Feedback(), feedback);
    QCOMPARE(f.ScoreTexts(), scores);
    // While the window is getting its focus back after a box, nothing may have the focus, and
    // objectName() needs a widget to be called on.
    QTRY_VERIFY(f.Focused());
    QCOMPARE(f.Focused()->objectName(), focus);
    // Text that can't be read doesn't cost the first attempt, whereas a miss does. A hit leaves
    // the flag set as well, and only a hit turns the check button off.
    QCOMPARE(w.score().FirstAttempt(), feedback == kHit || feedback == kNotANumber);
    QCOMPARE(w.buCheckAns->isEnabled(), feedback != kHit);
  }

  // A pasted X with a control character in it, right but for that, as the page's tests paste it.
  void pastedControlCharactersAreNotNumbers_data() {
    QTest::addColumn<QString>("after");
    // QChar(0) goes in through arg() because a NUL written in a plain C string would end it there
    // and drop the abc.
    QTest::newRow("a NUL inside") << QStringLiteral("%1abc").arg(QChar(0));
    QTest::newRow("a NUL at the end") << QString(QChar(0));
    QTest::newRow("a start of heading") << QString(QChar(1));
    QTest::newRow("a tab inside") << QStringLiteral("\t0");
    QTest::newRow("a delete") << QString(QChar(0x7f));
  }

  void pastedControlCharactersAreNotNumbers() {
    QFETCH(QString, after);
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    TForm1 &w = *f.window;
    f.Answer("", "10");
    const QString pasted = QStringLiteral("7") + after;
    QGuiApplication::clipboard()->setText(pasted);
    QCOMPARE(f.Focused(), w.eGuessX);
    f.Press(Qt::Key_V, Qt::ControlModifier);
    // Makes sure that the control character survived the paste. Had the entry dropped it, the
    // check below would be judging some other text.
    QCOMPARE(w.eGuessX->text(), pasted);
    QTest::mouseClick(w.buCheckAns, Qt::LeftButton);
    QCOMPARE(f.Feedback(), kNotANumber);
    QCOMPARE(f.ScoreTexts(), (QStringList{"0", "0", "0"}));
  }

  // Both entries fit in single precision, but their squares, 1e76 and 2.25e76, do not, so the
  // overflow comes from working out the distance and not from reading the entries. The attempt
  // must count for nothing: no feedback, no score, and the first attempt still to be had.
  void overflowShowsTheErrorBoxAndJudgesNothing() {
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    TForm1 &w = *f.window;
    f.EnterWithKeys("1E38", "1.5E38");
    ModalCloser closer;
    f.Press(Qt::Key_Return);
    QCOMPARE(closer.seen.size(), size_t(1));
    const SeenBox &box = closer.seen.front();
    QCOMPARE(box.text, QStringLiteral("Floating point overflow."));
    QCOMPARE(box.title, QStringLiteral("Vorlane"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QCOMPARE(f.Feedback(), QString());
    QCOMPARE(f.ScoreTexts(), (QStringList{"0", "0", "0"}));
    QVERIFY(w.score().FirstAttempt());
    QTRY_COMPARE(f.Focused(), w.buNext);

    // The program carries on.
    f.Answer("7", "10");
    // This hit opens a box too, and the closer made above is still there to close it.
    QTest::mouseClick(w.buCheckAns, Qt::LeftButton);
    QCOMPARE(f.Feedback(), kHit);
  }

  void afterAHitOnlyClickForNextGoesOn() {
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    TForm1 &w = *f.window;
    f.Answer("7", "10");
    ModalCloser closer;
    QTest::mouseClick(w.buCheckAns, Qt::LeftButton);
    QVERIFY(!w.buCheckAns->isEnabled());
    // The window has to be active again after the box before a click can give the focus to Y.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.eGuessY, Qt::LeftButton);
    QCOMPARE(f.Focused(), w.eGuessY);
    f.Press(Qt::Key_Return);
    // Enter in Y would normally move on to the check button, but that is disabled after a hit, so
    // the focus stays where it is.
    QCOMPARE(f.Focused(), w.eGuessY);
    QCOMPARE(f.Feedback(), kHit);
    QTest::mouseClick(w.buNext, Qt::LeftButton);
    QVERIFY(w.buCheckAns->isEnabled());
    QCOMPARE(f.Feedback(), QString());
  }

  void enterMovesOnWithoutLookingAtShift_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("shift return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
  }

  void enterMovesOnWithoutLookingAtShift() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowFixture f;
    TForm1 &w = *f.window;
    const auto press = [&] { f.Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); };
    press();
    // Enter leaves X only when there is something in it; Y has no such condition.
    QCOMPARE(f.Focused(), w.eGuessX);  // X is empty
    f.Type("4");
    press();
    QCOMPARE(f.Focused(), w.eGuessY);
    press();  // Y may be empty
    QCOMPARE(f.Focused(), w.buCheckAns);
  }

  void enteringAnEntryPutsTheCaretAtTheEnd() {
    WindowFixture f;
    TForm1 &w = *f.window;
    f.Answer("12345", "678");
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.Focused(), w.eGuessY);
    // Qt selects all the text of a line edit entered with Tab, and the caret would then be at the
    // end as well. The position alone would not show the difference, but the 9 typed next would
    // replace 678 instead of making 6789.
    QVERIFY(!w.eGuessY->hasSelectedText());
    QCOMPARE(w.eGuessY->cursorPosition(), 3);
    f.Type("9");
    QCOMPARE(w.eGuessY->text(), QStringLiteral("6789"));
    f.Press(Qt::Key_Backtab);
    QVERIFY(!w.eGuessX->hasSelectedText());
    QCOMPARE(w.eGuessX->cursorPosition(), 5);

    // A click still places the caret where it lands.
    QTest::mouseClick(w.eGuessY, Qt::LeftButton, {}, QPoint(3, w.eGuessY->height() / 2));
    QCOMPARE(f.Focused(), w.eGuessY);
    // Three pixels from the left edge is before the first character, so the caret lands at 0. Were
    // it moved to the end on a click as well, it would be at 4.
    QCOMPARE(w.eGuessY->cursorPosition(), 0);
  }

  // "Click for next" empties X and Y as new boxes: the last answer is not left to undo, and
  // their undo history does not grow exercise after exercise.
  void theNextExerciseLeavesNothingToUndo() {
    WindowFixture f;
    TForm1 &w = *f.window;
    ModalCloser closer;
    for (int exercise = 1; exercise <= 3; ++exercise) {
      f.EnterWithKeys("3", "4");
      // Shows that there was something to undo, without which the checks after the next exercise
      // would prove nothing.
      QVERIFY(w.eGuessX->isUndoAvailable() && w.eGuessY->isUndoAvailable());
      f.Press(Qt::Key_Tab);
      QCOMPARE(f.Focused(), w.buNext);
      f.Press(Qt::Key_Return);
      // Leaving an exercise without checking it still counts it as done, so the first score text
      // follows the loop counter.
      QTRY_COMPARE(f.ScoreTexts().front(), QString::number(exercise));
      QTRY_COMPARE(f.Focused(), w.eGuessX);
      QVERIFY(!w.eGuessX->isUndoAvailable());
      QVERIFY(!w.eGuessY->isUndoAvailable());
      f.Press(Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(w.eGuessX->text(), QString());
    }
  }

  // An empty entry's caret is where it must be already: entering it moves none, since a
  // screen reader takes a caret move in a field that takes the focus for the focus move.
  // Qt tells of the first placing of a caret even where it already is: Y, entered for the
  // first time with Enter in X, is where that shows.
  void enteringAnEmptyEntryMovesNoCaret() {
    WindowFixture f;
    TForm1 &w = *f.window;
    // The spy has to watch Y before the first entry into it, as that is the move being tested.
    QSignalSpy moves(w.eGuessY, &QLineEdit::cursorPositionChanged);
    f.Type("7");
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Focused(), w.eGuessY);
    QCOMPARE(w.eGuessY->text(), QString());
    QCOMPARE(moves.count(), 0);
  }

  void enteringTheCheckButtonEmptiesTheFeedback() {
    WindowFixture f;
    TForm1 &w = *f.window;
    w.eGuessY->setFocus();
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.Focused(), w.buCheckAns);
    QCOMPARE(f.Feedback(), QString());

    w.eGuessX->setFocus();
    // The text is planted straight into the label, so that an emptied feedback can be told from
    // one that was empty all along. Press and release are then sent apart: the press moves the
    // focus and empties the label, the release completes the click and judges.
    w.lFeedback->setText(kNotANumber);
    QTest::mousePress(w.buCheckAns, Qt::LeftButton);
    QCOMPARE(f.Feedback(), QString());
    QTest::mouseRelease(w.buCheckAns, Qt::LeftButton);
    QCOMPARE(f.Feedback(), kNotANumber);  // the click checked the empty entries
  }
};

QTEST_MAIN(CheckTest)
#include "check_tests.moc"
