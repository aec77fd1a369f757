#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include "platform/kit/report_page.h"

class QPainter;

namespace kit {

// The sheet a report prints on: A4, landscape for wide reports, with a margin on every side.
inline constexpr double kSheetMarginMm = 10.0;
QSizeF sheetSizeMm(const PrintJob& job);

// Draws one page into `area` as a grid of `job.columns` cells across and `job.pageLines` rows
// down: each byte of a line takes one cell and a Big5 character is drawn across its two cells,
// so columns line up whatever the font's own widths; bold cells use the bold face. The pitch
// follows from the area, which condenses the type of wide reports.
void paintReportPage(QPainter& painter, const QRectF& area, const PrintJob& job,
                     const ReportPage& page);

// A picture of the whole sheet of page `index` (white, margins included) at `dpi`.
QImage renderReportPage(const PrintJob& job, size_t index, double dpi);

}  // namespace kit
