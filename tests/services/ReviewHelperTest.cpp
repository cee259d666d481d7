// The review prompt: due once the player has played a little, shown once, never again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/MainCameraScript.h"
#include "persistence/GameMoney.h"
#include "platform/core/SettingsStore.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/services/ReviewFlow.h"
#include "platform/services/UrlOpener.h"
#include "run/RunState.h"
#include "services/ReviewHelper.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

// Drives the static review helper against a recording flow, which counts requests and launches
// instead of showing a prompt. A test sets the play counts with Played, asks ReviewPrepare whether
// a prompt is due, and may then launch it. The flow is shared between the fixture and the helper,
// so TearDown hands the helper a null flow and the next test starts without this one's counts. The
// mark of a shown prompt lives in the engine's settings, where Rated looks for the key itself and
// not its value.
class ReviewHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = &harness_.StartEngine();
        ReviewHelper::UseFlow(flow_);
    }
    void TearDown() override { ReviewHelper::UseFlow(nullptr); }
    // The pack-1 level reached and the arcade ships sent.
    void Played(int32_t pack1Level, int32_t ships) {
        GameMoney& money = GameMoney::GetInstance();
        money.SetLevelNum(kLogicPack1, pack1Level);
        money.shipCountArcade2 = ships;
    }
    bool Rated() { return engine_->settings().HasKey(ReviewHelper::kRatedKey); }

    testsupport::GameHarness harness_;
    ek::Engine* engine_ = nullptr;
    std::shared_ptr<ek::RecordingReviewFlow> flow_ = std::make_shared<ek::RecordingReviewFlow>();
};

TEST_F(ReviewHelperTest, DueOnlyOnceThePlayExceedsPar24AndPreparedOnce) {
    // Level and ships are added up and the sum must exceed the par: 3 + 1 = 4 is not enough, 3 + 2
    // = 5 is.
    Played(3, 1);  // 4 played, par24 4: not yet
    EXPECT_FALSE(ReviewHelper::ReviewPrepare());
    EXPECT_EQ(flow_->requests, 0);
    EXPECT_FALSE(ReviewHelper::IsReviewFlowReady());

    Played(3, 2);
    EXPECT_TRUE(ReviewHelper::ReviewPrepare());
    EXPECT_TRUE(ReviewHelper::IsReviewFlowReady());
    EXPECT_TRUE(ReviewHelper::ReviewPrepare());
    EXPECT_EQ(flow_->requests, 1) << "a prepared prompt is not asked for again";
}

TEST_F(ReviewHelperTest, OnceShownRate2StopsEverythingUntilTheFullReset) {
    Played(3, 2);
    ASSERT_TRUE(ReviewHelper::ReviewPrepare());
    ReviewHelper::StartReviewProcessWithoutCheck();
    EXPECT_EQ(flow_->launches, 1);
    EXPECT_EQ(engine_->settings().GetInt(ReviewHelper::kRatedKey, 0), 1);
    // Launching uses up the prepared prompt, so another launch would need a new request.
    EXPECT_FALSE(ReviewHelper::IsReviewFlowReady());

    // Far more play than needed, so only the stored mark can be what refuses the prompt.
    Played(15, 40);
    EXPECT_FALSE(ReviewHelper::ReviewPrepare());
    ReviewHelper::StartReviewProcessWithoutCheck();  // nothing prepared: nothing shown
    EXPECT_EQ(flow_->requests, 1);
    EXPECT_EQ(flow_->launches, 1);

    MainCameraScript::ForgetEverything(engine_->settings());
    EXPECT_FALSE(Rated());
    // Sets the counts afresh, so that the last check depends on the mark being gone and not on
    // what the reset does to them.
    Played(3, 2);
    EXPECT_TRUE(ReviewHelper::ReviewPrepare());
}

TEST_F(ReviewHelperTest, AFailedRequestPreparesNothingAndIsAskedAgainLater) {
    Played(5, 0);
    flow_->failRequests = true;
    // True says that the prompt is due, not that it is prepared; a caller learns that from
    // IsReviewFlowReady. The failed request still counts, hence 2 requests below.
    EXPECT_TRUE(ReviewHelper::ReviewPrepare());
    EXPECT_FALSE(ReviewHelper::IsReviewFlowReady());
    flow_->failRequests = false;
    EXPECT_TRUE(ReviewHelper::ReviewPrepare());
    EXPECT_EQ(flow_->requests, 2);
    EXPECT_TRUE(ReviewHelper::IsReviewFlowReady());
    EXPECT_FALSE(Rated());
}

TEST_F(ReviewHelperTest, TheGamesPageComesFromTheRemoteValuesWhenItIsAWebAddress) {
    EXPECT_TRUE(ek::IsWebAddress(ReviewHelper::StorePage())) << ReviewHelper::StorePage();
    // Read before a remote source is put in place, so it holds the built-in page that an unusable
    // remote value must fall back to.
    const std::string site = ReviewHelper::StorePage();
    for (const auto& [remote, expected] : std::vector<std::pair<std::string, std::string>>{
             {R"({"store_page": "https://example.org/even-keel"})",
              "https://example.org/even-keel"},
             {R"({"store_page": "file:///etc/passwd"})", site},
             {R"({"store_page": 7})", site}}) {
        const auto file = harness_.Dir().Write("remote.json", remote);
        auto source = std::make_unique<ek::LocalRemoteConfig>(file);
        // Fetch comes before Activate, and both before the source is handed over. The callbacks
        // ignore the outcome because StorePage is what gets checked.
        source->Fetch([](bool) {});
        source->Activate([](bool) {});
        RunState::Get().Keep<ek::IRemoteConfigSource>(std::move(source));
        EXPECT_EQ(ReviewHelper::StorePage(), expected) << remote;
    }
}

TEST(UrlOpener, OnlyHttpAndHttpsAddressesAreOpened) {
    // The scheme is matched without regard to case.
    for (const char* accepted :
         {"https://evenkeel.org", "http://example.org/a?b=c#d", "HTTPS://Example.org"})
        EXPECT_TRUE(ek::IsWebAddress(accepted)) << accepted;
    // Besides other schemes, this covers a missing scheme, an empty host, and a space, line break
    // or dash that keeps the whole string from being an address.
    for (const char* refused :
         {"", "evenkeel.org", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org",
          "steam://run/1", "https://", "http:///etc/passwd", "https://a b.org",
          "https://example.org/\n--new-window", " https://example.org", "-https://example.org"})
        EXPECT_FALSE(ek::IsWebAddress(refused)) << refused;
    // Refused before anything is started.
    EXPECT_FALSE(ek::XdgUrlOpener().Open("file:///etc/passwd"));
}

}  // namespace
}  // namespace keel
