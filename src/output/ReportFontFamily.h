#pragma once

#include <QString>
#include <QStringList>

namespace kerfan {

// The faces a report may be printed in, best first: each has the Chinese glyphs, and the
// monospaced ones come before their proportional twins. The first is the one the package
// installs and the reports embed.
const QStringList& ReportFontFamilies();

// The first of ReportFontFamilies() among `installed`; empty when none is.
QString FirstInstalledFamily(const QStringList& installed);

// The face the reports are printed in on this system; empty when none of them is installed,
// as a report in any other face would show boxes for its Chinese characters.
QString ReportFontFamily();

} // namespace kerfan
