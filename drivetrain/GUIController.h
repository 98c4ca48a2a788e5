#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"
#include "core/Template.h"

namespace gf {
class Button;
class Text;
}  // namespace gf

namespace gf::drivetrain {

// The demo's on-screen panel: rev counter, speed, gear, one drive button per axle of the
// followed vehicle, and switches for four-wheel drive and anti-lock.
class GUIController : public Component {
  public:
    Ref<GameObject> vehicle, oldVehicle;
    Ref<GameObject> rpmNeedle;
    Ref<Text> unitUI, speedUI, gearUI;
    float maxRpm = 10000.0f;
    float maxRpmAngle = 315.0f;
    float zeroRpmAngle = 225.0f;
    bool isMetric = true;
    int speed = 0;
    int gear = 0;
    std::string gearText;
    float rpm = 0.0f, targetRpm = 0.0f;
    Template transaxleButtonPrefab;
    Ref<GameObject> canvas;
    std::vector<Ref<GameObject>> transaxleButtons;
    std::array<std::string, 22> gears;
    // The switches; their labels show the followed vehicle's state.
    Ref<Button> awdButton, absButton;

    GUIController();
    void InitButtons();
    void SetMeter();
    void SetSpeed(float currentSpeed);
    void SetGear(int currentGear);
    void ToggleAxle(int nr);
    void ToggleAbs(bool toggle);
    void ToggleAwd(bool toggle);
    void levelReset();
    // The needle angle for an rpm on the dial.
    float NeedleAngle(float rpmValue) const;
    // The point `radius` from the dial's centre towards a needle angle (degrees, anticlockwise
    // on screen, whose y points down), relative to that centre; and the turn of a widget laid
    // along that direction.
    static glm::vec2 DialOffset(float degrees, float radius);
    static glm::quat DialTurn(float degrees);
    // The end of the dial for a motor: its rev limit, up to the next thousand.
    static float DialRange(float motorMaxRpm);
    static constexpr float kMetresPerSecondToKmh = 3.6f;

  protected:
    void Start() override;
    void Update() override;

  private:
    class CarController* Car() const;
    void Label(int axle, bool powered);
    void ShowSwitches();
    void TurnNeedle(float angle);
};

}  // namespace gf::drivetrain
