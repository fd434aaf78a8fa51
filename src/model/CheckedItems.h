#pragma once

#include <vector>

namespace kerfan {

// One entry of the checked-items list. nPoint >= 0: a checked point of component nComp.
// nPoint -1: the component's own entry; nPointCount point entries of that component follow it.
struct CheckItemInfo {
    int nComp;
    int nPoint;
    int nPointCount = 0;

    friend bool operator==(const CheckItemInfo&, const CheckItemInfo&) = default;
};

// The check states of one component and of its points, in model order.
struct ComponentChecks {
    bool checked;
    std::vector<bool> points;
};

// The list that printing, the spreadsheet report and picture export work from. A component
// gets its own entry (when asked for) if it is checked or has checked points, so a checked
// component without points still reaches the reports.
std::vector<CheckItemInfo> CollectCheckedItems(const std::vector<ComponentChecks>& checks,
                                               bool bWithComponents);

} // namespace kerfan
