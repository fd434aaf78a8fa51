// The flag on points whose marks disagree with the crack read from their picture.
#include "ClassView.h"

#include "ViewTree.h"
#include "document/KerfanDoc.h"
#include "render/ReadingColours.h"

#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The background only, set only when it changes, as the beyond-limit foreground is.
void SetDisagreeingMark(QTreeWidgetItem* item, bool bDisagrees, const QString& why) {
    const QVariant now = item->data(0, Qt::BackgroundRole);
    const QBrush wanted = bDisagrees ? QBrush(QColor(kerfan::kDisagreeingTint)) : QBrush();
    if (now.isValid() ? now.value<QBrush>() == wanted : !bDisagrees)
        return;
    item->setBackground(0, wanted);
    item->setToolTip(0, why);
}

} // namespace

void CClassView::MarkDisagreeing(int nComp) {
    QTreeWidgetItem* compItem = FindItem(nComp, -1);
    if (!compItem)
        return;
    const QSignalBlocker blocker(m_wndTree);
    bool bAny = false;
    const int count = std::min(compItem->childCount(), m_doc.PointCount(nComp));
    for (int j = 0; j < count; ++j) {
        const bool bDisagrees = m_doc.Verdict(nComp, j) == kerfan::ReadingVerdict::Disagrees;
        const QString why =
            bDisagrees ? u"判读：卡标与图片不符（%1）"_s.arg(QString::fromUtf8(
                             kerfan::MarkDisagreementText(m_doc.Reading(nComp, j)->check.kind)))
                       : QString();
        SetDisagreeingMark(compItem->child(j), bDisagrees, why);
        bAny = bAny || bDisagrees;
    }
    SetDisagreeingMark(compItem, bAny, bAny ? u"判读：有测点与图片不符"_s : QString());
}

void CClassView::MarkAllDisagreeing() {
    for (int nComp = 0; nComp < m_doc.ComponentCount(); ++nComp)
        MarkDisagreeing(nComp);
}
