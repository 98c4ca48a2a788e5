#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "tween/Easing.h"

namespace gf {

class GameObject;
class FrameClock;

// Tweens of an object's position or scale, and punch-scale shakes. A tween ends with its object;
// a cancelled tween leaves the value where it was.
class TweenSystem {
    struct Tween;

  public:
    // Options of a tween just created; all setters return the builder.
    class Builder {
      public:
        Builder(TweenSystem& system, int id) : system_(system), id_(id) {}
        Builder& setEase(Ease ease);
        Builder& setIgnoreTimeScale(bool ignore);
        Builder& setOnComplete(std::function<void()> onComplete);
        // Further runs after the first; -1 repeats endlessly (and never completes). Each run
        // jumps back to the start value.
        Builder& setRepeat(int count);
        int id() const { return id_; }
        operator int() const { return id_; }

      private:
        Tween* Find();
        TweenSystem& system_;
        int id_;
    };

    explicit TweenSystem(const FrameClock& clock) : clock_(clock) {}

    Builder Scale(GameObject& object, const glm::vec3& to, double seconds);
    Builder Move(GameObject& object, const glm::vec3& worldTo, double seconds);
    Builder MoveLocal(GameObject& object, const glm::vec3& localTo, double seconds);
    // Shakes the local scale by up to `amount` and decays back to the scale it had at the start.
    // A punch still running on the object is stopped first and the object put back to the scale
    // it had before that punch began, so punches never pile up.
    Builder PunchScale(GameObject& object, const glm::vec3& amount, double seconds,
                       int vibrato = 10, float elasticity = 1.0f);

    void Cancel(int id);
    void CancelAll(const GameObject& object);
    bool IsTweening(int id) const;
    bool IsTweening(const GameObject& object) const;
    std::size_t Count() const { return tweens_.size(); }

    // Advances every tween (the frame's tween phase).
    void Tick();

  private:
    enum class Kind { Scale, Move, MoveLocal, Punch };
    struct Tween {
        int id;
        Kind kind;
        GameObject* object;
        std::weak_ptr<const void> alive;
        glm::vec3 from;
        glm::vec3 to;  // the amount for a punch
        double duration;
        double elapsed = 0.0;
        Ease ease = Ease::Linear;
        bool ignoreTimeScale = false;
        int repeat = 0;
        int vibrato = 10;
        float elasticity = 1.0f;
        std::function<void()> onComplete;
        bool cancelled = false;
    };

    Builder Add(Kind kind, GameObject& object, const glm::vec3& from, const glm::vec3& to,
                double seconds);
    void SettleRunningPunches(GameObject& object);
    static void Apply(Tween& tween, float fraction);
    static glm::vec3 Lerp(const Tween& tween, float fraction);

    const FrameClock& clock_;
    int nextId_ = 1;
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace gf
