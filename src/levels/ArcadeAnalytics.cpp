// The arcade's analytics reports.
#include <string>

#include "levels/AnalyticsEvents.h"
#include "persistence/GameMoney.h"
#include "run/ConfigSingleton.h"
#include "services/GooglePlayManager.h"

namespace keel {

// Reads the progress record at the moment of the call, so callers must report before they reset or
// advance its counters. The level goes out twice, as a number in "userLevel" and as text in
// "a_lev". A level begun under version "A" and played on under "B" reports "A|B" as its version.
Analytics::Parameters Analytics::ArcadeParameters() {
    const GameMoney& money = GameMoney::GetInstance();
    const std::string& ver = ConfigSingleton::GetInstance().ver;
    // A level that began under another parameter set says so.
    const std::string version =
        ver == money.m_szVersionBeginLevel ? ver : money.m_szVersionBeginLevel + "|" + ver;
    return {{"userLevel", money.levelArcade2},
            {"ads_free", std::string("1")},
            {"a_lev", std::to_string(money.levelArcade2)},
            {"a_subl", std::to_string(money.levelInsideLevelArcade2)},
            {"ver", version},
            {"b_5", money.m_iBonus5LevelCount},
            {"b_go", money.m_iBonusGameoverCount},
            {"b_p", money.m_iBonusPauseCount},
            {"cnt_try", money.countRestartArcadeLevel}};
}

// OnShipSent calls this after counting the ship, so the first ship of a level reports "a_subl" as
// "1".
void Analytics::FinishShipArcade() {
    Send(Service::kMain, "arcade_ship", ArcadeParameters());
}

// Must run while the record still describes the finished level: FinishLevel calls it before it
// raises the level number. The secondary service gets the money and ship counts, the main one the
// common arcade list.
void Analytics::FinishLevelArcade() {
    const GameMoney& money = GameMoney::GetInstance();
    Send(Service::kSecondary, "level_arcade",
         {{"userLevel", money.levelArcade2},
          {"money", money.moneyArcade2},
          {"countShip", money.shipCountArcade2},
          {"countShipFull", money.shipCountArcadeFullLoad2},
          {"countShipAlign", money.shipCountArcadeAligned2},
          {"countShipFAndA", money.shipCountArcadeAlignedAndLoad2}});
    Send(Service::kMain, "level_arcade", ArcadeParameters());
    GooglePlayManager::PostLevelScoreArcade(money.moneyArcade2, money.shipCountArcade2,
                                            money.levelArcade2);
}

// The level comes from the caller, but the stage is read from the record. The version is the
// present one alone, without the one the level began under.
void Analytics::OnBonusClick(std::string_view szBonusName, int32_t iLevelNum) {
    Send(Service::kMain, "quarl_on_bonus",
         {{"userLevel", iLevelNum},
          {"typeBonus", std::string(szBonusName)},
          {"a_lev", std::to_string(iLevelNum)},
          {"a_subl", std::to_string(GameMoney::GetInstance().levelInsideLevelArcade2)},
          {"ver", ConfigSingleton::GetInstance().ver}});
}

void Analytics::UnlockAchievement(std::string_view szAchievementID) {
    Send(Service::kMain, "unlock_achievement",
         {{"achievement_id", std::string(szAchievementID)},
          {"level", GameMoney::GetInstance().levelArcade2}});
}

void Analytics::StartExperiment(std::string_view experimentName) {
    Send(Service::kMain, "quarl_start_exp", {{"exp_type", std::string(experimentName)}});
}

// Both kinds of restart send the same parameters; just the event name tells them apart.
void Analytics::RestartLevelArcade(bool isGameover) {
    Send(Service::kMain, isGameover ? "arc_gameover" : "arc_restart", ArcadeParameters());
}

}  // namespace keel
