#pragma once

#include "dat/DatFormat.h"
#include "model/ImageInfo.h"

#include <cstddef>
#include <string_view>

namespace kerfan {

// The in-place editor a data cell of the component information grid or the point table opens.
enum class CellEditor {
    None, // the cell is not edited
    Text,
    TestType, // a drop-down of the three test types that also takes typed text
    Date,     // a date picker
    Time,     // a time picker
};

// How many bytes a table's text may take in the file's field. Component names are UTF-8, the
// other texts GBK; a date or a time counts together with the other part of its date-time text.
inline constexpr std::size_t kComponentNameBytes = dat::kMaxNameBytes;
inline constexpr std::size_t kRemarkBytes = dat::kMaxRemarkBytes;
inline constexpr std::size_t kPointNameBytes = dat::kMaxNameBytes;
inline constexpr std::size_t kWidthTimeBytes = dat::kMaxNameBytes;
inline constexpr std::size_t kDepthTimeBytes = kDepthBlockTimeSize - 1;
// A creation time is derived on load, never written.
inline constexpr std::size_t kUnlimitedBytes = static_cast<std::size_t>(-1);

// How a data cell is edited and what its text must fit.
struct CellEdit {
    CellEditor editor = CellEditor::None;
    std::size_t nMaxBytes = 0;
    bool bUtf8 = false; // the field holds UTF-8 rather than GBK
};

// The test type a text of the drop-down stands for: "监测" 0, "检测" 1, any other text 2.
int TestTypeFromText(std::string_view utf8);

} // namespace kerfan
