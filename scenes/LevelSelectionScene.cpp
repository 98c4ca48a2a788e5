/*
 * Builds the level picker and hands its widgets to one LevelSelection component, whose methods the
 * buttons call. Levels are split into pages of ten, with one parent object for each page so that a
 * page can be shown or hidden as a whole. Buttons and level data are appended in level order, so
 * the same index means the same level in all these lists. The shared dialogs and the loading
 * overlay are made last, to be drawn above the rest.
 */
#include "scenes/LevelSelectionScene.h"

#include <algorithm>
#include <string>

#include "core/Scene.h"
#include "frontend/CashText.h"
#include "frontend/LevelSelection.h"
#include "frontend/Typing1.h"
#include "progress/LevelInfo.h"
#include "scenes/AdScheduler.h"
#include "scenes/FrontEndDialogs.h"
#include "scenes/LoadingOverlay.h"
#include "scenes/UiBuilders.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "uieffects/BubbleFast.h"
#include "world/ChapterLook.h"

namespace gf::scenes {

namespace {

constexpr int kLevels = progress::LevelInfo::kBuiltInLevels;
// Two rows of five. A page takes its chapter name from its first level alone, so the name fits the
// whole page only while chapters change at multiples of ten.
constexpr int kPerPage = 10;

// The name of the chapter a level belongs to, as its page shows it.
std::string ChapterName(int level) {
    switch (world::ChapterLook::ForLevel(level).type) {
        case world::ChapterLook::Type::Snow:
            return "SNOW";
        case world::ChapterLook::Type::Green:
            return "FARMLAND";
        case world::ChapterLook::Type::Desert:
            return "DESERT";
    }
    // The switch has no default; this covers a type outside the three cases, so the page still
    // gets its level range.
    return "";
}

// A level button; its children by index: 0 frame, 1-2 locked look, 3-5 unlocked look, 6 marker.
GameObject& LevelButton(Scene& scene, frontend::LevelSelection& screen, int level, glm::vec2 at,
                        GameObject& page) {
    const std::string name = "LevelNo(" + std::to_string(level) + ")";
    // The callback copies this pointer and the level number, so it holds no reference to this
    // function's locals, but the component must outlive the button.
    frontend::LevelSelection* s = &screen;
    GameObject& b = AddButton(scene, name, "", at, {150, 130}, [s, level] { s->LevelNo(level); },
                              &page, {0.2f, 0.24f, 0.32f, 1});
    AddPanel(scene, name + ".Frame", at, {150, 130}, {0.3f, 0.35f, 0.45f, 0.4f}, &b);
    // The dimmed number is a child of this shade and not of the button: it hides with the shade
    // and leaves the button's child indices as listed above.
    GameObject& shade =
        AddPanel(scene, name + ".LockShade", at, {150, 130}, {0.05f, 0.05f, 0.08f, 0.6f}, &b);
    // A locked level still says which it is, dimmed, above the word.
    AddLabel(scene, name + ".LockedNumber", std::to_string(level), {at.x, at.y - 22}, {140, 50}, 36,
             &shade)
        .GetComponent<Text>()
        ->color = {0.55f, 0.58f, 0.66f, 1};
    AddLabel(scene, name + ".Lock", "LOCKED", {at.x, at.y + 28}, {140, 30}, 20, &b);
    GameObject& glow = AddPanel(scene, name + ".Open", at, {150, 130}, kAccent, &b);
    GameObject& number = AddLabel(scene, name + ".Number", std::to_string(level), {at.x, at.y - 10},
                                  {140, 70}, 56, &b);
    GameObject& caption =
        AddLabel(scene, name + ".Caption", "LEVEL", {at.x, at.y + 40}, {140, 30}, 20, &b);
    GameObject& marker =
        AddPanel(scene, name + ".Marker", {at.x, at.y + 78}, {90, 12}, {1, 1, 1, 1}, &b);
    // The button starts in its locked look: the open parts and the marker are hidden, while frame,
    // shade and the word stay visible.
    for (GameObject* hidden : {&glow, &number, &caption, &marker}) hidden->SetActive(false);
    b.AddComponent<uieffects::BubbleFast>().SetEnabled(false);
    return b;
}

}  // namespace

void BuildLevelSelectionScene(Scene& scene) {
    AddAdScheduler(scene);
    AddPanel(scene, "Background", {640, 360}, {1280, 720}, {0.12f, 0.16f, 0.23f, 1});
    AddLabel(scene, "Title", "SELECT LEVEL", {640, 60}, {600, 70}, 52);
    GameObject& controller = scene.CreateObject("LevelSelection");
    auto& screen = controller.AddComponent<frontend::LevelSelection>();
    frontend::LevelSelection* s = &screen;
    screen.LevelCashText =
        AddLabel(scene, "LevelCashText", "$0", {1130, 60}, {240, 50}, 36).GetComponent<Text>();

    // A last page that is not full still gets made: 25 levels would give three pages, the last
    // captioned 21-25.
    for (int page = 0; page * kPerPage < kLevels; ++page) {
        GameObject& chapter = scene.CreateObject("Chapter" + std::to_string(page + 1));
        screen.chapters.emplace_back(&chapter);
        const int first = page * kPerPage + 1, last = std::min(kLevels, first + kPerPage - 1);
        AddLabel(
            scene, "Chapter" + std::to_string(page + 1) + ".Name",
            ChapterName(first) + "   LEVELS " + std::to_string(first) + "-" + std::to_string(last),
            {640, 460}, {700, 34}, 24, &chapter)
            .GetComponent<Text>()
            ->color = kMutedInk;
        for (int i = 0; i < kPerPage && page * kPerPage + i < kLevels; ++i) {
            // Levels count from 1, pages and slots from 0. Page 1, slot 7 is level 18, in column 2
            // and row 1, at (640, 360).
            const int level = page * kPerPage + i + 1;
            const int column = i % 5, row = i / 5;
            const glm::vec2 at{320.0f + 160.0f * static_cast<float>(column),
                               210.0f + 150.0f * static_cast<float>(row)};
            screen.LevelBtns.emplace_back(&LevelButton(scene, screen, level, at, chapter));
        }
    }
    // Three parallel lists, where level n sits at index n - 1 as in LevelBtns. The cast drops any
    // fraction of a second from the zone time.
    for (int level = 1; level <= kLevels; ++level) {
        const auto& row = progress::LevelInfo::BuiltIn(level);
        screen.radius.push_back(row.radius);
        screen.dangrouszonetime.push_back(static_cast<int>(row.dangerZoneTime));
        screen.turnadospeed.push_back(row.tornadoSpeed);
    }
    screen.Leftbtn =
        &AddButton(scene, "LeftFun", "<", {110, 290}, {90, 120}, [s] { s->LeftFun(); });
    screen.rightbtn =
        &AddButton(scene, "RightFun", ">", {1170, 290}, {90, 120}, [s] { s->RightFun(); });
    GameObject& mission =
        AddLabel(scene, "MissionDescription", "PICK A LEVEL", {640, 540}, {1000, 50}, 28);
    screen.MissionDescription = &mission.AddComponent<frontend::Typing1>();
    GameObject& play =
        AddButton(scene, "Playbtn", "PLAY", {820, 640}, {260, 80}, [s] { s->Playbtn(); });
    play.AddComponent<uieffects::BubbleFast>().SetEnabled(false);
    screen.play = play.GetComponent<Button>();
    AddButton(
        scene, "Back", "BACK", {460, 640}, {200, 70}, [s] { s->Back(); }, nullptr, kQuiet);
    AddButton(scene, "WatchVideoFuncShow", "FREE CASH", {1130, 120}, {200, 50},
              Shared(&frontend::CashText::WatchVideoFuncShow), nullptr, {0.2f, 0.6f, 0.3f, 1});

    GameObject& lock = AddDialog(scene, "LockDialoge", "LEVEL LOCKED", {560, 300});
    AddLabel(scene, "LockText", "Complete the levels before this one.", {640, 350}, {520, 40}, 24,
             &lock);
    AddButton(
        scene, "LockOk", "OK", {640, 430}, {180, 70}, [s] { s->LockOk(); }, &lock);
    // The screen keeps the parent of the box AddDialog returned, so switching it takes the box and
    // its contents along. The parent is used unchecked: the box must have one.
    screen.LockDialoge = &lock.transform().parent()->gameObject();

    BuildSharedDialogs(scene);
    screen.Loading = &BuildLoadingOverlay(scene);
}

}  // namespace gf::scenes
