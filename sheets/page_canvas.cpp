// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_canvas.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

namespace vorlane::sheets {

// Turns millimetres into device units and paints straight onto a paged device, skipping the pages
// outside the ranges. Page 1 is current from the start, and NewPage moves on from there. Callers
// draw every page alike: the drawing methods do nothing on a page left out, while Text still
// returns its width. begun_ is set from Shown(), so pages_ and page_ must stay declared before it.
PageCanvas::PageCanvas(QPagedPaintDevice &device, const QPageRanges &pages)
    : device_(device),
      pages_(pages),
      begun_(Shown()),
      painter_(&device),
      perMm_(device.logicalDpiX() / 25.4) {
  painter_.setRenderHint(QPainter::Antialiasing);
  const QSizeF size = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
  widthMm_ = size.width();
  heightMm_ = size.height();
}

void PageCanvas::NewPage() {
  ++page_;
  if (!Shown()) return;
  // The painter opens the device's first sheet itself. With only pages 2 to 3 wanted, page 2 goes
  // on that sheet and page 3 is the first to ask for a new one.
  if (begun_) device_.newPage();
  begun_ = true;
}

void PageCanvas::Line(double x1, double y1, double x2, double y2, double widthMm,
                      const QColor &colour) {
  if (!Shown()) return;
  QPen pen(colour, widthMm * perMm_);
  // Qt's default square cap would lengthen the line by half its width at each end.
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
  painter_.drawLine(At(x1, y1), At(x2, y2));
}

void PageCanvas::Rectangle(double x, double y, double width, double height, const QColor &fill) {
  if (!Shown()) return;
  painter_.fillRect(QRectF(At(x, y), At(x + width, y + height)), fill);
}

void PageCanvas::Frame(double x, double y, double width, double height, double lineMm) {
  if (!Shown()) return;
  painter_.setPen(QPen(Qt::black, lineMm * perMm_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter_.setBrush(Qt::NoBrush);
  // The pen straddles its path: a 10 mm box with a 1 mm line is drawn from 0.5 to 9.5, so its ink
  // ends at 0 and 10.
  const double inset = lineMm / 2;
  painter_.drawRect(QRectF(At(x + inset, y + inset), At(x + width - inset, y + height - inset)));
}

void PageCanvas::Dot(double x, double y, double radiusMm) {
  if (!Shown()) return;
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(Qt::black);
  painter_.drawEllipse(At(x, y), radiusMm * perMm_, radiusMm * perMm_);
  painter_.setBrush(Qt::NoBrush);
}

QFont PageCanvas::Font(double points, bool bold) const {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

double PageCanvas::TextWidth(const QString &text, double points, bool bold) {
  // Measured for the device itself, so the advance is in its units and perMm_ brings it back to
  // millimetres.
  return QFontMetricsF(Font(points, bold), &device_).horizontalAdvance(text) / perMm_;
}

double PageCanvas::Text(double x, double y, const QString &text, double points, bool bold,
                        Align align) {
  const double width = TextWidth(text, points, bold);
  if (align == Align::Centre) x -= width / 2;
  if (align == Align::Right) x -= width;
  if (!Shown()) return width;
  painter_.setFont(Font(points, bold));
  painter_.setPen(Qt::black);
  painter_.drawText(At(x, y), text);
  return width;
}

}  // namespace vorlane::sheets
