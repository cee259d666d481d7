#pragma once
// The base of the two bonus objects beside the storage (the clear bonus and the pause bonus): a
// 3D object tagged "Bonus" whose tap the touch handler passes on, with its icon ("BonusView")
// and its label ("TextContainer"), in whose place an infinity mark shows that the bonus never
// runs out. On a desktop a key uses the bonus too. Neither a tap nor the key does anything
// while a screen is open, the screen fades or the ships change places.
#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/ITouchBonus.h"

namespace ek {
class GameObject;
}

namespace keel {

class GameManagerScript;

class CCommonBonus : public ek::Component, public ITouchBonus {
  public:
    static constexpr const char* kTag = "Bonus";

    void Start() override { OnInit(); }
    // The desktop key.
    void Update() override;

    void OnClickBonus() override = 0;
    virtual void OnInit() = 0;
    virtual void UpdateView() = 0;

    // Whether the play lets a bonus be used now.
    bool UseAllowed() const;
    // Shows the infinity mark in place of the label.
    void ShowInfinite();

    ek::Handle<ek::GameObject> textBonus;
    ek::Handle<ek::GameObject> m_InfiniteIcon;
    ek::Handle<GameManagerScript> m_gameManager;
    ek::Key m_Key = ek::Key::Unknown;
};

}  // namespace keel
