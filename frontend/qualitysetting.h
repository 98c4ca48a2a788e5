#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace gf::frontend {

// The quality panel: low, medium or high, each shown by its mark; opens by itself on the very
// first start only.
class qualitysetting : public Component {
  public:
    Ref<GameObject> lowimage, mediumimage, highimage;
    Ref<GameObject> settingpannel;

    void QualityLow() { Choose(0); }
    void QualityMedium() { Choose(1); }
    void QualityHigh() { Choose(2); }
    void settingButton();
    void settingcross();

  protected:
    void Start() override;

  private:
    void Choose(int quality);
    void Mark(int quality);
};

}  // namespace gf::frontend
