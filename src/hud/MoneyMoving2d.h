#pragma once
// Coins flying over the arcade's play screen when a ship is sent: from the ship to the money
// label when the ship earns (the back animation), from the money label to the ship when it
// costs (the direct one). Each coin sets off a little later than the one before, at random.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class GameObject;
class Image;
}  // namespace ek

namespace keel {

class MoneyMoving2d : public ek::Component {
  public:
    static constexpr int kCoins = 8;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kLatestStart = 0.5f;
    static constexpr float kCoinSize = 44.0f;

    // Adds the coins (hidden) to `place`, a control covering the screen, and the component.
    static MoneyMoving2d& Create(ek::GameObject& place);

    // Draws each coin's start delay.
    void Start() override;
    // From m_target to m_destination.
    void DirectAnimation();
    // From m_destination to m_target.
    void BackAnimation();

    std::vector<ek::Handle<ek::Image>> m_curImage;
    // Screen points as shares of the screen (0..1 from the bottom left): the money label and
    // the ship at the quay.
    ek::Vec2 m_target{0.10f, 0.92f};
    ek::Vec2 m_destination{0.62f, 0.45f};

  private:
    void Fly(ek::Vec2 from, ek::Vec2 to);

    std::vector<float> m_Delays;
};

}  // namespace keel
