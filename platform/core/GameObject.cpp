/*
 * Carries activation changes down the object tree. A change of the active flag or the parent leads
 * to RefreshComponents, which lets each component adjust itself and then goes on to the children.
 * Until the object is live, changes are only stored.
 */
#include "core/GameObject.h"

#include "core/Scene.h"
#include "engine/Engine.h"
#include "sequences/SequenceScheduler.h"

namespace gf {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before and after the flag changes: switching on a child of an inactive parent gives
    // false both times, so no hook runs.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (live_ && was != activeInHierarchy()) RefreshComponents();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(c);
    if (live_) c.Refresh();
}

void GameObject::RefreshComponents() {
    const bool active = activeInHierarchy();
    // Indexes, not iterators: a step may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
    // Refresh leaves sequences alone, because disabling just a component keeps them, so
    // deactivation has to end them here.
    if (!active) EndSequences();
    const auto children = transform_.children();
    for (Transform* child : children) child->gameObject().RefreshComponents();
}

void GameObject::EndSequences() {
    auto& sequences = scene_->engine().sequences();
    for (const auto& c : components_) sequences.StopAll(*c);
}

void GameObject::OnParentChanged() {
    if (live_) RefreshComponents();
}

}  // namespace gf
