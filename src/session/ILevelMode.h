#pragma once
// What the session asks of the kind of level in play: which level manager runs it and how the
// ship of a finished stage leaves. The level kinds answer (one record per kind); they bind the
// answering record when the game starts, so the session never looks at the kinds itself.
#include <functional>

namespace ek {
class SettingsStore;
}

namespace keel {

class GameManagerScript;
class ILevelManager;

class ILevelMode {
  public:
    // The record of the kind in play, asked afresh at every question: the kind may change
    // while a scene runs (a tutorial that leads into the next level).
    using Source = std::function<const ILevelMode&()>;

    virtual ~ILevelMode() = default;

    // Adds the level manager of this kind to the session's object; nullptr (logged) when the
    // kind has none yet or the scene lacks what it needs. The session then initialises it.
    virtual ILevelManager* CreateManager(GameManagerScript& session) const = 0;
    // The ship of a finished stage leaves at once, without the send-ship panel.
    virtual bool ShipLeavesWithoutPanel() const = 0;
    // The ship of a finished stage is sailing away: the kind reports the stage (analytics,
    // whose counters are kept in `settings`).
    virtual void ReportStageShipped(ek::SettingsStore& settings) const = 0;
    // The player may take laid pieces back and ask for a hint (the logic packs).
    virtual bool TakesMovesBack() const = 0;

    // The record of the kind in play; nullptr (logged) while no source is bound.
    static const ILevelMode* Current();
    static void BindCurrent(Source source);
};

}  // namespace keel
