/*
 * Assembles the garage scene in code and hands its pieces to one VehicleSelectionScript, whose
 * methods the garage's own buttons call. The script component is made first, because both the
 * showroom and the button callbacks need it. The showroom then fills its list of cars, the
 * catalogue fills its lists of prices and stats, and the labels, bars, buttons and dialogs are
 * stored in its fields as they are created. Cars, figures and number tiles are matched by position
 * alone, so their orders have to agree.
 */
#include "scenes/VehicleSelectionScene.h"

#include <tuple>

#include "core/Scene.h"
#include "frontend/CashText.h"
#include "frontend/ShownCarTile.h"
#include "frontend/VehicleSelectionScript.h"
#include "scenes/AdScheduler.h"
#include "scenes/FrontEndDialogs.h"
#include "scenes/GarageCatalogue.h"
#include "scenes/LoadingOverlay.h"
#include "scenes/UiBuilders.h"
#include "scenes/VehicleTemplates.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "uieffects/ObjectRotation.h"
#include "view/Camera.h"
#include "view/MeshRenderer.h"

namespace gf::scenes {

namespace {

// The name does three jobs: it names the bar object, names the label with "Label" added, and picks
// the caption. A name other than the three tested gets "GRIP", so a fifth stat would need its own
// case here.
Ref<Slider> StatBar(Scene& scene, const std::string& name, float y) {
    AddLabel(scene, name + "Label",
             name == "Handle"         ? "HANDLING"
             : name == "Acceleration" ? "ACCEL"
             : name == "Speed"        ? "SPEED"
                                      : "GRIP",
             {100, y}, {140, 30}, 22);
    // Short enough to stay clear of the widest vehicle on the turntable.
    GameObject& bar = AddPanel(scene, name, {280, y}, {190, 20}, {0.2f, 0.2f, 0.25f, 0.9f});
    auto& slider = bar.AddComponent<Slider>();
    slider.maxValue = 100.0f;
    return &slider;
}

// The camera looks from 9 behind and 3.2 up at a point 0.8 above the origin, a fall of 2.4 over 9,
// or about 15 degrees downward. The cars enter Cars in the order of VehicleDisplayModels.
void BuildShowroom(Scene& scene, frontend::VehicleSelectionScript& garage) {
    GameObject& camera = scene.CreateObject("ShowroomCamera");
    camera.transform().localPosition = {0.0f, 3.2f, -9.0f};
    camera.transform().LookAt({0.0f, 0.8f, 0.0f});
    camera.AddComponent<Camera>().fieldOfView = 45.0f;
    GameObject& floor = scene.CreateObject("Floor");
    auto& disc = floor.AddComponent<MeshRenderer>();
    disc.primitive = Primitive::Cylinder;
    disc.size = {9, 0.2f, 9};
    // Lowering the disc by half its 0.2 thickness puts its top face at y = 0, the height at which
    // the display models rest their tyres.
    disc.offset = {0, -0.1f, 0};
    disc.color = {0.35f, 0.38f, 0.45f, 1};
    int i = 0;
    for (const Template& model : VehicleDisplayModels()) {
        GameObject& car = scene.Instantiate(model, glm::vec3(0.0f));
        car.SetName("Car" + std::to_string(i++));
        auto& spin = car.AddComponent<uieffects::ObjectRotation>();
        spin.speed = 25.0f;
        spin.y = true;
        // The cars all stand on the same spot, so they start hidden; two active at once would be
        // drawn through each other.
        car.SetActive(false);
        garage.Cars.emplace_back(&car);
    }
}

}  // namespace

void BuildVehicleSelectionScene(Scene& scene) {
    AddAdScheduler(scene);
    GameObject& controller = scene.CreateObject("VehicleSelectionScript");
    auto& garage = controller.AddComponent<frontend::VehicleSelectionScript>();
    // The callbacks below copy this pointer rather than the component, so they act on the one in
    // the scene, which has to live as long as the buttons do.
    frontend::VehicleSelectionScript* g = &garage;
    BuildShowroom(scene, garage);
    // One entry goes into all five lists per pass, so index k means the same vehicle in each.
    // kGarage must follow the order of the display models for a car to get its own figures.
    for (const GarageEntry& s : kGarage) {
        garage.Price.push_back(s.price);
        garage.SpeedValue.push_back(s.speed);
        garage.AccelerationValue.push_back(s.acceleration);
        garage.HandleValue.push_back(s.handling);
        garage.GripValue.push_back(s.grip);
    }

    AddLabel(scene, "Title", "GARAGE", {640, 50}, {400, 70}, 52);
    garage.EarningText =
        AddLabel(scene, "EarningText", "0$", {1130, 50}, {240, 50}, 36).GetComponent<Text>();
    garage.PriceText =
        AddLabel(scene, "PriceText", "0$", {640, 110}, {300, 50}, 40).GetComponent<Text>();
    // The two figures say what they are: the player's cash, and the shown vehicle's price.
    for (const auto& [name, words, at] : {std::tuple{"EarningCaption", "CASH", glm::vec2(1010, 50)},
                                          std::tuple{"PriceCaption", "PRICE", glm::vec2(515, 112)}})
        AddLabel(scene, name, words, at, {70, 30}, 18);  // white, as the stat bars' names
    garage.Speed = StatBar(scene, "Speed", 200);
    garage.Acceleration = StatBar(scene, "Acceleration", 240);
    garage.Handle = StatBar(scene, "Handle", 280);
    garage.Grip = StatBar(scene, "Grip", 320);
    GameObject& left =
        AddButton(scene, "LeftBtnFun", "<", {90, 420}, {90, 120}, [g] { g->LeftBtnFun(); });
    left.SetActive(false);  // the first vehicle shows first
    garage.LeftBtn = &left;
    garage.RightBtn =
        &AddButton(scene, "RightBtnFun", ">", {1190, 420}, {90, 120}, [g] { g->RightBtnFun(); });
    auto& mark = scene.CreateObject("ShownCarTile").AddComponent<frontend::ShownCarTile>();
    mark.garage = &garage;
    mark.shown = kAccent;  // as level selection marks its open level
    mark.other = kQuiet;
    // Three tiles to a row: i = 4 gives column 1, row 1, so the tile captioned "5" sits at (1095,
    // 280). The count has to match the number of vehicles.
    for (int i = 0; i < 5; ++i) {
        const int column = i % 3, row = i / 3;
        GameObject& tile = AddButton(
            scene, "CarSelect(" + std::to_string(i) + ")", std::to_string(i + 1),
            {1050.0f + 45.0f * static_cast<float>(column),
             220.0f + 60.0f * static_cast<float>(row)},
            {40, 50}, [g, i] { g->CarSelect(i); }, nullptr, kQuiet);
        mark.tiles.emplace_back(tile.GetComponent<Image>());
    }
    GameObject& select =
        AddButton(scene, "SelectBtn", "", {640, 640}, {300, 90}, [g] { g->SelectBtn(); });
    // The button has an empty caption of its own and this larger label is its child. Children are
    // placed in the same coordinates as their parent, hence the repeated position.
    AddLabel(scene, "SelectLabel", "Select", {640, 640}, {300, 90}, 60, &select);
    garage.selectbtn = &select;
    // Offers the shown vehicle whatever it is owned or not; the back key ignores its dialogs.
    AddButton(scene, "BuyBtn", "BUY", {920, 640}, {180, 70}, [g] { g->BuyBtn(); });
    AddButton(
        scene, "Back", "BACK", {150, 640}, {180, 70}, [g] { g->Back(); }, nullptr, kQuiet);
    AddButton(
        scene, "HandTouched", "?", {1190, 640}, {60, 60}, [g] { g->HandTouched(); }, nullptr,
        kQuiet);
    AddButton(scene, "WatchVideoFuncShow", "FREE CASH", {1130, 110}, {200, 50},
              Shared(&frontend::CashText::WatchVideoFuncShow), nullptr, {0.2f, 0.6f, 0.3f, 1});
    AddButton(scene, "SettingFunc", "SETTINGS", {150, 110}, {200, 50},
              Shared(&frontend::CashText::SettingFunc), nullptr, kQuiet);

    GameObject& unlock = AddDialog(scene, "UnLockDialoge", "UNLOCK THIS VEHICLE?", {600, 300});
    AddButton(
        scene, "UnlockYes", "BUY", {540, 420}, {180, 70}, [g] { g->UnlockYes(); }, &unlock);
    AddButton(
        scene, "UnlockNo", "NO", {740, 420}, {180, 70},
        [g] {
            // Refusing clears the script's flag as well as hiding the dialog. The dialog is looked
            // up at the click, so it does not matter that the field is filled further down.
            g->IsUnlock = false;
            if (GameObject* d = g->UnLockDialoge.Get()) d->SetActive(false);
        },
        &unlock, kQuiet);
    // The buttons hang on the object AddDialog returned, but the script keeps that object's
    // parent, so that switching it off takes the whole dialog away.
    garage.UnLockDialoge = &unlock.transform().parent()->gameObject();
    GameObject& poor = AddDialog(scene, "InsufficientCashDialoge", "NOT ENOUGH CASH", {600, 300});
    AddLabel(scene, "InsufficientText", "Win levels or watch a video for more.", {640, 350},
             {540, 40}, 24, &poor);
    AddButton(
        scene, "InsufficeintNo", "OK", {640, 430}, {180, 70}, [g] { g->InsufficeintNo(); }, &poor);
    garage.InsufficientCashDialoge = &poor.transform().parent()->gameObject();

    BuildSharedDialogs(scene);
    garage.Loading = &BuildLoadingOverlay(scene);
}

}  // namespace gf::scenes
