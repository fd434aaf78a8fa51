#include "DocNotifier.h"

#include "document/KerfanDoc.h"

CDocNotifier::CDocNotifier(kerfan::CKerfanDoc& doc, QObject* parent) : QObject(parent), m_doc(doc) {
    m_doc.AddListener(this);
}

CDocNotifier::~CDocNotifier() {
    m_doc.RemoveListener(this);
}

void CDocNotifier::OnDocChanged(const kerfan::DocChangeInfo& change) {
    emit docChanged(change);
}
