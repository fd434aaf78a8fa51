#pragma once

namespace kerfan {

// A component's test type as its file stores it; any value other than the first two reads as
// "无测宽".
enum TestType : int { TEST_MONITORING = 0, TEST_INSPECTION = 1, TEST_NO_WIDTH = 2 };

} // namespace kerfan
