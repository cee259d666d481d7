/*
 * Shows the read-only notice at most once until Forget is called, using a flag shared by the whole
 * process.
 */
#include "screens/ReadOnlyNotice.h"

#include "persistence/SaveEnvelope.h"
#include "screens/Screen.h"
#include "style/Palette.h"

namespace keel {

namespace {
bool g_told = false;
}

Screen* ReadOnlyNotice::OpenOnce(ek::GameObject& canvasObject) {
    if (g_told || !SaveEnvelope::ReadOnly()) return nullptr;
    // Set only once saving is known to be off, so an earlier call with saving on does not use up
    // the notice.
    g_told = true;
    Screen& notice = Screen::Create(canvasObject, kObjectName, kPhraseTitle, {1000, 560});
    notice.AddPhrase("Text", kPhraseText, 200.0f);
    ek::Handle<Screen> handle(&notice);
    notice.AddButton("ButtonOk", kPhraseOk, palette::kGreen, [handle] {
        if (Screen* shown = handle.Get()) shown->Close();
    });
    notice.Open();
    return &notice;
}

void ReadOnlyNotice::Forget() {
    g_told = false;
}

}  // namespace keel
