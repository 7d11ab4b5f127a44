// SPDX-License-Identifier: GPL-3.0-or-later
#include "held_keys.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSet>
#include <QWindow>
#include <algorithm>

namespace {

void AskForRepeatsWithoutReleases();

bool IsOpenWindow(xcb_window_t id) {
  const QWindowList windows = QGuiApplication::allWindows();
  return std::any_of(windows.begin(), windows.end(), [id](const QWindow *window) {
    return window->handle() && window->winId() == id;
  });
}

// Watches the keys that reach each window with the keyboard focus. It sits on the window
// rather than the application so that it sees key events after the accessibility bridge,
// which holds them back for a screen reader and hands on copies, in order.
class HeldKeys : public QObject, public QAbstractNativeEventFilter {
 public:
  HeldKeys() : QObject(qGuiApp) {
    qGuiApp->installNativeEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
      if (window) {
        window->installEventFilter(this);
        // A box closed on a press takes with it the release that Qt 6.4.2's accessibility
        // bridge still held back for it, and the release is never delivered: a key that
        // the X server has let go is not held. Check again on each new Qt; see
        // docs/screen-reader.md, "Held keys and a closing box".
        held_ -= released_;
      } else {
        held_.clear();  // the keyboard went to another program, with its releases
      }
    });
    if (QWindow *window = QGuiApplication::focusWindow()) window->installEventFilter(this);
  }

 protected:
  // Qt drops the keys sent to a window that a message box blocks, and the release of the
  // Enter that opened the box often goes there; it still ends the hold. So does a release
  // for a box that its press closed, which Qt drops too. Both are how Qt 6.4.2 treats a
  // blocked or a closed window, and stay as long as this handling does; see
  // docs/stress.md, "On a busy machine".
  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (type != "xcb_generic_event_t") return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const auto kind = event->response_type & 0x7f;
    if (kind == XCB_KEY_PRESS)
      released_.remove(static_cast<const xcb_key_press_event_t *>(message)->detail);
    if (kind != XCB_KEY_RELEASE) return false;
    const auto *release = static_cast<const xcb_key_release_event_t *>(message);
    released_.insert(release->detail);
    const QWindow *modal = QGuiApplication::modalWindow();
    if ((modal && release->event != modal->winId()) || !IsOpenWindow(release->event))
      held_.remove(release->detail);
    return false;
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    const bool press = event->type() == QEvent::KeyPress;
    if (resending_ || (!press && event->type() != QEvent::KeyRelease)) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Only a keyboard's keys: events that a program makes up itself have no scan code.
    const quint32 code = key->nativeScanCode();
    if (code == 0) return false;
    if (!press) {
      held_.remove(code);
      return false;
    }
    const bool wasDown = held_.contains(code);
    held_.insert(code);
    if (!wasDown || key->isAutoRepeat()) return false;
    QKeyEvent repeat(QEvent::KeyPress, key->key(), key->modifiers(), code, key->nativeVirtualKey(),
                     key->nativeModifiers(), key->text(), true, key->count());
    repeat.setTimestamp(key->timestamp());
    resending_ = true;
    QCoreApplication::sendEvent(watched, &repeat);
    resending_ = false;
    key->setAccepted(repeat.isAccepted());
    return true;
  }

 private:
  QSet<quint32> held_;
  QSet<quint32> released_;  // as the X server last told, before the bridge's delay
  bool resending_ = false;
};

}  // namespace

void DeliverHeldKeysAsRepeats() {
  static const bool installed = (AskForRepeatsWithoutReleases(), new HeldKeys, true);
  Q_UNUSED(installed);
}

// Last, for Xlib's macros would replace names of Qt's.
#include <X11/XKBlib.h>

namespace {

void AskForRepeatsWithoutReleases() {
  auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return;
  Bool supported = False;
  XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
}

}  // namespace
