// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_pages.h"

#include <QPagedPaintDevice>
#include <QPrinter>

#include "document_titles.h"
#include "key_layout.h"
#include "page_painter.h"
#include "pupil_layout.h"
#include "sheet_paper.h"

namespace vorlane::sheets {

namespace {

QString Text(const std::string &text) {
  return QString::fromStdString(text);
}

}  // namespace

QPageLayout SheetLayout(Paper paper) {
  const QPageSize size(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
  return QPageLayout(size, QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QPageRanges PagesOfSheets(const ClassSet &set, const std::vector<int> &sheets) {
  const int perSheet = PagesPerSheet(set.options);
  QPageRanges pages;
  // Pages count from 1 and both ends belong to the range: with five pages a sheet, sheet 3 takes
  // pages 11 to 15, and with one page a sheet, page 3 alone.
  for (const int sheet : sheets) pages.addRange((sheet - 1) * perSheet + 1, sheet * perSheet);
  return pages;
}

QString SheetsTitle(const ClassSet &set) {
  return Text(SheetsTitleText(set.options));
}

QString KeyTitle(const ClassSet &set) {
  return Text(KeyTitleText(set.options));
}

// The jobs hold `set` by reference, so it must outlive them; `pages` is copied into its job.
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
  // Full page puts the origin at the corner of the paper, not of the area the printer can reach,
  // as the drawing is placed on the paper itself.
  printer.setFullPage(true);
  printer.setDocName(SheetsTitle(set));
}

void PaintPupilSheets(QPagedPaintDevice &device, const ClassSet &set, const QPageRanges &pages) {
  // Set before the PagePainter is made, so that painting starts on the right paper.
  device.setPageLayout(SheetLayout(set.options.paper));
  PagePainter painter(device, pages);
  // The layout is not told of `pages`, only the painter is, so a reprint's pages keep the places
  // they have in the whole set.
  LayOutPupilPages(set, [&painter](const Page &page) { painter.Paint(page); });
}

void PaintAnswerKey(QPagedPaintDevice &device, const ClassSet &set) {
  device.setPageLayout(SheetLayout(set.options.paper));
  PagePainter painter(device);
  LayOutAnswerKey(set, [&painter](const Page &page) { painter.Paint(page); });
}

}  // namespace vorlane::sheets
