/*
 * Connects five language toggles to the localization and the settings store. Start shows the
 * current language first and then subscribes; each toggle's handler passes its language name to
 * Choose, which switches and saves.
 */
#include "services/LangManager.h"

#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Toggle.h"

namespace keel {

void LangManager::Start() {
    ShowCurrentLanguage();
    // Subscribing again would run Choose twice for one flip.
    if (m_bListening) return;
    m_bListening = true;
    Listen(toggleRus, &LangManager::LangRussia);
    Listen(toggleUSA, &LangManager::LangUSA);
    Listen(toggleDe, &LangManager::LangDe);
    Listen(togglePt, &LangManager::LangPt);
    Listen(toggleIt, &LangManager::LangIt);
}

void LangManager::Listen(ek::Handle<ek::Toggle>& toggle, void (LangManager::*operation)(bool)) {
    // A handle without a live toggle is skipped, so a panel may lack some of the switches.
    if (ek::Toggle* live = toggle.Get())
        live->onValueChanged.Subscribe(*this,
                                       [this, operation](bool on) { (this->*operation)(on); });
}

// Gives a pointer to the member rather than a toggle, so it needs no panel; the caller applies it
// to its own object.
ek::Handle<ek::Toggle> LangManager::*LangManager::SwitchOf(std::string_view language) {
    if (language == "Russian") return &LangManager::toggleRus;
    if (language == "German") return &LangManager::toggleDe;
    if (language == "Portuguese") return &LangManager::togglePt;
    if (language == "Italian") return &LangManager::toggleIt;
    return &LangManager::toggleUSA;
}

void LangManager::ShowCurrentLanguage() {
    if (ek::Toggle* toggle = (this->*SwitchOf(engine().i18n().CurrentLanguage())).Get())
        toggle->SetIsOnWithoutNotify(true);
}

void LangManager::LangRussia(bool bChecked) {
    Choose(bChecked, "Russian");
}

void LangManager::LangUSA(bool bChecked) {
    Choose(bChecked, "English");
}

void LangManager::LangDe(bool bChecked) {
    Choose(bChecked, "German");
}

void LangManager::LangPt(bool bChecked) {
    Choose(bChecked, "Portuguese");
}

void LangManager::LangIt(bool bChecked) {
    Choose(bChecked, "Italian");
}

void LangManager::Choose(bool bChecked, const std::string& language) {
    // Turning off is the radio group's doing: the newly chosen switch sets the language.
    if (!bChecked) return;
    ek::Localization& i18n = engine().i18n();
    // A refused language leaves the store untouched.
    if (!i18n.SetCurrentLanguage(language)) return;
    ek::SettingsStore& store = engine().settings();
    // Written to disk only when RememberLanguage returns true.
    if (i18n.RememberLanguage(store)) store.Save();
}

}  // namespace keel
