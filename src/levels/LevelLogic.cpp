/*
 * Runs a logic pack, a fixed sequence of levels whose position is a level index in the progress
 * record. Init finds the caption, then NotifyLevelStart picks the level table and repairs the
 * index; only after that can the ship and storage be configured from the table.
 * CheckNextStageNeeded compares the ship's load with the current level and, once it is solved,
 * advances and saves the index, so the next configuration reads the following level. An index
 * equal to the pack size means the pack is finished. The two packs at the end supply only their
 * texts and their table.
 */
#include "levels/LevelLogic.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "hud/LevelBanner.h"
#include "levels/data/LogicLevelSettingsDefault.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "run/ConfigSingleton.h"
#include "session/GameManagerScript.h"
#include "session/ILevelFlow.h"

namespace keel {

// The result points into the given vector, so the caller must keep that vector alive and unchanged
// while using it.
const OneFieldInfo* FindFieldRecord(const std::vector<OneFieldInfo>& records, int32_t id) {
    const auto found = std::find_if(records.begin(), records.end(),
                                    [id](const OneFieldInfo& r) { return r.m_ID == id; });
    return found == records.end() ? nullptr : &*found;
}

std::map<std::string, int32_t> LevelLogicBase::GetPrePoolInfo() {
    return {{kPrePoolTemplate, kPrePoolCount}};
}

// A pack without an entry, or with a negative one, counts as having no levels, which makes index 0
// its end.
int32_t LevelLogicBase::PackSize() const {
    const auto found = GameMoney::m_MaxLevelsInfo.find(Pack());
    return found == GameMoney::m_MaxLevelsInfo.end() ? 0 : std::max(found->second, 0);
}

// The upper bound is inclusive on purpose. In a pack of 10, indexes 0 to 9 are levels and 10 is
// the finished pack; a stored 14 is read as 10.
int32_t LevelLogicBase::LevelIndex() const {
    return std::clamp(GameMoney::GetInstance().GetLevelNum(Pack()), 0, PackSize());
}

void LevelLogicBase::RepairLevelIndex() const {
    GameMoney& money = GameMoney::GetInstance();
    const int32_t stored = money.GetLevelNum(Pack());
    if (!money.m_levelsInfo.contains(Pack())) {
        spdlog::error("The progress record has no level index for logic pack {}; it starts at 0",
                      Pack());
        money.m_levelsInfo[Pack()] = 0;
        return;
    }
    // LevelIndex is already clamped, so any difference from the stored value means the record was
    // out of range and has to be rewritten.
    const int32_t n = LevelIndex();
    if (n == stored) return;
    spdlog::error("Level index {} of logic pack {} is outside 0..{}; level index {} is played",
                  stored, Pack(), PackSize(), n);
    money.SetLevelNum(Pack(), n);
}

// Null stands for "no level to play": no table chosen yet, an index at the pack's end, or a table
// shorter than the pack. Callers treat these alike, so a short table ends the pack early instead
// of being read out of bounds.
const std::vector<OneFieldInfo>* LevelLogicBase::TableLevel(int32_t n) const {
    if (!m_LevelSettings || n < 0 || n >= PackSize()) return nullptr;
    const LevelTable& table = m_LevelSettings->GetConfigLevel();
    if (n >= static_cast<int32_t>(table.size())) {
        spdlog::error(
            "Logic pack {} has {} levels in its table but {} in the pack; level {} "
            "counts as the pack's end",
            Pack(), table.size(), PackSize(), n + 1);
        return nullptr;
    }
    return &table[static_cast<size_t>(n)];
}

void LevelLogicBase::Init(GameManagerScript& gameManager) {
    m_gameManager = &gameManager;
    ek::Scene& scene = gameManager.gameObject().GetScene();
    ek::GameObject* caption = scene.Find(kCaptionPath);
    if (!caption) {
        spdlog::warn("The play screen has no level caption \"{}\"", kCaptionPath);
    } else {
        ek::LocalizedText* text = caption->GetComponent<ek::LocalizedText>();
        // Reuses the caption's text component or adds one. If the caption object itself is absent,
        // the handle stays empty and ShowCaption does nothing, so the level still plays.
        m_GameLevelView = text ? text : &caption->AddComponent<ek::LocalizedText>();
    }
    if (ek::GameObject* panel = scene.Find(kCaptionPanelPath))
        if (auto* rect = panel->GetComponent<ek::RectTransform>())
            rect->SetSizeDelta(kCaptionPanelSize);
}

void LevelLogicBase::NotifyLevelStart(bool hasSave) {
    (void)hasSave;  // a snapshot changes only the pieces, never the stage
    // Must come before the first stage is configured, because until then TableLevel returns null
    // and GetConfigLevel answers with the end configuration. Only the address is kept, so
    // ChooseTable has to return an object that outlives this level logic.
    m_LevelSettings = &ChooseTable();
    RepairLevelIndex();
}

std::vector<OneFieldInfo> LevelLogicBase::GetConfigLevel() {
    if (!m_LevelSettings)
        spdlog::error("Logic pack {}: a stage was asked for before the level started", Pack());
    // Returns a copy, and falls back to the end configuration both at the pack's end and after the
    // error above.
    if (const std::vector<OneFieldInfo>* level = TableLevel(LevelIndex())) return *level;
    return GameManagerScript::GetLevelEndConfig();
}

void LevelLogicBase::ShowCaption(int32_t levelsDone) {
    ek::LocalizedText* text = m_GameLevelView.Get();
    if (!text) return;
    text->Set(m_Texts.captionPhrase, std::to_string(levelsDone), std::to_string(PackSize()));
}

void LevelLogicBase::ConfigShipAccordingStage(CustomField& ship) {
    // Held in a local because the record found next points into it; searching the temporary result
    // directly would leave a dangling pointer.
    const std::vector<OneFieldInfo> records = GetConfigLevel();
    const OneFieldInfo* record = FindFieldRecord(records, kShipFieldId);
    if (!record) {
        spdlog::error("Logic pack {} level {} has no ship record; the ship is left as it is",
                      Pack(), LevelIndex() + 1);
    } else {
        // Logic ships carry the default weight limit and no layer limit, whatever the record says.
        ship.Init(record->fieldSize, kDefaultCapacity, 0);
    }
    // The zero-based index is also the number of levels solved so far, so the caption gets it
    // unchanged while the banner adds one to name the current level.
    ShowCaption(LevelIndex());
    AnnounceStart(LevelIndex());
}

void LevelLogicBase::AnnounceStart(int32_t n) {
    // At the pack's end there is no level to announce, although the ship is still configured.
    if (!m_gameManager || n >= PackSize()) return;
    if (LevelBanner* banner = LevelBanner::Find(m_gameManager->gameObject()))
        banner->Show({kPhraseBannerStart, std::to_string(n + 1), std::to_string(PackSize()),
                      kPhraseBannerGoal});
}

void LevelLogicBase::AnnounceSolved(int32_t n) {
    if (!m_gameManager) return;
    // The horn sounds as the loaded ship leaves, which the exchange that follows starts.
    const bool last = n + 1 >= PackSize();
    if (LevelBanner* banner = LevelBanner::Find(m_gameManager->gameObject()))
        banner->Show({kPhraseBannerSolved, std::to_string(n + 1), "",
                      last ? kPhraseBannerPackDone : kPhraseBannerShipLeaves});
}

void LevelLogicBase::ConfigStorageAccordingStage(CustomField& storage, bool withAnimation) {
    const std::vector<OneFieldInfo> records = GetConfigLevel();
    const OneFieldInfo* record = FindFieldRecord(records, kStorageFieldId);
    if (!record) {
        spdlog::error("Logic pack {} level {} has no storage record; the storage is left as it is",
                      Pack(), LevelIndex() + 1);
        return;
    }
    const ek::IVec3& size = record->fieldSize;
    if (size == ek::IVec3(0)) return;  // the pack's end keeps the storage as it is
    // The storage lies left of the quay, its minimal point at x = -width.
    const int32_t minX = -size.x;
    // The animated path returns early: the size and minimal x are handed to the storage, and the
    // root is not moved here.
    if (withAnimation) {
        storage.InitStorageWithAnimation(size, minX, 0);
        return;
    }
    storage.Init2(size, minX, 0, kDefaultCapacity, 0);
    ek::GameObject& root = storage.gameObject();
    // Only x and z are set; the root keeps its own height.
    root.SetLocalPosition({static_cast<float>(minX), root.LocalPosition().y, 0.0f});
}

// More than a query: a true result has already advanced and saved the progress, so a second call
// would test the same ship against the next level.
bool LevelLogicBase::CheckNextStageNeeded(CustomField& ship) {
    int32_t counted = 0;
    for (const CustomCargo* cargo : ship.m_listCargos) {
        // A piece still carried, dropping or settling does not count yet.
        if (!cargo->m_LayDown || cargo->m_isMooving) return false;
        if (cargo->m_isQuest) ++counted;
    }
    const int32_t n = LevelIndex();
    const std::vector<OneFieldInfo>* level = TableLevel(n);
    if (!level) return false;  // past the pack's end there is nothing to complete
    const OneFieldInfo* storage = FindFieldRecord(*level, kStorageFieldId);
    // The goal is the number of pieces the storage record lists, compared by count alone. With
    // five listed, four settled quest pieces return false and the fifth solves the level.
    const auto needed = static_cast<int32_t>(storage ? storage->listOfCargos.size() : 0);
    if (counted < needed) return false;

    // The snapshot belongs to the finished level: it must never be restored into the next.
    LevelSerializer::RemoveLevelSave();
    // From here LevelIndex() already gives the next level, so the steps below work with the n read
    // earlier. Saving follows at once so that the file holds the new index before any
    // announcement.
    GameMoney::GetInstance().SetLevelNum(Pack(), n + 1);
    GameMoney::SaveFile();
    AnnounceSolved(n);
    ShowCaption(n + 1);
    if (n + 1 >= PackSize()) FinishPack();
    return true;
}

// Null when there is no session, no main camera or no flow component on it; FinishPack handles
// these the same way.
ILevelFlow* LevelLogicBase::FindLevelFlow() const {
    if (!m_gameManager) return nullptr;
    ek::GameObject* camera =
        m_gameManager->gameObject().GetScene().Find(ILevelFlow::kMainCameraPath);
    return camera ? camera->GetComponent<ILevelFlow>() : nullptr;
}

void LevelLogicBase::FinishPack() {
    ILevelFlow* flow = FindLevelFlow();
    // Without a controller only the closing panel is lost, since the finished index was saved
    // before this call.
    if (!flow) {
        spdlog::warn(
            "Logic pack {} is finished, but the play scene has no scene-flow controller "
            "on \"{}\" to show \"{}\"",
            Pack(), ILevelFlow::kMainCameraPath, m_Texts.finishPhrase);
        return;
    }
    flow->ToNextLevelAfterTimeout(kPackFinishDelaySeconds, true, m_Texts.finishPhrase);
}

// ---- the two packs ----

Level1Logic::Level1Logic()
    : LevelLogicBase({kLogicPack1, "LevelViewLogic1", "LevelLogic1.finish"}) {}

const ILevelSettings& Level1Logic::ChooseTable() {
    // The group is assigned each time a level starts, before the table is returned. A missing
    // session skips only the assignment, and the level still gets its table.
    if (m_gameManager)
        Pack1Experiment::AssignOnLevelStart(m_gameManager->engine().settings());
    else
        spdlog::warn("Logic pack 1 started without a session: no experiment group is assigned");
    // Every experiment group defined so far plays the default table.
    return Level1LogicSettingsDefault::Instance();
}

Level2Logic::Level2Logic()
    : LevelLogicBase({kLogicPack2, "LevelViewLogic2", "LevelLogic2.finish"}) {}

const ILevelSettings& Level2Logic::ChooseTable() {
    return Level2LogicSettingsDefault::Instance();
}

}  // namespace keel
