#pragma once

#include <utility>

namespace kerfan {

class CKerfanDoc;

// The keys that move through a file, the same in the view and the tree.
enum class PointStep {
    First,             // Home: the current component's first point
    Last,              // End: its last point
    Previous,          // Up: the point before, the previous component's last point from the first
    Next,              // Down: the point after, the next component's first point from the last
    PreviousComponent, // PgUp: the previous component's first point
    NextComponent,     // PgDn: the next component's first point
};

// Where a step from the document's current point lands, as (component, point); the point is -1
// in a component without points. The current place when the step leads nowhere.
std::pair<int, int> PointStepTarget(const CKerfanDoc& doc, PointStep step);

// Makes the step's target current; false when the step led nowhere.
bool StepPoint(CKerfanDoc& doc, PointStep step);

} // namespace kerfan
