// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>

#include "decimal_separator.h"
#include "window_fixture.h"

// Runs with a German locale in the environment, whose decimal separator is the comma.
class LocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void separatorComesFromTheRegionalSettings() {
    QCOMPARE(SystemDecimalSeparator(), std::string(","));
  }

  // Seeded for 7, 10 with Y always right, so the distance is that of X alone: 7,5 gives 0,5, and
  // 19,25 gives the tie 12,25, shown as 12,3. The separator read from the system has to serve both
  // for reading the entry and for writing the distance.
  void entriesAndDistancesUseIt_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("feedback");
    QTest::newRow("comma reads") << "7,5"
                                 << "You are within 0,5 of the answer";
    QTest::newRow("point is not a number") << "7.5"
                                           << "Your X or Y isn't a number.";
    QTest::newRow("comma tie") << "19,25"
                               << "You are within 12,3 of the answer";
    QTest::newRow("hit") << "7,0"
                         << "Right! Well Done!!";
  }

  void entriesAndDistancesUseIt() {
    QFETCH(QString, x);
    QFETCH(QString, feedback);
    WindowFixture f(SystemDecimalSeparator(), WindowFixture::SeedFor(7, 10));
    f.Answer(x, "10");
    // Needed for the row with the hit, which opens a box.
    ModalCloser closer;
    QTest::mouseClick(f.window->buCheckAns, Qt::LeftButton);
    QCOMPARE(f.Feedback(), feedback);
  }

  // The separator handed to the window decides, even while the C library uses a comma.
  void cLibraryLocaleDoesNotChangeNumbers() {
    // Confirms that the comma really is in force in the C library; with a point there, the rest
    // would pass without showing anything.
    QCOMPARE(std::string(std::localeconv()->decimal_point), std::string(","));
    WindowFixture f(".", WindowFixture::SeedFor(7, 10));
    f.Answer("19.25", "10");
    QTest::mouseClick(f.window->buCheckAns, Qt::LeftButton);
    QCOMPARE(f.Feedback(), QStringLiteral("You are within 12.3 of the answer"));
  }
};

QTEST_MAIN(LocaleTest)
#include "locale_tests.moc"
