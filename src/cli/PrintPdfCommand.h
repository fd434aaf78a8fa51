#pragma once

namespace CLI {
class App;
}

namespace kerfan::cli {

// `print-pdf --report width|depth [--check ITEM]... OUT FILE...`: the printed report as a PDF.
void AddPrintPdfCommand(CLI::App& app, int& exitStatus);

} // namespace kerfan::cli
