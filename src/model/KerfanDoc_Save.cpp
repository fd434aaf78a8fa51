#include "KerfanDoc.h"

namespace kerfan {

WriteResult CKerfanDoc::Save() {
    return {};
}
WriteResult CKerfanDoc::SaveAs(const std::string&) {
    return {};
}

} // namespace kerfan
