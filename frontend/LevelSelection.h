#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Button;
class Text;
}  // namespace gf

namespace gf::frontend {

class Typing1;

// The level-selection screen: chapter pages of level buttons, the unlocked look and the
// highlighted level, the lock dialog, the mission text, play and back.
class LevelSelection : public Component {
  public:
    static LevelSelection* instance();

    Ref<GameObject> Loading;
    std::vector<Ref<GameObject>> LevelBtns;
    Ref<Typing1> MissionDescription;
    Ref<GameObject> LockDialoge;
    std::vector<Ref<GameObject>> chapters;
    bool IsLocked = false;
    std::vector<int> radius;
    std::vector<int> dangrouszonetime;
    std::vector<int> turnadospeed;
    Ref<GameObject> Leftbtn;
    Ref<GameObject> rightbtn;
    Ref<Button> play;
    Ref<Text> LevelCashText;

    void LevelNo(int Levelno);
    void LeftFun();
    void RightFun();
    void LockOk();
    void Playbtn();
    void Back();

    int page() const { return count; }

    void Publish(ScriptFace& face) override;

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    int Unlocked() const;  // "UnlockedLevel", at most the number of buttons
    void ShowCash();
    void Slide(int page, float x, double seconds);
    static void SetInteractable(GameObject* control, bool on);
    static void SetPulse(GameObject* control, bool on);
    static void ShowChild(GameObject* button, int child, bool shown);

    int count = 0;
    std::vector<int> slideTweens_;  // per page, the running slide
};

}  // namespace gf::frontend
