/*
 * Takes a batch of pieces out of the storage in two stages. PerformFactBonus chooses them, removes
 * them from the field and rebuilds the height map and the resting links at once, so play goes on
 * with the new piles while the pieces are still visibly shrinking. FinishRemoval runs when the
 * shrinking ends, returns them to the pool and reports an empty storage. Between the two stages
 * m_PiecesGoing holds them, which is what IsTakingAway answers from.
 */
#include "bonuses/CBonusClear.h"

#include <algorithm>

#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PoolCargos.h"
#include "services/SoundManager.h"
#include "session/GameManagerScript.h"

namespace keel {

namespace {

int32_t TopLayer(const CustomCargo& cargo) {
    int32_t top = 0;
    for (size_t i = 0; i < cargo.CubeCount(); ++i) top = std::max(top, cargo.CellOf(i).y);
    return top;
}

bool Holds(const std::vector<CustomCargo*>& chosen, const CustomCargo* cargo) {
    return std::find(chosen.begin(), chosen.end(), cargo) != chosen.end();
}

}  // namespace

void CBonusClear::OnClickBonus() {
    const CustomField* storage = m_Storage.Get();
    if (!storage || storage->m_listCargos.size() == 1 || !UseAllowed()) return;
    PerformFactBonus();
    GameMoney& money = GameMoney::GetInstance();
    --money.bonusCountCleanUp;
    ++money.m_iBonus5LevelCount;
    UpdateView();
}

// Depth first through m_setAtUp, so a piece is added only after everything resting on it. With
// four chosen and a limit of five, a piece with one other on top gives up only the upper one: that
// fills the list and the lower piece stays.
void CBonusClear::AppendWithUpper(CustomCargo& cargo, std::vector<CustomCargo*>& chosen) const {
    const auto limit = static_cast<size_t>(s_iCountCargosForClean);
    if (chosen.size() >= limit) return;
    // Whatever rests on the piece goes first; if the limit comes first, the piece stays.
    for (CustomCargo* upper : cargo.m_setAtUp.Items()) {
        AppendWithUpper(*upper, chosen);
        if (chosen.size() >= limit) return;
    }
    // A piece resting on two others is reached through both, and may also come up by its own
    // height, so it is added only once.
    if (!Holds(chosen, &cargo)) chosen.push_back(&cargo);
}

std::vector<CustomCargo*> CBonusClear::GetListOfCargosForDelete() const {
    const CustomField* storage = m_Storage.Get();
    if (!storage) return {};
    const std::vector<CustomCargo*>& pieces = storage->m_listCargos;
    const auto limit = static_cast<size_t>(s_iCountCargosForClean);
    const GameManagerScript* session = m_gameManager.Get();
    const CustomCargo* held = session ? session->GetSelectedCargo() : nullptr;
    // The held piece still counts among the storage's pieces but must stay in the player's hand.
    // With six pieces and one of them held, the other five all go.
    if (held && held->m_ParentField.Get() == storage && limit + 1 >= pieces.size()) {
        std::vector<CustomCargo*> all;
        for (CustomCargo* cargo : pieces)
            if (cargo != held) all.push_back(cargo);
        return all;
    }
    if (limit >= pieces.size()) return pieces;

    // Only pieces that are laid down start a search; the highest come first, and the stable sort
    // keeps storage order among equals.
    std::vector<CargosAndHeight> byHeight;
    for (CustomCargo* cargo : pieces)
        if (cargo->m_LayDown) byHeight.push_back({cargo, TopLayer(*cargo)});
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [](const CargosAndHeight& a, const CargosAndHeight& b) {
                         return a.iMaxHeight > b.iMaxHeight;
                     });
    std::vector<CustomCargo*> chosen;
    for (const CargosAndHeight& entry : byHeight) {
        AppendWithUpper(*entry.cargo, chosen);
        if (chosen.size() >= limit) break;
    }
    return chosen;
}

void CBonusClear::PerformFactBonus() {
    CustomField* storage = m_Storage.Get();
    if (!storage) return;
    SoundManager::Play(SoundEffect::BonusClear);
    if (GameManagerScript* session = m_gameManager.Get())
        if (CustomCargo* held = session->GetSelectedCargo();
            held && held->m_startParentField.Get() == storage)
            held->m_startParentField.Reset();
    // The list is a copy even when it is the whole storage, so RemoveCargo may change m_listCargos
    // while the loop runs.
    const std::vector<CustomCargo*> chosen = GetListOfCargosForDelete();
    std::vector<ek::Handle<CustomCargo>> removed;
    for (CustomCargo* cargo : chosen) {
        cargo->AlignMaterialsOnGet();  // its yellow or red no longer counts
        storage->RemoveCargo(*cargo);
        removed.emplace_back(cargo);
    }
    storage->UpdateHeightMap();
    // Every link is cleared before any is rebuilt: the old sets may still point at removed pieces,
    // and clearing inside the rebuilding loop could wipe links just made for a later piece.
    for (CustomCargo* cargo : storage->m_listCargos) {
        cargo->m_setAtUp.Clear();
        cargo->m_setAtDown.Clear();
    }
    for (CustomCargo* cargo : storage->m_listCargos) storage->SetAllCargoUnderHierarchy(*cargo);
    // As after an arrival: a piece carried over piles that just went must not be laid on
    // the surface they made, where it would rest on part of itself over a hole.
    if (GameManagerScript* session = m_gameManager.Get()) session->JudgeCarriedPieceAgain();
    // Appended rather than assigned, because an earlier batch may still be shrinking.
    m_PiecesGoing.insert(m_PiecesGoing.end(), removed.begin(), removed.end());

    // Game time: the shrinking stops while the game is frozen.
    ek::TweenManager& tweens = engine().tweens();
    // The tweens are joined, so the whole batch takes one second however many pieces it has.
    ek::Sequence& shrink = tweens.CreateSequence(*this);
    for (const ek::Handle<CustomCargo>& cargo : removed)
        shrink.Join(ek::DOScale(tweens, cargo->gameObject(), 0.0f, kShrinkSeconds));
    // The handles are captured by value, as the local list is gone by the time this runs.
    shrink.OnComplete([this, removed] { FinishRemoval(removed); });
}

bool CBonusClear::IsTakingAway(const CustomCargo& cargo) const {
    return std::any_of(m_PiecesGoing.begin(), m_PiecesGoing.end(),
                       [&cargo](const ek::Handle<CustomCargo>& going) { return going == &cargo; });
}

void CBonusClear::FinishRemoval(const std::vector<ek::Handle<CustomCargo>>& removed) {
    std::erase_if(m_PiecesGoing, [&removed](const ek::Handle<CustomCargo>& going) {
        return !going || std::find(removed.begin(), removed.end(), going) != removed.end();
    });
    std::vector<CustomCargo*> pieces;
    for (const ek::Handle<CustomCargo>& cargo : removed)
        if (CustomCargo* live = cargo.Get()) pieces.push_back(live);
    if (PoolCargos* pool = m_PoolCargos.Get()) pool->ReturnObjects(pieces);
    // The pieces were shrunk to zero and would be invisible when the pool hands them out again.
    for (CustomCargo* cargo : pieces) cargo->gameObject().SetLocalScale(ek::Vec3(1.0f));
    // Tested now and not at removal, since pieces may have arrived during the shrinking.
    const CustomField* storage = m_Storage.Get();
    if (storage && storage->m_listCargos.empty() && m_OnStorageEmptied) m_OnStorageEmptied();
}

}  // namespace keel
