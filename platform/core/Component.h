#pragma once

#include <functional>
#include <memory>
#include <string>

namespace gf {

class GameObject;
class Transform;
class Engine;
class Scene;
class Sequence;
class Collider;
class ScriptFace;
struct Collision;

// Base of every behaviour. Lifecycle, as the engine drives it:
//  - Awake: once, when the object is first active in a live scene (even if this is disabled).
//  - OnEnable / OnDisable: each time the component becomes / stops being enabled on an active
//    object.
//  - Start: once, at the start of the frame after the first OnEnable, before the first Update;
//    deferred while the component is disabled.
//  - FixedUpdate every fixed step, Update every frame, LateUpdate after sequences and tweens.
//  - OnDestroy: when the object or component is freed at the end of the frame (only if awake).
// Sequences die when the object is deactivated or destroyed; disabling the component alone keeps
// them. Repetitions die only with the component.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an active object, i.e. OnEnable ran and OnDisable has not.
    bool isActiveAndEnabled() const { return running_; }

    // Runs the coroutine up to its first wait now; it resumes in the frame's sequence phase.
    void StartCoroutine(Sequence sequence);
    void StopAllCoroutines();

    // Calls `action` once after `delay` seconds of game time.
    void Invoke(const std::string& name, std::function<void()> action, double delay);
    // Calls `action` after `delay` and then every `period` seconds of game time.
    void InvokeRepeating(const std::string& name, std::function<void()> action, double delay,
                         double period);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Fills in what scripts may read and call on this component (nothing by default).
    virtual void Publish(ScriptFace& /*face*/) {}

    std::weak_ptr<const void> AliveToken() const { return alive_; }
    bool IsDestroyPending() const { return destroyPending_; }

  protected:
    friend class GameObject;
    friend class Scene;
    friend class PhysicsEvents;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

  private:
    // Brings the component's state in line with its object's: Awake, OnEnable, OnDisable.
    void Refresh();
    void Free();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace gf
