#pragma once
// The hint panel of the first ship: pick the piece, drag it to its place, lay it down, turn it.
#include <string>

#include "tutorials/TutorialHintPanel.h"

namespace keel {

class tutorialPanelStepSelectCargo : public TutorialHintPanel {
  public:
    static constexpr const char* kObjectName = "tutorialPanelStepSelectCargo";

    // Builds the panel (hidden) under `parent`.
    static tutorialPanelStepSelectCargo& Create(ek::GameObject& parent);

    // Each sets its state (1 to 5) once, with its phrase; asked again it changes nothing.
    void StepOne(const std::string& phrase);    // tap the loose piece
    void StepTwo(const std::string& phrase);    // drag it on the crane to its target
    void StepThree(const std::string& phrase);  // press the lay-down button
    void StepFour(const std::string& phrase);   // turn it twice
    void StepFive(const std::string& phrase);   // drag the turned piece to its target

  private:
    void DragTo(ek::GameObject& dragged);
};

}  // namespace keel
