/*
 * Builds both variants from the same two sources, passing kFacetedDefine only to the second.
 */
#include "render/ShadedProgram.h"

namespace gf::render {

ShadedProgram::ShadedProgram(const char* vertexSource, const char* fragmentSource)
    : smooth_(vertexSource, fragmentSource),
      faceted_(vertexSource, fragmentSource, kFacetedDefine) {}

}  // namespace gf::render
