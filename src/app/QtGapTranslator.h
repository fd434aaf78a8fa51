#pragma once

#include <QTranslator>

// Chinese for the few texts of Qt's own dialogs that Qt's Chinese translation lacks (the type
// column of the open dialog says "Folder" without it). Installed after Qt's translation, so it
// is asked first and passes on everything else.
class CQtGapTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
};
