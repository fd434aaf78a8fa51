#pragma once

#include "model/ImageBuffer.h"

#include <algorithm>
#include <cstdint>

// Byte layout of a measurement file: component headers, each followed by its point records.
namespace kerfan::dat {

inline constexpr int kHeaderSize = 224;
inline constexpr int kHeaderName = 0;
inline constexpr int kHeaderNameSize = 100;
inline constexpr int kHeaderRemark = 100;
inline constexpr int kHeaderRemarkSize = 100;
inline constexpr int kHeaderScale = 200;
inline constexpr int kHeaderTestType = 208;
inline constexpr int kHeaderPointCount = 212;
inline constexpr int kHeaderAuxValue = 216;

inline constexpr int kRecordFieldsSize = 776;
inline constexpr int kRecordSerial = 0;
inline constexpr int kRecordName = 4;
inline constexpr int kRecordNameSize = 100;
inline constexpr int kRecordRemark = 104;
inline constexpr int kRecordRemarkSize = 104;
inline constexpr int kRecordMarksPresent = 208;
inline constexpr int kRecordX1 = 212;
inline constexpr int kRecordY1 = 232;
inline constexpr int kRecordX2 = 252;
inline constexpr int kRecordY2 = 272;
inline constexpr int kRecordMarkAngle = 336;
inline constexpr int kRecordDepthBlock = 368;
inline constexpr int kRecordWidthTime = 672;
inline constexpr int kRecordWidthTimeSize = 100;
inline constexpr int kRecordPictureLength = 772;
inline constexpr int kRecordPicture = 776;
inline constexpr int kRecordSize = kRecordFieldsSize + kPictureFieldSize;
static_assert(kHeaderSize == 224 && kRecordSize == 164616, "the gauge's record sizes");

// A picture's length as stored in its record, clamped to the field; a negative length means no
// picture.
inline int PictureLengthOf(std::int32_t stored) {
    return std::clamp(stored, 0, kPictureFieldSize);
}

// Texts are written with at most this many bytes before their NUL.
inline constexpr int kMaxNameBytes = 99;
inline constexpr int kMaxRemarkBytes = 49;

} // namespace kerfan::dat
