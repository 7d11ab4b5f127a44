// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_look.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>

#include "window_icon_pixels.h"

namespace {

// Stands in for one of the style's standard icons and asks the style for it on first use.
class OnFirstUseIconEngine : public QIconEngine {
 public:
  OnFirstUseIconEngine(const QStyle *style, QStyle::StandardPixmap which)
      : style_(style), which_(which) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size / scale, scale, mode, state);
  }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return false; }
  QIconEngine *clone() const override { return new OnFirstUseIconEngine(*this); }

 private:
  const QIcon &Icon() {
    if (icon_.isNull()) icon_ = style_->standardIcon(which_);
    return icon_;
  }

  const QStyle *style_;
  QStyle::StandardPixmap which_;
  QIcon icon_;
};

// Qt 6.4.2's QMenuBar asks the style for the extension icon in its constructor, which reads
// three PNGs, and Qt's image reader then loads every image-format plugin to find the one
// for PNG. Check again on each new Qt; see docs/startup.md, "The image plugins".
class OnFirstUseIconsStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                     const QWidget *widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton)
      return QIcon(new OnFirstUseIconEngine(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

QIcon WindowIcon() {
  const QImage image(reinterpret_cast<const uchar *>(kWindowIconPixels), kWindowIconSide,
                     kWindowIconSide, QImage::Format_ARGB32);
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

void SetUpApplicationLook() {
  static const bool done = [] {
    QApplication::setWindowIcon(WindowIcon());
    // The style Qt chose, from -style or the desktop, as the base.
    if (QStyle *base = QStyleFactory::create(QApplication::style()->name()))
      QApplication::setStyle(new OnFirstUseIconsStyle(base));
    return true;
  }();
  Q_UNUSED(done);
}
