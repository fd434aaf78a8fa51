#include "ReportBuilder.h"

#include <algorithm>
#include <cstdlib>

namespace kerfan {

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

ReportBuilder::ReportBuilder(int nColumns, const WidthLimits* marking) : m_nColumns(nColumns) {
    if (marking)
        m_layout.marking = *marking;
}

void ReportBuilder::Text(int nRow, char cFirst, char cLast, std::string text) {
    m_layout.cells.push_back({nRow, cFirst, cLast, std::move(text), std::nullopt, 0});
}

void ReportBuilder::Number(int nRow, char cColumn, std::string text, int nDecimals,
                           int nWidthClass) {
    const double shown = std::strtod(text.c_str(), nullptr);
    m_layout.cells.push_back(
        {nRow, cColumn, cColumn, std::move(text), shown, nDecimals, nWidthClass});
}

ReportLayout ReportBuilder::Finish() {
    // Titles spanning the whole block may run past it, as they do on paper; every other text
    // gets the room it needs, shared among the columns it spans.
    constexpr double kPadding = 2;
    constexpr double kMinimum = 8;
    m_layout.dColumnWidths.assign(static_cast<std::size_t>(m_nColumns), kMinimum);
    for (const ReportCell& cell : m_layout.cells) {
        const int span = cell.cLast - cell.cFirst + 1;
        if (span == m_nColumns)
            continue;
        const double share = (DisplayWidth(cell.strText) + kPadding) / span;
        for (char c = cell.cFirst; c <= cell.cLast; ++c) {
            double& width = m_layout.dColumnWidths[static_cast<std::size_t>(c - 'A')];
            width = std::max(width, share);
        }
    }
    return std::move(m_layout);
}

} // namespace kerfan
