#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LoadOperation.h"

namespace gf {

class Engine;
class Scene;

// One entry of the build's scene list.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

// The build's scene list, the active scene, and loads at once or in the background.
// A load replaces the scene at the end of a frame. A load in progress is never cancelled: while
// one is pending, further requests are refused with a warning and change nothing.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void SetBuildList(std::vector<SceneEntry> scenes);
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    int BuildIndexOf(std::string_view name) const;

    Scene& active() { return *active_; }
    bool HasActive() const { return active_ != nullptr; }

    // Replaces the scene at the end of this frame. An unknown scene is an error line, a load
    // already pending is a warning; either changes nothing (returns false).
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Background load; an unknown scene gives a failed handle that reports done at once, and a
    // request made while another load is pending a refused one.
    std::shared_ptr<LoadOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<LoadOperation> LoadSceneAsync(int buildIndex);

    // How long a background load takes at least: real seconds, or frames when frames > 0.
    // Each replaces the other.
    void SetMinimumLoadTime(double seconds) {
        minLoadSeconds_ = seconds;
        minLoadFrames_ = 0;
    }
    void SetMinimumLoadFrames(int frames) { minLoadFrames_ = frames; }

    // True from a request until its scene has replaced the active one.
    bool LoadPending() const { return pendingIndex_ >= 0 || pendingAsync_ != nullptr; }

    // Replaces the scene right now (start-up, tests); drops any pending load. Returns false for
    // an unknown scene.
    bool SwitchNow(std::string_view name);
    bool SwitchNow(int buildIndex);

    // Engine frame hooks.
    void BeginFrame(double unscaledDelta);
    void EndOfFrame();
    void TearDownActive();

    // Called after every scene replacement with the new scene's name.
    void SetSceneChangedListener(std::function<void(const std::string&)> listener) {
        sceneChanged_ = std::move(listener);
    }

  private:
    void Replace(int buildIndex);
    bool CheckIndex(int buildIndex, const std::string& what) const;
    bool RefuseWhilePending(int buildIndex) const;

    Engine& engine_;
    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> active_;
    int pendingIndex_ = -1;  // an immediate load due at the end of this frame
    std::shared_ptr<LoadOperation> pendingAsync_;
    double minLoadSeconds_ = 0.5;
    int minLoadFrames_ = 0;
    std::function<void(const std::string&)> sceneChanged_;
};

}  // namespace gf
