#pragma once
// Whether the pieces of a restored snapshot can stand as recorded: every cube inside its
// field's grid, no two cubes in one cell, and every piece resting on the floor or on others.
// A snapshot that fails must not be restored: its level starts from its table instead.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "playfield/Records.h"

namespace keel {

class PoolCargos;

// The base shape (cube centres) of a cargo template, or nullptr when there is no such template.
using BaseShapeLookup = std::function<const std::vector<ek::Vec3>*(const std::string& name)>;

// Base shapes read from pieces of the pool, each template once.
BaseShapeLookup ShapesFromPool(PoolCargos& pool);

// What is wrong with the layout, or nothing when every piece can stand where it is recorded.
std::optional<std::string> FindSnapshotLayoutProblem(const std::vector<OneFieldInfo>& fields,
                                                     const BaseShapeLookup& shapeOf);

}  // namespace keel
