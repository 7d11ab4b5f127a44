// SPDX-License-Identifier: GPL-3.0-or-later
// Run with a fontconfig set-up that has only the fonts of the package's dependencies, as on
// a fresh system: the window and every box it opens must still be drawn in Liberation Sans.
#include <QLineEdit>
#include <QPushButton>

#include "program_start.h"
#include "sheets_dialog.h"
#include "shipped_font.h"

using vorlane::sheets::SheetsDialog;

namespace {

// Shows the window, alone and then with the warning, save dialog or print dialog that a click
// opens, and collects the fonts in use that are not Liberation Sans. OtherFonts reads the window
// itself; ModalFontChecker looks at the modal box while the click is still waiting for it.
const QString kShipped = QStringLiteral("Liberation Sans");

}  // namespace

class SheetsFontTest : public QObject {
  Q_OBJECT

 private slots:
  // Comes before any window is built, so that all of them start with this font.
  void initTestCase() { UseShippedFont(); }

  void windowAndBoxes_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("box");
    QTest::newRow("the window alone") << ""
                                      << ""
                                      << "";
    QTest::newRow("a bad code's warning") << "save"
                                          << "x"
                                          << "QMessageBox";
    QTest::newRow("the save dialog") << "save"
                                     << ""
                                     << "QFileDialog";
    QTest::newRow("the print dialog") << "print"
                                      << ""
                                      << "QPrintDialog";
  }

  void windowAndBoxes() {
    QFETCH(QString, press);
    QFETCH(QString, code);
    QFETCH(QString, box);
    SheetsDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QStringList others = OtherFonts(&dialog, kShipped);
    QVERIFY2(others.isEmpty(), qPrintable(others.join(QStringLiteral("; "))));
    if (press.isEmpty()) return;

    // A code of x stops the save at a warning, while an empty one lets it reach the file dialog.
    dialog.code->setText(code);
    // Must exist before the click, which returns only once the box is closed.
    ModalFontChecker checker(kShipped);
    (press == QLatin1String("save") ? dialog.savePdf : dialog.print)->click();
    QCOMPARE(checker.boxes, QStringList{box});
    QVERIFY2(checker.others.isEmpty(), qPrintable(checker.others.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(SheetsFontTest)
#include "sheets_font_tests.moc"
