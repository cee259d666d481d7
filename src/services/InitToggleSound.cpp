/*
 * Mirrors one of the sound manager's two static flags on a toggle, inverted. Start subscribes to
 * flips and passes them on; OnEnable refreshes the toggle each time.
 */
#include "services/InitToggleSound.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Toggle.h"
#include "services/SoundManager.h"

namespace keel {

ek::Toggle* InitToggleSound::Switch() {
    if (!m_Toggle) m_Toggle = gameObject().GetComponent<ek::Toggle>();
    return m_Toggle.Get();
}

void InitToggleSound::Start() {
    ek::Toggle* toggle = Switch();
    if (!toggle) return;
    ShowChoice();
    // A second subscription would report every flip twice.
    if (m_bListening) return;
    m_bListening = true;
    toggle->onValueChanged.Subscribe(*this, [this](bool off) {
        SoundManager* manager = SoundManager::s_SoundManager.Get();
        if (!manager) return;
        if (bTypeSound)
            manager->OnCheckSound(off);
        else
            manager->OnCheckBackgroundMusic(off);
    });
}

void InitToggleSound::OnEnable() {
    ShowChoice();
}

void InitToggleSound::ShowChoice() {
    ek::Toggle* toggle = Switch();
    if (!toggle) return;
    const bool kindOn = bTypeSound ? SoundManager::s_bSound : SoundManager::s_bMusic;
    // Silent, so that showing the state is not taken for a flip.
    toggle->SetIsOnWithoutNotify(!kindOn);
}

}  // namespace keel
