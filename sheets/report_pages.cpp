// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_pages.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

#include "page_painter.h"

namespace vorlane::sheets {

// Turns the report's layout into painted pages on the device: the page layout is set before the
// painter is made, then each page is painted as it reaches the sink.
void PaintClassReport(QPagedPaintDevice &device, const ClassSet &set, const ClassMarks &marks,
                      std::string_view separator) {
  const QPageSize size(set.options.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
  // Zero margins leave the whole sheet as the painting area.
  device.setPageLayout(
      QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  PagePainter painter(device);
  LayOutClassReport(set, marks, separator, [&painter](const Page &page) { painter.Paint(page); });
}

}  // namespace vorlane::sheets
