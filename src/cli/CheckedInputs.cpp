#include "CheckedInputs.h"

#include "CheckArguments.h"
#include "CliStatus.h"
#include "InputLoader.h"
#include "document/KerfanDoc.h"

#include <iostream>

namespace kerfan::cli {

int LoadCheckedItems(const std::vector<std::string>& paths, const std::vector<std::string>& checks,
                     bool bWithComponents, CKerfanDoc& doc, std::vector<CheckItemInfo>& items,
                     std::vector<std::size_t>* firstComponents) {
    if (const int status = LoadInputs(paths, doc, firstComponents); status != kExitOk)
        return status;
    std::string error;
    const auto boxes = ChecksFromArguments(checks, doc.Components(), error);
    if (!boxes) {
        // The line names the item already.
        std::cerr << "kerfan-cli: " << error << '\n';
        return kExitUsage;
    }
    items = CollectCheckedItems(*boxes, bWithComponents);
    return kExitOk;
}

} // namespace kerfan::cli
