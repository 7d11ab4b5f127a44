// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_painter.h"

#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <algorithm>

#include "fallback_fonts.h"
#include "sans_fonts.h"
#include "text_measure.h"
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
  DrawWaiting();
}

void PagePainter::Draw(const LineItem &line) {
  DrawGlyphs();
  QPen pen(Grey(line.grey), line.widthMm * perMm_);
  pen.setCapStyle(Qt::FlatCap);
  if (pen != linePen_) DrawLines();
  linePen_ = pen;
  lines_.append(QLineF(At(line.x1, line.y1), At(line.x2, line.y2)));
}

void PagePainter::DrawLines() {
  if (lines_.isEmpty()) return;
  painter_.setPen(linePen_);
  painter_.drawLines(lines_);
  lines_.clear();
}

void PagePainter::Draw(const RectangleItem &rectangle) {
  DrawWaiting();
  painter_.fillRect(QRectF(At(rectangle.x, rectangle.y),
                           At(rectangle.x + rectangle.width, rectangle.y + rectangle.height)),
                    Grey(rectangle.grey));
}

void PagePainter::Draw(const FrameItem &frame) {
  DrawWaiting();
  painter_.setPen(
      QPen(Qt::black, frame.lineMm * perMm_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter_.setBrush(Qt::NoBrush);
  const double inset = frame.lineMm / 2;
  painter_.drawRect(QRectF(At(frame.x + inset, frame.y + inset),
                           At(frame.x + frame.width - inset, frame.y + frame.height - inset)));
}

void PagePainter::Draw(const DotItem &dot) {
  DrawWaiting();
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(Qt::black);
  painter_.drawEllipse(At(dot.x, dot.y), dot.radiusMm * perMm_, dot.radiusMm * perMm_);
  painter_.setBrush(Qt::NoBrush);
}

// Each glyph goes where the page's own measure put it.
void PagePainter::Draw(const TextItem &text) {
  DrawLines();
  const bool bold = text.face <= 0 && text.bold;
  const FontFace &face = FaceOf(text.face, bold);
  const std::u32string characters = Utf8Characters(text.text);
  if (!QtHasTheSameGlyphs(text.face, bold, characters)) {
    DrawWithQtsFonts(text);
    return;
  }
  const FontKey font{text.face, bold, text.points};
  if (font != glyphFont_) DrawGlyphs();
  glyphFont_ = font;
  const double perUnit = face.MmPerUnit(text.points) * perMm_;
  const QPointF origin = At(text.x, text.y);
  int advance = 0;
  for (const char32_t c : characters) {
    const std::uint16_t glyph = face.Glyph(c);
    glyphs_.append(glyph);
    glyphPositions_.append(origin + QPointF(advance * perUnit, 0));
    advance += face.Advance(glyph);
  }
}

void PagePainter::DrawGlyphs() {
  if (glyphs_.isEmpty()) return;
  QGlyphRun run;
  run.setRawFont(Font(glyphFont_));
  run.setGlyphIndexes(glyphs_);
  run.setPositions(glyphPositions_);
  painter_.setPen(Qt::black);
  painter_.drawGlyphRun({0, 0}, run);
  glyphs_.clear();
  glyphPositions_.clear();
}

// A text with a character that no font of the layout has is left to Qt, which looks
// further; and so is every text when the font that Qt finds is another edition than the one
// the pages were measured with, whose glyphs might be numbered otherwise.
void PagePainter::DrawWithQtsFonts(const TextItem &text) {
  DrawGlyphs();
  painter_.setPen(Qt::black);
  painter_.setFont(QtFont(text.face, text.face <= 0 && text.bold, text.points));
  painter_.drawText(At(text.x, text.y), QString::fromStdString(text.text));
}

bool PagePainter::QtHasTheSameGlyphs(int face, bool bold, const std::u32string &characters) {
  const FontFace &font = FaceOf(face, bold);
  if (std::any_of(characters.begin(), characters.end(),
                  [&](char32_t c) { return font.Glyph(c) == 0; }))
    return false;
  if (face == 0) return QtHasTheSameFont(bold);
  const QString text =
      QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
  const QList<quint32> qts = Font({face, false, 10}).glyphIndexesForString(text);
  return std::equal(qts.begin(), qts.end(), characters.begin(), characters.end(),
                    [&](quint32 glyph, char32_t c) { return glyph == font.Glyph(c); });
}

bool PagePainter::QtHasTheSameFont(bool bold) {
  std::optional<bool> &same = sameFont_[bold];
  if (!same) {
    const QString probe = QStringLiteral("Vorlane class sheets 0123456789 ABCDXY=/()°…");
    const FontFace &face = SansFace(bold);
    const QList<quint32> qts = Font({0, bold, 10}).glyphIndexesForString(probe);
    same = std::equal(qts.begin(), qts.end(), probe.begin(), probe.end(),
                      [&](quint32 glyph, QChar c) { return glyph == face.Glyph(c.unicode()); });
  }
  return *same;
}

QFont PagePainter::QtFont(int face, bool bold, double points) {
  QFont font(face <= 0 ? QStringLiteral("Liberation Sans")
                       : QString::fromStdString(FallbackFamily(face)));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setKerning(false);
  return font;
}

// Qt embeds a font in a PDF only when it knows the font's file, which a raw font read
// from the file itself does not keep; Qt's own Liberation Sans does. Qt sizes it in whole
// pixels of the device, so it is sized again to the point size exactly.
const QRawFont &PagePainter::Font(const FontKey &key) {
  auto [font, added] = fonts_.try_emplace(key);
  if (added) {
    const auto [face, bold, points] = key;
    QFont qtFont = QtFont(face, bold, points);
    qtFont.setHintingPreference(QFont::PreferNoHinting);
    font->second = QRawFont::fromFont(QFont(qtFont, &device_));
    font->second.setPixelSize(points / 72 * device_.logicalDpiY());
  }
  return font->second;
}

}  // namespace vorlane::sheets
