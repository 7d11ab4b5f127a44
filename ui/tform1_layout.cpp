// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string_view>
#include <type_traits>
#include <utility>

#include "accessibility.h"
#include "announcer.h"
#include "controls.h"
#include "form_design.h"
#include "tform1.h"
#include "utf8_text.h"

using vorlane::ControlDesign;
using vorlane::ControlKind;
using vorlane::kForm1ControlCount;
using vorlane::kForm1Controls;

namespace {

// Labels hang their text from the top edge.
QWidget *MakeLabel(const ControlDesign &design, QWidget *parent) {
  auto *label = new QLabel(Q(design.text), parent);
  label->setAlignment((design.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  return label;
}

QWidget *MakePanel(QWidget *parent) {
  auto *panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  return panel;
}

// One that the pupil can enter reports it.
QWidget *MakeEditBox(const ControlDesign &design, QWidget *parent) {
  // Only a field open to typing becomes an EntryEdit, the class the window's eGuessX and eGuessY
  // need. A disabled one is a plain QLineEdit, and a cast of it to EntryEdit gives null.
  if (!design.disabled) return new EntryEdit(Q(design.text), parent);
  auto *field = new QLineEdit(Q(design.text), parent);
  field->setEnabled(false);
  KeepEnabledLook(field, false);
  return field;
}

QWidget *MakeMemo(const ControlDesign &design, QWidget *parent) {
  auto *memo = new QPlainTextEdit(Q(design.text), parent);
  // With neither wrapping nor scroll bars, a line wider than the memo is cut off at its edge, so
  // the text has to bring its own line breaks.
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (design.disabled) {
    memo->setEnabled(false);
    memo->setFocusPolicy(Qt::NoFocus);
    KeepEnabledLook(memo);
  }
  return memo;
}

// Gives null for the two menu kinds, which are no widgets of the client area. Make uses the result
// unchecked, so those kinds must be kept from it, as CreateControls does with IsWidget.
QWidget *MakeOfKind(const ControlDesign &design, QWidget *parent) {
  switch (design.kind) {
    case ControlKind::Label:
      return MakeLabel(design, parent);
    case ControlKind::EditBox:
      return MakeEditBox(design, parent);
    case ControlKind::Button:
      return new QPushButton(Q(design.text), parent);
    case ControlKind::Panel:
      return MakePanel(parent);
    case ControlKind::Memo:
      return MakeMemo(design, parent);
    case ControlKind::MainMenu:
    case ControlKind::MenuEntry:
      break;
  }
  return nullptr;
}

// Each member pointer makes its own function, yet all share one signature, so fields of different
// types fit in one table. The field's own type picks the cast: for Label1 the decltype is QLabel
// *&, which is stripped to QLabel.
template <auto Field>
void Fill(TForm1 &window, QObject *made) {
  using Control = std::remove_pointer_t<std::remove_reference_t<decltype(window.*Field)>>;
  // A control of another class than the field's leaves the field null, without any message.
  window.*Field = qobject_cast<Control *>(made);
}

// The window's fields for the controls of the design, by name.
constexpr std::pair<std::string_view, void (*)(TForm1 &, QObject *)> kFields[] = {
    {"Label1", Fill<&TForm1::Label1>},
    {"Label2", Fill<&TForm1::Label2>},
    {"Label3", Fill<&TForm1::Label3>},
    {"lBAC", Fill<&TForm1::lBAC>},
    {"lABD", Fill<&TForm1::lABD>},
    {"lFeedback", Fill<&TForm1::lFeedback>},
    {"Label7", Fill<&TForm1::Label7>},
    {"paScores", Fill<&TForm1::paScores>},
    {"laDoneText", Fill<&TForm1::laDoneText>},
    {"laRightText", Fill<&TForm1::laRightText>},
    {"laPercentRtText", Fill<&TForm1::laPercentRtText>},
    {"eDone", Fill<&TForm1::eDone>},
    {"eRight", Fill<&TForm1::eRight>},
    {"ePercentRt", Fill<&TForm1::ePercentRt>},
    {"buCheckAns", Fill<&TForm1::buCheckAns>},
    {"buNext", Fill<&TForm1::buNext>},
    {"Panel1", Fill<&TForm1::Panel1>},
    {"Label6", Fill<&TForm1::Label6>},
    {"Label4", Fill<&TForm1::Label4>},
    {"Label5", Fill<&TForm1::Label5>},
    {"eGuessY", Fill<&TForm1::eGuessY>},
    {"eGuessX", Fill<&TForm1::eGuessX>},
    {"mAbout", Fill<&TForm1::mAbout>},
    {"buAboutOK", Fill<&TForm1::buAboutOK>},
    {"Quit1", Fill<&TForm1::Quit1>},
    {"Help1", Fill<&TForm1::Help1>},
};

// A control renamed in the design is renamed here too, or the build stops.
constexpr bool EachFieldIsDesigned() {
  // IndexOf gives kForm1ControlCount for a name the design lacks. The check runs one way only: a
  // control of the design without an entry in kFields still builds, and FillField passes over it.
  for (const auto &field : kFields)
    if (vorlane::IndexOf(field.first) == kForm1ControlCount) return false;
  return true;
}
static_assert(EachFieldIsDesigned(), "a field of TForm1 is no control of the window's design");

void FillField(TForm1 &window, std::string_view name, QObject *made) {
  for (const auto &[field, fill] : kFields)
    if (field == name) fill(window, made);
}

bool IsWidget(const ControlDesign &design) {
  return design.kind != ControlKind::MainMenu && design.kind != ControlKind::MenuEntry;
}

}  // namespace

// A parent must stand before its children in kForm1Controls: made_ still holds null for a later
// one, and Qt makes a widget without a parent a window of its own.
QWidget *TForm1::Make(std::size_t index) {
  const ControlDesign &design = kForm1Controls[index];
  QWidget *parent = design.parent.empty() ? clientArea : made_[vorlane::IndexOf(design.parent)];
  QWidget *control = MakeOfKind(design, parent);
  control->setObjectName(Q(design.name));
  const vorlane::Place &place = design.place;
  control->setGeometry(place.left, place.top, place.width, place.height);
  // Comes after setGeometry, since it replaces only the width and height with those the content
  // asks for; left and top stay as designed.
  if (!vorlane::SizedAsDesigned(design)) control->adjustSize();
  if (!design.accessibleName.empty()) control->setAccessibleName(Q(design.accessibleName));
  if (!design.accessibleDescription.empty())
    control->setAccessibleDescription(Q(design.accessibleDescription));
  // The View finds controls through made_ and the window's own code through the named fields, so
  // both are set here together.
  made_[index] = control;
  FillField(*this, design.name, control);
  return control;
}

void TForm1::CreateControls() {
  clientArea = new ClientArea(this);
  setCentralWidget(clientArea);
  for (std::size_t i = 0; i < kForm1ControlCount; ++i)
    if (IsWidget(kForm1Controls[i]) && !kForm1Controls[i].hiddenAtStart) Make(i);

  // A field that takes no focus is read with its label, which stands a line above it.
  for (std::size_t i = 0; i < kForm1ControlCount; ++i) {
    // A second pass, because a label may stand before its field in the design. The name it gives
    // must be one of the design's, as its index is used unchecked. A control that is not made yet
    // casts to null and is left out.
    if (kForm1Controls[i].names.empty()) continue;
    const std::size_t named = vorlane::IndexOf(kForm1Controls[i].names);
    auto *label = qobject_cast<QLabel *>(made_[i]);
    auto *field = qobject_cast<QLineEdit *>(made_[named]);
    if (label && field && kForm1Controls[named].disabled) ReadWithLabel(label, field);
  }

  announcer = new Announcer(clientArea);
  ArrangeTabOrder();
}

// Links each made control to the one made before it in the sequence. With A, B and C where B is
// not made, A leads to C; once B exists, a second run gives A to B and B to C. It must therefore
// run again whenever controls are added.
void TForm1::ArrangeTabOrder() {
  QWidget *previous = nullptr;
  for (const ControlDesign *design : vorlane::TabSequence(kForm1Controls)) {
    QWidget *control = made_[vorlane::IndexOf(design->name)];
    if (!control) continue;
    if (previous) setTabOrder(previous, control);
    previous = control;
  }
}

void TForm1::CreateMenu() {
  // menuBar() creates the bar on its first call. The bar is a widget and gets its place in made_,
  // while its entries are QActions and are kept only in their fields.
  made_[vorlane::IndexOf(vorlane::Control::MainMenu1)] = menuBar();
  for (const ControlDesign &design : kForm1Controls)
    if (design.kind == ControlKind::MenuEntry)
      FillField(*this, design.name, menuBar()->addAction(Q(design.text)));
  // Installed on the application, the filter sees events before the widget they are meant for,
  // whichever widget that is.
  QApplication::instance()->installEventFilter(new AltRepeatFilter(this));
}
