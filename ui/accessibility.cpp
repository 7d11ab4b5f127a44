// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "announcer.h"

namespace {

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer *announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<Announcer *>(widget())->message();
    return QAccessibleWidget::text(t);
  }
};

// An edit box as a screen reader sees it. Written here because Qt 6.4's own answers two
// queries wrongly: a word query at the end of the text never returns, and the text's
// attribute runs come back empty, so that a screen reader reads "25" as "2". Every query
// here is bounded by the text's length, and one run of attributes covers the whole text.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit LineEditAccessible(QLineEdit *edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString &text) override {
    if (t == QAccessible::Value && Editable()) {
      Edit()->setText(text);
      return;
    }
    QAccessibleWidget::setText(t, text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  // Text.
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
  QString text(int startOffset, int endOffset) const override {
    const auto [start, end] = Clamped(startOffset, endOffset);
    return Edit()->text().mid(start, end - start);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(Clamp(position)); }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
  }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int) override { Edit()->deselect(); }
  void setSelection(int, int startOffset, int endOffset) override {
    const auto [start, end] = Clamped(startOffset, endOffset);
    Edit()->setSelection(start, end - start);
  }
  QString attributes(int, int *startOffset, int *endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                       int *endOffset) const override {
    const auto [start, end] = UnitAt(Clamp(offset), boundary);
    return Result(start, end, startOffset, endOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                           int *endOffset) const override {
    const auto [atStart, atEnd] = UnitAt(Clamp(offset), boundary);
    if (atStart == 0) return Result(0, 0, startOffset, endOffset);
    const auto [start, end] = UnitAt(atStart - 1, boundary);
    return Result(start, std::min(end, atStart), startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                          int *endOffset) const override {
    const auto [atStart, atEnd] = UnitAt(Clamp(offset), boundary);
    if (atEnd >= characterCount())
      return Result(characterCount(), characterCount(), startOffset, endOffset);
    const auto [start, end] = UnitAt(atEnd, boundary);
    return Result(std::max(start, atEnd), end, startOffset, endOffset);
  }
  QRect characterRect(int offset) const override {
    const QString text = Edit()->text();
    const int at = Clamp(offset);
    const QFontMetrics metrics = Edit()->fontMetrics();
    const QRect contents = Contents();
    const int x = contents.left() + metrics.horizontalAdvance(text.left(at));
    const int width = at < text.size() ? metrics.horizontalAdvance(text.at(at)) : 1;
    const QRect local(x, contents.top(), width, contents.height());
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint &point) const override {
    const QPoint local = Edit()->mapFromGlobal(point);
    const QString text = Edit()->text();
    const QFontMetrics metrics = Edit()->fontMetrics();
    const int x = local.x() - Contents().left();
    for (int i = 0; i < text.size(); ++i)
      if (metrics.horizontalAdvance(text.left(i + 1)) > x) return i;
    return static_cast<int>(text.size());
  }
  void scrollToSubstring(int, int) override {}

  // Editable text, changed as typing would change it, so that Undo still works.
  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, QString());
  }
  void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString &text) override {
    if (!Editable()) return;
    const auto [start, end] = Clamped(startOffset, endOffset);
    Edit()->setSelection(start, end - start);
    Edit()->insert(text);
  }

 private:
  QLineEdit *Edit() const { return static_cast<QLineEdit *>(widget()); }
  bool Editable() const { return !Edit()->isReadOnly() && Edit()->isEnabled(); }
  int Clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
  std::pair<int, int> Clamped(int start, int end) const {
    if (end < 0) end = characterCount();  // -1 asks for the rest of the text
    start = Clamp(start);
    return {start, std::max(start, Clamp(end))};
  }
  QRect Contents() const {
    QStyleOptionFrame option;
    option.initFrom(Edit());
    return Edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Edit());
  }
  QString Result(int start, int end, int *startOffset, int *endOffset) const {
    *startOffset = start;
    *endOffset = end;
    return Edit()->text().mid(start, end - start);
  }

  // The unit of text that holds the offset. A word runs from its first character to the
  // first character of the next word, so the blanks after it belong to it; at the very
  // end of the text, the unit is the last one.
  std::pair<int, int> UnitAt(int offset, QAccessible::TextBoundaryType boundary) const {
    const QString text = Edit()->text();
    const int length = static_cast<int>(text.size());
    if (length == 0) return {0, 0};
    switch (boundary) {
      case QAccessible::CharBoundary:
        return offset < length ? std::pair(offset, offset + 1) : std::pair(length, length);
      case QAccessible::WordBoundary: {
        const auto blank = [&text](int i) { return text.at(i).isSpace(); };
        int start = std::min(offset, length - 1);
        while (start > 0 && (blank(start) || !blank(start - 1))) --start;
        int end = start;
        while (end < length && !blank(end)) ++end;
        while (end < length && blank(end)) ++end;
        return {start, end};
      }
      default:  // one line holds the sentence, the paragraph and the whole text
        return {0, length};
    }
  }
};

QAccessibleInterface *Factory(const QString &, QObject *object) {
  if (auto *announcer = dynamic_cast<Announcer *>(object))
    return new AnnouncerAccessible(announcer);
  if (auto *edit = qobject_cast<QLineEdit *>(object)) return new LineEditAccessible(edit);
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = (QAccessible::installFactory(&Factory), true);
  Q_UNUSED(installed);
}
