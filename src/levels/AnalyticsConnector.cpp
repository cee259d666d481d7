/*
 * Writes events to the main analytics service once an availability check has succeeded, and holds
 * them in a list until then. An event that finds no check running and none passed starts one;
 * events arriving meanwhile are held, as is the starting event if the check fails. After a success
 * events go straight out and the held ones follow. The flags and the list live in the run state,
 * the bound check in a function static.
 */
#include "levels/AnalyticsConnector.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <utility>

#include "run/RunState.h"

namespace keel {
namespace {

struct ConnectorState {
    bool handle = false;  // the check succeeded: events go straight out
    bool initIsInProgress = false;
    std::vector<AnalyticsConnector::CallAnalytic> m_UncalledAnalityc;
};

ConnectorState& State() {
    RunState& run = RunState::Get();
    if (ConnectorState* state = run.Find<ConnectorState>()) return *state;
    return run.Keep(std::make_unique<ConnectorState>());
}

AnalyticsConnector::Check& BoundCheck() {
    static AnalyticsConnector::Check check;
    return check;
}

void DesktopCheck(const std::function<void(bool, std::string)>& answer) {
    if (Analytics::SinkFile().empty()) return answer(false, "no data folder is set");
    answer(true, "available");
}

}  // namespace

void AnalyticsConnector::BindCheck(Check check) {
    BoundCheck() = std::move(check);
}

bool AnalyticsConnector::IsReady() {
    return State().handle;
}

bool AnalyticsConnector::InitIsInProgress() {
    return State().initIsInProgress;
}

const std::vector<AnalyticsConnector::CallAnalytic>& AnalyticsConnector::HeldBack() {
    return State().m_UncalledAnalityc;
}

void AnalyticsConnector::StartCheck(std::function<void(bool available)> done) {
    // Set before the check is called, because the check may answer at once, as DesktopCheck does,
    // and the answer clears the flag. Until an answer comes, events are only held.
    State().initIsInProgress = true;
    auto answer = [done = std::move(done)](bool available, const std::string& status) {
        if (!available)
            spdlog::error("Main analytics service: not available ({}); events are held back",
                          status);
        else
            State().handle = true;
        State().initIsInProgress = false;
        done(available);
    };
    // An empty function means none was bound, and the desktop check stands in.
    if (BoundCheck())
        BoundCheck()(answer);
    else
        DesktopCheck(answer);
}

void AnalyticsConnector::Initialize() {
    const ConnectorState& state = State();
    if (state.handle || state.initIsInProgress) return;
    StartCheck([](bool available) {
        if (available) SendHeldBack();
    });
}

void AnalyticsConnector::CheckInitialiseAndSendEvent(const std::string& eventName,
                                                     const Analytics::Parameters& parameters) {
    ConnectorState& state = State();
    if (state.handle) {
        Analytics::Write(Analytics::Service::kMain, eventName, parameters);
        SendHeldBack();
        return;
    }
    if (state.initIsInProgress) return HoldBack(eventName, parameters);
    // Captures copies, since a bound check may answer after this call has returned.
    StartCheck([eventName, parameters](bool available) {
        if (!available) return HoldBack(eventName, parameters);
        Analytics::Write(Analytics::Service::kMain, eventName, parameters);
        SendHeldBack();
    });
}

void AnalyticsConnector::HoldBack(const std::string& eventName,
                                  const Analytics::Parameters& parameters) {
    std::vector<CallAnalytic>& held = State().m_UncalledAnalityc;
    // Once the list is full, new events are dropped and the oldest stay.
    if (held.size() < kMaxHeldBack) held.push_back({eventName, parameters});
}

void AnalyticsConnector::SendHeldBack() {
    // Empties the shared list before writing, so no held event is sent twice.
    std::vector<CallAnalytic> held = std::exchange(State().m_UncalledAnalityc, {});
    for (const CallAnalytic& call : held)
        Analytics::Write(Analytics::Service::kMain, call.eventName, call.parameters);
}

}  // namespace keel
