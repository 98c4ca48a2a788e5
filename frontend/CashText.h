#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Text;
}

namespace gf::frontend {

// Every front-end scene's shared dialogs (exit, settings, free-cash offer) and what the back
// key does in that scene.
class CashText : public Component {
  public:
    static CashText* instance();

    bool Privacy = false;  // the main menu's privacy panel is open
    Ref<GameObject> ExitDialoge;
    Ref<GameObject> SettingDialoge;
    Ref<GameObject> WatchVideo;
    Ref<Text> Nointernet;

    void ExitFunc();
    void ExitYes();
    void ExitNo();
    void SettingFunc();
    void SettingFuncBack();
    void WatchVideoFuncShow();
    void WatchVideoFunc();
    void FreeCashAd();

    bool exitOpen() const { return isexit; }
    bool settingsOpen() const { return issetting; }
    bool freeCashOpen() const { return isfreecash; }

    void Publish(ScriptFace& face) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void PopIn(GameObject* dialog);
    static void Hide(GameObject* dialog);
    void BackInLevelSelection();
    void BackInModeSelection();
    void BackInVehicleSelection();
    void BackInMainMenu();
    void CloseFreeCash();
    void LoadThroughLoadingScreen(GameObject* overlay, const char* scene);

    bool isexit = false;
    bool issetting = false;
    bool isfreecash = false;
};

}  // namespace gf::frontend
