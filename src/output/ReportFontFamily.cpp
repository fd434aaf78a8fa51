#include "ReportFontFamily.h"

#include <QFontDatabase>

namespace kerfan {

const QStringList& ReportFontFamilies() {
    static const QStringList families{
        QStringLiteral("WenQuanYi Micro Hei Mono"),
        QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Noto Sans Mono CJK SC"),
        QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("NSimSun"),
        QStringLiteral("SimSun"),
    };
    return families;
}

QString FirstInstalledFamily(const QStringList& installed) {
    for (const QString& family : ReportFontFamilies()) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return {};
}

QString ReportFontFamily() {
    return FirstInstalledFamily(QFontDatabase::families());
}

} // namespace kerfan
