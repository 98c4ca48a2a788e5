/*
 * Keeps coloured triangles in GPU buffers and holds the shader sources for drawing them. The
 * constructor records the buffer layout in a vertex array; Fill and FillIndices then replace the
 * contents and the index count that Draw uses. The caller puts a shader program and its uniforms
 * in place before Draw. Construction, filling, drawing and destruction need a current OpenGL
 * context.
 */
#include "render/ColouredMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace gf::render {

// Where d is 1 the fog is 1 - exp(-1) = 0.63 and alpha keeps 1 - 0.63 * 0.63 = 0.60 of its value,
// so opacity fades later than colour.
const char* const ColouredMesh::kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uFog;
uniform float uFogDensity;
out vec4 vColour;
void main() {
    float d = length(aPosition - uEye) * uFogDensity;
    float fog = clamp(1.0 - exp(-d * d), 0.0, 1.0);
    vColour = vec4(mix(aColour.rgb, uFog, fog), aColour.a * (1.0 - fog * fog));
    gl_Position = uViewProj * vec4(aPosition, 1.0);
})";

const char* const ColouredMesh::kFragmentShader = R"(#version 330 core
in vec4 vColour;
out vec4 fragColor;
void main() { fragColor = vColour; })";

// FACETED has to be defined after the #version line, which must come first, and in both opaque
// shaders alike, as their flat qualifiers must match. A triangle then takes one vertex's colour,
// by default its last.
const char* const ColouredMesh::kOpaqueVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uFog;
uniform float uFogDensity;
#ifdef FACETED
flat out vec3 vColour;
#else
out vec3 vColour;
#endif
void main() {
    float d = length(aPosition - uEye) * uFogDensity;
    vColour = mix(aColour.rgb, uFog, clamp(1.0 - exp(-d * d), 0.0, 1.0));
    gl_Position = uViewProj * vec4(aPosition, 1.0);
})";

const char* const ColouredMesh::kOpaqueFragmentShader = R"(#version 330 core
#ifdef FACETED
flat in vec3 vColour;
#else
in vec3 vColour;
#endif
out vec4 fragColor;
void main() { fragColor = vec4(vColour, 1.0); })";

ColouredMesh::ColouredMesh() {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glGenBuffers(1, &ibo_);
    // Bound while the vertex array is, so the vertex array remembers it and Draw need not bind it
    // again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColouredVertex),
                          reinterpret_cast<void*>(offsetof(ColouredVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColouredVertex),
                          reinterpret_cast<void*>(offsetof(ColouredVertex, colour)));
    glBindVertexArray(0);
}

ColouredMesh::ColouredMesh(const std::vector<ColouredVertex>& vertices,
                           const std::vector<unsigned>& indices)
    : ColouredMesh() {
    Fill(vertices, indices);
}

ColouredMesh::~ColouredMesh() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void ColouredMesh::Fill(const std::vector<ColouredVertex>& vertices,
                        const std::vector<unsigned>& indices) {
    glBindVertexArray(vao_);
    // Unlike the index buffer, this binding is not part of the vertex array, so it is made again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ColouredVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
    count_ = static_cast<int>(indices.size());
}

void ColouredMesh::FillIndices(const std::vector<unsigned>& indices) {
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
    count_ = static_cast<int>(indices.size());
}

void ColouredMesh::Draw() const {
    if (count_ == 0) return;
    glBindVertexArray(vao_);
    // The null pointer means offset 0 in the index buffer. The vertex array stays bound
    // afterwards.
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace gf::render
