#pragma once
// The hangar's controller (scene object "QuestManager" of "SceneQuest"). It shows the main menu,
// runs the once-per-run start-up, sends a first-time player straight into the arcade tutorial,
// shows the hangar with the locomotive being repaired and the story dialogue, answers the
// hangar's buttons (the main menu's, the map's, start level, the book) and makes every scene
// change out of the hangar through the screen fader.
//
// Its flags that live for the whole run and survive scene loads are SceneFlow's (the play scene
// writes some of them); the names here are the same.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "quest/IScreenFaderCallback.h"
#include "run/CodesOfLevels.h"
#include "run/SceneFlow.h"

namespace ek {
class Button;
class GameObject;
class LocalizedText;
}  // namespace ek

namespace keel {

class BookManager;
class DetailManager;
class IQuestLevel;
class LogicMapStart;
class Screen;
class ScreenFader;

// The hangar view's buttons and panels as one screen of the scene's stack: the focus keys
// move over them, and the back key goes back to the main menu.
class HangarView : public ek::Component {};

class QuestManager : public ek::Component, public IScreenFaderCallback {
  public:
    static constexpr const char* kObjectName = "QuestManager";
    static constexpr const char* kFirstLaunchKey = "FirstLaunch";
    static constexpr const char* kModelPrefix = "questModels/";
    static constexpr const char* kMedalTemplate = "Medals/MedalPrefab";
    static constexpr const char* kDialogPrefix = "Dialog7.";
    static constexpr const char* kAfterNewDetail = "DialogAfterNewDetail.0";
    static constexpr const char* kAfterFinish = "DialogAfterFinish.0";
    static constexpr int32_t kNoDialog = 1000;
    static constexpr float kMedalGrowSeconds = 1.2f;

    // The run's flags (see SceneFlow).
    static inline bool& s_bStartScreeenShown = SceneFlow::s_bStartScreeenShown;
    static inline std::string& s_szObjectName = SceneFlow::s_szObjectName;
    static inline bool& s_bShowMainMenu = SceneFlow::s_bShowMainMenu;
    static inline int32_t& s_iLevelNumForRestart = SceneFlow::s_iLevelNumForRestart;

    void Start() override;

    // ---- buttons ----
    // The main menu's way into the hangar view.
    void OnStart();
    // Back from the hangar view to the main menu.
    void ToMainMenu();
    void OnStartLevelButton();
    void OnMapButton1(CodesOfLevels newCodeLevel);
    void OnMapButton2(int32_t newLevelNum);
    void ToNextLevelWithRestartLogic();
    void OpenAnotherTrain(const std::string& szTrain);
    void OnNextDialog();
    void OnBuyDetailButton();
    void OnDetailRepair(const std::string& szNameInternal);
    void ShowMap();
    void ShowBook();
    void Quit();

    // ---- IScreenFaderCallback ----
    void OnStopFaderDark() override;
    void OnStopFaderLight() override;

    // ---- state ----
    bool IsHangarShown() const { return m_bHangarShown; }
    bool IsLeaving() const { return bStartLevel || bReopenForAnotherTrain; }
    const std::string& CurrentDialog() const { return szCurDialogName; }
    IQuestLevel* QuestLevel() const { return questLevel; }
    // The story line that follows the remark after the player's n-th repair.
    static std::string StoryPhraseAfterRepairs(std::size_t repairs);

    // ---- set in the scene ----
    ek::Handle<Screen> StartPanel;
    ek::Handle<ScreenFader> screenFader;
    ek::Handle<ek::GameObject> Angar;
    ek::Handle<ek::Button> startGameButton;
    ek::Handle<ek::Button> panelDialog;
    ek::Handle<ek::GameObject> dialogBox;  // shown while a phrase is
    ek::Handle<ek::LocalizedText> textDialog;
    ek::Handle<ek::Button> startLevelButton;
    ek::Handle<ek::Button> bookButton;
    ek::Handle<ek::Button> menuButton;
    ek::Handle<HangarView> hangarView;
    ek::Handle<DetailManager> detailManager;
    ek::Handle<BookManager> bookManager;
    ek::Handle<LogicMapStart> logicMap;
    ek::Handle<Screen> restartLogicPanel;
    ek::Handle<ek::LocalizedText> restartLogicText;
    ek::Handle<ek::GameObject> medalPlacement;

    // ---- state ----
    int32_t iCurDialog = kNoDialog;
    IQuestLevel* questLevel = nullptr;
    bool bStartLevel = false;
    std::string szCurDialogName;
    bool bReopenForAnotherTrain = false;
    ek::Handle<ek::GameObject> medalAnimation;

  private:
    void FirstStartOfRun();
    void ShowCurrentQuest();
    void InitAngar();
    void LeaveFor(bool reopenHangar);
    void SetDialog(const std::string& phrase);
    void EndDialog();
    void ShowIdleButtons();
    void ShowMedal(const std::string& szNameInternal);
    void HandMedalToBook();
    void SetUsable(const ek::Handle<ek::Button>& button, bool usable);
    void SetShown(const ek::Handle<ek::Button>& button, bool shown);
    std::size_t RepairsSoFar() const;

    bool m_bHangarShown = false;
};

}  // namespace keel
