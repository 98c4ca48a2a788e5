/*
 * Opens an SDL window with an OpenGL context and runs the engine in it, as a normal game loop or
 * as a frame time measurement. RunDesktop owns the window and builds a Desktop on top of it; Run
 * applies the quality level, plays a script if there is one, then hands control to Bench or Loop.
 * Both of these fill in the callbacks of a FrameLoop, which decides when input, step, drawing and
 * swap happen. The callbacks share local variables such as the drawable size, so their order
 * matters: the size read in advance is the one the next draw uses.
 */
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
#include "app/desktop/FrameLoop.h"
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

// Owns the SDL window and its OpenGL context. OpenWindow may stop halfway, so the destructor
// checks both handles; the context goes before its window and SDL itself last.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // The size in pixels, which on a high-DPI display can be larger than the window's own size:
    // 1280x720 may be 2560x1440 here.
    void Size(int& w, int& h) const { SDL_GL_GetDrawableSize(window, &w, &h); }
};

bool OpenWindow(Window& w, Log& log) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        log.Error(std::string("No window: ") + SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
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
    // Rows are packed without padding to match the buffer. With the default alignment of 4, a row
    // of 1281 pixels (3843 bytes) would take 3844 and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the frame that is drawn but not yet shown; after a swap the back buffer's content is
    // undefined, so this must come first.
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
    // The error code overload reports a failed lookup as "not a file" instead of throwing. The
    // path is returned either way.
    if (!std::filesystem::is_regular_file(font, ec))
        log.Warning("No UI font at " + font + "; using the built-in one");
    return font;
}

// Picks the nearest rank without interpolating, from a sorted copy so the caller's frame order
// stays. For five values, 0.5 gives index 2 and 0.95 gives 3.8, rounded to 4, the largest. An
// empty list gives 0.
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
        // The script runs to its end before the first windowed frame. A failing one ends the run
        // with its code; after a passing one the window goes on from the state the script left.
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
        // Runs after the step and before the UI is drawn: the step may have moved or replaced the
        // button under a resting mouse, and the highlight should match this frame.
        input_.RefreshHover(w, h);
        if (parts_.Draws(render::FramePart::Ui))
            ui_.Draw(engine_.scene(), w, h, {input_.hovered(), input_.pressed()},
                     engine_.application().currentNotice());
    }

    // Leaves `part` out of the frames drawn from now on; none: all.
    void LeaveOut(std::optional<render::FramePart> part) {
        // The renderer is told through Select, while Draw checks parts_ itself for the UI, so both
        // have to be updated together.
        parts_.leftOut = part;
        scene_.Select(parts_);
    }

    // Empties the event queue; false ends the loop. The fullscreen keys are taken out first, so
    // that Alt+Enter does not also reach the game as Return. The game's own quit request is
    // checked last, which catches one made by an event just handled.
    bool Pump(int w, int h) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (fullscreen_.Handle(e)) continue;
            if (!input_.Handle(e, w, h)) return false;
        }
        return !engine_.application().quitRequested();
    }

    // The loop's clock and sleep: steady time, SDL's delay.
    static FrameLoop Paced(FrameLoop::Pacing pacing) {
        // Counting from a local origin keeps the seconds small. SDL_Delay takes whole milliseconds
        // and the cast rounds down, so 0.0097 s asks for 9 ms.
        const auto origin = Clock::now();
        return FrameLoop(
            pacing, [origin] { return Since(origin); },
            [](double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); });
    }

    int Loop() {
        const bool fixed = !options_.screenshot.empty();
        // Zero means the driver accepted vsync, and the swap then does the waiting. If it refuses,
        // the timer has to hold the frame rate. Screenshots wait for neither.
        const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
        const FrameLoop::Pacing pacing = fixed   ? FrameLoop::Pacing::Free
                                         : vsync ? FrameLoop::Pacing::Display
                                                 : FrameLoop::Pacing::Timer;
        int frames = 0, w = 0, h = 0;
        bool written = true;
        auto last = Clock::now();
        FrameLoop::Frame frame;
        // The size is read before the events because pointer positions are mapped with it. Audio
        // is updated after the step so that the voices get the settings the step just made.
        frame.advance = [&] {
            window_.Size(w, h);
            if (!Pump(w, h)) return false;
            const auto now = Clock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            last = now;
            // Screenshots use the fixed frame time, so what they show does not depend on how fast
            // this machine drew the frames before.
            engine_.Step(fixed ? options_.frameTime : real);
            audio_.Update();
            return true;
        };
        frame.draw = [&] {
            Draw(w, h);
            // Starts the queued drawing without waiting for it, which leaves time for the next
            // step meanwhile.
            glFlush();
        };
        frame.drawn = [&] {
            // Zero frames means no limit. With a limit of 3, the third call returns false and the
            // loop ends after showing that frame. The screenshot is taken here, before the swap
            // and before another advance could change w and h.
            if (options_.frames == 0 || ++frames < options_.frames) return true;
            if (fixed) written = Screenshot(w, h);
            return false;
        };
        frame.show = [&] { SDL_GL_SwapWindow(window_.window); };
        Paced(pacing).Run(frame);
        return written ? 0 : 1;
    }

    bool Screenshot(int w, int h) {
        if (!WritePng(options_.screenshot, w, h)) {
            std::cerr << "galeforce: couldn't write " << options_.screenshot << "\n";
            return false;
        }
        std::cout << "wrote " << options_.screenshot << " (" << w << "x" << h << ")\n";
        return true;
    }

    // Frames as the game loop runs them when they have no time to spare: each frame's time runs
    // from its drawing to its last pixel, with the next frame's input and step in between.
    int Bench() {
        // Waiting for the display would round the measured times up to its refresh period.
        SDL_GL_SetSwapInterval(0);
        // A script may have brought the game into this scene already, and then its state is kept.
        // Otherwise a level has to be chosen before the switch, unless one is set.
        if (engine_.scene().name() != progress::scenenames::kGamePlay) {
            if (!progress::LevelInfo::currentlevel) progress::LevelInfo::UseBuiltIn(1);
            engine_.scenes().SwitchNow(progress::scenenames::kGamePlay);
        }
        TornadoAutopilot autopilot(engine_);
        autopilot.Follow(std::nullopt);
        std::vector<double> logic, physics, drawing, total, triangles;
        // With a part to leave out: the whole frame with it (even frames) and without (odd).
        const std::optional<render::FramePart> part = render::FramePartNamed(options_.benchSkip);
        parts_.only = render::FramePartNamed(options_.benchOnly);
        scene_.Select(parts_);
        // Index 0 collects the frames drawn with the part, index 1 those without it.
        std::array<std::vector<double>, 2> halves, halfPrimitives;
        // Each triangle costs a software renderer setup and binning, however small it is.
        GLuint primitives = 0;
        glGenQueries(1, &primitives);
        int w = 0, h = 0, stepped = 0, drawn = 0;
        double step = 0.0, phys = 0.0;  // the step run during the frame being drawn
        Clock::time_point began;
        FrameLoop::Frame frame;
        frame.advance = [&] {
            window_.Size(w, h);
            if (!Pump(w, h)) return false;
            autopilot.Drive();
            // Counts steps, and as one step precedes each drawn frame, step 0 belongs to frame 0:
            // even frames are whole, odd ones lack the part. Alternating spreads slow changes in
            // the scene over both halves.
            if (part) LeaveOut(stepped++ % 2 == 1 ? part : std::nullopt);
            const double physicsBefore = engine_.physics().busySeconds();
            const auto t0 = Clock::now();
            // A fixed step moves the game equally far per frame, however long the drawing takes.
            engine_.Step(1.0 / 60.0);
            step = Since(t0);
            phys = engine_.physics().busySeconds() - physicsBefore;
            return true;
        };
        frame.draw = [&] {
            // The step measured with this frame is the one run after its drawing was sent.
            // Clearing both drops the first frame's earlier step and keeps the last frame, which
            // has no step after it, from reusing an old time.
            step = phys = 0.0;
            began = Clock::now();
            glBeginQuery(GL_PRIMITIVES_GENERATED, primitives);
            Draw(w, h);
            glEndQuery(GL_PRIMITIVES_GENERATED);
            glFlush();
        };
        frame.drawn = [&] { return ++drawn < options_.benchFrames; };
        frame.show = [&] {
            // Waits until the drawing is complete, so the time covers all of it and the query
            // result is ready. The swap is left out of the measurement.
            glFinish();
            const double whole = Since(began);
            GLuint count = 0;
            glGetQueryObjectuiv(primitives, GL_QUERY_RESULT, &count);
            SDL_GL_SwapWindow(window_.window);
            // The count was already raised for this frame, so this is its index from 0, with the
            // same parity as the step that chose its parts. A run of ten frames or fewer records
            // nothing and prints zeros.
            const int i = drawn - 1;
            if (i < 10) return;  // warm-up: first meshes, shader compiles
            // Splits the frame without counting anything twice: a whole of 20 ms with a 5 ms step,
            // 2 ms of it physics, gives logic 3, physics 2 and drawing 15. Input handling and the
            // autopilot fall under drawing.
            logic.push_back((step - phys) * 1000.0);
            physics.push_back(phys * 1000.0);
            drawing.push_back((whole - step) * 1000.0);
            total.push_back(whole * 1000.0);
            halves[static_cast<std::size_t>(i % 2)].push_back(total.back());
            halfPrimitives[static_cast<std::size_t>(i % 2)].push_back(count);
            triangles.push_back(count);
        };
        Paced(FrameLoop::Pacing::Free).Run(frame);
        // Needs the OpenGL context, which the Window still holds at this point.
        glDeleteQueries(1, &primitives);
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
        if (parts_.only)
            std::printf("  drawn: only the %s\n",
                        std::string(render::NameOf(*parts_.only)).c_str());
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
    render::FrameSelection parts_;
    SdlAudio audio_;
    SdlInput input_;
    FullscreenToggle fullscreen_;
};

}  // namespace

int RunDesktop(Engine& engine, const Options& options) {
    // Declared outside the try block so that it outlives the Desktop, whose members close the
    // audio device and the controller. Those must be closed before the Window's destructor shuts
    // SDL down, also when an exception unwinds.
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
