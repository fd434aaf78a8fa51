/*
 * Paints a page with overlong names and remarks into a white image and looks for ink where none
 * may be. PlacePage with the job's geometry tells where each line and row lies, and the strips
 * beside them must still be white.
 */
#include "output/PrintPagePainter.h"

#include "DatBuilder.h"
#include "RenderTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace kerfan {
namespace {

using test::EncodedPicture;
using test::Gbk;

constexpr int kDpi = 150;

// A4 at 150 dpi, white.
QImage Page() {
    // A4 is 210 x 297 mm, and 210 / 25.4 * 150 gives 1240, 297 / 25.4 * 150 gives 1754. QImage
    // keeps its resolution per metre, so 150 dpi becomes 5906 after rounding.
    QImage page(1240, 1754, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(kDpi / 0.0254));
    page.setDotsPerMeterY(qRound(kDpi / 0.0254));
    // A new QImage has undefined pixels, so the blank checks depend on this fill.
    page.fill(Qt::white);
    return page;
}

// Right and bottom are exclusive. The area is clamped to the image, and one that lies wholly
// outside counts as blank.
bool IsBlank(const QImage& page, int left, int top, int right, int bottom) {
    for (int y = std::max(0, top); y < std::min(page.height(), bottom); ++y) {
        for (int x = std::max(0, left); x < std::min(page.width(), right); ++x) {
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// Long names and remarks stay inside their cells and lines: the gap before each rule and the
// paper right of the table stay blank.
TEST(PrintPagePainterTest, LongTextsStayInsideTheirCells) {
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "裂缝";
    auto point = std::make_shared<IMAGEINFO>();
    point->strName = GbkText::FromUtf8("测点" + longText);
    point->strWidthTime = "2013-05-02 10:00:00";
    point->strRemark = GbkText::FromUtf8(longText);
    point->pPicture = EncodedPicture(Qt::gray, {320, 240});
    auto component = std::make_shared<COMPOTENT>();
    component->strName = Utf8Text::FromUtf8("梁" + longText);
    component->strRemark = GbkText::FromUtf8(longText);
    component->fScale = 50.0F;
    component->arrPoints = {point};
    QImage page = Page();
    const PrintJob job = MakePrintJob(page, {component}, {{0, -1, 1}, {0, 0}}, REPORT_WIDTH);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&page);
        PrintPictures pictures(job);
        DrawPrintPage(painter, job, 1, pictures);
    }
    const PrintGeometry& g = job.Geometry();
    const int right = g.nLeftMargin + g.nPrintWidth;
    for (const PrintPlacement& placed : PlacePage(job.PageItems(1), 1, g)) {
        const GRect& r = placed.rect;
        if (placed.item->nType == PRINT_PICTURE)
            continue;
        // Two pixels at the table's right edge are left out of the check.
        EXPECT_TRUE(IsBlank(page, right + 2, r.top, page.width(), r.bottom))
            << "off the table: item " << placed.item->nType << " " << placed.item->nIndex;
        if (placed.item->nType != PRINT_TABLE_ROW)
            continue;
        for (int rule = 0; rule < kTableRuleCount; ++rule) {
            // Looks at the columns 8 to 2 pixels left of the rule. The row's outermost pixel rows
            // are left out, so ink on its edges does not count.
            EXPECT_TRUE(IsBlank(page, TableRuleX(g, rule) - 8, r.top + 2, TableRuleX(g, rule) - 1,
                                r.bottom - 1))
                << "over rule " << rule << " of row " << placed.item->nIndex;
        }
    }
}

} // namespace
} // namespace kerfan
