#pragma once
// The twelve cargo templates "objects/obj1" ... "objects/objStar": their shapes, looks, weights
// and prices, and the builders that make a piece of each.
//
// A piece made from a template is laid out as follows (root named after the template):
//  root               CustomCargo, ek::PhysicsBody
//    realObject       tag "Cargo"; one ek::BoxCollider per cube (centred on the cube, 0.9 wide)
//                     and the ek::CubeBodyRenderer drawing every cube, cube i in its own look
//    ShadowGrid       ShadowCellsScript naming the piece
//      ShadowCell0 .. tag "Shadow"; ShadowCell and a thin ek::BoxCollider (touches find it)
//        Quad         ek::MeshRenderer lying on the surface; it takes the shadow looks by name
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace ek {
class GameObject;
class TemplateRegistry;
}  // namespace ek

namespace keel {

class CustomCargo;

// How a template's cubes are painted.
enum class CargoPaint : uint8_t {
    plain,
    signs,  // "this side up" arrows on every face
};

struct CargoTemplateDef {
    const char* name;             // template path, e.g. "objects/obj1"
    std::vector<ek::Vec3> shape;  // cube centres in the template's own orientation
    ek::Color color;              // the normal look
    CargoPaint paint;
    int32_t weight;
    int32_t price;
    uint8_t protectDirection;  // rotation-panel buttons hidden while carried
    bool isQuest;
};

// All twelve, in the order of their template ids (obj1 = 1 ... objP2 = 12).
const std::vector<CargoTemplateDef>& CargoTemplateDefs();
// nullptr for a name that is not a cargo template.
const CargoTemplateDef* FindCargoTemplateDef(std::string_view name);

// The lowest layer, relative to the origin cube, that any cube of the shape can reach in any
// orientation (0 or less): a carried piece is lifted that much higher so that no turn can sink
// it into the pieces below.
int32_t MinimumPossibleY(const std::vector<ek::Vec3>& shape);

// The three cube looks of a template: normal, and the yellow and red warnings of a storage
// piece near the layer limit (tinted and striped, so they read without colour too).
ek::Material NormalLook(const CargoTemplateDef& def);
ek::Material YellowLook(const CargoTemplateDef& def);
ek::Material RedLook(const CargoTemplateDef& def);

// Gives a piece the colour `colour` in its three looks (its template's mark stays).
void PaintCargo(CustomCargo& cargo, const ek::Color& colour);

// Builds a piece of the template under root (see the layout above).
void BuildCargoPiece(ek::GameObject& root, const CargoTemplateDef& def);

void RegisterCargoTemplates(ek::TemplateRegistry& registry);

}  // namespace keel
