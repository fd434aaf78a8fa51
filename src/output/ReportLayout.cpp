#include "ReportLayout.h"

#include "CheckedWidthStatistics.h"

#include "encoding/TextCodec.h"
#include "model/WidthLimitsText.h"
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
    explicit ReportBuilder(const WidthLimits* marking) {
        if (marking)
            m_layout.marking = *marking;
        m_layout.dColumnWidths.assign(static_cast<std::size_t>(LastColumn() - 'A' + 1), 0);
    }

    const std::optional<WidthLimits>& Marking() const { return m_layout.marking; }
    char LastColumn() const { return m_layout.marking ? 'G' : 'F'; }

    void Text(int nRow, char cFirst, char cLast, std::string text) {
        m_layout.cells.push_back({nRow, cFirst, cLast, std::move(text), std::nullopt, 0});
    }

    // The number is read back from the text, so it is exactly what the cell shows.
    void Number(int nRow, char cColumn, std::string text, int nDecimals,
                int nWidthClass = kNoWidthClass) {
        const double shown = std::strtod(text.c_str(), nullptr);
        m_layout.cells.push_back(
            {nRow, cColumn, cColumn, std::move(text), shown, nDecimals, nWidthClass});
    }

    void Block(const ReportBlock& block) { m_layout.blocks.push_back(block); }

    ReportLayout Finish() {
        // Titles spanning the whole block may run past it, as they do on paper; every other
        // text gets the room it needs, shared among the columns it spans.
        constexpr double kPadding = 2;
        constexpr double kMinimum = 8;
        std::fill(m_layout.dColumnWidths.begin(), m_layout.dColumnWidths.end(), kMinimum);
        for (const ReportCell& cell : m_layout.cells) {
            const int span = cell.cLast - cell.cFirst + 1;
            if (span == static_cast<int>(m_layout.dColumnWidths.size()))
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

int CheckedBeyondLastLimit(const WidthLimits& limits, const COMPOTENT& component,
                           const std::vector<CheckItemInfo>& items, int nComp) {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const CheckItemInfo& i) {
        return i.nComp == nComp && i.nPoint >= 0 &&
               IsBeyondLastLimit(
                   limits,
                   PointWidthClass(limits, component,
                                   *component.arrPoints[static_cast<std::size_t>(i.nPoint)]));
    }));
}

// Its title rows from nRow on, then the column titles; returns the row of those.
int AddComponentBlock(ReportBuilder& report, int nRow, const COMPOTENT& component,
                      const std::vector<CheckItemInfo>& items, const CheckItemInfo& entry) {
    const ReportStatistics statistics =
        ComputeCheckedWidthStatistics(component, items, entry.nComp, WidthDivision::AsTables);
    const char last = report.LastColumn();
    report.Text(nRow, 'A', last, TitleLine(component));
    report.Text(nRow + 1, 'A', last, std::string("测试类型：") + TestTypeText(component.nTestType));
    report.Text(nRow + 2, 'A', last, "测点数：" + std::to_string(entry.nPointCount));
    report.Text(nRow + 3, 'A', last, "建立时间：" + GbkToUtf8(component.strCreateTime));
    report.Text(nRow + 4, 'A', 'B', "最大缝宽：" + WidthMmText(statistics.dMax));
    report.Text(nRow + 4, 'C', 'D', "最小缝宽：" + WidthMmText(statistics.dMin));
    report.Text(nRow + 4, 'E', 'F', "平均缝宽：" + WidthMmText(statistics.dMean));
    int nTitles = nRow + 5;
    if (const auto& marking = report.Marking()) {
        report.Text(nTitles++, 'A', last,
                    BeyondLastLimitReportLine(
                        *marking, CheckedBeyondLastLimit(*marking, component, items, entry.nComp)));
    }
    report.Text(nTitles, 'A', 'A', "测点序号");
    report.Text(nTitles, 'B', 'B', "测点号");
    report.Text(nTitles, 'C', 'C', "缝宽值(mm)");
    report.Text(nTitles, 'D', 'E', "测点时间");
    report.Text(nTitles, 'F', 'F', "备注");
    if (report.Marking())
        report.Text(nTitles, 'G', 'G', kBeyondLimitMark);
    return nTitles;
}

void AddPointRow(ReportBuilder& report, int nRow, int nNumber, const COMPOTENT& component,
                 const IMAGEINFO& point) {
    const auto& marking = report.Marking();
    const int nClass = marking ? PointWidthClass(*marking, component, point) : kNoWidthClass;
    report.Number(nRow, 'A', std::to_string(nNumber), 0);
    report.Text(nRow, 'B', 'B', GbkToUtf8(point.strName));
    report.Number(nRow, 'C', WidthText(WidthMillimetres(point.fWidthPx, component.fScale)),
                  kWidthDecimals, nClass);
    report.Text(nRow, 'D', 'E', GbkToUtf8(point.strWidthTime));
    report.Text(nRow, 'F', 'F', GbkToUtf8(point.strRemark));
    if (marking)
        report.Text(nRow, 'G', 'G', IsBeyondLastLimit(*marking, nClass) ? kBeyondLimitMark : "");
}

} // namespace

ReportLayout LayOutReport(const ComponentList& components, const std::vector<CheckItemInfo>& items,
                          const WidthLimits* marking) {
    ReportBuilder report(marking);
    int nRow = 1;
    int nNumber = 0;
    for (const CheckItemInfo& item : items) {
        const COMPOTENT& component = *components[static_cast<std::size_t>(item.nComp)];
        if (item.nPoint < 0) {
            if (nRow > 1)
                ++nRow;
            const int nTitles = AddComponentBlock(report, nRow, component, items, item);
            report.Block({nRow, nTitles, nTitles + item.nPointCount});
            nRow = nTitles + 1;
            nNumber = 0;
            continue;
        }
        AddPointRow(report, nRow, ++nNumber, component,
                    *component.arrPoints[static_cast<std::size_t>(item.nPoint)]);
        ++nRow;
    }
    return report.Finish();
}

} // namespace kerfan
