/*
 * Builds small widget trees and checks two things: where CanvasBox places each widget on the
 * canvas, and which widget or button the pointer queries find at a point. Both read the same tree
 * of parents, rects, scales and active flags, and the tests change these and ask again without
 * stepping a frame, so results must follow the current state. Expected numbers are worked out by
 * hand from the parent chain.
 */
#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "ui/Button.h"
#include "ui/CanvasBox.h"
#include "ui/CanvasQuery.h"
#include "ui/CanvasRect.h"
#include "ui/CanvasRow.h"
#include "ui/Image.h"
#include "ui/ModalShade.h"
#include "ui/Text.h"

namespace gf::test {
namespace {

struct CanvasTest : ::testing::Test {
    // The engine owns the scene, so the GameObject references handed out by the helpers below are
    // good only while this fixture lives.
    std::unique_ptr<Engine> engine = MakeEngine();
    Scene& scene() { return engine->scene(); }

    // A widget at `at` relative to its parent's centre.
    GameObject& Widget(const std::string& name, glm::vec2 at, glm::vec2 size,
                       GameObject* parent = nullptr) {
        GameObject& o = scene().CreateObject(name, parent);
        auto& rect = o.AddComponent<CanvasRect>();
        rect.position = at;
        rect.size = size;
        return o;
    }
    // Adds an Image to a plain widget, which makes it something the pointer can hit; a bare rect
    // or a Text does not stop a press in these tests.
    GameObject& Panel(const std::string& name, glm::vec2 at, glm::vec2 size,
                      GameObject* parent = nullptr) {
        GameObject& o = Widget(name, at, size, parent);
        o.AddComponent<Image>();
        return o;
    }
    GameObject& ButtonWidget(const std::string& name, glm::vec2 at, glm::vec2 size,
                             GameObject* parent = nullptr) {
        GameObject& o = Panel(name, at, size, parent);
        // The name is captured by value because the listener outlives this call, while the
        // parameter is only a reference.
        o.AddComponent<Button>().AddListener([this, name] { pressed.push_back(name); });
        return o;
    }
    std::vector<std::string> pressed;
};

void ExpectNear(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(CanvasTest, AChildSitsRelativeToItsParentAndMovesWithIt) {
    GameObject& page = scene().CreateObject("Page");  // a group without a rect
    GameObject& tile = Widget("Tile", {320, 210}, {150, 130}, &page);
    GameObject& label = Widget("Label", {0, -10}, {140, 70}, &tile);
    // The page has no rect and sits at the origin, so the tile's own position is already its
    // canvas position.
    ExpectNear(CanvasBox::Of(tile).centre, {320, 210});
    ExpectNear(CanvasBox::Of(label).centre, {320, 200});
    // A group moves its children through its transform: 320 + 2000 gives 2320, and the label
    // inherits the shift through the tile.
    page.transform().localPosition = {2000, 0, 0};  // slid off to the right
    ExpectNear(CanvasBox::Of(tile).centre, {2320, 210});
    ExpectNear(CanvasBox::Of(label).centre, {2320, 200});
    // The rect position counts on top of the page's shift, so the label lands at 400 + 2000 and
    // 300 - 10.
    tile.GetComponent<CanvasRect>()->position = {400, 300};
    ExpectNear(CanvasBox::Of(label).centre, {2400, 290});
}

TEST_F(CanvasTest, AChildScalesWithItsParentAboutTheParentsCentre) {
    GameObject& panel = Widget("Panel", {640, 360}, {560, 300});
    GameObject& yes = Widget("Yes", {-100, 50}, {180, 70}, &panel);
    panel.transform().localScale = {1.5f, 0.5f, 1.0f};
    const CanvasBox box = CanvasBox::Of(yes);
    // The parent's scale stretches the offset as well as the size: -100 * 1.5 is -150 and 50 * 0.5
    // is 25.
    ExpectNear(box.centre, {640 - 150, 360 + 25});
    ExpectNear(box.size, {270, 35});
    ExpectNear(box.scale, {1.5f, 0.5f});
    ExpectNear(CanvasBox::Of(panel).size, {840, 150});
    // Its own scale grows it about its own centre, which stays where the parent put it.
    yes.transform().localScale = {2, 2, 1};
    ExpectNear(CanvasBox::Of(yes).centre, {640 - 150, 360 + 25});
    // Both scales multiply: 180 * 1.5 * 2 is 540 and 70 * 0.5 * 2 is 70.
    ExpectNear(CanvasBox::Of(yes).size, {540, 70});
}

TEST_F(CanvasTest, NestedChainsAddUpAndConvertBack) {
    GameObject& shade = Widget("Shade", {640, 360}, {1280, 720});
    GameObject& panel = Widget("Panel", {10, 20}, {400, 300}, &shade);
    GameObject& button = Widget("Button", {100, 0}, {100, 40}, &panel);
    GameObject& label = Widget("Label", {0, 10}, {80, 20}, &button);
    shade.transform().localPosition = {5, 0, 0};
    panel.transform().localScale = {2, 2, 1};
    button.transform().localScale = {0.5f, 0.5f, 1};
    // A rect position and a transform offset add up, so x is 640 + 5 + 10 and y is 360 + 20.
    ExpectNear(CanvasBox::Of(panel).centre, {655, 380});
    // The panel's scale of 2 doubles the button's offset of 100, giving 655 + 200.
    ExpectNear(CanvasBox::Of(button).centre, {855, 380});
    // The scales 2 and 0.5 cancel out below the button, so the label keeps its offset of 10 and
    // its size.
    ExpectNear(CanvasBox::Of(label).centre, {855, 390});
    ExpectNear(CanvasBox::Of(label).size, {80, 20});
    const CanvasBox box = CanvasBox::Of(button);
    ExpectNear(box.ToLocal(box.ToCanvas({12, -7})), {12, -7});
    // A quarter turn of the parent swings the child round its centre.
    panel.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // The offset (200, 0) turns into (0, -200): a positive angle about z swings from +x toward
    // smaller canvas y.
    ExpectNear(CanvasBox::Of(button).centre, {655, 180});
    // The button is 100 by 40 at a net scale of 1. Turned, it reaches 50 up and down but only 20
    // sideways, so 45 is inside one way and outside the other.
    EXPECT_TRUE(CanvasBox::Of(button).Contains({655, 180 + 45}));
    EXPECT_FALSE(CanvasBox::Of(button).Contains({655 + 45, 180}));
}

TEST_F(CanvasTest, ARowCentresItsActiveChildrenAndThePointerFollows) {
    GameObject& dialog = Panel("Dialog", {640, 360}, {460, 220});
    dialog.AddComponent<CanvasRow>().gap = 20.0f;
    GameObject& close = ButtonWidget("Close", {-80, 60}, {140, 56}, &dialog);
    GameObject& wide = ButtonWidget("Wide", {80, 60}, {200, 56}, &dialog);
    GameObject& lone = ButtonWidget("Lone", {0, -60}, {100, 40}, &dialog);
    lone.SetActive(false);
    // 140 + 20 + 200 = 360 wide, centred on 640; the pair's y places hold.
    ExpectNear(CanvasBox::Of(close).centre, {530, 420});
    // The row starts at 640 - 180 = 460. Close is centred 70 further on, and Wide at 460 + 140 +
    // 20 + 100 = 720.
    ExpectNear(CanvasBox::Of(wide).centre, {720, 420});
    ExpectNear(CanvasBox::Of(lone).centre, {640, 300});  // hidden: its own place
    // A hidden child gives up its width and its gap, so the remaining one moves to the middle.
    wide.SetActive(false);
    ExpectNear(CanvasBox::Of(close).centre, {640, 420});
    EXPECT_EQ(ButtonAt(scene(), {640, 420}), close.GetComponent<Button>());
    EXPECT_EQ(ButtonAt(scene(), {530, 420}), nullptr);   // where it stood: the dialog's face
    dialog.transform().localScale = {0.5f, 0.5f, 1.0f};  // the row scales with its parent
    // The y offset of 60 is halved to 30, while a single child stays centred on x.
    ExpectNear(CanvasBox::Of(close).centre, {640, 390});
}

TEST_F(CanvasTest, ThePressGoesToTheTopmostDrawnWidget) {
    ButtonWidget("Play", {640, 330}, {320, 100});
    GameObject& tile = ButtonWidget("Tile", {200, 200}, {150, 130});
    // Drawn over its parent button and hit first, so the widget found and the button pressed
    // differ: the button is looked up through the parents.
    Panel("Tile.Shade", {0, 0}, {150, 130}, &tile);  // a look inside the button
    Widget("Tile.Number", {0, 0}, {140, 70}, &tile).AddComponent<Text>().text = "1";
    Widget("Caption", {640, 330}, {300, 40}).AddComponent<Text>().text = "on top, no pointer";
    struct Case {
        glm::vec2 at;
        const char* widget;
        const char* button;
    } cases[] = {
        {{640, 330}, "Play", "Play"},  // the label above lets the press through
        {{200, 200}, "Tile.Shade", "Tile"},
        {{10, 10}, nullptr, nullptr},
        {{2200, 200}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const PointerTarget t = PointerTargetAt(scene(), c.at);
        // A null result is turned into "none" so that a miss compares and prints like any other
        // name.
        EXPECT_EQ(t.widget ? t.widget->name() : "none", c.widget ? c.widget : "none")
            << c.at.x << "," << c.at.y;
        EXPECT_EQ(t.button ? t.button->gameObject().name() : "none", c.button ? c.button : "none");
    }
    // Created last, so it is drawn above the others. It spans x 360 to 920 and y 210 to 510, which
    // covers Play's centre but not the tile's.
    GameObject& panel = Panel("Dialog", {640, 360}, {560, 300});
    EXPECT_EQ(ButtonAt(scene(), {640, 330}), nullptr);  // the panel swallows it
    EXPECT_EQ(CoveringWidget(scene(), *scene().Find("Play")), &panel);
    EXPECT_NE(ButtonAt(scene(), {200, 200}), nullptr);  // outside the panel
    panel.SetActive(false);
    EXPECT_EQ(ButtonAt(scene(), {640, 330}), scene().Find("Play")->GetComponent<Button>());
    // The caption still overlaps Play here, but text without a pointer surface does not count as
    // covering.
    EXPECT_EQ(CoveringWidget(scene(), *scene().Find("Play")), nullptr);
}

TEST_F(CanvasTest, AModalShadeAndTheLoadingOverlayTakeEveryPress) {
    ButtonWidget("Play", {640, 330}, {320, 100});
    ButtonWidget("Settings", {100, 600}, {200, 60});
    // The dialog has no Image of its own; the ModalShade component is what makes its full 1280 by
    // 720 area catch presses outside the body.
    GameObject& dialog = Widget("ExitDialoge", {640, 360}, {1280, 720});
    dialog.AddComponent<ModalShade>();
    GameObject& body = Panel("ExitDialoge.Panel", {0, 0}, {560, 300}, &dialog);
    ButtonWidget("ExitNo", {100, 50}, {180, 70}, &body);
    EXPECT_EQ(PointerTargetAt(scene(), {640, 330}).widget, &body);    // the body
    EXPECT_EQ(PointerTargetAt(scene(), {100, 600}).widget, &dialog);  // the shade
    EXPECT_EQ(ButtonAt(scene(), {100, 600}), nullptr);
    // ExitNo sits at 640 + 100 and 360 + 50, inside the body and above it, so it still gets its
    // press.
    EXPECT_EQ(ButtonAt(scene(), {740, 410})->gameObject().name(), "ExitNo");
    dialog.SetActive(false);
    // Here a plain full-size panel does the blocking, with no ModalShade, because it was created
    // after both buttons.
    GameObject& overlay = Panel("Loading", {640, 360}, {1280, 720});
    for (glm::vec2 at : {glm::vec2(640, 330), glm::vec2(100, 600)})
        EXPECT_EQ(PointerTargetAt(scene(), at).widget, &overlay);
    EXPECT_EQ(CoveringWidget(scene(), *scene().Find("Settings")), &overlay);
    overlay.SetActive(false);
    EXPECT_EQ(ButtonAt(scene(), {100, 600})->gameObject().name(), "Settings");
}

}  // namespace
}  // namespace gf::test
