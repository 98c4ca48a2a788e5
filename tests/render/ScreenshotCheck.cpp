// Checks screenshots taken at 1280 x 720:
//   screenshot_check hud FILE            not blank; the health bar and the pause button where
//                                        the HUD puts them
//   screenshot_check tornado ON OFF      the centre third of the width differs clearly with the
//                                        tornado shown
//   screenshot_check levels FILE         a fresh install's level selection: tile 1 open, 2-10
//                                        locked
//   screenshot_check dialog FILE         the main menu's exit dialog, settled, dims what is
//                                        behind it
//   screenshot_check popin FILE          the exit dialog mid pop-in: its buttons grown with it,
//                                        side by side
//   screenshot_check shapes EMPTY FILE... garage pictures against one of the empty turntable:
//                                        the vehicles' outlines differ between every two of them
//   screenshot_check start ON OFF        the start of a level: the direction arrow's yellow, with
//                                        its black outline, over the car in the middle of the
//                                        frame, and the tornado somewhere in view
//   screenshot_check storm ON OFF        the tornado far off at a level's start stands out
//                                        from the sky: strongly changed pixels above the ground
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// Share of pixels in the rect [x0, x1) x [0, y1) where two pictures differ by more than
// `threshold` (the sum over red, green and blue).
double ChangedShare(const Picture& a, const Picture& b, int x0, int x1, int y1, int threshold) {
    int changed = 0, all = 0;
    for (int y = 0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const unsigned char *p = a.At(x, y), *q = b.At(x, y);
            changed +=
                std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > threshold;
        }
    return all ? static_cast<double>(changed) / all : 0.0;
}

int Hud(const char* file) {
    const Picture p = Load(file);
    Check(p.w == 1280 && p.h == 720, "picture is 1280x720");
    double sum = 0, sq = 0;
    const int n = p.w * p.h;
    for (int i = 0; i < n; ++i) {
        const unsigned char* c = p.data.get() + static_cast<size_t>(i) * 3;
        const double l = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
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
    // At full health the bar is filled to its right end.
    const double full = Share(p, 440, 52, 460, 68, [](const unsigned char* c) {
        return c[1] > c[0] + 20 && c[1] > c[2] + 20;
    });
    Check(full > 0.9, "health bar filled to its right end (" + std::to_string(full) + ")");
    return failures ? 1 : 0;
}

bool Orange(const unsigned char* c) {
    return c[0] > 200 && c[1] > 100 && c[1] < 190 && c[2] < 90;
}

// The quiet grey-blue of secondary buttons (0.3, 0.35, 0.45), undimmed.
bool Quiet(const unsigned char* c) {
    return std::abs(c[0] - 77) < 12 && std::abs(c[1] - 89) < 12 && std::abs(c[2] - 115) < 12;
}

double Luminance(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* c = p.At(x, y);
            sum += 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
        }
    return sum / ((x1 - x0) * (y1 - y0));
}

int Levels(const char* file) {
    const Picture p = Load(file);
    Check(p.w == 1280 && p.h == 720, "picture is 1280x720");
    // Tiles of the first page: 5 x 2, 160 x 150 apart from (320, 210), 150 x 130 each. A patch in
    // each tile's top-left corner, clear of its labels.
    for (int i = 0; i < 10; ++i) {
        const int cx = 320 + 160 * (i % 5), cy = 210 + 150 * (i / 5);
        const int x0 = cx - 68, y0 = cy - 58, x1 = cx - 48, y1 = cy - 44;
        const double orange = Share(p, x0, y0, x1, y1, Orange);
        const std::string tile = "tile " + std::to_string(i + 1);
        if (i == 0) {
            Check(orange > 0.9, tile + " shows the open look (" + std::to_string(orange) + ")");
            continue;
        }
        const double light = Luminance(p, x0, y0, x1, y1);
        Check(orange < 0.05 && light < 90,
              tile + " shows the locked shade (luminance " + std::to_string(light) + ")");
        const double white =
            Share(p, cx - 60, cy + 18, cx + 60, cy + 38,
                  [](const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; });
        Check(white > 0.05, tile + " says LOCKED (" + std::to_string(white) + " white)");
        // Above the word, its number, dimmed.
        const double grey = Share(p, cx - 30, cy - 40, cx + 30, cy - 5, [](const unsigned char* c) {
            return c[0] > 110 && c[0] < 200 && c[2] > c[0];
        });
        Check(grey > 0.03, tile + " shows its number (" + std::to_string(grey) + " grey)");
    }
    // The backdrop reaches into the window's corners: no sky in them.
    for (const auto& [x, y, inX, inY] :
         {std::array{0, 0, 12, 12}, std::array{1279, 0, 1267, 12}, std::array{0, 719, 12, 707},
          std::array{1279, 719, 1267, 707}}) {
        const unsigned char *corner = p.At(x, y), *inside = p.At(inX, inY);
        Check(std::abs(corner[0] - inside[0]) + std::abs(corner[1] - inside[1]) +
                      std::abs(corner[2] - inside[2]) <=
                  6,
              "corner (" + std::to_string(x) + ", " + std::to_string(y) + ") shows the backdrop");
    }
    return failures ? 1 : 0;
}

int Dialog(const char* file) {
    const Picture p = Load(file);
    // The panel (560 x 300 about the centre) with YES at (540, 410) and NO at (740, 410).
    const double yes = Share(p, 455, 380, 475, 392, Orange);
    Check(yes > 0.9, "YES where the dialog puts it (" + std::to_string(yes) + ")");
    const double no = Share(p, 655, 380, 675, 392, Quiet);
    Check(no > 0.9, "NO where the dialog puts it (" + std::to_string(no) + ")");
    const double play = Share(p, 490, 285, 790, 300, Orange);
    Check(play < 0.02, "PLAY hidden behind the dialog's body (" + std::to_string(play) + ")");
    // EXIT (880, 560), outside the panel: dimmed by the shade.
    const double exitLight = Luminance(p, 775, 532, 795, 545);
    Check(exitLight < 60, "the shade dims EXIT (luminance " + std::to_string(exitLight) + ")");
    return failures ? 1 : 0;
}

// The bounding box of the pixels that pass `test`, from row y0 down.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, count = 0;
};
template <class Test>
Box BoxOf(const Picture& p, int y0, Test test) {
    Box b;
    for (int y = y0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (test(p.At(x, y))) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                ++b.count;
            }
    return b;
}

int PopIn(const char* file) {
    const Picture p = Load(file);
    // The buttons' row lies below the panel's centre, clear of the title.
    const Box yes = BoxOf(p, 360, Orange), no = BoxOf(p, 360, Quiet);
    Check(yes.count > 1000 && no.count > 1000, "YES and NO both shown");
    // 180 wide at rest: grown with the panel, which is punched to about twice its size.
    Check(yes.x1 - yes.x0 > 300 && no.x1 - no.x0 > 300,
          "both buttons grown with the panel (" + std::to_string(yes.x1 - yes.x0) + ", " +
              std::to_string(no.x1 - no.x0) + " wide)");
    Check(yes.x1 < no.x0, "NO beside YES, not over it (YES ends at " + std::to_string(yes.x1) +
                              ", NO starts at " + std::to_string(no.x0) + ")");
    return failures ? 1 : 0;
}

int Tornado(const char* on, const char* off) {
    const Picture a = Load(on), b = Load(off);
    Check(a.w == b.w && a.h == b.h, "pictures of the same size");
    if (failures) return 1;
    const double share = ChangedShare(a, b, a.w / 3, 2 * a.w / 3, a.h, 60);
    Check(share > 0.05, "tornado visible in the centre third of the width (" +
                            std::to_string(share * 100) + "% of it)");
    return failures ? 1 : 0;
}

// The pixels of the showroom's middle where a picture differs clearly from the empty turntable.
std::vector<bool> Outline(const Picture& picture, const Picture& empty) {
    std::vector<bool> mask;
    for (int y = 160; y < 560; ++y)
        for (int x = 340; x < 940; ++x) {
            const unsigned char *p = picture.At(x, y), *q = empty.At(x, y);
            mask.push_back(std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >
                           30);
        }
    return mask;
}

int Shapes(const char* emptyFile, int count, char** files) {
    const Picture empty = Load(emptyFile);
    std::vector<std::vector<bool>> outlines;
    for (int i = 0; i < count; ++i) {
        const Picture p = Load(files[i]);
        Check(p.w == empty.w && p.h == empty.h, std::string(files[i]) + " has the empty's size");
        if (failures) return 1;
        outlines.push_back(Outline(p, empty));
        const double covered =
            static_cast<double>(std::count(outlines.back().begin(), outlines.back().end(), true)) /
            static_cast<double>(outlines.back().size());
        Check(covered > 0.05, std::string(files[i]) + " shows a vehicle (" +
                                  std::to_string(covered * 100) + "% of the middle)");
    }
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            int either = 0, one = 0;
            for (std::size_t k = 0; k < outlines[i].size(); ++k) {
                either += outlines[i][k] || outlines[j][k];
                one += outlines[i][k] != outlines[j][k];
            }
            const double share = either ? static_cast<double>(one) / either : 0.0;
            Check(share > 0.15, std::string(files[i]) + " and " + files[j] +
                                    ": outlines differ in " + std::to_string(share * 100) +
                                    "% of what they cover");
        }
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
    const double share = ChangedShare(a, b, 0, a.w, a.h * 2 / 3, 60);
    Check(share > 0.01,
          "tornado in view at the start (" + std::to_string(share * 100) + "% of the upper frame)");
    return failures ? 1 : 0;
}

// The tornado far off at the start, against a sky of its own pale hue (the desert's): the
// pictures with and without it differ strongly, not only faintly, somewhere above the ground.
int Storm(const char* on, const char* off) {
    const Picture a = Load(on), b = Load(off);
    Check(a.w == b.w && a.h == b.h, "pictures of the same size");
    if (failures) return 1;
    const double share = ChangedShare(a, b, 0, a.w, a.h * 2 / 3, 120);
    Check(share > 0.012, "tornado standing out from the sky at the start (" +
                             std::to_string(share * 100) + "% of the upper frame)");
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "hud" && argc == 3) return Hud(argv[2]);
    if (mode == "tornado" && argc == 4) return Tornado(argv[2], argv[3]);
    if (mode == "levels" && argc == 3) return Levels(argv[2]);
    if (mode == "dialog" && argc == 3) return Dialog(argv[2]);
    if (mode == "popin" && argc == 3) return PopIn(argv[2]);
    if (mode == "shapes" && argc >= 5) return Shapes(argv[2], argc - 3, argv + 3);
    if (mode == "start" && argc == 4) return Start(argv[2], argv[3]);
    if (mode == "storm" && argc == 4) return Storm(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: screenshot_check hud FILE | tornado ON OFF | levels FILE | "
                 "dialog FILE | popin FILE | shapes EMPTY FILE... | start ON OFF | "
                 "storm ON OFF\n");
    return 2;
}
