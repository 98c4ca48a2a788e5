/*
 * Compiles a vertex and a fragment shader with the same extra lines spliced into both, and links
 * them into a program that is deleted with its object.
 */
#include "render/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace gf::render {

namespace {
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader compile failed: ") + log);
    }
    return shader;
}
}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* defines) {
    // The spliced text is a temporary that lasts until this statement ends, which is enough
    // because glShaderSource copies it.
    GLuint vs = Compile(GL_VERTEX_SHADER, WithDefines(vertexSource, defines).c_str());
    GLuint fs = Compile(GL_FRAGMENT_SHADER, WithDefines(fragmentSource, defines).c_str());
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader link failed: ") + log);
    }
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

// In a source starting "#version 330 core", the newline is at index 17 and the defines go in at
// 18. They must end in a newline themselves, or the next source line joins the last define.
std::string GlProgram::WithDefines(const char* source, const char* defines) {
    std::string text(source);
    if (*defines == '\0') return text;
    std::size_t line = text.find('\n');
    if (line == std::string::npos) {
        text += '\n';
        line = text.size() - 1;
    }
    return text.insert(line + 1, defines);
}

// Gives -1 for a name that is not an active uniform; glUniform calls silently ignore that
// location.
int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace gf::render
