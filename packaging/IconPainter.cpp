// Paints the game's icon: a tornado over a stormy sky and a small car, in a rounded square.
// Usage: galeforce_icon_painter SIZE FILE.png
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Channels run from 0 to 1 and aren't multiplied by alpha; the default value is fully transparent.
struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

// Lays `over` on `under` by alpha. With 0.95 over an opaque colour, the result is opaque and takes
// 5% of its colour from below. The zero check avoids dividing by zero when both are transparent.
Colour Mix(const Colour& under, const Colour& over) {
    const float a = over.a + under.a * (1.0f - over.a);
    if (a <= 0.0f) return {};
    auto channel = [&](float u, float o) {
        return (o * over.a + u * under.a * (1.0f - over.a)) / a;
    };
    return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b), a};
}

Colour Lerp(const Colour& p, const Colour& q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
}

// dx and dy measure how far the point lies outside the inner square whose corners are the arcs'
// centres. With radius 0.18, the point (0.05, 0.05) gives 0.13 twice; the squares add up to
// 0.0338, above 0.0324, so it is outside.
bool InRoundedSquare(float u, float v, float radius) {
    const float dx = std::max({radius - u, 0.0f, u - (1.0f - radius)});
    const float dy = std::max({radius - v, 0.0f, v - (1.0f - radius)});
    return u >= 0 && u <= 1 && v >= 0 && v <= 1 && dx * dx + dy * dy <= radius * radius;
}

bool InEllipse(float u, float v, float cu, float cv, float ru, float rv) {
    const float du = (u - cu) / ru, dv = (v - cv) / rv;
    return du * du + dv * dv <= 1.0f;
}

// Sways with height, staying between 0.39 and 0.53.
float FunnelCentre(float v) {
    return 0.46f + 0.07f * std::sin(v * 5.5f);
}

float FunnelHalfWidth(float v) {
    // Half the width shrinks from 0.325 at v = 0.08 to 0.035 at v = 0.8. Paint goes on to 0.82,
    // where without the clamp pow would get a negative base with a fractional exponent and return
    // NaN.
    const float fromTop = std::clamp((v - 0.08f) / 0.72f, 0.0f, 1.0f);
    return 0.035f + 0.29f * std::pow(1.0f - fromTop, 1.7f);
}

// The colour of one point of the icon; u to the right, v down, both 0..1.
Colour Paint(float u, float v) {
    if (!InRoundedSquare(u, v, 0.18f)) return {};
    const Colour skyTop{0.13f, 0.17f, 0.30f, 1}, skyLow{0.47f, 0.42f, 0.48f, 1};
    // Layers are painted from back to front, so the order of the steps below decides what covers
    // what.
    Colour out = Lerp(skyTop, skyLow, std::clamp(v / 0.8f, 0.0f, 1.0f));
    if (v > 0.79f)
        out = Lerp(Colour{0.36f, 0.45f, 0.22f, 1}, Colour{0.22f, 0.30f, 0.14f, 1},
                   (v - 0.79f) / 0.21f);

    const float centre = FunnelCentre(v), half = FunnelHalfWidth(v);
    if (v > 0.08f && v < 0.82f && std::abs(u - centre) < half) {
        const float across = (u - centre) / half;  // -1..1
        const float bands = 0.5f + 0.5f * std::sin(34.0f * v + 5.0f * across);
        // The bands vary the brightness from 0.62 to 0.90 on the centre line; towards the edges it
        // falls to 65% of that, which makes the funnel look round.
        const float shade = (0.62f + 0.28f * bands) * (1.0f - 0.35f * across * across);
        out = Mix(out, Colour{shade, shade, shade * 1.04f, 0.95f});
    }
    // Centred with FunnelCentre(0.8), so it stays under the funnel's foot if the sway is changed.
    if (InEllipse(u, v, FunnelCentre(0.8f), 0.8f, 0.15f, 0.045f))
        out = Mix(out, Colour{0.58f, 0.46f, 0.33f, 0.85f});

    const Colour body{0.93f, 0.45f, 0.10f, 1}, tyre{0.08f, 0.08f, 0.09f, 1};
    if (u > 0.62f && u < 0.84f && v > 0.825f && v < 0.885f) out = body;
    if (u > 0.67f && u < 0.78f && v > 0.79f && v <= 0.825f) out = body;
    // The window lies within the cabin's rectangle and must be painted after it; the tyres come
    // last because they overlap the body's lower edge.
    if (u > 0.695f && u < 0.765f && v > 0.80f && v < 0.822f) out = Colour{0.55f, 0.75f, 0.90f, 1};
    if (InEllipse(u, v, 0.665f, 0.888f, 0.024f, 0.024f) ||
        InEllipse(u, v, 0.795f, 0.888f, 0.024f, 0.024f))
        out = tyre;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE FILE.png\n", argv[0]);
        return 2;
    }
    // Text that isn't a number becomes 0 and is refused by the range check. The upper limit also
    // keeps the int product for the buffer small: 1024 * 1024 * 4 is 4194304.
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "%s: SIZE must be 16 to 1024\n", argv[0]);
        return 2;
    }
    constexpr int kSamples = 4;  // per axis, against jagged edges
    std::vector<unsigned char> pixels(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid inside the pixel: at size 16 the
                    // first one is at 0.125 / 16, about 0.0078.
                    const Colour c = Paint((x + (sx + 0.5f) / kSamples) / size,
                                           (y + (sy + 0.5f) / kSamples) / size);
                    // Colours are weighted by alpha, then divided by the alpha sum, so transparent
                    // samples don't darken the rounded corners. With 8 of 16 samples opaque at red
                    // 0.93, red stays 0.93 and alpha becomes 0.5, stored as 128.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            unsigned char* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) +
                                        static_cast<size_t>(x)) *
                                       4];
            auto byte = [](float f) {
                return static_cast<unsigned char>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
            };
            p[0] = byte(a > 0 ? r / a : 0), p[1] = byte(a > 0 ? g / a : 0);
            p[2] = byte(a > 0 ? b / a : 0), p[3] = byte(a / (kSamples * kSamples));
        }
    // The last argument is the length of a row in bytes. A failed write exits with 1, wrong
    // arguments with 2.
    if (!stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "%s: couldn't write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
