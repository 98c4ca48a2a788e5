#pragma once

namespace gf {
class GameObject;
class Scene;
}  // namespace gf

namespace gf::scenes {

// The ad scheduler's object, "AdsLoader", with the ad identifiers, the four network adapters, the
// reward granter and the analytics logger on it. It is made once per run, by the first scene that
// holds it, and lives for the whole run; later scenes find it and make no copy.
GameObject& AddAdScheduler(Scene& scene);

// A new scheduler object, whether or not one lives (a copy removes itself when it wakes).
GameObject& BuildAdSchedulerObject(Scene& scene);

}  // namespace gf::scenes
