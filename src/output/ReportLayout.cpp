#include "ReportLayout.h"

#include "CheckedWidthStatistics.h"
#include "ReportBuilder.h"

#include "encoding/TextCodec.h"
#include "model/WidthLimitsText.h"
#include "model/WidthText.h"

#include <algorithm>

namespace kerfan {

namespace {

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
    report.Text(nRow + 3, 'A', last, "建立时间：" + MeasuredTimeText(component.strCreateTime));
    report.Text(nRow + 4, 'A', 'B', "最大缝宽：" + MeasuredText(statistics.dMax, WidthMmText));
    report.Text(nRow + 4, 'C', 'D', "最小缝宽：" + MeasuredText(statistics.dMin, WidthMmText));
    report.Text(nRow + 4, 'E', 'F', "平均缝宽：" + MeasuredText(statistics.dMean, WidthMmText));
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
    if (point.HasWidth()) {
        report.Number(nRow, 'C', WidthText(WidthMillimetres(point.fWidthPx, component.fScale)),
                      kWidthDecimals, nClass);
        report.Text(nRow, 'D', 'E', MeasuredTimeText(point.strWidthTime));
    } else {
        report.Text(nRow, 'C', 'C', kNotMeasuredText);
        report.Text(nRow, 'D', 'E', kNotMeasuredText);
    }
    report.Text(nRow, 'F', 'F', GbkToUtf8(point.strRemark));
    if (marking)
        report.Text(nRow, 'G', 'G', IsBeyondLastLimit(*marking, nClass) ? kBeyondLimitMark : "");
}

} // namespace

ReportLayout LayOutReport(const ComponentList& components, const std::vector<CheckItemInfo>& items,
                          const WidthLimits* marking) {
    ReportBuilder report(marking ? kReportColumnCount + 1 : kReportColumnCount, marking);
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
