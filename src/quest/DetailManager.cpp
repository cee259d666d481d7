/*
 * Runs the repair panel: it fills the list of repaired parts, adds offers one by one and carries a
 * purchase through to the end of its repair. OnClickDetail takes the money, records the part and
 * rearranges both lists at once; the scheduler then calls StartRepair and, after it, FinishRepair,
 * which hands control to the QuestManager. The three steps share szDetailName, the part being
 * repaired, and m_bRepairing, which keeps a second purchase from starting before the first has
 * ended. Rows are held by handles, so each pass over a list skips those that are gone.
 */
#include "quest/DetailManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "persistence/GameMoney.h"
#include "persistence/MoneyFormat.h"
#include "platform/app/Engine.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "quest/DetailRepairAnimation.h"
#include "quest/DetailScript.h"
#include "quest/QuestManager.h"
#include "run/SceneFlow.h"
#include "services/SoundManager.h"
#include "session/CameraRotateController.h"

namespace keel {

namespace {

constexpr float kGrowSeconds = 1.0f;
constexpr const char* kStartRepair = "StartRepair";
constexpr const char* kFinishRepair = "FinishRepair";

// Keeps the order of the handles and drops the expired ones, so the result can be shorter than the
// list. The pointers are for use at once, not for keeping.
template <class T>
std::vector<T*> Live(const std::vector<ek::Handle<T>>& handles) {
    std::vector<T*> live;
    for (const ek::Handle<T>& handle : handles)
        if (T* item = handle.Get()) live.push_back(item);
    return live;
}

// Unscaled, so the growth does not depend on the speed of game time.
void GrowFromHalf(ek::TweenManager& tweens, ek::GameObject& object) {
    object.SetLocalScale(ek::Vec3(0.5f));
    ek::DOScale(tweens, object, 1.0f, kGrowSeconds).SetUnscaled();
}

}  // namespace

void DetailManager::Start() {
    ek::Handle<DetailManager> self(this);
    // The callback goes through a handle, so a language change after this component is gone does
    // nothing.
    m_languageSubscription = engine().i18n().Subscribe([self] {
        if (DetailManager* manager = self.Get()) manager->RefreshLabels();
    });
}

void DetailManager::OnDestroy() {
    // 0 means that Start never subscribed.
    if (m_languageSubscription != 0) engine().i18n().Unsubscribe(m_languageSubscription);
}

std::vector<DetailScript*> DetailManager::Offered() const {
    return Live(listDetailsUnrepaired);
}

std::vector<DetailScript*> DetailManager::Repaired() const {
    return Live(listDetailsRepaired);
}

// The width stays as it is; three rows give a height of 3 x 105 = 315.
void DetailManager::SetContentHeight(ek::RectTransform* content, std::size_t rows) {
    if (!content) return;
    content->SetSizeDelta({content->SizeDelta().x, DetailScript::kRowHeight * rows});
}

DetailScript& DetailManager::CreateRow(ek::RectTransform& content, int place,
                                       const QuestTrainInfo::TrainPart& part, bool repaired) {
    DetailScript& row = prefabDetailView(content.gameObject());
    row.InitEverything(*this, DetailScript::RowPlace(place).y, part, repaired);
    return row;
}

// Rows follow the order of the train's parts, not the order of repair. Each place is the list's
// size before the row is added, so the list must be empty when this is called.
void DetailManager::InitDetails(const QuestTrainInfo::Train& intrain) {
    m_train = intrain;
    const QuestTrainInfo::oneGroupProgress* group = QuestTrainInfo::FindGroup(intrain.Name);
    if (!group || group->isFinished || !prefabDetailView) return;
    SetContentHeight(contentPlaceRepaired.Get(), group->listOfDetail.size());
    if (ek::RectTransform* content = contentPlaceRepaired.Get()) {
        for (const QuestTrainInfo::TrainPart& part : intrain.parts) {
            if (!group->Has(part.Name)) continue;
            const int place = static_cast<int>(listDetailsRepaired.size());
            listDetailsRepaired.emplace_back(&CreateRow(*content, place, part, true));
        }
    }
    if (ek::GameObject* panel = bottomPanel.Get()) panel->SetActive(false);
}

// The new row goes below the live offers: with two on show it gets place 2, at y = -5 - 2 x 105 =
// -215. The names on offer are passed along so that the search for the next part can take them
// into account.
bool DetailManager::ShowNewDetail(bool bWithAnim) {
    const QuestTrainInfo::Train* train = QuestTrainInfo::FindTrain(SceneFlow::s_szObjectName);
    ek::RectTransform* content = contentPlaceUnrepaired.Get();
    if (!train || !content || !prefabDetailView) return false;
    std::vector<std::string> offered;
    for (DetailScript* row : Offered()) offered.push_back(row->trainPart.Name);
    const QuestTrainInfo::TrainPart* part = QuestTrainInfo::GetNextDetailPart(*train, offered);
    if (!part) return false;
    DetailScript& row = CreateRow(*content, static_cast<int>(offered.size()), *part, false);
    // The row is still shown, but covered, so a part that the model lacks cannot be bought.
    if (!ModelHasPart(part->Name)) row.SetDisabled();
    // The money line appears with the first offer that has a price; free parts alone do not bring
    // it up.
    if (!part->IsFree()) ShowBottomPanel(bWithAnim);
    listDetailsUnrepaired.emplace_back(&row);
    if (bWithAnim) GrowFromHalf(engine().tweens(), row.gameObject());
    SetContentHeight(content, listDetailsUnrepaired.size());
    return true;
}

ek::GameObject* DetailManager::TrainModel() const {
    return gameObject().GetScene().Find("Angar/" + SceneFlow::s_szObjectName);
}

bool DetailManager::ModelHasPart(const std::string& part) const {
    const ek::GameObject* model = TrainModel();
    if (!model) return true;  // no model to show it on: the repair is still kept
    if (model->Find(part)) return true;
    spdlog::error("The locomotive {} has no part {}: it cannot be repaired",
                  SceneFlow::s_szObjectName, part);
    return false;
}

// The order of the steps matters: money and repair are recorded before anything moves, and the
// lists are changed around the bought row so that it takes no part in the shifting of the other
// rows.
void DetailManager::OnClickDetail(DetailScript& detailSlot, float pos) {
    if (m_bRepairing) return;
    GameMoney& money = GameMoney::GetInstance();
    const QuestTrainInfo::TrainPart part = detailSlot.trainPart;
    // A price equal to the money is accepted and leaves 0.
    if (!part.IsFree() && part.Price > money.moneyArcade2) return;  // covered: never below zero
    m_bRepairing = true;
    if (ek::GameObject* manager = gameObject().GetScene().Find(QuestManager::kObjectName))
        if (auto* quest = manager->GetComponent<QuestManager>()) quest->OnBuyDetailButton();
    // 1. The price, with the purchase sound (a free part makes none).
    if (!part.IsFree()) {
        SoundManager::PlayQuestBuy();
        money.IncrementMoneyArcade(-part.Price);
        GameMoney::SaveFile();
        SetTextMoney(true);
    }
    // 2. The repair is kept at once.
    szDetailName = part.Name;
    // The name is also what StartRepair and FinishRepair work from later, so it must not change
    // until the repair ends.
    QuestTrainInfo::AppendDetailAndSerialize(SceneFlow::s_szObjectName, szDetailName);
    QuestTrainInfo::updateMinMoneyValue();
    // 3. The camera shows the whole locomotive.
    if (CameraRotateController* camera = rotateController.Get()) camera->MoveToDefaultPosAndLock();
    // 4. The lists change size; the repaired one shows its top.
    std::erase_if(listDetailsUnrepaired,
                  [&](const ek::Handle<DetailScript>& row) { return row.Get() == &detailSlot; });
    // The bought row has left this list by now, so the loop over the offers below neither moves
    // nor covers it.
    SetContentHeight(contentPlaceUnrepaired.Get(), listDetailsUnrepaired.size());
    // One more than the list holds, because the bought row joins it further down.
    SetContentHeight(contentPlaceRepaired.Get(), listDetailsRepaired.size() + 1);
    if (ek::ScrollView* scroll = scrollRepaired.Get())
        scroll->SetNormalizedPosition({0.0f, 1.0f}, engine().ScreenSize());
    // 5. The bought row flies to the repaired list.
    detailSlot.MoveToRepaired();
    // 6. The rows below it move up; what the money left cannot pay for is covered.
    const int32_t left = money.moneyArcade2;
    // The cover comes kCoverMargin before the money runs out: with 1000 left a row at 850 stays
    // usable and one at 851 is covered. Free rows are never covered here. The buttons switched off
    // in this loop come back in FinishRepair.
    for (DetailScript* row : Offered()) {
        if (ek::Button* button = row->buyButton.Get()) button->SetInteractable(false);
        row->NeedToMoveUp(pos);
        if (!row->trainPart.IsFree() && row->trainPart.Price > left - kCoverMargin)
            row->SetDisabled();
    }
    // 7. The repaired rows make room at the top.
    for (DetailScript* row : Repaired()) row->NeedToMoveDown();
    // Added after the loop above, since the row is flying to the top place and must not be pushed
    // down with the others.
    listDetailsRepaired.emplace_back(&detailSlot);
    // 8. The repair itself.
    engine().scheduler().Invoke(*this, kStartRepair, kSecondsToStartRepair,
                                [this] { StartRepair(); });
}

// Adding the component is what starts the animation of the part.
void DetailManager::StartRepair() {
    const std::string path = "Angar/" + SceneFlow::s_szObjectName + "/" + szDetailName;
    if (ek::GameObject* part = gameObject().GetScene().Find(path))
        part->AddComponent<DetailRepairAnimation>();
    else
        spdlog::info("The hangar shows no model part {} to repair", path);
    // Scheduled even when the model part was not found: FinishRepair alone clears m_bRepairing and
    // releases the camera, and without it no further part could be bought.
    engine().scheduler().Invoke(*this, kFinishRepair, kSecondsOfRepair, [this] { FinishRepair(); });
}

// The panel is made usable again before the QuestManager is told, so OnDetailRepair runs with no
// repair under way and may offer the next part. Rows that are covered stay so.
void DetailManager::FinishRepair() {
    if (CameraRotateController* camera = rotateController.Get()) camera->UnlockMoveToDefaultPos();
    for (DetailScript* row : Offered()) row->EnableBuyButton();
    m_bRepairing = false;
    ek::GameObject* manager = gameObject().GetScene().Find(QuestManager::kObjectName);
    QuestManager* quest = manager ? manager->GetComponent<QuestManager>() : nullptr;
    if (quest)
        quest->OnDetailRepair(szDetailName);
    else
        spdlog::error("DetailManager: the hangar has no QuestManager to finish the repair");
}

// The rows destroy themselves after their flight; the list is emptied now so that nothing moves or
// relabels them on the way.
void DetailManager::MoveRepairedToCenter() {
    for (DetailScript* row : Repaired()) row->MoveToCenter();
    listDetailsRepaired.clear();
}

void DetailManager::InitBottomPanel() {
    if (ek::Text* text = textWithMoney.Get())
        text->SetText(engine().i18n().Translate("MoneyAll") + " - " +
                      FormatMoney(GameMoney::GetInstance().moneyArcade2));
}

// A panel already on show is left alone, which keeps it from growing again with each new offer.
void DetailManager::ShowBottomPanel(bool bWithAnim) {
    ek::GameObject* panel = bottomPanel.Get();
    if (!panel || panel->ActiveSelf()) return;
    InitBottomPanel();
    panel->SetActive(true);
    if (bWithAnim) GrowFromHalf(engine().tweens(), *panel);
}

// Unlike ShowBottomPanel, this rewrites the amount even when the panel is already visible, as is
// needed after a payment.
void DetailManager::SetTextMoney(bool bNeedShow) {
    ek::GameObject* panel = bottomPanel.Get();
    if (!panel) return;
    panel->SetActive(bNeedShow);
    if (bNeedShow) InitBottomPanel();
}

// A hidden panel can be skipped, because both ways of showing it write its text afresh.
void DetailManager::RefreshLabels() {
    if (const ek::GameObject* panel = bottomPanel.Get(); panel && panel->ActiveSelf())
        InitBottomPanel();
    for (DetailScript* row : Offered()) row->UpdateText();
    for (DetailScript* row : Repaired()) row->UpdateText();
}

}  // namespace keel
