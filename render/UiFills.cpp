/*
 * Batches a frame's plain panels in CPU memory, then draws them in one call. Clear starts the
 * frame; Take and Cover must then follow UI order, since Take tests only the boxes covered so far.
 * Draw comes last and converts the batch to the mesh's format.
 */
#include "render/UiFills.h"

#include <epoxy/gl.h>

#include <cmath>

#include "render/ColouredMesh.h"
#include "render/GlProgram.h"

namespace gf::render {

namespace {

// Positions in window pixels, top-left origin; the fragment shader is the coloured meshes' own.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform vec2 uScale;
out vec4 vColour;
void main() {
    vColour = aColour;
    gl_Position = vec4(aPosition.xy * uScale + vec2(-1.0, 1.0), 0.0, 1.0);
})";

// Scales only the alpha byte: alpha 200 at coverage 0.5 becomes 100. Coverage must stay within 0
// to 1, as a product above 255 would lose its high bits in the shift.
std::uint32_t WithCoverage(std::uint32_t colour, float coverage) {
    const auto alpha = static_cast<float>(colour >> 24);
    const auto a = static_cast<std::uint32_t>(std::lround(alpha * coverage));
    return (colour & 0x00FFFFFFu) | (a << 24);
}

}  // namespace

UiFills::UiFills() = default;

UiFills::~UiFills() = default;

void UiFills::Clear() {
    vertices_.clear();
    indices_.clear();
    covered_.clear();
}

void UiFills::Cover(glm::vec2 min, glm::vec2 max) {
    // Sorts the corners, because Meets relies on min not exceeding max.
    covered_.push_back({glm::min(min, max), glm::max(min, max)});
}

// The comparisons are strict, so boxes that only share an edge, such as 0 to 10 and 10 to 20, do
// not meet.
bool UiFills::Meets(const Box& box) const {
    for (const Box& c : covered_)
        if (box.min.x < c.max.x && c.min.x < box.max.x && box.min.y < c.max.y &&
            c.min.y < box.max.y)
            return true;
    return false;
}

bool UiFills::Take(glm::vec2 min, glm::vec2 max, float reach, const PanelMesh& panel,
                   std::uint32_t colour) {
    // A pixel of margin: rasterising may touch the pixel a box edge only grazes.
    const glm::vec2 margin(reach + 1.0f);
    // Fills already taken are not tested: the batch keeps their order, so they may overlap one
    // another.
    if (Meets({min - margin, max + margin})) return false;
    // Panel indices start at 0, so they are shifted past the batched vertices: after one
    // four-vertex panel, 0 becomes 4.
    const auto first = static_cast<unsigned>(vertices_.size());
    for (const PanelVertex& v : panel.vertices)
        vertices_.push_back({v.position, WithCoverage(colour, v.coverage)});
    for (unsigned i : panel.indices) indices_.push_back(first + i);
    return true;
}

void UiFills::Draw(int width, int height) {
    if (indices_.empty() || width <= 0 || height <= 0) return;
    if (!program_) {
        program_ = std::make_unique<GlProgram>(kVertex, ColouredMesh::kFragmentShader);
        mesh_ = std::make_unique<ColouredMesh>();
    }
    gpuVertices_.clear();
    for (const Vertex& v : vertices_) {
        glm::vec4 colour;
        for (int c = 0; c < 4; ++c)
            colour[c] = static_cast<float>((v.colour >> (8 * c)) & 0xFFu) / 255.0f;
        gpuVertices_.push_back({glm::vec3(v.position, 0.0f), colour});
    }
    mesh_->Fill(gpuVertices_, indices_);
    // The same blending as the rest of the UI, over the whole window.
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha takes a source factor of one, so it is not multiplied by itself.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_->id());
    // With width 800, x from 0 to 800 maps to -1 to 1; the negative y scale puts row 0 at the top.
    glUniform2f(program_->Uniform("uScale"), 2.0f / static_cast<float>(width),
                -2.0f / static_cast<float>(height));
    mesh_->Draw();
}

}  // namespace gf::render
