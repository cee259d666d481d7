#pragma once
// The game's play scene as the game builds it, headless, over the game's assets: the level of
// the current record is built when the scene loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "run/CodesOfLevels.h"
#include "run/CurrentLevelInfo.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"
#include "playfield/CustomField.h"
#include "playfield/PoolCargos.h"
#include "scenes/MainScene.h"
#include "session/GameManagerScript.h"
#include "session/ManagerShipIcon.h"
#include "session/SessionTestKit.h"
#include "support/GameHarness.h"

namespace keel::sessionkit {

class PlayLevelFixture : public ::testing::Test {
  protected:
    void SetUp() override { harness_.StartEngine(testsupport::EngineOptions::Game()); }

    // Loads the play scene: its session starts and builds the level of the current record.
    void LoadPlayScene() {
        ASSERT_TRUE(harness_.LoadScene(kMainSceneName));
        play_ = FindPlayScene(engine().scene());
        ASSERT_NE(play_.gm, nullptr);
        engine().RunFrames(1);
    }

    void PlayLogicPack(int32_t pack, int32_t index) {
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
        CurrentLevelInfo::Global().m_iGlobalNumLevel = pack;
        GameMoney::GetInstance().SetLevelNum(pack, index);
        LoadPlayScene();
    }

    // Puts `count` pieces of a template on the current ship at once, laid down.
    void LoadShip(const std::string& templateName, int count) {
        OneFieldInfo record;
        record.m_ID = kShipFieldId;
        for (int i = 0; i < count; ++i)
            record.listOfCargos.push_back(Piece(templateName, {0, i, 0}));
        gm().AppendCargosToFieldsAndTrueIfGameover({record}, true);
        ship().GlobalUpdateAfterInit();
    }

    void RunSeconds(double seconds) { harness_.RunFor(seconds); }

    GameManagerScript& gm() { return *play_.gm; }
    CustomField& storage() { return *play_.storage; }
    CustomField& ship() { return *gm().m_Ship; }
    PoolCargos& pool() { return *play_.pool; }
    ek::Engine& engine() { return harness_.engine(); }

    testsupport::GameHarness harness_;
    PlayScene play_;
};

}  // namespace keel::sessionkit
