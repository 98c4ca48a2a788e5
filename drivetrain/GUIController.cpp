/*
 * Drives the on-screen panel for whichever vehicle the orbit camera looks at. Update rebuilds the
 * axle buttons after a change of vehicle, sets the dial range, then refreshes needle, texts and
 * switch labels. The button handlers write straight into the followed CarController, which Car
 * looks up afresh on each call, so a missing vehicle just leaves the readings as they were.
 */
#include "drivetrain/GUIController.h"

#include <algorithm>
#include <cmath>

#include "core/Scene.h"
#include "drivetrain/CameraDefault.h"
#include "drivetrain/CarController.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "services/FrameClock.h"
#include "ui/Button.h"
#include "ui/CanvasRect.h"
#include "ui/Text.h"

namespace gf::drivetrain {

// Matches the gearbox's indices: 0 is reverse, 1 neutral, and index 2 reads "1", up to index 21
// reading "20".
GUIController::GUIController() {
    gears[0] = "R";
    gears[1] = "N";
    for (int i = 2; i < 22; ++i) gears[static_cast<std::size_t>(i)] = std::to_string(i - 1);
}

CarController* GUIController::Car() const {
    GameObject* v = vehicle.Get();
    return v ? v->GetComponent<CarController>() : nullptr;
}

void GUIController::Start() {
    if (auto* orbit = scene().FindObjectOfType<CameraDefault>()) vehicle = orbit->TargetLookAt;
    InitButtons();
}

void GUIController::Label(int axle, bool powered) {
    if (axle < 0 || axle >= static_cast<int>(transaxleButtons.size())) return;
    GameObject* button = transaxleButtons[static_cast<std::size_t>(axle)].Get();
    if (!button) return;
    if (Text* label = button->GetComponentInChildren<Text>(true))
        label->text = "Axle " + std::to_string(axle + 1) + (powered ? " [powered]" : " [passive]");
}

// The old buttons go first, even when there is no car to build new ones for, so none is left
// acting on another vehicle's axles.
void GUIController::InitButtons() {
    for (const auto& b : transaxleButtons)
        if (GameObject* o = b.Get()) scene().Destroy(*o);
    transaxleButtons.clear();
    CarController* car = Car();
    if (!car || !transaxleButtonPrefab) return;
    for (int i = 0; i < static_cast<int>(car->axleInfos.size()); ++i) {
        GameObject& button = scene().Instantiate(transaxleButtonPrefab, glm::vec3(0.0f),
                                                 glm::quat(1, 0, 0, 0), canvas.Get());
        // Screen y counts from the bottom: 200 + 50 i from the bottom edge.
        if (auto* rect = button.GetComponent<CanvasRect>())
            rect->position = {100.0f, 200.0f + 50.0f * static_cast<float>(i)};
        // The index is captured by value and the car is looked up at the click, so the button acts
        // on the vehicle followed then.
        if (auto* b = button.GetComponent<Button>()) b->AddListener([this, i] { ToggleAxle(i); });
        transaxleButtons.emplace_back(&button);
        Label(i, car->axleInfos[static_cast<std::size_t>(i)].motor);
    }
}

void GUIController::Update() {
    // This compares before the camera's target is fetched below: a new target is stored in this
    // frame and its buttons are built in the next. Copying to oldVehicle after the fetch would
    // hide the change.
    if (vehicle.Get() != oldVehicle.Get()) InitButtons();
    oldVehicle = vehicle;
    if (auto* orbit = scene().FindObjectOfType<CameraDefault>()) vehicle = orbit->TargetLookAt;
    // The range must be set before SetMeter, whose needle angle divides by maxRpm.
    if (CarController* car = Car()) maxRpm = DialRange(car->engine.maxRpm);
    // SetMeter shows the speed and gear text stored by the previous frame's SetSpeed and SetGear,
    // so those two readings run one frame behind.
    SetMeter();
    if (CarController* car = Car()) {
        SetSpeed(car->speed * kMetresPerSecondToKmh);
        SetGear(car->transmission.gear);
    }
    ShowSwitches();
}

// A limit of 4200 gives a dial to 5000, while 4000 stays 4000; the floor of 1000 keeps the range
// from reaching zero.
float GUIController::DialRange(float motorMaxRpm) {
    return std::max(1000.0f, std::ceil(motorMaxRpm / 1000.0f) * 1000.0f);
}

// Runs every frame, so the labels also follow changes made with the keys in Inputs.
void GUIController::ShowSwitches() {
    const CarController* car = Car();
    if (!car) return;
    if (Button* b = awdButton.Get()) b->label = car->awd ? "AWD on" : "AWD off";
    if (Button* b = absButton.Get()) b->label = car->abs ? "ABS on" : "ABS off";
}

// The needle turns about the dial's centre: one end there, the other towards the rim.
void GUIController::TurnNeedle(float angle) {
    GameObject* needle = rpmNeedle.Get();
    if (!needle) return;
    // The widget's middle is placed half its length out along the angle, so a needle 80 long sits
    // 40 from the centre.
    needle->transform().localRotation = DialTurn(angle);
    auto* rect = needle->GetComponent<CanvasRect>();
    if (!rect) return;
    // Its place is kept relative to the dial's centre.
    rect->position = DialOffset(angle, rect->size.x * 0.5f);
}

// The sine is negated because canvas y points down: 90 degrees at radius 100 gives (0, -100),
// straight above the centre.
glm::vec2 GUIController::DialOffset(float degrees, float radius) {
    const float a = glm::radians(degrees);
    return glm::vec2(std::cos(a), -std::sin(a)) * radius;
}

glm::quat GUIController::DialTurn(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

// With the default angles the sweep is 270 degrees, falling as rpm rises: zero gives 270 - 45 =
// 225, half range 90, and full range -45, which wraps to 315.
float GUIController::NeedleAngle(float r) const {
    float angle =
        (zeroRpmAngle + 360.0f - maxRpmAngle) * (1.0f - r / maxRpm) - (360.0f - maxRpmAngle);
    if (angle <= 0.0f) angle += 360.0f;
    return angle;
}

void GUIController::SetMeter() {
    if (Text* t = unitUI.Get()) t->text = isMetric ? "km/h" : "mph";
    if (Text* t = gearUI.Get()) t->text = gearText;
    if (Text* t = speedUI.Get()) t->text = std::to_string(speed);
    if (CarController* car = Car()) targetRpm = car->engine.currentRpm;
    // The needle closes a share of the gap each frame, 0.3 of it for a frame of 0.05 s; the cap at
    // 1 stops it overshooting in long frames.
    rpm +=
        (targetRpm - rpm) * std::min(1.0f, static_cast<float>(engine().time().deltaTime()) * 6.0f);
    TurnNeedle(NeedleAngle(rpm));
}

// Takes km/h: 100 is stored as 100, or as 62 when the panel is in miles.
void GUIController::SetSpeed(float currentSpeed) {
    speed = static_cast<int>(std::lround(isMetric ? currentSpeed : currentSpeed * 0.621371f));
}

void GUIController::SetGear(int currentGear) {
    gear = currentGear;
    // A gear outside the table keeps the last text.
    if (currentGear >= 0 && currentGear < static_cast<int>(gears.size()))
        gearText = gears[static_cast<std::size_t>(currentGear)];
}

void GUIController::ToggleAxle(int nr) {
    CarController* car = Car();
    if (!car || nr < 0 || nr >= static_cast<int>(car->axleInfos.size())) return;
    // With two powered axles either can be switched off; with one, its own button changes nothing,
    // while another axle's button still adds power there.
    int powered = 0;
    for (const AxleInfo& a : car->axleInfos) powered += a.motor;
    AxleInfo& axle = car->axleInfos[static_cast<std::size_t>(nr)];
    // The last powered axle stays powered.
    axle.motor = powered < 2 || !axle.motor;
    Label(nr, axle.motor);
}

// The argument is ignored: the car's own flag is flipped, since the keys can change it as well.
void GUIController::ToggleAbs(bool) {
    if (CarController* car = Car()) car->abs = !car->abs;
}

void GUIController::ToggleAwd(bool) {
    if (CarController* car = Car()) car->awd = !car->awd;
}

void GUIController::levelReset() {
    engine().scenes().LoadScene(scene().name());
}

}  // namespace gf::drivetrain
