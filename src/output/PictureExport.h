#pragma once

#include "PointBitmap.h"

#include "fs/FileReasons.h"
#include "model/CheckedItems.h"
#include "model/Compotent.h"
#include "model/WidthLimits.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kerfan {

struct PictureExportFailure {
    std::string strPath; // UTF-8, the file that was to be written
    FileReason reason;
    PictureProblem picture; // when the picture could not be drawn, the reason instead
};

// Why the file was not written, for kerfan-cli and for the program.
std::string ExportFailureText(const PictureExportFailure& failure);
std::string ChineseExportFailureText(const PictureExportFailure& failure);

struct PictureExportResult {
    std::vector<std::string> writtenPaths; // UTF-8, in list order
    std::vector<PictureExportFailure> failures;
    bool bCancelled = false;
    // A failure that every later file would meet too (no space, the folder gone) ended the
    // export; the points after it were not tried.
    bool bStopped = false;
};

// Asked before each point with the number of points done; false stops the export there.
using PictureExportProgress = std::function<bool(std::size_t nDone)>;

// One BMP file per point entry of the list (component entries are passed over) in the folder,
// named after the component and the point. The pictures are drawn on every core and written in
// list order under temporary names; then all are made durable with one sync, each takes the first
// free name, and the names are synced once more. So no file is replaced, a crash leaves whole
// files or none, and what is reported written is on the disk. A file that cannot be written is
// reported and the export goes on, unless every later file would fail alike. A point whose
// picture cannot be read or is refused for its size gets no file, and is reported. With `marking`,
// each width text is written in its class colour under those limits.
PictureExportResult ExportPointBitmaps(const ComponentList& components,
                                       const std::vector<CheckItemInfo>& items,
                                       const std::string& utf8Folder,
                                       const PointBitmapOverlays& overlays,
                                       const PictureExportProgress& progress = {},
                                       const WidthLimits* marking = nullptr);

} // namespace kerfan
