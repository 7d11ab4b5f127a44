// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

namespace vorlane::sheets {

// The roles a cell's judgement is shown through, beneath what was typed.
inline constexpr int kJudgementRole = Qt::UserRole + 1;

// A grid that moves as a spreadsheet does: Enter goes down, Tab goes right, typing
// replaces a cell, Delete empties the selection, Ctrl+V pastes cells copied from a
// spreadsheet at the current cell, Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redoes, in a
// cell's editor too.
class MarkingTable : public QTableWidget {
 public:
  MarkingTable(int rows, int columns, QWidget *parent = nullptr);

  // Rows and cells pasted, starting at the current cell; returns how many cells fell
  // beyond the last column or row and were left out.
  int PasteCells(const std::vector<std::vector<std::string>> &cells);
  // Many cells change at once without a signal each; told once they have, with how many
  // pasted cells were left out.
  std::function<void(int leftOut)> pasted;
  std::function<void()> cleared;
  std::function<void()> undone;
  std::function<void()> redone;
  std::function<void()> editingEnded;  // a cell's editor has closed

  bool Editing() const { return state() == QAbstractItemView::EditingState; }
  // Undoes or redoes for such a key, and says whether it was one.
  bool HistoryKeyPressed(const QKeyEvent &event);

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void MoveDown();
  void ClearSelected();
};

// Paints a cell's typed text and, beneath it in small, its judgement; hands every
// keystroke in the editor to the table at once, so the judgement follows the typing.
class MarkingCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  // A cell's height: the typed text, and its judgement beneath.
  static int RowHeight(const QFontMetrics &metrics);
  // The width a cell in `font` needs to show `judgement` whole beneath the typing.
  static int JudgementWidth(const QFont &font, const QString &judgement);

 protected:
  // The editor's own undo knows one cell's typing only: the table's takes those keys.
  bool eventFilter(QObject *object, QEvent *event) override;
};

}  // namespace vorlane::sheets
