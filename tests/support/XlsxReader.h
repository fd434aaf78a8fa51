#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The first sheet of a written workbook as a spreadsheet program reads it, unzipped with the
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

} // namespace kerfan::test
