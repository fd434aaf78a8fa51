// The check states of the components and points: data of the document, which the tree shows and
// the outputs take.
#include "KerfanDoc.h"

namespace kerfan {

// State is looked up by the object's address, not its place, so inserting or removing neighbours
// does not shift it. A place outside the model reads as unchecked.
bool CKerfanDoc::IsChecked(int nComp, int nPoint) const {
    if (nPoint < 0) {
        const COMPOTENT* component = Component(nComp);
        return component && m_checks.IsChecked(component);
    }
    const IMAGEINFO* point = Point(nComp, nPoint);
    return point && m_checks.IsChecked(point);
}

// Changes one box without carrying it to parent or points. Listeners are told whenever the item
// exists, even if it already had that state.
void CKerfanDoc::SetChecked(int nComp, int nPoint, bool bCheck) {
    if (!SetCheckOf(nComp, nPoint, bCheck))
        return;
    Notify({DocChange::ChecksChanged, nComp});
}

void CKerfanDoc::ClickCheck(int nComp, int nPoint) {
    // Only the clicked item's own box decides: a component unchecked while two of its three points
    // are checked becomes checked with all three.
    const bool bCheck = !IsChecked(nComp, nPoint);
    if (nPoint >= 0) {
        // Checking a point checks its component; unchecking it leaves the component.
        if (!SetCheckOf(nComp, nPoint, bCheck))
            return;
        if (bCheck)
            SetCheckOf(nComp, -1, true);
    } else {
        // A component's points follow it.
        if (!SetCheckOf(nComp, -1, bCheck))
            return;
        CheckComponent(nComp, bCheck);
    }
    // Told once, after the item and those that follow it are set, so listeners never see a
    // half-applied click.
    Notify({DocChange::ChecksChanged, nComp});
}

void CKerfanDoc::CheckAll(bool bCheck) {
    for (int i = 0; i < ComponentCount(); ++i) {
        SetCheckOf(i, -1, bCheck);
        CheckComponent(i, bCheck);
    }
    Notify({DocChange::ChecksChanged});
}

void CKerfanDoc::CheckByTestType(TestType nType) {
    // Must return before the loop, which would otherwise uncheck every component for a type that
    // none is meant to match.
    if (nType != TEST_MONITORING && nType != TEST_INSPECTION)
        return;
    for (int i = 0; i < ComponentCount(); ++i) {
        const bool bCheck = Component(i)->nTestType == nType;
        SetCheckOf(i, -1, bCheck);
        CheckComponent(i, bCheck);
    }
    Notify({DocChange::ChecksChanged});
}

bool CKerfanDoc::IsAllChecked() const {
    for (int i = 0; i < ComponentCount(); ++i) {
        if (!IsChecked(i, -1))
            return false;
        for (int j = 0; j < PointCount(i); ++j)
            if (!IsChecked(i, j))
                return false;
    }
    // With no components the loops find nothing unchecked, so the count decides the answer.
    return ComponentCount() > 0;
}

std::vector<CheckItemInfo> CKerfanDoc::CheckedItems(bool bWithComponents) const {
    // Built parallel to the model: entry c is component c and its points keep their order, so
    // positions in it are model places.
    std::vector<ComponentChecks> checks(m_arrComponents.size());
    for (std::size_t c = 0; c < checks.size(); ++c) {
        const COMPOTENT& component = *m_arrComponents[c];
        checks[c].checked = m_checks.IsChecked(&component);
        checks[c].points.reserve(component.arrPoints.size());
        for (const auto& point : component.arrPoints)
            checks[c].points.push_back(m_checks.IsChecked(point.get()));
    }
    return CollectCheckedItems(checks, bWithComponents);
}

bool CKerfanDoc::SetCheckOf(int nComp, int nPoint, bool bCheck) {
    if (nPoint < 0) {
        const COMPOTENT* component = Component(nComp);
        if (!component)
            return false;
        m_checks.Set(component, bCheck);
        return true;
    }
    const IMAGEINFO* point = Point(nComp, nPoint);
    if (!point)
        return false;
    m_checks.Set(point, bCheck);
    return true;
}

void CKerfanDoc::CheckComponent(int nComp, bool bCheck) {
    for (int j = 0; j < PointCount(nComp); ++j)
        SetCheckOf(nComp, j, bCheck);
}

// RemoveObject calls this after the erase, when the object has no place any more, hence the direct
// use of its address. Undo puts the same object back, so a state left here would return with it.
void CKerfanDoc::ForgetChecks(const HeldObject& removed) {
    if (const auto* point = std::get_if<DeepConstPtr<IMAGEINFO>>(&removed)) {
        m_checks.Set(point->get(), false);
    } else if (const auto* component = std::get_if<DeepConstPtr<COMPOTENT>>(&removed)) {
        m_checks.Set(component->get(), false);
        // Points hold states of their own, which clearing the component's does not touch.
        for (const auto& each : (*component)->arrPoints)
            m_checks.Set(each.get(), false);
    }
}

} // namespace kerfan
