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
    // Set on the document as the tree sets them, and collected as the program collects them.
    for (std::size_t c = 0; c < boxes->size(); ++c) {
        const int nComp = static_cast<int>(c);
        doc.SetChecked(nComp, -1, (*boxes)[c].checked);
        for (std::size_t p = 0; p < (*boxes)[c].points.size(); ++p)
            doc.SetChecked(nComp, static_cast<int>(p), (*boxes)[c].points[p]);
    }
    items = doc.CheckedItems(bWithComponents);
    return kExitOk;
}

} // namespace kerfan::cli
