#include "QtGapTranslator.h"

#include <cstring>

namespace {

struct Gap {
    const char* context;
    const char* source;
    const char16_t* text;
};

constexpr Gap kGaps[] = {
    {"QAbstractFileIconProvider", "Folder", u"文件夹"},
    {"QAbstractFileIconProvider", "File Folder", u"文件夹"},
    {"QAbstractFileIconProvider", "Drive", u"驱动器"},
    {"QAbstractFileIconProvider", "Shortcut", u"快捷方式"},
    {"QAbstractFileIconProvider", "Unknown", u"未知"},
};

} // namespace

QString CQtGapTranslator::translate(const char* context, const char* sourceText,
                                    const char* /*disambiguation*/, int /*n*/) const {
    for (const Gap& gap : kGaps) {
        if (std::strcmp(context, gap.context) == 0 && std::strcmp(sourceText, gap.source) == 0)
            return QString::fromUtf16(gap.text);
    }
    return {};
}
