#pragma once
// The port around the playfield: the sea and the sky, the quay with its edge, rails and bollards,
// the container stacks in the background, and the storage yard's floor square and far fence.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
class Scene;
}  // namespace ek

namespace keel {

class CustomField;

// The sea surface: where the hulls meet the water.
inline constexpr float kSeaLevel = -1.5f;
// The quay's edge towards the ship (x of the crane's frame).
inline constexpr float kQuayEdge = 0.9f;

// The sea round the port, and the sky with its clouds seen from the camera.
void BuildSea(ek::GameObject& world);
void BuildSky(ek::GameObject& camera);
void BuildQuay(ek::GameObject& world);

// The storage's floor square: one unit square that the field scales to its size plus a margin.
ek::GameObject& BuildStorageSquare(ek::GameObject& storage);

// The fence along the storage's far side, remade to the storage's width whenever it changes
// (the field moves it to the far side).
class StorageFence : public ek::Component {
  public:
    void LateUpdate() override;

    ek::Handle<CustomField> m_Field;

  private:
    int32_t m_builtForWidth = -1;
};

ek::GameObject& BuildStorageFence(ek::GameObject& storage, CustomField& field);

}  // namespace keel
