// The advertising front over the desktop's own promotional clip, in a running headless engine:
// loading takes real time, the clip's panel counts down, and its buttons decide the reward.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/PromoClipAdSource.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "services/AdManager.h"
#include "services/AdSettings.h"
#include "services/PromoClipStage.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using Results = std::vector<ResultOfAdv>;
// A clip watched to its end reports kRewarded and then, when its panel is closed, kCancel. A clip
// left early reports kCancel alone, so the tests compare the whole sequence and not just the last
// result.
constexpr ResultOfAdv kRewarded = ResultOfAdv::Rewarded;
constexpr ResultOfAdv kCancel = ResultOfAdv::CancelPause;

// The tests expect the first network to be ready after loadDelay alone and the second after
// initDelay plus loadDelay: a loadDelay of 1.0 means about 1.0 s in first place and 1.25 s in
// second.
ek::PromoClipConfig Network(const char* name, float loadDelay, bool fill = true) {
    ek::PromoClipConfig config;
    config.name = name;
    config.initDelay = 0.25f;
    config.loadDelay = loadDelay;
    config.clipSeconds = 5.0f;
    config.fill = fill;
    return config;
}

// SetUp installs no networks, so a test either picks its own pair through Install or lets the
// default front read one from disk. It then moves time with RunFor, taps parts of the panel by
// their object path, and compares results_ with the expected sequence.
class PromoClipAdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = &harness_.StartEngine(testsupport::EngineOptions::Seeded(1));
        headless_ = &harness_.Headless();
        auto build = [this](ek::Scene& scene) {
            // The game's screen under the clip, with a button that counts the taps reaching it.
            ek::Canvas& canvas = ek::ui::CreateCanvas(scene, "Canvas");
            ek::ui::CreateButton(canvas.gameObject(), "Under", ek::ui::Layout::Fill(),
                                 ek::ui::Plain("under"), [this] { ++underClicks_; });
        };
        // Both scenes share one builder; "Other" is there so that a test can leave "Play" while a
        // clip is showing.
        engine_->scenes().Register("Play", build);
        engine_->scenes().Register("Other", build);
        engine_->scenes().LoadNow("Play");
    }

    // The raw pointers are taken before the moves, because a and b are empty afterwards. The front
    // owns the sources from then on, so first_ and second_ only look at them and are valid no
    // longer than it keeps them.
    void Install(ek::PromoClipConfig first, ek::PromoClipConfig second) {
        auto a = std::make_unique<ek::PromoClipAdSource>(first, MakePromoClipLook());
        auto b = std::make_unique<ek::PromoClipAdSource>(second, MakePromoClipLook());
        first_ = a.get();
        second_ = b.get();
        AdManager::Install(std::move(a), std::move(b));
    }
    void InstallDefaultPair() { Install(Network("first", 1.0f), Network("second", 3.0f)); }

    resultCallback Record() {
        return [this](ResultOfAdv result) { results_.push_back(result); };
    }
    // Gives null while no panel is open, which PanelOpen relies on. The tests dereference the
    // result directly only while a clip is up.
    ek::GameObject* PanelPart(const char* path) {
        return engine_->scene().Find(std::string(ek::PromoClipPanel::kCanvasName) + "/" + path);
    }
    // A fatal assertion cannot be used in a function that returns a value, so a missing part
    // records a failure and yields the origin, and the test goes on.
    ek::Vec2 ScreenCentre(const char* path) {
        ek::GameObject* part = PanelPart(path);
        EXPECT_NE(part, nullptr) << path;
        if (!part) return ek::Vec2(0.0f);
        return part->GetComponent<ek::RectTransform>()->ScreenRect().Center();
    }
    // The tap is scripted input, so frames have to run before its effect can be checked. Those
    // frames also count towards the clip's time.
    void Tap(const char* path) {
        harness_.Input().Tap(ScreenCentre(path));
        engine_->RunFrames(3);
    }
    bool PanelOpen() { return PanelPart("Card") != nullptr; }

    // These two stand before harness_ so that they are destroyed after it: the recorder and the
    // "Under" button write to them through `this`.
    Results results_;
    int underClicks_ = 0;
    testsupport::GameHarness harness_;
    // Has to follow harness_, from which it is initialised.
    const ek::test::TempDir& dir_ = harness_.Dir();
    ek::HeadlessBackend* headless_ = nullptr;
    ek::Engine* engine_ = nullptr;
    ek::PromoClipAdSource* first_ = nullptr;
    ek::PromoClipAdSource* second_ = nullptr;
};

TEST_F(PromoClipAdTest, AClipIsReadyOnlyAfterItsLoadTimeOfRealTime) {
    InstallDefaultPair();
    // With game time standing still, the loads below can only be counting real time.
    engine_->time().SetTimeScale(0.0f);  // as on the game-over panel
    EXPECT_FALSE(AdManager::IsReadyReward());
    engine_->RunFor(0.9);
    EXPECT_FALSE(AdManager::IsReadyReward());
    engine_->RunFor(0.2);
    EXPECT_TRUE(AdManager::IsReadyReward());
    EXPECT_TRUE(first_->IsLoaded(AdManager::s_szRewardedAdUnitId));
    EXPECT_FALSE(second_->IsLoaded(AdManager::kRewardedPlacement)) << "set-up, then its load";
    // The second network needs 0.25 s of set-up and 3.0 s of loading, 3.25 s together; this run
    // brings the total to about 3.6 s.
    engine_->RunFor(2.5);
    EXPECT_TRUE(second_->IsLoaded(AdManager::kRewardedPlacement));
    EXPECT_EQ(second_->Consent("privacy", "mode"), "none");
}

TEST_F(PromoClipAdTest, WatchingTheWholeClipEarnsTheRewardAndTheCloseButtonEndsIt) {
    InstallDefaultPair();
    engine_->time().SetTimeScale(0.0f);
    engine_->RunFor(1.1);
    ASSERT_TRUE(AdManager::IsReadyReward());
    AdManager::ShowReward(Record());
    EXPECT_TRUE(results_.empty()) << "nothing is reported from inside ShowReward";
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(AdManager::IsShowing());

    // After 2.1 s of 5, 2.9 s are left: the ring shows 2.9 / 5 = 0.58 and the text rounds the
    // seconds up to 3.
    engine_->RunFor(2.1);
    auto* ring = PanelPart("Card/Stage/Countdown/Fill")->GetComponent<ek::Image>();
    EXPECT_NEAR(ring->FillAmount(), 0.58f, 0.02f) << "the ring runs down with the countdown";
    EXPECT_EQ(PanelPart("Card/Stage/Countdown/Seconds")->GetComponent<ek::Text>()->GetText(), "3");
    EXPECT_EQ(PanelPart("Card/Progress")->GetComponent<ek::Text>()->GetText(),
              "Your reward in 3 s");
    Tap("Card/ButtonClose");
    EXPECT_TRUE(PanelOpen()) << "the close button does nothing during the countdown";
    Tap("Backdrop");
    EXPECT_EQ(underClicks_, 0) << "the clip takes every touch";

    // 2.1 s and 2.9 s make up the 5 s, and the frames of the two taps carry the clip past its end.
    // The reward is therefore reported while the panel is still open.
    engine_->RunFor(2.9);
    EXPECT_EQ(results_, Results{kRewarded});
    EXPECT_FALSE(PanelPart("Card/ButtonSkip")->ActiveSelf());
    Tap("Card/ButtonClose");
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(results_, (Results{kRewarded, kCancel}));
    EXPECT_FALSE(AdManager::IsShowing());
    EXPECT_EQ(engine_->time().TimeScale(), 0.0f) << "the caller decides when play goes on";

    // The first network loads its next clip; the second has its own ready meanwhile.
    EXPECT_FALSE(first_->IsLoaded(AdManager::s_szRewardedAdUnitId));
    // The next load takes 1.0 s again. It cannot have begun when the clip opened, or the 5 s of
    // play would have finished it before the check above.
    engine_->RunFor(1.1);
    EXPECT_TRUE(first_->IsLoaded(AdManager::s_szRewardedAdUnitId));
}

TEST_F(PromoClipAdTest, LeavingBeforeTheEndGivesNoReward) {
    InstallDefaultPair();
    engine_->RunFor(1.1);
    ASSERT_TRUE(AdManager::IsReadyReward());

    AdManager::ShowReward(Record());
    engine_->RunFor(1.0);
    Tap("Card/ButtonSkip");
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(results_, Results{kCancel});

    // A clip taken away with its scene ends without the reward too.
    engine_->RunFor(1.1);
    results_.clear();
    ASSERT_TRUE(AdManager::IsReadyReward());
    AdManager::ShowReward(Record());
    engine_->RunFor(1.0);
    engine_->scenes().LoadScene("Other");
    // Longer than the whole clip, so a countdown that outlived its scene would have added a
    // kRewarded by now.
    engine_->RunFor(6.0);
    EXPECT_EQ(results_, Results{kCancel});
    EXPECT_FALSE(AdManager::IsShowing());
}

TEST_F(PromoClipAdTest, WithoutFillOnTheFirstNetworkTheSecondShowsTheClip) {
    Install(Network("first", 0.5f, false), Network("second", 1.0f));
    // The second network is ready at 0.25 + 1.0 = 1.25 s, so 1.0 s is too early and 1.5 s is
    // enough.
    engine_->RunFor(1.0);
    EXPECT_FALSE(AdManager::IsReadyReward()) << "the second network is still loading";
    engine_->RunFor(0.5);
    ASSERT_TRUE(AdManager::IsReadyReward());
    AdManager::ShowReward(Record());
    EXPECT_EQ(first_->OpenPanel(), nullptr);
    EXPECT_NE(second_->OpenPanel(), nullptr);
    engine_->RunFor(5.1);
    Tap("Card/ButtonClose");
    EXPECT_EQ(results_, (Results{kRewarded, kCancel}));
    EXPECT_FALSE(AdManager::IsReadyReward()) << "the second network loads its next clip";
}

TEST_F(PromoClipAdTest, TheDefaultFrontReadsItsNetworksFromTheDataFolder) {
    std::filesystem::create_directories(dir_ / "data");
    dir_.Write("data/ads.json", R"({
        "firstNetwork": {"rewardedAdUnitId": "house-unit-7", "loadDelay": 0.5, "clipSeconds": -3},
        "secondNetwork": {"gameId": "house-game-7", "initDelay": 2, "fill": "yes"}
    })");
    // The file has to be written before this call, which is where the test first asks for the
    // front and its settings.
    AdManager& front = AdManager::GetInstance();
    EXPECT_EQ(AdManager::s_szRewardedAdUnitId, "house-unit-7");
    EXPECT_EQ(AdManager::s_szGameId, "house-game-7");
    // A cast to a reference throws when the network is of another kind, so a wrong source fails
    // the test here.
    const auto& first = dynamic_cast<ek::PromoClipAdSource&>(front.FirstNetwork()).Config();
    const auto& second = dynamic_cast<ek::PromoClipAdSource&>(front.SecondNetwork()).Config();
    EXPECT_EQ(first.loadDelay, 0.5f);
    EXPECT_EQ(first.clipSeconds, 5.0f) << "a negative length keeps the default";
    EXPECT_EQ(second.initDelay, 2.0f);
    EXPECT_TRUE(second.fill) << "a value of the wrong kind keeps the default";
    engine_->RunFor(0.6);
    EXPECT_TRUE(AdManager::IsReadyReward());
}

TEST(AdSettings, MissingOrBrokenFilesGiveTheDefaults) {
    ek::test::TempDir dir;
    const AdSettings defaults = DefaultAdSettings();
    // An empty file, broken JSON, a root that is no object, and a network entry that is a number.
    for (const char* content : {"", "{not json", "[1, 2]", R"({"firstNetwork": 4})"}) {
        SCOPED_TRACE(content);
        const AdSettings read = ReadAdSettings(dir.Write("ads.json", content));
        EXPECT_EQ(read.first.identifier, defaults.first.identifier);
        EXPECT_EQ(read.second.identifier, defaults.second.identifier);
        EXPECT_EQ(read.first.source.loadDelay, defaults.first.source.loadDelay);
    }
    EXPECT_EQ(ReadAdSettings(dir / "absent.json").second.source.loadDelay,
              defaults.second.source.loadDelay);
}

}  // namespace
}  // namespace keel
