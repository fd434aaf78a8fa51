/*
 * Draws an artificial picture of a crack in concrete, places two marks on the crack's edges and
 * encodes the picture as JPEG. Brightness is gathered in a row-major array of doubles: the
 * concrete is drawn first, the crack is blended over it, and rounding to pixel values waits until
 * the image is made. The crack's planned edges serve both the drawing and the marks, so the two
 * agree. One generator feeds the steps in turn, so adding, removing or reordering a draw changes
 * everything drawn after it.
 */
#include "CrackPicture.h"

#include "SampleRandom.h"

#include "model/ImageBuffer.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kerfan::sample {

namespace {

// Gauge pictures are far below the file's picture field; stay well below it too.
constexpr qint64 kMaxJpegBytes = 96 * 1024;
// Stops the build if the limit ever reaches the size of the picture field.
static_assert(kMaxJpegBytes < kPictureFieldSize);
constexpr int kFirstQuality = 90;

// Maps 0..1 onto itself with zero slope at both ends, so neighbouring lattice cells join without a
// crease; 0.25 becomes about 0.156 and 0.5 stays 0.5.
double Smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

// Smooth noise in [-1, 1] interpolated over a lattice with cells of `cell` pixels.
class LatticeNoise {
public:
    // The two extra nodes give every pixel a right and a lower neighbour: width 100 with cells of
    // 30 makes 3 + 2 = 5 columns, at 0 to 120. The constructor draws one random number per node,
    // so the cell size also decides how far the generator advances.
    LatticeNoise(SampleRandom& random, double cell, int width, int height)
        : m_cell(cell), m_cols(static_cast<int>(width / cell) + 2),
          m_rows(static_cast<int>(height / cell) + 2),
          m_values(static_cast<std::size_t>(m_cols) * static_cast<std::size_t>(m_rows)) {
        for (double& value : m_values)
            value = random.Uniform(-1.0, 1.0);
    }

    double At(double x, double y) const {
        // Stops just short of the last node so that ix + 1 stays inside the lattice. With 5
        // columns, fx is at most 3.999, ix is 3 and the neighbour is column 4.
        const double fx = std::clamp(x, 0.0, (m_cols - 1.001) * m_cell) / m_cell;
        const double fy = std::clamp(y, 0.0, (m_rows - 1.001) * m_cell) / m_cell;
        const int ix = static_cast<int>(fx);
        const int iy = static_cast<int>(fy);
        const double tx = Smooth(fx - ix);
        const double ty = Smooth(fy - iy);
        const double top = Lerp(Value(ix, iy), Value(ix + 1, iy), tx);
        const double bottom = Lerp(Value(ix, iy + 1), Value(ix + 1, iy + 1), tx);
        return Lerp(top, bottom, ty);
    }

private:
    static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
    double Value(int col, int row) const {
        return m_values[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) +
                        static_cast<std::size_t>(col)];
    }

    // m_values is sized from m_cols and m_rows, so it must stay declared after them.
    double m_cell;
    int m_cols;
    int m_rows;
    std::vector<double> m_values;
};

// Per-pixel grain in about [-1, 1], bell-shaped; hashed so no generator state is used up.
double Grain(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    // Unsigned arithmetic wraps by definition, so the same position and salt give the same grain
    // on every platform.
    std::uint32_t h = x * 0x8DA6B343U ^ y * 0xD8163841U ^ salt * 0xCB1AB31FU;
    h ^= h >> 16U;
    h *= 0x7FEB352DU;
    h ^= h >> 15U;
    h *= 0x846CA68BU;
    h ^= h >> 16U;
    // The sum of three bytes runs from 0 to 765, which the division and subtraction map to -1 to
    // 1. Adding three of them makes middle values more frequent than extreme ones.
    return ((h & 0xFFU) + ((h >> 8U) & 0xFFU) + ((h >> 16U) & 0xFFU)) / 382.5 - 1.0;
}

// Applies `shade` to the pixels of a disc, with the part of each pixel it covers.
template <typename Shade>
void ForDisc(double cx, double cy, double radius, Shade shade, std::vector<double>& lum) {
    // The box around the disc is cut to the picture, so a disc may reach over the border without
    // an index leaving the array.
    const int x0 = std::max(0, static_cast<int>(cx - radius - 1));
    const int x1 = std::min(kPictureWidth - 1, static_cast<int>(cx + radius + 1));
    const int y0 = std::max(0, static_cast<int>(cy - radius - 1));
    const int y1 = std::min(kPictureHeight - 1, static_cast<int>(cy + radius + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Softens the rim over one pixel: with radius 3, a pixel centre 2.5 away is fully
            // covered, one 3 away is half covered and one 3.5 away is left alone.
            const double cover = std::clamp(radius + 0.5 - std::hypot(x - cx, y - cy), 0.0, 1.0);
            if (cover > 0.0)
                shade(
                    lum[static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x)],
                    cover);
        }
    }
}

// Cement paste: blotches at several scales, fine grain and scattered air voids.
std::vector<double> DrawConcrete(SampleRandom& random, std::uint32_t salt) {
    const LatticeNoise coarse(random, 110.0, kPictureWidth, kPictureHeight);
    const LatticeNoise medium(random, 28.0, kPictureWidth, kPictureHeight);
    const LatticeNoise fine(random, 7.0, kPictureWidth, kPictureHeight);
    // The four terms added to the base below come to 42 at most, so the paste stays roughly
    // between 93 and 207, leaving room for lighter and darker patches.
    const double base = random.Uniform(135.0, 165.0);
    std::vector<double> lum(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            lum[static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x)] =
                base + 16.0 * coarse.At(x, y) + 9.0 * medium.At(x, y) + 5.0 * fine.At(x, y) +
                12.0 * Grain(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), salt);
        }
    }

    // Sand grains under the gauge's magnification: small patches lighter or darker than the paste.
    const int grains = random.Between(250, 400);
    for (int i = 0; i < grains; ++i) {
        const double cx = random.Uniform(0.0, kPictureWidth);
        const double cy = random.Uniform(0.0, kPictureHeight);
        const double radius = random.Uniform(1.5, 7.0);
        const double shade = random.Uniform(-22.0, 18.0);
        ForDisc(
            cx, cy, radius, [&](double& pixel, double cover) { pixel += shade * cover; }, lum);
    }

    // Voids scale the brightness instead of adding to it: a fully covered pixel keeps 40 to 65
    // percent, so overlapping voids get darker but never go below zero by themselves.
    const int voids = random.Between(25, 60);
    for (int i = 0; i < voids; ++i) {
        const double cx = random.Uniform(0.0, kPictureWidth);
        const double cy = random.Uniform(0.0, kPictureHeight);
        const double radius = random.Uniform(0.8, 3.5);
        const double depth = random.Uniform(0.35, 0.6);
        ForDisc(
            cx, cy, radius, [&](double& pixel, double cover) { pixel *= 1.0 - depth * cover; },
            lum);
    }
    return lum;
}

// A crack running along u (x for a lengthwise crack, y for a crosswise one) with v its position
// across; its edges wander independently so the outline is ragged.
struct Crack {
    bool bAlongX = true;
    std::vector<double> upper; // edge with the smaller v, per u
    std::vector<double> lower; // edge with the larger v, per u
};

Crack PlanCrack(SampleRandom& random, double widenPx) {
    Crack crack;
    crack.bAlongX = random.Chance(0.6);
    const int length = crack.bAlongX ? kPictureWidth : kPictureHeight;
    const double across = crack.bAlongX ? kPictureHeight : kPictureWidth;

    const double drift = random.Uniform(-0.3, 0.3);
    // Taking off half the drift puts the straight line at 35 to 65 percent of the picture at
    // mid-length, whichever way it slopes.
    const double start = random.Uniform(0.35, 0.65) * across - drift * length / 2.0;
    const double baseWidth = random.Uniform(5.0, 16.0) + widenPx;
    // A height of 1 and reads at y = 0 make this noise along a line. Cells of 45 pixels vary the
    // width slowly, while the cells of 3 below roughen each edge.
    const LatticeNoise widthNoise(random, 45.0, length, 1);
    const LatticeNoise upperJag(random, 3.0, length, 1);
    const LatticeNoise lowerJag(random, 3.0, length, 1);

    double wander = 0.0;
    double velocity = 0.0;
    crack.upper.resize(static_cast<std::size_t>(length));
    crack.lower.resize(static_cast<std::size_t>(length));
    for (int u = 0; u < length; ++u) {
        // The damping bounds the sideways speed at 0.12 / 0.08 = 1.5 pixels per step, so the crack
        // bends instead of jumping.
        velocity = 0.92 * velocity + random.Uniform(-0.12, 0.12);
        wander += velocity;
        const double centre = std::clamp(start + drift * u + wander, 30.0, across - 30.0);
        // The width varies between 0.6 and 1.4 times the base. At the narrowest base of 5 pixels,
        // half is at least 1.5, and a jag of 0.8 still leaves each edge 0.7 from the centre, so
        // the edges cannot cross unless widenPx is negative.
        const double half = baseWidth * (1.0 + 0.4 * widthNoise.At(u, 0)) / 2.0;
        crack.upper[static_cast<std::size_t>(u)] = centre - half + 0.8 * upperJag.At(u, 0);
        crack.lower[static_cast<std::size_t>(u)] = centre + half + 0.8 * lowerJag.At(u, 0);
    }
    return crack;
}

void DrawCrack(const Crack& crack, std::vector<double>& lum, std::uint32_t salt) {
    constexpr double kHalo = 4.0;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const int u = crack.bAlongX ? x : y;
            const double v = crack.bAlongX ? y : x;
            const double upper = crack.upper[static_cast<std::size_t>(u)];
            const double lower = crack.lower[static_cast<std::size_t>(u)];
            double& pixel =
                lum[static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x)];
            // Distance beyond the nearer edge, measured across the crack: negative inside,
            // positive outside. The shading below scales a pixel by 0.8 right at the edge and by
            // 0.9 at 2 pixels, fading out at 4.
            const double outside = std::max(upper - v, v - lower);
            if (outside > kHalo)
                continue;
            // Broken-off edges shade the surface just beside the crack.
            if (outside > 0.0)
                pixel *= 1.0 - 0.2 * (1.0 - outside / kHalo);
            // Half a pixel inside the edge is fully crack, the edge itself is half, and half a
            // pixel outside is none.
            const double cover = std::clamp(0.5 - outside, 0.0, 1.0);
            // The altered salt gives the crack a grain of its own, with brightness between 30 and
            // 50, instead of repeating the concrete's pattern.
            const double dark =
                40.0 + 10.0 * Grain(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                    salt ^ 0x5A5A5A5AU);
            pixel = pixel * (1.0 - cover) + dark * cover;
        }
    }
}

// Marks across the crack at one place, perpendicular to its local direction, on its two edges.
void PlaceMarks(SampleRandom& random, const Crack& crack, CrackPicture& picture) {
    const int length = static_cast<int>(crack.upper.size());
    // Staying in the middle 40 percent keeps the marks off the picture's ends and leaves room for
    // reading four positions to either side.
    const int u = random.Between(length * 3 / 10, length * 7 / 10);
    const auto at = [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        return (crack.upper[k] + crack.lower[k]) / 2.0;
    };
    // Measured over eight positions, so that the raggedness of a single one hardly tilts the
    // marks.
    const double slope = (at(u + 4) - at(u - 4)) / 8.0;
    const double norm = std::sqrt(1.0 + slope * slope);
    const auto k = static_cast<std::size_t>(u);
    const double centre = (crack.upper[k] + crack.lower[k]) / 2.0;
    // Turns the gap measured across into the width perpendicular to the crack. With slope 0.75,
    // norm is 1.25 and a gap of 10 becomes 8, so half is 4; du is then -2.4 and dv 3.2, a step of
    // length 4.
    const double half = (crack.lower[k] - crack.upper[k]) / 2.0 / norm;
    const double du = -slope / norm * half;
    const double dv = 1.0 / norm * half;
    const int u1 = static_cast<int>(std::lround(u - du));
    const int v1 = static_cast<int>(std::lround(centre - dv));
    const int u2 = static_cast<int>(std::lround(u + du));
    const int v2 = static_cast<int>(std::lround(centre + dv));
    if (crack.bAlongX) {
        picture.nX1 = u1;
        picture.nY1 = v1;
        picture.nX2 = u2;
        picture.nY2 = v2;
    } else {
        // For a crosswise crack u runs along y, so the coordinates change places.
        picture.nX1 = v1;
        picture.nY1 = u1;
        picture.nX2 = v2;
        picture.nY2 = u2;
    }
}

QImage ToImage(const std::vector<double>& lum, SampleRandom& random) {
    // A faint warm or cool cast, as under the gauge's lamp.
    const double red = random.Uniform(0.98, 1.04);
    const double blue = random.Uniform(0.92, 0.99);
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPictureHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPictureWidth; ++x) {
            const double v =
                lum[static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x)];
            const auto channel = [](double c) {
                // Values may lie outside a byte until here: 250 with a red factor of 1.04 gives
                // 260 and is cut to 255.
                return static_cast<int>(std::clamp(std::lround(c), 0L, 255L));
            };
            line[x] = qRgb(channel(v * red), channel(v), channel(v * blue));
        }
    }
    return image;
}

std::optional<std::string> EncodeJpeg(const QImage& image) {
    // Tries qualities 90, 80 and so on down to 30, each into an empty buffer, and returns the
    // first result within the limit. Nothing is returned if writing fails or if even quality 30 is
    // too large.
    for (int quality = kFirstQuality; quality >= 30; quality -= 10) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        if (!writer.write(image))
            return std::nullopt;
        if (bytes.size() <= kMaxJpegBytes)
            return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return std::nullopt;
}

} // namespace

std::optional<CrackPicture> DrawCrackPicture(std::uint64_t seed, double widenPx) {
    SampleRandom random(seed);
    // Drawn once and used for both the concrete and the crack, so the grain differs from seed to
    // seed without drawing a number per pixel.
    const auto salt = static_cast<std::uint32_t>(random.Next());
    std::vector<double> lum = DrawConcrete(random, salt);
    const Crack crack = PlanCrack(random, widenPx);
    DrawCrack(crack, lum, salt);

    CrackPicture picture;
    // Placed before the image is made, because ToImage() draws its colour cast from the same
    // generator.
    PlaceMarks(random, crack, picture);
    auto jpeg = EncodeJpeg(ToImage(lum, random));
    if (!jpeg)
        return std::nullopt;
    picture.jpeg = std::move(*jpeg);
    return picture;
}

} // namespace kerfan::sample
