// Saving: the save and save-as commands and the questions asked before unsaved edits go away.
#include "MainFrame.h"

#include "Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace {

const QString kQuestionCaption = u"提示"_s;

QString NativeSavePath(const std::string& utf8Path) {
    return QDir::toNativeSeparators(QString::fromStdString(utf8Path));
}

QString ComponentNames(const kerfan::CKerfanDoc& doc, const std::vector<int>& indices) {
    QStringList names;
    for (const int nComp : indices)
        names.append(u"“"_s + QString::fromStdString(doc.Component(nComp)->strName) + u"”"_s);
    return u"构件"_s + names.join(u"、"_s);
}

// One line per file that was not written, or per name that kept everything from being written.
QString FailureText(const kerfan::CKerfanDoc& doc, const kerfan::WriteResult& result) {
    QStringList lines{u"保存失败，修改仍未保存："_s, QString()};
    for (const kerfan::WriteFailure& failure : result.failures) {
        switch (failure.kind) {
        case kerfan::WriteFailureKind::UnusableName:
            lines.append(ComponentNames(doc, failure.components) + u"：名称不能用作文件名"_s);
            break;
        case kerfan::WriteFailureKind::DuplicateName:
            lines.append(ComponentNames(doc, failure.components) +
                         u"：名称相同，会写入同一个文件"_s);
            break;
        case kerfan::WriteFailureKind::CannotWrite:
            lines.append(NativeSavePath(failure.path) + u"："_s +
                         QString::fromStdString(kerfan::ChineseText(failure.reason)));
            break;
        }
    }
    return lines.join(u'\n');
}

QString SaveQuestion(const std::string& utf8Path) {
    const QString title = QFileInfo(QString::fromStdString(utf8Path)).completeBaseName();
    return u"是否保存对:"_s + title + u"  的修改"_s;
}

// Whether anything would be lost without a save: the questions are asked only then.
bool HoldsUnsavedEdits(const kerfan::CKerfanDoc& doc) {
    return doc.ComponentCount() > 0 && doc.IsModified();
}

// Tells the user how the save ended: false after a failure.
bool ReportSave(CMainFrame& frame, CPrompter& prompter, const kerfan::WriteResult& result) {
    if (!result.Succeeded()) {
        // What an earlier save reported must not read as this one's outcome.
        frame.statusBar()->clearMessage();
        prompter.ShowError(&frame, FailureText(frame.Doc(), result),
                           QCoreApplication::applicationName());
        return false;
    }
    if (result.writtenPaths.empty())
        return true; // nothing loaded, nothing written
    const QString folder =
        QFileInfo(QString::fromStdString(result.writtenPaths.front())).absolutePath();
    frame.statusBar()->showMessage(u"已保存 %1 个文件到 %2"_s.arg(result.writtenPaths.size())
                                       .arg(QDir::toNativeSeparators(folder)));
    return true;
}

} // namespace

bool CMainFrame::OnFileSave() {
    // Everything was appended: there is no folder to save into but the one the user picks.
    if (m_doc.FilePath().empty())
        return OnFileSaveAs();
    if (!m_doc.IsModified()) {
        m_prompter.ShowMessage(this, u"没有可保存的内容！"_s, QCoreApplication::applicationName());
        return true;
    }
    return ReportSave(*this, m_prompter, m_doc.Save());
}

bool CMainFrame::OnFileSaveAs() {
    QString path;
    // The dialog starts where the current file lies, as the open dialog does.
    if (!m_prompter.ChooseSaveFile(this, u"dat文件(*.dat)"_s, CurrentFolder(), &path))
        return false;
    if (!path.endsWith(u".dat"_s, Qt::CaseInsensitive)) {
        path += u".dat"_s;
        // The dialog asked about the name it was given, not about this one.
        if (QFileInfo::exists(path) &&
            m_prompter.Ask(this, u"%1 已存在。\n要替换它吗？"_s.arg(QDir::toNativeSeparators(path)),
                           u"确认另存为"_s, false, CPrompter::Answer::No) != CPrompter::Answer::Yes)
            return false;
    }
    return ReportSave(*this, m_prompter, m_doc.SaveAs(path.toStdString()));
}

bool CMainFrame::QuerySaveBeforeReplace() {
    if (!HoldsUnsavedEdits(m_doc))
        return true;
    return AskToSave(SaveQuestion(m_doc.FilePath()));
}

bool CMainFrame::QuerySaveOnClose() {
    if (!HoldsUnsavedEdits(m_doc))
        return true;
    return AskToSave(m_doc.ComponentCount() == 1 ? SaveQuestion(m_doc.FilePath())
                                                 : u"是否保存对所有文件的修改"_s);
}

bool CMainFrame::AskToSave(const QString& question) {
    // No throws the edits away, so only a button says so: Escape and the close button cancel.
    switch (m_prompter.Ask(this, question, kQuestionCaption, true, CPrompter::Answer::Yes)) {
    case CPrompter::Answer::Yes:
        return OnFileSave();
    case CPrompter::Answer::No:
        return true;
    case CPrompter::Answer::Cancel:
        break;
    }
    return false;
}
