// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson-long session in one process, through the real window and its keys: hits,
// misses, entries that are not numbers, overflowing entries, skips, Help and Okay. The
// score must be what a plain count of the same session gives, and memory must stay put.
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <random>

#include "window_fixture.h"

namespace {

// Closes each message box with Enter as soon as it is up, without a polling delay.
class InstantCloser : public QObject {
 public:
  InstantCloser() { qApp->installEventFilter(this); }
  ~InstantCloser() override { qApp->removeEventFilter(this); }
  int closed = 0;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (box && event->type() == QEvent::Show) {
      QMetaObject::invokeMethod(
          this,
          [this, box] {
            ++closed;
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }
};

// The offscreen platform warns each time a box is shown; a lesson shows thousands.
QtMessageHandler defaultHandler = nullptr;
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (text.contains(QLatin1String("propagateSizeHints"))) return;
  defaultHandler(type, context, text);
}

long PeakResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
  return -1;
}

// What the pupil does with a guess, and the plain count of what it should score.
enum class Guess { Hit, Miss, NotANumber, Overflow, Greeting };

struct PlainCount {
  long done = 0;
  long right = 0;
  QStringList Texts() const {
    return {QString::number(done), QString::number(right),
            done == 0 ? QStringLiteral("0") : QString::number(right * 100 / done)};
  }
};

class Pupil {
 public:
  Pupil(WindowFixture &f, std::mt19937 &random) : f_(f), w_(*f.window), random_(random) {}

  // Types a guess of the given kind into X and Y and checks it, all from the keyboard,
  // typing only what differs from what the entries already hold.
  void Make(Guess guess) {
    const long cx = static_cast<int>(w_.exercise().CrossPoint.X);
    const long cy = static_cast<int>(w_.exercise().CrossPoint.Y);
    QString x = QString::number(cx), y = QString::number(cy);
    if (guess == Guess::Miss) {
      if (Below(2)) {
        x = QString::number(cx + 1);
      } else {
        y = QString::number(cy + 1);
      }
    }
    if (guess == Guess::NotANumber) y = QStringLiteral("y?");
    if (guess == Guess::Overflow) x = QStringLiteral("1E38"), y = QStringLiteral("1.5E38");
    if (guess == Guess::Greeting) x = y = QStringLiteral("999");
    if (!(f_.Focused() == w_.eGuessY && w_.eGuessX->text() == x)) {
      ToX();
      Put(w_.eGuessX, x);
      f_.Press(Qt::Key_Return);
    }
    QCOMPARE_EQ(f_.Focused(), w_.eGuessY);
    Put(w_.eGuessY, y);
    f_.Press(Qt::Key_Return);
    QCOMPARE_EQ(f_.Focused(), w_.buCheckAns);
    f_.Press(Qt::Key_Return);
  }

  // "Click for next", reached with Tab unless the focus is already there.
  void Next() {
    if (f_.Focused() != w_.buNext) {
      ToX();
      for (int i = 0; i < 3; ++i) f_.Press(Qt::Key_Tab);
    }
    QCOMPARE_EQ(f_.Focused(), w_.buNext);
    f_.Press(Qt::Key_Return);
  }

  void HelpAndOkay() {
    f_.Press(Qt::Key_H, Qt::AltModifier);
    QVERIFY(w_.mAbout->isVisible());
    QTest::mouseClick(w_.buAboutOK, Qt::LeftButton);
    QVERIFY(!w_.mAbout->isVisible());
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // Moves the focus to X from wherever it is, with Tab and Shift+Tab.
  void ToX() {
    QWidget *at = f_.Focused();
    if (at == w_.eGuessY) f_.Press(Qt::Key_Backtab);
    if (at == w_.buCheckAns) {
      f_.Press(Qt::Key_Backtab);
      f_.Press(Qt::Key_Backtab);
    }
    if (at == nullptr || at == w_.buNext) f_.Press(Qt::Key_Tab);
    QCOMPARE_EQ(f_.Focused(), w_.eGuessX);
  }

  // Entering a field puts the caret at its end: rub out what is there, type the new text.
  void Put(QLineEdit *field, const QString &text) {
    if (field->text() == text) return;
    for (qsizetype n = field->text().size(); n > 0; --n) f_.Press(Qt::Key_Backspace);
    f_.Type(text);
  }

  WindowFixture &f_;
  TForm1 &w_;
  std::mt19937 &random_;
};

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void aLessonLongSessionKeepsTheScoreAndItsMemory() {
    const long exercises = qEnvironmentVariableIntValue("VORLANE_SOAK_EXERCISES") > 0
                               ? qEnvironmentVariableIntValue("VORLANE_SOAK_EXERCISES")
                               : 100000;
    defaultHandler = qInstallMessageHandler(DropSizeHintWarnings);
    std::mt19937 random(20261222);
    const auto below = [&random](int n) {
      return std::uniform_int_distribution<int>(0, n - 1)(random);
    };

    WindowFixture f(".", 7);
    InstantCloser closer;
    Pupil pupil(f, random);
    PlainCount count;
    int boxes = 0;
    long peakAfterWarmUp = 0;
    QElapsedTimer clock;
    clock.start();

    for (long exercise = 1; exercise <= exercises; ++exercise) {
      if (count.done == 0) ++boxes;  // the first exercise done brings the notice
      bool firstAttempt = true;
      bool answered = false;
      if (below(20) == 0) pupil.HelpAndOkay();
      if (QTest::currentTestFailed())
        QFAIL(qPrintable(QStringLiteral("at exercise %1").arg(exercise)));
      for (int attempt = 0; attempt < 3 && !answered; ++attempt) {
        const int roll = below(40);
        if (roll < 4) break;  // leaves it unanswered: a skip
        const Guess guess = roll < 26   ? Guess::Hit
                            : roll < 33 ? Guess::Miss
                            : roll < 37 ? Guess::NotANumber
                            : roll < 39 ? Guess::Overflow
                                        : Guess::Greeting;
        const QStringList before = f.ScoreTexts();
        pupil.Make(guess);
        if (QTest::currentTestFailed())
          QFAIL(qPrintable(QStringLiteral("at exercise %1").arg(exercise)));
        if (guess == Guess::Hit) {
          answered = true;
          ++count.done;
          if (firstAttempt) ++count.right;
          QCOMPARE_EQ(f.Feedback(), QStringLiteral("Right! Well Done!!"));
        } else if (guess == Guess::Miss) {
          firstAttempt = false;
          QCOMPARE_EQ(f.Feedback(), QStringLiteral("You are within 1.0 of the answer"));
        } else if (guess == Guess::Greeting) {
          firstAttempt = false;
          QCOMPARE_EQ(f.Feedback(), QStringLiteral("Thank you Zorvan!"));
        } else if (guess == Guess::NotANumber) {
          QCOMPARE_EQ(f.Feedback(), QStringLiteral("Your X or Y isn't a number."));
        } else {
          ++boxes;  // the overflow box, closed by Enter; nothing judged
          QCOMPARE_EQ(f.ScoreTexts(), before);
        }
      }
      if (!answered) ++count.done;
      pupil.Next();  // after a hit, or instead of one
      if (QTest::currentTestFailed())
        QFAIL(qPrintable(QStringLiteral("at exercise %1").arg(exercise)));
      if (exercise % 1000 == 0) QCOMPARE(f.ScoreTexts(), count.Texts());
      if (exercise == 1000) peakAfterWarmUp = PeakResidentKiB();
    }
    QCOMPARE(f.ScoreTexts(), count.Texts());
    const long peak = PeakResidentKiB();
    qInfo(
        "%ld exercises in %.1f s: Done %ld, Right %ld; %d boxes closed; peak resident %ld KiB "
        "after 1000 exercises, %ld KiB at the end",
        exercises, clock.elapsed() / 1000.0, count.done, count.right, closer.closed,
        peakAfterWarmUp, peak);
    QCOMPARE(closer.closed, boxes);
#if !defined(__SANITIZE_ADDRESS__)  // its quarantine keeps freed memory on purpose
    if (exercises >= 1000) QVERIFY2(peak - peakAfterWarmUp < 1024, "memory grew by 1 MiB or more");
#endif
  }
};

QTEST_MAIN(SoakTest)
#include "soak_tests.moc"
