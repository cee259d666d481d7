#pragma once
// Tells the player, once a run, that the data folder is read-only: the saves in it were read
// and play goes on, but nothing of this session will be kept.
namespace ek {
class GameObject;
}

namespace keel {

class Screen;

class ReadOnlyNotice {
  public:
    static constexpr const char* kObjectName = "ReadOnlyNotice";
    static constexpr const char* kPhraseTitle = "ReadOnly.title";
    static constexpr const char* kPhraseText = "ReadOnly.text";
    static constexpr const char* kPhraseOk = "ReadOnly.ok";

    // Opens the notice on `canvasObject` when saving is off and the player has not been told
    // yet in this run; the screen, or nullptr when nothing was shown.
    static Screen* OpenOnce(ek::GameObject& canvasObject);
    // The next OpenOnce tells again (a new run in the same process: tests, the full reset).
    static void Forget();
};

}  // namespace keel
