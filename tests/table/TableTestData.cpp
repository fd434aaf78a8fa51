/*
 * Makes test components by writing raw records to bytes and reading them back, so the tables get
 * what the reader produces and not objects filled in by hand.
 */
#include "TableTestData.h"

#include "DatBuilder.h"

#include "dat/DatReader.h"

#include <sstream>
#include <stdexcept>

namespace kerfan::test {

void AppendComponent(ComponentList& list, const std::string& name, int testType, int pointCount) {
    RawComponent component;
    component.name = name;
    component.testType = testType;
    for (int i = 0; i < pointCount; ++i) {
        RawPoint point;
        point.name = std::to_string(i + 1);
        point.x2 = 10 * (i + 1);
        point.picture = "picture";
        component.points.push_back(point);
    }
    const std::string bytes = BuildDat({component});
    std::istringstream in(bytes);
    ReadResult read = ReadDatStream(in, bytes.size());
    if (!read.Ok())
        throw std::runtime_error("test component does not read back");
    // Appending comes last, so a failed read leaves the caller's list as it was.
    list.insert(list.end(), read.components.begin(), read.components.end());
}

} // namespace kerfan::test
