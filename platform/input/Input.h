#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

enum class Key { Escape, Up, Down, Left, Right, W, A, S, D, Q, E, Space, Return, Count };

// Names used by scripts and the command line: "escape", "up", "w", "space", ...
std::optional<Key> KeyFromName(std::string_view name);

// The input of one frame. Runners feed raw state at any time; the engine latches it at the start
// of each frame, so a key press is seen by every component of that frame and by no later one.
class Input {
  public:
    // Raw state from the runner (keyboard, mouse, controller, tilt sensor).
    void SetKeyHeld(Key key, bool held);
    void PressKey(Key key);  // goes down this coming frame even if released before it
    void SetAxisOverride(const std::string& axis, float value);  // controller stick, -1..1
    void SetPointer(const glm::vec2& position, bool buttonHeld);
    // Right (1) and middle (2) pointer buttons; 0 is the left one of SetPointer.
    void SetPointerButton(int button, bool held);
    void AddScroll(float amount) { pendingScroll_ += amount; }
    void SetTilt(const glm::vec3& acceleration) {
        pendingTilt_ = acceleration;
        hasTilt_ = true;
    }

    void Latch();

    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    // The back key: Escape going down this frame.
    bool BackKeyDown() const { return GetKeyDown(Key::Escape); }
    // "Horizontal": right/D minus left/A; "Vertical": up/W minus down/S; plus any override,
    // clamped to -1..1. "Mouse X" and "Mouse Y" are this frame's pointer movement (up is +),
    // "Mouse ScrollWheel" the scrolling. Unknown axes read 0.
    float GetAxis(std::string_view axis) const;
    glm::vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerDown() const { return pointerHeld_ && !pointerWasHeld_; }
    bool pointerButton(int button) const;
    bool pointerButtonDown(int button) const;
    glm::vec3 tilt() const { return tilt_; }
    // A tilt sensor has reported; without one, tilt() holds its default.
    bool hasTilt() const { return hasTilt_; }

  private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

    std::array<bool, kKeys> rawHeld_{};
    std::array<bool, kKeys> pressed_{};
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::map<std::string, float, std::less<>> overrides_;
    glm::vec2 pendingPointer_{0.0f};
    bool pendingPointerHeld_ = false;
    glm::vec2 pointer_{0.0f};
    bool pointerHeld_ = false;
    bool pointerWasHeld_ = false;
    std::array<bool, 3> pendingButtons_{};
    std::array<bool, 3> buttons_{};
    std::array<bool, 3> buttonsBefore_{};
    glm::vec2 pointerDelta_{0.0f};
    float pendingScroll_ = 0.0f;
    float scroll_ = 0.0f;
    glm::vec3 pendingTilt_{0.0f, -1.0f, 0.0f};
    glm::vec3 tilt_{0.0f, -1.0f, 0.0f};
    bool hasTilt_ = false;
};

}  // namespace gf
