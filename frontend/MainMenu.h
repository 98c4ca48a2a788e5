#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"
#include "sequences/Sequence.h"

namespace gf {
class Button;
class LoadOperation;
class Slider;
class Text;
}  // namespace gf

namespace gf::frontend {

// The single-screen menu layout: level list, showroom, modes, quality and free-cash panels, the
// skip-level dialog, all in one scene; it loads the gameplay scene "GamePlay" by name.
class MainMenu : public Component {
  public:
    static MainMenu* Instance();

    std::vector<Ref<GameObject>> Cars;
    std::vector<Ref<GameObject>> blacks;
    Ref<GameObject> VehicleSelection;
    Ref<GameObject> LevelSelection;
    Ref<GameObject> BtnContainer;
    Ref<Text> MissionText;
    Ref<GameObject> qualityPanel;
    Ref<GameObject> Loading;
    Ref<GameObject> SkipDialog;
    std::vector<std::string> hints;
    Ref<GameObject> FreeCashPanel;

    void LetsStart();
    void VehicleSelect();
    void DeselectAll();
    void SelectMode(int index);
    void DeselectMode();
    void SelectLevel(int level);
    void Play();
    void SetupCars();
    void UnlockLevels();
    void StartQuality() { Show(qualityPanel, true); }
    void CrossQuality() { Show(qualityPanel, false); }
    void FreeCashButton() { Show(FreeCashPanel, true); }
    void FreeCashCross() { Show(FreeCashPanel, false); }
    void ShowFreeCashAd();
    void SkipButton() { Show(SkipDialog, true); }
    void NoSkip() { Show(SkipDialog, false); }
    void YesSkipThisLevel();
    void UnlockSkipLevel();
    void More();
    void RateUs();
    void LoadScene(const std::string& scene, GameObject* loadingg);

    int unlocked() const { return unlockedLevels; }

    void Publish(ScriptFace& face) override;

  protected:
    void Start() override;

  private:
    static void Show(const Ref<GameObject>& object, bool shown);
    Sequence LoadAsyncGameplay(std::string scene);  // a copy: the sequence outlives the call

    Ref<Text> hintText;
    int unlockedLevels = 0;
    std::vector<Ref<Button>> bns;
    std::shared_ptr<LoadOperation> async;
    Ref<Slider> loadingSlider;
};

}  // namespace gf::frontend
