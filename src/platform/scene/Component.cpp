/*
 * Carries a component's switch on to its scene and hooks. An unattached component only stores the
 * flag; engine() needs an owner.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ek {

Engine& Component::engine() const {
    return owner_->GetScene().engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    NoteSceneChange();
    NoteShapeChange();
    if (owner_) owner_->GetScene().SyncAwake(*this);
    // Under an inactive object no hook runs now; GameObject::NotifyActiveChanged calls OnEnable
    // once the object becomes active.
    if (!owner_ || !owner_->ActiveInHierarchy() || destroyRequested_) return;
    if (enabled)
        OnEnable();
    else
        OnDisable();
}

void Component::NoteShapeChange() {
    if (owner_) owner_->NotePoseChange();
}

void Component::NoteSceneChange() {
    if (owner_) owner_->GetScene().NoteChange();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && owner_ && owner_->ActiveInHierarchy();
}

}  // namespace ek
