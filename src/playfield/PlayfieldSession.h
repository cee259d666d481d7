#pragma once
// What the playfield model asks of the play session. The session controller implements it and
// hands itself to the fields and pieces (m_GameManager).
#include <string>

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
};

}  // namespace keel
