#include <gtest/gtest.h>

#include "render/FramePart.h"

namespace gf::test {
namespace {

using render::FramePart;

TEST(FramePartTest, EveryPartGoesByItsOwnName) {
    const std::pair<FramePart, const char*> parts[] = {{FramePart::Ground, "ground"},
                                                       {FramePart::Scenery, "scenery"},
                                                       {FramePart::Marks, "marks"},
                                                       {FramePart::Objects, "objects"},
                                                       {FramePart::Translucent, "translucent"},
                                                       {FramePart::Particles, "particles"},
                                                       {FramePart::Ui, "ui"}};
    ASSERT_EQ(std::size(parts), render::kFramePartNames.size());
    for (const auto& [part, name] : parts) {
        EXPECT_EQ(render::NameOf(part), name);
        EXPECT_EQ(render::FramePartNamed(name), part) << name;
    }
    for (const char* other : {"", "Ground", "sky", "ui "})
        EXPECT_FALSE(render::FramePartNamed(other)) << '"' << other << '"';
}

}  // namespace
}  // namespace gf::test
