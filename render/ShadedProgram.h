#pragma once

#include "render/GlProgram.h"

namespace gf::render {

// One GLSL program built twice: with its colours blended across each triangle, and faceted,
// each triangle in the colour of its last vertex (the shaders' `FACETED` branches, which mark
// their colour varyings `flat`). A software renderer then has nothing to interpolate across a
// triangle, which it otherwise pays for on every pixel.
class ShadedProgram {
  public:
    ShadedProgram(const char* vertexSource, const char* fragmentSource);

    const GlProgram& Get(bool faceted) const { return faceted ? faceted_ : smooth_; }

    static constexpr const char* kFacetedDefine = "#define FACETED\n";

  private:
    GlProgram smooth_;
    GlProgram faceted_;
};

}  // namespace gf::render
