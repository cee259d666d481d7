#pragma once
// What the play scene tells the player about single pieces, without words where it can:
//  - a highlight over the piece that may be lifted under the resting mouse (HoverOver) or under
//    the keyboard's focus (FocusOn; the focus wins while it is set);
//  - a refused lift: the piece gives a short shake, with the refusal's sound, and a note near
//    it says why (a phrase name, shown in the player's language for a moment);
//  - a refused move: the carried piece gives the same short shake and sound.
// It lives beside the touch handler; the note goes on the scene's "Canvas".
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Camera;
class GameObject;
class LocalizedText;
}  // namespace ek

namespace keel {

class CustomCargo;

class PieceCues : public ek::Component {
  public:
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kNoteSeconds = 1.8f;

    void HoverOver(CustomCargo* piece);
    void FocusOn(CustomCargo* piece);
    // The piece shown highlighted now, or nullptr.
    CustomCargo* Highlighted() const { return m_shown.Get(); }
    CustomCargo* Focused() const { return m_focus.Get(); }
    void Refuse(CustomCargo& piece, const std::string& phraseName);
    void RefuseMove(CustomCargo& piece);
    // A note about no piece in particular, low in the middle of the screen.
    void Say(const std::string& phraseName);
    // The phrase of the note on screen now; empty when none shows.
    std::string NoteShown() const;

    void LateUpdate() override;

    // ---- set in the scene ----
    ek::Handle<ek::Camera> m_Camera;  // through which the note finds the piece on the screen

  private:
    void Show(CustomCargo* piece);
    void Shake(CustomCargo& piece);
    void ShowNote(CustomCargo* piece, const std::string& phraseName);
    ek::GameObject* NotePanel();
    void PlaceNote();

    ek::Handle<CustomCargo> m_hover;
    ek::Handle<CustomCargo> m_focus;
    ek::Handle<CustomCargo> m_shown;
    std::vector<ek::Handle<ek::GameObject>> m_shells;
    ek::Handle<ek::GameObject> m_note;
    ek::Handle<ek::LocalizedText> m_noteText;
    ek::Handle<CustomCargo> m_noteAbout;
    float m_noteLeft = 0.0f;  // seconds of real time the note still shows
};

}  // namespace keel
