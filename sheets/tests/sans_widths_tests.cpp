// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' own measure of a text against Qt's, with kerning off as the Qt carrier draws
// it, its height above and below the baseline, and the pages' paper against Qt's.
#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTest>

#include "page_drawing.h"
#include "sheet_pages.h"
#include "sheet_paper.h"

using namespace vorlane::sheets;

Q_DECLARE_METATYPE(Paper)

class SansWidthsTest : public QObject {
  Q_OBJECT

 private slots:
  void widthsAreQtsWithoutKerning_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    // Qt sizes a font in whole pixels of the device, 1200 to the inch for a PDF, so these
    // are sizes that come to whole pixels: any other would be off by Qt's rounding. Unhinted,
    // Qt advances each glyph by the font's own width, not one rounded to a pixel.
    QTest::newRow("a grid number") << "14" << 9.0 << false;
    QTest::newRow("the key's title") << "TEACHER'S KEY" << 27.0 << true;
    QTest::newRow("kerned pairs") << "AVAWAY To Ty" << 12.0 << false;
    QTest::newRow("the key's angles") << "BAC 88°  ABD 88°" << 7.5 << false;
    QTest::newRow("an exercise") << "Draw ABD 88 degrees" << 10.5 << true;
    QTest::newRow("the check bars' note")
        << "Both black bars are 10 cm long. If they are not, print at actual size (100%)." << 7.5
        << false;
    QTest::newRow("a name cut short") << "Zoë Brzęczyszc…" << 9.0 << false;
  }

  void widthsAreQtsWithoutKerning() {
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    const double qtMm =
        QFontMetricsF(font, &writer).horizontalAdvance(text) / writer.logicalDpiX() * 25.4;
    const double mm = PageDrawing::TextWidth(text.toStdString(), points, bold);
    QVERIFY2(qAbs(mm - qtMm) <= 0.01, qPrintable(QStringLiteral("%1 mm, Qt %2").arg(mm).arg(qtMm)));
  }

  // The layouts keep texts clear of each other and of the margins by these heights.
  void ascentAndDescentAreQts_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("the least a pupil reads") << 9.0 << false;
    QTest::newRow("an exercise, bold") << 10.5 << true;
    QTest::newRow("the key's title") << 27.0 << true;
  }

  void ascentAndDescentAreQts() {
    QFETCH(double, points);
    QFETCH(bool, bold);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font, &writer);
    const double mmPerPixel = 25.4 / writer.logicalDpiY();
    const double ascent = PageDrawing::Ascent(points, bold);
    const double descent = PageDrawing::Descent(points, bold);
    QVERIFY2(
        qAbs(ascent - metrics.ascent() * mmPerPixel) <= 0.03,
        qPrintable(QStringLiteral("%1 mm, Qt %2").arg(ascent).arg(metrics.ascent() * mmPerPixel)));
    QVERIFY2(qAbs(descent - metrics.descent() * mmPerPixel) <= 0.03,
             qPrintable(
                 QStringLiteral("%1 mm, Qt %2").arg(descent).arg(metrics.descent() * mmPerPixel)));
  }

  void paperIsQtsPaper_data() {
    QTest::addColumn<Paper>("paper");
    QTest::newRow("A4") << Paper::A4;
    QTest::newRow("US Letter") << Paper::Letter;
  }

  void paperIsQtsPaper() {
    QFETCH(Paper, paper);
    const QSizeF qt = SheetLayout(paper).fullRect(QPageLayout::Millimeter).size();
    const PageSize size = SheetPageSize(paper);
    QCOMPARE_LE(qAbs(size.widthMm - qt.width()), 0.01);
    QCOMPARE_LE(qAbs(size.heightMm - qt.height()), 0.01);
    const PageSize report = ReportPageSize(paper);
    QCOMPARE(report.widthMm, size.heightMm);
    QCOMPARE(report.heightMm, size.widthMm);
  }
};

QTEST_MAIN(SansWidthsTest)
#include "sans_widths_tests.moc"
