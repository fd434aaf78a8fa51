#pragma once

#include "DatBuilder.h"

#include "model/Compotent.h"

#include <string>
#include <string_view>

namespace kerfan::test {

// The file `name` in `dir` of one component with one point holding `picture`, read with its
// pictures on demand; the file is then changed on disk, so the picture cannot be read any more.
ComponentList ReadThenChange(const TempDir& dir, const std::string& name, std::string_view picture);

} // namespace kerfan::test
