#pragma once

#include "document/DocListener.h"

#include <QObject>

namespace kerfan {
class CKerfanDoc;
}

// The document's change notification as a Qt signal, for the panes and the view. It registers
// itself with the document for its own lifetime.
class CDocNotifier : public QObject, public kerfan::CDocListener {
    Q_OBJECT

public:
    explicit CDocNotifier(kerfan::CKerfanDoc& doc, QObject* parent = nullptr);
    ~CDocNotifier() override;

    kerfan::CKerfanDoc& Doc() const { return m_doc; }

    void OnDocChanged(const kerfan::DocChangeInfo& change) override;

signals:
    void docChanged(const kerfan::DocChangeInfo& change);

private:
    kerfan::CKerfanDoc& m_doc;
};
