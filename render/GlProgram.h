#pragma once

#include <string>

namespace gf::render {

// A linked GLSL program. Compile or link errors throw with the driver's message. `defines`
// (lines of `#define`) go into both stages, after their `#version` line.
class GlProgram {
  public:
    GlProgram(const char* vertexSource, const char* fragmentSource, const char* defines = "");
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return program_; }
    int Uniform(const char* name) const;

    // `source` with `defines` after its first line (the `#version`, which must come first).
    static std::string WithDefines(const char* source, const char* defines);

  private:
    unsigned program_ = 0;
};

}  // namespace gf::render
