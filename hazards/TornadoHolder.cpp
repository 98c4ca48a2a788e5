/*
 * Each frame carries the four layers around the holder's position, every layer by its own speed
 * from a list parallel to the objects.
 */
#include "hazards/TornadoHolder.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "services/FrameClock.h"

namespace gf::hazards {

void TornadoHolder::Update() {
    RotateMe(0);
    RotateCloud(1);
    RotateCone(2);
    RotateShards(3);
}

void TornadoHolder::Spin(int id) {
    const auto i = static_cast<std::size_t>(id);
    // A negative id becomes a huge index in the cast, so this check stops it too.
    if (i >= rotationObjects.size() || i >= speeds.size()) return;
    GameObject* layer = rotationObjects[i].Get();
    if (!layer) return;
    const float degrees = speeds[i] * static_cast<float>(engine().time().deltaTime());
    layer->transform().RotateAround(transform().position(), glm::vec3(0, 1, 0), degrees);
}

}  // namespace gf::hazards
