#pragma once

#include "model/CheckedItems.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kerfan {
class CKerfanDoc;
}

namespace kerfan::cli {

// What the output subcommands start from: the inputs loaded, the --check items set as the
// document's check states and the checked-items list collected. Returns an exit status; failures
// are reported. `firstComponents` as LoadInputs gives it.
int LoadCheckedItems(const std::vector<std::string>& paths, const std::vector<std::string>& checks,
                     bool bWithComponents, CKerfanDoc& doc, std::vector<CheckItemInfo>& items,
                     std::vector<std::size_t>* firstComponents = nullptr);

} // namespace kerfan::cli
