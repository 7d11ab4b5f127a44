// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "controls.h"
#include "window_fixture.h"

namespace {

// A snapshot of the exercise on show, taken before and after Help to prove that nothing changed.
// The defaulted comparison covers every member, so a new one is compared without further work. The
// focus is not part of it and is tested separately.
struct Shown {
  QString bac, abd, x, y, feedback;
  QStringList scores;
  bool checkEnabled;
  bool operator==(const Shown &) const = default;
};

// The values are matched to the members by position, so their order must follow the declaration of
// Shown. Several neighbours are strings, and swapping two of them would still compile.
Shown What(const WindowFixture &f) {
  const TForm1 &w = *f.window;
  return {w.lBAC->text(), w.lABD->text(), w.eGuessX->text(),        w.eGuessY->text(),
          f.Feedback(),   f.ScoreTexts(), w.buCheckAns->isEnabled()};
}

}  // namespace

// Tests the two menu entries. Help lays the instructions and their Okay button over the exercise,
// which must stay as it was and keep the keyboard; Quit must end the event loop. Each test starts
// a fresh window, since the instructions are made on the first Help and would otherwise be left
// over from an earlier test.
class MenuTest : public QObject {
  Q_OBJECT

 private slots:
  void instructionsReadLineByLine_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    const char *lines[] = {
        "  A program to help users practice protractor and coordinate skills.",
        "",
        "  User needs a sheet of paper with points A and B 20cm apart, near",
        "  the bottom edge, with at least 18cm of paper above the line AB. The",
        "  paper needs to be marked in cm squares, with A at 0,0 and B at",
        "  20,0. (Ordinary paper, turned long edge near user, is fine.)",
        "",
        "  User will be given two angles to draw. Line AB is an arm of each.",
        "  The other arms of the angles will cross. User  must read enter the",
        "  coordinates of that intersection into the computer, and click the",
        "  'Click here when...' button. Computer will then report how close",
        "  that point is to where the lines should have crossed.",
    };
    // The bound must equal the number of strings above and the block count expected below. Row
    // names count from 1, while the document counts its blocks from 0.
    for (int i = 0; i < 12; ++i) {
      QTest::addRow("line %d", i + 1) << i << QString::fromUtf8(lines[i]);
    }
  }

  void instructionsReadLineByLine() {
    QFETCH(int, line);
    QFETCH(QString, text);
    WindowFixture f;
    f.window->Help1->trigger();
    const QTextDocument *document = f.window->mAbout->document();
    // Comparing single lines would not notice extra ones at the end, so the number of lines is
    // fixed too.
    QCOMPARE(document->blockCount(), 12);
    QCOMPARE(document->findBlockByNumber(line).text(), text);
  }

  // They are made on the first Help, so nothing of them is there before.
  void instructionsAreHiddenAtStartAndFitWhenShown() {
    WindowFixture f;
    TForm1 &w = *f.window;
    QVERIFY(!w.findChild<QPlainTextEdit *>() && !w.findChild<QWidget *>("buAboutOK"));
    f.Press(Qt::Key_H, Qt::AltModifier);
    QVERIFY(w.mAbout->isVisible() && w.buAboutOK->isVisible());
    QTest::mouseClick(w.buAboutOK, Qt::LeftButton);
    // Okay hides the two widgets and does not delete them, which is why their geometry and text
    // can still be read below.
    QVERIFY(!w.mAbout->isVisible() && !w.buAboutOK->isVisible());
    QCOMPARE(w.buAboutOK->geometry(), QRect(16, 310, 81, 33));
    QCOMPARE(w.buAboutOK->text(), QStringLiteral("Okay"));
    QCOMPARE(w.mAbout->lineWrapMode(), QPlainTextEdit::NoWrap);
    const QFontMetrics metrics = w.mAbout->fontMetrics();
    for (const QString &line : w.mAbout->toPlainText().split('\n')) {
      // Lines are not wrapped, so each has to fit the width of the window in the font actually
      // used, with more than 12 pixels to spare.
      QVERIFY2(metrics.horizontalAdvance(line) < w.clientArea->width() - 12, qPrintable(line));
    }
  }

  void helpCoversEveryControlAndChangesNothing() {
    WindowFixture f;
    TForm1 &w = *f.window;
    f.Type("3");
    const Shown before = What(f);
    f.Press(Qt::Key_H, Qt::AltModifier);
    QVERIFY(w.mAbout->isVisible() && w.buAboutOK->isVisible());
    QCOMPARE(w.mAbout->geometry(), w.clientArea->rect());
    // Asks which widget lies uppermost at the centre of each visible control. It must be the
    // instructions or a part of them, because childAt() returns the innermost child, such as the
    // viewport of the text. The instructions, their parts and Okay are left out as they do the
    // covering.
    for (QWidget *control : w.clientArea->findChildren<QWidget *>()) {
      if (control == w.buAboutOK || control == w.mAbout || w.mAbout->isAncestorOf(control) ||
          !control->isVisible())
        continue;
      const QPoint centre = control->mapTo(w.clientArea, control->rect().center());
      QWidget *top = w.clientArea->childAt(centre);
      QVERIFY2(top == w.mAbout || w.mAbout->isAncestorOf(top), qPrintable(control->objectName()));
    }
    const QPoint okay = w.buAboutOK->geometry().center();
    // Okay has to lie above the instructions, or it could not be clicked to close them.
    QCOMPARE(w.clientArea->childAt(okay), w.buAboutOK);
    QCOMPARE(What(f), before);

    w.Help1->trigger();  // again: nothing new
    QVERIFY(w.mAbout->isVisible());
    QCOMPARE(What(f), before);

    QTest::mouseClick(w.buAboutOK, Qt::LeftButton);
    QVERIFY(!w.mAbout->isVisible() && !w.buAboutOK->isVisible());
    QCOMPARE(What(f), before);
  }

  void instructionsFollowTheWindowSize() {
    WindowFixture f;
    TForm1 &w = *f.window;
    w.Help1->trigger();
    w.resize(700, 600);
    // The resize may reach the instructions only after some events have been handled, so this
    // waits.
    QTRY_COMPARE(w.mAbout->size(), w.clientArea->size());
    // The sizes would also agree if neither had changed; this shows that the client area really
    // grew.
    QVERIFY(w.clientArea->width() >= 700 - 10);
  }

  void theFocusedControlKeepsTheKeysUnderTheInstructions() {
    WindowFixture f;
    TForm1 &w = *f.window;
    f.Type("1");
    f.Press(Qt::Key_H, Qt::AltModifier);
    QCOMPARE(f.Focused(), w.eGuessX);
    f.Type("2");
    QCOMPARE(w.eGuessX->text(), QStringLiteral("12"));
    // The click goes to the viewport, the part of a scrolling text widget that receives the mouse.
    // It must not take the focus from X.
    QTest::mouseClick(w.mAbout->viewport(), Qt::LeftButton);
    QCOMPARE(f.Focused(), w.eGuessX);
    QVERIFY(w.mAbout->isReadOnly() || !w.mAbout->isEnabled());
    QCOMPARE(w.mAbout->focusPolicy(), Qt::NoFocus);
    const QPalette palette = w.mAbout->palette();
    // The instructions may be disabled to keep them from being edited, and the text must then not
    // turn grey.
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text),
             palette.color(QPalette::Active, QPalette::Text));
  }

  void okayTakesTheFocusAndLeavesNoneUntilTab() {
    WindowFixture f;
    TForm1 &w = *f.window;
    f.Type("42");
    w.Help1->trigger();
    // Press and release are sent apart because the press gives Okay the focus and the release
    // hides it, which leaves no control with the focus.
    QTest::mousePress(w.buAboutOK, Qt::LeftButton);
    QCOMPARE(f.Focused(), w.buAboutOK);
    QTest::mouseRelease(w.buAboutOK, Qt::LeftButton);
    QVERIFY(!w.buAboutOK->isVisible());
    QCOMPARE(f.Focused(), nullptr);
    // With the focus nowhere, the 7 is lost and X keeps 42. Tab then starts at X, with the caret
    // behind the text as on any entry by keyboard.
    f.Type("7");
    QCOMPARE(w.eGuessX->text(), QStringLiteral("42"));
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.Focused(), w.eGuessX);
    QVERIFY(!w.eGuessX->hasSelectedText());
    QCOMPARE(w.eGuessX->cursorPosition(), 2);
  }

  void menuHasTwoEntriesWithoutSubmenus() {
    WindowFixture f;
    const QList<QAction *> entries = f.window->menuBar()->actions();
    QCOMPARE(entries.size(), 2);
    // The ampersand in each text makes the letter after it the Alt key shortcut that the other
    // tests press.
    QCOMPARE(entries[0], f.window->Quit1);
    QCOMPARE(entries[0]->text(), QStringLiteral("&Quit"));
    QCOMPARE(entries[1], f.window->Help1);
    QCOMPARE(entries[1]->text(), QStringLiteral("&Help"));
    QVERIFY(!entries[0]->menu() && !entries[1]->menu());
  }

  void quitEndsTheEventLoop_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("alt q") << "alt q";
    QTest::newRow("menu click") << "menu click";
    QTest::newRow("close window") << "close window";
    QTest::newRow("alt q under instructions") << "alt q under instructions";
  }

  void quitEndsTheEventLoop() {
    QFETCH(QString, how);
    WindowFixture f;
    TForm1 &w = *f.window;
    // Quitting works only on a running event loop, so the action is queued here and carried out
    // once exec() below has started.
    QTimer::singleShot(0, &w, [&] {
      if (how == "alt q") f.Press(Qt::Key_Q, Qt::AltModifier);
      if (how == "menu click") {
        QMenuBar *bar = w.menuBar();
        // The menu bar draws its entries itself and they are no widgets of their own, so the click
        // is aimed at the entry's rectangle.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.Quit1).center());
      }
      if (how == "close window") w.close();
      if (how == "alt q under instructions") {
        f.Press(Qt::Key_H, Qt::AltModifier);
        f.Press(Qt::Key_Q, Qt::AltModifier);
      }
    });
    // If the action does not end the loop, this does so after five seconds with a code other than
    // 0, so that the test fails instead of hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
  }
};

QTEST_MAIN(MenuTest)
#include "menu_tests.moc"
