/*
 * Lays out the rev counter's marks and numbers every frame from the panel's current range. Step
 * gives the rpm between marks, and GUIController turns each mark's rpm into an angle and an
 * offset, the same mapping the needle uses.
 */
#include "drivetrain/DialScale.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameObject.h"
#include "drivetrain/GUIController.h"
#include "ui/CanvasRect.h"
#include "ui/Text.h"

namespace gf::drivetrain {

namespace {

void Place(GameObject& object, glm::vec2 at) {
    if (auto* rect = object.GetComponent<CanvasRect>()) rect->position = at;
}

}  // namespace

// A range of 10000 over 8 marks leaves 7 gaps of 1.43 thousand, rounded up to a step of 2000;
// fewer than two marks leave no gap to divide by.
float DialScale::Step(float range, std::size_t markCount) {
    if (markCount < 2) return std::max(range, 1000.0f);
    const float thousands = std::ceil(range / 1000.0f / static_cast<float>(markCount - 1));
    return 1000.0f * std::max(1.0f, thousands);
}

void DialScale::LateUpdate() {
    const GUIController* g = gui.Get();
    if (!g) return;
    const float step = Step(g->maxRpm, marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        GameObject* mark = marks[i].Get();
        if (!mark) continue;
        const float rpm = step * static_cast<float>(i);
        // The spare half rpm keeps the mark at the very end of the range despite float rounding.
        const bool shown = rpm <= g->maxRpm + 0.5f;
        mark->SetActive(shown);
        Text* number = i < numbers.size() ? numbers[i].Get() : nullptr;
        if (number) number->gameObject().SetActive(shown);
        if (!shown) continue;
        const float angle = g->NeedleAngle(rpm);
        Place(*mark, GUIController::DialOffset(angle, markRadius));
        mark->transform().localRotation = GUIController::DialTurn(angle);
        if (!number) continue;
        Place(number->gameObject(), GUIController::DialOffset(angle, numberRadius));
        number->text = std::to_string(static_cast<int>(std::lround(rpm / 1000.0f)));
    }
}

}  // namespace gf::drivetrain
