// The clear bonus (up to five pieces from the top of the storage's piles) and the pause bonus
// (holding back the arcade's arrivals).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "bonuses/BonusScript.h"
#include "bonuses/ButtonBonus.h"
#include "bonuses/CBonusClear.h"
#include "bonuses/CBonusPause.h"
#include "levels/LevelManagerArcade.h"
#include "levels/LevelTestKit.h"
#include "levels/SnapshotTestKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/SvgImage.h"
#include "session/PanelRotation.h"

namespace keel {
namespace {

using sessionkit::Piece;

constexpr const char* kSingle = "objects/obj1x1";
constexpr const char* kSquare = "objects/obj2x2";

class Bonuses : public leveltest::LevelSceneFixture {
  protected:
    void TearDown() override {
        PauseBonusFlags::bStarted = false;
        PauseBonusFlags::bSpendNextAppearCargo = false;
        LevelSceneFixture::TearDown();
    }

    // A play scene without a level whose 4 x 4 storage holds these pieces.
    void StorageWith(const std::vector<infoOneCargo>& pieces) {
        withoutLevel_ = true;
        LoadPlayScene();
        storage().Init2({4, 7, 4}, -4, 0, kDefaultCapacity, 7);
        storage().gameObject().SetLocalPosition({-4.0f, 0.0f, 0.0f});
        gm().AppendCargosToFieldsAndTrueIfGameover(
            {leveltest::FieldRecord(kStorageFieldId, {4, 7, 4}, pieces)}, true);
        storage().GlobalUpdateAfterInit();
        AddClearBonus();
    }

    // The scene's own clear bonus, as the game wires it.
    void AddClearBonus() {
        EndOpeningFade();
        clear_ = engine().scene().FindComponent<CBonusClear>(true);
        ASSERT_NE(clear_, nullptr);
        engine().RunFrames(1);
    }

    // Where each piece stands: "name@x,y,z" in storage columns.
    std::string Where(const CustomCargo& cargo) {
        const ek::IVec2 c = storage().FieldColumn(cargo.m_currentPos);
        return cargo.m_namePrefab + "@" + std::to_string(c.x) + "," +
               std::to_string(cargo.m_currentPos.y) + "," + std::to_string(c.y);
    }

    CBonusClear* clear_ = nullptr;
};

TEST_F(Bonuses, TheClearBonusNeverTakesAPieceThatCarriesOneThatStays) {
    // A 2 x 2 x 2 base with four singles on it and one more on top of those: five pieces above it.
    // Four singles on the floor beside it.
    StorageWith({Piece(kSquare, {0, 0, 0}), Piece(kSingle, {0, 2, 0}), Piece(kSingle, {1, 2, 0}),
                 Piece(kSingle, {0, 2, 1}), Piece(kSingle, {1, 2, 1}), Piece(kSingle, {1, 3, 1}),
                 Piece(kSingle, {3, 0, 0}), Piece(kSingle, {3, 0, 1}), Piece(kSingle, {3, 0, 2}),
                 Piece(kSingle, {3, 0, 3})});
    std::map<const CustomCargo*, std::vector<CustomCargo*>> belowBefore;
    for (CustomCargo* cargo : storage().m_listCargos)
        belowBefore[cargo] = cargo->m_setAtDown.Items();

    const std::vector<CustomCargo*> chosen = clear_->GetListOfCargosForDelete();
    ASSERT_EQ(chosen.size(), 5u);
    std::vector<std::string> taken;
    for (const CustomCargo* cargo : chosen) taken.push_back(Where(*cargo));
    // The pile's top first; the limit comes before the base's turn.
    EXPECT_EQ(taken.front(), "objects/obj1x1@1,3,1");
    EXPECT_EQ(std::count(taken.begin(), taken.end(), "objects/obj2x2@0,0,0"), 0);
    for (const CustomCargo* cargo : chosen)
        EXPECT_EQ(cargo->m_currentPos.y, cargo == chosen.front() ? 3 : 2) << Where(*cargo);

    clear_->OnClickBonus();
    EXPECT_EQ(storage().m_listCargos.size(), 5u);
    for (const CustomCargo* stays : storage().m_listCargos)
        for (const CustomCargo* below : belowBefore[stays])
            EXPECT_TRUE(std::find(storage().m_listCargos.begin(), storage().m_listCargos.end(),
                                  below) != storage().m_listCargos.end())
                << Where(*stays) << " stayed on a piece that went";
    EXPECT_EQ(GameMoney::GetInstance().m_iBonus5LevelCount, 1);
    // The square lies bare now: the height map says so.
    EXPECT_EQ(storage().m_arrayHeightMap.At(1, 1), 2);

    // They shrink away over a second of game time, then go back to the pool at full size.
    RunSeconds(CBonusClear::kShrinkSeconds / 2);
    EXPECT_LT(chosen[1]->gameObject().LocalScale().x, 1.0f);
    EXPECT_TRUE(pool().m_listOfPoolObject[kSingle].empty());
    RunSeconds(CBonusClear::kShrinkSeconds / 2 + 0.1);
    EXPECT_EQ(pool().m_listOfPoolObject[kSingle].size(), 5u);
    EXPECT_EQ(chosen[1]->gameObject().LocalScale(), ek::Vec3(1.0f));
}

TEST_F(Bonuses, ALonePieceStaysAndFewPiecesAllGo) {
    StorageWith({Piece(kSingle, {0, 0, 0})});
    clear_->OnClickBonus();
    EXPECT_EQ(storage().m_listCargos.size(), 1u);
    EXPECT_EQ(GameMoney::GetInstance().m_iBonus5LevelCount, 0);

    gm().AppendCargosToFieldsAndTrueIfGameover(
        {leveltest::FieldRecord(kStorageFieldId, {4, 7, 4},
                                {Piece(kSingle, {1, 0, 0}), Piece(kSquare, {2, 0, 2})})},
        true);
    storage().GlobalUpdateAfterInit();
    clear_->OnClickBonus();
    EXPECT_TRUE(storage().m_listCargos.empty());
    EXPECT_EQ(GameMoney::GetInstance().bonusCountCleanUp, -1);
}

TEST_F(Bonuses, EmptyingTheArcadeStorageBringsAPieceOnceTheyHaveGone) {
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
    LoadPlayScene();
    auto* arcade = dynamic_cast<LevelManagerArcade*>(gm().m_GlobalLevelManager);
    ASSERT_NE(arcade, nullptr);
    ASSERT_EQ(storage().m_listCargos.size(), 1u);
    arcade->AppendNewCargo(kSingle, ek::Vec3(0.0f));
    AddClearBonus();
    clear_->m_OnStorageEmptied = [arcade] { arcade->Level()->AppendCargoWhenStorageIsEmpty(); };
    clear_->OnClickBonus();
    EXPECT_TRUE(storage().m_listCargos.empty());
    RunSeconds(CBonusClear::kShrinkSeconds + 0.1);
    EXPECT_EQ(storage().m_listCargos.size(), 1u);
}

// A piece carried over the piles that the clear bonus cuts down is judged again on what is
// left: over two piles of three, of which the clear leaves one cube on one side, the domino
// would hang, so it may not be laid there (laid on the old verdict it would rest on one cube
// over a hole).
TEST_F(Bonuses, ACarriedPieceIsJudgedAgainOverTheClearedPiles) {
    const char* kDomino = "objects/obj2x1";
    std::vector<infoOneCargo> pieces;
    for (int32_t x : {0, 1})
        for (int32_t y : {0, 1, 2}) pieces.push_back(Piece(kSingle, {x, y, 0}));
    pieces.push_back(Piece(kDomino, {0, 0, 3}));
    StorageWith(pieces);
    gm().InitLimits();  // the carried piece may go over the whole storage
    CustomCargo& domino = *storage().m_listCargos.back();
    ASSERT_EQ(domino.m_namePrefab, kDomino);
    domino.SelectObject(gm().GetMaxHeight());
    RunSeconds(1.2);
    const ek::IVec3 minimal = storage().m_PosOfMinimalPoint;
    gm().MoveSelectedCargo({minimal.x, domino.m_heightOfLoad, minimal.z});
    RunSeconds(0.3);
    ASSERT_TRUE(domino.m_LayDownAvailable) << "on the two piles of three";

    clear_->OnClickBonus();
    EXPECT_EQ(storage().m_listCargos.size(), 2u);  // one cube of the piles, and the domino
    EXPECT_FALSE(domino.m_LayDownAvailable);
    const ek::Button* layDown = play_.panel->m_ButtonLayDown.Get();
    ASSERT_NE(layDown, nullptr);
    EXPECT_FALSE(layDown->Interactable());
}

TEST_F(Bonuses, APieceShrinkingAwayCannotBeLiftedByAHold) {
    StorageWith({Piece(kSingle, {0, 0, 0}), Piece(kSingle, {2, 0, 2})});
    CustomCargo& going = *storage().m_listCargos.front();
    ek::Camera& camera = *play_.camera;
    const ek::Vec3 centre = camera.WorldToScreenPoint(going.gameObject().Position());
    clear_->OnClickBonus();
    ASSERT_TRUE(storage().m_listCargos.empty());

    // Held past the hold time while the piece still shrinks, as a player's finger may be.
    harness_.Input().Hold({centre.x, centre.y}, 0.7f);
    RunSeconds(CBonusClear::kShrinkSeconds + 2.0);
    EXPECT_EQ(gm().GetSelectedCargo(), nullptr);
    EXPECT_FALSE(going.gameObject().ActiveInHierarchy());
    EXPECT_EQ(pool().m_listOfPoolObject[kSingle].size(), 2u);
}

TEST_F(Bonuses, ThePauseHoldsTheArrivalsUntilTappedAgain) {
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
    LoadPlayScene();
    EndOpeningFade();
    CBonusPause& pause = *engine().scene().FindComponent<CBonusPause>(true);
    ek::GameObject& label = *pause.textContainer;
    engine().RunFrames(1);
    ASSERT_EQ(storage().m_listCargos.size(), 1u);

    // Two taps within a second: off again, the label back at its size, no tick played.
    pause.OnClickBonus();
    EXPECT_TRUE(CBonusPause::bStarted);
    pause.OnClickBonus();
    EXPECT_FALSE(CBonusPause::bStarted);
    EXPECT_EQ(label.LocalScale(), ek::Vec3(1.0f));

    pause.OnClickBonus();
    RunSeconds(30.0);  // two arrival periods
    EXPECT_EQ(storage().m_listCargos.size(), 1u);
    pause.OnClickBonus();
    RunSeconds(0.6);  // a tick under way ends at scale 1
    EXPECT_EQ(label.LocalScale(), ek::Vec3(1.0f));
    RunSeconds(14.0);
    EXPECT_EQ(storage().m_listCargos.size(), 2u);
}

TEST_F(Bonuses, TheBonusIconsTurnAndBreathe) {
    StorageWith({});
    ek::GameObject& icon = *clear_->gameObject().Find("BonusView");
    const ek::Vec3 scale = icon.LocalScale();
    RunSeconds(BonusScript::kTurnSeconds / 4.0);  // a quarter turn
    const ek::Vec3 forward = icon.LocalRotation() * ek::Vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(std::abs(forward.x), 1.0f, 0.05f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_GT(icon.LocalScale().x, scale.x);  // growing from its smallest
    RunSeconds(BonusScript::kBreathSeconds - BonusScript::kTurnSeconds / 4.0);
    EXPECT_NEAR(icon.LocalScale().x, BonusScript::kLargest, 0.01f);
    RunSeconds(BonusScript::kBreathSeconds);
    EXPECT_NEAR(icon.LocalScale().x, BonusScript::kSmallest, 0.01f);  // and back, on and on
}

// The unlimited mark is the drawn eight on its side, opaque on its strokes and clear between its
// loops, over both bonuses and on the screen bonus button alike.
TEST_F(Bonuses, TheInfinityMarksShowTheDrawnEight) {
    StorageWith({});
    for (const char* name : {"BonusClear", "BonusPause"}) {
        const ek::GameObject* mark = engine().scene().Find(name)->Find("TextContainer/Infinite");
        ASSERT_NE(mark, nullptr) << name;
        EXPECT_TRUE(mark->ActiveSelf()) << name;
        const ek::TexturePtr& picture = mark->GetComponent<ek::MeshRenderer>()->material.texture;
        ASSERT_NE(picture, nullptr) << name;
        const auto alphaAt = [&](int x, int y) {
            return picture->Pixels()[(size_t(y) * picture->Width() + x) * 4 + 3];
        };
        const int w = picture->Width();
        const int h = picture->Height();
        EXPECT_GT(alphaAt(w / 2, h / 2), 200) << name << ": where the loops cross";
        EXPECT_EQ(alphaAt(w / 4, h / 2), 0) << name << ": inside a loop";
        EXPECT_EQ(alphaAt(1, 1), 0) << name << ": a corner";
    }
    ek::GameObject& button = engine().scene().CreateObject("Button");
    ek::GameObject* made =
        engine().templates().Instantiate(engine().scene(), ButtonBonus::kInfinityTemplate, &button);
    ASSERT_NE(made, nullptr);
    const ek::GameObject* drawn = made->Find("Mark");
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn->GetComponent<ek::SvgImage>(), nullptr);
    EXPECT_NE(drawn->GetComponent<ek::SvgImage>()->Picture(), nullptr);
}

}  // namespace
}  // namespace keel
