/*
 * Each lifecycle override appends one "name:Step" line to a journal that the caller owns.
 * Recorders given the same journal leave one interleaved list, so a test can check the order of
 * calls across components and not only within one.
 */
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"

namespace gf::test {

// Records its lifecycle calls into a shared journal as "name:Step".
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    int updates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

  private:
    void Note(const char* step) { journal_.push_back(name_ + ":" + step); }
    // Held by reference: the journal must outlive the recorder, whose late calls such as OnDestroy
    // still write to it.
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace gf::test
