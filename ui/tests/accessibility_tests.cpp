// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWindow>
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

// Counts the times a widget is shown.
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget *widget) { widget->installEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Show) ++shows;
    return QObject::eventFilter(watched, event);
  }
};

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
    row("paScores", QAccessible::Grouping, "Score");
    row("Panel1", QAccessible::Grouping, "Your answer");
    row("laDoneText", QAccessible::StaticText, "Done 0");
    row("laRightText", QAccessible::StaticText, "Right 0");
    row("laPercentRtText", QAccessible::StaticText, "% Right 0");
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

  // X and Y describe the angles on the first landing of an exercise, and the score when it
  // has changed since it was last told; moving between them, or back after a miss, they
  // are not read again.
  void theEntriesTellTheAnglesOnceAndTheScoreWhenItChanges() {
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    TForm1 &w = *f.window;
    ModalCloser closer;
    const auto angles = [&w] { return w.lBAC->text() + ", " + w.lABD->text() + "."; };
    // Both say the same; what Y says is checked apart from what X says.
    const auto described = [&w] {
      return w.eGuessX->accessibleDescription() == w.eGuessY->accessibleDescription()
                 ? w.eGuessX->accessibleDescription()
                 : QStringLiteral("X and Y differ");
    };
    QCOMPARE(described(), angles());
    f.Type("7");
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Focused(), w.eGuessY);
    QCOMPARE(described(), QString());
    f.Type("11");
    f.Press(Qt::Key_Return);
    f.Press(Qt::Key_Return);  // a miss: back to X, and on to Y on the release
    QCOMPARE(f.Focused(), w.eGuessY);
    QCOMPARE(described(), QString());

    f.Press(Qt::Key_Tab);
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.Focused(), w.buNext);
    // Skipped, and counted as done: the next exercise is told as news, with the score.
    QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(w.announcer);
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Focused(), w.eGuessX);
    QCOMPARE(described(), QString());
    QTRY_COMPARE(notification->text(QAccessible::Name), angles() + " Done 1, Right 0, % Right 0");

    // A hit tells the score with the verdict; the next exercise only its angles.
    f.Type(f.CrossX());
    f.Press(Qt::Key_Return);
    f.Type(f.CrossY());
    f.Press(Qt::Key_Return);
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Feedback(), QStringLiteral("Right! Well Done!!"));
    QTRY_VERIFY(notification->text(QAccessible::Name).endsWith("Done 2, Right 1, % Right 50"));
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Focused(), w.eGuessX);
    QCOMPARE(described(), QString());
    QTRY_COMPARE(notification->text(QAccessible::Name), angles());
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
      f.Press(Qt::Key_H, Qt::AltModifier);  // each Help reads the instructions again
      sent << f.window->mAbout->toPlainText();
      QTest::qWait(20);
    }
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(announcer.message().startsWith(sent.mid(0, 3).join(' ')));
    QVERIFY(sent.join(' ').startsWith(announcer.message()));
  }

  // The verdict of a miss is out before the focus moves back to X, so that a screen reader
  // says it first instead of queueing it behind the fields.
  void aMissIsToldBeforeTheFocusMoves() {
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    TForm1 &w = *f.window;
    QStringList toldOnFocus;
    QObject context;
    QObject::connect(qApp, &QApplication::focusChanged, &context, [&](QWidget *, QWidget *now) {
      if (now) toldOnFocus << now->objectName() + ": " + w.announcer->message();
    });
    f.EnterWithKeys("10", "14");
    toldOnFocus.clear();
    f.Press(Qt::Key_Return);
    const QString verdict = QStringLiteral("You are within 5.0 of the answer");
    QCOMPARE(toldOnFocus.mid(toldOnFocus.indexOf("eGuessX: " + verdict)),
             (QStringList{"eGuessX: " + verdict, "eGuessY: " + verdict}));
    QCOMPARE(f.Focused(), w.eGuessY);
  }

  // A screen reader may keep the press of an Enter for itself (Orca's "where am I" is
  // keypad Enter) and let its release through: that release moves nothing.
  void anEnterReleaseWithoutItsPressMovesNothing_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::newRow("X, keypad Enter") << "eGuessX" << int(Qt::Key_Enter);
    QTest::newRow("Y, keypad Enter") << "eGuessY" << int(Qt::Key_Enter);
    QTest::newRow("X, Return") << "eGuessX" << int(Qt::Key_Return);
    QTest::newRow("Y, Return") << "eGuessY" << int(Qt::Key_Return);
  }
  void anEnterReleaseWithoutItsPressMovesNothing() {
    QFETCH(QString, from);
    QFETCH(int, key);
    WindowFixture f;
    TForm1 &w = *f.window;
    w.eGuessX->setText(QStringLiteral("4"));
    w.eGuessY->setText(QStringLiteral("5"));
    auto *entry = w.findChild<QWidget *>(from);
    entry->setFocus();
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::simulateEvent(w.windowHandle(), false, key, modifiers, QStringLiteral("\r"), false);
    QCOMPARE(f.Focused(), entry);
    // The same key, pressed in the window, still moves on.
    QTest::keyClick(w.windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(f.Focused(), from == "eGuessX" ? static_cast<QWidget *>(w.eGuessY)
                                            : static_cast<QWidget *>(w.buCheckAns));
  }

  // After "Okay" nothing has the focus; the pupil is told that Tab goes back to X, and told
  // again when typing goes nowhere.
  void afterOkayThePupilIsToldWhereTheKeyboardGoes() {
    WindowFixture f;
    TForm1 &w = *f.window;
    QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(w.announcer);
    f.Press(Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(notification->text(QAccessible::Name), w.mAbout->toPlainText());
    for (int i = 0; i < 4; ++i) f.Press(Qt::Key_Tab);
    QCOMPARE(f.Focused(), w.buAboutOK);
    f.Press(Qt::Key_Return);
    QCOMPARE(f.Focused(), nullptr);
    QTRY_COMPARE(notification->text(QAccessible::Name),
                 QStringLiteral("Instructions closed. Press Tab to go back to X."));
    f.Type("7");
    QTRY_COMPARE(notification->text(QAccessible::Name),
                 QStringLiteral("Press Tab to go back to X."));
    QCOMPARE(f.Focused(), nullptr);
    QCOMPARE(w.eGuessX->text(), QString());
    f.Press(Qt::Key_Tab);
    QCOMPARE(f.Focused(), w.eGuessX);
  }

  // Alt still held after Alt+H repeats its press; the menu bar must not take the focus on
  // its release.
  void altHeldPastAltHLeavesTheFocusWhereItWas() {
    WindowFixture f;
    TForm1 &w = *f.window;
    QWindow *handle = w.windowHandle();
    QTest::simulateEvent(handle, true, Qt::Key_Alt, Qt::NoModifier, QString(), false);
    QTest::simulateEvent(handle, true, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"), false);
    QTest::simulateEvent(handle, false, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"), false);
    for (int i = 0; i < 3; ++i)
      QTest::simulateEvent(handle, true, Qt::Key_Alt, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(handle, false, Qt::Key_Alt, Qt::NoModifier, QString(), false);
    QVERIFY(w.mAbout && w.mAbout->isVisible());
    QCOMPARE(f.Focused(), w.eGuessX);
    f.Type("3");
    QCOMPARE(w.eGuessX->text(), QStringLiteral("3"));
  }

  // The instructions answer by lines, words and characters as the edit boxes do: nothing
  // before the first unit or after the last, and each unit's text where it says it is.
  void theInstructionsAnswerTextQueriesRightly() {
    WindowFixture f;
    TForm1 &w = *f.window;
    w.Help1->trigger();
    QAccessibleTextInterface *accessible = TextOf(w.mAbout);
    QVERIFY(accessible);
    const QString text = w.mAbout->toPlainText();
    const QStringList lines = text.split('\n');
    const int length = static_cast<int>(text.size());
    QCOMPARE(accessible->characterCount(), length);
    int start = -2, end = -2;
    QCOMPARE(accessible->textAtOffset(0, QAccessible::LineBoundary, &start, &end), lines[0] + '\n');
    QCOMPARE(accessible->textAfterOffset(0, QAccessible::LineBoundary, &start, &end),
             lines[1] + '\n');
    QCOMPARE(accessible->textAfterOffset(start, QAccessible::LineBoundary, &start, &end),
             lines[2] + '\n');
    QCOMPARE(accessible->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end),
             lines[1] + '\n');
    QCOMPARE(accessible->textAtOffset(length, QAccessible::LineBoundary, &start, &end),
             lines.back());
    QCOMPARE(accessible->textAfterOffset(length - 1, QAccessible::LineBoundary, &start, &end),
             QString());
    QCOMPARE(accessible->textAtOffset(2, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("A "));
    for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
      QCOMPARE(accessible->textBeforeOffset(0, boundary, &start, &end), QString());
      QCOMPARE(end, 0);
      QCOMPARE(accessible->textAfterOffset(length, boundary, &start, &end), QString());
      for (int offset = 0; offset <= length; ++offset) {
        int atStart = 0, atEnd = 0;
        const QString at = accessible->textAtOffset(offset, boundary, &atStart, &atEnd);
        QCOMPARE(at, text.mid(atStart, atEnd - atStart));
        QVERIFY(atStart <= offset && (offset < atEnd || offset == length));
        const QString before = accessible->textBeforeOffset(offset, boundary, &start, &end);
        QCOMPARE(before, text.mid(start, end - start));
        QVERIFY(end <= atStart);
        const QString after = accessible->textAfterOffset(offset, boundary, &start, &end);
        QCOMPARE(after, text.mid(start, end - start));
        QVERIFY(start >= atEnd || atEnd == length);
      }
    }
  }

  // A screen reader speaks a notification as it appears: each message, the same text as the
  // last one too, shows the announcer anew.
  void everyAnnouncementShowsTheAnnouncerAnew() {
    WindowFixture f;
    TForm1 &w = *f.window;
    ShowCounter counter(w.announcer);
    f.Press(Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(counter.shows, 1);
    QCOMPARE(w.announcer->message(), w.mAbout->toPlainText());
    f.Press(Qt::Key_H, Qt::AltModifier);  // read again, word for word
    QTRY_COMPARE(counter.shows, 2);
    QCOMPARE(w.announcer->message(), w.mAbout->toPlainText());
    QVERIFY(w.announcer->isVisible());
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
