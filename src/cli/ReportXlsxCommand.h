#pragma once

namespace CLI {
class App;
}

namespace kerfan::cli {

// `report-xlsx [--check ITEM]... OUT FILE...`: the width report of the checked items as a workbook.
void AddReportXlsxCommand(CLI::App& app, int& exitStatus);

} // namespace kerfan::cli
