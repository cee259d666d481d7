#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace ek {

class Localization;

// Shows a phrase of the current language on the Text of its object, with "{p1}" and "{p2}"
// replaced by two parameters. It renders again when the phrase, a parameter or the language
// changes. A phrase the language lacks shows as an empty text; an empty phrase name leaves the
// text alone. The translations come from the scene's engine, or from SetLocalization.
class LocalizedText : public Component {
  public:
    const std::string& Phrase() const { return phrase_; }
    const std::string& Param1() const { return p1_; }
    const std::string& Param2() const { return p2_; }
    void SetPhrase(std::string phrase);
    void SetParams(std::string p1, std::string p2 = {});
    void SetParam1(std::string p1);
    void SetParam2(std::string p2);
    void Set(std::string phrase, std::string p1 = {}, std::string p2 = {});

    // Uses `localization` (which must outlive this, or be replaced first) instead of the engine's.
    void SetLocalization(Localization* localization);
    // Writes the text now.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override { Unsubscribe(); }
    void Start() override { Refresh(); }
    void OnDestroy() override { Unsubscribe(); }
    ~LocalizedText() override { Unsubscribe(); }

  private:
    Localization* Source();
    void Subscribe();
    void Unsubscribe();

    std::string phrase_;
    std::string p1_;
    std::string p2_;
    Localization* explicit_ = nullptr;
    Localization* subscribedTo_ = nullptr;
    int subscription_ = 0;
};

}  // namespace ek
