// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_grid.h"

namespace vorlane::sheets {

// Converts answers between file rows and a grid of fixed shape, and compares and merges such
// grids. Row r belongs to sheet r + 1; column 0 is the name, and exercise i, from 0, has X at 1 +
// 2i and Y at 2 + 2i. GridOf and AnswersOf both rely on this layout.
CellGrid EmptyGrid(int pupils, int exercises) {
  return CellGrid(static_cast<std::size_t>(pupils),
                  std::vector<std::string>(1 + 2 * static_cast<std::size_t>(exercises)));
}

CellGrid GridOf(const AnswersFile &file, int pupils, int exercises) {
  CellGrid cells = EmptyGrid(pupils, exercises);
  for (const AnswerRow &row : file.rows) {
    // The sheet number becomes an index, so one outside the grid is passed over.
    if (row.sheet < 1 || row.sheet > pupils) continue;
    std::vector<std::string> &cell = cells[static_cast<std::size_t>(row.sheet) - 1];
    cell[0] = row.name;
    for (std::size_t i = 0; i < static_cast<std::size_t>(exercises); ++i) {
      if (i < row.x.size()) cell[1 + 2 * i] = row.x[i];
      if (i < row.y.size()) cell[2 + 2 * i] = row.y[i];
    }
  }
  return cells;
}

AnswersFile AnswersOf(const CellGrid &cells, char delimiter) {
  AnswersFile file{delimiter, {}};
  for (std::size_t r = 0; r < cells.size(); ++r) {
    AnswerRow row{0, static_cast<int>(r) + 1, cells[r].empty() ? "" : cells[r][0], {}, {}};
    // X and Y are taken in pairs; a last cell without its partner is left out.
    for (std::size_t c = 1; c + 1 < cells[r].size(); c += 2) {
      row.x.push_back(cells[r][c]);
      row.y.push_back(cells[r][c + 1]);
    }
    file.rows.push_back(std::move(row));
  }
  return file;
}

std::vector<CellChange> ChangedCells(const CellGrid &before, const CellGrid &after) {
  std::vector<CellChange> changes;
  for (std::size_t r = 0; r < before.size() && r < after.size(); ++r) {
    for (std::size_t c = 0; c < before[r].size() && c < after[r].size(); ++c) {
      if (before[r][c] != after[r][c])
        changes.push_back({static_cast<int>(r), static_cast<int>(c), before[r][c], after[r][c]});
    }
  }
  return changes;
}

CellGrid MergedCells(const CellGrid &saved, const CellGrid &seen, const CellGrid &here) {
  CellGrid merged = saved;
  // Positions come from `seen` and `here`, so `saved` must be at least as large. With "4" seen and
  // "5" saved, "4" here leaves "5", while "7" here replaces it.
  for (const CellChange &change : ChangedCells(seen, here))
    merged[static_cast<std::size_t>(change.row)][static_cast<std::size_t>(change.column)] =
        change.after;
  return merged;
}

}  // namespace vorlane::sheets
