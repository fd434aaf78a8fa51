#include "PointStepKeys.h"

#include <Qt>

std::optional<kerfan::PointStep> PointStepOfKey(int key) {
    using enum kerfan::PointStep;
    switch (key) {
    case Qt::Key_Up:
        return Previous;
    case Qt::Key_Down:
        return Next;
    case Qt::Key_Home:
        return First;
    case Qt::Key_End:
        return Last;
    case Qt::Key_PageUp:
        return PreviousComponent;
    case Qt::Key_PageDown:
        return NextComponent;
    default:
        return std::nullopt;
    }
}
