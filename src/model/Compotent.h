#pragma once

#include "DeepConstPtr.h"
#include "ImageInfo.h"
#include "encoding/FileText.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kerfan {

inline constexpr double kDefaultScale = 54.656; // pixels per millimetre when a file stores none
inline constexpr const char* kNoTime = "0000-00-00 00:00:00";

// A component (structural member) and its points.
struct COMPOTENT {
    Utf8Text strName;
    int nTestType = 0;
    std::string strCreateTime = kNoTime;
    int nPointCount = 0;
    int nAuxValue = 0;
    std::vector<DeepConstPtr<IMAGEINFO>> arrPoints;
    float fScale = static_cast<float>(kDefaultScale);
    float fMaxWidth = 0.0F;
    float fMinWidth = 0.0F;
    float fAvgWidth = 0.0F;
    float fMaxDepth = 0.0F;
    float fMinDepth = 0.0F;
    float fAvgDepth = 0.0F;
    GbkText strRemark;
    // The file (UTF-8 path) this component was read from or last saved into; empty for one made
    // here. Saving asks before it replaces a file that is not this one.
    std::string strLoadedFrom;
};

using ComponentList = std::vector<DeepConstPtr<COMPOTENT>>;

// Whether an item of the list other than `except` has the name; names compare as bytes.
template <class Item>
bool IsNameTaken(const std::vector<DeepConstPtr<Item>>& items, const decltype(Item::strName)& name,
                 const Item* except = nullptr) {
    return std::any_of(items.begin(), items.end(), [&](const DeepConstPtr<Item>& item) {
        return item.get() != except && item->strName == name;
    });
}

// A copy that owns copies of the points; the copied points share their pictures. The copy comes
// from no file.
std::shared_ptr<COMPOTENT> CopyComponent(const COMPOTENT& source);
std::shared_ptr<IMAGEINFO> CopyPoint(const IMAGEINFO& source);

// "监测", "检测" or "无测宽" (UTF-8).
const char* TestTypeText(int testType);

// Width in millimetres at the component's scale. A float quotient, as every text that shows it
// expects: 9 px at 40 px/mm is 0.22499999, shown "0.22".
float WidthMillimetres(float widthPx, float scale);

} // namespace kerfan
