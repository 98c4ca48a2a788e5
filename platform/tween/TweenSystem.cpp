/*
 * Animates object transforms over time from a list of tweens. Add records the start value and
 * appends a tween, and the returned Builder sets its options by id. Tick then advances the tweens,
 * writes their values through Apply and runs completion callbacks. The `cancelled` flag marks
 * finished tweens as well as stopped ones, and they are erased only at the end of Tick, so
 * callbacks can start or cancel tweens while the list is being walked.
 */
#include "tween/TweenSystem.h"

#include <algorithm>

#include "core/GameObject.h"
#include "services/FrameClock.h"

namespace gf {

// Looks the tween up anew on each call, so a Builder kept after its tween was erased finds null
// and its setters do nothing.
TweenSystem::Tween* TweenSystem::Builder::Find() {
    for (auto& t : system_.tweens_)
        if (t->id == id_) return t.get();
    return nullptr;
}

TweenSystem::Builder& TweenSystem::Builder::setEase(Ease ease) {
    if (Tween* t = Find()) t->ease = ease;
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::setIgnoreTimeScale(bool ignore) {
    if (Tween* t = Find()) t->ignoreTimeScale = ignore;
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::setOnComplete(std::function<void()> onComplete) {
    if (Tween* t = Find()) t->onComplete = std::move(onComplete);
    return *this;
}

TweenSystem::Builder& TweenSystem::Builder::setRepeat(int count) {
    if (Tween* t = Find()) t->repeat = count;
    return *this;
}

// The start value is fixed here, not at the first Tick, so a change made to the object in between
// is overwritten. A negative duration becomes 0, which ends the run at the first Tick that
// advances it.
TweenSystem::Builder TweenSystem::Add(Kind kind, GameObject& object, const glm::vec3& from,
                                      const glm::vec3& to, double seconds) {
    auto t = std::make_unique<Tween>();
    t->id = nextId_++;
    t->kind = kind;
    t->object = &object;
    t->alive = object.AliveToken();
    t->from = from;
    t->to = to;
    t->duration = std::max(0.0, seconds);
    const int id = t->id;
    tweens_.push_back(std::move(t));
    return Builder(*this, id);
}

TweenSystem::Builder TweenSystem::Scale(GameObject& object, const glm::vec3& to, double seconds) {
    return Add(Kind::Scale, object, object.transform().localScale, to, seconds);
}

TweenSystem::Builder TweenSystem::Move(GameObject& object, const glm::vec3& worldTo,
                                       double seconds) {
    return Add(Kind::Move, object, object.transform().position(), worldTo, seconds);
}

TweenSystem::Builder TweenSystem::MoveLocal(GameObject& object, const glm::vec3& localTo,
                                            double seconds) {
    return Add(Kind::MoveLocal, object, object.transform().localPosition, localTo, seconds);
}

TweenSystem::Builder TweenSystem::PunchScale(GameObject& object, const glm::vec3& amount,
                                             double seconds, int vibrato, float elasticity) {
    // Must come before localScale is read below, or the new punch would take a half-shaken scale
    // as its resting value.
    SettleRunningPunches(object);
    Builder b = Add(Kind::Punch, object, object.transform().localScale, amount, seconds);
    // Add has just appended this tween, so it is the last one.
    Tween& t = *tweens_.back();
    t.vibrato = vibrato;
    t.elasticity = elasticity;
    return b;
}

// New tweens go to the back and erasing keeps the order, so the first match is the oldest.
// Cancelled punches are skipped because their start scale may be out of date. The punches stopped
// here do not run their completion callbacks.
void TweenSystem::SettleRunningPunches(GameObject& object) {
    // The oldest running punch knows the scale the object had before any of them began.
    for (auto& t : tweens_) {
        if (t->kind != Kind::Punch || t->object != &object || t->cancelled || t->alive.expired())
            continue;
        object.transform().localScale = t->from;
        break;
    }
    for (auto& t : tweens_)
        if (t->kind == Kind::Punch && t->object == &object) t->cancelled = true;
}

// Only marks the tween, since this may run inside a callback during Tick, where erasing would
// shift the indexes. The completion callback is dropped.
void TweenSystem::Cancel(int id) {
    for (auto& t : tweens_)
        if (t->id == id) t->cancelled = true;
}

void TweenSystem::CancelAll(const GameObject& object) {
    for (auto& t : tweens_)
        if (t->object == &object) t->cancelled = true;
}

bool TweenSystem::IsTweening(int id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return t->id == id && !t->cancelled; });
}

// The alive check keeps a tween of a destroyed object from counting for a new object at the same
// address.
bool TweenSystem::IsTweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return t->object == &object && !t->cancelled && !t->alive.expired();
    });
}

glm::vec3 TweenSystem::Lerp(const Tween& t, float fraction) {
    if (fraction >= 1.0f) return t.to;  // exact, so chained tweens start from the true end value
    return t.from + (t.to - t.from) * Evaluate(t.ease, fraction);
}

void TweenSystem::Apply(Tween& t, float fraction) {
    Transform& tr = t.object->transform();
    switch (t.kind) {
        case Kind::Scale:
            tr.localScale = Lerp(t, fraction);
            break;
        case Kind::Move:
            tr.SetPosition(Lerp(t, fraction));
            break;
        case Kind::MoveLocal:
            tr.localPosition = Lerp(t, fraction);
            break;
        case Kind::Punch:
            // The curve is 0 at both ends, so the punch finishes exactly on its start scale. With
            // a start of 1, an amount of 0.2 and a curve value of 0.75, the scale is 1.15. The
            // ease is not used.
            tr.localScale = t.from + t.to * PunchCurve(fraction, t.vibrato, t.elasticity);
            break;
    }
}

void TweenSystem::Tick() {
    // Tweens created by completion callbacks begin with the next frame.
    const std::size_t count = tweens_.size();
    // Goes by index because a callback may append tweens and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        if (t.cancelled) continue;
        if (t.alive.expired()) {
            t.cancelled = true;
            continue;
        }
        t.elapsed += t.ignoreTimeScale ? clock_.unscaledDeltaTime() : clock_.deltaTime();
        // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0 and
        // would otherwise cost an extra frame. A zero duration never enters this branch, so the
        // division is by a positive number.
        if (t.elapsed + 1e-9 < t.duration) {
            Apply(t, static_cast<float>(t.elapsed / t.duration));
            continue;
        }
        // A repeat of 2 gives three runs in all, while a negative count is never lowered. Time
        // past the end of a run is dropped, not carried into the next.
        if (t.repeat != 0) {
            if (t.repeat > 0) --t.repeat;
            t.elapsed = 0.0;
            Apply(t, 0.0f);
            continue;
        }
        Apply(t, 1.0f);
        // Set before the callback, so that IsTweening already reports this tween as over and a new
        // punch does not settle it.
        t.cancelled = true;
        if (t.onComplete) {
            auto done = std::move(t.onComplete);
            done();  // may add tweens: `t` stays valid, tweens_ holds pointers
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->cancelled; });
}

}  // namespace gf
