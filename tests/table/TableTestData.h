#pragma once

#include "model/Compotent.h"

#include <string>

// Components as the reader makes them from a file, for the table tests.
namespace kerfan::test {

// Appends a component named `name` of test type `testType` with points "1" … "pointCount";
// point i is 10 * (i + 1) pixels wide.
void AppendComponent(ComponentList& list, const std::string& name, int testType, int pointCount);

} // namespace kerfan::test
