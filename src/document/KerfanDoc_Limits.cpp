// The width limits: a setting held with the document, so that every pane and output judges by
// the same limits and follows their change.
#include "KerfanDoc.h"

namespace kerfan {

void CKerfanDoc::SetWidthSettings(const WidthLimitSettings& settings) {
    if (settings == m_widthSettings)
        return;
    m_widthSettings = settings;
    Notify({DocChange::LimitsChanged});
}

} // namespace kerfan
