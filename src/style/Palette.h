#pragma once
// The colours of the game's screens and of the play HUD, in one place: the dimmed backdrop,
// the card, the accent rule under a title, the button faces, the covers that make a button
// unusable, the texts, and the HUD's rotation buttons and ship icon.
#include <array>

#include "platform/core/Math.h"

namespace keel::palette {

// The flow screens (pause, restart, next level, game over, the hangar's pause).
inline const ek::Color kBackdrop{0.02f, 0.05f, 0.09f, 0.62f};
inline const ek::Color kCard{0.11f, 0.20f, 0.31f, 1.0f};
inline const ek::Color kAccent{0.98f, 0.76f, 0.26f, 1.0f};
inline const ek::Color kTitle{1.0f, 1.0f, 1.0f, 1.0f};
inline const ek::Color kBodyText{0.88f, 0.92f, 0.97f, 1.0f};
// The darker edge under a button face.
inline const ek::Color kButtonShadow{0.0f, 0.0f, 0.0f, 0.35f};

// Button faces.
inline const ek::Color kGreen{0.16f, 0.58f, 0.32f, 1.0f};
inline const ek::Color kBlue{0.16f, 0.45f, 0.75f, 1.0f};
inline const ek::Color kOrange{0.88f, 0.52f, 0.12f, 1.0f};
inline const ek::Color kRed{0.72f, 0.26f, 0.24f, 1.0f};
inline const ek::Color kGrey{0.40f, 0.44f, 0.50f, 1.0f};

// Covers over a button that cannot be used: the pause's restart, the rescue without an ad.
inline const ek::Color kRestartCover{0.06f, 0.10f, 0.16f, 0.7f};
inline const ek::Color kNoAdCover{0.29f, 0.31f, 0.35f, 1.0f};
inline const ek::Color kNoAdText{0.85f, 0.88f, 0.92f, 1.0f};

// The send-ship panel: darker backdrop, a card that lets a little of the ship through.
inline const ek::Color kSendShipBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
inline const ek::Color kSendShipCard{0.11f, 0.20f, 0.31f, 0.96f};
inline const ek::Color kSendShipHint{0.85f, 0.90f, 0.96f, 1.0f};
inline const ek::Color kSendShipCancel{0.45f, 0.47f, 0.52f, 1.0f};

// The play HUD: the rotation panel's button pictures (usable, unusable) and its fault line,
// the ship icon's background for a level and a tilted ship.
inline const ek::Color kRotationButton{0.2667f, 0.2667f, 0.2667f, 1.0f};
inline const ek::Color kRotationButtonUnusable{0.2667f, 0.2667f, 0.2667f, 0.5f};
inline const ek::Color kPlacementFault{1.0f, 0.86f, 0.3f, 1.0f};
// The round faces under the rotation pictures (the tint of a pressed one), and the plate
// under the fault line.
inline const ek::Color kRotationButtonFace{0.96f, 0.97f, 0.98f, 0.94f};
inline const ek::Color kRotationButtonFacePressed{0.82f, 0.86f, 0.92f, 1.0f};
inline const ek::Color kErrorPlate{0.06f, 0.09f, 0.14f, 0.86f};
inline const ek::Color kShipLevel{0.22f, 0.66f, 0.36f, 0.45f};
inline const ek::Color kShipTilted{0.86f, 0.30f, 0.24f, 0.45f};
// Cargo: the colours pieces take in turn as they come into play, told apart also by readers
// with a red-green colour blindness (after Okabe and Ito, lightened for lit cubes), and the
// tints of a storage piece close to the layer limit.
inline const std::array<ek::Color, 8> kCargoColours{
    ek::Color{0.90f, 0.62f, 0.00f, 1.0f},  // orange
    ek::Color{0.34f, 0.71f, 0.91f, 1.0f},  // sky blue
    ek::Color{0.00f, 0.62f, 0.45f, 1.0f},  // bluish green
    ek::Color{0.94f, 0.89f, 0.26f, 1.0f},  // yellow
    ek::Color{0.00f, 0.45f, 0.70f, 1.0f},  // blue
    ek::Color{0.84f, 0.37f, 0.00f, 1.0f},  // vermillion
    ek::Color{0.80f, 0.47f, 0.65f, 1.0f},  // reddish purple
    ek::Color{0.86f, 0.86f, 0.83f, 1.0f},  // off-white
};
inline const ek::Color kCargoWarningAmber{1.0f, 0.80f, 0.15f, 1.0f};
inline const ek::Color kCargoDangerRed{0.92f, 0.16f, 0.12f, 1.0f};

// The banner that opens and closes a level.
inline const ek::Color kBannerPlate{0.06f, 0.11f, 0.19f, 0.88f};
// The balance gauge: the plates under its state and load lines, the load's fill.
inline const ek::Color kGaugePlate{0.06f, 0.09f, 0.14f, 0.82f};
inline const ek::Color kGaugeFill{0.35f, 0.62f, 0.90f, 0.9f};

}  // namespace keel::palette
