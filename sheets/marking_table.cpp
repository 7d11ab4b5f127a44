// SPDX-License-Identifier: GPL-3.0-or-later
#include "marking_table.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

#include "csv_text.h"

namespace vorlane::sheets {

namespace {

// Handles the marking grid's keys and paints its cells. A key reaches the table's keyPressEvent,
// or the delegate's eventFilter while a cell's editor is open, and undo and redo keys go from both
// to HistoryKeyPressed. Each edit typed is committed at once, whereas a paste or a clearing
// changes its cells with the table's signals blocked and then makes one call to its callback. The
// judgement is read from the cell's kJudgementRole when the cell is painted.
enum class HistoryKey { None, Undo, Redo };

constexpr int kCellMargin = 4;

// The judgement is drawn small beneath what was typed.
QFont JudgementFont(const QFont &font) {
  // Needs a font sized in points: 10 points give 8. Painting and JudgementWidth both take the font
  // from here, so that the width measured is the width drawn.
  QFont small = font;
  small.setPointSizeF(font.pointSizeF() * 0.8);
  return small;
}

// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y whatever the desktop's own keys, and the desktop's too.
HistoryKey HistoryKeyOf(const QKeyEvent &event) {
  // Only these four modifiers count, and they are compared whole: a keypad flag changes nothing,
  // while Ctrl+Alt+Z is not taken for Ctrl+Z.
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() &
      (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool ctrl = modifiers == Qt::ControlModifier;
  const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
  if ((event.key() == Qt::Key_Z && ctrl) || event.matches(QKeySequence::Undo))
    return HistoryKey::Undo;
  if ((event.key() == Qt::Key_Z && ctrlShift) || (event.key() == Qt::Key_Y && ctrl) ||
      event.matches(QKeySequence::Redo))
    return HistoryKey::Redo;
  return HistoryKey::None;
}

}  // namespace

MarkingTable::MarkingTable(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent) {
  // The table must be the delegate's parent: eventFilter finds the table to undo in through
  // parent().
  setItemDelegate(new MarkingCellDelegate(this));
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setTabKeyNavigation(true);
  // Every row two lines high, as the cells draw them. Sized to their contents, all the rows
  // were measured again with each key typed: 40 ms a key in a class of 500.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The grid line takes a pixel of the row, so it is added here: a font 15 pixels high gives 36,
  // and 37 with the grid shown.
  verticalHeader()->setDefaultSectionSize(MarkingCellDelegate::RowHeight(fontMetrics()) +
                                          (showGrid() ? 1 : 0));
}

bool MarkingTable::HistoryKeyPressed(const QKeyEvent &event) {
  const HistoryKey key = HistoryKeyOf(event);
  if (key == HistoryKey::None) return false;
  const std::function<void()> &step = key == HistoryKey::Undo ? undone : redone;
  // The key counts as handled even with no callback set, so it never goes on to open an editor or
  // to the editor's own undo.
  if (step) step();
  return true;
}

// The keys with a meaning of their own are taken first, because the base class may start editing
// the current cell with what is left.
void MarkingTable::keyPressEvent(QKeyEvent *event) {
  if (HistoryKeyPressed(*event)) return;
  if (event->matches(QKeySequence::Paste)) {
    const QString text = QApplication::clipboard()->text();
    const int leftOut = PasteCells(ReadPastedCells(text.toStdString()));
    if (pasted) pasted(leftOut);
    return;
  }
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    ClearSelected();
    return;
  }
  // While a cell is being edited, Enter is left to the base class, and the move down comes from
  // closeEditor.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      state() != QAbstractItemView::EditingState) {
    MoveDown();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void MarkingTable::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
  // Enter in a cell's editor: kept, and on to the cell below, as in a spreadsheet.
  const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
  // The delegate sends SubmitModelCache when Enter ends the editing. The other hints, such as
  // Tab's move to the next cell, pass through unchanged.
  QTableWidget::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
  // Called before the move, so that the callback still finds the edited cell current.
  if (editingEnded) editingEnded();
  if (enter) MoveDown();
}

void MarkingTable::MoveDown() {
  const QModelIndex current = currentIndex();
  // On the last row the current cell stays where it is.
  if (!current.isValid() || current.row() + 1 >= rowCount()) return;
  setCurrentCell(current.row() + 1, current.column());
}

void MarkingTable::ClearSelected() {
  {
    // The inner block ends the blocking before cleared is called, so that signals from the
    // callback's own changes get through.
    const QSignalBlocker quiet(this);
    for (QTableWidgetItem *item : selectedItems()) item->setText(QString());
  }
  if (cleared) cleared();
}

// With the current cell in column 3 of a table of 5 columns, a pasted row of three cells fills
// columns 3 and 4, and the third is counted if it holds text. With no current cell, pasting starts
// at the top left. Each cell in reach must already have its item, as item() gives null for one
// never set.
int MarkingTable::PasteCells(const std::vector<std::vector<std::string>> &cells) {
  const QModelIndex current = currentIndex();
  const int top = current.isValid() ? current.row() : 0;
  const int left = current.isValid() ? current.column() : 0;
  int leftOut = 0;
  const QSignalBlocker quiet(this);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      const int row = top + static_cast<int>(r);
      const int column = left + static_cast<int>(c);
      if (row >= rowCount() || column >= columnCount()) {
        if (!cells[r][c].empty()) ++leftOut;
        continue;
      }
      item(row, column)->setText(QString::fromStdString(cells[r][c]));
    }
  }
  return leftOut;
}

QWidget *MarkingCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const {
  QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto *line = qobject_cast<QLineEdit *>(editor)) {
    // createEditor is const but emitting commitData is not, hence the cast. textEdited comes only
    // from the user's typing, not from text set by the program, so filling the editor commits
    // nothing.
    auto *self = const_cast<MarkingCellDelegate *>(this);
    connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
  }
  return editor;
}

void MarkingCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QString typed = cell.text;
  // With its text emptied, the style draws only the background, selection and focus; both lines of
  // text are drawn by hand below.
  cell.text.clear();
  const QWidget *widget = option.widget;
  QStyle *style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

  const bool selected = option.state & QStyle::State_Selected;
  const QRect area = option.rect.adjusted(kCellMargin, 1, -kCellMargin, -1);
  const QString judgement = index.data(kJudgementRole).toString();
  painter->save();
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(cell.font);
  // In a cell 36 pixels high the area is 34, so the typed text gets 34 / 2 + 2 = 19 and the
  // judgement the 15 from the last of those down.
  const QRect top(area.left(), area.top(), area.width(), area.height() / 2 + 2);
  painter->drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                    cell.fontMetrics.elidedText(typed, Qt::ElideRight, top.width()));
  const QFont small = JudgementFont(cell.font);
  painter->setFont(small);
  painter->setPen(
      option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
  const QRect bottom(area.left(), top.bottom(), area.width(), area.bottom() - top.bottom());
  painter->drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(small).elidedText(judgement, Qt::ElideRight, bottom.width()));
  painter->restore();
}

bool MarkingCellDelegate::eventFilter(QObject *object, QEvent *event) {
  auto *editor = qobject_cast<QWidget *>(object);
  auto *table = dynamic_cast<MarkingTable *>(parent());
  if (event->type() == QEvent::KeyPress && editor && table &&
      HistoryKeyOf(*static_cast<QKeyEvent *>(event)) != HistoryKey::None) {
    // The editor closes before the step is taken, so that it isn't open over a cell that undo or
    // redo rewrites. NoHint keeps closeEditor from moving down, and the typing is not lost, having
    // been committed key by key.
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    table->HistoryKeyPressed(*static_cast<QKeyEvent *>(event));
    return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

QSize MarkingCellDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
  const QSize one = QStyledItemDelegate::sizeHint(option, index);
  return {one.width(), RowHeight(option.fontMetrics)};
}

int MarkingCellDelegate::RowHeight(const QFontMetrics &metrics) {
  // Keep in step with paint, which divides this height between the two lines.
  return metrics.height() * 2 + 6;
}

int MarkingCellDelegate::JudgementWidth(const QFont &font, const QString &judgement) {
  // A judgement 80 pixels wide needs 80 + 8 + 1 = 89: paint's margin on both sides and one pixel
  // over.
  return QFontMetrics(JudgementFont(font)).horizontalAdvance(judgement) + 2 * kCellMargin + 1;
}

}  // namespace vorlane::sheets
