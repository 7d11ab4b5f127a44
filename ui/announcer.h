// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

// Tells a screen reader what the window has just shown, without moving the focus: an
// empty, unseen notification that is shown anew with each message. Screen readers speak a
// notification as it appears. The message waits a moment, so that the focus moves of the
// same key press are spoken first.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget *parent);

  void Announce(const QString &text);
  // Read before whatever the window does next, such as a move of the focus: with what is
  // waiting, at once.
  void AnnounceNow(const QString &text);
  bool pending() const { return !pending_.isEmpty(); }
  // What a screen reader reads: the last message, once it is out.
  const QString &message() const { return message_; }

 private:
  void Deliver();

  QString pending_;
  QString message_;
  QTimer delay_;
};
