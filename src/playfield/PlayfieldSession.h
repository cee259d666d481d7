#pragma once
// What the playfield model asks of the play session. The session controller implements it and
// hands itself to the fields and pieces (m_GameManager). The timed steps of a piece (lifting,
// turning, dropping, landing) drive the crane and the rotation panel through it and report
// their ends through its hooks.
#include <string>

namespace ek {
class GameObject;
}

namespace keel {

class CraneElement;
class CustomCargo;
class CustomField;
class PanelRotation;
struct ShipTilt;

class IPlayfieldSession {
  public:
    virtual ~IPlayfieldSession() = default;

    // The piece being lifted, carried, turned or dropped after the lay-down button, or nullptr.
    // The piece being lifted, carried, turned or dropped after the lay-down button, or nullptr.
    virtual CustomCargo* GetSelectedCargo() const = 0;
    // Sets the rotation panel's error line to a phrase name ("" clears it).
    virtual void ShowPlacementError(const std::string& phraseName) = 0;
    // Shows a ship's new balance and load: the hull's lean, the wave motion, the tilt icon, the
    // capacity bar and the send-ship button.
    virtual void ShowShipTilt(CustomField& ship, const ShipTilt& tilt) = 0;

    // What a piece's timed steps use and report. A stand-in for the model alone (a solver, a
    // test) keeps these defaults: no crane, no panel, nobody listening.
    virtual void SetSelectedCargo(CustomCargo* cargo) { (void)cargo; }
    // The crane's frame, in play-grid coordinates: a lifted piece hangs in it.
    virtual ek::GameObject* CraneFrame() const { return nullptr; }
    // The hook that lifts and lowers pieces, and the part that helps the upside-down turn.
    virtual CraneElement* LiftingCrane() const { return nullptr; }
    virtual CraneElement* TurningCrane() const { return nullptr; }
    // After an upside-down turn the two crane parts exchange roles.
    virtual void SwapCraneParts() {}
    virtual PanelRotation* RotationPanel() const { return nullptr; }
    // Tutorials choose the panel's buttons themselves.
    virtual bool InTutorial() const { return false; }
    // Puts the rotation panel at the selected piece on the screen.
    virtual void AlignPanelRotation() {}
    // Recomputes the box a carried piece may move in (after a field changed size or place).
    virtual void InitLimits() {}
    virtual void OnSelectCargoExternalEvent() {}
    virtual void OnCargoRotateExternalEvent() {}
    virtual void OnPutCargoExternalEvent(CustomCargo& cargo) { (void)cargo; }
    // A piece was lifted off or landed on a level ship; true when the stage is complete.
    virtual bool NotifyShipAligned(CustomField& ship) {
        (void)ship;
        return false;
    }
};

}  // namespace keel
