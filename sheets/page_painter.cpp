// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_painter.h"

#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <algorithm>

#include "sans_fonts.h"
#include "utf8_characters.h"

namespace vorlane::sheets {

namespace {

QColor Grey(std::uint8_t level) {
  return {level, level, level};
}

}  // namespace

PagePainter::PagePainter(QPagedPaintDevice &device, const QPageRanges &pages)
    : device_(device), pages_(pages), painter_(&device), perMm_(device.logicalDpiX() / 25.4) {
  painter_.setRenderHint(QPainter::Antialiasing);
}

void PagePainter::Paint(const Page &page) {
  ++page_;
  if (!Shown()) return;
  if (begun_) device_.newPage();
  begun_ = true;
  for (const PageItem &item : page.items) std::visit([this](const auto &it) { Draw(it); }, item);
}

void PagePainter::Draw(const LineItem &line) {
  QPen pen(Grey(line.grey), line.widthMm * perMm_);
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
  painter_.drawLine(At(line.x1, line.y1), At(line.x2, line.y2));
}

void PagePainter::Draw(const RectangleItem &rectangle) {
  painter_.fillRect(QRectF(At(rectangle.x, rectangle.y),
                           At(rectangle.x + rectangle.width, rectangle.y + rectangle.height)),
                    Grey(rectangle.grey));
}

void PagePainter::Draw(const FrameItem &frame) {
  painter_.setPen(
      QPen(Qt::black, frame.lineMm * perMm_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter_.setBrush(Qt::NoBrush);
  const double inset = frame.lineMm / 2;
  painter_.drawRect(QRectF(At(frame.x + inset, frame.y + inset),
                           At(frame.x + frame.width - inset, frame.y + frame.height - inset)));
}

void PagePainter::Draw(const DotItem &dot) {
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(Qt::black);
  painter_.drawEllipse(At(dot.x, dot.y), dot.radiusMm * perMm_, dot.radiusMm * perMm_);
  painter_.setBrush(Qt::NoBrush);
}

QFont PagePainter::QtFont(const TextItem &text) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(text.points);
  font.setBold(text.bold);
  font.setKerning(false);
  return font;
}

// Qt embeds a font in a PDF only when it knows the font's file, which a raw font read
// from the file itself does not keep; Qt's own Liberation Sans does. Qt sizes it in whole
// pixels of the device, so it is sized again to the point size exactly.
const QRawFont &PagePainter::Font(const TextItem &text) {
  auto [font, added] = fonts_.try_emplace({text.bold, text.points});
  if (added) {
    QFont qtFont = QtFont(text);
    qtFont.setHintingPreference(QFont::PreferNoHinting);
    font->second = QRawFont::fromFont(QFont(qtFont, &device_));
    font->second.setPixelSize(text.points / 72 * device_.logicalDpiY());
  }
  return font->second;
}

// Each glyph goes where the page's own measure put it. A character that Liberation Sans
// lacks, as in a name in another script, is left to Qt, which finds a font that has it.
void PagePainter::Draw(const TextItem &text) {
  const FontFace &face = SansFace(text.bold);
  const std::u32string characters = Utf8Characters(text.text);
  painter_.setPen(Qt::black);
  if (std::any_of(characters.begin(), characters.end(),
                  [&](char32_t c) { return face.Glyph(c) == 0; })) {
    painter_.setFont(QtFont(text));
    painter_.drawText(At(text.x, text.y), QString::fromStdString(text.text));
    return;
  }
  const double perUnit = face.MmPerUnit(text.points) * perMm_;
  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(static_cast<qsizetype>(characters.size()));
  positions.reserve(static_cast<qsizetype>(characters.size()));
  int advance = 0;
  for (const char32_t c : characters) {
    const std::uint16_t glyph = face.Glyph(c);
    glyphs.push_back(glyph);
    positions.push_back({advance * perUnit, 0});
    advance += face.Advance(glyph);
  }
  QGlyphRun run;
  run.setRawFont(Font(text));
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter_.drawGlyphRun(At(text.x, text.y), run);
}

}  // namespace vorlane::sheets
