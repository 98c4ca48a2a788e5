#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "progress/SceneNames.h"
#include "render/UiRenderer.h"
#include "support/FrontEndFixture.h"
#include "ui/CanvasBox.h"
#include "ui/CanvasQuery.h"
#include "ui/Image.h"
#include "ui/ModalShade.h"

namespace gf::test {
namespace {

// What the player reads and presses on every screen of the game, as it opens and after any one
// press of its buttons, for a new and a returning player.
struct LabelsOnTopTest : FrontEndFixture {
    // Runs `check` on each screen and state, with a trace that names them.
    void EveryScreen(const std::function<void()>& check) {
        using namespace progress::scenenames;
        for (const bool returning : {false, true}) {
            auto prepare = [returning](SavedPrefs& prefs) {
                if (!returning) return;
                prefs.SetInt("Privacy", 1);
                prefs.SetInt("settingpannel", 1);
            };
            for (const char* screen : {kSplash, kMainMenu, kVehicleSelection, kLevelSelection,
                                       kSingleScreenMenu, kGamePlay, kGameOver}) {
                Open(screen, prepare);
                Frames(30);
                std::vector<std::string> buttons;
                for (GameObject* w : DrawnWidgets(engine->scene()))
                    if (w->GetComponent<Button>()) buttons.push_back(w->name());
                const std::string who = returning ? ", returning player" : ", new player";
                {
                    SCOPED_TRACE(std::string(screen) + who + ", as it opens");
                    check();
                }
                for (const std::string& name : buttons) {
                    Open(screen, prepare);
                    Frames(30);
                    if (!Active(name)) continue;
                    Click(name);
                    Frames(30);
                    SCOPED_TRACE(std::string(screen) + who + ", after " + name);
                    check();
                }
            }
        }
    }

    // "label "TEXT" under PANEL" for each label whose centre a panel drawn after it covers.
    // A modal dialog shades what lies behind it on purpose.
    std::vector<std::string> CoveredLabels() {
        std::vector<std::string> covered;
        const std::vector<GameObject*> widgets = DrawnWidgets(engine->scene());
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const Text* text = widgets[i]->GetComponent<Text>();
            if (!text || !text->isActiveAndEnabled() || text->text.empty()) continue;
            const glm::vec2 centre = CanvasBox::Of(*widgets[i]).centre;
            if (!OnCanvas(centre)) continue;  // a page slid off the screen
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                if (widgets[j]->GetComponent<ModalShade>()) break;
                const Image* image = widgets[j]->GetComponent<Image>();
                if (!image || image->color.w < 0.8f ||
                    widgets[i]->transform().IsChildOf(widgets[j]->transform()))
                    continue;
                if (CanvasBox::Of(*widgets[j]).Contains(centre)) {
                    covered.push_back(widgets[i]->name() + " \"" + text->text + "\" under " +
                                      widgets[j]->name());
                    break;
                }
            }
        }
        return covered;
    }

    // The shown buttons whose box meets the strip of the notes of a moment.
    std::vector<std::string> ButtonsUnderTheNotes() {
        std::vector<std::string> under;
        const glm::vec2 noteMin = render::UiRenderer::kNoteMin,
                        noteMax = render::UiRenderer::kNoteMax;
        for (GameObject* w : DrawnWidgets(engine->scene())) {
            if (!w->GetComponent<Button>()) continue;
            const CanvasBox box = CanvasBox::Of(*w);
            const glm::vec2 min = box.centre - box.size * 0.5f, max = box.centre + box.size * 0.5f;
            if (min.x < noteMax.x && max.x > noteMin.x && min.y < noteMax.y && max.y > noteMin.y)
                under.push_back(w->name());
        }
        return under;
    }
};

TEST_F(LabelsOnTopTest, NoPanelCoversALabelOnAnyScreenBeforeOrAfterAPress) {
    EveryScreen([this] { EXPECT_EQ(CoveredLabels(), std::vector<std::string>{}); });
}

// The note of a shown ad and the application's notice stay for a moment and let presses through:
// they must hide no button.
TEST_F(LabelsOnTopTest, TheNotesOfAMomentHideNoButton) {
    EveryScreen([this] { EXPECT_EQ(ButtonsUnderTheNotes(), std::vector<std::string>{}); });
}

}  // namespace
}  // namespace gf::test
