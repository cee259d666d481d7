#pragma once
// The language choice: five radio switches, one per interface language. When the panel starts
// the switch of the current language goes on (a language outside the five: the English one);
// turning a switch on makes its language current, which every text on screen follows at once,
// and keeps the choice for the next start.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {
class Toggle;
}

namespace keel {

class LangManager : public ek::Component {
  public:
    // The switch that shows `language`: its own, or the English one for any other name.
    static ek::Handle<ek::Toggle> LangManager::*SwitchOf(std::string_view language);

    void Start() override;

    void LangRussia(bool bChecked);
    void LangUSA(bool bChecked);
    void LangDe(bool bChecked);
    void LangPt(bool bChecked);
    void LangIt(bool bChecked);

    ek::Handle<ek::Toggle> toggleRus;
    ek::Handle<ek::Toggle> toggleUSA;
    ek::Handle<ek::Toggle> toggleDe;
    ek::Handle<ek::Toggle> togglePt;
    ek::Handle<ek::Toggle> toggleIt;

  private:
    void ShowCurrentLanguage();
    void Listen(ek::Handle<ek::Toggle>& toggle, void (LangManager::*operation)(bool));
    void Choose(bool bChecked, const std::string& language);
    bool m_bListening = false;
};

}  // namespace keel
