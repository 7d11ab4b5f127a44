// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "accessibility.h"
#include "announcer.h"
#include "controls.h"
#include "tform1.h"

namespace {

// Labels hang their text from the top edge; those not of fixed size fit their text.
QLabel *MakeLabel(QWidget *parent, const char *name, QRect place, const char *text, bool fixedSize,
                  Qt::Alignment horizontal = Qt::AlignLeft) {
  auto *label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  label->setAlignment(horizontal | Qt::AlignTop);
  label->setGeometry(place);
  if (!fixedSize) label->adjustSize();
  return label;
}

QFrame *MakePanel(QWidget *parent, const char *name, QRect place) {
  auto *panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(place);
  return panel;
}

QLineEdit *MakeScoreField(QWidget *parent, const char *name, QRect place,
                          const QString &accessibleName) {
  auto *field = new QLineEdit(QStringLiteral("0"), parent);
  field->setObjectName(name);
  field->setGeometry(place);
  field->setEnabled(false);
  KeepEnabledLook(field, false);
  field->setAccessibleName(accessibleName);
  return field;
}

template <typename Control>
Control *MakeControl(QWidget *parent, const char *name, QRect place, const char *text = "") {
  auto *control = new Control(QString::fromUtf8(text), parent);
  control->setObjectName(name);
  control->setGeometry(place);
  return control;
}

}  // namespace

void TForm1::CreateControls() {
  clientArea = new ClientArea(this);
  setCentralWidget(clientArea);
  QWidget *window = clientArea;

  Label1 = MakeLabel(window, "Label1", {16, 48, 465, 25},
                     "Draw the two angles on the sheet provided... or try to imagine them!", true,
                     Qt::AlignHCenter);
  Label2 = MakeLabel(window, "Label2", {32, 112, 352, 16},
                     "Then enter the coordinates of the point where the lines", false);
  Label3 = MakeLabel(window, "Label3", {272, 136, 147, 16}, "you have drawn cross.", false);
  lBAC = MakeLabel(window, "lBAC", {32, 144, 169, 25}, "-", true);
  lABD = MakeLabel(window, "lABD", {32, 168, 169, 25}, "-", true);
  lFeedback =
      MakeLabel(window, "lFeedback", {64, 328, 249, 25}, "Welcome!", true, Qt::AlignHCenter);
  Label7 = MakeLabel(window, "Label7", {160, 72, 178, 16}, "(A is at 0,0 and B is at 20,0)", false);

  paScores = MakePanel(window, "paScores", {24, 200, 177, 65});
  laDoneText = MakeLabel(paScores, "laDoneText", {16, 9, 34, 16}, "Done", false);
  laRightText = MakeLabel(paScores, "laRightText", {64, 9, 34, 16}, "Right", false);
  laPercentRtText = MakeLabel(paScores, "laPercentRtText", {112, 9, 49, 16}, "% Right", false);
  eDone = MakeScoreField(paScores, "eDone", {16, 32, 32, 24}, QStringLiteral("Done"));
  eRight = MakeScoreField(paScores, "eRight", {64, 32, 32, 24}, QStringLiteral("Right"));
  ePercentRt = MakeScoreField(paScores, "ePercentRt", {112, 32, 41, 24}, QStringLiteral("% Right"));

  buCheckAns = MakeControl<QPushButton>(window, "buCheckAns", {64, 280, 385, 33},
                                        "Click here when you have entered X and Y values");
  buNext = MakeControl<QPushButton>(window, "buNext", {328, 328, 121, 33}, "Click for next");

  Panel1 = MakePanel(window, "Panel1", {216, 168, 233, 97});
  Label6 = MakeLabel(Panel1, "Label6", {128, 48, 18, 16}, "Y=", false);
  Label4 = MakeLabel(Panel1, "Label4", {16, 16, 167, 16}, "I think they cross at . . . . .", false);
  Label5 = MakeLabel(Panel1, "Label5", {16, 48, 17, 16}, "X=", false);
  eGuessY = MakeControl<EntryEdit>(Panel1, "eGuessY", {152, 48, 57, 24});
  eGuessX = MakeControl<EntryEdit>(Panel1, "eGuessX", {40, 48, 57, 24});
  eGuessY->setAccessibleName(QStringLiteral("Y"));
  eGuessX->setAccessibleName(QStringLiteral("X"));

  // A screen reader reads labels by their text; this one it must also be able to find.
  lFeedback->setAccessibleDescription(QStringLiteral("Feedback"));
  paScores->setAccessibleName(QStringLiteral("Score"));
  // Each score number is read with its label, which stands a line above it.
  ReadWithLabel(laDoneText, eDone);
  ReadWithLabel(laRightText, eRight);
  ReadWithLabel(laPercentRtText, ePercentRt);
  Panel1->setAccessibleName(QStringLiteral("Your answer"));

  announcer = new Announcer(window);

  setTabOrder(eGuessX, eGuessY);
  setTabOrder(eGuessY, buCheckAns);
  setTabOrder(buCheckAns, buNext);
}

void TForm1::CreateMenu() {
  Quit1 = menuBar()->addAction(QStringLiteral("&Quit"));
  Help1 = menuBar()->addAction(QStringLiteral("&Help"));
  QApplication::instance()->installEventFilter(new AltRepeatFilter(this));
}
