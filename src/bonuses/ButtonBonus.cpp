/*
 * Changes a bonus button's look by swapping textures, switching child objects on and off, and
 * making the glow and the infinity mark when first asked for. The label, the "add" mark and the
 * infinity mark are kept in step here: MakeInfinity clears the first two, while FinishInfinity
 * hides only the infinity mark, so a SetText call must follow to fill the label or bring back the
 * "add" mark.
 */
#include "bonuses/ButtonBonus.h"

#include <spdlog/spdlog.h>

#include "bonuses/SublightRotation.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace keel {

void ButtonBonus::Start() {
    thisAsButton = gameObject().GetComponent<ek::Button>();
}

void ButtonBonus::ShowBackgrounds(const ek::TexturePtr& top, const ek::TexturePtr& bottom) {
    ek::Image* upper = imgTopBackground.Get();
    if (!upper) return;
    upper->SetTexture(top);
    if (ek::Image* lower = imgBottomBackground.Get()) lower->SetTexture(bottom);
}

void ButtonBonus::MakeButtonPressed() {
    ek::Image* upper = imgTopBackground.Get();
    if (!upper) return;
    // Kept on the first press only: a second press without a release would otherwise store the
    // pressed picture as the normal one.
    if (!m_bPicturesKept) {
        m_TopPicture = upper->GetTexture();
        if (ek::Image* lower = imgBottomBackground.Get()) m_BottomPicture = lower->GetTexture();
        m_bPicturesKept = true;
    }
    ShowBackgrounds(spritePressed, spritePressed);
}

void ButtonBonus::MakeButtonUnpressed() {
    if (m_bPicturesKept) ShowBackgrounds(m_TopPicture, m_BottomPicture);
}

void ButtonBonus::SetText(const std::string& szText) {
    if (ek::Text* label = text.Get()) label->SetText(szText);
    if (ek::GameObject* add = textForAddBonus.Get()) add->SetActive(szText.empty());
}

void ButtonBonus::ShowSublight() {
    if (!sublightRotation) {
        ek::GameObject* place = sublightPlacement.Get();
        ek::GameObject* made = place ? engine().templates().Instantiate(gameObject().GetScene(),
                                                                        kSublightTemplate, place)
                                     : nullptr;
        SublightRotation* glow = made ? made->GetComponent<SublightRotation>() : nullptr;
        if (!glow) {
            spdlog::error("ButtonBonus on '{}': no glow could be made", gameObject().Path());
            return;
        }
        // Init runs only when the glow is made, so m_bSublightOnRealTime has to be set before the
        // first ShowSublight.
        glow->Init(m_bSublightOnRealTime);
        sublightRotation = glow;
    }
    sublightRotation->ShowAndHide();
}

void ButtonBonus::MakeInfinity() {
    if (!infinityImage) {
        ek::Image* lower = imgBottomBackground.Get();
        ek::GameObject* made =
            lower ? engine().templates().Instantiate(gameObject().GetScene(), kInfinityTemplate,
                                                     &lower->gameObject())
                  : nullptr;
        if (!made) {
            spdlog::error("ButtonBonus on '{}': no infinity mark could be made",
                          gameObject().Path());
            return;
        }
        // Hidden at once so that the IsInfinityShown test below fails and the label and "add" mark
        // are still cleared the first time.
        made->SetActive(false);
        infinityImage = made;
    }
    if (IsInfinityShown()) return;
    if (ek::GameObject* add = textForAddBonus.Get()) add->SetActive(false);
    infinityImage->SetActive(true);
    // Written to the label directly, since SetText with an empty string would switch the "add"
    // mark back on.
    if (ek::Text* label = text.Get()) label->SetText("");
}

void ButtonBonus::FinishInfinity() {
    if (IsInfinityShown()) infinityImage->SetActive(false);
}

bool ButtonBonus::IsInfinityShown() const {
    const ek::GameObject* mark = infinityImage.Get();
    return mark && mark->ActiveSelf();
}

}  // namespace keel
