// The monkey's invariants see what they are there to see: a level as the game builds it passes,
// and each kind of damage to it is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/MonkeyChecks.h"
#include "levels/LevelTestKit.h"
#include "persistence/GameMoney.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"

namespace keel {
namespace {

class MonkeyChecksTest : public leveltest::LevelSceneFixture {
  protected:
    // One matching line is enough, because a single damage may break several invariants at once.
    bool Reports(const std::string& words) {
        const std::vector<std::string> broken = BrokenInvariants(engine());
        return std::ranges::any_of(
            broken, [&](const std::string& line) { return line.find(words) != std::string::npos; });
    }
};

TEST_F(MonkeyChecksTest, ALevelAsBuiltPassesAndEachDamageIsNamed) {
    PlayLogicPack(1, 3);
    RunSeconds(0.5);
    ASSERT_GE(storage().m_listCargos.size(), 2u);
    // The untouched level has to pass first; otherwise a later report could not be put down to the
    // damage.
    EXPECT_EQ(BrokenInvariants(engine()), std::vector<std::string>{});

    struct Damage {
        const char* name;
        std::function<void()> apply;
        std::function<void()> undo;
        const char* reported;
    };
    CustomCargo& first = *storage().m_listCargos[0];
    const ek::IVec3 firstPosition = first.m_state.position;
    // This is a copy taken before any damage, so the undo puts back the whole map.
    const HeightMap heights = storage().m_arrayHeightMap;
    // Each entry writes straight into the game's data and carries its own undo. The doubled piece
    // is appended last, which is why pop_back removes that one and no other.
    const Damage damages[] = {
        {"a stale height map", [&] { storage().m_arrayHeightMap.Set(0, 0, 7); },
         [&] { storage().m_arrayHeightMap = heights; }, "differs from a recount"},
        {"a piece in the air", [&] { first.m_state.position.y += 3; },
         [&] { first.m_state.position = firstPosition; }, "rests on nothing"},
        {"a piece on two fields", [&] { ship().m_listCargos.push_back(&first); },
         [&] { ship().m_listCargos.pop_back(); }, "is on 2 fields"},
        {"negative money", [] { GameMoney::GetInstance().moneyArcade2 = -5; },
         [] { GameMoney::GetInstance().moneyArcade2 = 0; }, "money is negative"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        damage.apply();
        EXPECT_TRUE(Reports(damage.reported));
        // Each damage is undone and the level must pass again before the next, so damages never
        // add up and an incomplete undo fails under its own name.
        damage.undo();
        EXPECT_EQ(BrokenInvariants(engine()), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace keel
