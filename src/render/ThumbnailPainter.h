#pragma once

#include "geometry/Geometry.h"
#include "geometry/ThumbnailLayout.h"
#include "model/PictureAdjustment.h"

#include <QImage>

class QPainter;

namespace kerfan {

struct COMPOTENT;
struct WidthLimits;
class PictureCache;

// The picture drawn behind the current thumbnail; null when it cannot be loaded.
QImage LoadSelectionBackImage();

// The thumbnails of a component's points in the cells of `grid`: the highlight behind the
// current point's picture, each picture with its marks, its width and its name, centred, in the
// painter's pen colour; with `limits`, each width in its class colour. Only cells meeting
// `visible` are drawn; each picture is shown as `adjustment` says. A thumbnail not decoded yet
// leaves its picture area empty (one refused for its size says so) and is asked of the cache,
// together with thumbnails around the visible ones as far as three quarters of the cache hold;
// the cache signals their arrival.
void DrawThumbnails(QPainter& painter, const ThumbnailGrid& grid, const COMPOTENT& component,
                    int currentPoint, const QImage& highlight, PictureCache& cache,
                    const GRect& visible, const WidthLimits* limits = nullptr,
                    const PictureAdjustment& adjustment = {});

} // namespace kerfan
