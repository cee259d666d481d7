#pragma once
// The autoplay bots' moves of one piece, as a player makes them with the fingers: lifting it
// with a tap or a hold, turning it with the rotation panel's buttons, dragging it (or its
// shadow) cell by cell to a column, laying it down; and, when the view hides what the finger
// needs, panning or turning the camera. Each move waits for the game's timed steps by watching
// its state and answers why it failed, or nothing.
#include <optional>
#include <string>

#include "autoplay/BotEyes.h"
#include "autoplay/BotHands.h"
#include "platform/core/Math.h"
#include "playfield/Grid.h"

namespace ek {
class Button;
class Scene;
}  // namespace ek

namespace keel {

class CustomCargo;
class GameManagerScript;

class BotMoves {
  public:
    // Time limits of the waits, in seconds of real time.
    struct Limits {
        double lift = 4.0;
        double turn = 4.0;
        double move = 1.5;
        double landing = 6.0;
    };

    BotMoves(BotEyes& eyes, BotHands& hands, Limits limits);

    // ---- what the bots watch for ----
    static bool Grown(const CustomCargo& cargo);
    // Laid down, still and grown in.
    static bool Resting(const CustomCargo& cargo);
    // No screen fade under way.
    static bool ScreenClear(const ek::Scene& scene);
    static ek::Button* FindUsableButton(const ek::Scene& scene, const char* name);

    // Lifts the piece with a tap (or a hold), the other gesture when one does not take.
    std::optional<std::string> Lift(GameManagerScript& session, CustomCargo& cargo, bool holdFirst);
    std::optional<std::string> PutBack(GameManagerScript& session, CustomCargo& wrong);
    std::optional<std::string> Turn(GameManagerScript& session, CustomCargo& cargo,
                                    CargoDirection turn);
    // Drags the carried piece to a column of the play grid.
    std::optional<std::string> Carry(CustomCargo& cargo, ek::IVec2 target);
    std::optional<std::string> LayDown(GameManagerScript& session, CustomCargo& cargo);
    // Taps a usable button where a finger reaches it, waiting a little for a screen that is
    // still opening; false when it stays out of reach.
    bool TapButton(const ek::Button& button);
    // Another look at a point the view does not show well enough: a pan, or on later attempts
    // a turn of the camera and a pan.
    void ChangeView(const ek::Vec3& focus, int attempt);

  private:
    // One drag of the carried piece towards the target; false when no drag fits the screen.
    bool DragTowards(CustomCargo& cargo, ek::IVec2 target);
    // Taps a button of the rotation panel, first bringing it into view if it is off the screen
    // or covered: by carrying the piece elsewhere (mayMove) or by moving the camera.
    std::optional<std::string> TapPanelButton(GameManagerScript& session, CustomCargo& cargo,
                                              ek::Button* button, const char* what, bool mayMove);
    // The column nearest the piece over which the panel would show the whole button.
    std::optional<ek::IVec2> ColumnShowingButton(const GameManagerScript& session,
                                                 const CustomCargo& cargo,
                                                 const ek::Button& button) const;
    // The column of the piece's field nearest it where the piece may be laid, if any.
    static std::optional<ek::IVec2> NearestPlaceFor(const CustomCargo& cargo);
    // Pans the camera with one finger so that the world point comes to the middle of the
    // screen; false when the camera did not move.
    bool PanToCentre(const ek::Vec3& world);
    // Turns the camera about the middle of the screen with two fingers.
    void TurnCamera(float degrees);
    ek::Vec3 CameraPosition() const;

    BotEyes& eyes_;
    BotHands& hands_;
    Limits limits_;
};

}  // namespace keel
