/*
 * Culls boxes by testing their eight corners against the view planes in clip space.
 */
#include "render/FrustumCull.h"

#include <initializer_list>

namespace gf::render {

bool BoxOutsideView(const glm::mat4& viewProj, const glm::vec3& lo, const glm::vec3& hi) {
    glm::vec4 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = viewProj *
               glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            bool all = true;
            // Comparing with w, not dividing by it, stays valid for corners behind the eye.
            for (const glm::vec4& p : c) all = all && sign * p[axis] > p.w;
            if (all) return true;
        }
    return false;
}

}  // namespace gf::render
