#pragma once

#include "ReportParticulars.h"

#include "model/CheckedItems.h"
#include "model/Compotent.h"
#include "model/WidthLimits.h"

#include <optional>
#include <string>
#include <vector>

namespace kerfan {

// One cell of the spreadsheet report, or one merged range of a row.
struct ReportCell {
    int nRow = 1;        // the sheet's row number, from 1
    char cFirst = 'A';   // first column: 'A', 'B'… on past 'Z' as the character code goes on
    char cLast = 'A';    // last column; a range wider than one column is merged
    std::string strText; // UTF-8, what the cell shows
    // Cells a user computes with hold the shown value as a number, with nDecimals decimals.
    std::optional<double> dNumber;
    int nDecimals = 0;
    int nWidthClass = kNoWidthClass; // a width judged by the report's limits

    friend bool operator==(const ReportCell&, const ReportCell&) = default;
};

// The width report's columns, 'A' to 'F'; a report marking widths adds 'G'.
inline constexpr int kReportColumnCount = 6;

// The rows of one component's block: its title rows, the column titles, its point rows.
struct ReportBlock {
    int nFirstRow = 1;
    int nColumnTitleRow = 6;
    int nLastRow = 6;

    friend bool operator==(const ReportBlock&, const ReportBlock&) = default;
};

struct ReportLayout {
    std::vector<ReportCell> cells; // row by row, left to right
    std::vector<ReportBlock> blocks;
    // Per column from 'A', in characters of the sheet's default font, wide enough for what each
    // column shows.
    std::vector<double> dColumnWidths;
    std::optional<WidthLimits> marking; // the limits its width classes are of
    std::string strSheetName;           // empty: the writer's default
    int nTitleRows = 0;                 // rows above the blocks that title the sheet, unboxed
    bool bPageNumbers = false;          // a header and a footer with the page number
};

// A workbook of several sheets and its document properties (empty ones are not written).
struct ReportWorkbook {
    std::vector<ReportLayout> sheets;
    std::string strTitle;
    std::string strAuthor;
    std::string strCompany;
};

// The width report of the checked items (a list with component entries): per component a block
// of six title rows and one row per checked point, blocks separated by one empty row. With
// `marking`, each block has one title row more, counting the widths beyond the last limit, and a
// column 'G' marks each of them; the width cells carry their classes.
ReportLayout LayOutReport(const ComponentList& components, const std::vector<CheckItemInfo>& items,
                          const WidthLimits* marking = nullptr);

// The width report as a workbook. Without particulars (or with none set) its one sheet is
// LayOutReport's. With them the sheet "缝宽" opens with a title row (the project and the report
// number) and a blank row above the same blocks, the sheet "汇总" follows (the title block, the
// summary of the components and their total), both number their pages, and the workbook's
// properties name the report, its author and the organisation.
ReportWorkbook LayOutReportWorkbook(const ComponentList& components,
                                    const std::vector<CheckItemInfo>& items,
                                    const WidthLimits* marking = nullptr,
                                    const ReportParticulars* particulars = nullptr);

} // namespace kerfan
