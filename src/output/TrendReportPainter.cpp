#include "TrendReportPainter.h"

#include "PrintPagePainter.h"

#include "model/WidthLimitsText.h"
#include "trend/TrendTexts.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kerfan {

namespace {

const QColor kGrown(190, 20, 20);
const QColor kSteady(30, 80, 180);
const QColor kThreshold(220, 120, 0);
const QColor kWidthLimit(120, 120, 120);

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QRect ToQRect(const GRect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

void DrawCells(QPainter& painter, const QRect& row, const std::vector<std::string>& texts,
               std::size_t nRounds, bool bHead) {
    const std::vector<int> edges = TrendTableColumnEdges(nRounds, row.width());
    int flags = Qt::AlignCenter;
    if (bHead)
        flags |= Qt::TextWordWrap;
    painter.drawRect(row);
    for (std::size_t c = 0; c < texts.size(); ++c) {
        const QRect cell(row.left() + edges[c], row.top(), edges[c + 1] - edges[c], row.height());
        if (c > 0)
            painter.drawLine(cell.topLeft(), cell.bottomLeft());
        painter.drawText(cell, flags, Text(texts[c]));
    }
}

void DrawPlot(QPainter& painter, const TrendReportJob& job, const TrendPageItem& item,
              const QRect& box, int line) {
    const TrendSeries& series = *job.pSeries;
    const TrendPoint& point = series.points[item.nPoint];
    const QRect caption(box.left(), box.top(), box.width(), line);
    painter.setPen(point.bGrown ? kGrown : Qt::black);
    QString title = Text(point.strPoint);
    if (point.dChangeFromFirst)
        title += u"  "_s + Text(ChangeText(point.dChangeFromFirst)) + u" mm"_s;
    if (point.bGrown)
        title += u"  增长"_s;
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, title);

    const int labelWidth = line * 3;
    const QRect area(box.left() + labelWidth, box.top() + line + line / 2,
                     box.width() - labelWidth - line / 2, box.height() - line * 3);
    const TrendPlotRange range = job.componentRanges.empty() ? PlotRange(series, point)
                                                             : job.componentRanges[item.nComponent];
    const auto x = [&](double day) {
        return area.left() +
               (day - range.dFirstDay) / (range.dLastDay - range.dFirstDay) * area.width();
    };
    const auto y = [&](double width) {
        return area.bottom() -
               (width - range.dLowWidth) / (range.dHighWidth - range.dLowWidth) * area.height();
    };
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(area);
    painter.setPen(Qt::black);
    const QFont font = painter.font();
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.75);
    painter.setFont(small);
    for (double width : {range.dLowWidth, range.dHighWidth}) {
        painter.drawText(QRectF(box.left(), y(width) - line / 2.0, labelWidth - line / 4.0, line),
                         Qt::AlignRight | Qt::AlignVCenter, Text(TrendWidthText(width)));
    }
    const std::string& firstDate = series.rounds.front().strDate;
    const std::string& lastDate = series.rounds.back().strDate;
    const QRect dates(area.left(), area.bottom() + line / 4, area.width(), line);
    painter.drawText(dates, Qt::AlignLeft | Qt::AlignTop, Text(firstDate));
    painter.drawText(dates, Qt::AlignRight | Qt::AlignTop, Text(lastDate));
    painter.setFont(font);

    QPainterPath path;
    std::optional<double> first;
    const double marker = line / 5.0;
    painter.setPen(QPen(point.bGrown ? kGrown : kSteady, line / 10.0));
    for (std::size_t r = 0; r < point.values.size(); ++r) {
        if (!point.values[r])
            continue;
        const QPointF at(x(ValueDay(series, point, r)), y(point.values[r]->dWidth));
        if (!first) {
            first = point.values[r]->dWidth;
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
        painter.drawEllipse(at, marker, marker);
    }
    painter.drawPath(path);
    if (first) {
        painter.setPen(QPen(kThreshold, line / 12.0, Qt::DashLine));
        const double limit = y(*first + series.dThreshold);
        painter.drawLine(QPointF(area.left(), limit), QPointF(area.right(), limit));
    }
    if (job.limits) {
        painter.setPen(QPen(kWidthLimit, line / 12.0, Qt::DashDotLine));
        for (const double limit : job.limits->arrLimits) {
            if (limit > range.dLowWidth && limit < range.dHighWidth)
                painter.drawLine(QPointF(area.left(), y(limit)), QPointF(area.right(), y(limit)));
        }
    }
}

// A short line in each pen the plots draw with, and what it stands for.
void DrawLegend(QPainter& painter, const TrendReportJob& job, const QRect& band, int line) {
    std::vector<std::pair<QPen, QString>> keys{
        {QPen(kSteady, line / 10.0), u"缝宽"_s},
        {QPen(kGrown, line / 10.0), u"增长的测点"_s},
        {QPen(kThreshold, line / 12.0, Qt::DashLine),
         u"增长阈值：首次缝宽 + %1 mm"_s.arg(Text(ThresholdText(job.pSeries->dThreshold)))}};
    if (job.limits) {
        QStringList limits;
        for (const double limit : job.limits->arrLimits)
            limits.append(Text(LimitText(limit)));
        keys.emplace_back(QPen(kWidthLimit, line / 12.0, Qt::DashDotLine),
                          u"缝宽限值 %1 mm"_s.arg(limits.join(u" / "_s)));
    }
    const QFontMetrics metrics(painter.font(), painter.device());
    int x = band.left();
    const int middle = band.top() + band.height() / 2;
    for (const auto& [pen, text] : keys) {
        painter.setPen(pen);
        painter.drawLine(x, middle, x + line * 2, middle);
        x += line * 2 + line / 3;
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, band.top(), band.right() - x, band.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        x += metrics.horizontalAdvance(text) + line;
    }
}

// The text on one line: the font shrinks until it fits.
void DrawOnOneLine(QPainter& painter, const QRect& band, const QString& text) {
    painter.save();
    QFont font = painter.font();
    const int width = QFontMetrics(font, painter.device()).horizontalAdvance(text);
    if (width > band.width()) {
        font.setPointSizeF(font.pointSizeF() * 0.98 * band.width() / width);
        painter.setFont(font);
    }
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

} // namespace

TrendReportJob MakeTrendReportJob(const QPaintDevice& device, const TrendSeries& series,
                                  const TrendReportOptions& options) {
    TrendReportJob job;
    job.pSeries = &series;
    job.body = ReportFont(device, kReportBodyPoints);
    job.title = ReportFont(device, kReportFontPoints);
    job.title.setBold(true);
    if (options.limits)
        job.limits = *options.limits;
    TrendReportAdditions additions;
    if (options.particulars && !options.particulars->IsEmpty()) {
        job.titleBlock = TitleBlockLines(*options.particulars);
        job.titleBlock.push_back(TrendGrowthSummary(series));
        job.signatures = SignatureLines(*options.particulars);
        for (const TrendComponent& component : series.components)
            job.componentRanges.push_back(ComponentPlotRange(series, component));
        additions = {static_cast<int>(job.titleBlock.size()),
                     static_cast<int>(job.signatures.size()), true, !options.bPlotAll};
    }
    const int line = QFontMetrics(job.body, &device).lineSpacing();
    job.items = LayOutTrendReport(series, {device.width(), device.height(), line}, additions);
    return job;
}

void DrawTrendPage(QPainter& painter, const TrendReportJob& job, int page) {
    const TrendSeries& series = *job.pSeries;
    painter.save();
    painter.setFont(job.body);
    const int line = QFontMetrics(job.body, painter.device()).lineSpacing();
    const int width = painter.device()->width();
    painter.setPen(Qt::black);
    const QRect header(0, 0, width, line);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kTrendTitle));
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter,
                     u"第 %1 页 / 共 %2 页"_s.arg(page).arg(job.PageCount()));
    painter.drawLine(0, line + line / 3, width, line + line / 3);

    for (const TrendPageItem& item : job.items) {
        if (item.nPage != page)
            continue;
        const QRect rect = ToQRect(item.rect);
        switch (item.type) {
        case TrendItemType::Title: {
            painter.setFont(job.title);
            painter.drawText(QRect(rect.left(), rect.top(), rect.width(), line * 2),
                             Qt::AlignCenter, QString::fromUtf8(kTrendTitle) + u"报告"_s);
            painter.setFont(job.body);
            QString rounds;
            for (std::size_t r = 0; r < series.rounds.size(); ++r)
                rounds += u"第%1轮 %2  "_s.arg(r + 1).arg(Text(series.rounds[r].strDate));
            if (job.componentRanges.empty()) {
                painter.drawText(QRect(rect.left(), rect.top() + line * 2, rect.width(), line * 4),
                                 Qt::AlignLeft | Qt::TextWordWrap,
                                 Text(TrendRuleText(series.dThreshold)) + u"\n"_s +
                                     rounds.trimmed());
            } else {
                const QRect text(rect.left(), rect.top() + line * 2, rect.width(), line * 3);
                painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                 Text(TrendRuleText(series.dThreshold)));
                DrawOnOneLine(painter,
                              QRect(rect.left(), rect.top() + line * 5, rect.width(), line),
                              rounds.trimmed());
            }
            break;
        }
        case TrendItemType::TitleBlock:
            painter.drawText(
                rect, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(painter.font(), painter.device())
                    .elidedText(Text(job.titleBlock[item.nPoint]), Qt::ElideRight, rect.width()));
            break;
        case TrendItemType::FlatNote:
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                             Text(FlatPointsNote(series, series.components[item.nComponent])));
            break;
        case TrendItemType::Legend:
            DrawLegend(painter, job, rect, line);
            break;
        case TrendItemType::Signature: {
            const int sign = rect.left() + rect.width() / 3;
            const int date = rect.left() + rect.width() * 2 / 3;
            painter.drawText(QRect(rect.left(), rect.top(), sign - rect.left(), rect.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, Text(job.signatures[item.nPoint]));
            painter.drawText(QRect(sign, rect.top(), date - sign, rect.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, Text(kSignatureSpace));
            painter.drawText(QRect(date, rect.top(), rect.right() - date, rect.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, Text(kSignatureDateSpace));
            break;
        }
        case TrendItemType::Heading:
            painter.setPen(series.components[item.nComponent].nGrown > 0 ? kGrown : Qt::black);
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                             Text(ComponentSummaryText(series.components[item.nComponent])));
            painter.setPen(Qt::black);
            break;
        case TrendItemType::TableHead:
            DrawCells(painter, rect, TrendTableHeads(series), series.rounds.size(), true);
            break;
        case TrendItemType::TableRow: {
            const TrendPoint& point = series.points[item.nPoint];
            if (point.bGrown)
                painter.fillRect(rect, QColor(255, 226, 226));
            painter.setPen(point.bGrown ? kGrown : Qt::black);
            DrawCells(painter, rect, TrendTableTexts(series, point), series.rounds.size(), false);
            painter.setPen(Qt::black);
            break;
        }
        case TrendItemType::Plot:
            DrawPlot(painter, job, item, rect, line);
            painter.setPen(Qt::black);
            break;
        }
    }
    painter.restore();
}

} // namespace kerfan
