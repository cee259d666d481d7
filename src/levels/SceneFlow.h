#pragma once
// Kept for code that still names the old place; the record lives with the run state now.
#include "run/SceneFlow.h"
