#pragma once

#include <string>

namespace gf::render {

// A vertex shader of the 3D view: `body` after the version line and the two pieces every world
// shader shares, so the fog and the light are one curve everywhere:
//   float FogAt(vec3 world)  the fog's share at a world position (uniforms uEye, uFogDensity;
//                            blend toward uFog), as WorldLook::fogEnd assumes;
//   vec3 SunAndSky(vec3 n)   sun and sky light on a surface facing n (uniforms uLight, uSun,
//                            uAmbient), as WorldLook::Light computes it on the CPU.
std::string WorldVertexShader(const char* body);

}  // namespace gf::render
