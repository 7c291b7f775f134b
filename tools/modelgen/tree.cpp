/*
 * Grows tree meshes from species parameters, at a near and a low level of detail, and adds a far
 * version derived from the near one. A trunk follows a leaning axis, and one crown rule per
 * species hangs clusters, tiers or limbs on that same axis. Sizes are shares of the tree's height,
 * and hashed draws from the species seed vary them. A finishing pass must run after the growth,
 * because it rescales the height and derives snow and sway from the result.
 */
#include "tree.h"

#include <algorithm>
#include <cmath>

#include "builder.h"

namespace modelgen {
namespace {

constexpr float kPi = 3.1415926f;
constexpr float kGolden = 2.3999632f;  // radians between neighbours, so clusters never line up

Color Shade(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

enum class Detail { Near, Low };

// A round ring across `dir`. Near upright, the ring keeps the world's axes: the cross product with up
// would turn from ring to ring and twist the trunk.
Ring RingAround(Vector3 centre, Vector3 dir, float r, Color color) {
    // The 0.9 test needs a unit vector; it then holds for directions within about 26 degrees of
    // vertical.
    dir = dir.normalized();
    if (std::fabs(dir.y) > 0.9f) return {centre, Vector3::right() * r, Vector3::forward() * r, color, Bind{}};
    return RingAcross(centre, dir, r, r, color, Bind{});
}

// Grows one species at one level of detail into a mesh.
class Grower {
public:
    // The species is kept by reference, so it must outlive the grower.
    Grower(const TreeSpecies& s, Detail d, MeshData& mesh) : s_(s), near_(d == Detail::Near), b_(mesh) {}

    void Grow() {
        Trunk();
        switch (s_.crown) {
            case Crown::Clusters: RoundCrown(); break;
            case Crown::Column: ColumnCrown(); break;
            case Crown::Tiers: Tiers(); break;
            case Crown::Tuft: Tuft(); break;
            case Crown::Umbrella: Umbrella(); break;
            case Crown::Weeping: Weeping(); break;
            case Crown::Bare: Bare(); break;
        }
    }

private:
    // The level of detail is not an input, so the near and low trees of a species draw the same
    // lean for their trunks.
    float H(int a, int b) const { return Hash01(s_.seed, a, b); }

    // The trunk's line at height y: a gentle lean that grows with the height, its own way per species.
    Vector3 Axis(float y) const {
        // The offset grows with y squared, so the trunk leaves the ground upright at the origin
        // and is 0.03 to 0.06 off centre at y = 1. Crowns place their parts with this too, which
        // keeps them on the trunk.
        const float a = H(1, 0) * 2 * kPi, lean = 0.03f + 0.03f * H(2, 0);
        return {std::cos(a) * lean * y * y, y, std::sin(a) * lean * y * y};
    }

    Color BarkAt(int k) const {
        if (s_.bandedBark && k % 2 == 1) return Mix(s_.bark, {0.16f, 0.15f, 0.14f, 1}, 0.6f);
        return k == 0 ? Shade(s_.bark, 0.8f) : s_.bark;
    }

    void Trunk() {
        const bool tiers = s_.crown == Crown::Tiers;
        const float top = tiers ? 0.9f : s_.trunkTop;  // a conifer's trunk shows between its tiers
        const int sides = near_ ? 6 : 4, segments = near_ ? (s_.bandedBark ? 6 : 4) : 2;
        std::vector<Ring> rings;
        for (int k = 0; k <= segments; ++k) {
            const float t = float(k) / float(segments), y = top * t;
            // With a taper of 0.55 the top ring has 0.45 of the foot's radius before the flare; a
            // conifer halves that again, to 0.225.
            float r = s_.trunkRadius * (1.0f - s_.taper * t) * (tiers ? 1.0f - 0.5f * t : 1.0f);
            if (k == 0) r *= 1.3f;  // the root flare
            // The ring's direction is the slope of the axis, taken over a short step of 0.01, so
            // the rings tilt with the lean.
            rings.push_back(RingAround(Axis(y), Axis(y + 0.01f) - Axis(y), r, BarkAt(k)));
        }
        b_.Loft(rings, sides, false, true, 0.0f);
    }

    // Both end rings lie across the same line, so the limb is straight and narrows to 0.45 of its
    // radius. The two points must differ, since their difference gives the direction.
    void Limb(Vector3 from, Vector3 to, float r, int sides) {
        b_.Loft({RingAround(from, to - from, r, s_.bark), RingAround(to, to - from, r * 0.45f, s_.bark)}, sides, false, true);
    }

    // The index n picks both the tint and the lumps. Multiplying the seed by 31 keeps indices 0 to
    // 30 of neighbouring species seeds apart; index 31 of seed 1 would equal index 0 of seed 2.
    void Cluster(Vector3 c, Vector3 radii, int n) {
        LeafCluster(b_, c, radii, near_ ? 4 : 3, near_ ? 6 : 5, Mix(s_.leaves, s_.leaves2, 0.2f + 0.65f * H(n, 7)),
                    Shade(s_.leaves2, 1.12f), s_.seed * 31 + n);
    }

    // Halving rounds down, so 9 clusters become 4. The floor of 3 leaves at least two around the
    // crown in the rules that reserve one for the top.
    int ClusterCount() const { return near_ ? s_.clusters : std::max(3, s_.clusters / 2); }
    // Low trees have fewer, bigger clusters so the crown keeps its size.
    float ClusterScale() const { return near_ ? 1.0f : 1.25f; }

    void RoundCrown() {
        const int n = ClusterCount();
        const float R = s_.crownRadius, base = s_.crownBase, V = (1.0f - base) * 0.5f;
        const float cy = base + V, cr = R * 0.52f * ClusterScale();
        for (int i = 0; i + 1 < n; ++i) {
            const float a = float(i) * kGolden + H(i, 1) * 0.6f;
            const float h = (float(i) + 0.5f) / float(n - 1);           // low clusters first
            // V is half the crown's height. With base 0.4 and n = 5, V is 0.3 and the four centres
            // climb from about 0.56 to 0.81, leaving room for the closing cluster above.
            const float y = cy + V * (h * 1.1f - 0.6f);
            const float out = R * (0.62f - 0.25f * std::fabs(h - 0.45f)) * (0.85f + 0.3f * H(i, 2));
            const Vector3 c = Axis(y) + Vector3{std::cos(a) * out, 0, std::sin(a) * out};
            Cluster(c, {cr, cr * 0.8f, cr}, i);
            // The start is held just below the trunk's end, so it never floats above the wood. The
            // tip stops 0.3 of the way short of the centre, at most about 0.21 R, which is well
            // inside a cluster of radius 0.52 R.
            if (near_) Limb(Axis(std::min(y, s_.trunkTop) * 0.95f), Vector3::Lerp(Axis(y), c, 0.7f), s_.trunkRadius * 0.4f, 4);
        }
        // The centre sits one vertical radius below 1, so the cluster's upper pole lands at y = 1.
        Cluster(Axis(1.0f - cr * 0.8f), {cr * 1.1f, cr * 0.8f, cr * 1.1f}, n);
    }

    void ColumnCrown() {
        const int n = ClusterCount();
        const float R = s_.crownRadius, base = s_.crownBase, step = (1.0f - base) / float(n);
        for (int i = 0; i < n; ++i) {
            const float t = (float(i) + 0.5f) / float(n), y = base + step * (float(i) + 0.5f);
            const float a = float(i) * kGolden, off = R * 0.25f;
            const float r = R * (1.0f - 0.55f * t * t) * (0.9f + 0.2f * H(i, 4)) * ClusterScale();
            // Near clusters reach 0.95 of a step up and down while their centres are one step
            // apart, so neighbours overlap and the column shows no gaps.
            Cluster(Axis(y) + Vector3{std::cos(a) * off, 0, std::sin(a) * off}, {r, step * 0.95f * ClusterScale(), r}, i);
        }
    }

    void Tiers() {
        const int n = near_ ? s_.clusters : 4, sides = near_ ? 9 : 6;
        const float base = s_.crownBase, span = 1.0f - base;
        for (int k = 0; k < n; ++k) {
            const float t = float(k) / float(n);
            // A tier is about two spacings tall, so it overlaps the next, and the cap stops it at
            // y = 1. With base 0.2 and four tiers, yb runs 0.2, 0.388, 0.576, 0.764 and th is 0.4
            // three times, then 0.236.
            const float yb = base + span * t * 0.94f, th = std::min(span / float(n) * 2.0f, 1.0f - yb);
            const float R = s_.crownRadius * (1.0f - 0.82f * t);
            const Color col = Mix(s_.leaves, s_.leaves2, t * 0.8f + 0.2f * H(k, 5));
            const Vector3 apex = Axis(yb + th), under = Axis(yb + th * 0.18f), centre = Axis(yb);
            std::vector<Vector3> outer(sides), mid(sides);
            const float turn = H(k, 6) * 2 * kPi;
            for (int i = 0; i < sides; ++i) {
                const float a = 2 * kPi * float(i) / float(sides) + turn;
                // Odd points are drawn in to make the jagged rim. With nine sides, points 8 and 0
                // are both full length and sit side by side.
                const float r = R * (near_ && i % 2 ? 0.78f : 1.0f);
                outer[i] = centre + Vector3{std::cos(a) * r, -R * 0.16f * (r / R), std::sin(a) * r};
                const float rm = R * (0.5f + 0.08f * H(k, i));
                mid[i] = Axis(yb + th * 0.45f) + Vector3{std::cos(a + 0.2f) * rm, 0, std::sin(a + 0.2f) * rm};
            }
            for (int i = 0; i < sides; ++i) {
                const int j = (i + 1) % sides;
                const Vector3 side = (outer[i] + outer[j]) * 0.5f - centre;
                if (near_) {
                    b_.Tri(outer[i], outer[j], mid[i], side, Shade(col, 0.92f), Bind{});
                    b_.Tri(outer[j], mid[j], mid[i], side, Shade(col, 0.92f), Bind{});
                    b_.Tri(mid[i], mid[j], apex, (mid[i] + mid[j]) * 0.5f - centre, col, Bind{});
                } else {
                    b_.Tri(outer[i], outer[j], apex, side, col, Bind{});
                }
                // The underside rises to a point 0.18 of the way up the tier, so it is a shallow
                // hollow, darkened to 0.7.
                b_.Tri(outer[i], outer[j], under, Vector3::down(), Shade(col, 0.7f), Bind{});
            }
        }
    }

    void Tuft() {
        const int n = ClusterCount();
        const float R = s_.crownRadius, base = s_.crownBase, V = 1.0f - base;
        const float cr = R * 0.5f * ClusterScale();
        for (int i = 0; i + 1 < n; ++i) {
            const float a = float(i) * kGolden + H(i, 1);
            const float y = base + V * (0.25f + 0.35f * H(i, 2)), out = R * (0.45f + 0.2f * H(i, 3));
            const Vector3 c = Axis(y) + Vector3{std::cos(a) * out, 0, std::sin(a) * out};
            Cluster(c, {cr, V * 0.3f, cr}, i);
            if (near_) Limb(Axis(std::min(y, s_.trunkTop) * 0.97f), Vector3::Lerp(Axis(y), c, 0.75f), s_.trunkRadius * 0.35f, 4);
        }
        Cluster(Axis(1.0f - V * 0.32f), {cr * 1.1f, V * 0.32f, cr * 1.1f}, n);
    }

    void Umbrella() {
        const int n = ClusterCount();
        const float R = s_.crownRadius, base = s_.crownBase, V = 1.0f - base;
        const int limbs = 3;
        for (int l = 0; l < limbs; ++l) {
            const float a = 2 * kPi * float(l) / float(limbs) + H(l, 8);
            // The limbs end at 0.3 V, within the height of the clusters below, which span roughly
            // 0.08 V to 0.92 V before their hashed lift.
            const Vector3 end = Axis(base + V * 0.3f) + Vector3{std::cos(a) * R * 0.5f, 0, std::sin(a) * R * 0.5f};
            Limb(Axis(s_.trunkTop * 0.98f), end, s_.trunkRadius * 0.55f, near_ ? 4 : 3);
        }
        const float cr = R * 0.42f * ClusterScale();
        for (int i = 0; i + 1 < n; ++i) {
            const float a = float(i) * kGolden + H(i, 1), out = R * (0.5f + 0.12f * H(i, 2));
            Cluster(Axis(base + V * 0.5f) + Vector3{std::cos(a) * out, V * 0.1f * H(i, 3), std::sin(a) * out},
                    {cr, V * 0.42f, cr}, i);
        }
        Cluster(Axis(1.0f - V * 0.45f), {cr * 1.2f, V * 0.45f, cr * 1.2f}, n);
    }

    void Weeping() {
        const int n = ClusterCount();
        const float R = s_.crownRadius, base = s_.crownBase;
        const float cr = R * 0.34f * ClusterScale();
        for (int i = 0; i + 1 < n; ++i) {
            const float a = float(i) * kGolden + H(i, 1), out = R * (0.62f + 0.15f * H(i, 2));
            // A curtain's lower end is at base times 0.9 to 1.2, so base 0.2 hangs to between 0.18
            // and 0.24. The base must stay well under 0.7, or hang could reach zero or less.
            const float top = 0.86f + 0.06f * H(i, 3), hang = top - base * (0.9f + 0.3f * H(i, 4));
            const Vector3 c = Axis(top - hang * 0.5f) + Vector3{std::cos(a) * out, 0, std::sin(a) * out};
            Cluster(c, {cr, hang * 0.5f, cr}, i);  // long curtains that hang from the crown
            if (near_) Limb(Axis(s_.trunkTop * 0.95f), c + Vector3{0, hang * 0.4f, 0}, s_.trunkRadius * 0.35f, 4);
        }
        Cluster(Axis(0.88f), {R * 0.62f, 0.12f, R * 0.62f}, n);
    }

    void Bare() {
        // There are no leaves here: the cluster count sets the number of branches.
        const int n = ClusterCount(), sides = near_ ? 4 : 3;
        const float R = s_.crownRadius;
        Limb(Axis(s_.trunkTop * 0.97f), Axis(1.0f), s_.trunkRadius * 0.5f, sides);  // the leader
        for (int i = 0; i < n; ++i) {
            const float a = float(i) * kGolden + H(i, 1), y = s_.crownBase + (0.92f - s_.crownBase) * float(i) / float(n);
            const float len = R * (1.05f - 0.4f * float(i) / float(n));
            const Vector3 from = Axis(y), to = from + Vector3{std::cos(a) * len, len * 0.7f, std::sin(a) * len};
            Limb(from, to, s_.trunkRadius * 0.4f, sides);
            if (!near_) continue;
            for (int k = 0; k < 2; ++k) {
                // The two twigs leave from the same point, turned 1.2 radians to either side of
                // the branch.
                const Vector3 at = Vector3::Lerp(from, to, 0.55f), turn{std::cos(a + 1.2f - 2.4f * k), 0.9f, std::sin(a + 1.2f - 2.4f * k)};
                Limb(at, at + turn * (len * 0.4f), s_.trunkRadius * 0.2f, 3);
            }
        }
    }

    const TreeSpecies& s_;
    bool near_;
    Builder b_;
};

// The top at exactly y = 1 (clusters are lumpy), snow on what faces up, and the wind's weights.
void Finish(MeshData& mesh, const TreeSpecies& s) {
    // The trunk supplies vertices above zero when its top is positive, so the division below has a
    // usable height.
    float top = 0;
    for (const Vertex& v : mesh.vertices) top = std::max(top, v.position.y);
    for (Vertex& v : mesh.vertices) {
        v.position.y /= top;
        if (s.snow > 0 && v.normal.y > 0.3f)
            v.color = Mix(v.color, {0.92f, 0.94f, 0.97f, 1}, s.snow * std::clamp((v.normal.y - 0.3f) * 2.5f, 0.0f, 1.0f));
        const float up = std::clamp(v.position.y, 0.0f, 1.0f);
        // The floor of 0.05 keeps a very thin crown from dividing by almost zero.
        const float rim = std::min(1.0f, std::hypot(v.position.x, v.position.z) / std::max(0.05f, s.crownRadius));
        // Uses the rescaled y. At half height on the rim this gives 0.25 * 1.1 = 0.275; at the top
        // it is 0.75 on the axis and is capped to 1 at the rim.
        v.sway = std::min(1.0f, up * up * (0.75f + 0.35f * rim));
    }
    mesh.swaying = true;
}

MeshData Grow(const TreeSpecies& s, Detail detail, const std::string& name) {
    MeshData mesh;
    mesh.name = name;
    Grower(s, detail, mesh).Grow();
    Finish(mesh, s);
    return mesh;
}

}  // namespace

void LeafCluster(Builder& b, Vector3 c, Vector3 radii, int rows, int sides, Color own, Color light, int seed) {
    const float turn = Hash01(seed, 3, 11) * 2 * kPi;
    std::vector<std::vector<Vector3>> p(rows + 1, std::vector<Vector3>(sides));
    for (int k = 0; k <= rows; ++k) {
        const float lat = kPi * float(k) / float(rows) - kPi / 2;
        for (int i = 0; i < sides; ++i) {
            const float lon = 2 * kPi * (float(i) + 0.5f * float(k % 2)) / float(sides) + turn;
            // Poles take no bump: their points must coincide, and the crown rules count on the top
            // being exactly radii.y above the centre.
            const float bump = (k == 0 || k == rows) ? 1.0f : 0.82f + 0.36f * Hash01(seed, k, i);
            p[k][i] = c + Vector3{std::cos(lat) * std::cos(lon) * radii.x, std::sin(lat) * radii.y,
                                  std::cos(lat) * std::sin(lon) * radii.z} * bump;
        }
    }
    auto facet = [&](Vector3 a, Vector3 d, Vector3 e) {
        const Vector3 out = (a + d + e) * (1.0f / 3.0f) - c;
        const float up = out.normalized().y;
        // Both branches give the plain own colour at up = 0, so there is no jump at the middle.
        // Straight up blends in 0.35 of light, straight down dims to 0.7.
        b.Tri(a, d, e, out, up > 0 ? Mix(own, light, up * 0.35f) : Shade(own, 1.0f + 0.3f * up), Bind{});
    };
    for (int k = 0; k < rows; ++k)
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            facet(p[k][i], p[k][j], p[k + 1][i]);
            facet(p[k][j], p[k + 1][j], p[k + 1][i]);
        }
}

Model BuildTrees(const TreeBiome& biome) {
    Model m = ModelWithTop("trees_" + biome.biome, "Trees");
    int n = 1;
    for (const TreeSpecies& s : biome.species) {
        const std::string name = "tree" + std::to_string(n++);
        m.meshes.push_back(Grow(s, Detail::Near, name));
        m.meshes.push_back(Grow(s, Detail::Low, name + "_low"));
        // The low tree was just pushed, so size() - 2 is the near tree; changing the push order
        // would outline the wrong mesh. It must already be finished, since the cards' bands assume
        // heights from 0 to 1.
        m.meshes.push_back(FarCards(m.meshes[m.meshes.size() - 2], name + "_far"));
    }
    return m;
}

}  // namespace modelgen
