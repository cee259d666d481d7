#pragma once
// A screen button for a bonus: a label (with an "add" mark in its place while it is empty), a
// pressed look on its two backgrounds, a glow that grows in behind it to draw the eye, and an
// infinity mark for a bonus that never runs out. The glow ("SublightPrefab") and the mark
// ("InfinityPrefab") are made from their templates on first use.
#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace ek

namespace keel {

class SublightRotation;

class ButtonBonus : public ek::Component {
  public:
    static constexpr const char* kSublightTemplate = "SublightPrefab";
    static constexpr const char* kInfinityTemplate = "InfinityPrefab";

    void Start() override;

    void MakeButtonPressed();
    void MakeButtonUnpressed();
    void SetText(const std::string& szText);
    void ShowSublight();
    void MakeInfinity();
    void FinishInfinity();

    bool IsInfinityShown() const;

    ek::Handle<ek::Text> text;
    ek::Handle<ek::GameObject> textForAddBonus;
    ek::Handle<ek::GameObject> topPanel;
    ek::Handle<ek::Button> thisAsButton;
    ek::Handle<ek::GameObject> sublightPlacement;
    ek::Handle<SublightRotation> sublightRotation;
    ek::Handle<ek::Image> imgTopBackground;
    ek::Handle<ek::Image> imgBottomBackground;
    ek::TexturePtr spritePressed;
    ek::Handle<ek::GameObject> infinityImage;
    // The glow runs on real time (over a frozen game).
    bool m_bSublightOnRealTime = false;

  private:
    void ShowBackgrounds(const ek::TexturePtr& top, const ek::TexturePtr& bottom);

    ek::TexturePtr m_TopPicture;
    ek::TexturePtr m_BottomPicture;
    bool m_bPicturesKept = false;
};

}  // namespace keel
