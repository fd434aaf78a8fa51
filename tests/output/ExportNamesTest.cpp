/*
 * Checks the bitmap names built from component name, point name and attempt number: path
 * separators, characters such as colon or quote, and control characters turn into one underscore
 * apiece, while dots stay.
 */
#include "output/ExportNames.h"

#include "encoding/TextCodec.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

TEST(ExportNamesTest, NamesAndCounters) {
    struct Case {
        const char* component;
        const char* point;
        // Attempt 0 gives the bare name; from 1 on the bracketed counter is one less, so 501 gives
        // [500].
        int attempt;
        const char* expected;
    };
    const Case cases[] = {
        {"梁1", "3", 0, "构件[梁1]测点[3].bmp"},
        {"梁1", "3", 1, "构件[梁1]测点[3][0].bmp"},
        {"梁1", "3", 500, "构件[梁1]测点[3][499].bmp"},
        {"梁1", "3", 501, "构件[梁1]测点[3][500].bmp"},
        {"../x", "a/b\\c", 0, "构件[.._x]测点[a_b_c].bmp"},
        {"a:b*c?d\"e", "<f>|g", 0, "构件[a_b_c_d_e]测点[_f__g].bmp"},
        {"tab\there\n", "del\x7f", 0, "构件[tab_here_]测点[del_].bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ExportFileName(Utf8Text::FromUtf8(c.component), GbkText::FromUtf8(c.point), c.attempt),
            c.expected)
            << c.component << " / " << c.point << " / " << c.attempt;
}

} // namespace
} // namespace kerfan
