// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "answers_file.h"

namespace vorlane::sheets {

// The marking table's cells as typed: a row per sheet, each the name, then X and Y of
// every exercise.
using CellGrid = std::vector<std::vector<std::string>>;

CellGrid EmptyGrid(int pupils, int exercises);
CellGrid GridOf(const AnswersFile &file, int pupils, int exercises);
// Every sheet's row, empty ones included, as the work file keeps them.
AnswersFile AnswersOf(const CellGrid &cells, char delimiter);

struct CellChange {
  int row = 0;
  int column = 0;
  std::string before;
  std::string after;
};

// The cells that differ, row by row; both grids of one size.
std::vector<CellChange> ChangedCells(const CellGrid &before, const CellGrid &after);

// Two windows on one set: each cell as `saved` holds it, save those that this window
// changed since it last saw the file (`seen`), which take what they hold here (`here`).
CellGrid MergedCells(const CellGrid &saved, const CellGrid &seen, const CellGrid &here);

}  // namespace vorlane::sheets
