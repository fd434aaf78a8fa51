#include "ReportLayout.h"

#include "CheckedWidthStatistics.h"

#include "encoding/TextCodec.h"
#include "model/WidthText.h"

#include <algorithm>
#include <cstdlib>

namespace kerfan {

namespace {

// Columns a text takes in the sheet: East Asian characters take two.
double DisplayWidth(const std::string& utf8) {
    double width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += length >= 3 ? 2 : 1;
        i += length;
    }
    return width;
}

class ReportBuilder {
public:
    void Text(int nRow, char cFirst, char cLast, std::string text) {
        m_layout.cells.push_back({nRow, cFirst, cLast, std::move(text), std::nullopt, 0});
    }

    // The number is read back from the text, so it is exactly what the cell shows.
    void Number(int nRow, char cColumn, std::string text, int nDecimals) {
        const double shown = std::strtod(text.c_str(), nullptr);
        m_layout.cells.push_back({nRow, cColumn, cColumn, std::move(text), shown, nDecimals});
    }

    void Block(const ReportBlock& block) { m_layout.blocks.push_back(block); }

    ReportLayout Finish() {
        // Titles spanning the whole block may run past it, as they do on paper; every other
        // text gets the room it needs, shared among the columns it spans.
        constexpr double kPadding = 2;
        constexpr double kMinimum = 8;
        m_layout.dColumnWidths.fill(kMinimum);
        for (const ReportCell& cell : m_layout.cells) {
            const int span = cell.cLast - cell.cFirst + 1;
            if (span == kReportColumnCount)
                continue;
            const double share = (DisplayWidth(cell.strText) + kPadding) / span;
            for (char c = cell.cFirst; c <= cell.cLast; ++c) {
                double& width = m_layout.dColumnWidths[static_cast<std::size_t>(c - 'A')];
                width = std::max(width, share);
            }
        }
        return std::move(m_layout);
    }

private:
    ReportLayout m_layout;
};

std::string TitleLine(const COMPOTENT& component) {
    std::string line = "构件：" + DecodedUtf8(component.strName);
    if (!component.strRemark.empty())
        line += " (" + GbkToUtf8(component.strRemark) + ")";
    return line;
}

// Six rows from nRow on.
void AddComponentBlock(ReportBuilder& report, int nRow, const COMPOTENT& component,
                       int nCheckedPoints, const ReportStatistics& statistics) {
    report.Text(nRow, 'A', 'F', TitleLine(component));
    report.Text(nRow + 1, 'A', 'F', std::string("测试类型：") + TestTypeText(component.nTestType));
    report.Text(nRow + 2, 'A', 'F', "测点数：" + std::to_string(nCheckedPoints));
    report.Text(nRow + 3, 'A', 'F', "建立时间：" + GbkToUtf8(component.strCreateTime));
    report.Text(nRow + 4, 'A', 'B', "最大缝宽：" + WidthMmText(statistics.dMax));
    report.Text(nRow + 4, 'C', 'D', "最小缝宽：" + WidthMmText(statistics.dMin));
    report.Text(nRow + 4, 'E', 'F', "平均缝宽：" + WidthMmText(statistics.dMean));
    report.Text(nRow + 5, 'A', 'A', "测点序号");
    report.Text(nRow + 5, 'B', 'B', "测点号");
    report.Text(nRow + 5, 'C', 'C', "缝宽值(mm)");
    report.Text(nRow + 5, 'D', 'E', "测点时间");
    report.Text(nRow + 5, 'F', 'F', "备注");
}

void AddPointRow(ReportBuilder& report, int nRow, int nNumber, const IMAGEINFO& point,
                 float fScale) {
    report.Number(nRow, 'A', std::to_string(nNumber), 0);
    report.Text(nRow, 'B', 'B', GbkToUtf8(point.strName));
    report.Number(nRow, 'C', WidthText(WidthMillimetres(point.fWidthPx, fScale)), kWidthDecimals);
    report.Text(nRow, 'D', 'E', GbkToUtf8(point.strWidthTime));
    report.Text(nRow, 'F', 'F', GbkToUtf8(point.strRemark));
}

} // namespace

ReportLayout LayOutReport(const ComponentList& components,
                          const std::vector<CheckItemInfo>& items) {
    ReportBuilder report;
    int nRow = 1;
    int nNumber = 0;
    for (const CheckItemInfo& item : items) {
        const COMPOTENT& component = *components[static_cast<std::size_t>(item.nComp)];
        if (item.nPoint < 0) {
            if (nRow > 1)
                ++nRow;
            AddComponentBlock(report, nRow, component, item.nPointCount,
                              ComputeCheckedWidthStatistics(component, items, item.nComp,
                                                            WidthDivision::AsTables));
            report.Block({nRow, nRow + 5, nRow + 5 + item.nPointCount});
            nRow += 6;
            nNumber = 0;
            continue;
        }
        AddPointRow(report, nRow, ++nNumber,
                    *component.arrPoints[static_cast<std::size_t>(item.nPoint)], component.fScale);
        ++nRow;
    }
    return report.Finish();
}

} // namespace kerfan
