#pragma once
// The hint panel of the second ship: stand the piece upright, drag it and lay it down, turn it
// half round and stand it up, and the last drag with the pieces settling on the deck.
#include <string>

#include "platform/tween/Tween.h"
#include "tutorials/TutorialHintPanel.h"

namespace keel {

class tutorialPanelStepSelectCargoSecond : public TutorialHintPanel {
  public:
    static constexpr const char* kObjectName = "tutorialPanelStepSelectCargoSecond";

    // Builds the panel (hidden) under `parent`.
    static tutorialPanelStepSelectCargoSecond& Create(ek::GameObject& parent);

    // Each sets its state (1 to 4) once, with its phrase; asked again it changes nothing.
    void StepOne(const std::string& phrase);    // pick the piece and stand it upright
    void StepTwo(const std::string& phrase);    // drag the upright piece and lay it down
    void StepThree(const std::string& phrase);  // pick, turn twice, stand upright
    void StepThreeChangeText(const std::string& phrase);
    void StepFour(const std::string& phrase);  // the last drag, on the panel's own loop
    // Ends the panel's own loop too.
    void StopStep() override;

    ek::Handle<ek::GameObject> m_imgCargoWithCraneVertical;
    ek::Handle<ek::GameObject> m_imgButtonRotateUpsideDown;
    ek::Handle<ek::GameObject> m_imgCargoWithCraneVerticalRotated;
    ek::Handle<ek::GameObject> m_cargoDownBeforeLast;
    ek::Handle<ek::GameObject> m_cargoLastDown;
    ek::Handle<ek::GameObject> m_cargoLastUp;
    ek::TweenHandle seq_step;

  private:
    void BuildStepFourLoop();
};

}  // namespace keel
