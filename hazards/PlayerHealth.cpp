/*
 * Tracks the vehicle's health and turns its loss into a recorded crash. TakeDamage is the single
 * entry for harm; it refreshes the bar and, once health is used up, calls Death, which starts
 * FailLevel. That coroutine writes the outcome for the results screen before requesting it. Update
 * separately moves the snowfall and the arrow, which Start borrows from GameManager along with the
 * bar.
 */
#include "hazards/PlayerHealth.h"

#include <algorithm>

#include "core/Scene.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "gameplay/GameManager.h"
#include "hazards/TornadoAI.h"
#include "physics/Rigidbody.h"
#include "prefs/PrefsBatch.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/SceneNames.h"
#include "services/FrameClock.h"
#include "ui/Slider.h"
#include "vehicle/VehicleController.h"

namespace gf::hazards {

using gameplay::GameManager;

void PlayerHealth::Awake() {
    carRigid = gameObject().GetComponent<Rigidbody>();
    carControl = gameObject().GetComponent<VehicleController>();
    Tornado = scene().FindObjectOfType<TornadoAI>();
}

void PlayerHealth::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        arrow = gm->Arrow;
        healthSLider = gm->healthSLider;
        snowFall = gm->Snowfall;
    }
    dead = false;
    currentHealth = startingHealth;
    // The bar spans this vehicle's own health, so it starts full and empties to 0.
    if (Slider* bar = healthSLider.Get()) {
        bar->minValue = 0.0f;
        bar->maxValue = startingHealth;
    }
    UpdateHealth();
}

void PlayerHealth::TakeDamage(float damageAmount) {
    currentHealth -= damageAmount;
    UpdateHealth();
    // Damage can continue during the crash sequence, so the flag keeps a second FailLevel from
    // starting. One core hit of 100 takes the default 10 down to -90.
    if (currentHealth <= 0.0f && !dead) Death();
}

void PlayerHealth::UpdateHealth() {
    // The raw health; the bar shows it within its own range.
    if (Slider* bar = healthSLider.Get()) bar->SetValue(currentHealth);
}

void PlayerHealth::Update() {
    if (GameObject* snow = snowFall.Get()) {
        // Clamped: past 1 a long frame would overshoot and the trail diverge.
        const float k =
            std::clamp(static_cast<float>(engine().time().deltaTime()) * 9.0f, 0.0f, 1.0f);
        // At 60 frames per second k is 0.15, so the snow closes 15% of the gap each frame; from
        // 1/9 s upward it lands on the vehicle.
        Transform& t = snow->transform();
        t.SetPosition(glm::mix(t.position(), transform().position(), k));
    }
    UpdateArrowPosition();
}

void PlayerHealth::UpdateArrowPosition() {
    GameObject* a = arrow.Get();
    if (!a) return;
    const glm::vec3 from = transform().position();
    a->transform().SetPosition(from + glm::vec3(0, 1, 0));
    if (TornadoAI* tornado = Tornado.Get()) {
        const glm::vec3 to = tornado->transform().position() - from;
        // A near-zero vector has no usable direction to normalize, so the arrow keeps its last
        // rotation.
        if (glm::length(to) > 1e-4f)
            a->transform().SetRotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0)));
    }
}

void PlayerHealth::Death() {
    dead = true;
    // With gravity and steering off, the tornado's pull can carry the wreck.
    if (Rigidbody* rb = carRigid.Get()) rb->SetUseGravity(false);
    if (VehicleController* control = carControl.Get()) control->SetEnabled(false);
    StartCoroutine(FailLevel());
}

Sequence PlayerHealth::FailLevel() {
    co_await Wait(5.0);
    // Set even when another load is pending, unlike the saved outcome below.
    if (GameManager* gm = GameManager::Instance()) gm->IsGame = true;
    // Restart or menu was chosen first: that load goes on, and nothing is recorded.
    if (engine().scenes().LoadPending()) co_return;
    {
        // The inner scope closes the batch before the results scene is requested, since that scene
        // reads these keys.
        PrefsBatch outcome(engine().prefs());  // the outcome and its pay land together
        engine().prefs().SetInt(progress::keys::kTotalEarning, 0);
        engine().prefs().SetString(progress::keys::kGameOver, "Crash");
    }
    engine().scenes().LoadSceneAsync(progress::scenenames::kGameOver);
    engine().time().SetTimeScale(0.2);
    // Waits count game time, so at scale 0.2 this second lasts about five real ones.
    co_await Wait(1.0);
    if (GameManager* gm = GameManager::Instance()) gm->failCondition = true;
}

void PlayerHealth::Publish(ScriptFace& face) {
    face.SetType("PlayerHealth");
    face.Field("startingHealth", static_cast<double>(startingHealth));
    face.Field("currentHealth", static_cast<double>(currentHealth));
    face.Field("dead", dead);
    face.CallWith("TakeDamage", [this](double amount) { TakeDamage(static_cast<float>(amount)); });
}

}  // namespace gf::hazards
