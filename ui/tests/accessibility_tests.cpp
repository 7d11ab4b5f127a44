// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "window_fixture.h"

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
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_tests.moc"
