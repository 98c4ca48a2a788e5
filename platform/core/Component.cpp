/*
 * Drives a component's lifecycle from a few flags: Refresh works out whether the component should
 * run, compares that with running_ and calls the hooks that close the gap. Enabling, attaching and
 * activation all lead to Refresh, while Free ends the lifecycle. Coroutines and invokes go to the
 * engine's schedulers, keyed by this component.
 */
#include "core/Component.h"

#include "core/GameObject.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "sequences/RepetitionScheduler.h"
#include "sequences/SequenceScheduler.h"
#include "services/Log.h"

namespace gf {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the object is live only the flag is kept; the Refresh made when it goes live acts on
    // it.
    if (owner_ && owner_->live_) Refresh();
}

void Component::Refresh() {
    const bool objectActive = owner_->live_ && !destroyPending_ && owner_->activeInHierarchy();
    if (objectActive && !awoken_) {
        // Set before the call, so a Refresh reached from inside Awake does not run Awake again.
        awoken_ = true;
        Awake();
    }
    // Awake may have changed the object's state; read it again.
    const bool want = enabled_ && !destroyPending_ && owner_->live_ && owner_->activeInHierarchy();
    if (want && !running_) {
        // Set before OnEnable, so isActiveAndEnabled() already holds there; AudioSource::OnEnable
        // needs this for its Play to pass.
        running_ = true;
        if (!started_) scene().QueueStart(*this);
        OnEnable();
    } else if (!want && running_) {
        running_ = false;
        OnDisable();
    }
}

void Component::StartCoroutine(Sequence sequence) {
    // Asks about the object, not enabled_, so a disabled component may still start a sequence.
    if (!owner_->activeInHierarchy() || destroyPending_) {
        engine().log().Warning("A sequence can only start on an active object: '" + owner_->name() +
                               "'. Activate the object first.");
        return;
    }
    engine().sequences().Start(*this, std::move(sequence));
}

void Component::StopAllCoroutines() {
    engine().sequences().StopAll(*this);
}

void Component::Invoke(const std::string& name, std::function<void()> action, double delay) {
    engine().repetitions().Add(*this, name, std::move(action), delay, 0.0);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> action, double delay,
                                double period) {
    engine().repetitions().Add(*this, name, std::move(action), delay, period);
}

void Component::CancelInvoke() {
    engine().repetitions().CancelAll(*this);
}

void Component::CancelInvoke(const std::string& name) {
    engine().repetitions().Cancel(*this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    return engine().repetitions().IsPending(*this, name);
}

void Component::Free() {
    if (running_) {
        running_ = false;
        OnDisable();
    }
    if (awoken_) OnDestroy();
    engine().sequences().StopAll(*this);
    engine().repetitions().CancelAll(*this);
}

}  // namespace gf
