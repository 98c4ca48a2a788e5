#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace gf::render {

// A part of the drawn frame that the bench can leave out of every other frame
// (`--bench-skip`): the two halves of one run share the machine's load, so their difference is
// what the part costs, where separate runs differ by more than most parts cost.
enum class FramePart { Ground, Scenery, Marks, Objects, Translucent, Particles, Ui };

inline constexpr std::array<std::string_view, 7> kFramePartNames = {
    "ground", "scenery", "marks", "objects", "translucent", "particles", "ui"};

// The parts a frame draws: all but the one left out, or one alone (`--bench-only`: the floor
// that part sets on the frame time).
struct FrameSelection {
    std::optional<FramePart> leftOut, only;
    bool Draws(FramePart part) const { return part != leftOut && (!only || part == *only); }
};

std::optional<FramePart> FramePartNamed(std::string_view name);
std::string_view NameOf(FramePart part);

}  // namespace gf::render
