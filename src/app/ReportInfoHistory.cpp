#include "ReportInfoHistory.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

const QString kHistorySection = u"Report Particulars"_s;
constexpr qsizetype kRemembered = 10;

} // namespace

ReportInfoHistory LoadReportInfoHistory() {
    QSettings settings;
    settings.beginGroup(kHistorySection);
    ReportInfoHistory history;
    for (const kerfan::ParticularField& field : kerfan::kParticularFields)
        history[field.key] = settings.value(QString::fromLatin1(field.key)).toStringList();
    return history;
}

void RememberReportInfo(const kerfan::ReportParticulars& particulars) {
    QSettings settings;
    settings.beginGroup(kHistorySection);
    for (const kerfan::ParticularField& field : kerfan::kParticularFields) {
        const QString value = QString::fromStdString(particulars.*field.member);
        if (value.isEmpty())
            continue;
        const QString key = QString::fromLatin1(field.key);
        QStringList entries = settings.value(key).toStringList();
        entries.removeAll(value);
        entries.prepend(value);
        settings.setValue(key, entries.mid(0, kRemembered));
    }
}
