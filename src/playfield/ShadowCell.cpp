/*
 * Gives one shadow cell its look, place and visibility; the look is set through a material
 * component on the child "Quad", found or added on the first change and kept for later ones.
 */
#include "playfield/ShadowCell.h"

#include "platform/scene/GameObject.h"
#include "playfield/LocalizedMaterial.h"

namespace keel {

void ShadowCell::ChangeMaterial(const std::string& szMaterialName) {
    m_szMaterialName = szMaterialName;
    // Without a "Quad" the name alone is kept, and the next call looks for the child again.
    if (!m_look) {
        ek::GameObject* quad = gameObject().Find("Quad");
        if (!quad) return;
        LocalizedMaterial* look = quad->GetComponent<LocalizedMaterial>();
        m_look = look ? look : &quad->AddComponent<LocalizedMaterial>();
    }
    m_look->SetMaterialName(szMaterialName);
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
