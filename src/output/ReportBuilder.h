#pragma once

#include "ReportLayout.h"

#include <string>

namespace kerfan {

// Fills a workbook's layout cell by cell and sizes its columns to what they show.
class ReportBuilder {
public:
    explicit ReportBuilder(int nColumns) : m_nColumns(nColumns) {}

    void Text(int nRow, char cFirst, char cLast, std::string text);
    // The number is read back from the text, so it is exactly what the cell shows.
    void Number(int nRow, char cColumn, double value, int nDecimals);
    void Block(const ReportBlock& block) { m_layout.blocks.push_back(block); }

    ReportLayout Finish();

private:
    int m_nColumns;
    ReportLayout m_layout;
};

} // namespace kerfan
