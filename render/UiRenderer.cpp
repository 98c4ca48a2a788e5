#include "render/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include "ads/AdNetworks.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "render/RoundedRect.h"
#include "render/UiFills.h"
#include "services/FrameClock.h"
#include "services/QualitySettings.h"
#include "ui/Button.h"
#include "ui/CanvasBox.h"
#include "ui/CanvasQuery.h"
#include "ui/CanvasRect.h"
#include "ui/Image.h"
#include "ui/ModalShade.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace gf::render {

namespace {

// The font is rasterised once at each of these sizes and scaled; titles come from the large one,
// so they stay sharp rather than blown up.
constexpr float kAtlasPixels = 48.0f, kLargeAtlasPixels = 112.0f;

ImU32 Colour(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w));
}

// The drop shadow doubles the text's fill; the low quality setting goes without it.
void CentredText(ImDrawList& list, UiFills& fills, bool shadow, const TextFonts& fonts, float size,
                 ImVec2 min, ImVec2 max, ImU32 colour, const std::string& text) {
    ImFont* font = fonts.For(size);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    const ImVec2 at((min.x + max.x - extent.x) * 0.5f, (min.y + max.y - extent.y) * 0.5f);
    const ImVec2 shadowAt(at.x + size * 0.05f, at.y + size * 0.06f);
    if (shadow) list.AddText(font, size, shadowAt, IM_COL32(0, 0, 0, 110), text.c_str());
    list.AddText(font, size, at, colour, text.c_str());
    // Glyphs may reach a little past the text's advance and line.
    const float overhang = size * 0.1f;
    fills.Cover({at.x - overhang, at.y - overhang},
                {shadowAt.x + extent.x + overhang, shadowAt.y + extent.y + overhang});
}

// A frame `thickness` pixels wide drawn along the outline of [min, max].
void Outline(ImDrawList& list, UiFills& fills, ImVec2 min, ImVec2 max, ImU32 colour, float rounding,
             float thickness) {
    list.AddRect(min, max, colour, rounding, 0, thickness);
    fills.Cover({min.x - thickness, min.y - thickness}, {max.x + thickness, max.y + thickness});
}

// Whether the canvas box [a, b] (window pixels) covers the whole canvas.
bool CoversCanvas(const CanvasMapping& map, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 lo = map.ToWindow({0.0f, 0.0f}),
                    hi = map.ToWindow({CanvasRect::kReferenceWidth, CanvasRect::kReferenceHeight});
    return a.x <= lo.x + 0.5f && a.y <= lo.y + 0.5f && b.x >= hi.x - 0.5f && b.y >= hi.y - 0.5f;
}

// An opaque, unturned panel over the whole canvas of a window the canvas fills (no bars beside
// it), and nothing else: it hides all drawn before it, so a colour clear draws it.
bool IsPlainBackdrop(const GameObject& object, const CanvasMapping& map) {
    if (map.offset.x >= 0.5f || map.offset.y >= 0.5f) return false;
    const Image* image = object.GetComponent<Image>();
    if (!image || !image->isActiveAndEnabled() || image->color.w < 1.0f) return false;
    for (const Component* other : {static_cast<const Component*>(object.GetComponent<ModalShade>()),
                                   static_cast<const Component*>(object.GetComponent<Button>()),
                                   static_cast<const Component*>(object.GetComponent<Slider>()),
                                   static_cast<const Component*>(object.GetComponent<Text>())})
        if (other && other->isActiveAndEnabled()) return false;
    const CanvasBox box = CanvasBox::Of(object);
    if (std::abs(box.turn) > 1e-3f) return false;
    const glm::vec2 half = box.size * 0.5f;
    return CoversCanvas(map, map.ToWindow(box.centre - half), map.ToWindow(box.centre + half));
}

// A panel turned about the view axis, corner by corner, in order.
void TurnedPanel(ImDrawList& list, UiFills& fills, const std::array<ImVec2, 4>& corners,
                 ImU32 colour) {
    list.AddQuadFilled(corners[0], corners[1], corners[2], corners[3], colour);
    glm::vec2 lo(corners[0].x, corners[0].y), hi = lo;
    for (const ImVec2& p : corners) {
        lo = glm::min(lo, glm::vec2(p.x, p.y));
        hi = glm::max(hi, glm::vec2(p.x, p.y));
    }
    fills.Cover(lo - 1.0f, hi + 1.0f);  // and its smoothed rim
}

PanelMesh SquarePanel(glm::vec2 min, glm::vec2 max) {
    return {{{min, 1.0f}, {{max.x, min.y}, 1.0f}, {max, 1.0f}, {{min.x, max.y}, 1.0f}},
            {0, 1, 2, 0, 2, 3}};
}

// A panel, square or rounded in bands and corner fans (see RoundedRect) with a soft rim of a
// pixel when the draw list smooths its fills: among the untextured fills when nothing drawn
// before it overlaps it, else in order through the atlas's white pixel.
void FillRounded(ImDrawList& list, UiFills& fills, ImVec2 min, ImVec2 max, ImU32 colour,
                 float rounding) {
    if ((colour & IM_COL32_A_MASK) == 0) return;  // an invisible panel costs its whole fill
    const bool square = rounding < 1.0f;
    const float feather = !square && (list.Flags & ImDrawListFlags_AntiAliasedFill) ? 1.0f : 0.0f;
    const glm::vec2 lo(min.x, min.y), hi(max.x, max.y);
    const PanelMesh panel = square ? SquarePanel(lo, hi) : RoundedPanel(lo, hi, rounding, feather);
    if (fills.Take(lo, hi, feather * 0.5f, panel, colour)) return;
    fills.Cover(lo - feather, hi + feather);
    list.PrimReserve(static_cast<int>(panel.indices.size()),
                     static_cast<int>(panel.vertices.size()));
    const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const float alpha = static_cast<float>((colour >> IM_COL32_A_SHIFT) & 0xFF);
    for (const PanelVertex& v : panel.vertices) {
        const auto a = static_cast<ImU32>(std::lround(alpha * v.coverage));
        list.PrimWriteVtx(ImVec2(v.position.x, v.position.y), uv,
                          (colour & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT));
    }
    for (unsigned i : panel.indices) list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
}

}  // namespace

UiRenderer::UiRenderer(const std::string& fontFile) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    if (!fontFile.empty() && std::filesystem::exists(fontFile))
        fonts_.regular = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kAtlasPixels);
    if (fonts_.regular)
        fonts_.large = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kLargeAtlasPixels);
    else
        fonts_.regular = io.Fonts->AddFontDefault();
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

UiRenderer::~UiRenderer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void UiRenderer::DrawWidget(ImDrawList& list, const GameObject& object, const CanvasMapping& map,
                            const PointerState& pointer) {
    if (const ModalShade* shade = object.GetComponent<ModalShade>();
        shade && shade->isActiveAndEnabled()) {
        const glm::vec2 a = map.ToWindow({0.0f, 0.0f}),
                        b = map.ToWindow(
                            {CanvasRect::kReferenceWidth, CanvasRect::kReferenceHeight});
        FillRounded(list, fills_, ImVec2(a.x, a.y), ImVec2(b.x, b.y), Colour(shade->color), 0.0f);
    }
    const CanvasBox box = CanvasBox::Of(object);
    const glm::vec2 half = box.size * 0.5f;
    const glm::vec2 a = map.ToWindow(box.centre - half), b = map.ToWindow(box.centre + half);
    const ImVec2 min(a.x, a.y), max(b.x, b.y);
    // A backdrop over the whole canvas keeps square corners: rounded ones would let the 3D
    // view's sky show in the window's corners.
    const float rounding = CoversCanvas(map, a, b) ? 0.0f : 8.0f * map.scale;
    const Image* image = object.GetComponent<Image>();
    const Button* button = object.GetComponent<Button>();
    if (image && image->isActiveAndEnabled()) {
        // A turn about the view axis (a dial's needle) draws the panel turned about its centre.
        if (std::abs(box.turn) > 1e-3f) {
            const glm::vec2 rectHalf = object.GetComponent<CanvasRect>()->size * 0.5f;
            auto corner = [&](float x, float y) {
                const glm::vec2 p = map.ToWindow(box.ToCanvas(glm::vec2(x, y) * rectHalf));
                return ImVec2(p.x, p.y);
            };
            TurnedPanel(list, fills_, {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)},
                        Colour(image->color));
        } else {
            FillRounded(list, fills_, min, max, Colour(image->color), rounding);
        }
    }
    if (const Slider* slider = object.GetComponent<Slider>();
        slider && slider->isActiveAndEnabled()) {
        const float f = glm::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        const glm::vec4 fill = slider->fill.value_or(
            glm::mix(glm::vec4(0.9f, 0.15f, 0.1f, 1), glm::vec4(0.2f, 0.85f, 0.3f, 1), f));
        if (f > 0.0f)
            FillRounded(list, fills_, min, ImVec2(min.x + (max.x - min.x) * f, max.y), Colour(fill),
                        rounding);
        Outline(list, fills_, min, max, IM_COL32(255, 255, 255, 160), rounding, 2.0f * map.scale);
    }
    if (button && button->isActiveAndEnabled()) {
        if (!button->interactable) {
            FillRounded(list, fills_, min, max, IM_COL32(40, 40, 40, 170), rounding);
        } else if (button == pointer.pressed) {
            FillRounded(list, fills_, min, max, IM_COL32(0, 0, 0, 90), rounding);
        } else if (button == pointer.hovered) {
            FillRounded(list, fills_, min, max, IM_COL32(255, 255, 255, 60), rounding);
        }
        Outline(list, fills_, min, max, IM_COL32(255, 255, 255, 90), rounding, 2.0f * map.scale);
        if (!button->label.empty())
            CentredText(
                list, fills_, textShadows_, fonts_, (max.y - min.y) * 0.45f, min, max,
                button->interactable ? IM_COL32(255, 255, 255, 255) : IM_COL32(150, 150, 150, 255),
                button->label);
    }
    if (const Text* text = object.GetComponent<Text>();
        text && text->isActiveAndEnabled() && !text->text.empty())
        CentredText(list, fills_, textShadows_, fonts_,
                    static_cast<float>(text->fontSize) * map.scale * std::abs(box.scale.y), min,
                    max, Colour(text->color), text->text);
}

ImFont* TextFonts::For(float pixels) const {
    return large && pixels > kAtlasPixels * 1.2f ? large : regular;
}

bool UiRenderer::HidesTheView(const Scene& scene, int width, int height) const {
    const std::vector<GameObject*> widgets = DrawnWidgets(scene);
    return !widgets.empty() &&
           IsPlainBackdrop(*widgets.front(), CanvasMapping::ForWindow(width, height));
}

void UiRenderer::Draw(Scene& scene, int width, int height, const PointerState& pointer,
                      const std::optional<std::string>& notice) {
    ImGuiIO& io = ImGui::GetIO();
    const bool low = scene.engine().quality().lowDetail();
    textShadows_ = !low;
    // Smoothed edges are extra rims of triangles around every panel and frame.
    ImGui::GetStyle().AntiAliasedFill = !low;
    ImGui::GetStyle().AntiAliasedLines = !low;
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    fills_.Clear();
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const CanvasMapping map = CanvasMapping::ForWindow(width, height);

    const std::vector<GameObject*> widgets = DrawnWidgets(scene);
    auto first = widgets.begin();
    // A software renderer clears a window ten times faster than it blends a textured fill over
    // it: the results screen and the menus open with such a backdrop.
    if (first != widgets.end() && IsPlainBackdrop(**first, map)) {
        const glm::vec4 c = (*first)->GetComponent<Image>()->color;
        glClearColor(c.x, c.y, c.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ++first;
    }
    for (auto it = first; it != widgets.end(); ++it) DrawWidget(list, **it, map, pointer);
    // The simulated ad network: the banner where it is placed, and a note of each shown ad.
    const AdNetworks& ads = scene.engine().adNetworks();
    if (ads.banner.exists && ads.banner.visible) {
        static const glm::vec2 kAnchors[] = {{640, 40},  {250, 40},   {1030, 40}, {640, 690},
                                             {250, 690}, {1030, 690}, {640, 360}};
        const glm::vec2 c = kAnchors[static_cast<int>(ads.banner.anchor)];
        const glm::vec2 a = map.ToWindow(c - glm::vec2(234, 30)),
                        b = map.ToWindow(c + glm::vec2(234, 30));
        FillRounded(list, fills_, ImVec2(a.x, a.y), ImVec2(b.x, b.y), IM_COL32(250, 250, 240, 235),
                    4.0f * map.scale);
        CentredText(list, fills_, textShadows_, fonts_, 22.0f * map.scale, ImVec2(a.x, a.y),
                    ImVec2(b.x, b.y), IM_COL32(60, 60, 70, 255), "AD  ·  Pixa banner");
    }
    // The notes of a moment share one strip: a shown ad's light one, the notice's dark one.
    const glm::vec2 noteMin = map.ToWindow(kNoteMin), noteMax = map.ToWindow(kNoteMax);
    auto note = [&](ImU32 ground, float rounding, ImU32 ink, const std::string& words) {
        const ImVec2 a(noteMin.x, noteMin.y), b(noteMax.x, noteMax.y);
        FillRounded(list, fills_, a, b, ground, rounding * map.scale);
        CentredText(list, fills_, textShadows_, fonts_, 26.0f * map.scale, a, b, ink, words);
    };
    if (ads.lastShownAt() >= 0.0 && scene.engine().time().unscaledTime() - ads.lastShownAt() < 1.5)
        note(IM_COL32(250, 250, 240, 240), 10.0f, IM_COL32(60, 60, 70, 255),
             "AD  ·  " + ads.lastShown());
    if (notice) note(IM_COL32(20, 20, 20, 220), 14.0f, IM_COL32(255, 255, 255, 255), *notice);
    ImGui::Render();
    fills_.Draw(width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace gf::render
