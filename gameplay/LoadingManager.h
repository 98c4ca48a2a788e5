#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"
#include "sequences/Sequence.h"

namespace gf {
class Image;
class Slider;
class Text;
}  // namespace gf

namespace gf::gameplay {

// The loading overlay of a scene: loads the next scene in the background while a bar and a
// percentage show the progress and busy frames light up one by one.
class LoadingManager : public Component {
  public:
    // The loading screen of the current scene (the last one created), or null.
    static LoadingManager* instance();

    std::vector<Ref<Image>> loadingImages;
    Ref<Slider> loadingBar;
    Ref<Text> loadingText;

    // Starts LoadAsynchronously(name) and returns at once.
    void LoadLevel(const std::string& name);
    // The scene change of every screen: through the current loading screen, or, when the scene
    // has none, a logged error and a plain background load.
    static void LoadThroughInstance(const Component& caller, const std::string& name);
    Sequence LoadAsynchronously(std::string name);
    // Hides the busy frames and reveals them again one by one.
    void StartLoading();

  protected:
    void Awake() override;
    void Start() override;

  private:
    Sequence Reveal();
};

}  // namespace gf::gameplay
