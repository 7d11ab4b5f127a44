// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPageRanges>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

namespace vorlane::sheets {

// Draws on a page in millimetres from its top-left corner, with fonts in points, whatever
// the resolution of the device underneath. Given page ranges, it draws only those pages
// (counted from 1) and leaves the others out of the document.
class PageCanvas {
 public:
  explicit PageCanvas(QPagedPaintDevice &device, const QPageRanges &pages = {});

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

  bool Shown() const { return pages_.isEmpty() || pages_.contains(page_); }

  QPagedPaintDevice &device_;
  QPageRanges pages_;
  int page_ = 1;
  bool begun_ = false;  // a page has been drawn on, so the next one needs a new sheet
  QPainter painter_;
  double perMm_;
  double widthMm_;
  double heightMm_;
};

}  // namespace vorlane::sheets
