#pragma once
// What the playfield model asks of the play session, and what it reports to it. The session
// controller implements it and hands itself to the fields and pieces (m_GameManager).
//
// The playfield decides; the session shows. A piece's timed steps (lifting, turning, dropping,
// landing) are reported when they start, and whoever animates them (the session, with its
// crane and rotation panel) calls the piece's stage operations back when each stage is over:
//  - lift:  OnCargoLiftStarted -> CustomCargo::OnLiftedByCrane -> CustomCargo::OnLiftFinished
//  - turn:  OnCargoTurnStarted -> (upside-down only) CustomCargo::JudgeTurnedCells
//           -> CustomCargo::OnTurnFinished
//  - drop:  OnCargoDropStarted (the animator stores the drop in m_movingYTween); the contact
//           that stops it, or CustomCargo::OnDropEndedWithoutContact, lands the piece
//  - land:  OnCargoLanded -> CustomCargo::FinishLanding
// A stand-in for the model alone (a test) keeps the defaults: nobody animates, and the piece
// goes through its stages at once.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace keel {

class CustomCargo;
class CustomField;
struct ShipTilt;

class IPlayfieldSession {
  public:
    virtual ~IPlayfieldSession() = default;

    // The piece being lifted, carried, turned or dropped after the lay-down button, or nullptr.
    virtual CustomCargo* GetSelectedCargo() const = 0;
    // Sets the rotation panel's error line to a phrase name ("" clears it).
    virtual void ShowPlacementError(const std::string& phraseName) = 0;
    // Shows a ship's new balance and load: the hull's lean, the wave motion, the tilt icon, the
    // capacity bar and the send-ship button.
    virtual void ShowShipTilt(CustomField& ship, const ShipTilt& tilt) = 0;

    virtual void SetSelectedCargo(CustomCargo* cargo) { (void)cargo; }
    // Recomputes the box a carried piece may move in (after a field changed size or place).
    virtual void InitLimits() {}
    // A ship was set up for a stage: its waves show it level at once.
    virtual void ShowShipLevelAtOnce(CustomField& ship) { (void)ship; }

    // ---- a piece's timed steps; true when the session animates the step ----
    // The piece left its surface (its column's height was columnHeight) to be carried at
    // m_heightOfLoad.
    virtual bool OnCargoLiftStarted(CustomCargo& cargo, int32_t columnHeight) {
        (void)cargo;
        (void)columnHeight;
        return false;
    }
    // m_CurrentState and the cell offsets have turned; a horizontal turn has its new cells
    // judged already. turningCraneReach: the greatest x offset, before the turn, of the cubes
    // at z offset 0 (where the turning crane grips for the upside-down turn).
    virtual bool OnCargoTurnStarted(CustomCargo& cargo, bool upsideDown, float turningCraneReach) {
        (void)cargo;
        (void)upsideDown;
        (void)turningCraneReach;
        return false;
    }
    // The piece falls toward target (a world point one layer below its drop layer).
    virtual bool OnCargoDropStarted(CustomCargo& cargo, const ek::Vec3& target) {
        (void)cargo;
        (void)target;
        return false;
    }
    // The drop was stopped: the piece settles onto its field.
    virtual bool OnCargoLanded(CustomCargo& cargo) {
        (void)cargo;
        return false;
    }

    // A piece laid down by the player has landed.
    virtual void OnPutCargoExternalEvent(CustomCargo& cargo) { (void)cargo; }
    // A piece was lifted off or landed on a level ship; true when the stage is complete.
    virtual bool NotifyShipAligned(CustomField& ship) {
        (void)ship;
        return false;
    }
};

}  // namespace keel
