/*
 * Turns a start name into a kind, keeps the choice for the run and derives the opening scene from
 * it. ParseStartKind and StartKindNames read one table, so the accepted and the listed names
 * cannot drift apart. ApplyStartChoice must run before StartSceneName, which reads the stored
 * choice back.
 */
#include "scenes/StartChoice.h"

#include <array>
#include <utility>

#include "run/CurrentLevelInfo.h"
#include "run/RunState.h"
#include "scenes/HangarScene.h"
#include "scenes/MainScene.h"

namespace keel {

namespace {

// Two names may share a kind, as "menu" and "title" do; the list of names then shows both.
constexpr std::array<std::pair<std::string_view, StartKind>, 7> kKinds{{
    {"menu", StartKind::Title},
    {"title", StartKind::Title},
    {"logic1", StartKind::Logic1},
    {"logic2", StartKind::Logic2},
    {"arcade", StartKind::Arcade},
    {"tutorial-logic", StartKind::TutorialLogic},
    {"tutorial-arcade", StartKind::TutorialArcade},
}};

void FillLevelRecord(StartKind kind) {
    CurrentLevelInfo& record = CurrentLevelInfo::Global();
    // Reset first, so that a number from an earlier choice does not survive into a kind that sets
    // none.
    record.m_iGlobalNumLevel = CurrentLevelInfo::kNoPack;
    switch (kind) {
        case StartKind::Title:
            record.m_GlobalAskTypeLevel = CodesOfLevels::NotSelected;
            break;
        case StartKind::Logic1:
        case StartKind::Logic2:
            record.m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
            // The two kinds share a level type and differ in the number: Logic1 gives 1, Logic2
            // gives 2.
            record.m_iGlobalNumLevel = kind == StartKind::Logic1 ? 1 : 2;
            break;
        case StartKind::Arcade:
            record.m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
            break;
        case StartKind::TutorialLogic:
            record.m_GlobalAskTypeLevel = CodesOfLevels::TutorialLogic;
            break;
        case StartKind::TutorialArcade:
            record.m_GlobalAskTypeLevel = CodesOfLevels::TutorialArcade;
            break;
    }
}

}  // namespace

std::optional<StartKind> ParseStartKind(std::string_view name) {
    for (const auto& [text, kind] : kKinds)
        if (text == name) return kind;
    return std::nullopt;
}

const std::vector<std::string>& StartKindNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : kKinds) out.emplace_back(entry.first);
        return out;
    }();
    return names;
}

void ApplyStartChoice(const StartChoice& choice) {
    // The choice is stored whole, with its demo flag and its own kind, even where the record below
    // is filled as for the title.
    RunState::Get().Start() = choice;
    // The demo stage is the play scene's own, without a level.
    FillLevelRecord(choice.demo ? StartKind::Title : choice.kind);
}

const StartChoice& CurrentStartChoice() {
    return RunState::Get().Start();
}

std::string StartSceneName() {
    const StartChoice& choice = CurrentStartChoice();
    // Tested before the kind, so a demo whose kind is Title still opens the main scene and not the
    // hangar.
    if (choice.demo) return kMainSceneName;
    return choice.kind == StartKind::Title ? kHangarSceneName : kMainSceneName;
}

}  // namespace keel
