#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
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
        for (const Typed& entry : ComponentsOfType<T>())
            if (Listed(*entry.owner, includeInactive) && !entry.component->destroyPending_)
                return static_cast<T*>(entry.typed);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Typed& entry : ComponentsOfType<T>())
            if (Listed(*entry.owner, includeInactive)) out.push_back(static_cast<T*>(entry.typed));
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

    // The components of one type in object and component order, found once per change of the
    // scene's objects or their components: the renderer asks for several types every frame,
    // and a failing dynamic_cast over every component is dear.
    struct Typed {
        GameObject* owner;
        Component* component;
        void* typed;  // the component as the type asked for
    };
    struct TypeList {
        std::uint64_t version = 0;
        std::vector<Typed> entries;
    };
    template <class T>
    const std::vector<Typed>& ComponentsOfType() const {
        TypeList& list = typeLists_[std::type_index(typeid(T))];
        if (list.version != structureVersion_) {
            list.version = structureVersion_;
            list.entries.clear();
            for (const auto& object : objects_)
                for (const auto& c : object->components())
                    if (T* t = dynamic_cast<T*>(c.get()))
                        list.entries.push_back({object.get(), c.get(), t});
        }
        return list.entries;
    }
    static bool Listed(const GameObject& object, bool includeInactive) {
        return !object.destroyPending_ && (includeInactive || object.activeInHierarchy());
    }
    void StructureChanged() { ++structureVersion_; }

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
    std::uint64_t structureVersion_ = 1;
    mutable std::unordered_map<std::type_index, TypeList> typeLists_;
};

}  // namespace gf
