// Checks screenshots of the gameplay scene taken at 1280 x 720:
//   screenshot_check hud FILE            not blank; the health bar and the pause button where
//                                        the HUD puts them
//   screenshot_check tornado ON OFF      the centre third of the width differs clearly with the
//                                        tornado shown
//   screenshot_check start ON OFF        the start of a level: the direction arrow's yellow, with
//                                        its black outline, over the car in the middle of the
//                                        frame, and the tornado somewhere in view
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    const unsigned char* At(int x, int y) const {
        return data.get() + (static_cast<size_t>(y) * w + x) * 3;
    }
};

Picture Load(const char* file) {
    Picture p;
    int channels = 0;
    p.data.reset(stbi_load(file, &p.w, &p.h, &channels, 3));
    if (!p.data) {
        std::fprintf(stderr, "%s: can't read the picture\n", file);
        std::exit(2);
    }
    return p;
}

int failures = 0;
void Check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    failures += !ok;
}

// Share of pixels in a canvas rect (1280 x 720 = the picture) that pass `test`.
template <class Test>
double Share(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
    int hit = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) hit += test(p.At(x, y));
    return all ? static_cast<double>(hit) / all : 0.0;
}

int Hud(const char* file) {
    const Picture p = Load(file);
    Check(p.w == 1280 && p.h == 720, "picture is 1280x720");
    double sum = 0, sq = 0;
    const int n = p.w * p.h;
    for (int i = 0; i < n; ++i) {
        const double l = 0.3 * p.data.get()[i * 3] + 0.59 * p.data.get()[i * 3 + 1] +
                         0.11 * p.data.get()[i * 3 + 2];
        sum += l;
        sq += l * l;
    }
    const double sd = std::sqrt(sq / n - (sum / n) * (sum / n));
    Check(sd > 12.0, "not blank (luminance spread " + std::to_string(sd) + ")");
    // Pause button: orange, canvas rect centre (60, 50), size 80 x 64; its corners, away from the
    // label.
    const double orange = Share(p, 26, 24, 44, 36, [](const unsigned char* c) {
        return c[0] > 200 && c[1] > 100 && c[1] < 190 && c[2] < 90;
    });
    Check(orange > 0.9, "pause button is orange at its place (" + std::to_string(orange) + ")");
    // Health bar: centre (290, 60), 360 x 26; the filled left part is green.
    const double green = Share(p, 120, 52, 220, 68, [](const unsigned char* c) {
        return c[1] > c[0] + 20 && c[1] > c[2] + 20;
    });
    Check(green > 0.9, "health bar fill is green at its place (" + std::to_string(green) + ")");
    // Its empty right end is the dark bar background.
    const double dark = Share(p, 440, 52, 460, 68, [](const unsigned char* c) {
        return c[0] < 110 && c[1] < 80 && c[2] < 80;
    });
    Check(dark > 0.9, "health bar background at its right end (" + std::to_string(dark) + ")");
    return failures ? 1 : 0;
}

int Tornado(const char* on, const char* off) {
    const Picture a = Load(on), b = Load(off);
    Check(a.w == b.w && a.h == b.h, "pictures of the same size");
    int differ = 0, all = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = a.w / 3; x < 2 * a.w / 3; ++x, ++all) {
            const unsigned char *p = a.At(x, y), *q = b.At(x, y);
            differ += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    const double share = static_cast<double>(differ) / all;
    Check(share > 0.05, "tornado visible in the centre third of the width (" +
                            std::to_string(share * 100) + "% of it)");
    return failures ? 1 : 0;
}

bool ArrowYellow(const unsigned char* c) {
    return c[0] > 200 && c[1] > 160 && c[2] < 90;
}

bool Ink(const unsigned char* c) {
    return c[0] < 40 && c[1] < 40 && c[2] < 50;
}

int Start(const char* on, const char* off) {
    const Picture a = Load(on), b = Load(off);
    Check(a.w == 1280 && a.h == 720 && b.w == a.w && b.h == a.h, "pictures are 1280x720");
    // The arrow floats over the car: the middle of the frame, above its lower third.
    const double yellow = Share(a, 440, 120, 840, 480, ArrowYellow);
    Check(yellow > 0.02,
          "arrow yellow over the car (" + std::to_string(yellow * 100) + "% of the middle)");
    // Its outline: dark pixels right next to the yellow ones.
    int edges = 0;
    for (int y = 121; y < 479; ++y)
        for (int x = 441; x < 839; ++x)
            if (ArrowYellow(a.At(x, y)))
                for (int d = 1; d <= 6; ++d)
                    if (Ink(a.At(x + d, y)) || Ink(a.At(x - d, y)) || Ink(a.At(x, y - d))) {
                        ++edges;
                        break;
                    }
    Check(edges > 150, "arrow outlined in black (" + std::to_string(edges) + " edge pixels)");
    // The tornado: the two pictures differ clearly above the ground's near half.
    int differ = 0, all = 0;
    for (int y = 0; y < a.h * 2 / 3; ++y)
        for (int x = 0; x < a.w; ++x, ++all) {
            const unsigned char *p = a.At(x, y), *q = b.At(x, y);
            differ += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    const double share = static_cast<double>(differ) / all;
    Check(share > 0.01,
          "tornado in view at the start (" + std::to_string(share * 100) + "% of the upper frame)");
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "hud" && argc == 3) return Hud(argv[2]);
    if (mode == "tornado" && argc == 4) return Tornado(argv[2], argv[3]);
    if (mode == "start" && argc == 4) return Start(argv[2], argv[3]);
    std::fprintf(stderr, "usage: screenshot_check hud FILE | tornado ON OFF | start ON OFF\n");
    return 2;
}
