/*
 * Builds a menu that keeps levels, garage, modes and dialogs on one screen, in front of a 3D row
 * of cars. Two components share the work: MainMenu handles the panels, levels and modes, while
 * TorqCarChange, sitting on the camera's object, handles browsing and buying. Both receive the
 * same car objects, and the lists of cars, prices and cards are matched by index in garage order.
 * Each builder fills the fields of these components, so both are created first; the loading panel
 * comes last, to be drawn on top.
 */
#include "scenes/SingleScreenMenuScene.h"

#include <tuple>

#include "core/Scene.h"
#include "frontend/MainMenu.h"
#include "frontend/TorqCarChange.h"
#include "scenes/AdScheduler.h"
#include "scenes/FrontEndDialogs.h"
#include "scenes/GarageCatalogue.h"
#include "scenes/UiBuilders.h"
#include "scenes/VehicleTemplates.h"
#include "ui/Button.h"
#include "ui/CanvasRow.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "view/Camera.h"
#include "view/MeshRenderer.h"

namespace gf::scenes {

namespace {
constexpr glm::vec4 kPanel{0.1f, 0.12f, 0.17f, 0.97f};

// Stands the display cars in a row along x, 6 units apart, and gives them to both components. It
// also fills the carousel's prices from kGarage.
void BuildShowroom(Scene& scene, frontend::MainMenu& menu, frontend::TorqCarChange& carousel) {
    GameObject& floor = scene.CreateObject("ShowroomFloor");
    auto& m = floor.AddComponent<MeshRenderer>();
    // Five cars stand at x 0 to 24, so the floor is centred on 12 and reaches from -8 to 32.
    // Lowering it by 0.1, half its thickness, puts its top at height 0, where the cars are placed.
    m.size = {40, 0.2f, 12};
    m.offset = {12, -0.1f, 0};
    m.color = {0.32f, 0.35f, 0.42f, 1};
    int i = 0;
    for (const Template& model : VehicleDisplayModels()) {
        // A half turn plus 20 degrees about the vertical, so the car shows at an angle and not
        // straight along the view.
        GameObject& car =
            scene.Instantiate(model, {6.0f * static_cast<float>(i), 0, 0},
                              glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)));
        car.SetName("ShowroomCar" + std::to_string(i));
        // Both lists refer to one and the same object, so hiding or moving a car through one
        // component shows in the other.
        carousel.Cars.emplace_back(&car);
        menu.Cars.emplace_back(&car);
        ++i;
    }
    // Price i belongs to car i only while VehicleDisplayModels keeps the order of kGarage; a
    // vehicle added to one must go into the other at the same place.
    for (const GarageEntry& entry : kGarage) carousel.prices.push_back(entry.price);
}

// A panel that starts hidden. Children added to it afterwards stay hidden with it, so callers can
// fill it without anything showing.
GameObject& Panel(Scene& scene, const std::string& name, glm::vec2 at, glm::vec2 size) {
    GameObject& p = AddPanel(scene, name, at, size, kPanel);
    p.SetActive(false);
    return p;
}

// The title, the column of menu buttons, PLAY with the mission line, and the three modes.
void BuildMenuButtons(Scene& scene, frontend::MainMenu& menu) {
    frontend::MainMenu* m = &menu;
    AddLabel(scene, "Title", "GALEFORCE", {640, 50}, {600, 70}, 52);
    AddButton(scene, "LetsStart", "LEVELS", {160, 140}, {220, 56}, [m] { m->LetsStart(); });
    AddButton(scene, "VehicleSelect", "GARAGE", {160, 210}, {220, 56}, [m] { m->VehicleSelect(); });
    AddButton(
        scene, "StartQuality", "QUALITY", {160, 280}, {220, 56}, [m] { m->StartQuality(); },
        nullptr, kQuiet);
    AddButton(scene, "FreeCashButton", "FREE CASH", {160, 350}, {220, 56},
              [m] { m->FreeCashButton(); }, nullptr, {0.2f, 0.6f, 0.3f, 1});
    AddButton(
        scene, "SkipButton", "SKIP LEVEL", {160, 420}, {220, 56}, [m] { m->SkipButton(); }, nullptr,
        kQuiet);
    AddButton(
        scene, "More", "MORE GAMES", {160, 490}, {220, 56}, [m] { m->More(); }, nullptr, kQuiet);
    AddButton(
        scene, "RateUs", "RATE US", {160, 560}, {220, 56}, [m] { m->RateUs(); }, nullptr, kQuiet);
    AddButton(scene, "Play", "PLAY", {1120, 640}, {220, 80}, [m] { m->Play(); });
    // Under the title, between the two columns: the garage strip and the level panel open
    // below it and never cover it.
    menu.MissionText =
        AddLabel(scene, "MissionText", "Pick a level and a mode", {640, 102}, {740, 32}, 24)
            .GetComponent<Text>();
    // The modes stand at y 140, 210 and 280. The loop index is both the number passed to
    // SelectMode and the place of the cover in blacks, so names, covers and modes must keep one
    // order.
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at{1150, 140.0f + 70.0f * static_cast<float>(i)};
        const char* names[] = {"CALM", "WINDY", "STORM"};
        GameObject& mode = AddButton(
            scene, "SelectMode(" + std::to_string(i) + ")", names[i], at, {180, 56},
            [m, i] { m->SelectMode(i); }, nullptr, kQuiet);
        // A look of the button: a press on it still chooses the mode.
        menu.blacks.emplace_back(&AddPanel(scene, "Cover(" + std::to_string(i) + ")", at, {180, 56},
                                           {0, 0, 0, 0.45f}, &mode));
    }
}

// Lays out 25 level buttons under a container of their own, apart from the panel, so that the
// container's children are the level buttons in level order.
void BuildLevelPanel(Scene& scene, frontend::MainMenu& menu) {
    frontend::MainMenu* m = &menu;
    // Open at the start, so the menu finds its level buttons; they wait, greyed, for LetsStart.
    GameObject& levels = AddPanel(scene, "LevelSelectionPanel", {700, 340}, {700, 420}, kPanel);
    menu.LevelSelection = &levels;
    GameObject& container = scene.CreateObject("BtnContainer", &levels);
    menu.BtnContainer = &container;
    for (int i = 0; i < 25; ++i) {
        // The index counts from 0 and the caption from 1: i = 7 lands in column 2, row 1, at (700,
        // 265), reads "8" and calls SelectLevel(7). The level selection screen's LevelNo takes the
        // number from 1 instead.
        const int column = i % 5, row = i / 5;
        const glm::vec2 at{440.0f + 130.0f * static_cast<float>(column),
                           190.0f + 75.0f * static_cast<float>(row)};
        AddButton(
            scene, "SelectLevel(" + std::to_string(i) + ")", std::to_string(i + 1), at, {110, 60},
            [m, i] { m->SelectLevel(i); }, &container)
            .GetComponent<Button>()
            ->interactable = false;
    }
}

// The garage strip under the showroom: browse, price, buy and drive.
void BuildGaragePanel(Scene& scene, frontend::MainMenu& menu, frontend::TorqCarChange& carousel) {
    frontend::MainMenu* m = &menu;
    frontend::TorqCarChange* t = &carousel;
    // Children are placed in canvas coordinates, not relative to their parent. That is how the
    // card at y 150 can belong to this strip centred at y 600 and still hide together with it.
    GameObject& garage = Panel(scene, "VehicleSelectionPanel", {700, 600}, {560, 120});
    menu.VehicleSelection = &garage;
    AddButton(
        scene, "Left", "<", {470, 600}, {70, 70}, [t] { t->Left(); }, &garage);
    AddButton(
        scene, "Right", ">", {930, 600}, {70, 70}, [t] { t->Right(); }, &garage);
    // The two figures say what they are: the player's cash, and the shown vehicle's price.
    for (const auto& [name, words, y] : {std::tuple{"earningCaption", "CASH", 575.0f},
                                         std::tuple{"priceCaption", "PRICE", 620.0f}})
        AddLabel(scene, name, words, {555, y}, {60, 30}, 16, &garage).GetComponent<Text>()->color =
            kMutedInk;
    carousel.earningText = AddLabel(scene, "earningText", "0", {635, 575}, {120, 36}, 28, &garage)
                               .GetComponent<Text>();
    carousel.priceText = AddLabel(scene, "priceText", "Owned", {635, 620}, {120, 36}, 28, &garage)
                             .GetComponent<Text>();
    carousel.BuyButton = AddButton(
                             scene, "Buy", "BUY", {790, 575}, {140, 44}, [t] { t->Buy(); }, &garage)
                             .GetComponent<Button>();
    // The button is kept by the carousel but calls the menu: DRIVE leads to the same LetsStart as
    // the LEVELS button.
    carousel.StartBtn =
        AddButton(
            scene, "StartBtn", "DRIVE", {790, 625}, {140, 44}, [m] { m->LetsStart(); }, &garage)
            .GetComponent<Button>();
    // The card and the lock belong to the vehicle panel: they must not cover the level list.
    // The card names the shown vehicle between the mission line and the showroom, clear of
    // the vehicle itself.
    GameObject& shown =
        AddPanel(scene, "SpecImage", {700, 150}, {660, 44}, {0.2f, 0.25f, 0.35f, 0.9f}, &garage);
    // The words go on the panel's own object, next to its Image, so one object carries both the
    // card's colour and its text.
    Text& words = shown.AddComponent<Text>();
    words.text = CardWords(kGarage[0]);  // the first vehicle shows first
    words.fontSize = 20;
    carousel.SpecImage = shown.GetComponent<Image>();
    // The lock hangs under the card, saying so in words.
    GameObject& lock =
        AddPanel(scene, "lockImage", {700, 195}, {130, 32}, {0.9f, 0.3f, 0.1f, 1}, &garage);
    Text& locked = lock.AddComponent<Text>();
    locked.text = "LOCKED";
    locked.fontSize = 18;
    carousel.lockImage = lock.GetComponent<Image>();
    // One card for each vehicle, at the vehicle's index in specs. They are parentless 1 by 1
    // panels that stay hidden here and serve to hold a colour and a line of words. The red part
    // grows from 0.2 for the first to 0.68 for the fifth, and the first card's colour and words
    // match those SpecImage starts with.
    for (std::size_t i = 0; i < kGarage.size(); ++i) {
        const float shade = 0.2f + 0.12f * static_cast<float>(i);
        GameObject& card = AddPanel(scene, "Spec(" + std::to_string(i) + ")", {0, 0}, {1, 1},
                                    {shade, 0.25f, 0.35f, 0.9f});
        card.AddComponent<Text>().text = CardWords(kGarage[i]);
        card.SetActive(false);
        carousel.specs.emplace_back(card.GetComponent<Image>());
    }
}

// One dialog serves both outcomes of a purchase attempt, the refusal and the offer, with a
// separate face holding the colour and words of each.
void BuildBuyDialog(Scene& scene, frontend::TorqCarChange& carousel) {
    frontend::TorqCarChange* t = &carousel;
    GameObject& buy = AddPanel(scene, "buyDialog", {640, 360}, {460, 220}, {0.15f, 0.2f, 0.3f, 1});
    // Both buttons are switched off on their own, besides the dialog being hidden. Showing the
    // dialog alone would show neither, so whoever opens it has to switch on the ones that its face
    // needs.
    AddButton(
        scene, "CloseBuyDialog", "CLOSE", {560, 420}, {140, 56}, [t] { t->CloseBuyDialog(); }, &buy,
        kQuiet)
        .SetActive(false);
    AddButton(
        scene, "YesBuyThisCar", "BUY IT", {720, 420}, {140, 56}, [t] { t->YesBuyThisCar(); }, &buy)
        .SetActive(false);
    buy.AddComponent<CanvasRow>();  // "Not enough cash" keeps only CLOSE: it moves to the middle
    MakeModal(buy);
    buy.SetActive(false);
    carousel.buyDialog = &buy;
    buy.AddComponent<Text>().fontSize = 30;  // the face's words, above the two controls
    // The order is fixed by index: BuySprites[0] is the refusal, BuySprites[1] the offer. The
    // price stays a placeholder because it depends on the vehicle shown at the time.
    const std::pair<glm::vec4, const char*> faces[] = {
        {{0.5f, 0.15f, 0.1f, 1}, "Not enough cash"},
        {{0.15f, 0.2f, 0.3f, 1}, "Buy this vehicle for {price}?"}};
    for (const auto& [colour, words] : faces) {
        // Like the spec cards, a face is a hidden 1 by 1 panel that only carries a colour and
        // words, not something laid out on the screen.
        GameObject& f = AddPanel(scene, "BuyFace", {0, 0}, {1, 1}, colour);
        f.AddComponent<Text>().text = words;
        f.SetActive(false);
        carousel.BuySprites.emplace_back(f.GetComponent<Image>());
    }
}

// The quality, free cash and skip dialogs.
void BuildDialogs(Scene& scene, frontend::MainMenu& menu) {
    frontend::MainMenu* m = &menu;
    // Panel returns it already hidden, so unlike the buy dialog it needs no SetActive call at the
    // end; the same holds for the two dialogs below.
    GameObject& quality = Panel(scene, "qualityPanel", {640, 360}, {460, 240});
    AddLabel(scene, "qualityTitle", "QUALITY", {640, 280}, {400, 50}, 36, &quality);
    // The settings screen's graphics controls: its level stepper, applied when the scene starts.
    AddGraphicsStepper(scene, AddSettingsManager(scene), quality, 340);
    AddButton(
        scene, "CrossQuality", "CLOSE", {640, 420}, {160, 56}, [m] { m->CrossQuality(); }, &quality,
        kQuiet);
    MakeModal(quality);
    menu.qualityPanel = &quality;
    GameObject& cash = Panel(scene, "FreeCashPanel", {640, 360}, {460, 220});
    AddButton(
        scene, "ShowFreeCashAd", "WATCH", {560, 410}, {160, 56}, [m] { m->ShowFreeCashAd(); },
        &cash);
    AddButton(
        scene, "FreeCashCross", "CLOSE", {730, 410}, {160, 56}, [m] { m->FreeCashCross(); }, &cash,
        kQuiet);
    MakeModal(cash);
    menu.FreeCashPanel = &cash;
    GameObject& skip = Panel(scene, "SkipDialog", {640, 360}, {460, 220});
    AddLabel(scene, "SkipText", "Skip this level?", {640, 320}, {400, 50}, 32, &skip);
    AddButton(
        scene, "YesSkipThisLevel", "SKIP", {560, 410}, {160, 56}, [m] { m->YesSkipThisLevel(); },
        &skip);
    AddButton(
        scene, "NoSkip", "NO", {730, 410}, {160, 56}, [m] { m->NoSkip(); }, &skip, kQuiet);
    MakeModal(skip);
    menu.SkipDialog = &skip;
}

// The menu is handed the panel but neither the hint label nor the slider. They can be reached only
// through the scene or as children of the panel, so their names and order should not be changed
// lightly.
void BuildLoading(Scene& scene, frontend::MainMenu& menu) {
    GameObject& loading = Panel(scene, "Loading", {640, 360}, {1280, 720});
    AddLabel(scene, "hint", "", {640, 330}, {1000, 50}, 30, &loading);
    GameObject& bar =
        AddPanel(scene, "loadingSlider", {640, 420}, {600, 24}, {0.25f, 0.25f, 0.3f, 1}, &loading);
    bar.AddComponent<Slider>();
    menu.Loading = &loading;
    menu.hints = {"Stay between the core and the edge of the zone.",
                  "Rocks aim where you were: keep moving.",
                  "The tornado's core destroys any vehicle."};
}

}  // namespace

void BuildSingleScreenMenuScene(Scene& scene) {
    AddAdScheduler(scene);
    GameObject& rig = scene.CreateObject("CameraRig");
    // The position has to be set before LookAt, which works out the turn from where the rig
    // stands.
    rig.transform().localPosition = {0, 2.5f, -8};
    rig.AddComponent<Camera>().fieldOfView = 45.0f;
    rig.transform().LookAt({0, 0.8f, 0});
    auto& carousel = rig.AddComponent<frontend::TorqCarChange>();
    // This equals the rig's starting position because the first car stands at the origin, so the
    // two must change together. For the third car, at x 12, the same offset gives (12, 2.5, -8).
    carousel.cameraOffset = {0, 2.5f, -8};  // behind and above the shown vehicle
    auto& menu = scene.CreateObject("MainMenu").AddComponent<frontend::MainMenu>();
    // These calls also set the drawing order: the buttons first, then the level and garage panels,
    // the dialogs over them and the loading panel over everything.
    BuildShowroom(scene, menu, carousel);
    BuildMenuButtons(scene, menu);
    BuildLevelPanel(scene, menu);
    BuildGaragePanel(scene, menu, carousel);
    BuildBuyDialog(scene, carousel);
    BuildDialogs(scene, menu);
    BuildLoading(scene, menu);
}

}  // namespace gf::scenes
