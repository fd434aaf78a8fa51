#include "output/ReportFontFamily.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kerfan {
namespace {

TEST(ReportFontFamilyTest, TheFirstInstalledFaceOfTheListIsChosen) {
    struct Case {
        QStringList installed;
        QString chosen;
    };
    const Case cases[] = {
        // The list's order counts, not the system's.
        {{u"DejaVu Sans"_s, u"WenQuanYi Micro Hei"_s, u"WenQuanYi Micro Hei Mono"_s},
         u"WenQuanYi Micro Hei Mono"_s},
        // Family names are matched without regard to case, as the font database does.
        {{u"Noto Sans CJK SC"_s, u"noto sans mono cjk sc"_s}, u"Noto Sans Mono CJK SC"_s},
        {{u"SimSun"_s}, u"SimSun"_s},
        // Faces without Chinese glyphs, or none at all: nothing to print with.
        {{u"DejaVu Sans"_s, u"Liberation Mono"_s}, QString()},
        {{}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstInstalledFamily(c.installed), c.chosen)
            << c.installed.join(u',').toStdString();
}

} // namespace
} // namespace kerfan
