// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPageRanges>

#include "class_set.h"

class QPagedPaintDevice;
class QPrinter;

namespace vorlane::sheets {

// Landscape, in millimetres, with no margins: the drawing is placed on the paper itself,
// so that one centimetre on the grid is one centimetre on the sheet.
QPageLayout SheetLayout(Paper paper);

// One page per pupil: the squared paper with A and B, the check bar and the exercises.
void PaintPupilSheets(QPagedPaintDevice &device, const ClassSet &set);
// The teacher's table of every sheet's crossing points and angles.
void PaintAnswerKey(QPagedPaintDevice &device, const ClassSet &set);
// The pupil sheets followed by the key, as one print job; only the pages in `pages`, counted
// from 1 through both, unless it is empty.
void PaintSheetsAndKey(QPagedPaintDevice &device, const ClassSet &set,
                       const QPageRanges &pages = {});
// The print job's name.
QString SheetsDocumentName(const ClassSet &set);

// Paper, orientation and no margins for printing a set, so the printer scales nothing.
void PrepareSheetPrinter(QPrinter &printer, const ClassSet &set);

// How many pages the key takes for a set.
int AnswerKeyPages(const ClassSet &set);

}  // namespace vorlane::sheets
