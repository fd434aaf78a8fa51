#pragma once

#include <QChartView>

namespace kerfan {
struct TrendSeries;
struct TrendPoint;
} // namespace kerfan

// A point's width over time: a marker per round it was measured in, joined by a line, and the
// growth threshold above its first width as a dashed line.
class CTrendPlot : public QChartView {
    Q_OBJECT

public:
    explicit CTrendPlot(QWidget* parent = nullptr);

    void ShowPoint(const kerfan::TrendSeries& series, const kerfan::TrendPoint& point);
    void Clear();

private:
    void Replace(QChart* chart);
};
