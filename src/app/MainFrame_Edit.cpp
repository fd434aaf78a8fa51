// The Edit menu: the document does the edits; the frame tells the user when a paste cannot go
// where it was asked to.
#include "MainFrame.h"

#include "Prompter.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

void CMainFrame::OnEditPaste(kerfan::CKerfanDoc::PastePlace place) {
    if (m_doc.Paste(place) == kerfan::CKerfanDoc::PasteResult::WrongLevel)
        m_prompter.ShowMessage(this, u"请选择相同级别！"_s, QCoreApplication::applicationName());
}
