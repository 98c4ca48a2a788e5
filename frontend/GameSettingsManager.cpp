/*
 * Loads the saved graphics, control, sound and music values, shows them as highlighted buttons and
 * a level name, and applies them to the quality service, the vehicle flags and the audio objects.
 * Awake has to run before Start, because CheckSettings uses the graphics value read there. Each
 * setter applies its choice and saves it at once, while the values read in Awake stay untouched so
 * that CancelSettings can write them back. A separate working value follows the graphics buttons.
 */
#include "frontend/GameSettingsManager.h"

#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "services/Log.h"
#include "services/QualitySettings.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "vehicle/VehicleSettings.h"

namespace gf::frontend {

void GameSettingsManager::Awake() {
    SavedPrefs& p = engine().prefs();
    gfxValue = p.GetInt(progress::keys::kGraphics, 0);
    controlsValue = p.GetInt(progress::keys::kControls, 0);
    soundsValue = p.GetInt(progress::keys::kSound, 0);
    musicValue = p.GetInt(progress::keys::kMusic, 0);
    // The left and right steps change this copy and leave gfxValue alone as the value to return
    // to.
    tempValueofGraphics = gfxValue;
}

void GameSettingsManager::Start() {
    CheckSettings();
    engine().log().Info("Music :" +
                        std::to_string(engine().prefs().GetInt(progress::keys::kMusic)));
    engine().log().Info("Sound :" +
                        std::to_string(engine().prefs().GetInt(progress::keys::kSound)));
}

void GameSettingsManager::Update() {
    // Done every frame, so the step methods need no button code. The limits 0 and 2 match the
    // three names in ShowGraphics.
    SetLeftRightButtonsOfGfx(tempValueofGraphics, 0, 2);
}

// Switches every glow off before lighting one, so at most one stays lit. An index outside the
// list, such as -1, serves to clear them all.
void GameSettingsManager::Highlight(const std::vector<Ref<GameObject>>& glows, int index) {
    for (const auto& g : glows)
        if (GameObject* o = g.Get()) o->SetActive(false);
    if (index >= 0 && index < static_cast<int>(glows.size()))
        if (GameObject* o = glows[static_cast<std::size_t>(index)].Get()) o->SetActive(true);
}

// Here 0 means on and 1 means off. Value 0 lights glows[0] and activates the source's object; 1
// lights glows[1] and deactivates it; 2 clears both glows, leaves the source as it was and returns
// false.
bool GameSettingsManager::ApplyOnOff(const std::vector<Ref<GameObject>>& glows,
                                     const Ref<AudioSource>& source, int value) {
    Highlight(glows, -1);
    if (value != 0 && value != 1) return false;
    Highlight(glows, value);
    if (AudioSource* s = source.Get()) s->gameObject().SetActive(value == 0);
    return true;
}

bool GameSettingsManager::ApplyScheme(int scheme) {
    Highlight(controlsGlow, -1);
    VehicleSettings& flags = engine().vehicleSettings();
    switch (scheme) {
        case 0:
            flags.useSteeringWheel = false;
            flags.useAccelerometer = false;
            break;
        case 1:
            // Both flags are written even though one changes the meaning: going from scheme 3 to 1
            // must also turn the accelerometer off.
            flags.useSteeringWheel = true;
            flags.useAccelerometer = false;
            break;
        case 2:
            break;  // leaves both flags as they are
        case 3:
            flags.useSteeringWheel = false;
            flags.useAccelerometer = true;
            break;
        default:
            // An unknown scheme leaves the vehicle flags alone, but its glows are already cleared.
            return false;
    }
    Highlight(controlsGlow, scheme);
    return true;
}

void GameSettingsManager::ShowGraphics(int level) {
    static const char* kNames[] = {"Low", "Medium", "High"};
    // A level outside the name table leaves the old text in place.
    if (level >= 0 && level <= 2)
        if (Text* t = gfxText.Get()) t->text = kNames[level];
}

void GameSettingsManager::CheckSettings() {
    SavedPrefs& p = engine().prefs();
    ApplyScheme(p.GetInt(progress::keys::kControls));
    ApplyOnOff(soundsGlow, soundAudioSource, p.GetInt(progress::keys::kSound));
    ApplyOnOff(musicglow, musicAudioSource, p.GetInt(progress::keys::kMusic));
    // Uses the value from Awake, while the three calls above read the prefs again.
    ShowGraphics(gfxValue);
    engine().quality().SetQualityLevel(gfxValue);
}

void GameSettingsManager::SetLeftRightButtonsOfGfx(int number, int min, int max) {
    Button* lower = leftGfxButton.Get();
    Button* higher = rightGfxButton.Get();
    // With limits 0 and 2, number 1 enables both buttons, 0 only the right one and 2 only the left
    // one.
    if (number != min && number != max) {
        if (lower) lower->interactable = true;
        if (higher) higher->interactable = true;
    } else if (number == min) {
        if (higher) higher->interactable = true;
        if (lower) lower->interactable = false;
    } else {
        if (higher) higher->interactable = false;
        if (lower) lower->interactable = true;
    }
}

void GameSettingsManager::SetGfxRight() {
    ++tempValueofGraphics;
    // Shows, applies and saves the same new step: from 1 to 2 the text becomes "High", and 2 goes
    // to the quality service and the prefs.
    ShowGraphics(tempValueofGraphics);
    engine().quality().SetQualityLevel(tempValueofGraphics);
    engine().prefs().SetInt(progress::keys::kGraphics, tempValueofGraphics);
}

void GameSettingsManager::SetGfxLeft() {
    --tempValueofGraphics;
    ShowGraphics(tempValueofGraphics);
    engine().quality().SetQualityLevel(tempValueofGraphics);
    engine().prefs().SetInt(progress::keys::kGraphics, tempValueofGraphics);
}

void GameSettingsManager::SetSound(int _index) {
    ApplyOnOff(soundsGlow, soundAudioSource, _index);
    // Saved in the code that ApplyOnOff takes, 0 for on, so CheckSettings can pass it straight
    // back.
    engine().prefs().SetInt(progress::keys::kSound, _index);
}

void GameSettingsManager::SetMusic(int _index) {
    ApplyOnOff(musicglow, musicAudioSource, _index);
    engine().prefs().SetInt(progress::keys::kMusic, _index);
}

void GameSettingsManager::SetControls(int _index) {
    ApplyScheme(_index);
    engine().prefs().SetInt(progress::keys::kControls, _index);
}

// Writes back the values from Awake, undoing in the prefs whatever the setters have saved since.
void GameSettingsManager::CancelSettings() {
    SavedPrefs& p = engine().prefs();
    p.SetInt(progress::keys::kGraphics, gfxValue);
    p.SetInt(progress::keys::kControls, controlsValue);
    p.SetInt(progress::keys::kSound, soundsValue);
    p.SetInt(progress::keys::kMusic, musicValue);
}

void GameSettingsManager::Publish(ScriptFace& face) {
    face.SetType("GameSettingsManager");
    face.Field("gfxValue", static_cast<double>(gfxValue));
    face.Field("controlsValue", static_cast<double>(controlsValue));
    face.Field("soundsValue", static_cast<double>(soundsValue));
    face.Field("musicValue", static_cast<double>(musicValue));
    face.Field("tempValueofGraphics", static_cast<double>(tempValueofGraphics));
}

}  // namespace gf::frontend
