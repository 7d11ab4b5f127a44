// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vorlane {

class FormView;

// What the window tells a screen reader without moving the focus. Messages of one moment
// are told together, in order, once the focus moves of the same key or click are told; more
// of them do not stretch the moment, so however fast they come, they are all told soon.
class Announcements {
 public:
  explicit Announcements(FormView &view) : view_(view) {}

  // Waits kSettleMilliseconds: the view is asked to call Settled then.
  void Announce(const std::string &text);
  // Told before whatever the window does next, such as a move of the focus: with what is
  // waiting, at once.
  void AnnounceNow(const std::string &text);
  // The view's call back, once the moment has passed.
  void Settled();
  bool Pending() const { return !pending_.empty(); }

 private:
  void Add(const std::string &text);

  FormView &view_;
  std::string pending_;
  bool waiting_ = false;
};

}  // namespace vorlane
