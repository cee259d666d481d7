// The game's own train catalogue: both locomotives with their medals, every part in the model of
// its locomotive (with its looks) and named in every language, prices that rise along the way.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "quest/QuestManager.h"
#include "quest/QuestTrainInfo.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

// No catalogue path is set here, so the game's own catalogue is read.
TEST(QuestCatalogue, EveryPartIsOnItsModelNamedInEveryLanguageAndPricedUpwards) {
    testsupport::GameHarness run;
    ek::Engine& engine = run.StartEngine(testsupport::EngineOptions::Game());
    QuestTrainInfo::Deserialize();
    const auto& trains = *QuestTrainInfo::Data().questTrainsInfo;
    ASSERT_EQ(trains.size(), 2u);
    std::vector<nlohmann::json> tables;
    // One table for each language the game lists. A missing or malformed file makes the parser
    // throw, which fails the test.
    for (const std::string& language : ek::Localization::Languages())
        tables.push_back(nlohmann::json::parse(
            std::ifstream(std::string(EVENKEEL_ASSET_DIR) + "/i18n/" + language + ".json")));
    for (const QuestTrainInfo::Train& train : trains) {
        SCOPED_TRACE(train.Name);
        EXPECT_EQ(train.Medal, "Medals/" + train.Name);
        ek::Scene& scene = engine.scene();
        ek::GameObject* model =
            engine.templates().Instantiate(scene, QuestManager::kModelPrefix + train.Name);
        ASSERT_NE(model, nullptr);
        int32_t lastPaid = 0;
        for (const QuestTrainInfo::TrainPart& part : train.parts) {
            // The digit of the train's name gives the prefix: "Quest2" yields "2", so its parts
            // start with "Q2".
            EXPECT_EQ(part.Name.substr(0, 2), "Q" + train.Name.substr(5, 1)) << part.Name;
            const ek::GameObject* object = model->Find(part.Name);
            ASSERT_NE(object, nullptr) << part.Name;
            // A part needs either an "Add" child or both "good" and "bad"; one of the pair alone
            // is not enough.
            EXPECT_TRUE(object->Find("Add") || (object->Find("good") && object->Find("bad")))
                << part.Name;
            for (const nlohmann::json& table : tables)
                EXPECT_TRUE(table.contains(part.Name)) << part.Name;
            // Free parts are passed over and leave lastPaid alone, so 400, free, 500 is accepted
            // while 400, free, 400 is not. The comparison starts again from 0 for each train.
            if (part.IsFree()) continue;
            EXPECT_GT(part.Price, lastPaid) << part.Name;
            lastPaid = part.Price;
        }
    }
}

}  // namespace
}  // namespace keel
