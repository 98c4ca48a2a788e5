#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Scene.h"
#include "progress/SceneNames.h"
#include "support/FrontEndFixture.h"
#include "ui/CanvasBox.h"
#include "ui/CanvasQuery.h"
#include "ui/Image.h"
#include "ui/ModalShade.h"

namespace gf::test {
namespace {

// Every label a screen of the game shows can be read: no panel drawn after it covers its centre,
// on any screen as it opens and after any one press of its buttons, for a new and a returning
// player. (A modal dialog shades what lies behind it on purpose.)
struct LabelsOnTopTest : FrontEndFixture {
    static bool Within(const GameObject& object, const GameObject& ancestor) {
        for (const Transform* t = object.transform().parent(); t; t = t->parent())
            if (t == &ancestor.transform()) return true;
        return false;
    }

    // "label "TEXT" under PANEL" for each covered label.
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
                if (!image || image->color.w < 0.8f || Within(*widgets[i], *widgets[j])) continue;
                if (CanvasBox::Of(*widgets[j]).Contains(centre)) {
                    covered.push_back(widgets[i]->name() + " \"" + text->text + "\" under " +
                                      widgets[j]->name());
                    break;
                }
            }
        }
        return covered;
    }
};

TEST_F(LabelsOnTopTest, NoPanelCoversALabelOnAnyScreenBeforeOrAfterAPress) {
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
            SCOPED_TRACE(std::string(screen) + (returning ? ", returning player" : ", new player"));
            EXPECT_EQ(CoveredLabels(), std::vector<std::string>{}) << "as it opens";
            for (const std::string& name : buttons) {
                Open(screen, prepare);
                Frames(30);
                if (!Active(name)) continue;
                Click(name);
                Frames(30);
                EXPECT_EQ(CoveredLabels(), std::vector<std::string>{}) << "after " << name;
            }
        }
    }
}

}  // namespace
}  // namespace gf::test
