#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class AudioSource;
class Button;
class Text;
}  // namespace gf

namespace gf::frontend {

// The settings screen: graphics level, sound, music and control scheme, applied and saved at
// once; cancel writes back what was saved when the screen woke.
class GameSettingsManager : public Component {
  public:
    std::vector<Ref<GameObject>> controlsGlow;  // 4
    std::vector<Ref<GameObject>> musicglow;     // on, off
    std::vector<Ref<GameObject>> soundsGlow;    // on, off
    Ref<Text> gfxText;
    Ref<AudioSource> soundAudioSource;
    Ref<AudioSource> musicAudioSource;
    Ref<Button> leftGfxButton, rightGfxButton;

    void SetGfxLeft();
    void SetGfxRight();
    void SetSound(int _index);
    void SetMusic(int _index);
    void SetControls(int _index);
    void CancelSettings();

    int graphicsStep() const { return tempValueofGraphics; }

    void Publish(ScriptFace& face) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void CheckSettings();
    void SetLeftRightButtonsOfGfx(int number, int min, int max);
    void ShowGraphics(int level);
    bool ApplyScheme(int scheme);
    static void Highlight(const std::vector<Ref<GameObject>>& glows, int index);
    static bool ApplyOnOff(const std::vector<Ref<GameObject>>& glows,
                           const Ref<AudioSource>& source, int value);

    int gfxValue = 0;
    int controlsValue = 0;
    int soundsValue = 0;
    int musicValue = 0;
    int tempValueofGraphics = 0;
};

}  // namespace gf::frontend
