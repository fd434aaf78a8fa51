#pragma once

#include "document/PointSteps.h"

#include <optional>

// The keys that move through a file, the same in the tree and in the view: Home, End, PgUp,
// PgDn and, where the widget does not move by itself, Up and Down.
std::optional<kerfan::PointStep> PointStepOfKey(int key);
