// Filling the storage and the ship from level records, and the end-of-pack configuration.
#include <spdlog/spdlog.h>

#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "session/GameManagerScript.h"

namespace keel {

namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kGrowDelaySpread = 0.5f;  // the growth of each piece starts up to this late

}  // namespace

CustomCargo* GameManagerScript::PlaceRecordPiece(CustomField& target, const infoOneCargo& record,
                                                 bool& over, bool bImmidiate) {
    CustomCargo* cargo = m_PoolCargos->GetObject(record.szPrefabName);
    if (!cargo) return nullptr;  // logged by the pool; the level goes on without the piece
    target.AppendCargoWithoutCheck(*cargo);
    cargo->FirstInit(this, record.currentPos, record.currentState, record.szAdditionalSettings,
                     kTemplateValue);
    cargo->ApplyRecordValues(record);
    if (cargo->AlignMaterialsOnLayDownAndTrueIfGameover()) over = true;
    if (ek::GameObject* shadow = cargo->m_shadowGrid.Get()) shadow->SetLocalScale(ek::Vec3(1.0f));

    ek::GameObject& object = cargo->gameObject();
    if (bImmidiate) {
        object.SetLocalScale(ek::Vec3(1.0f));
    } else {
        // Real time: the pieces also grow in while the game is frozen behind a panel.
        const float delay = kGrowDelaySpread * engine().random().Value01();
        ek::DOScale(engine().tweens(), object, 1.0f, kGrowSeconds).SetDelay(delay).SetUnscaled();
    }
    return cargo;
}

bool GameManagerScript::AppendCargosToFieldsAndTrueIfGameover(
    const std::vector<OneFieldInfo>& fieldInfos, bool bImmidiate) {
    bool over = false;
    if (!m_PoolCargos) {
        spdlog::error("AppendCargosToFieldsAndTrueIfGameover: no cargo pool");
        return over;
    }
    for (const OneFieldInfo& info : fieldInfos) {
        CustomField* target = info.m_ID == kStorageFieldId ? m_Storage.Get() : m_Ship.Get();
        if (!target) {
            spdlog::error("AppendCargosToFieldsAndTrueIfGameover: no field for record {}",
                          info.m_ID);
            continue;
        }
        for (const infoOneCargo& record : info.listOfCargos)
            PlaceRecordPiece(*target, record, over, bImmidiate);
    }
    return over;
}

std::vector<OneFieldInfo> GameManagerScript::GetLevelEndConfig() {
    OneFieldInfo storage;
    storage.m_ID = kStorageFieldId;
    storage.fieldSize = {0, 0, 0};
    storage.m_iMaxCapacity = 0;
    storage.m_iMaxHeight = 0;
    storage.m_iPrice = 0;
    OneFieldInfo ship;
    ship.m_ID = kShipFieldId;
    ship.fieldSize = {5, 7, 8};
    ship.m_iMaxCapacity = 0;
    ship.m_iMaxHeight = 3;
    ship.m_iPrice = 0;
    return {storage, ship};
}

}  // namespace keel
