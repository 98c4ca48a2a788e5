/*
 * Buffers raw input from the runner and turns it into one steady snapshot per frame. Setters write
 * pending values at any time, Latch copies them into the fields the getters read, and GetAxis
 * works out its values from that snapshot. Axis overrides skip Latch, so a new one is seen at
 * once.
 */
#include "input/Input.h"

#include <algorithm>

namespace gf {

std::optional<Key> KeyFromName(std::string_view name) {
    static const std::pair<std::string_view, Key> kNames[] = {
        {"escape", Key::Escape}, {"up", Key::Up}, {"down", Key::Down}, {"left", Key::Left},
        {"right", Key::Right},   {"w", Key::W},   {"a", Key::A},       {"s", Key::S},
        {"d", Key::D},           {"q", Key::Q},   {"e", Key::E},       {"space", Key::Space},
        {"return", Key::Return}};
    for (const auto& [n, key] : kNames)
        if (n == name) return key;
    return std::nullopt;
}

void Input::SetKeyHeld(Key key, bool held) {
    // Only a change from up to held is a press, so repeated held reports add none. The flag
    // survives a release before Latch, so a quick tap still counts.
    if (held && !rawHeld_[Index(key)]) pressed_[Index(key)] = true;
    rawHeld_[Index(key)] = held;
}

void Input::PressKey(Key key) {
    pressed_[Index(key)] = true;
}

void Input::SetAxisOverride(const std::string& axis, float value) {
    overrides_[axis] = value;
}

void Input::SetPointer(const glm::vec2& position, bool buttonHeld) {
    pendingPointer_ = position;
    pendingPointerHeld_ = buttonHeld;
}

void Input::SetPointerButton(int button, bool held) {
    if (button >= 1 && button <= 2) pendingButtons_[static_cast<std::size_t>(button)] = held;
}

bool Input::pointerButton(int button) const {
    if (button == 0) return pointerHeld_;
    return button >= 1 && button <= 2 && buttons_[static_cast<std::size_t>(button)];
}

bool Input::pointerButtonDown(int button) const {
    if (button == 0) return pointerDown();
    const auto i = static_cast<std::size_t>(button);
    return button >= 1 && button <= 2 && buttons_[i] && !buttonsBefore_[i];
}

void Input::Latch() {
    buttonsBefore_ = buttons_;
    buttons_ = pendingButtons_;
    // Taken before pointer_ is overwritten below: moving from 10 to 14 gives 4, and afterwards it
    // would give 0.
    pointerDelta_ = pendingPointer_ - pointer_;
    scroll_ = pendingScroll_;
    pendingScroll_ = 0.0f;
    for (std::size_t i = 0; i < kKeys; ++i) {
        down_[i] = pressed_[i];
        held_[i] = rawHeld_[i];
        // Cleared so that a press lasts one frame, while rawHeld_ stays until the runner reports a
        // release.
        pressed_[i] = false;
    }
    pointerWasHeld_ = pointerHeld_;
    pointer_ = pendingPointer_;
    pointerHeld_ = pendingPointerHeld_;
    tilt_ = pendingTilt_;
}

float Input::GetAxis(std::string_view axis) const {
    float value = 0.0f;
    if (axis == "Horizontal") {
        // Right and D together still count as 1, and opposite keys cancel to 0.
        value = static_cast<float>((GetKey(Key::Right) || GetKey(Key::D)) -
                                   (GetKey(Key::Left) || GetKey(Key::A)));
    } else if (axis == "Vertical") {
        value = static_cast<float>((GetKey(Key::Up) || GetKey(Key::W)) -
                                   (GetKey(Key::Down) || GetKey(Key::S)));
    }
    // Pointer movement in canvas units, a tenth per unit like a mouse's counts.
    if (axis == "Mouse X") return pointerDelta_.x * 0.1f;
    if (axis == "Mouse Y") return -pointerDelta_.y * 0.1f;
    if (axis == "Mouse ScrollWheel") return scroll_;
    // Added before the clamp, so a held key plus 0.5 gives 1.
    if (auto it = overrides_.find(axis); it != overrides_.end()) value += it->second;
    return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace gf
