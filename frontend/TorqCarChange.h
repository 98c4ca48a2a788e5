#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Button;
class Image;
class Text;
}  // namespace gf

namespace gf::frontend {

// The single-screen layout's showroom: all vehicles side by side, a camera rig gliding to the
// current one; vehicles unlock strictly in order and "Car" holds the highest owned index.
class TorqCarChange : public Component {
  public:
    static TorqCarChange* Instance();

    std::vector<Ref<GameObject>> Cars;
    std::vector<Ref<Image>> specs;
    Ref<Image> SpecImage;
    Ref<Image> lockImage;
    std::vector<int> prices;
    Ref<Text> earningText, priceText;
    Ref<Button> BuyButton, StartBtn;
    Ref<GameObject> buyDialog;
    std::vector<Ref<Image>> BuySprites;
    Ref<GameObject> activeObject;
    int activeObjectIdx = 0;
    glm::vec3 cameraOffset{10.0f, -70.0f, 0.0f};

    int GetEarning() const;
    int GetCar() const;
    void SetupEarning();
    void SetupPrice(int cars);
    void CheckUnlockedCars();
    void SetupCars();
    void Left();
    void Right();
    void Buy();
    void YesBuyThisCar();
    void CloseBuyDialog();
    void DisableCars();

    void Publish(ScriptFace& face) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Show(int index);
    void Face(int sprite);
    void ShowFaceWords(const GameObject& face);
    static void ShowCardWords(const GameObject& card, GameObject& shown);
    int PriceOfShown() const;
    void DialogControls(bool dismiss, bool confirm);
    // The face and the controls of the open dialog: confirm, or cash too low.
    void OfferFaces(bool affordable);
    int PriceOf(int index) const;

    int offeredIdx_ = -1;  // the vehicle the open purchase dialog is for; -1 without one
};

}  // namespace gf::frontend
