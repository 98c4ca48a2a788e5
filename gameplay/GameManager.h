#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"
#include "core/Template.h"
#include "gameplay/PlayerSpawned.h"

namespace gf {
class Button;
class Slider;
class Text;
}  // namespace gf

namespace gf::gameplay {

// The controller of the gameplay scene: spawns the chosen vehicle, records the outcome of the
// level attempt, and owns the pause panel, the exit dialog, the back key and the time scale.
class GameManager : public Component {
  public:
    enum class MissionType { Travel = 0, Drift = 1, Air = 2, Speed = 3, Distruct = 4 };
    enum class EnviormentType { Snow = 0, Green = 1, Desert = 2 };

    // Raised once per level attempt, right after the vehicle is created.
    static PlayerSpawned OnPLayerSPawned;
    // The controller of the running gameplay scene (null once it is gone).
    static GameManager* Instance();

    // Scene-set.
    std::vector<Template> Players;  // one per garage vehicle, in garage order
    int playerID = 0;
    std::vector<Ref<GameObject>> spawnPoints;
    std::vector<Ref<GameObject>> enviornmentParticles;
    Ref<GameObject> Snowfall;
    bool missionCondition = false;
    bool failCondition = false;
    Ref<Text> timeText;
    Ref<Text> MissionText;
    Ref<Button> pauseBtn;
    Ref<GameObject> PausePanel;
    Ref<GameObject> ExitDialoge;
    Ref<GameObject> Loading;
    std::vector<std::string> musicClips;
    Ref<Slider> healthSLider;
    Ref<Text> earningText;
    Ref<GameObject> Arrow;
    bool IsGame = false;  // the outcome is recorded
    MissionType Missions = MissionType::Travel;
    EnviormentType enviornment = EnviormentType::Snow;
    std::vector<Ref<GameObject>> Enviornments;
    Ref<Text> DriftCountText;

    // Controls.
    void PauseGame();
    void Resume();
    void ExitYes();
    void ExitNo();
    void Restart();
    void Menu();
    void IncreamentEarning(int inc);
    void TimeControl();

    // Read-outs for the HUD and tests.
    bool isPaused() const { return IsPause; }
    bool isExitOpen() const { return IsExit; }
    GameObject* player() const { return playerObj.Get(); }
    float levelTimeRemaining() const { return levelTime; }
    void SetLevelTimeRemaining(float seconds) { levelTime = seconds; }

    // The clock text of `seconds`: "1:30" from a minute on, "45 Sec" below.
    static std::string ClockText(double seconds);

    void Publish(ScriptFace& face) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void SpawnPlayer();
    void GameOver();
    bool LeavingAlready();
    void HandleBackKey();
    void ShowBanner();
    void HideBanner();

    bool IsPause = false;
    bool IsExit = false;
    Ref<GameObject> playerObj;
    float levelTime = 0.0f;
    bool updated = false;
};

}  // namespace gf::gameplay
