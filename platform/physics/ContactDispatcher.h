#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <map>
#include <set>
#include <utility>

namespace gf {

class Collider;

// Turns the contacts of a world step into the trigger and collision callbacks of the components
// (enter, stay, exit, in that order), remembering which pairs touched in the step before.
class ContactDispatcher {
  public:
    // The collider a Bullet object (and child shape index) stands for, or null.
    static Collider* ColliderOf(const btCollisionObject* co, int index);

    void Dispatch(btCollisionDispatcher& dispatcher);
    // The pairs a leaving collider was part of end now; the other side hears the exit.
    void EndPairsOf(Collider& gone);

  private:
    using Pair = std::pair<Collider*, Collider*>;
    struct Contact {
        glm::vec3 point, normal;  // normal from second toward first
    };
    struct Event;

    static bool HasBody(const btCollisionObject* co);
    static void Collect(btCollisionDispatcher& dispatcher, std::set<Pair>& triggers,
                        std::map<Pair, Contact>& contacts);
    static void Deliver(const Event& e);

    std::set<Pair> triggerPairs_;           // (trigger, other)
    std::map<Pair, Contact> contactPairs_;  // (a, b) with a < b
};

}  // namespace gf
