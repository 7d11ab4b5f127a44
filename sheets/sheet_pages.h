// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPageRanges>
#include <functional>
#include <vector>

#include "class_set.h"
#include "key_layout.h"
#include "pupil_layout.h"

class QPagedPaintDevice;
class QPrinter;

namespace vorlane::sheets {

// Landscape, in millimetres, with no margins: the drawing is placed on the paper itself,
// so that one centimetre on the grid is one centimetre on the sheet.
QPageLayout SheetLayout(Paper paper);

// The pages that the sheets numbered take, numbered as in the whole set.
QPageRanges PagesOfSheets(const ClassSet &set, const std::vector<int> &sheets);

// The pupils' pages, each with the squared paper, A and B, the check bars, the fields and
// its exercises; only those of `pages` when that has any, drawn just as in the whole set.
void PaintPupilSheets(QPagedPaintDevice &device, const ClassSet &set,
                      const QPageRanges &pages = {});
// The teacher's table of every sheet's crossing points and angles.
void PaintAnswerKey(QPagedPaintDevice &device, const ClassSet &set);

// The documents' titles, for the PDFs' properties and the printer's queue.
QString SheetsTitle(const ClassSet &set);
QString KeyTitle(const ClassSet &set);

struct PrintJob {
  QString title;
  bool key = false;
  std::function<void(QPagedPaintDevice &)> paint;
};
// What Print… sends, each as its own job: the key first, so that it never lies on the
// pupils' stack, then the pupils' pages. When only some pages are asked for, this is a
// reprint: just those pages, and no key.
std::vector<PrintJob> PrintJobs(const ClassSet &set, const QPageRanges &pages);

// Paper, orientation and no margins for printing a set, so the printer scales nothing.
void PrepareSheetPrinter(QPrinter &printer, const ClassSet &set);

}  // namespace vorlane::sheets
