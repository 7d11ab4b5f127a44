// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPageRanges>
#include <QPainter>
#include <QRawFont>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "page_items.h"

class QPagedPaintDevice;

namespace vorlane::sheets {

// Carries pages out onto a PDF writer or a printer, each page on a sheet of its own, in
// the order given, whatever the resolution of the device. Given page ranges, it draws only
// those pages (counted from 1) and leaves the others out of the document.
class PagePainter {
 public:
  explicit PagePainter(QPagedPaintDevice &device, const QPageRanges &pages = {});

  void Paint(const Page &page);

 private:
  QPointF At(double x, double y) const { return {x * perMm_, y * perMm_}; }
  bool Shown() const { return pages_.isEmpty() || pages_.contains(page_); }

  void Draw(const LineItem &line);
  void Draw(const RectangleItem &rectangle);
  void Draw(const FrameItem &frame);
  void Draw(const DotItem &dot);
  void Draw(const TextItem &text);
  void DrawWithQtsFonts(const TextItem &text);

  // Lines of one pen, and texts of one font, that follow each other are drawn in one go,
  // which makes the PDF smaller and quicker to write; whatever comes between ends them.
  void DrawLines();
  void DrawGlyphs();
  void DrawWaiting() {
    DrawLines();
    DrawGlyphs();
  }

  // Qt's font of that face numbers these characters' glyphs as the layout's does.
  bool QtHasTheSameGlyphs(int face, bool bold, const std::u32string &characters);
  bool QtHasTheSameFont(bool bold);
  static QFont QtFont(int face, bool bold, double points);
  using FontKey = std::tuple<int, bool, double>;  // face, boldness and size
  const QRawFont &Font(const FontKey &key);

  QPagedPaintDevice &device_;
  QPageRanges pages_;
  int page_ = 0;
  bool begun_ = false;  // a page has been drawn on, so the next one needs a new sheet
  QPainter painter_;
  double perMm_;
  std::map<FontKey, QRawFont> fonts_;
  std::array<std::optional<bool>, 2> sameFont_;  // Liberation Sans, by boldness

  QList<QLineF> lines_;
  QPen linePen_;
  QList<quint32> glyphs_;
  QList<QPointF> glyphPositions_;
  FontKey glyphFont_;
};

}  // namespace vorlane::sheets
