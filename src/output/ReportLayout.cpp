#include "ReportLayout.h"

#include "CheckedWidthStatistics.h"
#include "ReportBuilder.h"

#include "encoding/TextCodec.h"

#include <cstdio>

namespace kerfan {

namespace {

// Wide enough for any double, so a damaged scale still shows in full.
std::string Formatted(const char* format, double value) {
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string TitleLine(const COMPOTENT& component) {
    std::string line = "构件：" + DecodedUtf8(component.strName);
    if (!component.strRemark.empty())
        line += " (" + GbkToUtf8(component.strRemark) + ")";
    return line;
}

// Six rows from nRow on.
void AddComponentBlock(ReportBuilder& report, int nRow, const COMPOTENT& component,
                       int nCheckedPoints, const CheckedWidthStatistics& statistics) {
    report.Text(nRow, 'A', 'F', TitleLine(component));
    report.Text(nRow + 1, 'A', 'F', std::string("测试类型：") + TestTypeText(component.nTestType));
    report.Text(nRow + 2, 'A', 'F', "测点数：" + std::to_string(nCheckedPoints));
    report.Text(nRow + 3, 'A', 'F', "建立时间：" + GbkToUtf8(component.strCreateTime));
    report.Text(nRow + 4, 'A', 'B', Formatted("最大缝宽：%0.2fmm", statistics.dMax));
    report.Text(nRow + 4, 'C', 'D', Formatted("最小缝宽：%0.2fmm", statistics.dMin));
    report.Text(nRow + 4, 'E', 'F', Formatted("平均缝宽：%0.2fmm", statistics.dMean));
    report.Text(nRow + 5, 'A', 'A', "测点序号");
    report.Text(nRow + 5, 'B', 'B', "测点号");
    report.Text(nRow + 5, 'C', 'C', "缝宽值(mm)");
    report.Text(nRow + 5, 'D', 'E', "测点时间");
    report.Text(nRow + 5, 'F', 'F', "备注");
}

void AddPointRow(ReportBuilder& report, int nRow, int nNumber, const IMAGEINFO& point,
                 float fScale) {
    report.Number(nRow, 'A', nNumber, 0);
    report.Text(nRow, 'B', 'B', GbkToUtf8(point.strName));
    report.Number(nRow, 'C', WidthMillimetres(point.fWidthPx, fScale), 2);
    report.Text(nRow, 'D', 'E', GbkToUtf8(point.strWidthTime));
    report.Text(nRow, 'F', 'F', GbkToUtf8(point.strRemark));
}

} // namespace

ReportLayout LayOutReport(const ComponentList& components,
                          const std::vector<CheckItemInfo>& items) {
    ReportBuilder report(kReportColumnCount);
    int nRow = 1;
    int nNumber = 0;
    for (const CheckItemInfo& item : items) {
        const COMPOTENT& component = *components[static_cast<std::size_t>(item.nComp)];
        if (item.nPoint < 0) {
            if (nRow > 1)
                ++nRow;
            AddComponentBlock(report, nRow, component, ~item.nPoint,
                              ComputeCheckedWidthStatistics(components, items, item.nComp));
            report.Block({nRow, nRow + 5, nRow + 5 + ~item.nPoint});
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
