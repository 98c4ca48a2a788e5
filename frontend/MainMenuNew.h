#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Text;
}

namespace gf::frontend {

// The main menu: cash, the privacy policy to accept once, links to the store and the policy, the
// panel shown when coming back from a level, and play.
class MainMenuNew : public Component {
  public:
    static MainMenuNew* instance();

    Ref<GameObject> Loading;
    Ref<GameObject> PrivacyPolicy;
    Ref<GameObject> UnlockDialoge;
    Ref<Text> EarningText;

    void Play();
    void RateUs();
    void MoreApp();
    void VisitWeb();
    void PrivacyPolicyOpen();
    void AcceptFunc();

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void ShowCash();
};

}  // namespace gf::frontend
