// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_pages.h"

#include <QPagedPaintDevice>
#include <QPrinter>
#include <algorithm>

#include "number_text.h"
#include "page_canvas.h"

namespace vorlane::sheets {

namespace {

using Align = PageCanvas::Align;

// Where A stands on the page, and the grid's size, in millimetres. The grid goes from
// A up and to the right; the page's y runs downwards.
constexpr double kGridLeft = 16;
constexpr double kGridBottomMargin = 12;
constexpr double kGridWidth = 200;
constexpr double kColumnGap = 7;
constexpr double kPageMargin = 7;

const QColor kGridColour(0x55, 0x55, 0x55);

QString Text(const std::string &text) {
  return QString::fromStdString(text);
}

QString Whole(Real value) {
  return QString::number(static_cast<int>(value));
}

// Whole degrees, rounded as the angle texts round them.
QString Degrees(Real angle) {
  return Text(FixedText(angle, 0, "."));
}

QString SheetOf(const ClassSet &set, const Sheet &sheet) {
  return QStringLiteral("Sheet %1 of %2").arg(sheet.number).arg(set.options.pupils);
}

void PaintGrid(PageCanvas &page) {
  const double baseY = page.heightMm() - kGridBottomMargin;
  const auto pageX = [](int cm) { return kGridLeft + 10.0 * cm; };
  const auto pageY = [baseY](int cm) { return baseY - 10.0 * cm; };
  for (int x = 0; x <= 20; ++x)
    page.Line(pageX(x), pageY(0), pageX(x), pageY(18), 0.2, kGridColour);
  for (int y = 1; y <= 18; ++y)
    page.Line(pageX(0), pageY(y), pageX(20), pageY(y), 0.2, kGridColour);
  page.Line(pageX(0), pageY(0), pageX(20), pageY(0), 0.7);

  for (int x = 0; x <= 20; ++x)
    page.Text(pageX(x), baseY + 4.5, QString::number(x), 8, false, Align::Centre);
  for (int y = 0; y <= 18; ++y)
    page.Text(kGridLeft - 1.8, pageY(y) + 1.1, QString::number(y), 8, false, Align::Right);

  page.Dot(pageX(0), pageY(0), 1.1);
  page.Dot(pageX(20), pageY(0), 1.1);
  page.Text(pageX(0) + 1.6, pageY(0) - 1.8, QStringLiteral("A"), 12, true);
  page.Text(pageX(20) - 1.6, pageY(0) - 1.8, QStringLiteral("B"), 12, true, Align::Right);
}

void PaintCheckBar(PageCanvas &page) {
  const double top = 6.5;
  page.Rectangle(kGridLeft, top, 100, 2, Qt::black);
  page.Text(kGridLeft + 100 + 4, top + 1.9,
            QStringLiteral("This bar is 10 cm long. If it is not, print at actual size (100%)."),
            9);
}

void PaintExercises(PageCanvas &page, const ClassSet &set, const Sheet &sheet) {
  const double left = kGridLeft + kGridWidth + kColumnGap;
  const double right = page.widthMm() - kPageMargin;
  double y = 12;
  page.Text(left, y, QStringLiteral("Vorlane class sheet"), 11, true);
  y += 9;
  const double nameWidth = page.Text(left, y, QStringLiteral("Name:"), 10);
  page.Line(left + nameWidth + 1.5, y + 0.6, right, y + 0.6, 0.2);
  y += 7;
  page.Text(left, y, SheetOf(set, sheet), 10, true);
  y += 5.5;
  page.Text(left, y, QStringLiteral("Seed %1").arg(set.options.seed), 8);

  const double top = y + 6;
  const double bottom = page.heightMm() - kGridBottomMargin;
  const double block = std::min(30.0, (bottom - top) / static_cast<double>(sheet.exercises.size()));
  const double line = std::min(5.2, block / 4.3);
  const double points = line / 0.3528 * 0.78;
  const double indent = 6;
  for (std::size_t i = 0; i < sheet.exercises.size(); ++i) {
    const SheetExercise &exercise = sheet.exercises[i];
    double at = top + block * static_cast<double>(i) + line;
    page.Text(left, at, QStringLiteral("%1.").arg(i + 1), points, true);
    page.Text(left + indent, at, Text(exercise.bacText), points, true);
    at += line;
    page.Text(left + indent, at, Text(exercise.abdText), points, true);
    at += line;
    page.Text(left + indent, at, QStringLiteral("I think they cross at"), points);
    at += line * 1.15;
    const double xWidth = page.Text(left + indent, at, QStringLiteral("X ="), points);
    const double blank = (right - left - indent) / 2 - xWidth - 3;
    const double yAt = left + indent + (right - left - indent) / 2;
    page.Line(left + indent + xWidth + 1, at + 0.5, left + indent + xWidth + 1 + blank, at + 0.5,
              0.15);
    const double yWidth = page.Text(yAt, at, QStringLiteral("Y ="), points);
    page.Line(yAt + yWidth + 1, at + 0.5, right, at + 0.5, 0.15);
  }
}

// The key's table: a row per sheet, a column per exercise.
struct KeyTable {
  static constexpr double kTop = 36;
  static constexpr double kHeader = 7;
  static constexpr double kRow = 10;
  static constexpr double kFooter = 12;
  static constexpr double kLabelWidth = 24;

  static int RowsPerPage(double pageHeight) {
    return static_cast<int>((pageHeight - kTop - kHeader - kFooter) / kRow);
  }
};

double PageHeightMm(Paper paper) {
  return SheetLayout(paper).fullRect(QPageLayout::Millimeter).height();
}

void PaintKeyHeading(PageCanvas &page, const ClassSet &set, int pageNumber, int pages) {
  const SetOptions &options = set.options;
  const double left = kPageMargin + 3;
  page.Text(left, 14, QStringLiteral("Answer key: Vorlane class sheets"), 14, true);
  page.Text(
      left, 21,
      QStringLiteral("Seed %1, %2 %3, %4 %5 a sheet, %6 paper")
          .arg(options.seed)
          .arg(options.pupils)
          .arg(options.pupils == 1 ? QStringLiteral("pupil") : QStringLiteral("pupils"))
          .arg(options.exercises)
          .arg(options.exercises == 1 ? QStringLiteral("exercise") : QStringLiteral("exercises"))
          .arg(Text(PaperTitle(options.paper))),
      10);
  page.Text(left, 27,
            QStringLiteral("To print the same set again: ") + Text(RepeatCommand(options)), 9);
  page.Text(left, 32,
            QStringLiteral("Each cell: where the arms cross (X, Y), then the angles BAC and ABD "
                           "in degrees."),
            8);
  page.Text(page.widthMm() - kPageMargin - 3, page.heightMm() - 7,
            QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pages), 8, false, Align::Right);
}

void PaintKeyPage(PageCanvas &page, const ClassSet &set, std::size_t firstSheet,
                  std::size_t count) {
  const double left = kPageMargin + 3;
  const double right = page.widthMm() - kPageMargin - 3;
  const int exercises = set.options.exercises;
  const double cell = std::min(30.0, (right - left - KeyTable::kLabelWidth) / exercises);
  const auto cellX = [&](int column) { return left + KeyTable::kLabelWidth + cell * column; };

  double y = KeyTable::kTop;
  page.Text(left + 1, y + 5, QStringLiteral("Sheet"), 9, true);
  for (int column = 0; column < exercises; ++column)
    page.Text(cellX(column) + 1.5, y + 5, QStringLiteral("Exercise %1").arg(column + 1), 8, true);
  y += KeyTable::kHeader;
  page.Line(left, y, cellX(exercises), y, 0.4);

  const QString widestAngles = QStringLiteral("BAC 88°  ABD 88°");
  const double anglePoints = std::min(7.5, 7.5 * (cell - 3) / page.TextWidth(widestAngles, 7.5));
  for (std::size_t row = 0; row < count; ++row) {
    const Sheet &sheet = set.sheets[firstSheet + row];
    if (row % 2 == 1)
      page.Rectangle(left, y, cellX(exercises) - left, KeyTable::kRow, {236, 236, 236});
    page.Text(left + 1, y + 4.6, QStringLiteral("Sheet %1").arg(sheet.number), 10, true);
    for (int column = 0; column < exercises; ++column) {
      const SheetExercise &exercise = sheet.exercises[static_cast<std::size_t>(column)];
      page.Text(cellX(column) + 1.5, y + 4.6,
                QStringLiteral("(%1, %2)")
                    .arg(Whole(exercise.CrossPoint.X), Whole(exercise.CrossPoint.Y)),
                10, true);
      page.Text(cellX(column) + 1.5, y + 8.4,
                QStringLiteral("BAC %1°  ABD %2°")
                    .arg(Degrees(exercise.AngleBAC), Degrees(exercise.AngleABD)),
                anglePoints);
    }
    y += KeyTable::kRow;
  }
  for (int column = 0; column <= exercises; ++column)
    page.Line(cellX(column), KeyTable::kTop, cellX(column), y, 0.2, kGridColour);
  page.Line(left, y, cellX(exercises), y, 0.4);
}

// A painter ends its document when it is done, so one canvas carries every page.
void PaintPupilPages(PageCanvas &page, const ClassSet &set) {
  for (const Sheet &sheet : set.sheets) {
    if (sheet.number > 1) page.NewPage();
    PaintCheckBar(page);
    PaintGrid(page);
    PaintExercises(page, set, sheet);
  }
}

void PaintKeyPages(PageCanvas &page, const ClassSet &set) {
  const auto rows = static_cast<std::size_t>(KeyTable::RowsPerPage(page.heightMm()));
  const int pages = AnswerKeyPages(set);
  for (int pageNumber = 1; pageNumber <= pages; ++pageNumber) {
    if (pageNumber > 1) page.NewPage();
    const std::size_t first = rows * static_cast<std::size_t>(pageNumber - 1);
    PaintKeyHeading(page, set, pageNumber, pages);
    PaintKeyPage(page, set, first, std::min(rows, set.sheets.size() - first));
  }
}

}  // namespace

QPageLayout SheetLayout(Paper paper) {
  const QPageSize size(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
  return QPageLayout(size, QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void PrepareSheetPrinter(QPrinter &printer, const ClassSet &set) {
  printer.setPageLayout(SheetLayout(set.options.paper));
  printer.setFullPage(true);
  printer.setDocName(SheetsDocumentName(set));
}

QString SheetsDocumentName(const ClassSet &set) {
  return QStringLiteral("Vorlane class sheets, seed %1").arg(set.options.seed);
}

int AnswerKeyPages(const ClassSet &set) {
  const int rows = KeyTable::RowsPerPage(PageHeightMm(set.options.paper));
  return (static_cast<int>(set.sheets.size()) + rows - 1) / rows;
}

void PaintPupilSheets(QPagedPaintDevice &device, const ClassSet &set) {
  device.setPageLayout(SheetLayout(set.options.paper));
  PageCanvas page(device);
  PaintPupilPages(page, set);
}

void PaintAnswerKey(QPagedPaintDevice &device, const ClassSet &set) {
  device.setPageLayout(SheetLayout(set.options.paper));
  PageCanvas page(device);
  PaintKeyPages(page, set);
}

void PaintSheetsAndKey(QPagedPaintDevice &device, const ClassSet &set, const QPageRanges &pages) {
  device.setPageLayout(SheetLayout(set.options.paper));
  PageCanvas page(device, pages);
  PaintPupilPages(page, set);
  page.NewPage();
  PaintKeyPages(page, set);
}

}  // namespace vorlane::sheets
