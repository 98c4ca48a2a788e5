#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "render/UiFills.h"

struct ImDrawList;
struct ImFont;

namespace gf {
class Button;
class GameObject;
class Scene;
struct CanvasMapping;
}  // namespace gf

namespace gf::render {

// What the pointer does over the UI this frame, for the hover and pressed looks.
struct PointerState {
    const Button* hovered = nullptr;
    const Button* pressed = nullptr;
};

// The UI's font at the two sizes its atlas holds; text is drawn from the one nearer its size.
struct TextFonts {
    ImFont* regular = nullptr;
    ImFont* large = nullptr;  // for titles; none when the font file is missing
    ImFont* For(float pixels) const;
};

// Draws every active widget of the scene on top of the 3D view, in draw order, where the canvas
// layout (CanvasBox) puts it, scaled to the window, with Dear ImGui's draw lists and font atlas:
// modal shades, panels, bars, buttons (hover, pressed and greyed looks) and labels at their font
// size; plus the notes of a moment (a shown ad, the on-screen notice). Plain fills that nothing
// drawn before them overlaps go ahead of the rest, untextured (UiFills).
class UiRenderer {
  public:
    explicit UiRenderer(const std::string& fontFile);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(Scene& scene, int width, int height, const PointerState& pointer,
              const std::optional<std::string>& notice);
    // Where the notes of a moment go on the canvas (a shown ad of the simulated network, the
    // application's notice): a strip under the top edge, clear of every screen's buttons, since
    // the pointer goes through the notes to what lies under them.
    static constexpr glm::vec2 kNoteMin{440, 76}, kNoteMax{840, 126};
    // Whether the UI opens with an opaque backdrop over the whole window, which hides the 3D view.
    bool HidesTheView(const Scene& scene, int width, int height) const;

  private:
    void DrawWidget(ImDrawList& list, const GameObject& object, const CanvasMapping& map,
                    const PointerState& pointer);

    TextFonts fonts_;
    bool textShadows_ = true;
    UiFills fills_;  // this frame's plain fills, drawn before the rest
};

}  // namespace gf::render
