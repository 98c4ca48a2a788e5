/*
 * Builds the meshes of vehicle bodies and wheels from a few measures, with x across, y up and z
 * forward. A body starts as a Frame of half measures; the function for its style then draws
 * outlines and boxes into Parts, one MeshBuilder per role, and Finish turns the filled builders
 * into model parts. Wheels take the same path through Wheel, with a WheelLook chosen by style.
 * Both public builders keep their results in static maps keyed by style, detail and measures, so a
 * mesh is built on first request and later returned by reference.
 */
#include "scenes/VehicleModels.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <numbers>
#include <tuple>

#include "view/MeshBuilder.h"

namespace gf::scenes {

namespace {

using Outline = std::vector<glm::vec2>;  // side view: (z forward, y up)
using Parts = std::map<PartRole, MeshBuilder>;

// The measures every body is drawn from.
struct Frame {
    float hw;    // half the body's width
    float half;  // half the body's length
    float hz;    // half the wheelbase
    float hx;    // half the track
    float r;     // wheel radius
    float wc;    // wheel centre height
    int arc;     // facets of a wheel arch
    bool full;   // small parts too
};

// Halves the measures because bodies are drawn around the origin: the axles lie at z = -hz and
// +hz, the ends at -half and +half. Heights are counted from the wheel centre, so bodySize.y has
// no influence on the drawn shape.
Frame MakeFrame(const VehicleShape& s, ModelDetail detail) {
    const bool full = detail == ModelDetail::Full;
    return {s.bodySize.x * 0.5f, s.bodySize.z * 0.5f, s.wheelbase * 0.5f, s.track * 0.5f,
            s.wheelRadius,       s.wheelCentreY,      full ? 8 : 4,       full};
}

// A notch over a wheel at `zc` in a lower outline running toward +z at height `sill`.
void Arch(Outline& o, float zc, float radius, float wc, float sill, int steps) {
    // With the sill below the wheel centre the notch is a half circle on two upright legs. The
    // angle falls from pi to 0, so z grows from zc - radius to zc + radius and the outline keeps
    // its direction. Eight steps give nine points on the curve, plus one at the foot of each leg.
    if (sill < wc) {
        o.push_back({zc - radius, sill});
        for (int k = 0; k <= steps; ++k) {
            const float t = std::numbers::pi_v<float> *
                            (1.0f - static_cast<float>(k) / static_cast<float>(steps));
            o.push_back({zc + radius * std::cos(t), wc + radius * std::sin(t)});
        }
        o.push_back({zc + radius, sill});
        return;
    }
    // With the sill at or above the wheel centre the arc has to start where the circle crosses the
    // sill. For a sill 0.32 above the centre and a radius of 0.64, asin(0.5) is 30 degrees, so the
    // arc runs from 150 down to 30 degrees and meets the sill at both ends. The min keeps asin
    // within its domain when the sill is higher than the circle.
    const float from = std::asin(std::min(1.0f, (sill - wc) / radius));
    for (int k = 0; k <= steps; ++k) {
        const float t = std::numbers::pi_v<float> - from -
                        (std::numbers::pi_v<float> - 2.0f * from) * static_cast<float>(k) /
                            static_cast<float>(steps);
        o.push_back({zc + radius * std::cos(t), wc + radius * std::sin(t)});
    }
}

// A flat-topped notch for the boxy off-roaders.
void SquareArch(Outline& o, float zc, float radius, float top, float sill) {
    // Both sides lean in by 0.12, so the radius must exceed 0.12 for the four points to keep
    // running toward +z.
    o.insert(o.end(), {{zc - radius, sill},
                       {zc - radius + 0.12f, top},
                       {zc + radius - 0.12f, top},
                       {zc + radius, sill}});
}

// The part of a convex outline between two heights of z.
Outline ClipZ(const Outline& polygon, float zMin, float zMax) {
    // Keeps the side of one limit that sign selects: +1 for z at or above it, -1 for z at or below
    // it. The x of a point holds z here, as in other outlines.
    auto clip = [](const Outline& in, float limit, float sign) {
        Outline out;
        for (std::size_t i = 0; i < in.size(); ++i) {
            const glm::vec2 a = in[i], b = in[(i + 1) % in.size()];
            const bool aIn = (a.x - limit) * sign >= 0.0f, bIn = (b.x - limit) * sign >= 0.0f;
            if (aIn) out.push_back(a);
            // An edge with one end on each side gets a new point on the limit. From z = -1 to z =
            // 1 with the limit at 0.5 the factor is 1.5 / 2 = 0.75. The ends differ in z whenever
            // this runs, so the divisor is not zero.
            if (aIn != bIn) out.push_back(a + (b - a) * ((limit - a.x) / (b.x - a.x)));
        }
        return out;
    };
    // The second cut works on the result of the first. If nothing was left, its loop does not run
    // and the outline stays empty.
    return clip(clip(polygon, zMin, 1.0f), zMax, -1.0f);
}

// A cabin: painted shell, side windows split at the pillars, windscreen and rear window on the
// outline's edges `front` (from point front to front + 1) and `rear`.
void Cabin(Parts& parts, const Outline& outline, const Taper& taper, std::size_t front,
           std::size_t rear, const std::vector<float>& pillars) {
    // The shell is drawn whole and the windows are added as separate glass, so the paint left
    // between and around the panes forms the pillars and frames.
    parts[PartRole::Paint].Extrude(outline, taper);
    const Outline glass = InsetConvex(outline, 0.08f);
    float zMin = -1e3f;
    // The added far cut closes the last pane. With the single pillar at -0.55 of the rally car,
    // one pane ends at -0.61 and the next begins at -0.49, leaving 0.12 of paint between them.
    // With no pillars there is one pane over the whole inset outline.
    std::vector<float> cuts = pillars;
    cuts.push_back(1e3f);
    for (float cut : cuts) {
        const Outline pane = ClipZ(glass, zMin, cut - 0.06f);
        // A range that holds no glass yields fewer than three points, which is no polygon to draw.
        if (pane.size() >= 3) parts[PartRole::Glass].Sides(pane, taper, 0.012f);
        zMin = cut + 0.06f;
    }
    // The wrap matters for an edge that starts at the last point. The callers pass 3 as the rear
    // edge of a four-point cab, which runs from point 3 back to point 0.
    const std::size_t n = outline.size();
    parts[PartRole::Glass].EdgePanel(outline[front], outline[(front + 1) % n], taper, 0.07f,
                                     0.012f);
    parts[PartRole::Glass].EdgePanel(outline[rear], outline[(rear + 1) % n], taper, 0.07f, 0.012f);
}

// A pair of boxes mirrored across the middle.
void Pair(MeshBuilder& b, glm::vec3 right, glm::vec3 size) {
    // The offset must not be zero in x, or both boxes land in the same place.
    b.Box(right, size);
    b.Box({-right.x, right.y, right.z}, size);
}

void Lights(Parts& p, const Frame& f, float headY, float headX, glm::vec2 headSize, float tailY,
            float tailX, glm::vec2 tailSize) {
    // Centred 0.015 beyond the end plane and 0.04 thick, a lamp reaches from 0.005 inside that
    // plane to 0.035 outside it, so its face does not coincide with the plane.
    Pair(p[PartRole::Headlight], {headX, headY, f.half + 0.015f}, {headSize.x, headSize.y, 0.04f});
    Pair(p[PartRole::Taillight], {tailX, tailY, -f.half - 0.015f}, {tailSize.x, tailSize.y, 0.04f});
}

void Bumpers(MeshBuilder& b, const Frame& f, float y, float height, float depth) {
    // Shifting the centre by 0.3 of the depth leaves 0.8 of the bumper outside the end plane and
    // 0.2 inside. For a depth of 0.18 that is 0.144 out and 0.036 in. The extra width gives 0.02
    // on either side of the body.
    b.Box({0, y, f.half + depth * 0.3f}, {f.hw * 2.0f + 0.04f, height, depth});
    b.Box({0, y, -f.half - depth * 0.3f}, {f.hw * 2.0f + 0.04f, height, depth});
}

void Mirrors(MeshBuilder& b, float x, float y, float z) {
    Pair(b, {x, y, z}, {0.14f, 0.1f, 0.07f});
}

// Lower body with round arches over both axles.
Outline RoundArchedSill(const Frame& f, float sill, float archRadius) {
    // The outline runs from tail to nose, so the rear arch must come before the front one;
    // swapped, the line would double back over itself. Callers append the upper edge from nose to
    // tail, which closes the loop.
    Outline o{{-f.half, sill}};
    Arch(o, -f.hz, archRadius, f.wc, sill, f.arc);
    Arch(o, f.hz, archRadius, f.wc, sill, f.arc);
    o.push_back({f.half, sill});
    return o;
}

void Pickup(Parts& p, const Frame& f) {
    // The belt is the height where the body ends and the cab begins; the cab, its taper, the bed
    // and the mirrors are all set from it.
    const float belt = f.wc + 0.74f;
    Outline body = RoundArchedSill(f, f.wc - 0.12f, f.r + 0.1f);
    body.insert(body.end(), {{f.half, f.wc + 0.38f},
                             {f.half - 0.12f, f.wc + 0.66f},
                             {0.9f, belt},
                             {-f.half + 0.04f, belt},
                             {-f.half, belt - 0.06f}});
    p[PartRole::Paint].Extrude(body, Taper::Constant(f.hw));
    // The point order matters to Cabin: lower rear, lower front, upper front, upper rear. That
    // makes edge 1 the windscreen and edge 3 the rear window. The lower edge sits 0.02 under the
    // belt so that the cab overlaps the body and leaves no slit.
    const Outline cab{
        {-0.65f, belt - 0.02f}, {0.95f, belt - 0.02f}, {0.3f, belt + 0.7f}, {-0.58f, belt + 0.72f}};
    // Height and half-width at the foot, then at the roof: each side leans in by 0.14 over a rise
    // of 0.72.
    const Taper cabTaper{belt, f.hw - 0.03f, belt + 0.72f, f.hw - 0.17f};
    Cabin(p, cab, cabTaper, 1, 3, {});
    // The open bed behind the cab, and its tailgate seam.
    p[PartRole::Trim].Box({0, belt + 0.006f, -f.half * 0.5f - 0.34f},
                          {f.hw * 2.0f - 0.18f, 0.012f, f.half - 0.8f});
    Bumpers(p[PartRole::Chrome], f, f.wc + 0.02f, 0.22f, 0.18f);
    p[PartRole::Trim].Box({0, f.wc + 0.47f, f.half + 0.01f}, {1.0f, 0.24f, 0.04f});
    Lights(p, f, f.wc + 0.47f, f.hw - 0.26f, {0.3f, 0.15f}, f.wc + 0.5f, f.hw - 0.08f,
           {0.14f, 0.3f});
    if (f.full) Mirrors(p[PartRole::Trim], f.hw + 0.03f, belt + 0.12f, 0.75f);
}

void Rally(Parts& p, const Frame& f) {
    const float belt = f.wc + 0.62f;
    Outline body = RoundArchedSill(f, f.wc - 0.1f, f.r + 0.09f);
    // Continues the sill from the nose up over the bonnet and back to the tail. The second and
    // third points are repeated by the bonnet stripe below.
    body.insert(body.end(), {{f.half, f.wc + 0.28f},
                             {f.half - 0.1f, f.wc + 0.5f},
                             {0.78f, belt},
                             {-f.half, belt},
                             {-f.half, f.wc + 0.1f}});
    p[PartRole::Paint].Extrude(body, Taper{f.wc, f.hw, belt, f.hw - 0.03f});
    // The cab reaches almost to the tail, so its rear edge is also the sloping back of the car.
    const Outline cab{{-f.half + 0.04f, belt - 0.02f},
                      {0.8f, belt - 0.02f},
                      {0.05f, belt + 0.6f},
                      {-f.half + 0.35f, belt + 0.62f}};
    const Taper cabTaper{belt, f.hw - 0.04f, belt + 0.62f, f.hw - 0.16f};
    Cabin(p, cab, cabTaper, 1, 3, {-0.55f});
    // White stripe along the flanks above the arches, over the roof and the bonnet.
    const Outline stripe{{-f.half + 0.05f, f.wc + 0.44f},
                         {f.half - 0.25f, f.wc + 0.44f},
                         {f.half - 0.25f, f.wc + 0.54f},
                         {-f.half + 0.05f, f.wc + 0.54f}};
    p[PartRole::Accent].Sides(stripe, Taper::Constant(f.hw), 0.008f);
    // The plate is only 0.012 thick and centred 0.005 above the highest edge of the roof, so its
    // top stays clear of the paint while its underside dips into it at the rear.
    p[PartRole::Accent].Box({0, belt + 0.625f, -0.75f}, {0.4f, 0.012f, 1.2f});
    // These are the two bonnet points of the body outline; move them together, or the stripe
    // leaves the surface. The half-width of 0.2 matches the 0.4 width of the roof stripe.
    p[PartRole::Accent].EdgePanel({f.half - 0.1f, f.wc + 0.5f}, {0.78f, belt},
                                  Taper::Constant(0.2f), 0.0f, 0.006f);
    // Roof spoiler on two fins and a roof vent.
    p[PartRole::Paint].Box({0, belt + 0.7f, -f.half + 0.33f}, {f.hw * 2.0f - 0.3f, 0.05f, 0.32f});
    // The fins span 0.61 to 0.71 above the belt. They start just under the roof's rear edge at
    // 0.62 and end inside the spoiler, whose underside is at 0.675, so no gap shows at either end.
    Pair(p[PartRole::Trim], {0.55f, belt + 0.66f, -f.half + 0.36f}, {0.05f, 0.1f, 0.2f});
    p[PartRole::Trim].Box({0, belt + 0.64f, -0.1f}, {0.36f, 0.06f, 0.3f});
    Bumpers(p[PartRole::Trim], f, f.wc + 0.05f, 0.2f, 0.14f);
    Lights(p, f, f.wc + 0.38f, f.hw - 0.25f, {0.3f, 0.13f}, f.wc + 0.45f, f.hw - 0.12f,
           {0.2f, 0.16f});
    // Rally lamps on the bumper.
    Pair(p[PartRole::Headlight], {0.32f, f.wc + 0.12f, f.half + 0.1f}, {0.2f, 0.16f, 0.05f});
    // The flaps stand 0.12 behind the rearmost point of the tyre at both axles, clear of the
    // turning wheel.
    if (f.full) {
        Mirrors(p[PartRole::Trim], f.hw + 0.02f, belt + 0.1f, 0.6f);
        // Mud flaps behind the wheels.
        for (float z : {-f.hz - f.r - 0.12f, f.hz - f.r - 0.12f})
            Pair(p[PartRole::Trim], {f.hx, f.wc - f.r * 0.55f, z}, {0.26f, 0.3f, 0.02f});
    }
}

void Muscle(Parts& p, const Frame& f) {
    const float belt = f.wc + 0.58f;
    Outline body = RoundArchedSill(f, f.wc - 0.1f, f.r + 0.1f);
    // The bonnet edge and the tail edge that rises to belt + 0.1 are used again by the stripes,
    // which name the same points.
    body.insert(body.end(), {{f.half, f.wc + 0.16f},
                             {f.half, f.wc + 0.42f},
                             {f.half - 0.12f, f.wc + 0.5f},
                             {0.4f, belt},
                             {-f.half + 0.55f, belt + 0.02f},
                             {-f.half + 0.04f, belt + 0.1f},
                             {-f.half, f.wc + 0.42f},
                             {-f.half, f.wc + 0.05f}});
    p[PartRole::Paint].Extrude(body, Taper{f.wc, f.hw, belt, f.hw - 0.04f});
    // A long fastback roof.
    const Outline cab{
        {-f.half + 0.6f, belt}, {0.42f, belt}, {-0.25f, belt + 0.5f}, {-0.85f, belt + 0.52f}};
    const Taper cabTaper{belt, f.hw - 0.06f, belt + 0.52f, f.hw - 0.27f};
    Cabin(p, cab, cabTaper, 1, 3, {});
    // Twin black stripes from the bonnet over the roof to the tail.
    for (float x : {-0.2f, 0.2f}) {
        MeshBuilder& s = p[PartRole::Accent];
        // EdgePanel draws around x = 0, so the builder is shifted sideways for each stripe. With a
        // half-width of 0.1 the stripes cover 0.1 to 0.3 on either side and leave a gap of 0.2
        // down the middle.
        s.Place(glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f}));
        s.EdgePanel({f.half - 0.12f, f.wc + 0.5f}, {0.4f, belt}, Taper::Constant(0.1f), 0.0f,
                    0.006f);
        // The roof and rear window edges come straight from the cab outline, so these stripes
        // follow changes to it. The windscreen edge gets none.
        s.EdgePanel(cab[2], cab[3], Taper::Constant(0.1f), 0.0f, 0.006f);
        s.EdgePanel(cab[3], cab[0], Taper::Constant(0.1f), 0.0f, 0.006f);
        s.EdgePanel({-f.half + 0.55f, belt + 0.02f}, {-f.half + 0.04f, belt + 0.1f},
                    Taper::Constant(0.1f), 0.0f, 0.006f);
        // A placement stays on the builder, so it is set back to identity before anything else is
        // drawn with it.
        s.Place(glm::mat4(1.0f));
    }
    // Bonnet scoop, chrome bumpers, quad lamps, a full-width tail bar, side pipes.
    p[PartRole::Trim].Box({0, f.wc + 0.6f, 1.25f}, {0.5f, 0.12f, 0.7f});
    Bumpers(p[PartRole::Chrome], f, f.wc + 0.1f, 0.12f, 0.12f);
    Pair(p[PartRole::Headlight], {f.hw - 0.22f, f.wc + 0.32f, f.half + 0.015f},
         {0.16f, 0.16f, 0.04f});
    // The inner lamp lies 0.22 further in than the outer one; at a width of 0.16 that leaves 0.06
    // between them.
    Pair(p[PartRole::Headlight], {f.hw - 0.44f, f.wc + 0.32f, f.half + 0.015f},
         {0.16f, 0.16f, 0.04f});
    p[PartRole::Trim].Box({0, f.wc + 0.32f, f.half + 0.01f}, {0.7f, 0.16f, 0.04f});
    p[PartRole::Taillight].Box({0, f.wc + 0.33f, -f.half - 0.015f},
                               {f.hw * 2.0f - 0.2f, 0.1f, 0.04f});
    if (f.full) {
        Pair(p[PartRole::Chrome], {f.hw + 0.02f, f.wc - 0.05f, 0.0f}, {0.08f, 0.08f, 1.4f});
        Mirrors(p[PartRole::Chrome], f.hw + 0.0f, belt + 0.1f, 0.25f);
    }
}

void Jeep(Parts& p, const Frame& f) {
    // The sill lies just under the wheel centre. Since SquareArch is called with r + 0.12 and
    // leans in by 0.12, the flat top of the notch is as long as the tyre's diameter, with 0.06 of
    // clearance above the tyre.
    const float belt = f.wc + 0.76f, sill = f.wc - 0.05f;
    Outline body{{-f.half, sill}};
    SquareArch(body, -f.hz, f.r + 0.12f, f.wc + f.r + 0.06f, sill);
    SquareArch(body, f.hz, f.r + 0.12f, f.wc + f.r + 0.06f, sill);
    body.insert(body.end(),
                {{f.half, sill}, {f.half, belt - 0.02f}, {0.72f, belt}, {-f.half, belt}});
    p[PartRole::Paint].Extrude(body, Taper::Constant(f.hw));
    // Upright windscreen, square hard top to the tail.
    const Outline cab{{-f.half + 0.02f, belt - 0.02f},
                      {0.74f, belt - 0.02f},
                      {0.52f, belt + 0.84f},
                      {-f.half + 0.02f, belt + 0.86f}};
    const Taper cabTaper{belt, f.hw - 0.02f, belt + 0.86f, f.hw - 0.08f};
    Cabin(p, cab, cabTaper, 1, 3, {-0.25f, -1.15f});
    MeshBuilder& trim = p[PartRole::Trim];
    // Black fender flares over the arches.
    for (float z : {-f.hz, f.hz})
        Pair(trim, {f.hw + 0.05f, f.wc + f.r + 0.08f, z}, {0.16f, 0.1f, 2.0f * f.r + 0.34f});
    // Slotted grille, bull bar, roof rack.
    for (int i = -3; i <= 3; ++i)
        trim.Box({0.1f * static_cast<float>(i), f.wc + 0.42f, f.half + 0.01f},
                 {0.05f, 0.38f, 0.04f});
    // The uprights end at 0.65 above the wheel centre, inside the crossbar that covers 0.58 to
    // 0.66, and the bar's 1.1 width just covers their outer sides at 0.54.
    Pair(trim, {0.5f, f.wc + 0.3f, f.half + 0.22f}, {0.08f, 0.7f, 0.08f});
    trim.Box({0, f.wc + 0.62f, f.half + 0.22f}, {1.1f, 0.08f, 0.08f});
    trim.Box({0, f.wc + 0.05f, f.half + 0.16f}, {f.hw * 2.0f + 0.06f, 0.22f, 0.2f});
    trim.Box({0, f.wc + 0.05f, -f.half - 0.06f}, {f.hw * 2.0f + 0.06f, 0.22f, 0.14f});
    if (f.full) {
        // The rails have their underside at belt + 0.89, which is 0.03 above the highest point of
        // the hard top, so the rack reads as a separate piece.
        Pair(trim, {f.hw - 0.25f, belt + 0.92f, -0.7f}, {0.06f, 0.06f, 2.2f});
        for (float z : {-1.6f, -0.7f, 0.2f}) trim.Box({0, belt + 0.92f, z}, {1.3f, 0.05f, 0.06f});
        Mirrors(trim, f.hw + 0.06f, belt + 0.14f, 0.6f);
    }
    // Round headlamps either side of the grille.
    MeshBuilder& lamp = p[PartRole::Headlight];
    for (float x : {-(f.hw - 0.3f), f.hw - 0.3f}) {
        // A disc is built facing +y. The quarter turn about x is applied first and points it
        // toward +z, then the translation moves it to the nose; the other order would swing the
        // position around the origin as well.
        lamp.Place(glm::rotate(glm::translate(glm::mat4(1.0f), {x, f.wc + 0.48f, f.half + 0.02f}),
                               std::numbers::pi_v<float> * 0.5f, glm::vec3(1, 0, 0)));
        lamp.Disc(0.12f, 0.0f, f.full ? 10 : 6, true);
    }
    // Clears the placement of the last lamp, so that later headlight pieces are not turned and
    // moved with it.
    lamp.Place(glm::mat4(1.0f));
    Pair(p[PartRole::Taillight], {f.hw - 0.06f, f.wc + 0.5f, -f.half - 0.015f},
         {0.12f, 0.3f, 0.04f});
}

void Monster(Parts& p, const Frame& f) {
    // This sill is 0.32 above the wheel centre, so Arch takes its shortened arc here instead of
    // the half circle with legs.
    const float sill = f.wc + 0.32f, belt = f.wc + 1.06f;
    Outline body{{-f.half, sill}};
    Arch(body, -f.hz, f.r + 0.12f, f.wc, sill, f.arc);
    Arch(body, f.hz, f.r + 0.12f, f.wc, sill, f.arc);
    body.insert(body.end(), {{f.half, sill},
                             {f.half, f.wc + 0.82f},
                             {f.half - 0.12f, belt - 0.04f},
                             {0.75f, belt},
                             {-f.half, belt},
                             {-f.half, sill + 0.1f}});
    p[PartRole::Paint].Extrude(body, Taper::Constant(f.hw - 0.1f));
    const Outline cab{{-0.85f, belt - 0.02f},
                      {0.78f, belt - 0.02f},
                      {0.28f, belt + 0.7f},
                      {-0.78f, belt + 0.72f}};
    const Taper cabTaper{belt, f.hw - 0.14f, belt + 0.72f, f.hw - 0.3f};
    Cabin(p, cab, cabTaper, 1, 3, {});
    MeshBuilder& trim = p[PartRole::Trim];
    // The plate covers the bed from 0.03 ahead of the tail to z = -0.87, just behind the cab's
    // foot at -0.85. Its underside lies on the belt and its top 0.012 higher. The length formula
    // needs a half length above 0.9.
    trim.Box({0, belt + 0.006f, -f.half * 0.5f - 0.42f},
             {f.hw * 2.0f - 0.4f, 0.012f, f.half - 0.9f});
    // The chassis under the lifted body: rails, axles, differentials, a light bar on the roof.
    Pair(trim, {0.55f, f.wc + 0.2f, 0.0f}, {0.16f, 0.22f, f.half * 2.0f - 0.4f});
    for (float z : {-f.hz, f.hz}) {
        // The axle stops 0.15 short of half the track on each side, which hides its ends within
        // wheels 0.72 wide that are centred on the track.
        trim.Box({0, f.wc, z}, {f.hx * 2.0f - 0.3f, 0.16f, 0.16f});
        trim.Box({0, f.wc, z}, {0.36f, 0.36f, 0.32f});
    }
    trim.Box({0, f.wc + 0.14f, f.half + 0.05f}, {f.hw * 2.0f - 0.3f, 0.2f, 0.22f});
    trim.Box({0, f.wc + 0.3f, -f.half - 0.05f}, {f.hw * 2.0f - 0.3f, 0.18f, 0.16f});
    trim.Box({0, belt + 0.8f, 0.05f}, {1.4f, 0.1f, 0.12f});
    // Yellow shock absorbers from each axle end up to the frame.
    MeshBuilder& accent = p[PartRole::Accent];
    for (float z : {-f.hz, f.hz})
        for (float x : {-0.8f, 0.8f}) {
            // The tilt takes its sign from x: 0.8 gives -0.4 radians, about 23 degrees, and the
            // opposite side gives the mirror image, so both tops lean outward. At this angle the
            // 0.7 long box reaches from about 0.02 below the wheel centre to 0.62 above it.
            accent.Place(glm::rotate(glm::translate(glm::mat4(1.0f), {x, f.wc + 0.3f, z + 0.25f}),
                                     x * -0.5f, glm::vec3(0, 0, 1)));
            accent.Box({0, 0, 0}, {0.12f, 0.7f, 0.12f});
        }
    // Needed because the tilt of the last absorber would otherwise carry over to further accent
    // pieces.
    accent.Place(glm::mat4(1.0f));
    // Four lamps at x = -0.45, -0.15, 0.15 and 0.45. They sink 0.01 into the front of the light
    // bar and stand 0.03 out of it.
    for (int i = 0; i < 4; ++i)
        p[PartRole::Headlight].Box({-0.45f + 0.3f * static_cast<float>(i), belt + 0.8f, 0.12f},
                                   {0.2f, 0.08f, 0.04f});
    Lights(p, f, f.wc + 0.66f, f.hw - 0.36f, {0.3f, 0.15f}, f.wc + 0.7f, f.hw - 0.2f,
           {0.14f, 0.26f});
    if (f.full) Mirrors(trim, f.hw - 0.06f, belt + 0.14f, 0.6f);
}

struct WheelLook {
    // Kept apart because the muscle car has wider tyres at the rear, 0.38 against 0.28; the other
    // styles use one width for both axles.
    float frontWidth, rearWidth;
    float rimShare;  // rim radius / tyre radius
    int spokes;
    int treadBlocks;  // 0: a smooth road tyre
};

WheelLook WheelLookOf(VehicleStyle style) {
    switch (style) {
        case VehicleStyle::Pickup:
            return {0.3f, 0.3f, 0.6f, 6, 0};
        case VehicleStyle::Rally:
            return {0.26f, 0.26f, 0.68f, 8, 0};
        case VehicleStyle::Muscle:
            return {0.28f, 0.38f, 0.66f, 5, 0};
        case VehicleStyle::Jeep:
            return {0.34f, 0.34f, 0.55f, 5, 16};
        case VehicleStyle::Monster:
            return {0.72f, 0.72f, 0.5f, 8, 14};
    }
    // Reached only by a value outside the listed styles, which gets a smooth tyre and five spokes.
    return {0.3f, 0.3f, 0.6f, 5, 0};
}

// Built about y (outer face toward +y), then turned so the axle lies along x.
void Wheel(Parts& p, float radius, float width, const WheelLook& look, bool full) {
    // The turn takes +y to +x, so the finished wheel shows its outer face toward +x.
    const glm::mat4 axleAlongX =
        glm::rotate(glm::mat4(1.0f), -std::numbers::pi_v<float> * 0.5f, glm::vec3(0, 0, 1));
    // Four wheels are most of a vehicle's triangles: the low detail goes without bevels and
    // tread blocks, and its spokes are flat (they still show the wheel turning).
    const int slices = full ? 16 : 10;
    // The bevel is a fifth of the width, capped at 0.07: a width of 0.26 gives 0.052, while 0.72
    // would give 0.144 and is held at 0.07. This leaves flat tread between the two bevels.
    const float rim = radius * look.rimShare, h = width * 0.5f,
                bevel = std::min(0.07f, width * 0.2f);
    MeshBuilder& tyre = p[PartRole::Tyre];
    tyre.Place(axleAlongX);
    if (full)
        tyre.Lathe({{rim, -h},
                    {radius - bevel, -h},
                    {radius, -h + bevel},
                    {radius, h - bevel},
                    {radius - bevel, h},
                    {rim, h}},
                   slices);
    else
        tyre.Lathe({{rim, -h}, {radius, -h}, {radius, h}, {rim, h}}, slices);
    // The well is sunk 0.06 below the tyre's outer edge, which leaves room for the spokes in front
    // of it. The disc after it closes the inner side, flush with the edge and facing the other
    // way.
    tyre.Disc(rim, h - 0.06f, slices, true);  // the dark well behind the spokes
    tyre.Disc(rim, -h, slices, false);
    // Zero blocks, for a road tyre or at low detail, skips the loop and with it the divisions by
    // the block count.
    const int blocks = full ? look.treadBlocks : 0;
    for (int i = 0; i < blocks; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(blocks);
        // Neighbouring blocks shift to opposite sides. A block 0.55 of the width wide then reaches
        // 0.455 from the middle, still within the tyre's half width. The block counts in use are
        // even, so the alternation also holds where the ring closes.
        const float shift = (i % 2 ? 0.18f : -0.18f) * width;
        // Read from the right: move the block out to the tread, turn it around the axle, then lay
        // the axle along x. The block stands 0.045 above the tread.
        tyre.Place(glm::translate(glm::rotate(axleAlongX, angle, glm::vec3(0, 1, 0)),
                                  {radius + 0.01f, shift, 0.0f}));
        // Along the tread a block takes half of its share of the circumference, so gaps are about
        // as long as blocks. With 16 blocks on a radius of 0.4 that is about 0.08.
        tyre.Box({0, 0, 0},
                 {0.07f, width * 0.55f, 2.0f * std::numbers::pi_v<float> * radius / blocks * 0.5f});
    }
    MeshBuilder& wheelRim = p[PartRole::Rim];
    wheelRim.Place(axleAlongX);
    // The rim's face lies 0.025 inside the tyre's edge and 0.035 in front of the well, so the
    // spokes stand out against the dark disc.
    const float face = h - 0.025f;
    wheelRim.Lathe({{rim, face}, {rim * 0.8f, face}}, slices);  // the rim's lip
    wheelRim.Lathe({{rim * 0.28f, face + 0.03f}, {0.0f, face + 0.03f}}, slices / 2);  // hub cap
    // The wall joins the raised hub cap to the rim's face; without it the cap would float 0.03 in
    // front of the spokes.
    wheelRim.Lathe({{rim * 0.28f, face}, {rim * 0.28f, face + 0.03f}}, slices / 2);
    for (int i = 0; i < look.spokes; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                            static_cast<float>(look.spokes);
        // Starts again from axleAlongX for each spoke, so the angles do not add up.
        wheelRim.Place(glm::rotate(axleAlongX, angle, glm::vec3(0, 1, 0)));
        // Wheels with more than six spokes get thinner ones, which keeps the gaps between them
        // open.
        const float across = rim * (look.spokes > 6 ? 0.14f : 0.22f);
        if (full) {
            // The spoke runs from 0.26 to 0.82 of the rim radius, slightly under the hub cap at
            // 0.28 and past the lip's inner edge at 0.8, so both joints are covered. The flat
            // spoke below uses the same ends and the same outer height.
            wheelRim.Box({rim * 0.54f, face - 0.01f, 0.0f}, {rim * 0.56f, 0.04f, across});
        } else {
            // The spoke's outer face alone (a sixth of a box's triangles): its thin sides are
            // seen edge-on and its back lies against the well.
            const float y = face + 0.01f, in = rim * 0.26f, out = rim * 0.82f, z = across * 0.5f;
            wheelRim.Quad({in, y, -z}, {out, y, -z}, {out, y, z}, {in, y, z}, {0, 1, 0});
        }
    }
}

// Indexing Parts creates an empty builder for a role that was merely touched, so builders without
// vertices are left out. The parts come out in the order of the PartRole values, as the map sorts
// them.
std::vector<ModelPart> Finish(Parts& parts) {
    std::vector<ModelPart> out;
    for (auto& [role, builder] : parts)
        if (builder.vertexCount() > 0) out.push_back({role, builder.Build()});
    return out;
}

using Key = std::tuple<int, int, int, float, float, float, float, float, float, float>;

// Measures are compared exactly, so a tiny difference in one of them makes a new entry. A new
// measure that affects the meshes must be added here, or shapes that differ only in it would share
// one mesh.
Key KeyOf(const VehicleShape& s, ModelDetail detail, int variant) {
    return {static_cast<int>(s.style),
            static_cast<int>(detail),
            variant,
            s.bodySize.x,
            s.bodySize.y,
            s.bodySize.z,
            s.wheelRadius,
            s.track,
            s.wheelbase,
            s.wheelCentreY};
}

}  // namespace

const std::vector<ModelPart>& VehicleBody(const VehicleShape& shape, ModelDetail detail) {
    static std::map<Key, std::vector<ModelPart>> built;
    // try_emplace adds an empty list for a new key and leaves an existing one alone, so one lookup
    // serves both cases. Entries of a std::map stay where they are when others are added, which
    // keeps returned references valid.
    auto [it, fresh] = built.try_emplace(KeyOf(shape, detail, 0));
    if (!fresh) return it->second;
    Parts parts;
    const Frame f = MakeFrame(shape, detail);
    switch (shape.style) {
        case VehicleStyle::Pickup:
            Pickup(parts, f);
            break;
        case VehicleStyle::Rally:
            Rally(parts, f);
            break;
        case VehicleStyle::Muscle:
            Muscle(parts, f);
            break;
        case VehicleStyle::Jeep:
            Jeep(parts, f);
            break;
        case VehicleStyle::Monster:
            Monster(parts, f);
            break;
    }
    it->second = Finish(parts);
    return it->second;
}

// Gives the same width that VehicleWheel builds with, so callers can place a wheel without
// measuring its mesh.
float WheelWidth(const VehicleShape& shape, bool rear) {
    const WheelLook look = WheelLookOf(shape.style);
    return rear ? look.rearWidth : look.frontWidth;
}

const std::vector<ModelPart>& VehicleWheel(const VehicleShape& shape, bool rear,
                                           ModelDetail detail) {
    static std::map<Key, std::vector<ModelPart>> built;
    // Front and rear wheels have separate entries, 2 and 1, because their widths can differ for
    // the same shape.
    auto [it, fresh] = built.try_emplace(KeyOf(shape, detail, rear ? 1 : 2));
    if (!fresh) return it->second;
    Parts parts;
    Wheel(parts, shape.wheelRadius, WheelWidth(shape, rear), WheelLookOf(shape.style),
          detail == ModelDetail::Full);
    it->second = Finish(parts);
    return it->second;
}

}  // namespace gf::scenes
