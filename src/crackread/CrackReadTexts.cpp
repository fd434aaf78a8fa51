#include "CrackReading.h"

namespace kerfan {

const char* CrackReadFailureText(CrackReadFailure failure) {
    switch (failure) {
    case CrackReadFailure::None:
        return "";
    case CrackReadFailure::NoPicture:
        return "没有图片";
    case CrackReadFailure::NoCrack:
        return "没有找到裂缝";
    case CrackReadFailure::LowContrast:
        return "对比度太低";
    case CrackReadFailure::UnclearDirection:
        return "裂缝方向不明";
    case CrackReadFailure::EdgesNotFound:
        return "找不到裂缝边缘";
    }
    return "";
}

const char* MarkDisagreementText(MarkDisagreement kind) {
    switch (kind) {
    case MarkDisagreement::None:
        return "";
    case MarkDisagreement::MarkOffEdge:
        return "卡标偏离裂缝边缘";
    case MarkDisagreement::BothOnOneSide:
        return "两个卡标在裂缝同一侧";
    case MarkDisagreement::NotAcross:
        return "卡标没有横跨裂缝";
    case MarkDisagreement::WidthDiffers:
        return "缝宽与判读不符";
    }
    return "";
}

} // namespace kerfan
