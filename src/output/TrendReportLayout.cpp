#include "TrendReportLayout.h"

#include "trend/TrendDate.h"
#include "trend/TrendTexts.h"

#include <algorithm>

namespace kerfan {

namespace {

// Row heights in lines: the column titles show a round's year over its day.
constexpr double kRowLines = 1.5;
constexpr int kHeadLines = 2;
constexpr int kTitleLines = 6; // the title, the rule (two lines) and the rounds (two lines)

class PageFiller {
public:
    PageFiller(const TrendPageMetrics& metrics, std::vector<TrendPageItem>& items)
        : m_metrics(metrics), m_items(items), m_nTop(metrics.nLineHeight * 2) {}

    bool Fits(int height) const { return m_nTop + height <= m_metrics.nHeight; }
    void NewPage() {
        ++m_nPage;
        m_nTop = m_metrics.nLineHeight * 2;
    }
    // A page with nothing on it takes what comes even when it is too high.
    bool PageEmpty() const { return m_nTop == m_metrics.nLineHeight * 2; }
    void Place(TrendItemType type, std::size_t nComponent, std::size_t nPoint, int left, int width,
               int height) {
        m_items.push_back(
            {type, nComponent, nPoint, m_nPage, {left, m_nTop, left + width, m_nTop + height}});
    }
    void Advance(int height) { m_nTop += height; }

private:
    const TrendPageMetrics& m_metrics;
    std::vector<TrendPageItem>& m_items;
    int m_nTop;
    int m_nPage = 1;
};

} // namespace

std::vector<TrendPageItem> LayOutTrendReport(const TrendSeries& series,
                                             const TrendPageMetrics& metrics,
                                             const TrendReportAdditions& additions) {
    std::vector<TrendPageItem> items;
    PageFiller page(metrics, items);
    const int line = metrics.nLineHeight;
    const int row = static_cast<int>(line * kRowLines);
    const int head = line * kHeadLines;
    const int gap = line;
    const int plotWidth = (metrics.nWidth - gap * (kTrendPlotsPerRow - 1)) / kTrendPlotsPerRow;
    const int plotHeight = plotWidth * 3 / 4;

    page.Place(TrendItemType::Title, 0, 0, 0, metrics.nWidth, line * kTitleLines);
    page.Advance(line * kTitleLines);
    for (int i = 0; i < additions.nTitleBlockLines; ++i) {
        if (!page.Fits(line))
            page.NewPage();
        page.Place(TrendItemType::TitleBlock, 0, static_cast<std::size_t>(i), 0, metrics.nWidth,
                   line);
        page.Advance(line);
    }
    if (additions.nTitleBlockLines > 0)
        page.Advance(line);
    for (std::size_t c = 0; c < series.components.size(); ++c) {
        if (c > 0)
            page.NewPage();
        page.Place(TrendItemType::Heading, c, 0, 0, metrics.nWidth, row);
        page.Advance(row);
        page.Place(TrendItemType::TableHead, c, 0, 0, metrics.nWidth, head);
        page.Advance(head);
        for (std::size_t p : series.components[c].points) {
            if (!page.Fits(row)) {
                page.NewPage();
                page.Place(TrendItemType::TableHead, c, 0, 0, metrics.nWidth, head);
                page.Advance(head);
            }
            page.Place(TrendItemType::TableRow, c, p, 0, metrics.nWidth, row);
            page.Advance(row);
        }
        std::vector<std::size_t> points = series.components[c].points;
        if (additions.bSummariseFlat) {
            std::erase_if(points,
                          [&](std::size_t p) { return IsFlatTrendPoint(series.points[p]); });
            if (points.size() < series.components[c].points.size()) {
                if (!page.Fits(row))
                    page.NewPage();
                page.Place(TrendItemType::FlatNote, c, 0, 0, metrics.nWidth, row);
                page.Advance(row);
            }
        }
        page.Advance(gap);
        for (std::size_t i = 0; i < points.size(); i += kTrendPlotsPerRow) {
            // The legend stays with the first row of plots.
            const int legend = additions.bLegends && i == 0 ? line : 0;
            if (!page.Fits(legend + plotHeight) && !page.PageEmpty())
                page.NewPage();
            if (legend > 0) {
                page.Place(TrendItemType::Legend, c, 0, 0, metrics.nWidth, line);
                page.Advance(line);
            }
            for (std::size_t k = i; k < std::min(points.size(), i + kTrendPlotsPerRow); ++k) {
                const int column = static_cast<int>(k - i);
                page.Place(TrendItemType::Plot, c, points[k], column * (plotWidth + gap), plotWidth,
                           plotHeight);
            }
            page.Advance(plotHeight + gap);
        }
    }
    if (additions.nSignatureLines > 0) {
        if (!page.Fits(line * (1 + 2 * additions.nSignatureLines)))
            page.NewPage();
        page.Advance(line);
        for (int i = 0; i < additions.nSignatureLines; ++i) {
            page.Advance(line);
            page.Place(TrendItemType::Signature, 0, static_cast<std::size_t>(i), 0, metrics.nWidth,
                       line);
            page.Advance(line);
        }
    }
    return items;
}

int TrendPageCount(const std::vector<TrendPageItem>& items) {
    return items.empty() ? 0 : items.back().nPage;
}

std::vector<int> TrendTableColumnEdges(std::size_t nRounds, int width) {
    // In tenths of a round's column: the point's name takes two columns, each change one and a
    // half, the flag one.
    std::vector<int> tenths{20};
    tenths.insert(tenths.end(), nRounds, 10);
    tenths.insert(tenths.end(), {15, 15, 15, 10});
    int total = 0;
    for (int t : tenths)
        total += t;
    std::vector<int> edges{0};
    int sum = 0;
    for (int t : tenths) {
        sum += t;
        edges.push_back(static_cast<int>(static_cast<long long>(width) * sum / total));
    }
    return edges;
}

std::vector<std::string> TrendTableHeads(const TrendSeries& series) {
    std::vector<std::string> heads{"测点"};
    for (const TrendRound& round : series.rounds) {
        // The year over the month and day, so a narrow column holds the date.
        const std::size_t dash = round.strDate.find('-');
        heads.push_back(dash == std::string::npos ? round.strDate
                                                  : round.strDate.substr(0, dash) + "\n" +
                                                        round.strDate.substr(dash + 1));
    }
    for (const char* head : {"较首轮\n(mm)", "较首轮\n(%)", "速率\n(mm/30天)", "增长"})
        heads.emplace_back(head);
    return heads;
}

std::vector<std::string> TrendTableTexts(const TrendSeries& series, const TrendPoint& point) {
    std::vector<std::string> texts{point.strPoint};
    for (std::size_t r = 0; r < series.rounds.size(); ++r)
        texts.push_back(point.values[r] ? TrendWidthText(point.values[r]->dWidth) : "—");
    texts.push_back(ChangeText(point.dChangeFromFirst));
    texts.push_back(PercentText(point.dPercentFromFirst));
    texts.push_back(RateText(point.dRate));
    texts.emplace_back(point.bGrown ? "是" : "");
    return texts;
}

TrendPlotRange ComponentPlotRange(const TrendSeries& series, const TrendComponent& component) {
    std::optional<TrendPlotRange> range;
    for (const std::size_t p : component.points) {
        const TrendPlotRange own = PlotRange(series, series.points[p]);
        if (!range) {
            range = own;
            continue;
        }
        range->dFirstDay = std::min(range->dFirstDay, own.dFirstDay);
        range->dLastDay = std::max(range->dLastDay, own.dLastDay);
        range->dLowWidth = std::min(range->dLowWidth, own.dLowWidth);
        range->dHighWidth = std::max(range->dHighWidth, own.dHighWidth);
    }
    return range.value_or(TrendPlotRange{});
}

bool IsFlatTrendPoint(const TrendPoint& point) {
    std::optional<double> first;
    int measured = 0;
    for (const auto& value : point.values) {
        if (!value)
            continue;
        if (first && value->dWidth != *first)
            return false;
        first = value->dWidth;
        ++measured;
    }
    return measured >= 2;
}

std::string TrendGrowthSummary(const TrendSeries& series) {
    int grown = 0;
    const TrendPoint* largest = nullptr;
    for (const TrendPoint& point : series.points) {
        if (!point.bGrown)
            continue;
        ++grown;
        if (!largest || *point.dChangeFromFirst > *largest->dChangeFromFirst)
            largest = &point;
    }
    if (!largest)
        return "没有测点增长";
    return std::to_string(grown) + " 个测点增长，最大增长 " +
           ChangeText(largest->dChangeFromFirst) + " mm (" + largest->strComponent + " " +
           largest->strPoint + ")";
}

std::string FlatPointsNote(const TrendSeries& series, const TrendComponent& component) {
    std::string names;
    for (const std::size_t p : component.points) {
        if (IsFlatTrendPoint(series.points[p]))
            names += (names.empty() ? "" : "、") + series.points[p].strPoint;
    }
    return names.empty() ? std::string() : "缝宽无变化，未绘图：" + names;
}

TrendPlotRange PlotRange(const TrendSeries& series, const TrendPoint& point) {
    TrendPlotRange range;
    range.dFirstDay = DayNumber(series.rounds.front().strDateTime).value_or(0.0);
    range.dLastDay = DayNumber(series.rounds.back().strDateTime).value_or(0.0);
    std::optional<double> first;
    double low = 0;
    double high = 0;
    for (std::size_t r = 0; r < point.values.size(); ++r) {
        if (!point.values[r])
            continue;
        const double width = point.values[r]->dWidth;
        const double day = ValueDay(series, point, r);
        range.dFirstDay = std::min(range.dFirstDay, day);
        range.dLastDay = std::max(range.dLastDay, day);
        if (!first) {
            first = width;
            low = high = width;
        }
        low = std::min(low, width);
        high = std::max(high, width);
    }
    if (first)
        high = std::max(high, *first + series.dThreshold);
    const double pad = std::max(0.02, (high - low) * 0.15);
    range.dLowWidth = std::max(0.0, low - pad);
    range.dHighWidth = high + pad;
    const double dayPad = std::max(1.0, (range.dLastDay - range.dFirstDay) * 0.05);
    range.dFirstDay -= dayPad;
    range.dLastDay += dayPad;
    return range;
}

} // namespace kerfan
