#include "KerfanDoc.h"

namespace kerfan {

void CKerfanDoc::Copy() {}
void CKerfanDoc::Cut() {}
void CKerfanDoc::Delete() {}
CKerfanDoc::PasteResult CKerfanDoc::Paste(PastePlace) {
    return PasteResult::NothingToPaste;
}
std::string CKerfanDoc::MakeUniqueName(const std::string& base, int) const {
    return base;
}

} // namespace kerfan
