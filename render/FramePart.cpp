/*
 * Converts frame parts to names and back through one table, whose order must match the enum's.
 */
#include "render/FramePart.h"

#include <cstddef>

namespace gf::render {

std::optional<FramePart> FramePartNamed(std::string_view name) {
    for (std::size_t i = 0; i < kFramePartNames.size(); ++i)
        if (kFramePartNames[i] == name) return static_cast<FramePart>(i);
    // Matching is exact, so "Ground" finds nothing.
    return std::nullopt;
}

std::string_view NameOf(FramePart part) {
    return kFramePartNames[static_cast<std::size_t>(part)];
}

}  // namespace gf::render
