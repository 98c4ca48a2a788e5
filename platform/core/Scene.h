#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameObject.h"
#include "core/Template.h"

namespace gf {

class Engine;

// The objects of one loaded scene, in creation order, and the per-frame passes over their
// components. Lists only grow during a frame; Destroy marks, and SweepDestroyed frees at its end.
class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A new empty object. While the scene or a copy is being built its lifecycle waits for the
    // build to finish; otherwise the object is live at once.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of a template at a world pose. If active, Awake and OnEnable of every component of
    // the copy have run when this returns; Start follows in the next frame.
    GameObject& Instantiate(const Template& tmpl, const glm::vec3& position,
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                            GameObject* parent = nullptr);

    // Deferred to the end of the frame; children go with their object.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Keeps a root object (and its children) when another scene replaces this one.
    void DontDestroyOnLoad(GameObject& object);

    // First object of that name, active in the hierarchy only unless asked otherwise.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->destroyPending_ || (!includeInactive && !object->activeInHierarchy()))
                continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& object : objects_) {
            if (object->destroyPending_ || (!includeInactive && !object->activeInHierarchy()))
                continue;
            for (const auto& c : object->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Engine passes, in frame order.
    void Activate();  // end of the build: Awake + OnEnable in creation order
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void SweepDestroyed();
    // Moves the survivors of this scene into `next` (state kept) and tears the rest down.
    void HandOverTo(Scene& next);
    // Runs OnDisable/OnDestroy on everything and frees it.
    void TearDown();

    // The application closes: tells one component.
    static void DeliverQuit(Component& component) { component.OnApplicationQuit(); }
    // The application goes to the background (paused) or comes back.
    static void DeliverPause(Component& component, bool paused) {
        component.OnApplicationPause(paused);
    }

    // Called by components.
    void RegisterComponent(Component& component);
    void QueueStart(Component& component);

  private:
    friend class GameObject;

    void StartLifecycle(GameObject& root);
    void MarkForDestroy(GameObject& object);
    void FreeMarked();
    void FreeObjects(std::vector<GameObject*> dying);
    template <class Fn>
    void ForEachRunning(Fn&& fn);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    int constructionDepth_ = 0;
    bool live_ = false;
    bool anyDestroyPending_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order, for the passes
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> pendingStartsScratch_;
};

}  // namespace gf
