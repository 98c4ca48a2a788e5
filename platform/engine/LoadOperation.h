#pragma once

#include <string>

namespace gf {

// Handle of a background scene load: progress rises to 0.9 and holds there for at least one
// frame; the scene is replaced at the end of that frame, and then isDone() is true.
class LoadOperation {
  public:
    LoadOperation(std::string sceneName, int buildIndex, bool failed = false, bool refused = false)
        : sceneName_(std::move(sceneName)),
          buildIndex_(buildIndex),
          failed_(failed || refused),
          refused_(refused),
          done_(failed || refused) {}

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // This request loads nothing: the scene was unknown, or it was refused.
    bool failed() const { return failed_; }
    // Another load was in progress; that one goes on and replaces the scene.
    bool refused() const { return refused_; }
    const std::string& sceneName() const { return sceneName_; }
    int buildIndex() const { return buildIndex_; }

  private:
    friend class SceneManager;
    std::string sceneName_;
    int buildIndex_;
    bool failed_;
    bool refused_;
    bool done_;
    float progress_ = 0.0f;
    double elapsedSeconds_ = 0.0;
    int elapsedFrames_ = 0;
    bool readyThisFrame_ = false;
};

}  // namespace gf
