#pragma once

#include "model/CheckedItems.h"
#include "model/Compotent.h"

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace kerfan::cli {

// The repeatable --check ITEM option of the output subcommands.
void AddCheckOption(CLI::App& command, std::vector<std::string>& items);

// The check boxes the items set, as the tree would hold them: without items every component and
// every point is checked. "C" checks component C and all its points, "C:" component C alone,
// "C:P" point P of component C. An item that is malformed or out of range yields nothing and
// sets error to a line naming it.
std::optional<std::vector<ComponentChecks>>
ChecksFromArguments(const std::vector<std::string>& items, const ComponentList& components,
                    std::string& error);

} // namespace kerfan::cli
