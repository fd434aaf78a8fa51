#include "CellRules.h"

#include "model/Compotent.h"
#include "model/TestType.h"

namespace kerfan {

int TestTypeFromText(std::string_view utf8) {
    for (const TestType type : {TEST_MONITORING, TEST_INSPECTION}) {
        if (utf8 == TestTypeText(type))
            return type;
    }
    return TEST_NO_WIDTH;
}

} // namespace kerfan
