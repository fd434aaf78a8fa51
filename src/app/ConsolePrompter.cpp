/*
 * Answers each prompt at once, without a window: messages become a line on stderr, and file
 * choices and questions are declined.
 */
#include "ConsolePrompter.h"

#include <cstdio>

void CConsolePrompter::ShowMessage(QWidget* /*owner*/, const QString& text,
                                   const QString& caption) {
    std::fprintf(stderr, "kerfan: %s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
}

bool CConsolePrompter::ChooseOpenFiles(QWidget* /*owner*/, const QString& /*strFolder*/,
                                       QStringList* /*paths*/, bool* /*bAppend*/) {
    // The outputs stay untouched, so a caller must test the result before reading them.
    return false;
}

bool CConsolePrompter::ChooseRoundFiles(QWidget* /*owner*/, const QString& /*strFolder*/,
                                        QStringList* /*paths*/) {
    return false;
}

void CConsolePrompter::ShowError(QWidget* owner, const QString& text, const QString& caption) {
    ShowMessage(owner, text, caption);
}

CPrompter::Answer CConsolePrompter::Ask(QWidget* /*owner*/, const QString& /*text*/,
                                        const QString& /*caption*/, bool bCancel,
                                        Answer /*defaultAnswer*/) {
    // The caller's default answer is ignored: it could be a Yes that nobody gave. Where Cancel is
    // not offered, No is the remaining refusal.
    return bCancel ? Answer::Cancel : Answer::No;
}

bool CConsolePrompter::ChooseSaveFile(QWidget* /*owner*/, const QString& /*filter*/,
                                      const QString& /*strFolder*/, QString* /*path*/) {
    return false;
}
