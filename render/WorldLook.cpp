/*
 * Copies an environment's outdoor look over the defaults, leaving lightDirection at its own
 * default.
 */
#include "render/WorldLook.h"

#include "view/Environment.h"

namespace gf::render {

WorldLook WorldLook::From(const Environment* e) {
    WorldLook look;
    if (e) static_cast<OutdoorLook&>(look) = e->look;
    return look;
}

}  // namespace gf::render
