#pragma once

#include <unordered_set>

namespace kerfan {

struct COMPOTENT;
struct IMAGEINFO;

// Which components and points are checked: what printing, the report, the picture export and
// the readings take, and what the tree's boxes show. Kept by object, so that items inserted or
// removed elsewhere leave the other checks where they are; whoever removes an object from the
// model forgets its check, so an object that comes back comes unchecked.
class CCheckStates {
public:
    bool IsChecked(const COMPOTENT* component) const { return m_components.contains(component); }
    bool IsChecked(const IMAGEINFO* point) const { return m_points.contains(point); }
    void Set(const COMPOTENT* component, bool bCheck) { Set(m_components, component, bCheck); }
    void Set(const IMAGEINFO* point, bool bCheck) { Set(m_points, point, bCheck); }
    void Clear() {
        m_components.clear();
        m_points.clear();
    }

private:
    template <typename T>
    static void Set(std::unordered_set<const T*>& checked, const T* object, bool bCheck) {
        if (bCheck)
            checked.insert(object);
        else
            checked.erase(object);
    }

    std::unordered_set<const COMPOTENT*> m_components;
    std::unordered_set<const IMAGEINFO*> m_points;
};

} // namespace kerfan
