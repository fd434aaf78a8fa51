#pragma once

#include "model/Compotent.h"

#include <string>
#include <vector>

namespace kerfan {

// A file that saving one file per component would write, and what it would do to the file
// that is there now.
struct SaveTarget {
    int nComp = -1;
    std::string strPath; // UTF-8
    // A file is there that the component was not read from: someone else's, or another round's.
    bool bReplacesOther = false;
    // The other components that file holds now: they would be gone from it.
    std::vector<Utf8Text> droppedComponents;

    bool NeedsConsent() const { return bReplacesOther || !droppedComponents.empty(); }
};

// The file each component goes to when saved into the folder of utf8Path (as WriteDatFile names
// them), with what is there now read from the disk.
std::vector<SaveTarget> PlanComponentFiles(const ComponentList& components,
                                           const std::string& utf8Path);

} // namespace kerfan
