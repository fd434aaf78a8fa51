#pragma once

#include "ImageBuffer.h"
#include "encoding/FileText.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kerfan {

inline constexpr int kDepthBlockSize = 304;
// Inside the depth block, which the model keeps whole; the rest of it is the gauge's own.
inline constexpr int kDepthBlockDepth = 168;
inline constexpr int kDepthBlockCorrected = 176;
inline constexpr int kDepthBlockFlag = 184;
inline constexpr int kDepthBlockTime = 200;
inline constexpr int kDepthBlockTimeSize = 104;

using DepthBlock = std::array<std::uint8_t, kDepthBlockSize>;

// One of a point's two caliper marks: First at (nX1, nY1), Second at (nX2, nY2).
enum class CaliperMark { First, Second };

// A measuring point. Its date-time texts are plain strings, ASCII in every file; the serial is a
// number as text.
struct IMAGEINFO {
    std::string strSerial = "0";
    GbkText strName;
    std::string strWidthTime;
    PictureRef pPicture = NoPicture();
    int nX1 = 0;
    int nY1 = 0;
    int nX2 = 0;
    int nY2 = 0;
    float fWidthPx = 0.0F;
    GbkText strRemark;

    // The gauge's depth block, kept as its bytes.
    const DepthBlock& byDepthBlock() const { return *m_depthBlock; }
    // Copies of a point share the block until one of them changes it, so that pasting a large
    // component copies no blocks.
    DepthBlock& MutableDepthBlock();
    // A block of its own to fill, made by whoever makes many points at once.
    void UseDepthBlock(std::shared_ptr<DepthBlock> block) { m_depthBlock = std::move(block); }

    // Fields inside the opaque depth block.
    double dDepth() const;
    double dDepthCorrected() const;
    double dDepthFlag() const;
    std::string szDepthTime() const;
    void SetDepth(double depth);
    void SetDepthCorrected(double depth);
    void SetDepthFlag(double flag);
    void SetDepthTime(std::string_view time);

    bool HasWidth() const { return pPicture->nDataLen != 0; }
    // Whether the marks were placed: a point without marks keeps all four coordinates at 0.
    bool HasMarks() const { return nX1 != 0 || nY1 != 0 || nX2 != 0 || nY2 != 0; }
    bool HasDepth() const;
    double EffectiveDepth() const;

    // Recomputes fWidthPx from the marks; call whenever a mark moves.
    void UpdateWidth();

private:
    std::shared_ptr<DepthBlock> m_depthBlock = ZeroDepthBlock();

    static const std::shared_ptr<DepthBlock>& ZeroDepthBlock();
};

// Distance between two marks in picture pixels: the one width rule. The squares are taken in
// double, so no mark position can overflow them; fWidthPx keeps it narrowed to float.
double MarkDistance(int x1, int y1, int x2, int y2);

} // namespace kerfan
