#pragma once
// The repair panel of the hangar ("Canvas/RepairDetails"): the parts already repaired and, at
// most three at a time, the next parts on offer with their prices. Tapping an offered part
// pays for it, records the repair, plays the part's repair on the locomotive and then lets the
// hangar carry on (a remark of the engine driver, or the medal of a finished locomotive).
//
// One purchase runs 4.2 s of game time from the tap to the end of the repair (1.8 s, then
// 2.4 s); meanwhile the other offered rows cannot be tapped and the camera holds its view.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "quest/QuestTrainInfo.h"

namespace ek {
class GameObject;
class RectTransform;
class ScrollView;
class Text;
}  // namespace ek

namespace keel {

class CameraRotateController;
class DetailScript;

class DetailManager : public ek::Component {
  public:
    static constexpr const char* kPath = "Canvas/RepairDetails";
    static constexpr const char* kRepairedContentPath =
        "Canvas/RepairDetails/ScrollRepaired/Viewport/Content";
    static constexpr float kSecondsToStartRepair = 1.8f;
    static constexpr float kSecondsOfRepair = 2.4f;
    // A row next to a bought one stays usable only while it costs at most this much less than
    // the money left.
    static constexpr int32_t kCoverMargin = 150;

    void Start() override;
    void OnDestroy() override;

    // Fills the repaired list for `intrain` (nothing for a finished locomotive).
    void InitDetails(const QuestTrainInfo::Train& intrain);
    // Offers the next part; false when none is left to offer.
    bool ShowNewDetail(bool bWithAnim);
    // The repair button of `detailSlot` (at height `pos`) was tapped.
    void OnClickDetail(DetailScript& detailSlot, float pos);
    void MoveRepairedToCenter();
    void ShowBottomPanel(bool bWithAnim);
    void InitBottomPanel();
    void SetTextMoney(bool bNeedShow);
    void StartRepair();
    void FinishRepair();
    // A repair is running (from the tap to its end).
    bool IsRepairing() const { return m_bRepairing; }
    // The part objects of the locomotive model; nullptr when the hangar has no model.
    ek::GameObject* TrainModel() const;
    std::vector<DetailScript*> Offered() const;
    std::vector<DetailScript*> Repaired() const;

    // ---- set in the scene ----
    std::function<DetailScript&(ek::GameObject& parent)> prefabDetailView;
    ek::Handle<ek::RectTransform> contentPlaceUnrepaired;
    ek::Handle<ek::RectTransform> contentPlaceRepaired;
    ek::Handle<ek::ScrollView> scrollRepaired;
    ek::Handle<ek::Text> textWithMoney;
    ek::Handle<ek::GameObject> bottomPanel;
    ek::Handle<CameraRotateController> rotateController;

    // ---- state ----
    std::vector<ek::Handle<DetailScript>> listDetailsUnrepaired;
    std::vector<ek::Handle<DetailScript>> listDetailsRepaired;
    std::optional<QuestTrainInfo::Train> m_train;
    std::string szDetailName;

  private:
    DetailScript& CreateRow(ek::RectTransform& content, int place,
                            const QuestTrainInfo::TrainPart& part, bool repaired);
    // A part the locomotive model lacks cannot be repaired (logged).
    bool ModelHasPart(const std::string& part) const;
    void SetContentHeight(ek::RectTransform* content, std::size_t rows);
    void RefreshLabels();

    bool m_bRepairing = false;
    int m_languageSubscription = 0;
};

}  // namespace keel
