#pragma once
#include <string>

#include "platform/scene/Handle.h"

namespace ek {

class GameObject;
class Collider;
class Engine;
class Component;
void DestroyComponent(Component& component);

// A behaviour attached to a scene object. The engine calls the hooks:
//  Start       once, before the first Update of the component (or at the end of the frame it was
//              added in, if that frame's updates have already run);
//  Update      every frame while enabled and the object is active in the hierarchy;
//  LateUpdate  every frame after delayed calls, animations and physics;
//  OnContactEnter  when one of this body's colliders first touches another body's collider;
//  OnDestroy   when the component or its object is deleted (end of the frame);
//  OnApplicationPause / OnApplicationQuit  when the application loses focus or quits.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    // Short hand for the engine this component's object lives in.
    Engine& engine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnContactEnter(Collider& mine, Collider& other) {
        (void)mine;
        (void)other;
    }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // False for kinds that do nothing every frame (shapes, renderers, layout): the frame's
    // update walks leave them out. Such a kind keeps Update and LateUpdate empty and final.
    virtual bool TakesFrameUpdates() const { return true; }

    bool HasStarted() const { return started_; }
    bool IsDestroyRequested() const { return destroyRequested_; }

  protected:
    // Tells the scene that something the frame looks at changed (such as a canvas's sorting
    // order), so that answers it remembered are worked out again. Nothing before attaching.
    void NoteSceneChange();
    // Tells what follows world poses (the physics) that this component changed its object's
    // shape in place. Nothing before attaching.
    void NoteShapeChange();

  private:
    friend class GameObject;
    friend class Scene;
    friend void DestroyComponent(Component&);
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyRequested_ = false;
    unsigned long long order_ = 0;  // creation order, for update order
};

}  // namespace ek
