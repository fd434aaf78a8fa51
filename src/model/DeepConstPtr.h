#pragma once

#include <memory>
#include <utility>

namespace kerfan {

// A shared object as const as the pointer that holds it: a const component gives only const
// points and a const list only const components, so a reader of the model cannot change it.
template <class T> class DeepConstPtr {
public:
    DeepConstPtr() = default;
    // Implicit, as a list of these is filled with shared_ptr.
    DeepConstPtr(std::shared_ptr<T> object) : m_object(std::move(object)) {}

    T* get() { return m_object.get(); }
    const T* get() const { return m_object.get(); }
    T& operator*() { return *m_object; }
    const T& operator*() const { return *m_object; }
    T* operator->() { return m_object.get(); }
    const T* operator->() const { return m_object.get(); }
    explicit operator bool() const { return m_object != nullptr; }
    friend bool operator==(const DeepConstPtr&, const DeepConstPtr&) = default;

    // A share in the object that can only read it.
    std::shared_ptr<const T> Share() const { return m_object; }

private:
    std::shared_ptr<T> m_object;
};

} // namespace kerfan
