/*
 * Builds canvas widgets in layers: AddGroup creates the object and gives it a CanvasRect, AddPanel
 * adds an Image to such a group, and AddButton adds a Button to such a panel. AddLabel puts its
 * Text on a bare group, so a label brings no background of its own. The new object is returned by
 * reference, ready to be the parent of further widgets.
 */
#include "scenes/UiBuilders.h"

#include "core/Scene.h"
#include "ui/Button.h"
#include "ui/CanvasBox.h"
#include "ui/CanvasRect.h"
#include "ui/Image.h"
#include "ui/ModalShade.h"
#include "ui/Text.h"

namespace gf::scenes {

// Give the parent its own place before adding children: the canvas centre is turned into a local
// one here, against the parent's box at the time of the call. Without a parent the centre is
// stored as given, and the size is stored unconverted in both cases.
GameObject& AddGroup(Scene& scene, const std::string& name, glm::vec2 centre, glm::vec2 size,
                     GameObject* parent) {
    GameObject& object = scene.CreateObject(name, parent);
    auto& rect = object.AddComponent<CanvasRect>();
    // Kept relative to the parent, so the widget moves and scales with it.
    rect.position = parent ? CanvasBox::Of(*parent).ToLocal(centre) : centre;
    rect.size = size;
    return object;
}

GameObject& AddPanel(Scene& scene, const std::string& name, glm::vec2 centre, glm::vec2 size,
                     glm::vec4 colour, GameObject* parent) {
    GameObject& object = AddGroup(scene, name, centre, size, parent);
    object.AddComponent<Image>().color = colour;
    return object;
}

GameObject& AddButton(Scene& scene, const std::string& name, const std::string& label,
                      glm::vec2 centre, glm::vec2 size, std::function<void()> onClick,
                      GameObject* parent, glm::vec4 colour) {
    GameObject& object = AddPanel(scene, name, centre, size, colour, parent);
    auto& button = object.AddComponent<Button>();
    button.label = label;
    button.AddListener(std::move(onClick));
    return object;
}

GameObject& AddLabel(Scene& scene, const std::string& name, const std::string& text,
                     glm::vec2 centre, glm::vec2 size, int fontSize, GameObject* parent) {
    GameObject& object = AddGroup(scene, name, centre, size, parent);
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    return object;
}

void MakeModal(GameObject& dialog) {
    dialog.AddComponent<ModalShade>();
}

}  // namespace gf::scenes
