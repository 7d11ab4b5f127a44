// SPDX-License-Identifier: GPL-3.0-or-later
#include "markbook.h"

#include <algorithm>
#include <vector>

#include "csv_text.h"

namespace vorlane::sheets {

// Works out the scores of marked sheets and writes them as a CSV markbook. MarkbookCsv leaves the
// percentage empty where HasNoAnswers holds and takes it from PercentRight elsewhere.
int PercentRight(int right, int exercises) {
  // Adds half the divisor before dividing: 1 of 8 gives (200 + 8) / 16 = 13, from 12.5.
  return exercises <= 0 ? 0 : (200 * right + exercises) / (2 * exercises);
}

bool UnderHalfRight(int right, int exercises) {
  // Doubling avoids a fraction: 2 of 5 is under half, 2 of 4 is not.
  return 2 * right < exercises;
}

bool HasNoAnswers(const MarkedSheet &sheet) {
  return sheet.done == 0;
}

std::string MarkbookCsv(const ClassMarks &marks, char delimiter) {
  std::vector<const MarkedSheet *> sheets;
  for (const MarkedSheet &sheet : marks.sheets) sheets.push_back(&sheet);
  // Stable, so that rows with the same sheet number keep their order in marks.
  std::stable_sort(sheets.begin(), sheets.end(),
                   [](const MarkedSheet *a, const MarkedSheet *b) { return a->sheet < b->sheet; });
  std::string text =
      "\xEF\xBB\xBF" + CsvLine({"sheet", "name", "right", "done", "percent"}, delimiter);
  for (const MarkedSheet *sheet : sheets) {
    text += CsvLine(
        {std::to_string(sheet->sheet), sheet->name, std::to_string(sheet->right),
         std::to_string(sheet->done),
         HasNoAnswers(*sheet) ? std::string()
                              : std::to_string(PercentRight(sheet->right, marks.exercises))},
        delimiter);
  }
  return text;
}

}  // namespace vorlane::sheets
