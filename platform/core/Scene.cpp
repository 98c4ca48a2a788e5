/*
 * Owns the scene's objects and drives their components through creation, starts, updates and
 * destruction. New components also enter components_, a flat list of raw pointers that the update
 * passes walk. Destroy only marks; SweepDestroyed does the freeing later, so pointers stay good
 * through a pass. HandOverTo moves surviving trees to the next scene and must come before
 * TearDown, which marks whatever is left.
 */
#include "core/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "services/Log.h"

namespace gf {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Free children before their parents so no transform points at a freed parent.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) it->reset();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    StructureChanged();
    GameObject& object = *objects_.back();
    if (parent) {
        object.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&object.transform_);
    }
    // During a template build constructionDepth_ is above 0, so the object is not yet live and its
    // components do not wake until the build is over.
    object.live_ = live_ && constructionDepth_ == 0;
    return object;
}

GameObject& Scene::Instantiate(const Template& tmpl, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
    // A counter, not a flag: when a build instantiates another template beneath its own root, the
    // depth only falls back to 1, and the outermost call starts the whole tree.
    ++constructionDepth_;
    GameObject& root = CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    --constructionDepth_;
    // Placed before the lifecycle starts, so Awake already sees the final position and rotation.
    root.transform_.SetPosition(position);
    root.transform_.SetRotation(rotation);
    if (live_ && constructionDepth_ == 0) StartLifecycle(root);
    return root;
}

void Scene::StartLifecycle(GameObject& root) {
    std::vector<GameObject*> tree{&root};
    // The list grows while it is walked, giving the root, then its children, then grandchildren.
    // Every object is live before the first hook runs.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        tree[i]->live_ = true;
        for (Transform* child : tree[i]->transform_.children())
            tree.push_back(&child->gameObject());
    }
    for (GameObject* object : tree)
        if (object->activeInHierarchy())
            for (std::size_t c = 0; c < object->components_.size(); ++c)
                object->components_[c]->Refresh();
}

void Scene::Activate() {
    live_ = true;
    // Everything goes live before the first Awake. Objects that hooks create during the loop below
    // are live from the start and refresh as components attach.
    for (auto& object : objects_) object->live_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (!object.activeInHierarchy() || object.destroyPending_) continue;
        for (std::size_t c = 0; c < object.components_.size(); ++c)
            object.components_[c]->Refresh();
    }
}

void Scene::Destroy(GameObject& object) {
    MarkForDestroy(object);
    anyDestroyPending_ = true;
}

void Scene::MarkForDestroy(GameObject& object) {
    object.destroyPending_ = true;
    // Marks the whole subtree, so that children are freed in the same round as their parent.
    for (Transform* child : object.transform_.children()) MarkForDestroy(child->gameObject());
}

void Scene::Destroy(Component& component) {
    component.destroyPending_ = true;
    anyDestroyPending_ = true;
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root, where HandOverTo looks for it, so keeping one child keeps its
    // whole tree.
    object.transform_.root().gameObject().survivesLoad_ = true;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->destroyPending_ || object->name_ != name) continue;
        if (includeInactive || object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (!object->destroyPending_ && object->tag_ == tag && object->activeInHierarchy())
            return object.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_)
        if (!object->destroyPending_ && object->tag_ == tag && object->activeInHierarchy())
            out.push_back(object.get());
    return out;
}

void Scene::RegisterComponent(Component& component) {
    components_.push_back(&component);
    StructureChanged();
}

void Scene::QueueStart(Component& component) {
    // Enabling, disabling and enabling again before the first Start must not queue the component
    // twice.
    if (component.startQueued_) return;
    component.startQueued_ = true;
    pendingStarts_.push_back(&component);
}

void Scene::RunStarts() {
    // Components queued while these run start next frame.
    pendingStartsScratch_.clear();
    std::swap(pendingStartsScratch_, pendingStarts_);
    for (Component* c : pendingStartsScratch_) {
        // An object marked for destroy (in Awake, say) takes no further step, Start included.
        if (c->destroyPending_ || c->owner_->destroyPending_) continue;
        // Cleared even if the component is disabled by now, so that its next enabling queues the
        // Start again.
        c->startQueued_ = false;
        if (c->running_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStartsScratch_.clear();
}

template <class Fn>
void Scene::ForEachRunning(Fn&& fn) {
    // Only the components present at the start of the pass; the list does not shrink mid-frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Tested just before each call, so a component that an earlier one disabled or destroyed
        // in this pass is skipped.
        if (c->running_ && c->started_ && !c->destroyPending_ && !c->owner_->destroyPending_)
            fn(*c);
    }
}

void Scene::RunFixedUpdate() {
    ForEachRunning([](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    ForEachRunning([](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    ForEachRunning([](Component& c) { c.LateUpdate(); });
}

void Scene::SweepDestroyed() {
    // OnDestroy may destroy more; a few rounds settle any sane chain.
    constexpr int kMaxRounds = 8;
    // The flag is cleared before each round, so a mark set by an OnDestroy asks for another. If A
    // destroys B and B destroys C this way, the sweep takes three rounds.
    for (int round = 0; anyDestroyPending_ && round < kMaxRounds; ++round) {
        anyDestroyPending_ = false;
        FreeMarked();
    }
    if (anyDestroyPending_)
        engine_.log().Warning(
            "Scene \"" + name_ + "\": objects still marked for destroy after " +
            std::to_string(kMaxRounds) +
            " sweep rounds (each OnDestroy destroys more); the rest is freed later");
}

void Scene::FreeMarked() {
    // Only what is marked now goes this round; whatever an OnDestroy marks waits for the next.
    std::vector<GameObject*> dyingObjects;
    std::vector<Component*> dying;
    for (auto& object : objects_) {
        if (object->destroyPending_) dyingObjects.push_back(object.get());
        for (auto& c : object->components_)
            if (object->destroyPending_ || c->destroyPending_) dying.push_back(c.get());
    }
    for (Component* c : dying) {
        // Set also when only the object was marked, so Refresh cannot enable the component again
        // while it is being freed.
        c->destroyPending_ = true;
        c->Free();
    }
    std::sort(dying.begin(), dying.end());
    const auto isDying = [&](const Component* c) {
        return std::binary_search(dying.begin(), dying.end(), c);
    };
    // The raw pointers leave both lists before the owning pointers are erased below, so neither
    // list is left dangling.
    std::erase_if(components_, isDying);
    std::erase_if(pendingStarts_, isDying);
    StructureChanged();
    for (auto& object : objects_)
        std::erase_if(object->components_, [&](const auto& c) { return isDying(c.get()); });
    // An object that gained a component during OnDestroy keeps it until the next round.
    std::erase_if(dyingObjects, [this](const GameObject* o) {
        if (o->components_.empty()) return false;
        anyDestroyPending_ = true;
        return true;
    });
    FreeObjects(dyingObjects);
}

void Scene::FreeObjects(std::vector<GameObject*> dying) {
    std::sort(dying.begin(), dying.end());
    const auto isDying = [&](const GameObject* o) {
        return std::binary_search(dying.begin(), dying.end(), o);
    };
    // Detach the roots of dying subtrees from parents that stay, then free children first.
    for (GameObject* object : dying) {
        Transform* parent = object->transform_.parent();
        if (parent && !isDying(&parent->gameObject())) object->transform_.DetachFromParent();
    }
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (isDying(it->get())) it->reset();
    // Emptied slots are erased only now, because erasing inside the loop would shift the elements
    // under the reverse walk.
    std::erase_if(objects_, [](const auto& o) { return !o; });
    StructureChanged();
}

void Scene::HandOverTo(Scene& next) {
    for (auto& object : objects_) {
        if (!object || object->destroyPending_) continue;
        GameObject& root = object->transform_.root().gameObject();
        if (!root.survivesLoad_) continue;
        object->scene_ = &next;
        for (auto& c : object->components_) {
            next.components_.push_back(c.get());
            // Pushed directly, because QueueStart would turn away a component whose startQueued_
            // is already set, and its Start would be lost.
            if (c->startQueued_) next.pendingStarts_.push_back(c.get());
        }
        // Only the owning pointer moves; the object keeps its address, so transforms and component
        // lists still point at it.
        next.objects_.push_back(std::move(object));
    }
    std::erase_if(objects_, [](const auto& o) { return !o; });
    // Moved components are known by their owner's new scene_, so this has to follow the loop that
    // switches it.
    std::erase_if(components_, [&](const Component* c) { return c->owner_->scene_ == &next; });
    std::erase_if(pendingStarts_, [&](const Component* c) { return c->owner_->scene_ == &next; });
    StructureChanged();
    next.StructureChanged();
}

void Scene::TearDown() {
    for (auto& object : objects_) object->destroyPending_ = true;
    anyDestroyPending_ = true;
    // Goes through the sweep so that OnDisable and OnDestroy run; the destructor alone calls
    // neither.
    SweepDestroyed();
}

}  // namespace gf
