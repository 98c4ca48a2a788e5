/*
 * Keeps the chosen quality as 0, 1 or 2 and applies it. Choose saves the value and Mark lights its
 * one mark and sets the engine level; Start applies the saved value again through Mark.
 */
#include "frontend/qualitysetting.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "services/QualitySettings.h"

namespace gf::frontend {

namespace {
constexpr int kEngineLevel[] = {2, 3, 6};  // low, medium, high
}

void qualitysetting::Start() {
    if (engine().prefs().GetInt(progress::keys::kSettingPanel) == 0) {
        settingButton();
        engine().prefs().SetInt(progress::keys::kSettingPanel, 1);
    }
    Mark(engine().prefs().GetInt(progress::keys::kQuality));
}

void qualitysetting::Mark(int quality) {
    // Any other saved value leaves marks and level alone; it would index past kEngineLevel below.
    if (quality < 0 || quality > 2) return;
    const Ref<GameObject>* marks[] = {&lowimage, &mediumimage, &highimage};
    for (int i = 0; i < 3; ++i)
        if (GameObject* m = marks[i]->Get()) m->SetActive(i == quality);
    // Quality 1, for example, lights the medium mark and sets engine level 3.
    engine().quality().SetQualityLevel(kEngineLevel[quality]);
}

void qualitysetting::Choose(int quality) {
    engine().prefs().SetInt(progress::keys::kQuality, quality);
    Mark(quality);
}

void qualitysetting::settingButton() {
    if (GameObject* p = settingpannel.Get()) p->SetActive(true);
}

void qualitysetting::settingcross() {
    if (GameObject* p = settingpannel.Get()) p->SetActive(false);
}

}  // namespace gf::frontend
