// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>

#include "announcer.h"

namespace {

// The unit of text that holds the offset. A word runs from its first character to the
// first character of the next word, so the blanks after it belong to it; a line runs to
// the first character of the next line. At the very end of the text, the unit is the last
// one.
std::pair<int, int> UnitAt(const QString &text, int offset,
                           QAccessible::TextBoundaryType boundary) {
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
    case QAccessible::NoBoundary:
      return {0, length};
    default: {  // a line holds a sentence and a paragraph
      const int at = std::min(offset, length - 1);
      const int start =
          at == 0 ? 0 : static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), at - 1)) + 1;
      const int newline = static_cast<int>(text.indexOf(QLatin1Char('\n'), at));
      return {start, newline < 0 ? length : newline + 1};
    }
  }
}

// The answers to a text query: the unit at, before or after an offset, never outside the
// text, and nothing before the first unit or after the last.
struct Unit {
  int start;
  int end;
};
Unit TextAt(const QString &text, int offset, QAccessible::TextBoundaryType boundary) {
  const auto [start, end] = UnitAt(text, offset, boundary);
  return {start, end};
}
Unit TextBefore(const QString &text, int offset, QAccessible::TextBoundaryType boundary) {
  const auto [atStart, atEnd] = UnitAt(text, offset, boundary);
  if (atStart == 0) return {0, 0};
  const auto [start, end] = UnitAt(text, atStart - 1, boundary);
  return {start, std::min(end, atStart)};
}
Unit TextAfter(const QString &text, int offset, QAccessible::TextBoundaryType boundary) {
  const int length = static_cast<int>(text.size());
  const auto [atStart, atEnd] = UnitAt(text, offset, boundary);
  if (atEnd >= length) return {length, length};
  const auto [start, end] = UnitAt(text, atEnd, boundary);
  return {std::max(start, atEnd), end};
}

// The label that reads out a field's value, if one does: a disabled field, its label's buddy.
const QLabel *LabelOf(const QLineEdit *field) {
  if (field->isEnabled() || !field->parentWidget()) return nullptr;
  for (const QLabel *label :
       field->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() == field) return label;
  }
  return nullptr;
}

// A label read with the value of the field it names, as "Done 3".
class ValueLabelAccessible : public QAccessibleWidget {
 public:
  explicit ValueLabelAccessible(QLabel *label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const auto *label = static_cast<QLabel *>(widget());
    return label->text() + QLatin1Char(' ') + static_cast<QLineEdit *>(label->buddy())->text();
  }
};

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer *announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<Announcer *>(widget())->message();
    return QAccessibleWidget::text(t);
  }
};

// An edit box as a screen reader sees it. Written here because Qt 6.4.2's own,
// QAccessibleLineEdit, answers two queries wrongly: a word query at the end of the text
// (textAtOffset at the text's length, WordBoundary) never returns, and the program then
// answers nothing more; and attributes() gives an empty run at each offset, so that a
// screen reader reads "25" as "2". Every query here is bounded by the text's length, and
// one run of attributes covers the whole text. Check again on each new Qt; see
// docs/screen-reader.md, "Where Qt 6.4 is mended".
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
    // A field that its label reads out is left out of a review of the screen, which would
    // otherwise put the number a line away from its label.
    if (LabelOf(Edit())) state.invisible = true;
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
    return Result(TextAt(Edit()->text(), Clamp(offset), boundary), startOffset, endOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                           int *endOffset) const override {
    return Result(TextBefore(Edit()->text(), Clamp(offset), boundary), startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                          int *endOffset) const override {
    return Result(TextAfter(Edit()->text(), Clamp(offset), boundary), startOffset, endOffset);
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
  QString Result(Unit unit, int *startOffset, int *endOffset) const {
    *startOffset = unit.start;
    *endOffset = unit.end;
    return Edit()->text().mid(unit.start, unit.end - unit.start);
  }
};

// The instructions as a screen reader sees them. Qt 6.4.2's own, QAccessiblePlainTextEdit,
// answers queries before and after an offset wrongly: after an offset it gives the unit at
// the offset again (the line after the first is the first), and before the start it gives
// the first unit, not nothing. These are found in the text as for the edit boxes. Check
// again on each new Qt; see docs/screen-reader.md, "Where Qt 6.4 is mended".
// The field is read-only, and disabled so that it takes no focus.
class PlainTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit PlainTextAccessible(QPlainTextEdit *edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  int characterCount() const override { return static_cast<int>(Text().size()); }
  QString text(int startOffset, int endOffset) const override {
    if (endOffset < 0) endOffset = characterCount();
    const int start = Clamp(startOffset);
    return Text().mid(start, std::max(start, Clamp(endOffset)) - start);
  }
  int cursorPosition() const override { return Clamp(Edit()->textCursor().position()); }
  void setCursorPosition(int) override {}
  int selectionCount() const override { return 0; }
  void selection(int, int *startOffset, int *endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QString attributes(int, int *startOffset, int *endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                       int *endOffset) const override {
    return Result(TextAt(Text(), Clamp(offset), boundary), startOffset, endOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                           int *endOffset) const override {
    return Result(TextBefore(Text(), Clamp(offset), boundary), startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                          int *endOffset) const override {
    return Result(TextAfter(Text(), Clamp(offset), boundary), startOffset, endOffset);
  }
  QRect characterRect(int offset) const override {
    QTextCursor cursor(Edit()->document());
    cursor.setPosition(Clamp(offset));
    QRect place = Edit()->cursorRect(cursor);
    const QString text = Text();
    const int at = Clamp(offset);
    place.setWidth(at < text.size() && text.at(at) != QLatin1Char('\n')
                       ? Edit()->fontMetrics().horizontalAdvance(text.at(at))
                       : 1);
    return QRect(Edit()->viewport()->mapToGlobal(place.topLeft()), place.size());
  }
  int offsetAtPoint(const QPoint &point) const override {
    const QPoint local = Edit()->viewport()->mapFromGlobal(point);
    return Clamp(Edit()->cursorForPosition(local).position());
  }
  void scrollToSubstring(int, int) override {}

 private:
  QPlainTextEdit *Edit() const { return static_cast<QPlainTextEdit *>(widget()); }
  QString Text() const { return Edit()->toPlainText(); }
  int Clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
  QString Result(Unit unit, int *startOffset, int *endOffset) const {
    *startOffset = unit.start;
    *endOffset = unit.end;
    return Text().mid(unit.start, unit.end - unit.start);
  }
};

QAccessibleInterface *Factory(const QString &, QObject *object) {
  if (auto *announcer = dynamic_cast<Announcer *>(object))
    return new AnnouncerAccessible(announcer);
  if (auto *edit = qobject_cast<QLineEdit *>(object)) return new LineEditAccessible(edit);
  if (auto *edit = qobject_cast<QPlainTextEdit *>(object)) return new PlainTextAccessible(edit);
  if (auto *label = qobject_cast<QLabel *>(object)) {
    if (auto *field = qobject_cast<QLineEdit *>(label->buddy()); field && LabelOf(field) == label)
      return new ValueLabelAccessible(label);
  }
  // A plain frame holds controls that belong together. Qt 6.4.2 gives it the role Border,
  // which its AT-SPI bridge hands on as "frame", the role of a window: screen readers take
  // it for a window of its own, and read no further than it. Check again on each new Qt;
  // see docs/screen-reader.md, "Where Qt 6.4 is mended".
  if (object->metaObject() == &QFrame::staticMetaObject)
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = (QAccessible::installFactory(&Factory), true);
  Q_UNUSED(installed);
}

void ReadWithLabel(QLabel *label, QLineEdit *field) {
  label->setBuddy(field);
  // The label's interface may already have been made, as it was given its text.
  for (QObject *object : {static_cast<QObject *>(label), static_cast<QObject *>(field)}) {
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}
