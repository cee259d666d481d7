#include "levels/data/LogicLevels.h"

namespace keel {

namespace {

using ek::IVec3;

constexpr const char* kObj1 = "objects/obj1";
constexpr const char* kObj1x1 = "objects/obj1x1";
constexpr const char* kObj2 = "objects/obj2";
constexpr const char* kObj2x2 = "objects/obj2x2";
constexpr const char* kObj2x3p1 = "objects/obj2x3p1";
constexpr const char* kObjArc = "objects/objArc";
constexpr const char* kObjG = "objects/objG";
constexpr const char* kObjP = "objects/objP";
constexpr const char* kObjPWithSings = "objects/objPWithSings";
constexpr const char* kObjStar = "objects/objStar";

const ek::Mat4 kNoRotation(1.0f);

infoOneCargo Piece(const char* name, const IVec3& pos, const ek::Mat4& rotation = kNoRotation) {
    return infoOneCargo(name, pos, rotation, "", kTemplateValue, kTemplateProtection,
                        kTemplateValue);
}

// Rotations of the table by the images of the x, y and z axes.
const ek::Mat4 kYZX = RotationFromAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
const ek::Mat4 kHalfTurnY = RotationFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
const ek::Mat4 kXNegZY = RotationFromAxes({1, 0, 0}, {0, 0, -1}, {0, 1, 0});
const ek::Mat4 kNegYZNegX = RotationFromAxes({0, -1, 0}, {0, 0, 1}, {-1, 0, 0});
const ek::Mat4 kZNegXNegY = RotationFromAxes({0, 0, 1}, {-1, 0, 0}, {0, -1, 0});
const ek::Mat4 kXZNegY = RotationFromAxes({1, 0, 0}, {0, 0, 1}, {0, -1, 0});
const ek::Mat4 kNegYNegXNegZ = RotationFromAxes({0, -1, 0}, {-1, 0, 0}, {0, 0, -1});
const ek::Mat4 kYNegXZ = RotationFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});

OneFieldInfo FieldRecord(int32_t id, const ek::IVec2& size, std::vector<infoOneCargo> cargos) {
    OneFieldInfo field;
    field.fieldSize = {size.x, kLogicFieldLayers, size.y};
    field.listOfCargos = std::move(cargos);
    field.m_ID = id;
    field.m_iMaxCapacity = 0;
    field.m_iMaxHeight = 0;
    field.m_iPrice = 0;
    return field;
}

std::vector<LogicLevelRow> Pack1Rows() {
    return {
        {{4, 4}, {3, 4}, {{kObj1, 2}}},
        {{4, 4}, {3, 4}, {{kObj1, 4}}},
        {{4, 4}, {3, 5}, {{kObj1, 4}, {kObj1x1, 1}}},
        {{4, 4}, {3, 5}, {{kObj1, 1}, {kObj1x1, 2}, {kObj2, 1}}},
        {{4, 4}, {3, 6}, {{kObj2, 2}, {kObjArc, 2}}},
        {{4, 4}, {3, 4}, {{kObj2, 2}, {kObjArc, 2}}},
        {{5, 5}, {5, 6}, {{kObj1, 2}, {kObj1x1, 2}, {kObj2, 1}, {kObj2x2, 6}}},
        {{5, 5}, {5, 6}, {{kObj1, 2}, {kObj1x1, 3}, {kObj2, 4}, {kObjArc, 1}}},
        {{5, 5}, {4, 7}, {{kObj2, 8}}},
        {{5, 5}, {5, 7}, {{kObj1x1, 1}, {kObj2, 3}, {kObjP, 1}}},
        {{5, 5}, {4, 6}, {{kObj1x1, 2}, {kObjP, 2}}},
        {{5, 5}, {4, 6}, {{kObj1, 2}, {kObj2x2, 1}, {kObjP, 2}}},
        {{5, 5}, {5, 7}, {{kObj1x1, 3}, {kObj2, 1}, {kObjP, 2}}},
        {{5, 5}, {2, 3}, {{kObj1x1, 3}, {kObj2, 1}, {kObjP, 1}}},
        {{5, 5}, {5, 7}, {{kObj1x1, 4}, {kObj2, 2}, {kObj2x2, 2}, {kObjStar, 1}}},
    };
}

std::vector<LogicLevelRow> Pack2Rows() {
    return {
        {{5, 5}, {4, 7}, {{kObj1, 2}, {kObj1x1, 2}, {kObj2x2, 2}, {kObjArc, 2}, {kObjG, 4}}},
        {{5, 5},
         {5, 7},
         {{kObj1, 1}, {kObj1x1, 1}, {kObj2, 1}, {kObj2x2, 2}, {kObjArc, 2}, {kObjG, 1}}},
        {{5, 5}, {5, 7}, {{kObj1, 2}, {kObj1x1, 4}, {kObj2, 2}, {kObjArc, 2}, {kObjStar, 1}}},
        {{5, 5}, {5, 7}, {{kObj1, 2}, {kObj1x1, 1}, {kObj2x2, 2}, {kObjPWithSings, 1}}},
        {{5, 5}, {5, 6}, {{kObj1, 2}, {kObj1x1, 2}, {kObj2, 2}, {kObjG, 2}, {kObjP, 2}}},
        {{5, 5},
         {5, 6},
         {{kObj1, 2}, {kObj1x1, 1}, {kObj2, 2}, {kObj2x3p1, 1}, {kObjArc, 2}, {kObjG, 4}}},
        {{6, 6},
         {6, 8},
         {{kObj1, 2}, {kObj1x1, 2}, {kObj2x2, 2}, {kObjArc, 2}, {kObjG, 2}, {kObjPWithSings, 2}}},
        {{6, 6},
         {6, 7},
         {{kObj1, 4},
          {kObj1x1, 2},
          {kObj2, 1},
          {kObjArc, 2},
          {kObjG, 2},
          {kObjP, 1},
          {kObjPWithSings, 1}}},
        {{6, 6}, {6, 8}, {{kObj1x1, 4}, {kObj2, 2}, {kObjArc, 2}, {kObjG, 2}, {kObjStar, 2}}},
        {{6, 6}, {6, 8}, {{kObj1, 4}, {kObj2x3p1, 2}, {kObjArc, 2}, {kObjG, 4}}},
        {{6, 6},
         {6, 8},
         {{kObj1x1, 2}, {kObj2, 2}, {kObj2x3p1, 2}, {kObjArc, 1}, {kObjG, 2}, {kObjP, 3}}},
        {{6, 6},
         {7, 9},
         {{kObj1, 4}, {kObj1x1, 2}, {kObj2, 4}, {kObj2x2, 2}, {kObjG, 2}, {kObjPWithSings, 2}}},
        {{7, 7},
         {7, 9},
         {{kObj1, 3},
          {kObj1x1, 1},
          {kObj2, 1},
          {kObj2x2, 2},
          {kObjArc, 4},
          {kObjG, 3},
          {kObjP, 2}}},
        {{7, 7},
         {7, 10},
         {{kObj1, 2},
          {kObj2, 2},
          {kObj2x2, 2},
          {kObj2x3p1, 2},
          {kObjArc, 2},
          {kObjG, 2},
          {kObjP, 4}}},
        {{7, 7},
         {7, 9},
         {{kObj1, 4},
          {kObj1x1, 4},
          {kObj2, 2},
          {kObj2x2, 2},
          {kObj2x3p1, 2},
          {kObjArc, 2},
          {kObjG, 2},
          {kObjStar, 1}}},
        {{7, 7},
         {8, 9},
         {{kObj1, 2},
          {kObj1x1, 1},
          {kObj2, 2},
          {kObjArc, 2},
          {kObjG, 1},
          {kObjP, 2},
          {kObjPWithSings, 1}}},
        {{7, 7},
         {8, 10},
         {{kObj1, 4},
          {kObj2, 2},
          {kObj2x3p1, 2},
          {kObjArc, 2},
          {kObjG, 2},
          {kObjP, 2},
          {kObjPWithSings, 2}}},
        {{7, 7},
         {8, 10},
         {{kObj2, 2}, {kObj2x2, 4}, {kObjArc, 2}, {kObjG, 2}, {kObjP, 4}, {kObjPWithSings, 2}}},
        {{7, 7},
         {7, 11},
         {{kObj1, 3},
          {kObj1x1, 2},
          {kObj2, 6},
          {kObj2x3p1, 1},
          {kObjG, 3},
          {kObjP, 2},
          {kObjStar, 1}}},
        {{7, 7},
         {8, 10},
         {{kObj1x1, 4}, {kObj2x2, 2}, {kObjArc, 4}, {kObjP, 4}, {kObjPWithSings, 4}}},
    };
}

// The storage layouts, by level index. Levels missing here are still to be designed.
std::vector<std::vector<infoOneCargo>> Pack1Layouts() {
    std::vector<std::vector<infoOneCargo>> layouts(15);
    layouts[0] = {Piece(kObj1, {2, 0, 0}, kYZX), Piece(kObj1, {2, 0, 3}, kYZX)};
    layouts[1] = {Piece(kObj1, {1, 0, 0}, kYZX), Piece(kObj1, {1, 0, 3}, kYZX),
                  Piece(kObj1, {1, 0, 1}), Piece(kObj1, {3, 0, 2}, kHalfTurnY)};
    layouts[2] = {Piece(kObj1, {1, 0, 0}, kYZX), Piece(kObj1, {1, 0, 3}, kYZX),
                  Piece(kObj1, {1, 0, 1}, kXNegZY), Piece(kObj1, {2, 2, 3}, kNegYZNegX),
                  Piece(kObj1x1, {3, 0, 2})};
    layouts[6] = {
        Piece(kObj2x2, {3, 0, 0}), Piece(kObj1x1, {3, 2, 1}), Piece(kObj2x2, {3, 0, 2}),
        Piece(kObj1x1, {3, 2, 3}), Piece(kObj2x2, {1, 0, 0}), Piece(kObj2, {3, 3, 2}, kZNegXNegY),
        Piece(kObj2x2, {1, 0, 3}), Piece(kObj2x2, {1, 2, 3}), Piece(kObj2x2, {1, 2, 0}),
        Piece(kObj1, {0, 1, 2}),   Piece(kObj1, {0, 0, 2})};
    return layouts;
}

std::vector<std::vector<infoOneCargo>> Pack2Layouts() {
    std::vector<std::vector<infoOneCargo>> layouts(20);
    layouts[0] = {Piece(kObjG, {2, 0, 1}, kHalfTurnY),
                  Piece(kObjG, {3, 1, 1}, kXZNegY),
                  Piece(kObjG, {0, 1, 1}, kNegYNegXNegZ),
                  Piece(kObjArc, {1, 0, 4}, kHalfTurnY),
                  Piece(kObjArc, {3, 0, 0}, kXNegZY),
                  Piece(kObj2x2, {3, 0, 3}),
                  Piece(kObjG, {4, 1, 2}, kYNegXZ),
                  Piece(kObj1x1, {1, 0, 3}),
                  Piece(kObj1x1, {2, 0, 2}),
                  Piece(kObj2x2, {1, 1, 3}),
                  Piece(kObj1, {1, 3, 3}),
                  Piece(kObj1, {0, 1, 3}, kYNegXZ)};
    return layouts;
}

std::vector<std::vector<OneFieldInfo>> BuildLevels(const std::vector<LogicLevelRow>& rows,
                                                   std::vector<std::vector<infoOneCargo>> layouts) {
    std::vector<std::vector<OneFieldInfo>> levels;
    levels.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        levels.push_back({FieldRecord(kStorageFieldId, rows[i].storage, std::move(layouts[i])),
                          FieldRecord(kShipFieldId, rows[i].ship, {})});
    return levels;
}

}  // namespace

int32_t LogicLevelRow::PieceCount() const {
    int32_t count = 0;
    for (const auto& [name, n] : templates) count += n;
    return count;
}

ek::Mat4 RotationFromAxes(const ek::IVec3& xImage, const ek::IVec3& yImage,
                          const ek::IVec3& zImage) {
    return ek::Mat4(ek::Vec4(ek::Vec3(xImage), 0.0f), ek::Vec4(ek::Vec3(yImage), 0.0f),
                    ek::Vec4(ek::Vec3(zImage), 0.0f), ek::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

std::vector<int32_t> LogicPacks() {
    return {1, 2};
}

const std::vector<LogicLevelRow>& LogicLevelRows(int32_t pack) {
    static const std::vector<LogicLevelRow> pack1 = Pack1Rows();
    static const std::vector<LogicLevelRow> pack2 = Pack2Rows();
    static const std::vector<LogicLevelRow> none;
    return pack == 1 ? pack1 : pack == 2 ? pack2 : none;
}

const std::vector<std::vector<OneFieldInfo>>& LogicLevelsOfPack(int32_t pack) {
    static const std::vector<std::vector<OneFieldInfo>> pack1 =
        BuildLevels(LogicLevelRows(1), Pack1Layouts());
    static const std::vector<std::vector<OneFieldInfo>> pack2 =
        BuildLevels(LogicLevelRows(2), Pack2Layouts());
    static const std::vector<std::vector<OneFieldInfo>> none;
    return pack == 1 ? pack1 : pack == 2 ? pack2 : none;
}

}  // namespace keel
