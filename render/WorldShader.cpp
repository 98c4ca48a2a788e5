/*
 * Joins a fixed GLSL preamble and the caller's shader body, which must bring no #version line of
 * its own.
 */
#include "render/WorldShader.h"

namespace gf::render {

namespace {

// Where distance times uFogDensity is 1, the fog's share is 1 - exp(-1), about 0.63.
const char* kShared = R"(#version 330 core
uniform vec3 uEye;
uniform vec3 uFog;
uniform float uFogDensity;
uniform vec3 uLight;
uniform vec3 uSun;
uniform vec3 uAmbient;
float FogAt(vec3 world) {
    float d = length(world - uEye) * uFogDensity;
    return clamp(1.0 - exp(-d * d), 0.0, 1.0);
}
vec3 SunAndSky(vec3 n) {
    return uAmbient * (0.5 + 0.5 * n.y) + uSun * 0.75 * max(dot(n, -uLight), 0.0);
}
)";

}  // namespace

std::string WorldVertexShader(const char* body) {
    return std::string(kShared) + body;
}

}  // namespace gf::render
