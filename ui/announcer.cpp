// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

// Keeps a zero-size widget hidden until there is a message to speak, and passes on a one-shot
// timer's end as settled.
Announcer::Announcer(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("announcer"));
  setGeometry(0, 0, 0, 0);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  delay_.setSingleShot(true);
  connect(&delay_, &QTimer::timeout, this, &Announcer::settled);
}

void Announcer::Speak(const QString &text) {
  message_ = text;
  // Without this, show() would do nothing while an earlier message is up.
  hide();
  show();
}

void Announcer::CallBackAfter(int milliseconds) {
  delay_.start(milliseconds);
}
