#include "app/desktop/DesktopRunner.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "app/HeadlessRunner.h"
#include "app/TornadoAutopilot.h"
#include "app/desktop/FullscreenToggle.h"
#include "app/desktop/SdlAudio.h"
#include "app/desktop/SdlInput.h"
#include "audio/AudioMixer.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "physics/PhysicsWorld.h"
#include "prefs/SavedPrefs.h"
#include "progress/LevelInfo.h"
#include "progress/SceneNames.h"
#include "render/FramePart.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"
#include "scenario/ScenarioRunner.h"
#include "services/Application.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "services/QualitySettings.h"

namespace gf::app {

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void Size(int& w, int& h) const { SDL_GL_GetDrawableSize(window, &w, &h); }
};

bool OpenWindow(Window& w, Log& log) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        log.Error(std::string("No window: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w.window =
        SDL_CreateWindow("galeforce", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) {
        log.Error(std::string("No window: ") + SDL_GetError());
        return false;
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) {
        log.Error(std::string("No OpenGL 3.3 context: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool WritePng(const std::string& file, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<size_t>(height - 1 - y) * row], row,
                    &flipped[static_cast<size_t>(y) * row]);
    return stbi_write_png(file.c_str(), width, height, 3, flipped.data(), static_cast<int>(row)) !=
           0;
}

// The UI font from the game's data folder; Dear ImGui's own font when it is missing.
std::string UiFont(Log& log) {
    std::string font = DataFolder::ForThisExecutable().fontFile().string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(font, ec))
        log.Warning("No UI font at " + font + "; using the built-in one");
    return font;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1,
                      static_cast<size_t>(std::lround(p * static_cast<double>(v.size() - 1))))];
}

class Desktop {
  public:
    Desktop(Engine& engine, const Options& options, Window& window)
        : engine_(engine),
          options_(options),
          window_(window),
          ui_(UiFont(engine.log())),
          audio_(engine.audio(), engine.log()),
          input_(engine),
          fullscreen_(window.window, engine.prefs()) {}

    int Run() {
        if (options_.quality >= 0) engine_.quality().SetQualityLevel(options_.quality);
        // Screenshots and frame times keep the fixed window size.
        if (options_.screenshot.empty() && options_.benchFrames == 0) fullscreen_.ApplySaved();
        if (!options_.script.empty()) {
            if (int code = PlayScript(engine_, options_); code != 0) return code;
        }
        if (options_.benchFrames > 0) return Bench();
        return Loop();
    }

  private:
    void Draw(int w, int h) {
        // The results screen and the menus open with a backdrop over the whole window.
        if (!ui_.HidesTheView(engine_.scene(), w, h))
            scene_.Draw(engine_.scene(), w, h, engine_.time().time());
        input_.RefreshHover(w, h);
        if (leftOut_ != render::FramePart::Ui)
            ui_.Draw(engine_.scene(), w, h, {input_.hovered(), input_.pressed()},
                     engine_.application().currentNotice());
    }

    // Leaves `part` out of the frames drawn from now on; none: all.
    void LeaveOut(std::optional<render::FramePart> part) {
        leftOut_ = part;
        scene_.LeaveOut(part);
    }

    bool Pump(int w, int h) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (fullscreen_.Handle(e)) continue;
            if (!input_.Handle(e, w, h)) return false;
        }
        return !engine_.application().quitRequested();
    }

    int Loop() {
        const bool fixed = !options_.screenshot.empty();
        const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
        int frames = 0;
        auto last = Clock::now();
        for (;;) {
            int w = 0, h = 0;
            window_.Size(w, h);
            if (!Pump(w, h)) break;
            const auto now = Clock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            last = now;
            engine_.Step(fixed ? options_.frameTime : real);
            audio_.Update();
            Draw(w, h);
            ++frames;
            const bool lastFrame = options_.frames > 0 && frames >= options_.frames;
            if (lastFrame && fixed) {
                if (!WritePng(options_.screenshot, w, h)) {
                    std::cerr << "galeforce: couldn't write " << options_.screenshot << "\n";
                    return 1;
                }
                std::cout << "wrote " << options_.screenshot << " (" << w << "x" << h << ")\n";
            }
            SDL_GL_SwapWindow(window_.window);
            if (lastFrame) break;
            if (!vsync && !fixed) {
                const double spent = Since(now);
                if (spent < 1.0 / 60.0)
                    SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
            }
        }
        return 0;
    }

    int Bench() {
        SDL_GL_SetSwapInterval(0);
        if (engine_.scene().name() != progress::scenenames::kGamePlay) {
            if (!progress::LevelInfo::currentlevel) progress::LevelInfo::UseBuiltIn(1);
            engine_.scenes().SwitchNow(progress::scenenames::kGamePlay);
        }
        TornadoAutopilot autopilot(engine_);
        autopilot.Follow(std::nullopt);
        std::vector<double> logic, physics, drawing, total, triangles;
        // With a part to leave out: the whole frame with it (even frames) and without (odd).
        const std::optional<render::FramePart> part = render::FramePartNamed(options_.benchSkip);
        std::array<std::vector<double>, 2> halves, halfPrimitives;
        // Each triangle costs a software renderer setup and binning, however small it is.
        GLuint primitives = 0;
        glGenQueries(1, &primitives);
        for (int i = 0; i < options_.benchFrames; ++i) {
            int w = 0, h = 0;
            window_.Size(w, h);
            if (!Pump(w, h)) break;
            autopilot.Drive();
            if (part) LeaveOut(i % 2 == 1 ? part : std::nullopt);
            const double physicsBefore = engine_.physics().busySeconds();
            const auto t0 = Clock::now();
            engine_.Step(1.0 / 60.0);
            const double step = Since(t0);
            const double phys = engine_.physics().busySeconds() - physicsBefore;
            const auto t1 = Clock::now();
            glBeginQuery(GL_PRIMITIVES_GENERATED, primitives);
            Draw(w, h);
            glEndQuery(GL_PRIMITIVES_GENERATED);
            glFinish();
            const double draw = Since(t1);
            GLuint drawn = 0;
            glGetQueryObjectuiv(primitives, GL_QUERY_RESULT, &drawn);
            SDL_GL_SwapWindow(window_.window);
            if (i < 10) continue;  // warm-up: first meshes, shader compiles
            logic.push_back((step - phys) * 1000.0);
            physics.push_back(phys * 1000.0);
            drawing.push_back(draw * 1000.0);
            total.push_back((step + draw) * 1000.0);
            halves[static_cast<std::size_t>(i % 2)].push_back(total.back());
            halfPrimitives[static_cast<std::size_t>(i % 2)].push_back(drawn);
            triangles.push_back(drawn);
        }
        glDeleteQueries(1, &primitives);
        int w = 0, h = 0;
        window_.Size(w, h);
        std::printf("frame times over %zu frames at %dx%d (ms)      median     p95\n", total.size(),
                    w, h);
        auto row = [](const char* name, const std::vector<double>& v) {
            std::printf("  %-8s %33.3f %7.3f\n", name, Percentile(v, 0.5), Percentile(v, 0.95));
        };
        row("logic", logic);
        row("physics", physics);
        row("drawing", drawing);
        row("total", total);
        if (part) {
            const std::string name(render::NameOf(*part));
            const std::string title = "every other frame without the " + name + " (ms)";
            std::printf("%-50s median     p95\n", title.c_str());
            row("with", halves[0]);
            row("without", halves[1]);
            std::printf("  primitives per frame: median %.0f with it, %.0f without\n",
                        Percentile(halfPrimitives[0], 0.5), Percentile(halfPrimitives[1], 0.5));
        }
        std::printf("  primitives per frame (triangles and points): median %.0f, p95 %.0f\n",
                    Percentile(triangles, 0.5), Percentile(triangles, 0.95));
        std::printf("  renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        std::printf("  quality: %s (level %d)\n", engine_.quality().name(),
                    engine_.quality().level());
        return 0;
    }

    Engine& engine_;
    const Options& options_;
    Window& window_;
    render::SceneRenderer scene_;
    render::UiRenderer ui_;
    std::optional<render::FramePart> leftOut_;
    SdlAudio audio_;
    SdlInput input_;
    FullscreenToggle fullscreen_;
};

}  // namespace

int RunDesktop(Engine& engine, const Options& options) {
    Window window;
    if (!OpenWindow(window, engine.log())) return 3;
    engine.application().SetOpenerEnabled(true);
    try {
        Desktop desktop(engine, options, window);
        return desktop.Run();
    } catch (const std::exception& e) {
        std::cerr << "galeforce: the window runner failed: " << e.what() << "\n";
        return 3;
    }
}

}  // namespace gf::app
