// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

namespace {

// What a pupil can see after a key: the feedback, the score, where the focus is, the
// entries and whether the check button still takes a guess.
QStringList Outcome(const WindowFixture &f) {
  const TForm1 &w = *f.window;
  return {f.Feedback(),
          f.ScoreTexts().join('/'),
          f.Focused() ? f.Focused()->objectName() : QStringLiteral("nothing"),
          w.eGuessX->text(),
          w.eGuessY->text(),
          w.buCheckAns->isEnabled() ? QStringLiteral("check enabled") : QStringLiteral("check off"),
          w.lBAC->text() + w.lABD->text()};
}

// Brings a freshly started window into one of the places where Enter can be pressed.
void Reach(WindowFixture &f, const QString &place) {
  TForm1 &w = *f.window;
  if (place == "X with text") {
    f.Type("7");
  } else if (place == "empty X") {
  } else if (place == "Y") {
    f.Type("7");
    f.Press(Qt::Key_Return);
    f.Type("10");
  } else if (place == "check, for a hit") {
    f.EnterWithKeys("7", "10");
  } else if (place == "check, for a miss") {
    f.EnterWithKeys("8", "10");
  } else if (place == "check, not a number") {
    f.EnterWithKeys("abc", "10");
  } else if (place == "Click for next, after a hit") {
    f.EnterWithKeys("7", "10");
    f.Press(Qt::Key_Return);
  } else if (place == "Click for next, after a miss") {
    f.EnterWithKeys("8", "10");
    f.Press(Qt::Key_Return);
    w.buNext->setFocus();
  } else if (place == "Click for next, after not a number") {
    f.EnterWithKeys("abc", "10");
    f.Press(Qt::Key_Return);
  } else if (place == "Y, after a hit") {
    f.EnterWithKeys("7", "10");
    f.Press(Qt::Key_Return);
    w.eGuessY->setFocus();
  }
  QTRY_VERIFY(f.Focused());
}

}  // namespace

// A key held down repeats its press and is released once; whatever has the focus, that
// must do exactly what one tap of the key does.
class HeldKeyTest : public QObject {
  Q_OBJECT

 private slots:
  void heldEnterDoesWhatATapDoes_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("pressesAlone");
    for (const char *place :
         {"X with text", "empty X", "Y", "check, for a hit", "check, for a miss",
          "check, not a number", "Click for next, after a hit", "Click for next, after a miss",
          "Click for next, after not a number", "Y, after a hit"}) {
      QTest::addRow("%s", place) << QString(place) << false;
      QTest::addRow("%s, repeats as presses alone", place) << QString(place) << true;
    }
  }
  void heldEnterDoesWhatATapDoes() {
    QFETCH(QString, place);
    QFETCH(bool, pressesAlone);
    const std::uint32_t seed = WindowFixture::SeedFor(7, 10);

    QStringList tapped;
    std::size_t boxesAfterTap = 0;
    {
      WindowFixture f(".", seed);
      ModalCloser closer;
      Reach(f, place);
      f.Press(Qt::Key_Return);
      tapped = Outcome(f);
      boxesAfterTap = closer.seen.size();
    }
    WindowFixture f(".", seed);
    ModalCloser closer;
    Reach(f, place);
    if (pressesAlone) {
      f.HoldEnterPressesAlone(12);
    } else {
      f.HoldEnter(12);
    }
    QCOMPARE(Outcome(f), tapped);
    QCOMPARE(closer.seen.size(), boxesAfterTap);
  }

  // Repeats that reach the notice while it is up leave it up; the next real press closes it.
  void heldEnterDoesNotCloseTheNoticeUnseen() {
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    f.Answer("7", "10");
    bool stayedUp = false;
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
      QWidget *box = QApplication::activeModalWidget();
      for (int i = 0; i < 5; ++i) {
        QTest::simulateEvent(box->windowHandle(), true, Qt::Key_Return, {}, "\r", true);
        QTest::simulateEvent(box->windowHandle(), false, Qt::Key_Return, {}, "\r", true);
      }
      stayedUp = box->isVisible();
      QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    QTest::mouseClick(f.window->buCheckAns, Qt::LeftButton);
    QVERIFY(stayedUp);
    QCOMPARE(f.ScoreTexts(), (QStringList{"1", "1", "100"}));
  }
};

QTEST_MAIN(HeldKeyTest)
#include "held_key_tests.moc"
