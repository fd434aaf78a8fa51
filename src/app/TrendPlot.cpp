#include "TrendPlot.h"

#include "output/TrendReportLayout.h"
#include "trend/TrendSeries.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A day number as the local time it names, as the axis shows times.
qreal AxisTime(double day) {
    const double whole = std::floor(day);
    const QDateTime at(QDate(1970, 1, 1).addDays(static_cast<qint64>(whole)),
                       QTime::fromMSecsSinceStartOfDay(static_cast<int>((day - whole) * 86400000)));
    return static_cast<qreal>(at.toMSecsSinceEpoch());
}

} // namespace

CTrendPlot::CTrendPlot(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(220);
    Clear();
}

void CTrendPlot::Clear() {
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(u"选择测点查看缝宽变化"_s);
    Replace(chart);
}

void CTrendPlot::Replace(QChart* chart) {
    // The view gives up the chart it showed without deleting it.
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

void CTrendPlot::ShowPoint(const kerfan::TrendSeries& series, const kerfan::TrendPoint& point) {
    auto* chart = new QChart;
    chart->setTitle(
        QString::fromStdString(point.strComponent + " / " + point.strPoint + "  缝宽(mm)"));
    const QColor colour = point.bGrown ? QColor(200, 30, 30) : QColor(30, 90, 200);
    auto* line = new QLineSeries;
    line->setColor(colour);
    auto* markers = new QScatterSeries;
    markers->setMarkerSize(9);
    markers->setColor(colour);
    std::optional<double> first;
    for (std::size_t r = 0; r < point.values.size(); ++r) {
        if (!point.values[r])
            continue;
        const qreal at = AxisTime(kerfan::ValueDay(series, point, r));
        line->append(at, point.values[r]->dWidth);
        markers->append(at, point.values[r]->dWidth);
        if (!first)
            first = point.values[r]->dWidth;
    }
    chart->addSeries(line);
    chart->addSeries(markers);
    const kerfan::TrendPlotRange range = kerfan::PlotRange(series, point);
    if (first) {
        auto* threshold = new QLineSeries;
        threshold->setPen(QPen(QColor(220, 120, 0), 1.5, Qt::DashLine));
        threshold->append(AxisTime(range.dFirstDay), *first + series.dThreshold);
        threshold->append(AxisTime(range.dLastDay), *first + series.dThreshold);
        chart->addSeries(threshold);
    }
    auto* xAxis = new QDateTimeAxis;
    xAxis->setFormat(u"yyyy-MM-dd"_s);
    xAxis->setTickCount(std::clamp(static_cast<int>(series.rounds.size()), 2, 7));
    xAxis->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(AxisTime(range.dFirstDay))),
                    QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(AxisTime(range.dLastDay))));
    auto* yAxis = new QValueAxis;
    yAxis->setLabelFormat(u"%.2f"_s);
    yAxis->setRange(range.dLowWidth, range.dHighWidth);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(xAxis);
        s->attachAxis(yAxis);
    }
    chart->legend()->hide();
    Replace(chart);
}
