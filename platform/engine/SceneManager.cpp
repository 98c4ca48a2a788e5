/*
 * Holds the active scene and replaces it with one from the build list. A normal load only records
 * a request, and EndOfFrame carries it out, so components keep their scene until the frame's
 * passes are over. Background loads advance in BeginFrame and end in the same replacement. A
 * request made while another is pending is refused, whereas SwitchNow drops the pending one and
 * replaces at once.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <utility>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "services/Log.h"

namespace gf {

namespace {
// Built by appending: g++ 12 warns falsely about Quoted(name).
std::string Quoted(std::string_view name) {
    std::string s(1, '\'');
    s.append(name);
    s.push_back('\'');
    return s;
}
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    // A nameless scene with index -1 serves until the first load, so active_ is set from the
    // start.
    active_ = std::make_unique<Scene>(engine_, "", -1);
    active_->Activate();
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<SceneEntry> scenes) {
    buildList_ = std::move(scenes);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    // The first entry wins among equal names; the -1 for an unknown name then fails CheckIndex.
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::CheckIndex(int buildIndex, const std::string& what) const {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(buildList_.size())) return true;
    engine_.log().Error("Scene " + what +
                        " couldn't be loaded because it is not in the build's scene list. "
                        "Add it to the scene list or check the name.");
    return false;
}

bool SceneManager::RefuseWhilePending(int buildIndex) const {
    if (!LoadPending()) return false;
    // The caller must have passed buildIndex through CheckIndex, as it indexes the list below.
    const int loading = pendingAsync_ ? pendingAsync_->buildIndex_ : pendingIndex_;
    engine_.log().Warning(
        "Scene " + Quoted(buildList_[static_cast<size_t>(buildIndex)].name) +
        " was not loaded: " + Quoted(buildList_[static_cast<size_t>(loading)].name) +
        " is still loading, and a load in progress is never cancelled.");
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (!CheckIndex(index, Quoted(name))) return false;
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!CheckIndex(buildIndex, "with build index " + std::to_string(buildIndex))) return false;
    if (RefuseWhilePending(buildIndex)) return false;
    pendingIndex_ = buildIndex;
    return true;
}

std::shared_ptr<LoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (!CheckIndex(index, Quoted(name)))
        return std::make_shared<LoadOperation>(std::string(name), -1, true);
    return LoadSceneAsync(index);
}

std::shared_ptr<LoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!CheckIndex(buildIndex, "with build index " + std::to_string(buildIndex)))
        return std::make_shared<LoadOperation>("", buildIndex, true);
    const std::string& name = buildList_[static_cast<size_t>(buildIndex)].name;
    if (RefuseWhilePending(buildIndex))
        return std::make_shared<LoadOperation>(name, buildIndex, false, true);
    pendingAsync_ = std::make_shared<LoadOperation>(name, buildIndex);
    return pendingAsync_;
}

void SceneManager::BeginFrame(double unscaledDelta) {
    if (!pendingAsync_) return;
    LoadOperation& op = *pendingAsync_;
    // Without a minimum the load is ready in the first BeginFrame after the request.
    double fraction = 1.0;
    if (minLoadFrames_ > 0) {
        // With a minimum of 2 frames the fractions are 0, 0.5 and 1, so progress reads 0, 0.45 and
        // 0.9, and the scene is replaced at the end of the third frame.
        fraction = std::min(1.0, static_cast<double>(op.elapsedFrames_) / minLoadFrames_);
        ++op.elapsedFrames_;
    } else if (minLoadSeconds_ > 0.0) {
        fraction = std::min(1.0, op.elapsedSeconds_ / minLoadSeconds_);
        op.elapsedSeconds_ += unscaledDelta;
    }
    op.progress_ = static_cast<float>(0.9 * fraction);
    op.readyThisFrame_ = fraction >= 1.0;
}

void SceneManager::EndOfFrame() {
    if (pendingAsync_ && pendingAsync_->readyThisFrame_) {
        // Taken out before Replace, so the new scene may request a load of its own while it is
        // being built; that one waits for a later frame.
        auto op = std::move(pendingAsync_);
        Replace(op->buildIndex_);
        op->done_ = true;
        return;
    }
    if (pendingIndex_ >= 0) {
        int index = std::exchange(pendingIndex_, -1);
        Replace(index);
    }
}

bool SceneManager::SwitchNow(std::string_view name) {
    int index = BuildIndexOf(name);
    if (!CheckIndex(index, Quoted(name))) return false;
    return SwitchNow(index);
}

// For use between frames: Replace frees the active scene, and Step holds a reference to it.
bool SceneManager::SwitchNow(int buildIndex) {
    if (!CheckIndex(buildIndex, "with build index " + std::to_string(buildIndex))) return false;
    pendingIndex_ = -1;
    pendingAsync_.reset();
    Replace(buildIndex);
    return true;
}

void SceneManager::Replace(int buildIndex) {
    const SceneEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
    auto next = std::make_unique<Scene>(engine_, entry.name, buildIndex);
    // Survivors must move out before TearDown, which frees everything left.
    active_->HandOverTo(*next);
    active_->TearDown();
    active_ = std::move(next);
    // active_ already names the new scene, so a builder that asks the engine for its scene gets
    // this one. Without a builder the scene holds just the survivors.
    if (entry.build) entry.build(*active_);
    active_->Activate();
    if (sceneChanged_) sceneChanged_(entry.name);
}

void SceneManager::TearDownActive() {
    if (active_) active_->TearDown();
}

}  // namespace gf
