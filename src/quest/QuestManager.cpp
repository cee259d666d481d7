/*
 * Runs the hangar scene: its menu, the locomotive with its repairs, the dialogue after a repair,
 * the medal for a finished locomotive, and the ways out to a level or another locomotive. Button
 * handlers record what is wanted and start a fade to black; OnStopFaderDark then reads the flags
 * and loads a scene or shows the hangar in place. Dialogue steps are counted in iCurDialog and
 * passed to the quest script before the text changes. What must outlive a scene load is kept in
 * statics and in CurrentLevelInfo.
 */
#include "quest/QuestManager.h"

#include <spdlog/spdlog.h>

#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "persistence/SaveEnvelope.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SvgImage.h"
#include "platform/ui/UITweens.h"
#include "quest/BookManager.h"
#include "quest/DetailManager.h"
#include "quest/DialogLayer.h"
#include "quest/LogicMapStart.h"
#include "quest/QuestLevelAfter.h"
#include "quest/QuestTrainInfo.h"
#include "quest/ScreenFader.h"
#include "run/CurrentLevelInfo.h"
#include "screens/Screen.h"
#include "screens/ScreenStack.h"
#include "services/AdManager.h"
#include "services/DailyReminder.h"
#include "services/GooglePlayManager.h"
#include "services/SoundManager.h"

namespace keel {

namespace {

constexpr float kMedalToBookSeconds = 1.1f;
constexpr float kMedalGoneSeconds = 1.5f;
constexpr float kPanelLeavesAfter = 1.0f;
constexpr float kPanelSlideSeconds = 1.0f;
constexpr float kMedalStartScale = 0.1f;

DialogLayer* FindLayer(const ek::Scene& scene) {
    ek::GameObject* object = scene.Find(DialogLayer::kPath);
    return object ? object->GetComponent<DialogLayer>() : nullptr;
}

}  // namespace

// ---- start ----

void QuestManager::Start() {
    // Game time runs at its normal pace here: the holds of the last scene's screens ended with
    // it. The display stays awake by itself on the desktop.
    ScreenFader* fader = screenFader.Get();
    // From here on the ends of the fades come back to this object as OnStopFaderLight and
    // OnStopFaderDark, so this has to precede any fade started below.
    if (fader) fader->Init(this);
    if (Screen* menu = StartPanel.Get()) menu->Open();
    // The flag outlives the scene, so coming back from a level skips the first-start work. Then
    // s_bShowMainMenu decides between staying on the menu opened above and going straight to the
    // hangar.
    if (s_bStartScreeenShown) {
        if (!s_bShowMainMenu)
            ShowCurrentQuest();
        else
            GooglePlayManager::FirstInit();
        return;
    }
    FirstStartOfRun();
    ek::SettingsStore& settings = engine().settings();
    // A player who has played before this hangar was built already has a progress record.
    const bool firstLaunch =
        !settings.HasKey(kFirstLaunchKey) && !SaveEnvelope::Exists(GameMoney::GetDestination());
    // Written after firstLaunch has been worked out; setting the key earlier would make a new
    // player look like a returning one. A player with a progress record but no key gets the key
    // too, while firstLaunch stays false.
    if (!settings.HasKey(kFirstLaunchKey)) {
        settings.SetInt(kFirstLaunchKey, 1);
        settings.Save();
    }
    DailyReminder::OnStart(settings, engine().i18n(), firstLaunch);
    if (!firstLaunch) {
        // A run that started in a level comes back to the hangar view it left for.
        if (!s_bShowMainMenu)
            ShowCurrentQuest();
        else if (fader)
            fader->ToLightImmidiateWithoutCallback();
        return;
    }
    // A new player starts with the guided arcade level, without the menu.
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::TutorialArcade;
    // Tweens are dropped before the load because the objects they drive go away with this scene.
    engine().tweens().KillAll();
    engine().scenes().LoadScene(SceneFlow::kPlayScene);
}

void QuestManager::FirstStartOfRun() {
    // Analytics and the remote parameters start with the process (Analytics::Init in the main
    // program), before any scene, so that a start straight into play has them too.
    s_bStartScreeenShown = true;
    QuestTrainInfo::Deserialize();
    QuestTrainInfo::updateMinMoneyValue();
    AdManager::GetInstance();
    GooglePlayManager::FirstInit();
}

// ---- the hangar view ----

void QuestManager::ShowCurrentQuest() {
    if (Screen* menu = StartPanel.Get()) menu->Close();
    // Zero stands for the time of the fade-in; OnStopFaderLight replaces it with kNoDialog.
    iCurDialog = 0;
    InitAngar();
    SetShown(menuButton, true);
    // The script is attached once and kept if the hangar is shown again. It has to come after
    // InitAngar, because its Init offers parts on the panel that InitDetails has just filled.
    if (!questLevel) {
        QuestLevelAfter& script = gameObject().AddComponent<QuestLevelAfter>();
        questLevel = &script;
        script.Init();
    }
    if (HangarView* view = hangarView.Get()) {
        view->gameObject().SetActive(true);
        // The stack keeps this callback for as long as the view is open, hence a handle and not a
        // bare pointer to the manager.
        ek::Handle<QuestManager> self(this);
        ScreenStack::Of(gameObject().GetScene())
            .Open(*view, {.freezesGame = false, .blocksPlayInput = true}, [self] {
                if (QuestManager* manager = self.Get()) manager->ToMainMenu();
            });
    }
    m_bHangarShown = true;
    // Without a fader the end of the fade is reported directly, so the idle buttons and the
    // dialogue state are set up either way.
    if (ScreenFader* fader = screenFader.Get())
        fader->ToLight();
    else
        OnStopFaderLight();
}

void QuestManager::InitAngar() {
    ek::GameObject* angar = Angar.Get();
    if (!angar) {
        spdlog::error("QuestManager: the hangar has no 'Angar' to show a locomotive in");
        return;
    }
    angar->SetActive(true);
    QuestTrainInfo::Deserialize();
    QuestTrainInfo::updateMinMoneyValue();
    GooglePlayManager::SyncronizeAchievements();
    // A name left by OpenAnotherTrain wins; the current train is asked for when none has been
    // chosen.
    if (s_szObjectName.empty()) s_szObjectName = QuestTrainInfo::GetCurrentNameOfTrain();
    // A model from an earlier call is removed first, so that showing the hangar twice does not
    // leave two. It is found by name, which is why the new model is renamed to s_szObjectName
    // below.
    if (ek::GameObject* old = angar->Find(s_szObjectName)) old->Destroy();
    ek::GameObject* model = nullptr;
    const std::string modelPath = kModelPrefix + s_szObjectName;
    if (engine().templates().Has(modelPath)) {
        model = engine().templates().Instantiate(gameObject().GetScene(), modelPath, angar);
        model->SetName(s_szObjectName);
    } else {
        spdlog::warn("The hangar has no model {}: the repairs are kept without it", modelPath);
    }
    DetailManager* details = detailManager.Get();
    ek::GameObject* panel = details ? &details->gameObject() : nullptr;
    // A finished locomotive is shown whole and without the repair panel. This return also keeps
    // InitDetails from running for it.
    if (QuestTrainInfo::IsFinished(s_szObjectName)) {
        if (model) QuestTrainInfo::InitAllGoodTrain(*model);
        if (panel) panel->SetActive(false);
        return;
    }
    if (model) QuestTrainInfo::InitTrains(*angar);
    const QuestTrainInfo::Train* train = QuestTrainInfo::FindTrain(s_szObjectName);
    // Repairs need both the catalogue entry and the panel. If either is missing the hangar still
    // opens, just without offers.
    if (!train || !details) {
        spdlog::error("QuestManager: no repairs can be offered for '{}' (no {})", s_szObjectName,
                      train ? "repair panel" : "catalogue entry");
        if (panel) panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    details->InitDetails(*train);
}

void QuestManager::ToMainMenu() {
    if (IsLeaving()) return;
    if (Screen* menu = StartPanel.Get()) menu->Open();
}

// ---- fader ----

void QuestManager::OnStopFaderDark() {
    engine().tweens().KillAll();
    // LeaveFor sets one of the two flags before the fade. With neither set the fade came from
    // OnStart, and the hangar is shown in the scene that is already loaded.
    if (bReopenForAnotherTrain) {
        engine().scenes().LoadScene(SceneFlow::kDefaultHangarScene);
    } else if (bStartLevel) {
        engine().scenes().LoadScene(SceneFlow::kPlayScene);
    } else {
        ShowCurrentQuest();
    }
}

void QuestManager::OnStopFaderLight() {
    ShowIdleButtons();
    iCurDialog = kNoDialog;
    if (ek::Button* panel = panelDialog.Get())
        if (auto* face = panel->gameObject().GetComponent<ek::Graphic>())
            face->SetRaycastTarget(true);
}

void QuestManager::ShowIdleButtons() {
    SetShown(startLevelButton, true);
    SetShown(bookButton, QuestTrainInfo::IsFinished(QuestTrainInfo::kFirstTrain));
}

// ---- dialogue ----

std::string QuestManager::StoryPhraseAfterRepairs(std::size_t repairs) {
    // Story lines are numbered from 1 and the first number belongs to zero repairs, so three
    // repairs give kDialogPrefix followed by 4.
    return kDialogPrefix + std::to_string(repairs + 1);
}

std::size_t QuestManager::RepairsSoFar() const {
    const auto& trains = QuestTrainInfo::Data().questTrainsInfo;
    if (!trains) return 0;
    std::size_t repairs = 0;
    for (const QuestTrainInfo::Train& train : *trains) {
        const QuestTrainInfo::oneGroupProgress* group = QuestTrainInfo::FindGroup(train.Name);
        if (!group) continue;
        repairs += group->isFinished ? train.parts.size() : group->CountDistinct();
    }
    return repairs;
}

// Moves the dialogue on by one step, from a tap or from the layer's callback on the screen stack.
// After a repair the count starts at 1: the first call makes it 2 and shows a story line if there
// is one, the next makes it 3, where the phrase is empty and the dialogue ends. While the script
// is busy the call changes nothing.
void QuestManager::OnNextDialog() {
    if (questLevel) {
        if (questLevel->IsNextDialogNeedWait()) return;
        ++iCurDialog;
        questLevel->OnNextDialog(iCurDialog);
    } else {
        ++iCurDialog;
    }
    // After the remark on a repair the story goes on by one line, for as long as it has lines.
    const std::string phrase = iCurDialog == 2 ? StoryPhraseAfterRepairs(RepairsSoFar()) : "";
    // An empty translation means the story has no line for this number, and the dialogue ends
    // without showing a blank box.
    if (!phrase.empty() && !engine().i18n().Translate(phrase).empty())
        SetDialog(phrase);
    else
        EndDialog();
    // Follows EndDialog, which closes the layer's entry on the stack and brings back the idle
    // buttons, among them the book once the first train is finished.
    if (medalAnimation) HandMedalToBook();
}

void QuestManager::SetDialog(const std::string& phrase) {
    szCurDialogName = phrase;
    if (ek::LocalizedText* text = textDialog.Get()) text->SetPhrase(phrase);
    if (ek::GameObject* box = dialogBox.Get()) box->SetActive(true);
    if (DialogLayer* layer = FindLayer(gameObject().GetScene())) {
        ek::Handle<QuestManager> self(this);
        // Opening the layer on the stack makes its close request advance the dialogue by one step,
        // as a tap does, instead of leaving the hangar.
        ScreenStack::Of(gameObject().GetScene())
            .Open(*layer, {.freezesGame = false, .blocksPlayInput = true}, [self] {
                if (QuestManager* manager = self.Get()) manager->OnNextDialog();
            });
    }
}

void QuestManager::EndDialog() {
    ShowIdleButtons();
    szCurDialogName.clear();
    if (ek::LocalizedText* text = textDialog.Get()) text->SetPhrase("");
    if (ek::GameObject* box = dialogBox.Get()) box->SetActive(false);
    if (DialogLayer* layer = FindLayer(gameObject().GetScene()))
        ScreenStack::Of(gameObject().GetScene()).Close(*layer);
}

void QuestManager::OnBuyDetailButton() {
    if (questLevel) questLevel->OnBuyDetailButton();
}

void QuestManager::OnDetailRepair(const std::string& szNameInternal) {
    // The second character of the part name picks the train: a name beginning with Q2 belongs to
    // Quest2. The size test comes first so that index 1 exists, and a name of another form counts
    // as not completing anything.
    const bool complete = szNameInternal.size() >= 2 && szNameInternal[0] == 'Q' &&
                          QuestTrainInfo::IsFinished(std::string("Quest") + szNameInternal[1]);
    // The last repair of a train brings the medal in place of the character's remark, so the
    // script is not told and no new part is asked for.
    if (complete) {
        SoundManager::PlayMedal();
        ShowMedal(szNameInternal);
        return;
    }
    if (questLevel) questLevel->OnDetailRepair();
    DetailManager* details = detailManager.Get();
    // The result tells whether another part could be offered, and the remark is chosen by it.
    const bool added = details && details->ShowNewDetail(true);
    SetDialog(added ? kAfterNewDetail : kAfterFinish);
    // The remark is step 1, so the next tap gives 2, the step at which the script sends the
    // character away and the story line is looked up.
    iCurDialog = 1;
    // Both buttons stay hidden during the dialogue; EndDialog brings them back through
    // ShowIdleButtons.
    SetShown(startLevelButton, false);
    SetShown(bookButton, false);
}

// Grows the medal from a template and waits for a tap, which reaches HandMedalToBook through
// OnNextDialog. The name must have at least two characters, as OnDetailRepair has checked, because
// its second one selects the medal's title and picture.
void QuestManager::ShowMedal(const std::string& szNameInternal) {
    ek::GameObject* placement = medalPlacement.Get();
    if (!placement) {
        spdlog::error("QuestManager: the hangar has no place to show the medal in");
        return;
    }
    placement->SetActive(true);
    if (DetailManager* details = detailManager.Get()) details->MoveRepairedToCenter();
    ek::GameObject* medal =
        engine().templates().Instantiate(gameObject().GetScene(), kMedalTemplate, placement);
    if (medal) {
        if (ek::GameObject* picture = medal->Find("Medal")) {
            const std::string train = std::string("Quest") + szNameInternal[1];
            if (auto* label = picture->GetComponentInChildren<ek::LocalizedText>(true))
                label->SetPhrase("Book." + train);
            if (auto* image = picture->GetComponentInChildren<ek::SvgImage>(true))
                image->SetPicture("Medals/" + train);
        }
        // The template's own scale is read before it is shrunk, since it is the target of the
        // growth: a scale of 1 starts at 0.1 and returns to 1.
        const ek::Vec3 full = medal->LocalScale();
        medal->SetLocalScale(full * kMedalStartScale);
        ek::DOScale(engine().tweens(), *medal, full, kMedalGrowSeconds).SetUnscaled();
        // A set handle is what tells OnNextDialog that a medal is waiting to be put away.
        medalAnimation = medal;
    }
    SetUsable(startLevelButton, false);
    SetUsable(bookButton, false);
    if (DialogLayer* layer = FindLayer(gameObject().GetScene())) {
        layer->NeedToShowWithoutColor();
        ek::Handle<QuestManager> self(this);
        ScreenStack::Of(gameObject().GetScene())
            .Open(*layer, {.freezesGame = false, .blocksPlayInput = true}, [self] {
                if (QuestManager* manager = self.Get()) manager->OnNextDialog();
            });
    }
}

void QuestManager::HandMedalToBook() {
    ek::GameObject* medal = medalAnimation.Get();
    ek::Button* book = bookButton.Get();
    ek::TweenManager& tweens = engine().tweens();
    if (medal && book) {
        if (auto* rect = medal->GetComponent<ek::RectTransform>()) {
            // Under the book button the anchored position (0, 0) is a point of that button, so the
            // flight ends there wherever the medal started. Keeping the screen rectangle avoids a
            // jump at the change of parent.
            rect->SetParentKeepingScreenRect(&book->gameObject());
            ek::DOAnchorPos(tweens, *rect, {0.0f, 0.0f}, kMedalToBookSeconds).SetUnscaled();
        }
        ek::DOScale(tweens, *medal, 0.0f, kMedalToBookSeconds).SetUnscaled();
        ek::Handle<ek::GameObject> gone(medal);
        // The flight and the shrinking take 1.1 s and the medal is destroyed at 1.5 s, so it is
        // gone from view 0.4 s before the object goes.
        engine().scheduler().Invoke(
            *this, "MedalGone", kMedalGoneSeconds,
            [gone] {
                if (ek::GameObject* object = gone.Get()) object->Destroy();
            },
            ek::Clock::Unscaled);
    }
    if (DetailManager* details = detailManager.Get()) {
        ek::Handle<ek::GameObject> panel(&details->gameObject());
        if (auto* rect = details->gameObject().GetComponent<ek::RectTransform>()) {
            // The way out grows with the panel's width: at x = 100 and 300 wide it slides to 600.
            // It starts after 1 s, takes 1 s, and then the panel is destroyed.
            const float away = rect->AnchoredPosition().x + rect->Size().x + 200.0f;
            ek::DOAnchorPosX(tweens, *rect, away, kPanelSlideSeconds)
                .SetDelay(kPanelLeavesAfter)
                .SetUnscaled()
                .OnComplete([panel] {
                    if (ek::GameObject* object = panel.Get()) object->Destroy();
                });
        }
    }
    // Cleared at once, so a further tap during the flight does not hand the same medal over again.
    medalAnimation = nullptr;
    // The layer that caught the tap for the medal lets the hangar be used again.
    if (DialogLayer* layer = FindLayer(gameObject().GetScene())) layer->NeedToHideAndDisactivate();
    SetUsable(startLevelButton, true);
    SetUsable(bookButton, true);
}

// ---- leaving the hangar ----

void QuestManager::LeaveFor(bool reopenHangar) {
    // The flag has to be set before the fade is asked for, because OnStopFaderDark reads it and is
    // called immediately when there is no fader.
    if (reopenHangar)
        bReopenForAnotherTrain = true;
    else
        bStartLevel = true;
    if (ScreenFader* fader = screenFader.Get())
        fader->ToDark();
    else
        OnStopFaderDark();
}

void QuestManager::OnStart() {
    if (IsLeaving()) return;
    if (m_bHangarShown) {  // back from the menu to the hangar that is already shown
        if (Screen* menu = StartPanel.Get()) menu->Close();
        return;
    }
    // Disabled so that a second press does not start another fade. No leaving flag is set on this
    // path, which is how OnStopFaderDark knows to show the hangar here.
    SetUsable(startGameButton, false);
    if (ScreenFader* fader = screenFader.Get())
        fader->ToDark();
    else
        OnStopFaderDark();
}

void QuestManager::OnStartLevelButton() {
    if (IsLeaving()) return;
    // A run that has chosen no level yet goes to the arcade, where the repairs are earned.
    CurrentLevelInfo& level = CurrentLevelInfo::Global();
    if (level.m_GlobalAskTypeLevel == CodesOfLevels::NotSelected)
        level.m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
    SetUsable(startLevelButton, false);
    SetUsable(bookButton, false);
    LeaveFor(false);
}

void QuestManager::OnMapButton1(CodesOfLevels newCodeLevel) {
    if (IsLeaving()) return;
    CurrentLevelInfo& level = CurrentLevelInfo::Global();
    level.m_GlobalAskTypeLevel = newCodeLevel;
    // A level chosen by its code belongs to no logic pack, so a pack number left from an earlier
    // choice is cleared.
    level.m_iGlobalNumLevel = CurrentLevelInfo::kNoPack;
    SetUsable(bookButton, false);
    LeaveFor(false);
}

// Enters a logic pack or, if it is already solved, asks about starting it over. With 50 levels in
// a pack, progress 12 leads to play and progress 50 opens the restart panel. newLevelNum must be a
// valid index into m_MaxLevelsInfo.
void QuestManager::OnMapButton2(int32_t newLevelNum) {
    if (IsLeaving()) return;
    const GameMoney& money = GameMoney::GetInstance();
    if (money.GetLevelNum(newLevelNum) < GameMoney::m_MaxLevelsInfo[newLevelNum]) {
        CurrentLevelInfo& level = CurrentLevelInfo::Global();
        level.m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
        level.m_iGlobalNumLevel = newLevelNum;
        SetUsable(bookButton, false);
        LeaveFor(false);
        return;
    }
    // Remembered until the player confirms, when ToNextLevelWithRestartLogic takes it over; -1
    // means that no restart is pending.
    s_iLevelNumForRestart = newLevelNum;
    if (ek::LocalizedText* text = restartLogicText.Get())
        text->SetPhrase("LevelLogic" + std::to_string(newLevelNum) + ".restart");
    if (Screen* panel = restartLogicPanel.Get()) panel->Open();
}

void QuestManager::ToNextLevelWithRestartLogic() {
    if (s_iLevelNumForRestart == -1 || IsLeaving()) return;
    CurrentLevelInfo& level = CurrentLevelInfo::Global();
    level.m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
    level.m_iGlobalNumLevel = s_iLevelNumForRestart;
    // The saved level goes together with the pack's progress, so the restart does not resume an
    // old position. The reset is written to file before the scene is left.
    LevelSerializer::RemoveLevelSave();
    GameMoney::GetInstance().SetLevelNum(s_iLevelNumForRestart, 0);
    GameMoney::SaveFile();
    s_iLevelNumForRestart = -1;
    if (Screen* panel = restartLogicPanel.Get()) panel->Close();
    LeaveFor(false);
}

void QuestManager::OpenAnotherTrain(const std::string& szTrain) {
    if (IsLeaving()) return;
    // The name outlives the reload, and InitAngar of the new scene keeps it because it is not
    // empty.
    s_szObjectName = szTrain;
    s_bShowMainMenu = false;  // the hangar opens again on the other locomotive, not on its menu
    LeaveFor(true);
}

void QuestManager::ShowMap() {
    LogicMapStart* map = logicMap.Get();
    if (!map || IsLeaving()) return;
    // The map takes the menu's place while it is shown, and gives it back when it goes.
    if (Screen* menu = StartPanel.Get()) menu->Close();
    ek::Handle<QuestManager> self(this);
    // Set before Show, so that the map can already report back when it is taken away. If the
    // hangar is being left by then, the menu stays closed.
    map->m_OnHidden = [self] {
        QuestManager* manager = self.Get();
        if (!manager || manager->IsLeaving()) return;
        if (Screen* menu = manager->StartPanel.Get()) menu->Open();
    };
    map->Show();
}

void QuestManager::ShowBook() {
    if (BookManager* book = bookManager.Get()) book->ShowBook();
}

void QuestManager::Quit() {
    engine().Quit();
}

// ---- helpers ----

void QuestManager::SetUsable(const ek::Handle<ek::Button>& button, bool usable) {
    if (ek::Button* b = button.Get()) b->SetInteractable(usable);
}

void QuestManager::SetShown(const ek::Handle<ek::Button>& button, bool shown) {
    if (ek::Button* b = button.Get()) {
        b->gameObject().SetActive(shown);
        // Showing also makes the button usable again, which undoes an earlier SetUsable(false);
        // hiding leaves that state alone.
        if (shown) b->SetInteractable(true);
    }
}

}  // namespace keel
