// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QPlainTextEdit>

#include "announcer.h"
#include "controls.h"
#include "form_texts.h"
#include "tform1.h"

void TForm1::CreateInstructions() {
  mAbout = new QPlainTextEdit(clientArea);
  mAbout->setObjectName("mAbout");
  mAbout->setAccessibleName(QStringLiteral("Instructions"));
  mAbout->setGeometry(8, 336, 81, 25);
  mAbout->setLineWrapMode(QPlainTextEdit::NoWrap);
  mAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mAbout->setPlainText(QString::fromStdString(vorlane::InstructionsText()));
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
