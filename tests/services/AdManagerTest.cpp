// The advertising front over two scripted networks: the test plays each network's answers
// and checks what the front asks of them and what it reports to its caller.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/AdManager.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using Results = std::vector<ResultOfAdv>;
constexpr ResultOfAdv kRewarded = ResultOfAdv::Rewarded;
// Closes each showing, a rewarded one too: a full success is reported as kRewarded followed by
// kCancel, never as kRewarded alone.
constexpr ResultOfAdv kCancel = ResultOfAdv::CancelPause;

// A network whose answers the test gives.
class ScriptedNetwork : public ek::IRewardedAdSource {
  public:
    // The listener is borrowed, not owned. The tests also call it directly to send events that the
    // Finish helpers would not produce.
    void SetListener(ek::IRewardedAdListener* l) override { listener = l; }
    // Only takes note of the request. No answer is given until the test calls FinishInit, so a
    // test can look at the front while the set-up is still running.
    void Initialize(const std::string& id, bool test) override {
        ++initializations;
        appId = id;
        testMode = test;
    }
    bool IsInitialized() const override { return initialized; }
    void SetConsent(const std::string& category, const std::string& key,
                    const std::string& value) override {
        // Category and key are joined with a dot so that the whole consent can be compared with
        // one flat map.
        consent[category + "." + key] = value;
    }
    // Each request is kept, repeats included, so the length of the list tells how many loads were
    // started.
    void Load(const std::string& placement) override { loads.push_back(placement); }
    bool IsLoaded(const std::string& placement) const override {
        return loaded.count(placement) > 0;
    }
    // Showing uses up the loaded ad, so the placement is not ready again until another FinishLoad.
    // Ids count up from 1 and are not reused, which lets the front tell a late event from one of
    // the current showing.
    ek::AdShowingId Show(const std::string& placement) override {
        shows.push_back(placement);
        loaded.erase(placement);
        return nextShowing++;
    }

    void FinishInit(bool ok) {
        // The flag is set before the listener is told, because the front may start a load from
        // inside the callback and must find the network initialised by then.
        initialized = ok;
        listener->OnAdInitialized(ok, ok ? "" : "refused");
    }
    void FinishLoad(const std::string& placement, bool ok = true) {
        if (ok) {
            // As with the set-up, the state changes before the report, so that a question asked
            // from the callback gets the new answer. A failed load leaves the set untouched.
            loaded.insert(placement);
            listener->OnAdLoaded(placement);
        } else {
            listener->OnAdLoadFailed(placement, "no fill");
        }
    }
    // Meaningful only after a Show(); before the first one it would give 0, which is no showing's
    // id.
    ek::AdShowingId LastShowing() const { return nextShowing - 1; }

    ek::IRewardedAdListener* listener = nullptr;
    int initializations = 0;
    std::string appId;
    // Starts as true so that finding false later proves that the front passed it, not that nobody
    // wrote it.
    bool testMode = true;
    bool initialized = false;
    std::map<std::string, std::string> consent;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
    std::set<std::string> loaded;
    ek::AdShowingId nextShowing = 1;
};

// Installs a front over two scripted networks for each test and collects what it reports. The
// front owns the networks; the fixture keeps plain pointers to play their answers.
class AdManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto first = std::make_unique<ScriptedNetwork>();
        auto second = std::make_unique<ScriptedNetwork>();
        // The raw pointers are taken before the move, since the unique pointers are empty
        // afterwards. They stay valid as long as the front keeps the networks, and a new SetUp()
        // replaces them.
        first_ = first.get();
        second_ = second.get();
        AdManager::Install(std::move(first), std::move(second));
    }
    // The order of the networks is static and would otherwise carry over into the next test.
    void TearDown() override { AdManager::s_bSecondNetworkFirst = false; }

    resultCallback Record() {
        return [this](ResultOfAdv result) { results_.push_back(result); };
    }
    const std::string& Unit() const { return AdManager::s_szRewardedAdUnitId; }
    // The first network needs no set-up answer: its load is already running once the front is
    // installed.
    void FirstReady() { first_->FinishLoad(Unit()); }
    // The order matters: the front asks the second network for an ad only after its set-up has
    // succeeded.
    void SecondReady() {
        second_->FinishInit(true);
        second_->FinishLoad(AdManager::kRewardedPlacement);
    }

    ScriptedNetwork* first_ = nullptr;
    ScriptedNetwork* second_ = nullptr;
    Results results_;
    // Members are destroyed in reverse order of declaration, so this one has to stay below
    // results_.
    testsupport::GameHarness harness_;  // the front goes before the results it reports into
};

TEST_F(AdManagerTest, CreationSetsUpTheSecondNetworkAndLoadsOnTheFirst) {
    EXPECT_EQ(second_->initializations, 1);
    EXPECT_EQ(second_->appId, AdManager::s_szGameId);
    EXPECT_FALSE(second_->testMode);
    // The map is compared whole, so a consent value too many fails as well as a missing one.
    EXPECT_EQ(second_->consent, (std::map<std::string, std::string>{
                                    {"privacy.mode", "none"}, {"user.nonbehavioral", "false"}}));
    EXPECT_TRUE(second_->loads.empty()) << "the second network loads once it is set up";
    EXPECT_EQ(first_->loads, std::vector<std::string>{Unit()});
    second_->FinishInit(true);
    EXPECT_EQ(second_->loads, std::vector<std::string>{AdManager::kRewardedPlacement});
}

TEST_F(AdManagerTest, WithNothingReadyTheShowingEndsBeforeShowRewardReturns) {
    EXPECT_FALSE(AdManager::IsReadyReward());
    AdManager::ShowReward(Record());
    // The callback has already run when ShowReward returns. A caller must therefore have its own
    // state in order before it asks for a showing.
    EXPECT_EQ(results_, Results{kCancel});
    EXPECT_FALSE(AdManager::IsShowing());
    EXPECT_TRUE(first_->shows.empty());
    EXPECT_TRUE(second_->shows.empty());
    FirstReady();
    SecondReady();
    EXPECT_TRUE(AdManager::IsReadyReward());
    EXPECT_FALSE(AdManager::IsReadyInterstitial()) << "interstitials are never shown";
}

TEST_F(AdManagerTest, AskingRepeatedlyWhileLoadsRunStartsNoSecondLoad) {
    // Asking for readiness is not a plain query: it also starts whatever load or set-up is
    // lacking. Three questions while the first load runs must still leave one load and one set-up.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(AdManager::IsReadyReward());
    EXPECT_EQ(first_->loads.size(), 1u);
    EXPECT_EQ(second_->initializations, 1) << "no second set-up while one runs";
    second_->FinishInit(true);
    for (int i = 0; i < 3; ++i) AdManager::IsReadyReward();
    EXPECT_EQ(second_->loads.size(), 1u);

    // A failed load leaves the network idle until the next question.
    first_->FinishLoad(Unit(), false);
    second_->FinishLoad(AdManager::kRewardedPlacement, false);
    EXPECT_EQ(first_->loads.size(), 1u);
    EXPECT_EQ(second_->loads.size(), 1u);
    // This question is still answered with no, yet it starts the retry on both networks, so each
    // count goes from 1 to 2. The failures themselves start nothing, which keeps a network without
    // ads from being asked in a tight loop.
    EXPECT_FALSE(AdManager::IsReadyReward());
    EXPECT_EQ(first_->loads.size(), 2u);
    EXPECT_EQ(second_->loads.size(), 2u);
}

TEST_F(AdManagerTest, AFailedSetUpIsRetriedWhenReadinessIsAsked) {
    second_->FinishInit(false);
    EXPECT_TRUE(second_->loads.empty());
    AdManager::IsReadyReward();
    // One set-up at creation and one retry make 2. The next question finds the retry still running
    // and must not begin a third.
    EXPECT_EQ(second_->initializations, 2);
    AdManager::IsReadyReward();
    EXPECT_EQ(second_->initializations, 2);
    second_->FinishInit(true);
    second_->FinishLoad(AdManager::kRewardedPlacement);
    EXPECT_TRUE(AdManager::IsReadyReward());
}

TEST_F(AdManagerTest, FirstNetworkReportsTheRewardThenTheCloseAndLoadsAgain) {
    struct Case {
        bool watched;
        Results expected;
    };
    // Both cases run on the same front, so the second also shows that a finished showing leaves it
    // fit for another.
    for (const Case& c : {Case{true, {kRewarded, kCancel}}, Case{false, {kCancel}}}) {
        SCOPED_TRACE(c.watched ? "watched" : "closed early");
        results_.clear();
        FirstReady();
        ASSERT_TRUE(AdManager::IsReadyReward());
        // Counted after the readiness question, since that may start a load itself; the one extra
        // load found below then belongs to the close.
        const size_t loadsBefore = first_->loads.size();
        AdManager::ShowReward(Record());
        EXPECT_EQ(first_->shows.back(), Unit());
        EXPECT_TRUE(results_.empty()) << "the network answers later";
        EXPECT_TRUE(AdManager::IsShowing());
        const ek::AdShowingId id = first_->LastShowing();
        // On this network the reward is an event of its own, sent before the close. When it does
        // not come, the close alone reports kCancel.
        if (c.watched) first_->listener->OnAdRewardEarned(Unit(), id);
        first_->listener->OnAdShowEnded(
            Unit(), id, c.watched ? ek::AdShowEnd::Completed : ek::AdShowEnd::Skipped);
        EXPECT_EQ(results_, c.expected);
        EXPECT_FALSE(AdManager::IsShowing());
        EXPECT_EQ(first_->loads.size(), loadsBefore + 1) << "a new ad after every close";
        EXPECT_FALSE(AdManager::IsReadyReward());
    }
}

TEST_F(AdManagerTest, SecondNetworkRewardsByHowTheShowingEndedAndLoadsAgain) {
    struct Case {
        ek::AdShowEnd end;
        Results expected;
    };
    const std::vector<Case> cases = {{ek::AdShowEnd::Completed, {kRewarded, kCancel}},
                                     {ek::AdShowEnd::Skipped, {kCancel}},
                                     {ek::AdShowEnd::Failed, {kCancel}}};
    second_->FinishInit(true);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(ek::ToString(c.end));
        results_.clear();
        second_->FinishLoad(AdManager::kRewardedPlacement);
        ASSERT_TRUE(AdManager::IsReadyReward());
        const size_t loadsBefore = second_->loads.size();
        AdManager::ShowReward(Record());
        // The network object serves all the cases, so its list of shows grows by one in each
        // round. The assert also makes sure that LastShowing() names this showing.
        ASSERT_EQ(second_->shows.size(), i + 1);
        const ek::AdShowingId id = second_->LastShowing();
        // The second network's own reward event does not count: the end decides.
        second_->listener->OnAdRewardEarned(AdManager::kRewardedPlacement, id);
        EXPECT_TRUE(results_.empty());
        // The end alone decides: Completed gives the reward and then the close, Skipped and Failed
        // give just the close, although a reward event was sent in all three cases.
        second_->listener->OnAdShowEnded(AdManager::kRewardedPlacement, id, c.end);
        EXPECT_EQ(results_, c.expected);
        EXPECT_EQ(second_->loads.size(), loadsBefore + 1);
        EXPECT_FALSE(AdManager::IsReadyReward()) << "not ready until the new ad loads";
    }
}

TEST_F(AdManagerTest, ShowingFallsBackToTheOtherNetworkInTheConfiguredOrder) {
    enum class Shown { First, Second, Neither };
    struct Case {
        bool firstLoaded;
        bool secondReady;
        bool secondFirst;
        Shown shown;
    };
    // The first two columns say which network has an ad, the third which is asked first. The order
    // matters only when both are ready: {true, true, true} goes to the second, while {true, false,
    // true} falls back to the first.
    const std::vector<Case> cases = {
        {true, true, false, Shown::First},     {false, true, false, Shown::Second},
        {true, false, false, Shown::First},    {true, true, true, Shown::Second},
        {true, false, true, Shown::First},     {false, true, true, Shown::Second},
        {false, false, false, Shown::Neither}, {false, false, true, Shown::Neither},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        // Each case gets a fresh front and fresh networks, so the show counts start at 0. SetUp()
        // also renews first_ and second_, which would otherwise point to the networks of the front
        // just replaced.
        TearDown();
        SetUp();
        results_.clear();
        if (c.firstLoaded) FirstReady();
        if (c.secondReady) SecondReady();
        // Set after the loads, so the order is read when the ad is shown and not when the front is
        // created.
        AdManager::s_bSecondNetworkFirst = c.secondFirst;
        AdManager::ShowReward(Record());
        EXPECT_EQ(first_->shows.size(), c.shown == Shown::First ? 1u : 0u);
        EXPECT_EQ(second_->shows.size(), c.shown == Shown::Second ? 1u : 0u);
        // A showing that has started reports nothing yet, because its network has not ended it;
        // only the case with no ad is over already.
        EXPECT_EQ(results_, c.shown == Shown::Neither ? Results{kCancel} : Results{});
    }
}

TEST_F(AdManagerTest, EventsOfAShowingThatHasEndedChangeNothing) {
    FirstReady();
    AdManager::ShowReward(Record());
    const ek::AdShowingId old = first_->LastShowing();
    // The close ends showing 1 for good. The reward that follows carries an id that is no longer
    // current, so the caller hears nothing more.
    first_->listener->OnAdShowEnded(Unit(), old, ek::AdShowEnd::Skipped);
    first_->listener->OnAdRewardEarned(Unit(), old);  // the reward came after the close
    EXPECT_EQ(results_, Results{kCancel});

    // Nor do they reach the next showing's caller.
    Results next;
    FirstReady();
    // This is showing 2, with a callback of its own. Both events of showing 1 arrive while it
    // runs, for the same unit, so only the id can tell them apart.
    AdManager::ShowReward([&next](ResultOfAdv r) { next.push_back(r); });
    first_->listener->OnAdRewardEarned(Unit(), old);
    first_->listener->OnAdShowEnded(Unit(), old, ek::AdShowEnd::Completed);
    EXPECT_TRUE(next.empty());
    EXPECT_TRUE(AdManager::IsShowing());
    // The same kind of event with the current id does end the showing, and only the second caller
    // hears of it.
    first_->listener->OnAdShowEnded(Unit(), first_->LastShowing(), ek::AdShowEnd::Skipped);
    EXPECT_EQ(next, Results{kCancel});
    EXPECT_EQ(results_, Results{kCancel});
}

TEST_F(AdManagerTest, AShowingThatCannotStartOnTheFirstNetworkStillEnds) {
    FirstReady();
    AdManager::ShowReward(Record());
    first_->listener->OnAdShowEnded(Unit(), first_->LastShowing(), ek::AdShowEnd::Failed);
    EXPECT_EQ(results_, Results{kCancel});
    // One load at creation and one after the failed showing: a failure has to fetch a new ad just
    // as a normal close does.
    EXPECT_EQ(first_->loads.size(), 2u);
}

TEST_F(AdManagerTest, EventsForOtherPlacementsAreIgnored) {
    second_->FinishInit(true);
    // Sent straight to the listener, so the network's own set of loaded ads stays empty. The front
    // must neither report an ad as ready nor take its own load for finished.
    second_->listener->OnAdLoaded("Interstitial_Android");
    EXPECT_FALSE(AdManager::IsReadyReward());
    first_->listener->OnAdLoaded("another-unit");
    // Had the foreign event ended the running load, this question would have started a second one.
    AdManager::IsReadyReward();
    EXPECT_EQ(first_->loads.size(), 1u) << "the first network's own load is still running";
}

}  // namespace
}  // namespace keel
