#include "render/WorldLook.h"

#include "view/Environment.h"

namespace gf::render {

WorldLook WorldLook::From(const Environment* e) {
    WorldLook look;
    if (!e) return look;
    look.sky = e->sky;
    look.fogDensity = e->fogDensity;
    look.sun = e->sunColour;
    look.ambient = e->ambient;
    look.groundLow = e->groundLow;
    look.groundHigh = e->groundHigh;
    look.groundSlope = e->groundSlope;
    look.groundPatch = e->groundPatch;
    return look;
}

}  // namespace gf::render
