#pragma once

namespace CLI {
class App;
}

namespace kerfan::cli {

// trend-xlsx OUT FILE... and trend-pdf OUT FILE...: the trend table as a workbook and the printed
// trend report as a PDF.
void AddTrendXlsxCommand(CLI::App& app, int& exitStatus);
void AddTrendPdfCommand(CLI::App& app, int& exitStatus);

} // namespace kerfan::cli
