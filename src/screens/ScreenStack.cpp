/*
 * Keeps a scene's open screens in a vector in opening order, the last entry being the top. The
 * queries go through Live, which first drops the entries whose owner handle has gone empty, so a
 * deleted owner is not counted. Each frame the back key is answered before the focus is updated,
 * so the focus already sees the stack as that key left it.
 */
#include "screens/ScreenStack.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace keel {

ScreenStack& ScreenStack::Of(ek::Scene& scene) {
    if (ScreenStack* stack = Find(scene)) return *stack;
    return scene.CreateObject(kObjectName).AddComponent<ScreenStack>();
}

ScreenStack* ScreenStack::Find(const ek::Scene& scene) {
    ek::GameObject* object = scene.Find(kObjectName);
    return object ? object->GetComponent<ScreenStack>() : nullptr;
}

bool ScreenStack::IsPlayInputBlocked(const ek::Scene& scene) {
    const ScreenStack* stack = Find(scene);
    return stack && stack->BlocksPlayInput();
}

void ScreenStack::Open(ek::Component& owner, ScreenTraits traits, std::function<void()> onBack) {
    if (IsOpen(owner)) return;
    Entry entry{&owner, traits, std::move(onBack), {}};
    // The hold lives in the entry, so erasing the entry, in Close or in Live, drops it too.
    if (traits.freezesGame) entry.hold = engine().time().Hold(owner);
    entries_.push_back(std::move(entry));
}

void ScreenStack::Close(const ek::Component& owner) {
    std::erase_if(entries_, [&owner](const Entry& entry) { return entry.owner == &owner; });
}

bool ScreenStack::IsOpen(const ek::Component& owner) const {
    const std::vector<Entry>& live = Live();
    return std::any_of(live.begin(), live.end(),
                       [&owner](const Entry& entry) { return entry.owner == &owner; });
}

ek::Component* ScreenStack::Top() const {
    const std::vector<Entry>& live = Live();
    return live.empty() ? nullptr : live.back().owner.Get();
}

std::size_t ScreenStack::Count() const {
    return Live().size();
}

// Any open screen counts, not just the top one: a screen that lets play through, opened over one
// that blocks it, leaves play blocked.
bool ScreenStack::BlocksPlayInput() const {
    const std::vector<Entry>& live = Live();
    return std::any_of(live.begin(), live.end(),
                       [](const Entry& entry) { return entry.traits.blocksPlayInput; });
}

bool ScreenStack::TopBlocksPlayInput() const {
    const std::vector<Entry>& live = Live();
    return !live.empty() && live.back().traits.blocksPlayInput;
}

bool ScreenStack::FreezesGame() const {
    const std::vector<Entry>& live = Live();
    return std::any_of(live.begin(), live.end(),
                       [](const Entry& entry) { return entry.traits.freezesGame; });
}

void ScreenStack::PressBack() {
    const std::vector<Entry>& live = Live();
    if (live.empty()) {
        if (idleBack_) idleBack_();
        return;
    }
    // A copy: the answer may close the screen, or open another.
    const std::function<void()> answer = live.back().onBack;
    // A screen without an answer still uses up the press, because idleBack_ is reached only with
    // an empty stack.
    if (answer) answer();
}

void ScreenStack::Update() {
    if (engine().input().BackKeyPressed()) PressBack();
    focus_.Update(engine(), gameObject().GetScene(), *this);
}

void ScreenStack::OnDestroy() {
    focus_.Release(engine());
}

// Const because the const queries call it, which is why entries_ is mutable. It erases in place,
// so don't keep an entry's reference across another query.
std::vector<ScreenStack::Entry>& ScreenStack::Live() const {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.owner; });
    return entries_;
}

}  // namespace keel
