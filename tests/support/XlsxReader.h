#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The sheets of a written workbook as a spreadsheet program reads them, unzipped with the
// system's unzip.
namespace kerfan::test {

struct SheetCell {
    std::string text; // a string cell's text, or a number cell's stored value
    bool bNumber = false;
    std::string numberFormat; // a number cell's format code; empty for General
    bool bStyled = false;     // it has a format of its own (borders, alignment)
};

struct Sheet {
    std::map<std::string, SheetCell> cells; // by reference, "A1"
    std::vector<std::string> merges;        // "A1:F1", in the file's order
    std::vector<double> columnWidths;       // as set, from column A on
};

// Empty when the workbook cannot be read.
std::optional<Sheet> ReadFirstSheet(const std::filesystem::path& workbook);
// Sheet `number` from 1, as the workbook orders them.
std::optional<Sheet> ReadSheet(const std::filesystem::path& workbook, int number);
// A part of the workbook as stored ("xl/workbook.xml", "docProps/core.xml"); empty when absent.
std::optional<std::string> WorkbookPart(const std::filesystem::path& workbook,
                                        const std::string& member);

} // namespace kerfan::test
