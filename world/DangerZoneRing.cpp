/*
 * Copies the zone sphere's radius to the ring every late update, doing nothing while either is
 * missing.
 */
#include "world/DangerZoneRing.h"

#include "physics/Collider.h"
#include "view/GroundRing.h"

namespace gf::world {

void DangerZoneRing::LateUpdate() {
    SphereCollider* sphere = zone.Get();
    GroundRing* band = ring.Get();
    if (!sphere || !band) return;
    band->radius = sphere->radius;
}

}  // namespace gf::world
