#pragma once

#include "document/DocListener.h"

#include <vector>

namespace kerfan::test {

// Every change a document announces, in order.
struct DocRecorder : CDocListener {
    std::vector<DocChangeInfo> changes;
    void OnDocChanged(const DocChangeInfo& change) override { changes.push_back(change); }
};

} // namespace kerfan::test
