// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <cmath>

#include "announcer.h"
#include "window_fixture.h"

namespace {

QAccessibleTextInterface *TextOf(QWidget *widget) {
  QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->textInterface() : nullptr;
}

// WCAG's relative luminance and contrast ratio.
double Luminance(QColor colour) {
  const auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}
double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// What a screen reader finds. That it is told of changes to the feedback line is tested
// end to end on a real display, where the accessibility bridge runs.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void everyControlHasARoleAndAName_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    const auto row = [](const char *control, QAccessible::Role role, const char *name) {
      QTest::newRow(control) << QString(control) << int(role) << QString(name);
    };
    row("eGuessX", QAccessible::EditableText, "X");
    row("eGuessY", QAccessible::EditableText, "Y");
    row("eDone", QAccessible::EditableText, "Done");
    row("eRight", QAccessible::EditableText, "Right");
    row("ePercentRt", QAccessible::EditableText, "% Right");
    row("lFeedback", QAccessible::StaticText, "Welcome!");
    row("buCheckAns", QAccessible::Button, "Click here when you have entered X and Y values");
    row("buNext", QAccessible::Button, "Click for next");
    row("buAboutOK", QAccessible::Button, "Okay");
    row("mAbout", QAccessible::EditableText, "Instructions");
  }

  void everyControlHasARoleAndAName() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    WindowFixture f;
    f.window->Help1->trigger();  // makes the instructions, and changes no other name
    auto *widget = f.window->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
  }

  void angleTextsAndMenuEntriesAreReadable() {
    WindowFixture f;
    TForm1 &w = *f.window;
    for (QLabel *angle : {w.lBAC, w.lABD}) {
      QCOMPARE(QAccessible::queryAccessibleInterface(angle)->text(QAccessible::Name),
               angle->text());
    }
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(w.menuBar());
    QCOMPARE(bar->childCount(), 2);
    QStringList entries;
    for (int i = 0; i < bar->childCount(); ++i) {
      QCOMPARE(bar->child(i)->role(), QAccessible::MenuItem);
      entries << bar->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(entries, (QStringList{"Quit", "Help"}));
  }

  // Every query at every offset and boundary answers at once, with a unit of the text.
  void everyTextQueryAnswersAtOnce_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // The words met from the first offset to the last, each with the blanks after it.
    QTest::addColumn<QStringList>("words");
    QTest::newRow("X, a number") << "eGuessX"
                                 << "25" << QStringList{"25"};
    QTest::newRow("X, empty") << "eGuessX"
                              << "" << QStringList{};
    QTest::newRow("Y, words and blanks")
        << "eGuessY"
        << " 12.5  e3 x " << QStringList{" ", "12.5  ", "e3 ", "x "};
    QTest::newRow("Y, one blank between") << "eGuessY"
                                          << "1 2" << QStringList{"1 ", "2"};
    QTest::newRow("Done") << "eDone"
                          << "0" << QStringList{"0"};
    QTest::newRow("% Right") << "ePercentRt"
                             << "100" << QStringList{"100"};
  }
  void everyTextQueryAnswersAtOnce() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    WindowFixture f;
    auto *edit = f.window->findChild<QLineEdit *>(control);
    edit->setText(text);
    QAccessibleTextInterface *accessible = TextOf(edit);
    QVERIFY(accessible);
    const int length = static_cast<int>(text.size());
    QCOMPARE(accessible->characterCount(), length);
    QCOMPARE(accessible->text(0, -1), text);
    QElapsedTimer clock;
    clock.start();
    for (const auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
      for (int offset = -1; offset <= length + 1; ++offset) {
        using Query = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType,
                                                            int *, int *) const;
        for (const Query query :
             {&QAccessibleTextInterface::textAtOffset, &QAccessibleTextInterface::textBeforeOffset,
              &QAccessibleTextInterface::textAfterOffset}) {
          int start = -2, end = -2;
          const QString unit = (accessible->*query)(offset, boundary, &start, &end);
          QVERIFY2(0 <= start && start <= end && end <= length,
                   qPrintable(QStringLiteral("%1..%2 at %3").arg(start).arg(end).arg(offset)));
          QCOMPARE(unit, text.mid(start, end - start));
        }
      }
    }
    QVERIFY(clock.elapsed() < 1000);
    QStringList met;
    for (int offset = 0; offset < length; ++offset) {
      int start = 0, end = 0;
      const QString word =
          accessible->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
      if (met.isEmpty() || met.back() != word) met << word;
    }
    QCOMPARE(met, words);
    // At the end of the text, a word is the last one, not a query that never returns.
    int start = 0, end = 0;
    if (text == "25")
      QCOMPARE(accessible->textAtOffset(2, QAccessible::WordBoundary, &start, &end), text);
    // One run of attributes covers the whole text, so a screen reader reads all of it.
    accessible->attributes(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, length);
  }

  void anEntryCanBeEditedThroughItsTextInterface() {
    WindowFixture f;
    TForm1 &w = *f.window;
    w.eGuessX->setText(QStringLiteral("15"));
    auto *editable = QAccessible::queryAccessibleInterface(w.eGuessX)->editableTextInterface();
    QVERIFY(editable);
    editable->replaceText(0, 1, QStringLiteral("2"));
    QCOMPARE(w.eGuessX->text(), QStringLiteral("25"));
    editable->insertText(2, QStringLiteral(".5"));
    editable->deleteText(0, 1);
    QCOMPARE(w.eGuessX->text(), QStringLiteral("5.5"));
    auto *score = QAccessible::queryAccessibleInterface(w.eDone)->editableTextInterface();
    score->insertText(0, QStringLiteral("9"));
    QCOMPARE(w.eDone->text(), QStringLiteral("0"));  // the score is the program's alone
  }

  // The exercise and the score are the description of X and Y, read with them on focus.
  void theEntriesDescribeTheExerciseAndTheScore() {
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    TForm1 &w = *f.window;
    const auto described = [&w] {
      return w.lBAC->text() + ", " + w.lABD->text() + ". Done " + w.eDone->text() + ", Right " +
             w.eRight->text() + ", % Right " + w.ePercentRt->text();
    };
    QCOMPARE(w.eGuessX->accessibleDescription(), described());
    QCOMPARE(w.eGuessY->accessibleDescription(), described());
    ModalCloser closer;
    f.EnterWithKeys("7", "10");
    f.Press(Qt::Key_Return);
    f.Press(Qt::Key_Return);  // Click for next
    QCOMPARE(w.eDone->text(), QStringLiteral("1"));
    QCOMPARE(w.eGuessX->accessibleDescription(), described());
    QVERIFY(w.eGuessX->accessibleDescription().endsWith("Done 1, Right 1, % Right 100"));
  }

  // What a screen reader is told as it appears, without a move of the focus.
  void verdictsAndInstructionsAreAnnounced_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("told");
    QTest::newRow("hit") << "7"
                         << "10"
                         << "Right! Well Done!! Done 1, Right 1, % Right 100";
    QTest::newRow("miss") << "10"
                          << "14"
                          << "You are within 5.0 of the answer";
    QTest::newRow("not a number") << "7"
                                  << "x"
                                  << "Your X or Y isn't a number.";
    QTest::newRow("greeting") << "999"
                              << "999"
                              << "Thank you Zorvan!";
  }
  void verdictsAndInstructionsAreAnnounced() {
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, told);
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    TForm1 &w = *f.window;
    QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(w.announcer);
    QCOMPARE(notification->role(), QAccessible::Notification);
    ModalCloser closer;
    f.EnterWithKeys(x, y);
    f.Press(Qt::Key_Return);
    QTRY_COMPARE(notification->text(QAccessible::Name), told);
    QVERIFY(w.announcer->isVisible());

    f.Press(Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(notification->text(QAccessible::Name), w.mAbout->toPlainText());
    QCOMPARE(w.mAbout->toPlainText().split('\n').size(), 12);
    QCOMPARE(w.buAboutOK->accessibleDescription(), w.mAbout->toPlainText());
  }

  // Messages that keep coming are read together, soon: not held back while more arrive.
  void messagesInQuickSuccessionAreAllReadSoon() {
    WindowFixture f;
    Announcer &announcer = *f.window->announcer;
    QElapsedTimer clock;
    clock.start();
    QStringList sent;
    while (announcer.message().isEmpty() && clock.elapsed() < 2000) {
      sent << QString::number(sent.size());
      announcer.Announce(sent.back());
      QTest::qWait(20);
    }
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(announcer.message().startsWith(QStringLiteral("0 1 2")));
    QVERIFY(sent.join(' ').startsWith(announcer.message()));
  }

  // The announcer is nothing that can be seen, clicked or reached with Tab.
  void theAnnouncerTakesNothingFromTheWindow() {
    WindowFixture f;
    TForm1 &w = *f.window;
    QCOMPARE(w.announcer->size(), QSize(0, 0));
    QCOMPARE(w.announcer->focusPolicy(), Qt::NoFocus);
    QVERIFY(w.announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
  }

  // The score fields stay disabled, with their text as dark as any other.
  void theScoreCanBeRead() {
    WindowFixture f;
    TForm1 &w = *f.window;
    const QImage shot = w.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    for (QLineEdit *field : {w.eDone, w.eRight, w.ePercentRt}) {
      QVERIFY(!field->isEnabled());
      const QRect place(field->mapTo(&w, QPoint(0, 0)) * ratio, field->size() * ratio);
      const QColor background = shot.pixelColor(place.center() + QPoint(place.width() / 3, 0));
      QColor darkest = background;
      for (int y = place.top() + 3; y < place.bottom() - 3; ++y)
        for (int x = place.left() + 3; x < place.right() - 3; ++x)
          if (Luminance(shot.pixelColor(x, y)) < Luminance(darkest))
            darkest = shot.pixelColor(x, y);
      QVERIFY2(Contrast(darkest, background) >= 4.5,
               qPrintable(QStringLiteral("%1 on %2: %3:1")
                              .arg(darkest.name(), background.name())
                              .arg(Contrast(darkest, background))));
    }
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_tests.moc"
