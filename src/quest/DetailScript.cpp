/*
 * Sets up and moves one row of the repair panel. InitEverything puts the row into one of three
 * states: repaired, covered or on offer; an offered row passes its tap and its height to the
 * DetailManager, which in turn calls the movement methods here. Heights are anchored positions
 * that fall by 105 from row to row, so moving up means adding to y. The row changes parent during
 * its flights, and its y is then measured in another frame.
 */
#include "quest/DetailScript.h"

#include <spdlog/spdlog.h>

#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/i18n/Localization.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "quest/DetailManager.h"

namespace keel {

namespace {

constexpr const char* kPhraseFree = "BuyForFree";
constexpr ek::Vec2 kMedalRowStart{0.0f, 415.0f};
constexpr float kMedalFlightMin = 0.5f;
constexpr float kMedalFlightMax = 2.0f;

// "1,234": the digits grouped by thousands.
std::string GroupDigits(int32_t amount) {
    // Commas go in from the right, so those already placed do not shift the next position: 1234567
    // gets one at 4, then one at 1, giving 1,234,567. Three digits or fewer get none.
    std::string digits = std::to_string(amount);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
    return digits;
}

}  // namespace

// A repaired row loses its button and cover. A row too dear at this moment is covered and returns
// before the tap handler is attached, so enabling its button later would not make it buyable; it
// has to be set up again.
void DetailScript::InitEverything(DetailManager& inparent, float position,
                                  const QuestTrainInfo::TrainPart& inpart, bool bRepaired) {
    managerparent = &inparent;
    trainPart = inpart;
    if (!rt) rt = gameObject().GetComponent<ek::RectTransform>();
    if (ek::RectTransform* rect = rt.Get()) rect->SetAnchoredPosition({kRowX, position});
    UpdateText();
    if (trainPart.IsFree()) {
        if (ek::GameObject* text = buyButtonText ? &buyButtonText->gameObject() : nullptr)
            if (auto* localized = text->GetComponent<ek::LocalizedText>())
                localized->SetPhrase(kPhraseFree);
    }
    ek::GameObject* cover = disablePanel.Get();
    if (bRepaired) {
        if (buyButton) buyButton->gameObject().SetActive(false);
        if (cover) cover->SetActive(false);
        return;
    }
    const int32_t money = GameMoney::GetInstance().moneyArcade2;
    // A price equal to the money still counts as payable, as it does in OnClickDetail.
    if (!trainPart.IsFree() && trainPart.Price > money) {
        SetDisabled();
        return;
    }
    if (cover) cover->SetActive(false);
    if (ek::Button* button = buyButton.Get()) {
        ek::Handle<DetailScript> self(this);
        // The height is read at the time of the tap, since the row may have moved up after it was
        // set up.
        button->onClick.Subscribe(*this, [self] {
            DetailScript* row = self.Get();
            DetailManager* manager = row ? row->managerparent.Get() : nullptr;
            if (manager) manager->OnClickDetail(*row, row->Y());
        });
    }
}

// A name without a translation is shown as it is. A price of 1234 adds " - $1,234"; a free part
// shows its name alone.
void DetailScript::UpdateText() {
    ek::Text* text = textDetail.Get();
    if (!text) return;
    std::string label = engine().i18n().Translate(trainPart.Name);
    if (label.empty()) label = trainPart.Name;
    if (!trainPart.IsFree()) label += " - $" + GroupDigits(trainPart.Price);
    text->SetText(std::move(label));
}

void DetailScript::SetDisabled() {
    if (ek::GameObject* cover = disablePanel.Get()) cover->SetActive(true);
    ek::Button* button = buyButton.Get();
    if (!button) return;
    button->SetInteractable(false);
    // With the raycast targets off, the button's graphics no longer catch touches; the search
    // includes inactive children.
    for (ek::Graphic* graphic : button->gameObject().GetComponentsInChildren<ek::Graphic>(true))
        graphic->SetRaycastTarget(false);
    if (auto* face = button->gameObject().GetComponent<ek::Graphic>())
        face->SetRaycastTarget(false);
}

void DetailScript::EnableBuyButton() {
    if (IsCovered()) return;  // a covered row stays covered until the hangar is shown again
    if (ek::Button* button = buyButton.Get()) button->SetInteractable(true);
}

bool DetailScript::IsCovered() const {
    const ek::GameObject* cover = disablePanel.Get();
    return cover && cover->ActiveSelf();
}

float DetailScript::Y() const {
    const ek::RectTransform* rect = rt.Get();
    return rect ? rect->AnchoredPosition().y : 0.0f;
}

// The button and cover go first, so the row looks repaired even when there is no list to fly to
// and it stays where it is.
void DetailScript::MoveToRepaired() {
    ek::RectTransform* rect = rt.Get();
    ek::Scene& scene = gameObject().GetScene();
    ek::GameObject* canvas = scene.Find("Canvas");
    ek::GameObject* repaired = scene.Find(DetailManager::kRepairedContentPath);
    if (buyButton) buyButton->gameObject().SetActive(false);
    if (ek::GameObject* cover = disablePanel.Get()) cover->SetActive(false);
    if (!rect || !canvas || !repaired) {
        spdlog::error("DetailScript: the hangar has no repaired list to move {} to",
                      trainPart.Name);
        return;
    }
    // Where the top place of the repaired list lies on the canvas: the row flies there.
    const ek::Vec2 startOnCanvas = [&] {
        rect->SetParentKeepingScreenRect(canvas);
        return rect->AnchoredPosition();
    }();
    // The row is put into its final place for a moment, just to read where that place lies on the
    // canvas, and is then set back to its start. All of this happens within one call, before the
    // tween takes its first step.
    rect->SetParentKeepingScreenRect(repaired);
    rect->SetAnchoredPosition(RowPlace(0));
    rect->SetParentKeepingScreenRect(canvas);
    const ek::Vec2 target = rect->AnchoredPosition();
    rect->SetAnchoredPosition(startOnCanvas);
    ek::Handle<ek::RectTransform> moving(rect);
    ek::Handle<ek::GameObject> list(repaired);
    ek::DOAnchorPos(engine().tweens(), *rect, target, 1.0f)
        .SetUnscaled()
        .OnComplete([moving, list] {
            // Only now does the row belong to the list's content and scroll with it. Either object
            // may have gone during the flight, so both are looked up again.
            ek::RectTransform* row = moving.Get();
            ek::GameObject* content = list.Get();
            if (row && content) row->SetParentKeepingScreenRect(content);
        });
}

// Each row draws its own duration, so the rows do not move in lockstep. The target is taken from
// the present position: a second move begun before the first has ended would leave the row off its
// 105-unit places.
void DetailScript::MoveYBy(float delta) {
    ek::RectTransform* rect = rt.Get();
    if (!rect) return;
    const float seconds = engine().random().Range(kMoveMinSeconds, kMoveMaxSeconds);
    ek::DOAnchorPosY(engine().tweens(), *rect, rect->AnchoredPosition().y + delta, seconds)
        .SetUnscaled();
}

// With rows at -5, -110 and -215 and the one at -110 bought, the row at -215 moves up to -110 and
// the one at -5 stays.
void DetailScript::NeedToMoveUp(float inPos) {
    if (Y() < inPos) MoveYBy(kRowHeight);
}

void DetailScript::NeedToMoveDown() {
    MoveYBy(-kRowHeight);
}

// Without a medal placement there is nowhere to fly, and the row is destroyed at once.
void DetailScript::MoveToCenter() {
    ek::RectTransform* rect = rt.Get();
    ek::GameObject* placement = gameObject().GetScene().Find("Canvas/MedalPlacement");
    if (!rect || !placement) {
        gameObject().Destroy();
        return;
    }
    ek::Engine& e = engine();
    // Anchors and pivot are centred first, so that the flight's target (0, 0) is the middle of the
    // medal placement.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // Picks one of the starting heights, a row height apart: r = 1 gives 415 - 105 = 310.
    const int r = e.random().Range(0, 3);
    rect->SetAnchoredPosition({kMedalRowStart.x, kMedalRowStart.y - kRowHeight * r});
    rect->SetParentKeepingScreenRect(placement);
    ek::Handle<ek::GameObject> self(&gameObject());
    ek::DOAnchorPos(e.tweens(), *rect, {0.0f, 0.0f},
                    e.random().Range(kMedalFlightMin, kMedalFlightMax))
        .SetEase(ek::Ease::InCirc)
        .SetUnscaled()
        .OnComplete([self] {
            ek::GameObject* row = self.Get();
            if (!row) return;
            // The row is removed 0.1 s after it arrives; the handle is checked again because it
            // may have been destroyed in between.
            row->GetComponent<DetailScript>()->engine().scheduler().Invoke(
                *row, "Destroy", 0.1f, [self] {
                    if (ek::GameObject* gone = self.Get()) gone->Destroy();
                });
        });
}

}  // namespace keel
