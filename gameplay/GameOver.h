#pragma once

#include <string>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class AudioSource;
class Text;
}  // namespace gf

namespace gf::gameplay {

// The results screen: reads the recorded outcome, pays the attempt's cash, unlocks the next
// level after a win on the highest unlocked one, and offers next, restart, home and rate.
class GameOver : public Component {
  public:
    // Scene-set.
    Ref<GameObject> Dialoge;
    Ref<GameObject> crash;
    Ref<GameObject> timeUp;
    Ref<GameObject> levelComplete;
    Ref<GameObject> loading;
    Ref<GameObject> nextButton;
    Ref<GameObject> restart;
    Ref<Text> totalEarningTxt;
    Ref<AudioSource> source;
    Ref<AudioSource> musicSource;
    std::string clip;

    void ClickFun();
    void RateNow();
    void NextBtnFun();
    void RestartBtnFun();
    void HomeBtnFun();

    void Publish(ScriptFace& face) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SetPulse(GameObject* control, bool on);
    void ShowLoadingOnPhones();
    void Load(const std::string& scene);

    int totalEarning = 0;
    int levelpref = 0;
};

}  // namespace gf::gameplay
