// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

// Tells a screen reader what the window has just shown, without moving the focus: an
// empty, unseen notification that is shown anew with each message, as screen readers speak
// a notification as it appears. When to speak is the form's to say; its timer is here.
class Announcer : public QWidget {
  Q_OBJECT
 public:
  explicit Announcer(QWidget *parent);

  void Speak(const QString &text);
  // Emits settled once, after that long; asked again before then, at the new time.
  void CallBackAfter(int milliseconds);
  // What a screen reader reads: the last message spoken.
  const QString &message() const { return message_; }

 signals:
  void settled();

 private:
  QString message_;
  QTimer delay_;
};
