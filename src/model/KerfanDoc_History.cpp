#include "KerfanDoc.h"

namespace kerfan {

void CKerfanDoc::Undo() {}
void CKerfanDoc::Redo() {}
void CKerfanDoc::Revert() {}

} // namespace kerfan
