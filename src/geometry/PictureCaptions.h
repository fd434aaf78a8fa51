#pragma once

#include "encoding/FileText.h"

#include <string>
#include <string_view>

// The texts written over a point's picture, as UTF-8. Times come as the file's GBK bytes.
namespace kerfan {

// "缝宽:0.25mm"; "缝宽:—" for a width that is no number (marks beyond what can be drawn, a
// damaged stored width).
std::string WidthCaption(double widthMillimetres);
// "测点号:" and the name
std::string NameCaption(const GbkText& name);
// "测试时间:" and the time
std::string TimeCaption(std::string_view gbkTime);

} // namespace kerfan
