#pragma once

#include "PrintJob.h"
#include "PrintPictures.h"

#include <QFont>

class QPainter;
class QPaintDevice;

namespace kerfan {

// The report font is the first installed of ReportFontFamilies(). Its characters are not all of
// one width, so columns are placed at computed positions, never padded with spaces.
inline constexpr int kReportFontPoints = 12; // measures the page and writes the title
inline constexpr int kReportBodyPoints = 10; // everything else

// The report font at `points` for `device`. Where the line of 81 characters at the measuring
// size is wider than the printable area, every size shrinks alike until it fits.
QFont ReportFont(const QPaintDevice& device, int points);

// Lays out a job for `device` (a printer, a PDF): the page's printable area, the report font's
// line height and line width measured there, and the picture that sets the boxes' aspect.
// `marking` and `particulars` as for PrintJob.
PrintJob MakePrintJob(const QPaintDevice& device, const ComponentList& components,
                      const std::vector<CheckItemInfo>& checkItems, ReportType report,
                      const WidthLimits* marking = nullptr,
                      const ReportParticulars* particulars = nullptr);

// Draws page `page` (from 1) of the job with `painter` on its device: the title on page 1, the
// body, and the page header over it. The pictures come from `pictures`, made for this job.
void DrawPrintPage(QPainter& painter, const PrintJob& job, int page, PrintPictures& pictures);

} // namespace kerfan
