/*
 * Flattens the check states into one list in model order, each component's own entry directly
 * ahead of its checked points.
 */
#include "CheckedItems.h"

#include <algorithm>

namespace kerfan {

std::vector<CheckItemInfo> CollectCheckedItems(const std::vector<ComponentChecks>& checks,
                                               bool bWithComponents) {
    std::vector<CheckItemInfo> items;
    for (std::size_t c = 0; c < checks.size(); ++c) {
        const ComponentChecks& comp = checks[c];
        const int nComp = static_cast<int>(c);
        const int nChecked =
            static_cast<int>(std::count(comp.points.begin(), comp.points.end(), true));
        // The count goes into the entry before its points are added, so a reader knows how many
        // following entries belong to it.
        if (bWithComponents && (comp.checked || nChecked > 0)) {
            items.push_back({nComp, -1, nChecked});
        }
        for (std::size_t p = 0; p < comp.points.size(); ++p) {
            if (comp.points[p]) {
                items.push_back({nComp, static_cast<int>(p)});
            }
        }
    }
    return items;
}

} // namespace kerfan
