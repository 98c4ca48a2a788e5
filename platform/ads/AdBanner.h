#pragma once

namespace gf {

// The banner as its network shows it: anchored at one of seven places of the screen.
struct AdBanner {
    enum class Anchor { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight, Center };
    bool exists = true;
    bool visible = false;
    Anchor anchor = Anchor::Bottom;
};

}  // namespace gf
