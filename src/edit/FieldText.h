#pragma once

#include "CellRules.h"
#include "EditRefusal.h"
#include "encoding/FileText.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kerfan {

// Caption of the messages that refuse a cell edit.
inline constexpr const char* kCellEditCaption = "裂缝测量";

// The GBK text that a typed text (UTF-8) is stored as: NotGbk when it holds a character GBK
// cannot, TooLong when it takes more than maxBytes. gbk is set only when the text fits.
EditRefusal ToGbkField(std::string_view utf8, std::size_t maxBytes, GbkText& gbk);

// The message (UTF-8) that tells why an edit of the column headed `heading` was refused; its
// text had to fit `edit`.
std::string RefusalMessage(EditRefusal refusal, std::string_view heading, const CellEdit& edit);

} // namespace kerfan
