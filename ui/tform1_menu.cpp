// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QPlainTextEdit>

#include "announcer.h"
#include "controls.h"
#include "tform1.h"

namespace {

const char *const kInstructions[] = {
    "  A program to help users practice protractor and coordinate skills.",
    "",
    "  User needs a sheet of paper with points A and B 20cm apart, near",
    "  the bottom edge, with at least 18cm of paper above the line AB. The",
    "  paper needs to be marked in cm squares, with A at 0,0 and B at",
    "  20,0. (Ordinary paper, turned long edge near user, is fine.)",
    "",
    "  User will be given two angles to draw. Line AB is an arm of each.",
    "  The other arms of the angles will cross. User  must read enter the",
    "  coordinates of that intersection into the computer, and click the",
    "  'Click here when...' button. Computer will then report how close",
    "  that point is to where the lines should have crossed.",
};

}  // namespace

void TForm1::CreateInstructions() {
  mAbout = new QPlainTextEdit(clientArea);
  mAbout->setObjectName("mAbout");
  mAbout->setAccessibleName(QStringLiteral("Instructions"));
  mAbout->setGeometry(8, 336, 81, 25);
  mAbout->setLineWrapMode(QPlainTextEdit::NoWrap);
  mAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QStringList lines;
  for (const char *line : kInstructions) lines << QString::fromUtf8(line);
  mAbout->setPlainText(lines.join(QLatin1Char('\n')));
  mAbout->setEnabled(false);
  mAbout->setFocusPolicy(Qt::NoFocus);
  KeepEnabledLook(mAbout);

  buAboutOK = new PushButton(QStringLiteral("Okay"), clientArea);
  buAboutOK->setObjectName("buAboutOK");
  buAboutOK->setGeometry(8, 336, 81, 33);
  buAboutOK->setAccessibleDescription(mAbout->toPlainText());
  setTabOrder(buNext, buAboutOK);
  Wire(buAboutOK, &QPushButton::clicked, &TForm1::buAboutOKClick);
  PrepareInstructions();
}

void TForm1::PrepareInstructions() {
  mAbout->hide();
  clientArea->setClientChild(mAbout);
  buAboutOK->hide();
  buAboutOK->move(16, 310);
}

void TForm1::Help1Click() {
  // Made on first use: nothing of them is seen before, and start-up is quicker without.
  if (!mAbout) CreateInstructions();
  mAbout->show();
  buAboutOK->show();
  // Read out each time Help is chosen, so a second Help reads them again.
  announcer->Announce(mAbout->toPlainText());
}

void TForm1::buAboutOKClick() {
  // Hiding the focused button would hand the focus on; the window keeps it instead.
  if (buAboutOK->hasFocus()) buAboutOK->clearFocus();
  mAbout->hide();
  buAboutOK->hide();
  // Nothing has the focus now, which a pupil who cannot see the window is not shown.
  announcer->Announce(QStringLiteral("Instructions closed. Press Tab to go back to X."));
}

void TForm1::Quit1Click() {
  QCoreApplication::quit();
}
