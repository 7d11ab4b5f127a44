// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcements.h"

#include "answer_form.h"
#include "form_input.h"

namespace vorlane {

void Announcements::Announce(const std::string &text) {
  Add(text);
  if (waiting_) return;
  waiting_ = true;
  view_.CallBackAfter(kSettleMilliseconds);
}

void Announcements::AnnounceNow(const std::string &text) {
  Add(text);
  // A call back still to come then finds nothing, or what came after.
  waiting_ = false;
  Settled();
}

void Announcements::Settled() {
  waiting_ = false;
  if (pending_.empty()) return;
  const std::string told = std::move(pending_);
  pending_.clear();
  view_.Speak(told);
}

void Announcements::Add(const std::string &text) {
  pending_ = pending_.empty() ? text : pending_ + ' ' + text;
}

}  // namespace vorlane
