#include "XlsxWriter.h"

#include "ReportLayout.h"

#include "fs/AtomicFile.h"
#include "fs/FilePath.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdint>

namespace kerfan {

namespace {

class Workbook {
public:
    explicit Workbook(const std::string& path) : m_workbook(workbook_new(path.c_str())) {}
    ~Workbook() {
        // Closing is also what writes the file; a workbook dropped on an error is still freed.
        if (m_workbook)
            workbook_close(m_workbook);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* Get() const { return m_workbook; }
    lxw_error Close() {
        const lxw_error result = workbook_close(m_workbook);
        m_workbook = nullptr;
        return result;
    }

private:
    lxw_workbook* m_workbook;
};

lxw_row_t Row(const ReportCell& cell) {
    return static_cast<lxw_row_t>(cell.nRow - 1);
}

lxw_col_t Column(char letter) {
    return static_cast<lxw_col_t>(letter - 'A');
}

// How the cells look: each block boxed in thin lines, its column titles bold and centred, the
// values under them centred alike, texts and numbers.
struct CellFormats {
    explicit CellFormats(lxw_workbook* workbook)
        : title(Bordered(workbook)), columnTitle(Bordered(workbook)), value(Bordered(workbook)),
          twoDecimals(Bordered(workbook)) {
        format_set_align(title, LXW_ALIGN_LEFT);
        format_set_bold(columnTitle);
        for (lxw_format* centred : {columnTitle, value, twoDecimals})
            format_set_align(centred, LXW_ALIGN_CENTER);
        format_set_num_format(twoDecimals, "0.00");
    }

    lxw_format* For(const ReportLayout& layout, const ReportCell& cell) const {
        for (const ReportBlock& block : layout.blocks) {
            if (cell.nRow < block.nFirstRow || cell.nRow > block.nLastRow)
                continue;
            if (cell.nRow < block.nColumnTitleRow)
                return title;
            if (cell.nRow == block.nColumnTitleRow)
                return columnTitle;
            break;
        }
        return cell.nDecimals == 2 ? twoDecimals : value;
    }

    lxw_format* title;
    lxw_format* columnTitle;
    lxw_format* value;
    lxw_format* twoDecimals;

private:
    static lxw_format* Bordered(lxw_workbook* workbook) {
        lxw_format* format = workbook_add_format(workbook);
        format_set_border(format, LXW_BORDER_THIN);
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        return format;
    }
};

lxw_error WriteCell(lxw_worksheet* sheet, const ReportCell& cell, lxw_format* format) {
    if (cell.cFirst != cell.cLast)
        return worksheet_merge_range(sheet, Row(cell), Column(cell.cFirst), Row(cell),
                                     Column(cell.cLast), cell.strText.c_str(), format);
    if (cell.dNumber)
        return worksheet_write_number(sheet, Row(cell), Column(cell.cFirst), *cell.dNumber, format);
    return worksheet_write_string(sheet, Row(cell), Column(cell.cFirst), cell.strText.c_str(),
                                  format);
}

// On A4 portrait, as wide as one page, the column titles on every page.
void SetUpPrinting(lxw_worksheet* sheet, const ReportLayout& layout) {
    constexpr std::uint8_t kA4 = 9;
    worksheet_set_paper(sheet, kA4);
    worksheet_set_portrait(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    if (!layout.blocks.empty()) {
        const auto row = static_cast<lxw_row_t>(layout.blocks.front().nColumnTitleRow - 1);
        worksheet_repeat_rows(sheet, row, row);
    }
}

// The library keeps the system's error when its file operations fail; that one tells the user
// most ("no space left"), its own words only when there is none.
FileReason Reason(lxw_error error, int systemError) {
    if (systemError != 0 &&
        (error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE ||
         error == LXW_ERROR_ZIP_FILE_OPERATION || error == LXW_ERROR_ZIP_FILE_ADD ||
         error == LXW_ERROR_ZIP_CLOSE))
        return FileReason::System(systemError);
    return FileReason::Writer(lxw_strerror(error));
}

} // namespace

bool WriteReportWorkbook(const ReportLayout& layout, const std::string& utf8Path,
                         FileReason& error) {
    AtomicFile file(PathFromUtf8(utf8Path));
    if (!file.IsOpen()) {
        error = file.Error();
        return false;
    }
    Workbook workbook(PathToUtf8(file.TemporaryPath()));
    if (!workbook.Get()) {
        error = FileReason::Writer("the workbook cannot be created");
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.Get(), nullptr);
    const CellFormats formats(workbook.Get());
    SetUpPrinting(sheet, layout);
    for (std::size_t c = 0; c < layout.dColumnWidths.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        worksheet_set_column(sheet, column, column, layout.dColumnWidths[c], nullptr);
    }
    for (const ReportCell& cell : layout.cells) {
        if (const lxw_error result = WriteCell(sheet, cell, formats.For(layout, cell));
            result != LXW_NO_ERROR) {
            error = Reason(result, 0);
            return false;
        }
    }
    errno = 0;
    if (const lxw_error result = workbook.Close(); result != LXW_NO_ERROR) {
        error = Reason(result, errno);
        return false;
    }
    if (!file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}

} // namespace kerfan
