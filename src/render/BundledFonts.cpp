#include "BundledFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace kerfan {

void AddBundledFonts() {
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    const QStringList fonts = folder.entryList(
        {QStringLiteral("*.ttc"), QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString& font : fonts)
        QFontDatabase::addApplicationFont(folder.filePath(font));
}

} // namespace kerfan
