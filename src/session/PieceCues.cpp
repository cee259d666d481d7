/*
 * Gives pieces their highlight, their shake and their note. Hover and focus are remembered apart
 * and both end in Show, which keeps shells on one piece at a time. A refusal raises the sound cue
 * and runs tweens on the piece's body, and Refuse adds a note on a single panel that is built once
 * and reused. LateUpdate then counts the note down and places it again until its time is up.
 */
#include "session/PieceCues.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilders.h"
#include "playfield/CustomCargo.h"
#include "session/PlayCues.h"

namespace keel {

namespace {

namespace ui = ek::ui;

// A light shell a little larger than each cube, seen over the piece's own colours.
const ek::Color kShellColor{1.0f, 0.97f, 0.72f, 0.42f};
// Larger than the cube, so the shell's faces do not share a plane with the cube's own, which would
// flicker.
constexpr float kShellScale = 1.1f;
// The shake: sideways out and back, narrowing, in the screen's time.
constexpr float kShakeReach = 0.12f;
const ek::Vec2 kNoteSize{780.0f, 100.0f};
// The note stands this far above the piece on the screen (canvas units).
constexpr float kNoteLift = 110.0f;
// A note about no piece stands this high up the screen (fraction).
constexpr float kLowNoteHeight = 0.24f;

}  // namespace

void PieceCues::HoverOver(CustomCargo* piece) {
    // Remembered even while a focus hides it, so that FocusOn(nullptr) can fall back on it.
    m_hover = piece;
    Show(m_focus ? m_focus.Get() : piece);
}

void PieceCues::FocusOn(CustomCargo* piece) {
    m_focus = piece;
    Show(piece ? piece : m_hover.Get());
}

void PieceCues::Show(CustomCargo* piece) {
    // Repeated calls for the same piece keep the shells already built. A piece whose body was
    // missing last time has none, so it is tried again.
    if (piece == m_shown.Get() && (!piece || !m_shells.empty())) return;
    for (const ek::Handle<ek::GameObject>& shell : m_shells)
        if (ek::GameObject* object = shell.Get()) object->Destroy();
    m_shells.clear();
    m_shown = piece;
    if (!piece) return;
    ek::Material look;
    look.color = kShellColor;
    look.unlit = true;
    look.transparent = true;
    const ek::MeshPtr cube = ek::MeshFactory::Cube();
    ek::GameObject* body = piece->m_realObject.Get();
    if (!body) return;
    for (const ek::Vec3& centre : piece->m_BaseShape) {
        // As children of the body the shells move, turn and shake with it, and the shape's centres
        // serve as local positions.
        ek::GameObject& shell = body->CreateChild("Highlight");
        shell.SetLocalPosition(centre);
        shell.SetLocalScale(ek::Vec3(kShellScale));
        shell.AddComponent<ek::MeshRenderer>(cube, look);
        m_shells.emplace_back(&shell);
    }
}

void PieceCues::Refuse(CustomCargo& piece, const std::string& phraseName) {
    Shake(piece);
    ShowNote(&piece, phraseName);
}

void PieceCues::Say(const std::string& phraseName) {
    ShowNote(nullptr, phraseName);
}

void PieceCues::RefuseMove(CustomCargo& piece) {
    Shake(piece);
}

void PieceCues::Shake(CustomCargo& piece) {
    // Raised before the body is looked up, so the refusal is heard even when there is nothing to
    // shake.
    RaisePlayCue(PlayCue::Refused);
    ek::GameObject* body = piece.m_realObject.Get();
    if (!body) return;
    ek::TweenManager& tweens = engine().tweens();
    // A shake still running ends where it started before the next begins.
    tweens.Kill(*body, true);
    // Read after the kill has put the body back. Read earlier, it could take a mid-shake position
    // for the rest and the piece would creep sideways with repeated refusals.
    const ek::Vec3 rest = body->LocalPosition();
    const ek::Vec3 side(kShakeReach, 0.0f, 0.0f);
    // Four equal steps of 0.3 / 4 = 0.075 seconds go to +0.12, -0.12, +0.06 and back to exactly
    // the resting place.
    const float step = kShakeSeconds / 4.0f;
    ek::Sequence& shake = tweens.CreateSequence(*body);
    shake.Append(ek::DOLocalMove(tweens, *body, rest + side, step));
    shake.Append(ek::DOLocalMove(tweens, *body, rest - side, step));
    shake.Append(ek::DOLocalMove(tweens, *body, rest + side * 0.5f, step));
    shake.Append(ek::DOLocalMove(tweens, *body, rest, step));
    shake.SetUnscaled();
}

ek::GameObject* PieceCues::NotePanel() {
    // Built on first need. If the panel has been destroyed the handle is empty and it is built
    // again; without a "Canvas" there is no note, though a refusal still shakes and sounds.
    if (ek::GameObject* note = m_note.Get()) return note;
    ek::GameObject* canvas = gameObject().GetScene().Find("Canvas");
    if (!canvas) return nullptr;
    ek::Image& plate =
        ui::CreatePanel(*canvas, "PieceNote", ui::Layout::At({0, 0}, {0, 0}, kNoteSize),
                        {0.07f, 0.09f, 0.13f, 0.88f}, 18.0f);
    plate.SetRaycastTarget(false);
    ui::TextStyle style;
    style.fontSize = 30.0f;
    ek::LocalizedText& text =
        ui::CreateLocalizedText(plate.gameObject(), "Text", ui::Layout::Fill(12.0f), "", style);
    if (auto* graphic = text.gameObject().GetComponent<ek::Graphic>())
        graphic->SetRaycastTarget(false);
    m_note = &plate.gameObject();
    m_noteText = &text;
    plate.gameObject().SetActive(false);
    return m_note.Get();
}

void PieceCues::ShowNote(CustomCargo* piece, const std::string& phraseName) {
    ek::GameObject* note = NotePanel();
    if (!note) return;
    if (ek::LocalizedText* text = m_noteText.Get()) text->SetPhrase(phraseName);
    m_noteAbout = piece;
    // A new note takes over the same panel and starts the full time again, whatever was left of
    // the last one.
    m_noteLeft = kNoteSeconds;
    note->SetActive(true);
    note->SetAsLastSibling();
    // Placed at once, so the note does not first appear where the previous one stood.
    PlaceNote();
}

std::string PieceCues::NoteShown() const {
    const ek::GameObject* note = m_note.Get();
    const ek::LocalizedText* text = m_noteText.Get();
    // The text keeps its phrase after the note is hidden, so the panel's active flag decides.
    if (!note || !text || !note->ActiveSelf()) return {};
    return text->Phrase();
}

void PieceCues::PlaceNote() {
    ek::GameObject* note = m_note.Get();
    CustomCargo* piece = m_noteAbout.Get();
    if (piece && !piece->gameObject().ActiveInHierarchy()) piece = nullptr;  // put away since
    ek::Camera* camera = m_Camera ? m_Camera.Get() : ek::Camera::Main(gameObject().GetScene());
    auto* rect = note ? note->GetComponent<ek::RectTransform>() : nullptr;
    if (!rect || !camera) return;
    const ek::Canvas* canvas = rect->RootCanvas();
    float scale = canvas ? canvas->ScaleFactor(canvas->CurrentScreen()) : 1.0f;
    if (scale <= 0.0f) scale = 1.0f;
    // From here on everything is in canvas units: a 1920 by 1080 screen at scale 2 is 960 by 540.
    const ek::Vec2 screen = ek::Vec2(engine().ScreenSize()) / scale;
    const ek::Vec2 half = kNoteSize * 0.5f;
    // Above the piece (else low in the middle), and whole on the screen.
    ek::Vec2 at(screen.x * 0.5f, screen.y * kLowNoteHeight);
    if (piece) {
        const ek::Vec3 onScreen = camera->WorldToScreenPoint(piece->gameObject().Position());
        at = ek::Vec2(onScreen.x, onScreen.y) / scale + ek::Vec2(0.0f, kNoteLift);
    }
    // On a 960 unit width the 780 wide note's middle stays between 390 and 570. On a width of 700
    // the upper bound would be 310, below the lower one, so max lifts it to 390: the clamp stays
    // valid and the note overhangs on the right only.
    at = glm::clamp(at, half, glm::max(half, screen - half));
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});  // `at` is the note's middle
    rect->SetAnchoredPosition(at);
}

void PieceCues::LateUpdate() {
    ek::GameObject* note = m_note.Get();
    if (!note || !note->ActiveSelf()) return;
    // Unscaled time lets the note run out even while game time is slowed or stopped.
    m_noteLeft -= engine().time().UnscaledDeltaTime();
    if (m_noteLeft <= 0.0f) {
        note->SetActive(false);
        return;
    }
    // Placed anew because the piece or the camera may have moved.
    PlaceNote();
}

}  // namespace keel
