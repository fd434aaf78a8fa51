#include "XlsxWriter.h"

#include "ReportLayout.h"

#include "model/AtomicFile.h"
#include "model/FilePath.h"

#include <xlsxwriter.h>

#include <cerrno>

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

lxw_error WriteCell(lxw_worksheet* sheet, const ReportCell& cell, lxw_format* twoDecimals) {
    if (cell.cFirst != cell.cLast)
        return worksheet_merge_range(sheet, Row(cell), Column(cell.cFirst), Row(cell),
                                     Column(cell.cLast), cell.strText.c_str(), nullptr);
    if (cell.dNumber)
        return worksheet_write_number(sheet, Row(cell), Column(cell.cFirst), *cell.dNumber,
                                      cell.nDecimals == 2 ? twoDecimals : nullptr);
    return worksheet_write_string(sheet, Row(cell), Column(cell.cFirst), cell.strText.c_str(),
                                  nullptr);
}

// The library keeps the system's error when its file operations fail; that one tells the user
// most ("no space left"), its own words only when there is none.
FileReason Reason(lxw_error error, int systemError) {
    if (systemError != 0 && (error == LXW_ERROR_CREATING_XLSX_FILE ||
                             error == LXW_ERROR_CREATING_TMPFILE ||
                             error == LXW_ERROR_ZIP_FILE_OPERATION ||
                             error == LXW_ERROR_ZIP_FILE_ADD || error == LXW_ERROR_ZIP_CLOSE))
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
    lxw_format* twoDecimals = workbook_add_format(workbook.Get());
    format_set_num_format(twoDecimals, "0.00");
    for (int c = 0; c < kReportColumnCount; ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        worksheet_set_column(sheet, column, column,
                             layout.dColumnWidths[static_cast<std::size_t>(c)], nullptr);
    }
    for (const ReportCell& cell : layout.cells) {
        if (const lxw_error result = WriteCell(sheet, cell, twoDecimals); result != LXW_NO_ERROR) {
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
