// SPDX-License-Identifier: GPL-3.0-or-later
#include "held_keys.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QSet>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

// The keycodes of Enter, once the X server sends repeats as presses alone; none otherwise.
std::vector<xcb_keycode_t> EnterKeysWithRepeatsAlone();

// Sees every key event from the X server, in order, before Qt does: none is held back
// for a screen reader or dropped for a window that is gone or blocked by a box yet.
class EnterRepeats : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit EnterRepeats(std::vector<xcb_keycode_t> enter)
      : QObject(qGuiApp), enter_(std::move(enter)) {
    qGuiApp->installNativeEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
      if (!window) down_.clear();  // the keyboard went to another program, with its releases
    });
  }

 protected:
  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (type != "xcb_generic_event_t") return false;
    const auto kind = static_cast<const xcb_generic_event_t *>(message)->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    const xcb_keycode_t code = static_cast<const xcb_key_press_event_t *>(message)->detail;
    if (kind == XCB_KEY_RELEASE) {
      down_.remove(code);
      return false;
    }
    const bool repeat = down_.contains(code);
    down_.insert(code);
    return repeat && std::find(enter_.begin(), enter_.end(), code) != enter_.end();
  }

 private:
  std::vector<xcb_keycode_t> enter_;
  QSet<xcb_keycode_t> down_;
};

}  // namespace

void DropRepeatsOfEnter() {
  static const bool installed = [] {
    std::vector<xcb_keycode_t> enter = EnterKeysWithRepeatsAlone();
    if (!enter.empty()) new EnterRepeats(std::move(enter));
    return true;
  }();
  Q_UNUSED(installed);
}

// Last, for Xlib's macros would replace names of Qt's.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

std::vector<xcb_keycode_t> EnterKeysWithRepeatsAlone() {
  auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return {};
  Bool supported = False;
  if (!XkbSetDetectableAutoRepeat(x11->display(), True, &supported) || !supported) return {};
  std::vector<xcb_keycode_t> enter;
  for (const KeySym symbol : {XK_Return, XK_KP_Enter})
    if (const KeyCode code = XKeysymToKeycode(x11->display(), symbol)) enter.push_back(code);
  return enter;
}

}  // namespace
