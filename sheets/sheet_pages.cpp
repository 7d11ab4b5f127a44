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

// Pure grey, light enough that pencil stands out, and printed with black ink alone.
const QColor kGridColour(0xAA, 0xAA, 0xAA);

// The check bars stand as far from the paper's edges as each other.
constexpr double kBarInset = 6.5;
constexpr double kBarLength = 100;
constexpr double kBarWidth = 2;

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

QString SetCodeLine(const SetOptions &options) {
  return QStringLiteral("Set code ") + Text(SetCodeText(options));
}

int PagesPerSheet(const SetOptions &options) {
  return options.layout == Layout::OnePerPage ? options.exercises : 1;
}

double BaseY(PageCanvas &page) {
  return page.heightMm() - kGridBottomMargin;
}

void PaintGrid(PageCanvas &page) {
  const double baseY = BaseY(page);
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

// A printer may scale one direction and not the other, so there is a bar for each: along
// the top, and up the left beside Y = 0 to 10.
void PaintCheckBars(PageCanvas &page) {
  page.Rectangle(kGridLeft, kBarInset, kBarLength, kBarWidth, Qt::black);
  page.Rectangle(kBarInset, BaseY(page) - kBarLength, kBarWidth, kBarLength, Qt::black);
  page.Text(kGridLeft + kBarLength + 4, kBarInset + 1.9,
            QStringLiteral("Both black bars are 10 cm long. If they are not, print at actual "
                           "size (100%)."),
            8);
}

void PaintInstructions(PageCanvas &page) {
  const QString lines[] = {
      QStringLiteral("Draw each angle at the point named by its middle letter (BAC at A, ABD at "
                     "B), above AB, and read where the arms cross to the nearest square."),
      QStringLiteral("Use a different colour for each exercise."),
  };
  const double points = std::min(8.0, 8.0 * kGridWidth / page.TextWidth(lines[0], 8.0));
  double y = kBarInset + kBarWidth + 4;
  for (const QString &line : lines) {
    page.Text(kGridLeft, y, line, points);
    y += points * 0.3528 * 1.2;
  }
}

// A label and a line to write on after it, up to `right`.
void PaintField(PageCanvas &page, double x, double y, double right, const QString &label) {
  const double width = page.Text(x, y, label, 10);
  page.Line(x + width + 1.5, y + 0.6, right, y + 0.6, 0.2);
}

// A box for the teacher to write the pupil's score in: "__ / K".
void PaintScoreBox(PageCanvas &page, double right, double baseline, int exercises) {
  const QString outOf = QStringLiteral("/ %1").arg(exercises);
  const double width = 9 + page.TextWidth(outOf, 10, true) + 2;
  const double height = 7.5;
  const double top = baseline - 5.3;
  page.Frame(right - width, top, width, height, 0.3);
  page.Line(right - width + 1.5, baseline + 0.6, right - width + 8, baseline + 0.6, 0.2);
  page.Text(right - 1.5, baseline, outOf, 10, true, Align::Right);
}

struct Column {
  double left;
  double right;
};

// The title, the pupil's and teacher's fields, and which sheet and page this is; returns
// where the exercises may start.
double PaintFields(PageCanvas &page, const Column &column, const ClassSet &set, const Sheet &sheet,
                   int pageOfSheet) {
  const SetOptions &options = set.options;
  double y = 12;
  page.Text(column.left, y, QStringLiteral("Vorlane class sheet"), 11, true);
  y += 8;
  PaintField(page, column.left, y, column.right, QStringLiteral("Name:"));
  y += 7;
  const double middle = column.left + (column.right - column.left) * 0.55;
  PaintField(page, column.left, y, middle - 2, QStringLiteral("Class:"));
  PaintField(page, middle, y, column.right, QStringLiteral("Date:"));
  y += 8;
  page.Text(column.left, y, QStringLiteral("Sheet %1 of %2").arg(sheet.number).arg(options.pupils),
            10, true);
  if (pageOfSheet == 1) PaintScoreBox(page, column.right, y, options.exercises);
  y += 5.5;
  QString code = SetCodeLine(options);
  if (PagesPerSheet(options) > 1)
    code += QStringLiteral(", page %1 of %2").arg(pageOfSheet).arg(PagesPerSheet(options));
  page.Text(column.left, y, code, 8);
  return y + 6;
}

// The exercises numbered from `first`, each with its angles, a place for the crossing and
// a box for the teacher's tick.
void PaintExercises(PageCanvas &page, const Column &column, const Sheet &sheet, std::size_t first,
                    std::size_t count, double top) {
  const double left = column.left;
  const double right = column.right;
  const double bottom = BaseY(page);
  const double block = std::min(30.0, (bottom - top) / static_cast<double>(count));
  // An exercise alone on its page is printed larger, as far as the column allows.
  const double indent = 6;
  const QString widest = QStringLiteral("Draw ABD 88 degrees");
  double line = std::min(count == 1 ? 7.0 : 5.2, block / 4.3);
  double points = line / 0.3528 * 0.78;
  const double fits = points * (right - left - indent) / page.TextWidth(widest, points, true);
  if (fits < points) {
    line *= fits / points;
    points = fits;
  }
  const double tick = std::min(4.5, line * 1.1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t number = first + i;
    const SheetExercise &exercise = sheet.exercises[number];
    double at = top + block * static_cast<double>(i) + line;
    page.Text(left, at, QStringLiteral("%1.").arg(number + 1), points, true);
    page.Frame(left, at + line * 0.45, tick, tick, 0.25);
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

void PaintPupilPage(PageCanvas &page, const ClassSet &set, const Sheet &sheet, int pageOfSheet) {
  PaintCheckBars(page);
  PaintInstructions(page);
  PaintGrid(page);
  const Column column{kGridLeft + kGridWidth + kColumnGap, page.widthMm() - kPageMargin};
  const double top = PaintFields(page, column, set, sheet, pageOfSheet);
  if (set.options.layout == Layout::OnePerPage)
    PaintExercises(page, column, sheet, static_cast<std::size_t>(pageOfSheet - 1), 1, top);
  else
    PaintExercises(page, column, sheet, 0, sheet.exercises.size(), top);
}

// The key's table: a row per sheet, a column per exercise.
struct KeyTable {
  static constexpr double kTop = 37;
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
  const double right = page.widthMm() - kPageMargin - 3;
  page.Text(left, 16, QStringLiteral("TEACHER'S KEY"), 26, true);
  page.Text(right, 16, QStringLiteral("Vorlane class sheets"), 11, true, Align::Right);
  QString about =
      QStringLiteral("%1: %2 %3, %4 %5 a sheet, %6 paper")
          .arg(SetCodeLine(options))
          .arg(options.pupils)
          .arg(options.pupils == 1 ? QStringLiteral("pupil") : QStringLiteral("pupils"))
          .arg(options.exercises)
          .arg(options.exercises == 1 ? QStringLiteral("exercise") : QStringLiteral("exercises"))
          .arg(Text(PaperTitle(options.paper)));
  if (options.layout == Layout::OnePerPage) about += QStringLiteral(", one exercise a page");
  page.Text(left, 23, about, 10);
  page.Text(left, 28.5,
            QStringLiteral("To print the same set again: ") + Text(RepeatCommand(options)), 9);
  page.Text(left, 33.5,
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
  const int perSheet = PagesPerSheet(set.options);
  for (const Sheet &sheet : set.sheets) {
    for (int pageOfSheet = 1; pageOfSheet <= perSheet; ++pageOfSheet) {
      if (sheet.number > 1 || pageOfSheet > 1) page.NewPage();
      PaintPupilPage(page, set, sheet, pageOfSheet);
    }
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

int PupilPages(const ClassSet &set) {
  return set.options.pupils * PagesPerSheet(set.options);
}

QPageRanges PagesOfSheets(const ClassSet &set, const std::vector<int> &sheets) {
  const int perSheet = PagesPerSheet(set.options);
  QPageRanges pages;
  for (const int sheet : sheets) pages.addRange((sheet - 1) * perSheet + 1, sheet * perSheet);
  return pages;
}

QString SheetsTitle(const ClassSet &set) {
  return QStringLiteral("Vorlane class sheets, set code ") + Text(SetCodeText(set.options));
}

QString KeyTitle(const ClassSet &set) {
  return QStringLiteral("Vorlane teacher's key, set code ") + Text(SetCodeText(set.options));
}

std::vector<PrintJob> PrintJobs(const ClassSet &set, const QPageRanges &pages) {
  std::vector<PrintJob> jobs;
  if (pages.isEmpty())
    jobs.push_back(
        {KeyTitle(set), true, [&set](QPagedPaintDevice &device) { PaintAnswerKey(device, set); }});
  jobs.push_back({SheetsTitle(set), false, [&set, pages](QPagedPaintDevice &device) {
                    PaintPupilSheets(device, set, pages);
                  }});
  return jobs;
}

void PrepareSheetPrinter(QPrinter &printer, const ClassSet &set) {
  printer.setPageLayout(SheetLayout(set.options.paper));
  printer.setFullPage(true);
  printer.setDocName(SheetsTitle(set));
}

int AnswerKeyPages(const ClassSet &set) {
  const int rows = KeyTable::RowsPerPage(PageHeightMm(set.options.paper));
  return (static_cast<int>(set.sheets.size()) + rows - 1) / rows;
}

void PaintPupilSheets(QPagedPaintDevice &device, const ClassSet &set, const QPageRanges &pages) {
  device.setPageLayout(SheetLayout(set.options.paper));
  PageCanvas page(device, pages);
  PaintPupilPages(page, set);
}

void PaintAnswerKey(QPagedPaintDevice &device, const ClassSet &set) {
  device.setPageLayout(SheetLayout(set.options.paper));
  PageCanvas page(device);
  PaintKeyPages(page, set);
}

}  // namespace vorlane::sheets
