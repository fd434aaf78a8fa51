#pragma once

#include "PointBitmap.h"

#include "model/CheckedItems.h"
#include "model/Compotent.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kerfan {

struct PictureExportFailure {
    std::string strPath;   // UTF-8, the file that was to be written
    std::string strReason; // the system's reason
};

struct PictureExportResult {
    std::vector<std::string> writtenPaths; // UTF-8, in list order
    std::vector<PictureExportFailure> failures;
    bool bCancelled = false;
};

// Asked before each point with the number of points done; false stops the export there.
using PictureExportProgress = std::function<bool(std::size_t nDone)>;

// One BMP file per point entry of the list (component entries are passed over) in the folder,
// named after the component and the point. Each file is written under a temporary name and then
// takes the first free name, so no file is replaced and none is left half-written. A file that
// cannot be written is reported and the export goes on.
PictureExportResult ExportPointBitmaps(const ComponentList& components,
                                       const std::vector<CheckItemInfo>& items,
                                       const std::string& utf8Folder,
                                       const PointBitmapOverlays& overlays,
                                       const PictureExportProgress& progress = {});

} // namespace kerfan
