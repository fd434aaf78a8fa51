#pragma once

namespace kerfan {

// What changed in the document.
enum class DocChange {
    Loaded,           // everything was replaced; the current component and point were set anew
    CurrentMoved,     // another component or point became current
    ComponentChanged, // component nComp's own fields or statistics
    PointChanged,     // point nPoint of component nComp (and so its component's statistics)
    Inserted,         // nCount components from nComp on, or nCount points from nPoint on
    Removed,          // the same, taken out
    Saved,            // the data were saved and the history emptied; nothing else changed
    ReadingsChanged,  // point nPoint of component nComp's reading or its suggestion; all: -1
    LimitsChanged,    // the width limits every width is judged by
    ChecksChanged,    // check states of component nComp and its points; all: -1
};

// nPoint is -1 where whole components are concerned.
struct DocChangeInfo {
    DocChange kind = DocChange::Loaded;
    int nComp = -1;
    int nPoint = -1;
    int nCount = 0;
    friend bool operator==(const DocChangeInfo&, const DocChangeInfo&) = default;
};

// Receives every change of the document, after the change is complete.
class CDocListener {
public:
    virtual void OnDocChanged(const DocChangeInfo& change) = 0;

protected:
    virtual ~CDocListener() = default;
};

} // namespace kerfan
