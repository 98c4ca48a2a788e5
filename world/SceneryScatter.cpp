/*
 * Fills the square with trees, rocks, farms, power lines and tufts, drawing their positions and
 * sizes from one seeded generator. The Placer owns that generator and tests spots against the
 * keep-clear circles, and the kit does the building. As the passes share one random stream, an
 * added draw or a changed count shifts whatever is placed after it. Spots are not tested against
 * scenery already placed, so pieces may overlap.
 */
#include "world/SceneryScatter.h"

#include <cmath>
#include <random>

#include "world/ChapterLook.h"
#include "world/SceneryKit.h"

namespace gf::world {

namespace {

class Placer {
  public:
    // Keeps a reference to the caller's list, which must outlive the placer.
    Placer(std::uint32_t seed, float half, const std::vector<glm::vec2>& keepClear, float clear)
        : random_(seed), half_(half), keepClear_(keepClear), clear_(clear) {}

    float Range(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random_);
    }
    // A free spot at least `margin` inside the square; groves gather round a few centres.
    glm::vec2 Spot(float margin) {
        // The limit keeps a crowded map from looping forever. After 64 misses the corner is
        // returned without a test. `half` must be at least the margin, or the range would be
        // reversed; the largest margin used here is 40.
        for (int attempt = 0; attempt < 64; ++attempt) {
            const glm::vec2 p(Range(-half_ + margin, half_ - margin),
                              Range(-half_ + margin, half_ - margin));
            if (Free(p, margin)) return p;
        }
        return {half_ - margin, half_ - margin};
    }
    bool Free(glm::vec2 p, float margin) const {
        // The margin widens each circle: a radius of 30 with a margin of 4 keeps points 34 away.
        // An empty list leaves every point free.
        for (const glm::vec2& c : keepClear_)
            if (glm::distance(p, c) < clear_ + margin) return false;
        return true;
    }

  private:
    std::mt19937 random_;
    float half_;
    const std::vector<glm::vec2>& keepClear_;
    float clear_;
};

bool LineFree(const Placer& place, glm::vec2 from, glm::vec2 to, float margin) {
    // Tests about every fiftieth of the line, which is 1.2 units on a 60-unit fence but 12 on a
    // 600-unit power line, so long lines need a generous margin.
    for (float t = 0.0f; t <= 1.0f; t += 0.02f)
        if (!place.Free(glm::mix(from, to, t), margin)) return false;
    return true;
}

void Trees(SceneryKit& kit, const ChapterLook& look, Placer& place, int count) {
    // In groves: a centre and a handful of trees about it.
    int planted = 0;
    // A tree skipped for lack of room still counts as planted, so `count` is an upper limit and
    // the loop always ends.
    while (planted < count) {
        const glm::vec2 centre = place.Spot(20.0f);
        // The cast drops the fraction, giving 3 to 8 trees.
        const int grove = static_cast<int>(place.Range(3.0f, 9.0f));
        for (int i = 0; i < grove && planted < count; ++i, ++planted) {
            // At most 18 from a centre kept 20 inside the edge, so the trees stay in the square.
            const glm::vec2 p = centre + glm::vec2(place.Range(-18, 18), place.Range(-18, 18));
            // Tested again because the offset can carry a tree from a free centre into a
            // kept-clear circle.
            if (!place.Free(p, 4.0f)) continue;
            const float h = place.Range(7.0f, 13.0f);
            switch (look.type) {
                case ChapterLook::Type::Snow:
                    kit.Pine(p, h);
                    break;
                case ChapterLook::Type::Green:
                    kit.RoundTree(p, h);
                    break;
                case ChapterLook::Type::Desert:
                    // Every third plant of a grove is a dead tree; the rest are cacti at half the
                    // drawn height, 3.5 to 6.5.
                    if (i % 3 == 2)
                        kit.DeadTree(p, h * 0.7f, place.Range(0, 6.28f));
                    else
                        kit.Cactus(p, h * 0.5f, place.Range(0, 6.28f));
                    break;
            }
        }
    }
}

void Rocks(SceneryKit& kit, const ChapterLook& look, Placer& place, int count) {
    // Desert rocks are twice the size, 2.4 to 9 units.
    const float big = look.type == ChapterLook::Type::Desert ? 2.0f : 1.0f;
    for (int i = 0; i < count; ++i)
        kit.Rock(place.Spot(6.0f), place.Range(1.2f, 4.5f) * big, place.Range(0, 6.28f));
}

void Farms(SceneryKit& kit, const ChapterLook& look, Placer& place, int barns, int fences) {
    for (int i = 0; i < barns; ++i) {
        const glm::vec2 at = place.Spot(30.0f);
        const float yaw = place.Range(0, 6.28f);
        kit.Barn(at, yaw);
        // A paddock fence beside it, and bales on farmland.
        const glm::vec2 side(std::cos(yaw), -std::sin(yaw));
        const glm::vec2 along(std::sin(yaw), std::cos(yaw));
        // Starts 14 to the side, 8 clear of the barn's wall, and 12 behind its centre. The fences
        // then run 30 along the barn and 22 away from it; the bales below stay 2 or more inside
        // those lengths.
        const glm::vec2 corner = at + side * 14.0f - along * 12.0f;
        kit.Fence(corner, corner + along * 30.0f);
        kit.Fence(corner + along * 30.0f, corner + along * 30.0f + side * 22.0f);
        if (look.type == ChapterLook::Type::Green)
            for (int b = 0; b < 5; ++b)
                kit.Bale(corner + side * place.Range(3, 20) + along * place.Range(3, 27),
                         place.Range(0, 6.28f));
    }
    for (int i = 0; i < fences; ++i) {
        const glm::vec2 from = place.Spot(40.0f);
        const float yaw = place.Range(0, 6.28f);
        const glm::vec2 to = from + place.Range(25, 60) * glm::vec2(std::sin(yaw), std::cos(yaw));
        // A blocked fence is dropped and not retried, so fewer than `fences` may appear.
        if (LineFree(place, from, to, 5.0f)) kit.Fence(from, to);
    }
}

void PowerLines(SceneryKit& kit, Placer& place, float half, int count) {
    // Straight across the square, clear of the spawn, so they point the way like roads would.
    for (int i = 0; i < count; ++i)
        for (int attempt = 0; attempt < 20; ++attempt) {
            // Even lines run along z and odd ones along x, each starting 15 inside the edge; the
            // drift slants them by up to 80.
            const float offset = place.Range(-half * 0.8f, half * 0.8f);
            const float drift = place.Range(-80, 80);
            const glm::vec2 from =
                i % 2 == 0 ? glm::vec2(offset, -half + 15) : glm::vec2(-half + 15, offset);
            const glm::vec2 to = i % 2 == 0 ? glm::vec2(offset + drift, half - 15)
                                            : glm::vec2(half - 15, offset + drift);
            // A blocked route is redrawn up to 20 times, after which this line is left out.
            if (!LineFree(place, from, to, 25.0f)) continue;
            kit.PowerLine(from, to, 42.0f);
            break;
        }
}

}  // namespace

void SceneryScatter::Build(SceneryKit& kit, const ChapterLook& look, std::uint32_t seed, float half,
                           const std::vector<glm::vec2>& keepClear, float clearRadius,
                           const Counts& counts) {
    Placer place(seed, half, keepClear, clearRadius);
    Trees(kit, look, place, counts.trees);
    Rocks(kit, look, place, counts.rocks);
    Farms(kit, look, place, counts.barns, counts.fences);
    PowerLines(kit, place, half, counts.powerLines);
    // Tufts come last, so changing their number leaves the other scenery where it was.
    for (int i = 0; i < counts.tufts; ++i)
        kit.Tuft(place.Spot(2.0f), place.Range(0.5f, 1.3f), place.Range(0, 6.28f));
}

}  // namespace gf::world
