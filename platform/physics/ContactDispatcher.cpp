/*
 * Turns Bullet's contact points into enter, stay and exit callbacks on components. Dispatch
 * collects the pairs touching now, compares them with those kept from the previous call, stores
 * the new sets and then delivers the queued events. EndPairsOf uses the same delivery to close the
 * pairs of one collider early. Callbacks can destroy objects or change the stored pairs, so events
 * are gathered before the first one is delivered.
 */
#include "physics/ContactDispatcher.h"

#include <algorithm>
#include <vector>

#include "core/GameObject.h"
#include "core/Ref.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/PhysicsBody.h"
#include "physics/Rigidbody.h"

namespace gf {

// Delivers contact callbacks; a friend of Component so the steps stay protected.
class PhysicsEvents {
  public:
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void CollisionEnter(Component& c, const Collision& k) { c.OnCollisionEnter(k); }
    static void CollisionStay(Component& c, const Collision& k) { c.OnCollisionStay(k); }
    static void CollisionExit(Component& c, const Collision& k) { c.OnCollisionExit(k); }
};

namespace {

constexpr float kContactDistance = 0.01f;  // solid contacts within this count as touching

// Deliver asks this before an object's first callback and again after each one, since a callback
// may deactivate or destroy its own object.
bool Receives(const GameObject& o) {
    return o.activeInHierarchy() && !o.IsDestroyPending();
}

// Components on the collider's object, and on its body's object when that is another one.
std::vector<GameObject*> Receivers(Collider& c) {
    std::vector<GameObject*> out{&c.gameObject()};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        out.push_back(&rb->gameObject());
    return out;
}

}  // namespace

struct ContactDispatcher::Event {
    enum class Kind {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit
    } kind;
    // These are Refs rather than plain pointers because an earlier callback of the same batch may
    // destroy either collider.
    Ref<Collider> self, other;
    glm::vec3 point{0.0f}, normal{0.0f};
};

// Finds the collider behind one side of a contact through the PhysicsBody that BodyBuilder stored
// as user pointer. For a compound, index is the child number, which matches the order of
// body->colliders.
Collider* ContactDispatcher::ColliderOf(const btCollisionObject* co, int index) {
    auto* body = static_cast<PhysicsBody*>(co->getUserPointer());
    if (!body) return nullptr;
    if (!body->dynamic()) return body->collider;
    if (body->colliders.size() == 1) return body->colliders.front();
    if (index >= 0 && index < static_cast<int>(body->colliders.size()))
        return body->colliders[static_cast<std::size_t>(index)];
    // An index outside the list falls back to the first collider, and a body without colliders
    // gives null.
    return body->colliders.empty() ? nullptr : body->colliders.front();
}

bool ContactDispatcher::HasBody(const btCollisionObject* co) {
    auto* body = static_cast<PhysicsBody*>(co->getUserPointer());
    return body && body->dynamic();
}

void ContactDispatcher::Collect(btCollisionDispatcher& dispatcher, std::set<Pair>& triggers,
                                std::map<Pair, Contact>& contacts) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            if (a->isTrigger || b->isTrigger) {
                // Distance is negative when shapes overlap. At 0.005 apart a solid pair already
                // counts as touching, but a trigger pair does not.
                if (pt.getDistance() >= 0.0f) continue;
                // Like solid contacts, trigger contacts need a moving body on one side.
                if (!HasBody(m->getBody0()) && !HasBody(m->getBody1()) && !a->attachedRigidbody() &&
                    !b->attachedRigidbody())
                    continue;
                // The trigger comes first in its pair. Two overlapping triggers are stored both
                // ways round, which Dispatch relies on.
                if (a->isTrigger) triggers.insert({a, b});
                if (b->isTrigger) triggers.insert({b, a});
                continue;
            }
            if (pt.getDistance() > kContactDistance) continue;
            // Ordering by address gives a pair the same key whichever way round Bullet lists it,
            // so it is recognised in the next step.
            Pair key = a < b ? Pair{a, b} : Pair{b, a};
            glm::vec3 normal = Glm(pt.m_normalWorldOnB);  // points from b toward a
            // The stored normal points toward key.first, so it is turned round when that is b.
            if (key.first != a) normal = -normal;
            // emplace keeps the first point found for a pair; further points of the same pair are
            // ignored.
            contacts.emplace(key, Contact{Glm(pt.getPositionWorldOnB()), normal});
        }
    }
}

void ContactDispatcher::Deliver(const Event& e) {
    Collider* self = e.self.Get();
    Collider* other = e.other.Get();
    // An event is dropped whole once either collider is gone.
    if (!self || !other) return;
    Collision info;
    info.collider = other;
    info.gameObject = &other->gameObject();
    info.rigidbody = other->attachedRigidbody();
    info.point = e.point;
    info.normal = e.normal;
    // Velocity of the other collider as seen from self, at the contact point: self moving at 3
    // along x into a still wall gets -3. A side without a body counts as still.
    if (info.rigidbody || self->attachedRigidbody()) {
        const glm::vec3 mine = self->attachedRigidbody()
                                   ? self->attachedRigidbody()->GetPointVelocity(e.point)
                                   : glm::vec3(0);
        const glm::vec3 theirs =
            info.rigidbody ? info.rigidbody->GetPointVelocity(e.point) : glm::vec3(0);
        info.relativeVelocity = theirs - mine;
    }
    for (GameObject* target : Receivers(*self)) {
        if (!Receives(*target)) continue;
        auto& comps = target->components();
        // Goes by index and reads the size anew each round, because a callback may add components
        // to this list.
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Component& c = *comps[i];
            if (c.IsDestroyPending()) continue;
            switch (e.kind) {
                case Event::Kind::TriggerEnter:
                    PhysicsEvents::TriggerEnter(c, *other);
                    break;
                case Event::Kind::TriggerStay:
                    PhysicsEvents::TriggerStay(c, *other);
                    break;
                case Event::Kind::TriggerExit:
                    PhysicsEvents::TriggerExit(c, *other);
                    break;
                case Event::Kind::CollisionEnter:
                    PhysicsEvents::CollisionEnter(c, info);
                    break;
                case Event::Kind::CollisionStay:
                    PhysicsEvents::CollisionStay(c, info);
                    break;
                case Event::Kind::CollisionExit:
                    PhysicsEvents::CollisionExit(c, info);
                    break;
            }
            // Rechecked after each callback; if a collider has gone or the target no longer
            // receives, the target's other components are skipped.
            if (!e.self.Get() || !e.other.Get() || !Receives(*target)) break;
        }
    }
}

// Enter or stay depends on the previous call, so a second call for the same step would report its
// new pairs again as stays.
void ContactDispatcher::Dispatch(btCollisionDispatcher& dispatcher) {
    std::set<Pair> triggers;
    std::map<Pair, Contact> contacts;
    Collect(dispatcher, triggers, contacts);
    using K = Event::Kind;
    std::vector<Event> events;
    auto add = [&](K kind, Collider* self, Collider* other, const Contact* c = nullptr,
                   bool flip = false) {
        Event e{kind, self, other};
        if (c) {
            e.point = c->point;
            e.normal = flip ? -c->normal : c->normal;
        }
        events.push_back(std::move(e));
    };
    for (const Pair& p : triggers) {
        const K kind = triggerPairs_.count(p) ? K::TriggerStay : K::TriggerEnter;
        add(kind, p.first, p.second);
        // With two triggers the reversed pair is in the set already, so mirroring it here would
        // report it twice.
        if (!p.second->isTrigger) add(kind, p.second, p.first);
    }
    for (const Pair& p : triggerPairs_)
        if (!triggers.count(p)) {
            add(K::TriggerExit, p.first, p.second);
            if (!p.second->isTrigger) add(K::TriggerExit, p.second, p.first);
        }
    for (const auto& [p, c] : contacts) {
        const K kind = contactPairs_.count(p) ? K::CollisionStay : K::CollisionEnter;
        add(kind, p.first, p.second, &c);
        // Flipped for the second collider, so each side gets a normal pointing toward itself: a
        // ball resting on a floor gets one pointing up.
        add(kind, p.second, p.first, &c, true);
    }
    // An ended pair has no contact in this step, so its exit carries the point and normal stored
    // by the previous call.
    for (const auto& [p, c] : contactPairs_)
        if (!contacts.count(p)) {
            add(K::CollisionExit, p.first, p.second, &c);
            add(K::CollisionExit, p.second, p.first, &c, true);
        }
    // Stored before delivery, so that a callback leading to EndPairsOf edits the new sets. Stored
    // afterwards, they would bring back pairs it had just removed.
    triggerPairs_ = std::move(triggers);
    contactPairs_ = std::move(contacts);
    // Enter, stay, exit, in that order.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        // Enters rank before exits, so something that leaves one object for another in the same
        // step counts 1, 2, 1 contacts and never drops to 0 between. The stable sort keeps
        // triggers ahead of collisions within a rank.
        auto rank = [](K k) {
            return k == K::TriggerEnter || k == K::CollisionEnter ? 0
                   : k == K::TriggerStay || k == K::CollisionStay ? 1
                                                                  : 2;
        };
        return rank(a.kind) < rank(b.kind);
    });
    for (const Event& e : events) Deliver(e);
}

// Tells the other side of each pair that it has ended, and erases the pair so that Dispatch
// doesn't report its exit again. Call it while gone still exists: Deliver drops events whose Ref
// is empty, and the sets hold plain pointers that must not outlive the collider.
void ContactDispatcher::EndPairsOf(Collider& gone) {
    std::vector<Event> events;
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        if (it->first == &gone || it->second == &gone) {
            Collider* other = it->first == &gone ? it->second : it->first;
            events.push_back({Event::Kind::TriggerExit, other, &gone});
            it = triggerPairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = contactPairs_.begin(); it != contactPairs_.end();) {
        if (it->first.first == &gone || it->first.second == &gone) {
            Collider* other = it->first.first == &gone ? it->first.second : it->first.first;
            events.push_back(
                {Event::Kind::CollisionExit, other, &gone, it->second.point, it->second.normal});
            it = contactPairs_.erase(it);
        } else {
            ++it;
        }
    }
    // Delivered after both loops, because a callback that changes the sets would upset the
    // iterators.
    for (const Event& e : events) Deliver(e);
}

}  // namespace gf
