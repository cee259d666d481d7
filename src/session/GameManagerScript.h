#pragma once
// The session controller of the play scene: it holds the storage, the current ship and the
// ship waiting out of sight, the crane, the rotation panel and the selected piece; it creates
// the ships when the scene starts, offers the commands that move, turn and lay down the
// selected piece, fills the fields from level records, and raises the hooks through which
// tutorials and level drivers learn what the player did.
//
// What the scene sets before the controller starts (all handles may be missing: what needs a
// missing part logs and does nothing):
//  - m_Storage: the storage field (a CustomField, m_isShip false) whose root's x is its
//    minimal point (the storage moves there when it is resized) and whose m_ShipBody carries
//    the platform's collision box (sized here);
//  - m_CraneGlobal: the crane's frame, whose coordinates are the play grid's: x and z are
//    play-grid columns and y layers above the storage floor, so that the storage's cargo plane
//    sits at (minX, 0, minZ) in it and a ship's at (minX, DeckRaise, minZ);
//  - m_CraneElement and m_CraneRotation: the two crane parts (CraneElement.h);
//  - m_PanelRotation: the rotation panel (PanelRotation::Create builds one);
//  - m_MainCamera: the camera through which the panel follows the carried piece;
//  - m_PoolCargos: the cargo pool;
//  - m_ManagerShipIcon: the tilt icon (ManagerShipIcon::Create builds one).
// When the controller starts it asks the kind of level in play (ILevelMode) for its level
// manager, which builds the level.
// The ship template "Ships/Ship1" is registered with the engine's templates; its root carries
// a CustomField with m_isShip true (see CustomField.h for its parts).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PlayfieldSession.h"
#include "playfield/PoolCargos.h"
#include "playfield/Records.h"
#include "session/CargoChoreography.h"
#include "session/CraneElement.h"
#include "session/ILevelFlow.h"
#include "session/ILevelManager.h"
#include "session/MoveHistory.h"
#include "session/PanelRotation.h"

namespace ek {
class Camera;
class GameObject;
}  // namespace ek

namespace keel {

// Parts of the play screen built with later features; they stay null until then.
class BalanceMeter;
class ButtonToHangar;
class ButtonWithImage;
class CameraRotate;
class GameMoneyView;
class HintView;
class ManagerShipIcon;
class PieceCues;
class MoneyMoving2d;
class ProgressBar;

// Where the camera control may look: computed with the movement limits, read by the camera.
struct CameraLimits {
    // Corners (x, z) of the looked-at area; their y is the camera's own.
    std::array<ek::Vec3, 4> m_limitRealWorld{};
    // y: the camera's greatest distance.
    ek::Vec2 m_limitDistanceCamera{5.0f, 20.0f};
};

class GameManagerScript : public ek::Component, public IPlayfieldSession {
  public:
    // The session's hooks: many listeners, each subscribed for as long as its owner lives.
    using OnCargoExternalEvent = ek::Event<CustomCargo&>;
    using OnStageStartEvent = ek::Event<>;

    static constexpr const char* kShipTemplate = "Ships/Ship1";
    // The stored setting that marks the bonus tutorial as shown.
    static constexpr const char* kBonusTutorialShownKey = "Tut2Bon";
    // The tag of colliders that never stop a falling piece (the shadow cells).
    static constexpr const char* kShadowTag = "Shadow";

    // Where and how the waiting ship stands.
    static inline const ek::Vec3 spawnPosShip{40.0f, -0.5f, 40.0f};
    static inline const ek::Quat spawnRotShip = ek::AngleAxis(80.0f, {0.0f, 1.0f, 0.0f});

    // How long a ship exchange takes: the departure, and the arrival after a short wait.
    static constexpr float kDepartureSeconds = 5.0f;
    static constexpr float kArrivalDelaySeconds = 1.0f;
    static constexpr float kArrivalSeconds = 5.0f;
    // Where a departing ship sails to (x, z) and how it turns about y (degrees).
    static inline const ek::Vec2 kDepartureTarget{20.0f, -40.0f};
    static constexpr float kDepartureTurnDegrees = -80.0f;

    // The scene start: the two ships, the level, the tutorials.
    void Start() override;
    // Saves what the player would lose: the level snapshot, then the progress record.
    void OnApplicationQuit() override;

    // ---- commands; each does nothing without a carried piece that is free to act ----
    void RotateSelectedCargoClockwise();
    void RotateSelectedCargoNotClockwise();
    void RotateSelectedCargoUpsideDown();
    void LayDownCargo();
    // Moves the carried piece to a column position (y: its carrying layer), within the limits,
    // onto the storage or the ship by the border between them.
    void MoveSelectedCargo(const ek::IVec3& newCoord);
    // Where the level allows it (m_MoveHistory.m_bEnabled): takes the last laid piece back to
    // where it was lifted (a piece in hand goes back too); false (and a note) with nothing to
    // take back, and while a piece or a ship is moving.
    bool UndoLastPut();
    // Shows the solver's next move from the position as a ghost, or says that the position
    // cannot be solved any more; false when no hint could be shown.
    bool ShowHint();

    // ---- queries ----
    // The drop layer of a piece at its position on its field.
    int32_t GetVerticalPos(const CustomCargo& cargo) const { return cargo.DropLayer(); }
    // The lifting height: the higher of the storage's and the ship's top, plus 2.
    int32_t GetMaxHeight() const;
    // The play-grid column (x, z) of the storage or the current ship whose surface a screen
    // point shows through the camera; false over neither field.
    bool ColumnUnderScreenPoint(const ek::Camera& camera, ek::Vec2 screenPx,
                                ek::IVec2& column) const;
    // The field a carried piece belongs to at a column x: the storage left of the border, else
    // the current ship.
    CustomField* FieldAtColumn(int32_t x) const;
    // Whether the carried piece at `position` would have a column on its field (a shadow).
    bool ShowsShadowAt(const CustomCargo& cargo, const ek::IVec3& position) const;
    void InitLimits() override;
    // True when the bonus tutorial is still to be shown ("Tut2Bon" is 0 or missing); then, in a
    // level, the bonus tutorial bound by BindBonusTutorial is attached (once).
    bool CheckTutorials();
    // The bonus tutorial lives above this folder: its maker attaches it to the controller.
    using BonusTutorialAttach = std::function<void(GameManagerScript&)>;
    static void BindBonusTutorial(BonusTutorialAttach attach);

    // ---- filling the fields ----
    // Places every piece of every record (m_ID 0: the storage, else the current ship); true
    // when a storage piece reaches the storage's layer limit. The caller then rebuilds both
    // fields (GlobalUpdateAfterInit).
    bool AppendCargosToFieldsAndTrueIfGameover(const std::vector<OneFieldInfo>& fieldInfos,
                                               bool bImmidiate);
    // The stage after the last level of a logic pack: storage unchanged, an empty 5 x 8 ship.
    static std::vector<OneFieldInfo> GetLevelEndConfig();

    // ---- the ship exchange ----
    // Sends the current ship away and brings the waiting one in, configured and filled for the
    // coming stage. Ignored while an exchange is still under way.
    void ForceShipExchange();
    // The exchange of the two ships' roles with the departure and the arrival; the arriving ship
    // takes pieces once it has arrived (kArrivalDelaySeconds + kArrivalSeconds later).
    void ShipExchange();
    bool IsShipExchangeRunning() const { return m_bShipExchangeRunning; }
    // Books a ship that is being sent on the progress record: its resting pieces, the ship
    // (full when loaded exactly to its limit, aligned when level) and its current price, which
    // is answered. The arcade's before-exchange hook calls it; the caller saves the record.
    static int32_t CreditSentShip(const CustomField& ship);
    // Shows a ship's roll (x) and pitch (y), in degrees, on the tilt icon.
    void RotateShipIcon(float x, float y);
    // Shows the current ship's load and price on the capacity bar (other ships: nothing).
    void ShowShipLoad(const CustomField& ship);

    // ---- hooks raised to whoever listens ----
    void OnSelectCargoExternalEvent();
    void OnCargoMovedExternalEvent();
    void OnCargoRotateExternalEvent();
    void OnPutCargoExternalEvent(CustomCargo& cargo) override;

    // ---- IPlayfieldSession ----
    CustomCargo* GetSelectedCargo() const override { return m_SelectedCargo.Get(); }
    void SetSelectedCargo(CustomCargo* cargo) override { m_SelectedCargo = cargo; }
    void ShowPlacementError(const std::string& phraseName) override;
    void ShowShipTilt(CustomField& ship, const ShipTilt& tilt) override;
    void ShowShipLevelAtOnce(CustomField& ship) override;
    bool OnCargoLiftStarted(CustomCargo& cargo, int32_t columnHeight) override;
    bool OnCargoTurnStarted(CustomCargo& cargo, bool upsideDown, float turningCraneReach) override;
    bool OnCargoDropStarted(CustomCargo& cargo, const ek::Vec3& target) override;
    bool OnCargoLanded(CustomCargo& cargo) override;
    bool NotifyShipAligned(CustomField& ship) override;

    // The hook that lifts and lowers pieces.
    CraneElement* LiftingCrane() const { return m_CraneElement.Get(); }
    // After an upside-down turn the two crane parts exchange roles.
    void SwapCraneParts();
    // Puts the rotation panel at the selected piece on the screen.
    void AlignPanelRotation();
    // Judges the carried piece (if any) again against the fields as they are now, after pieces
    // under it came or went: its shadow cells and whether the lay-down button may be used.
    void JudgeCarriedPieceAgain();

    // ---- members ----
    ek::Handle<CustomField> m_Ship;   // the current ship
    ek::Handle<CustomField> m_Ship2;  // waiting out of sight, or sailing away
    ek::Handle<CustomField> m_Storage;
    ek::Handle<ek::GameObject> m_CraneGlobal;
    ek::Handle<CraneElement> m_CraneElement;   // lifts and lowers pieces
    ek::Handle<CraneElement> m_CraneRotation;  // helps the upside-down turn
    ek::Handle<PanelRotation> m_PanelRotation;
    ek::Handle<CustomCargo> m_SelectedCargo;
    ek::Handle<ek::Camera> m_MainCamera;
    ILevelFlow* m_MainCameraScript = nullptr;  // the scene-flow controller (MainCameraScript)
    ek::IVec2 m_LimitMovingMinimum{0};         // (x, z)
    ek::IVec2 m_LimitMovingMaximum{0};
    int32_t m_BorderBetweenFields = 0;  // from this x on, a carried piece is over the ship
    ek::Handle<PoolCargos> m_PoolCargos;
    // The level manager: a component on this object, made in Start (tests may set their own).
    ILevelManager* m_GlobalLevelManager = nullptr;
    CameraRotate* m_CameraRotateObject = nullptr;
    CameraLimits m_CameraLimits;  // what the camera control reads
    ProgressBar* m_ShipCapacity = nullptr;
    ButtonWithImage* m_ButtonChangeShip = nullptr;
    ButtonToHangar* m_buttonToHangar = nullptr;
    MoneyMoving2d* m_MoneyMoving = nullptr;
    GameMoneyView* m_GameMoneyView = nullptr;
    GameMoneyView* m_GameShipView = nullptr;
    bool m_GoingToNextLevel = false;
    ek::Handle<ManagerShipIcon> m_ManagerShipIcon;
    ek::Handle<BalanceMeter> m_BalanceMeter;  // the balance gauge, fed with the tilt icon
    OnCargoExternalEvent m_OnSelectCargoExternalEvent;
    OnCargoExternalEvent m_OnPutCargoExternalEvent;
    OnCargoExternalEvent m_OnCargoMovedExternalEvent;
    OnCargoExternalEvent m_OnCargoRotateExternalEvent;
    OnStageStartEvent m_OnStageStartEvent;
    OnStageStartEvent m_NotifyBeforeShipExchange;
    // Set by the level of a tutorial: the tutorial chooses the panel's buttons.
    bool m_bTutorialLevel = false;
    // Set by a scene that stages its own fields (the demo, tests of the session alone): no
    // level manager is made, whatever the kind of level.
    bool m_bWithoutLevel = false;
    MoveHistory m_MoveHistory;
    ek::Handle<HintView> m_HintView;    // set in the scene; without it a hint only logs
    ek::Handle<PieceCues> m_PieceCues;  // for the notes of undo and hint

  private:
    // Shows where a carried piece would lie and whether it may be laid there.
    void JudgeLayDown(CustomCargo& cargo);
    CustomField* CreateShip(const ek::Quat& rotation, bool current);
    void CreateLevelManager();
    // The carried piece follows the roles of the ships (see ShipExchange).
    void ReassignCarriedCargo(const CustomField& departing);
    void SailAway(CustomField& departing);
    void SailIn(CustomField& arriving, CustomField& departing);
    void FinishShipArrival(CustomField* departed);
    // The carried piece when it may take a command: selected, not resting, no step running.
    CustomCargo* CargoFreeToAct() const;
    void RotateSelected(CustomCargo::Direction direction);
    void RaiseCargoHook(const OnCargoExternalEvent& hook);
    CustomCargo* PlaceRecordPiece(CustomField& target, const infoOneCargo& record, bool& over,
                                  bool bImmidiate);
    // The storage and the ship as a snapshot would keep them.
    MoveHistory::Fields CurrentFields() const;
    // Puts every piece back into the pool and fills both fields from `fields`.
    void RebuildFields(const MoveHistory::Fields& fields);
    // The piece in hand (if any) is let go of: no selection, no panel, the crane back up.
    void DropCarriedPiece();
    void Say(const char* phraseName);
    ek::TweenHandle m_moveTween;
    bool m_bShipExchangeRunning = false;
    // The placement fault last shown for the carried piece (empty: none).
    std::string m_shownPlacementError;
    CargoChoreography m_CargoChoreography{*this};
};

}  // namespace keel
