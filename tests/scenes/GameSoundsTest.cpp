// The game's sounds at their moments in the real play scene, heard through the silent audio.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bonuses/CBonusClear.h"
#include "bonuses/CBonusPause.h"
#include "levels/LevelFlowTestKit.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/SettingsStore.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"

namespace keel::flowtest {
namespace {

class GameSoundsTest : public LevelFlowFixture {
  protected:
    // Names come in the order the clips were played, cut down to the file name without folder or
    // extension, so that tests can compare short words.
    std::vector<std::string> Heard() {
        ek::NullAudio& audio = Headless().SilentAudio();
        std::vector<std::string> names;
        for (ek::ClipId clip : audio.SoundsPlayed())
            names.push_back(audio.ClipPath(clip).stem().string());
        return names;
    }
    bool Heard(const std::string& name) {
        const auto heard = Heard();
        return std::find(heard.begin(), heard.end(), name) != heard.end();
    }
    // An ASSERT inside a helper leaves only the helper: a step that outlasts the limit marks the
    // test failed, but the test body carries on.
    void RunWhileMoving(const CustomCargo& cargo) {
        ASSERT_TRUE(harness_.RunUntil([&cargo] { return !cargo.m_isMooving; }, 20.0, "the step"));
    }
};

TEST_F(GameSoundsTest, APieceIsHeardAsItIsLiftedTurnedAndLaidDown) {
    Play(CodesOfLevels::LevelLogic, kLogicPack1);
    // The loop has no break, so the last lying piece with an empty m_setAtUp is the one used.
    CustomCargo* piece = nullptr;
    for (CustomCargo* cargo : gm().m_Storage->m_listCargos)
        if (cargo->m_LayDown && cargo->m_setAtUp.Empty()) piece = cargo;
    ASSERT_NE(piece, nullptr);
    gm().SetSelectedCargo(piece);
    piece->SelectObject(gm().GetMaxHeight());
    RunWhileMoving(*piece);
    gm().RotateSelectedCargoClockwise();
    RunWhileMoving(*piece);
    gm().RotateSelectedCargoNotClockwise();  // back as it was: it goes down where it came from
    RunWhileMoving(*piece);
    gm().LayDownCargo();
    RunWhileMoving(*piece);
    // The whole list is compared, so order and number count too: one "turn" for each rotation,
    // then "lay" before "landing", and no other sound in between.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"lift", "turn", "turn", "lay", "landing"}));
}

TEST_F(GameSoundsTest, ShipsSoundTheirHornsUnderWhichTheMusicDucks) {
    Play(CodesOfLevels::LevelArcade);
    // Read before the exchange, as the ducked volume is judged only against this value.
    const float volume = Headless().SilentAudio().MusicVolume();
    gm().ForceShipExchange();
    EXPECT_TRUE(Heard("horn_leaving"));
    EXPECT_TRUE(Heard("coins"));
    EXPECT_LT(Headless().SilentAudio().MusicVolume(), volume);
    // The leaving horn and the coins are checked with no time run after the exchange; the arriving
    // horn is looked for only once these seconds have passed.
    RunSeconds(7.0);
    EXPECT_TRUE(Heard("horn_arriving"));
}

TEST_F(GameSoundsTest, EachBonusIsHeard) {
    engine().settings().SetInt(GameManagerScript::kBonusTutorialShownKey, 1);  // bonuses shown
    Play(CodesOfLevels::LevelArcade);  // the bonuses stand in the arcade only
    // The clear bonus leaves a storage's last piece alone: a second arrival to take.
    ASSERT_TRUE(harness_.RunUntil([this] { return gm().m_Storage->m_listCargos.size() >= 2; }, 60.0,
                                  "a second arrival"));
    engine().scene().FindComponent<CBonusPause>()->OnClickBonus();
    EXPECT_TRUE(Heard("bonus_pause"));
    // Sounds pile up in one list over the test, so the two bonuses are told apart by their clip
    // names.
    engine().scene().FindComponent<CBonusClear>()->OnClickBonus();
    EXPECT_TRUE(Heard("bonus_clear"));
}

TEST_F(GameSoundsTest, GameOverAndASolvedLevelAreHeard) {
    Play(CodesOfLevels::LevelArcade);
    // Both endings are asked of the flow directly, one after the other in the same scene, without
    // playing a level through.
    flow().ToGameOver(false);
    EXPECT_TRUE(Heard("game_over"));
    flow().ToNextLevel(true, "LevelArcade.finish");
    EXPECT_TRUE(Heard("level_solved"));
}

}  // namespace
}  // namespace keel::flowtest
