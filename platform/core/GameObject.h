#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Component.h"
#include "core/Transform.h"

namespace gf {

class Scene;

// A node of the scene graph: name, tag, active flag, transform and owned components.
// Objects are created through their Scene and freed by it at the end of the frame after Destroy.
class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs OnEnable/OnDisable on the components whose state changes; deactivation also ends
    // the sequences of every component below.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Adds a component. On a live, active object its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject().template GetComponent<T>()) return found;
        return nullptr;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : transform_.children())
            if (T* found = child->gameObject().template GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marked by Destroy; freed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    std::weak_ptr<const void> AliveToken() const { return alive_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void RefreshComponents();
    void EndSequences();
    void OnParentChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool live_ = false;  // lifecycle started (scene built or copy finished)
    bool destroyPending_ = false;
    bool survivesLoad_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace gf
