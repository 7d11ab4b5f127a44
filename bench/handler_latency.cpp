// SPDX-License-Identifier: GPL-3.0-or-later
// Time from a key press to the controls written, through the real window on the offscreen
// platform: the check (a hit and a miss) and "Click for next", each many times over.
// Usage: handler_latency [SAMPLES]   (default 10000)
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <vector>

#include "controls.h"
#include "tform1.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Samples {
  const char *name;
  std::vector<double> microseconds;

  void Print() {
    std::sort(microseconds.begin(), microseconds.end());
    const auto at = [this](double share) {
      return microseconds[static_cast<std::size_t>(share * (microseconds.size() - 1))];
    };
    std::printf("%-20s %8zu %12.1f %12.1f %12.1f\n", name, microseconds.size(), at(0.5), at(0.99),
                microseconds.back());
  }
};

// The press alone is timed: it runs the handler, and its release only moves the focus.
double TimedEnter(QWindow *window) {
  const auto start = Clock::now();
  QTest::keyPress(window, Qt::Key_Return);
  const double elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  QTest::keyRelease(window, Qt::Key_Return);
  return elapsed;
}

}  // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // QApplication took the user's; the figures stay comparable
  const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;

  TForm1 window(".", 2024);
  window.show();
  if (!QTest::qWaitForWindowActive(&window)) return 1;
  QWindow *handle = window.windowHandle();

  // The first exercise done brings the notice: get it past before timing.
  window.buNext->setFocus();
  QMetaObject::invokeMethod(
      &window,
      [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
          box->accept();
      },
      Qt::QueuedConnection);
  QTest::keyClick(handle, Qt::Key_Return);

  Samples hit{"check, a hit", {}}, miss{"check, a miss", {}}, next{"Click for next", {}};
  for (int i = 0; i < samples; ++i) {
    const auto cross = window.exercise().CrossPoint;
    const QString x = QString::number(static_cast<int>(cross.X));
    const QString y = QString::number(static_cast<int>(cross.Y));

    window.eGuessX->setText(x + QStringLiteral(".5"));
    window.eGuessY->setText(y);
    window.buCheckAns->setFocus();
    miss.microseconds.push_back(TimedEnter(handle));
    if (!window.lFeedback->text().startsWith(QStringLiteral("You are within "))) return 1;

    window.eGuessX->setText(x);
    window.buCheckAns->setFocus();
    hit.microseconds.push_back(TimedEnter(handle));
    if (window.lFeedback->text() != QStringLiteral("Right! Well Done!!")) return 1;

    next.microseconds.push_back(TimedEnter(handle));  // the focus is on "Click for next"
    if (!window.eGuessX->text().isEmpty()) return 1;
  }
  std::printf("%-20s %8s %12s %12s %12s\n", "key press to written", "samples", "median (us)",
              "99th (us)", "worst (us)");
  hit.Print();
  miss.Print();
  next.Print();
  return 0;
}
