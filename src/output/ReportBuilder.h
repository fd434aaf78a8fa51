#pragma once

#include "ReportLayout.h"

#include <string>

namespace kerfan {

// Columns a text takes in a sheet or on paper: East Asian characters take two.
double DisplayWidth(const std::string& utf8);

// Fills a workbook's layout cell by cell and sizes its columns to what they show.
class ReportBuilder {
public:
    // nColumns from 'A'; a report with `marking` judges its widths by those limits.
    explicit ReportBuilder(int nColumns, const WidthLimits* marking = nullptr);

    const std::optional<WidthLimits>& Marking() const { return m_layout.marking; }
    char LastColumn() const { return static_cast<char>('A' + m_nColumns - 1); }

    void Text(int nRow, char cFirst, char cLast, std::string text);
    // The number is read back from the text, so it is exactly what the cell shows.
    void Number(int nRow, char cColumn, std::string text, int nDecimals,
                int nWidthClass = kNoWidthClass);
    void Block(const ReportBlock& block) { m_layout.blocks.push_back(block); }

    ReportLayout Finish();

private:
    int m_nColumns;
    ReportLayout m_layout;
};

} // namespace kerfan
