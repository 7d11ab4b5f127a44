// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

namespace {

constexpr int kSettleMilliseconds = 150;

}  // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("announcer"));
  setGeometry(0, 0, 0, 0);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  delay_.setSingleShot(true);
  delay_.setInterval(kSettleMilliseconds);
  connect(&delay_, &QTimer::timeout, this, &Announcer::Deliver);
}

void Announcer::Announce(const QString &text) {
  // Messages of one moment are read together, in the order they came; the moment is not
  // stretched by more of them, so however fast they come, they are all read soon.
  pending_ = pending_.isEmpty() ? text : pending_ + QLatin1Char(' ') + text;
  if (!delay_.isActive()) delay_.start();
}

void Announcer::AnnounceNow(const QString &text) {
  pending_ = pending_.isEmpty() ? text : pending_ + QLatin1Char(' ') + text;
  delay_.stop();
  Deliver();
}

void Announcer::Deliver() {
  message_ = pending_;
  pending_.clear();
  hide();
  show();
}
