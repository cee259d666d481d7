#pragma once
// The colours of the game's screens, in one place: the dimmed backdrop, the card, the accent
// rule under a title, the button faces, the covers that make a button unusable, and the texts.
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

}  // namespace keel::palette
