#pragma once
// The clear bonus: up to five pieces leave the storage at once, always from the top of the piles
// down, so that a piece never goes while a piece resting on it stays. They shrink away over one
// second and go back to the cargo pool. The game-over rescue uses the same removal.
#include <cstdint>
#include <functional>
#include <vector>

#include "bonuses/CCommonBonus.h"

namespace keel {

class CustomCargo;
class CustomField;
class PoolCargos;

class CBonusClear : public CCommonBonus {
  public:
    static constexpr int32_t s_iCountCargosForClean = 5;
    static constexpr float kShrinkSeconds = 1.0f;

    struct CargosAndHeight {
        CustomCargo* cargo = nullptr;
        int32_t iMaxHeight = 0;  // the piece's top layer, never below 0
    };

    void OnClickBonus() override;
    void OnInit() override { UpdateView(); }
    void UpdateView() override { ShowInfinite(); }
    // Takes the chosen pieces out of the storage and shrinks them away.
    void PerformFactBonus();
    // The pieces one use takes, in the order they were chosen.
    std::vector<CustomCargo*> GetListOfCargosForDelete() const;
    // The piece has left the storage and is shrinking on its way back to the pool.
    bool IsTakingAway(const CustomCargo& cargo) const;

    ek::Handle<CustomField> m_Storage;
    ek::Handle<PoolCargos> m_PoolCargos;
    // The storage ran empty once the pieces had gone (the arcade brings one at once).
    std::function<void()> m_OnStorageEmptied;

  private:
    void AppendWithUpper(CustomCargo& cargo, std::vector<CustomCargo*>& chosen) const;
    void FinishRemoval(const std::vector<ek::Handle<CustomCargo>>& removed);

    std::vector<ek::Handle<CustomCargo>> m_PiecesGoing;
};

}  // namespace keel
