// SPDX-License-Identifier: GPL-3.0-or-later
// Run with a fontconfig set-up that has only the fonts of the package's dependencies, as on
// a fresh system: every control and box must still be drawn in Liberation Sans.
#include <QPlainTextEdit>

#include "message_boxes.h"
#include "program_start.h"
#include "shipped_font.h"
#include "window_fixture.h"

namespace {

const QString kShipped = QStringLiteral("Liberation Sans");

}  // namespace

class FontTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseShippedFont(); }

  void windowAndInstructions() {
    WindowFixture f;
    const QStringList others = OtherFonts(f.window.get(), kShipped);
    QVERIFY2(others.isEmpty(), qPrintable(others.join(QStringLiteral("; "))));
    f.Press(Qt::Key_H, Qt::AltModifier);
    QVERIFY(f.window->mAbout->isVisible());
    const QStringList shown = OtherFonts(f.window.get(), kShipped);
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QStringLiteral("; "))));
  }

  void boxes_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("notice of a skipped exercise") << "notice";
    QTest::newRow("error box") << "error";
  }

  void boxes() {
    QFETCH(QString, kind);
    WindowFixture f;
    ModalFontChecker checker(kShipped);
    if (kind == QLatin1String("notice"))
      f.window->buNext->click();
    else
      ShowErrorBox(f.window.get(), QStringLiteral("Invalid floating point operation."));
    QTRY_COMPARE(checker.boxes, QStringList{QStringLiteral("QMessageBox")});
    QVERIFY2(checker.others.isEmpty(), qPrintable(checker.others.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(FontTest)
#include "font_tests.moc"
