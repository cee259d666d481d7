#pragma once
// The moments of play that the player hears: the session raises them, and whoever the game binds
// (its sounds) answers. With nothing bound a cue does nothing.
#include <functional>

namespace keel {

enum class PlayCue {
    Lift,          // the crane starts lifting a piece
    Turn,          // the carried piece starts a turn
    Lay,           // the carried piece starts going down
    Landing,       // a piece comes to rest
    Refused,       // the carried piece was moved where it cannot go down, or a lift or move refused
    ShipLeaving,   // the loaded ship casts off
    ShipArriving,  // the next ship is at the quay
};

void BindPlayCues(std::function<void(PlayCue)> listener);
void RaisePlayCue(PlayCue cue);

}  // namespace keel
