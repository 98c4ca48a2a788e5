/*
 * Checks that frame parts and their names map to each other both ways, and that a selection's two
 * optional parts, one to leave out and one to draw alone, decide what is drawn.
 */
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
    // A name added to the table without a row here fails at once, so the loop can't pass on a
    // partial list.
    ASSERT_EQ(std::size(parts), render::kFramePartNames.size());
    for (const auto& [part, name] : parts) {
        EXPECT_EQ(render::NameOf(part), name);
        EXPECT_EQ(render::FramePartNamed(name), part) << name;
    }
    // The match is exact: case counts and a trailing space isn't trimmed. An unknown name gives an
    // empty result, not some default part.
    for (const char* other : {"", "Ground", "sky", "ui "})
        EXPECT_FALSE(render::FramePartNamed(other)) << '"' << other << '"';
}

TEST(FramePartTest, ASelectionDrawsAllButTheLeftOutOrOnlyTheOne) {
    using render::FrameSelection;
    struct Case {
        FrameSelection parts;
        FramePart part;
        bool drawn;
    };
    // The first part in a selection is left out, the second is drawn alone, and with neither set
    // everything is drawn. Where both name Ground, leaving out wins, so nothing of it is drawn.
    for (const Case& c :
         {Case{{}, FramePart::Ui, true}, Case{{FramePart::Ui, {}}, FramePart::Ui, false},
          Case{{FramePart::Ui, {}}, FramePart::Ground, true},
          Case{{{}, FramePart::Ground}, FramePart::Ground, true},
          Case{{{}, FramePart::Ground}, FramePart::Ui, false},
          Case{{FramePart::Ground, FramePart::Ground}, FramePart::Ground, false}})
        EXPECT_EQ(c.parts.Draws(c.part), c.drawn) << render::NameOf(c.part);
}

}  // namespace
}  // namespace gf::test
