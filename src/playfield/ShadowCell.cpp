#include "playfield/ShadowCell.h"

#include "platform/scene/GameObject.h"

namespace keel {

void ShadowCell::ChangeMaterial(const std::string& szMaterialName) {
    // The localized-material lookup on the child "Quad" follows this name once i18n/ exists.
    m_szMaterialName = szMaterialName;
}

void ShadowCell::PlaceAt(const ek::IVec3& cell) {
    m_Cell = cell;
    gameObject().SetLocalPosition(ek::Vec3(cell));
}

void ShadowCell::SetShown(bool shown) {
    gameObject().SetActive(shown);
}

bool ShadowCell::IsShown() const {
    return gameObject().ActiveSelf();
}

}  // namespace keel
