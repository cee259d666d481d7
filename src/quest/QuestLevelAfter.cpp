/*
 * Reacts to the repairs and dialogue steps that QuestManager passes on: a repair brings the
 * character in, dims the layer and blocks the camera, and step 2 undoes all three. Init looks up
 * the repair panel and the layer once and keeps handles to them. Entering and leaving belong
 * together, since CharacterLeaves is what releases the camera.
 */
#include "quest/QuestLevelAfter.h"

#include <spdlog/spdlog.h>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "quest/DetailManager.h"
#include "quest/DialogLayer.h"
#include "quest/QuestTrainInfo.h"
#include "run/SceneFlow.h"
#include "session/CameraRotateController.h"

namespace keel {

void QuestLevelAfter::Init() {
    SetEnabled(false);
    // For a finished locomotive nothing is looked up, so dm and DialogPersonsLayer stay empty.
    if (QuestTrainInfo::IsFinished(SceneFlow::s_szObjectName)) return;
    ek::Scene& scene = gameObject().GetScene();
    if (ek::GameObject* panel = scene.Find(DetailManager::kPath))
        dm = panel->GetComponent<DetailManager>();
    if (DetailManager* manager = dm.Get()) {
        // QuestManager::ShowCurrentQuest runs InitAngar, and with it InitDetails, before Init, so
        // the panel has its train when the parts are asked for.
        for (int i = 0; i < QuestTrainInfo::kOfferedAtOnce; ++i) manager->ShowNewDetail(false);
    } else {
        spdlog::error("QuestLevelAfter: the hangar has no repair panel at {}",
                      DetailManager::kPath);
    }
    if (ek::GameObject* layer = scene.Find(DialogLayer::kPath))
        DialogPersonsLayer = layer->GetComponent<DialogLayer>();
}

void QuestLevelAfter::OnNextDialog(int iNumDialog) {
    // QuestManager sets step 1 at the repair, so the first tap after it gives 2 and ends the
    // visit.
    if (iNumDialog == 2) CharacterLeaves();
}

void QuestLevelAfter::OnDetailRepair() {
    CharacterEnters();
}

void QuestLevelAfter::CharacterEnters() {
    DialogLayer* layer = DialogPersonsLayer.Get();
    if (!layer) {
        spdlog::error("QuestLevelAfter: the hangar has no dialogue layer");
        return;
    }
    if (!henry) {
        henry = engine().templates().Instantiate(gameObject().GetScene(), kCharacterTemplate,
                                                 &layer->gameObject());
    }
    if (ek::GameObject* character = henry.Get()) {
        if (auto* rect = character->GetComponent<ek::RectTransform>()) {
            rect->SetAnchoredPosition({kOffScene, kHeight});
            ek::DOAnchorPosX(engine().tweens(), *rect, kInScene, kSlideSeconds)
                .SetEase(ek::Ease::InOutBack)
                .SetUnscaled();
        }
    }
    layer->NeedToShow();
    BlockCamera(true);
}

void QuestLevelAfter::CharacterLeaves() {
    if (ek::GameObject* character = henry.Get()) {
        if (auto* rect = character->GetComponent<ek::RectTransform>()) {
            engine().tweens().Kill(*rect);
            // henry is cleared below while the slide still runs, so the completion needs a handle
            // of its own.
            ek::Handle<ek::GameObject> leaving(character);
            ek::DOAnchorPosX(engine().tweens(), *rect, kOffScene, kSlideSeconds)
                .SetEase(ek::Ease::InQuint)
                .SetUnscaled()
                .OnComplete([leaving] {
                    if (ek::GameObject* gone = leaving.Get()) gone->Destroy();
                });
        }
        // Emptied at once, so a repair made during the slide-out gets a new character and not the
        // one about to be destroyed.
        henry = nullptr;
    }
    if (DialogLayer* layer = DialogPersonsLayer.Get()) layer->NeedToHideAndDisactivate();
    BlockCamera(false);
}

void QuestLevelAfter::BlockCamera(bool block) {
    ek::GameObject* camera = gameObject().GetScene().Find("Main Camera");
    auto* orbit = camera ? camera->GetComponent<CameraRotateController>() : nullptr;
    if (!orbit) return;
    if (block)
        orbit->Block();
    else
        orbit->Unblock();
}

}  // namespace keel
