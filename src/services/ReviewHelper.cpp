/*
 * Decides when to ask the player for a review, prepares and launches the prompt, and opens the
 * store page. ReviewPrepare checks that a prompt is due and requests a flow; IsReviewFlowReady
 * tells when it is prepared; StartReviewProcessWithoutCheck launches it. This progress sits in a
 * ReviewState among the run's records, whereas the bound flow and opener are static and outlast a
 * run.
 */
#include "services/ReviewHelper.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/services/ReviewFlow.h"
#include "platform/services/UrlOpener.h"
#include "run/ConfigSingleton.h"
#include "run/RunState.h"

namespace keel {

namespace {

// What the review service delivered in this run: the service while a flow is requested or
// prepared, and whether one is prepared.
struct ReviewState {
    std::shared_ptr<ek::IReviewFlow> service;
    // Set when the request succeeds, cleared when the prompt ends.
    bool information = false;
};

ReviewState& State() {
    RunState& run = RunState::Get();
    if (ReviewState* state = run.Find<ReviewState>()) return *state;
    return run.Keep(std::make_unique<ReviewState>());
}

std::shared_ptr<ek::IReviewFlow>& BoundFlow() {
    static std::shared_ptr<ek::IReviewFlow> flow;
    return flow;
}

std::shared_ptr<ek::IUrlOpener>& BoundOpener() {
    static std::shared_ptr<ek::IUrlOpener> opener;
    return opener;
}

ek::SettingsStore* Settings() {
    ek::Engine* engine = ek::Engine::TryGet();
    return engine ? &engine->settings() : nullptr;
}

void StoreRated() {
    if (ek::SettingsStore* settings = Settings()) {
        settings->SetInt(ReviewHelper::kRatedKey, 1);
        settings->Save();
    }
}

bool IsDue() {
    const ek::SettingsStore* settings = Settings();
    // The key's presence alone counts, whatever its value.
    if (!settings || settings->HasKey(ReviewHelper::kRatedKey)) return false;
    const GameMoney& money = GameMoney::GetInstance();
    // Widened before adding, so that two large counts cannot overflow.
    const int64_t played = static_cast<int64_t>(money.GetLevelNum(kLogicPack1)) +
                           static_cast<int64_t>(money.shipCountArcade2);
    // Strictly more: with par24 at 5, a total of 5 is not yet due and 6 is.
    return ConfigSingleton::GetInstance().par24 < played;
}

void RequestFlow(ReviewState& state) {
    state.service = BoundFlow();
    if (!state.service) return;
    // Only compared in the callback, never dereferenced, so it may safely outlast the service.
    const ek::IReviewFlow* requested = state.service.get();
    state.service->RequestReviewFlow([requested](bool ok) {
        ReviewState& now = State();
        if (now.service.get() != requested) return;  // forgotten meanwhile (a new run)
        if (ok) {
            now.information = true;
            return;
        }
        spdlog::warn("Review: the review prompt could not be prepared; asked again later");
        // Forgetting the service lets the next ReviewPrepare request a flow again.
        now.service.reset();
    });
}

}  // namespace

// True means that a prompt is due, not that it is ready: it is also returned when no flow is bound
// or a request is still running.
bool ReviewHelper::ReviewPrepare() {
    if (!IsDue()) return false;
    ReviewState& state = State();
    if (!state.service && !state.information) RequestFlow(state);
    return true;
}

bool ReviewHelper::IsReviewFlowReady() {
    // Looks without creating, so merely asking adds no record to the run.
    const ReviewState* state = RunState::Get().Find<ReviewState>();
    return state && state->service && state->information;
}

void ReviewHelper::StartReviewProcessWithoutCheck() {
    ReviewState& state = State();
    if (!state.service) return;
    const ek::IReviewFlow* launched = state.service.get();
    // The service is held by the call: the end may forget it while it still runs.
    const std::shared_ptr<ek::IReviewFlow> service = state.service;
    service->LaunchReviewFlow([launched] {
        // Stored before the run is compared, so an ended prompt counts as rated even if the run
        // was reset meanwhile.
        StoreRated();
        ReviewState& now = State();
        if (now.service.get() != launched) return;
        now.service.reset();
        now.information = false;
    });
}

void ReviewHelper::MarkRated() {
    StoreRated();
}

std::string ReviewHelper::StorePage() {
    if (const ek::IRemoteConfigSource* remote = RunState::Get().Find<ek::IRemoteConfigSource>()) {
        const nlohmann::json value = remote->Value(kStorePageKey);
        // The type is tested first because get<std::string>() throws on any other kind of value.
        if (value.is_string() && ek::IsWebAddress(value.get<std::string>()))
            return value.get<std::string>();
        // A null value falls through to the built-in page without a log line.
        if (!value.is_null())
            spdlog::error(
                "Review: the remote \"{}\" is not an http(s) address; the game's site "
                "is opened instead",
                kStorePageKey);
    }
    return EVENKEEL_HOMEPAGE;
}

bool ReviewHelper::OpenStorePage() {
    std::shared_ptr<ek::IUrlOpener> opener = BoundOpener();
    if (!opener) opener = std::make_shared<ek::XdgUrlOpener>();
    return opener->Open(StorePage());
}

void ReviewHelper::UseFlow(std::shared_ptr<ek::IReviewFlow> flow) {
    BoundFlow() = std::move(flow);
}

void ReviewHelper::UseUrlOpener(std::shared_ptr<ek::IUrlOpener> opener) {
    BoundOpener() = std::move(opener);
}

}  // namespace keel
