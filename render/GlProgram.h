#pragma once

#include <string>

namespace gf::render {

// A linked GLSL program. Compile or link errors throw with the driver's message.
class GlProgram {
  public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return program_; }
    int Uniform(const char* name) const;

  private:
    unsigned program_ = 0;
};

}  // namespace gf::render
