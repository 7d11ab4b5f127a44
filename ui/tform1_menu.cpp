// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls.h"
#include "tform1.h"

// Each call makes a new pair and overwrites both fields, so it is to run once, after clientArea
// and buNext exist.
void TForm1::CreateInstructions() {
  mAbout = new QPlainTextEdit(clientArea);
  mAbout->setObjectName("mAbout");
  mAbout->setAccessibleName(QStringLiteral("Instructions"));
  mAbout->setGeometry(8, 336, 81, 25);
  mAbout->setLineWrapMode(QPlainTextEdit::NoWrap);
  mAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mAbout->setEnabled(false);
  mAbout->setFocusPolicy(Qt::NoFocus);
  KeepEnabledLook(mAbout);

  buAboutOK = new QPushButton(QStringLiteral("Okay"), clientArea);
  buAboutOK->setObjectName("buAboutOK");
  buAboutOK->setGeometry(8, 336, 81, 33);
  // Tab goes from buNext straight to this button, as the memo takes no focus.
  setTabOrder(buNext, buAboutOK);
  connect(buAboutOK, &QPushButton::clicked, this,
          [this] { form_.Click(vorlane::Control::buAboutOK); });

  mAbout->hide();
  clientArea->setClientChild(mAbout);
  buAboutOK->hide();
  // Moving changes the position only; the button keeps its 81 by 33 size.
  buAboutOK->move(16, 310);
}
