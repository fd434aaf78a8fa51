#include "RecentFileList.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

const QString kRecentSection = u"Recent File List"_s;

QString EntryKey(int nIndex) {
    return u"File%1"_s.arg(nIndex + 1);
}

} // namespace

CRecentFileList::CRecentFileList(int nSize, QObject* parent) : QObject(parent), m_nSize(nSize) {}

void CRecentFileList::Load() {
    QSettings settings;
    settings.beginGroup(kRecentSection);
    m_files.clear();
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = settings.value(EntryKey(i)).toString();
        if (!path.isEmpty())
            m_files.append(path);
    }
    emit changed();
}

void CRecentFileList::Add(const QString& path) {
    if (path.isEmpty())
        return;
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
    Save();
    emit changed();
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= m_files.size())
        return;
    m_files.removeAt(nIndex);
    Save();
    emit changed();
}

void CRecentFileList::Save() const {
    QSettings settings;
    settings.beginGroup(kRecentSection);
    for (int i = 0; i < m_nSize; ++i) {
        if (i < m_files.size())
            settings.setValue(EntryKey(i), m_files[i]);
        else
            settings.remove(EntryKey(i));
    }
}
