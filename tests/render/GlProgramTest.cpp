/*
 * Checks how preprocessor defines are spliced into shader source, as plain text in and text out,
 * with no program object built.
 */
#include <gtest/gtest.h>

#include "render/GlProgram.h"

namespace gf::test {
namespace {

struct DefinesCase {
    const char* name;
    const char* source;
    // Each define brings its own closing newline; an empty string must leave the source unchanged.
    const char* defines;
    const char* expected;
};

class GlProgramDefinesTest : public ::testing::TestWithParam<DefinesCase> {};

// GLSL wants `#version` first: the defines must follow it, never come before it.
TEST_P(GlProgramDefinesTest, GoAfterTheVersionLine) {
    const DefinesCase c = GetParam();
    EXPECT_EQ(render::GlProgram::WithDefines(c.source, c.defines), c.expected);
}

// In the last case the version line has no newline to insert after, so one must be added before
// the defines, or "core#define" would run together on one line.
INSTANTIATE_TEST_SUITE_P(
    Sources, GlProgramDefinesTest,
    ::testing::Values(DefinesCase{"none", "#version 330 core\nvoid main() {}", "",
                                  "#version 330 core\nvoid main() {}"},
                      DefinesCase{"one", "#version 330 core\nin vec3 v;\nvoid main() {}",
                                  "#define FACETED\n",
                                  "#version 330 core\n#define FACETED\nin vec3 v;\nvoid main() {}"},
                      DefinesCase{"two", "#version 330 core\nvoid main() {}",
                                  "#define A\n#define B 2\n",
                                  "#version 330 core\n#define A\n#define B 2\nvoid main() {}"},
                      DefinesCase{"version only", "#version 330 core", "#define FACETED\n",
                                  "#version 330 core\n#define FACETED\n"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "version
        // only" becomes "version_only". Names must also stay unique within the suite.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
}  // namespace gf::test
