// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

namespace vorlane::sheets {

// Draws on a page in millimetres from its top-left corner, with fonts in points, whatever
// the resolution of the device underneath.
class PageCanvas {
 public:
  explicit PageCanvas(QPagedPaintDevice &device);

  double widthMm() const { return widthMm_; }
  double heightMm() const { return heightMm_; }
  void NewPage();

  void Line(double x1, double y1, double x2, double y2, double widthMm,
            const QColor &colour = Qt::black);
  void Rectangle(double x, double y, double width, double height, const QColor &fill);
  // An empty box outlined in black, the outline inside the size given.
  void Frame(double x, double y, double width, double height, double lineMm);
  void Dot(double x, double y, double radiusMm);

  enum class Align { Left, Centre, Right };
  // Writes a text on a baseline at y; returns its width in millimetres.
  double Text(double x, double y, const QString &text, double points, bool bold = false,
              Align align = Align::Left);
  double TextWidth(const QString &text, double points, bool bold = false);

 private:
  QPointF At(double x, double y) const { return {x * perMm_, y * perMm_}; }
  QFont Font(double points, bool bold) const;

  QPagedPaintDevice &device_;
  QPainter painter_;
  double perMm_;
  double widthMm_;
  double heightMm_;
};

}  // namespace vorlane::sheets
