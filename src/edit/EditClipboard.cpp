#include "EditClipboard.h"

#include <utility>

namespace kerfan {

void CEditClipboard::SetCopied(HeldObject object) {
    m_object = std::move(object);
    m_bCopied = true;
    m_bCutPending = false;
}

void CEditClipboard::SetCut(HeldObject object) {
    m_object = std::move(object);
    m_bCopied = false;
    m_bCutPending = true;
}

void CEditClipboard::EndCut() {
    if (!m_bCutPending)
        return;
    m_bCutPending = false;
    m_object = {};
}

ClipLevel CEditClipboard::Level() const {
    if (std::holds_alternative<DeepConstPtr<COMPOTENT>>(m_object))
        return ClipLevel::Component;
    if (std::holds_alternative<DeepConstPtr<IMAGEINFO>>(m_object))
        return ClipLevel::Point;
    return ClipLevel::Nothing;
}

} // namespace kerfan
