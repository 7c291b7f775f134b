// Bevelled steel and grained walnut: a lofted stock (a mesh of its own with a walnut picture), a receiver
// and trigger guard of chamfered blocks, a round barrel with a crown, a scope with turrets, bells and glass
// lenses, a bolt with its handle and knob, a magazine. Metres; the muzzle points along +z, the bolt handle out to +x.
#include <algorithm>
#include <cmath>

#include "builder.h"
#include "rifle.h"

namespace modelgen {
namespace {

const Color kSteel{0.16f, 0.17f, 0.19f};
const Color kSteelEdge{0.34f, 0.35f, 0.38f};  // bevels catch the light
const Color kBright{0.62f, 0.62f, 0.64f};
const Color kWood{0.46f, 0.27f, 0.13f};
const Color kGlass{0.16f, 0.3f, 0.48f};
const Bind kRigid{0, 0, 0.0f};

// The walnut picture the stock wears (`rifles.glb#walnut`), 128 texels along the stock by 32 across:
// grain lines that wander along the length, a darker band now and then, a fine fleck per texel. It
// multiplies the stock's vertex colour, so it stays about white. Every wave has a whole number of periods
// over the picture, so it repeats without a seam.
Image Walnut() {
    constexpr int kW = 128, kH = 32;
    constexpr float kTau = 6.2831853f;
    Image img{"walnut", kW, kH, {}};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = float(x) / kW, v = float(y) / kH;
            const float wander = 0.35f * std::sin(kTau * (2 * u + v)) + 0.15f * std::sin(kTau * (5 * u + 0.37f));
            const float line = std::pow(std::abs(std::sin(3.1415926f * (7 * v + wander))), 5.0f);
            const float band = 0.5f + 0.5f * std::sin(kTau * (v + 0.2f * std::sin(kTau * 3 * u)));
            const float shade = 1.0f - 0.28f * line - 0.1f * band * band - 0.06f * Hash01(x, y, 7);
            const Color c{shade, shade * (0.93f + 0.07f * shade), shade * (0.86f + 0.14f * shade), 1};
            for (float ch : {c.r, c.g, c.b, 1.0f}) img.rgba.push_back(uint8_t(std::lround(std::clamp(ch, 0.0f, 1.0f) * 255)));
        }
    return img;
}

// Texture coordinates of the stock: along its length (one picture over 0.9 m) and up its sides (one over
// 8 cm), so the grain runs with the wood on every face.
void MapStock(MeshData& mesh) {
    for (Vertex& v : mesh.vertices) v.uv = {(v.position.z + 0.45f) / 0.9f, (v.position.y + 0.3f * v.position.x) / 0.08f};
}

// A box with every edge chamfered by `bevel`: faces, edge strips and corner triangles.
void BevelBox(Builder& b, Vector3 c, Vector3 half, float bevel, Color face, Color edge) {
    auto corner = [&](int sx, int sy, int sz, int axis) {
        // The corner point of one face's inset rectangle: pulled in by the bevel on the two other axes.
        Vector3 p{sx * half.x, sy * half.y, sz * half.z};
        if (axis != 0) p.x -= sx * bevel;
        if (axis != 1) p.y -= sy * bevel;
        if (axis != 2) p.z -= sz * bevel;
        return c + p;
    };
    const int s[2] = {-1, 1};
    for (int axis = 0; axis < 3; ++axis)
        for (int side : s) {
            Vector3 out{axis == 0 ? float(side) : 0, axis == 1 ? float(side) : 0, axis == 2 ? float(side) : 0};
            Vector3 q[4];
            int k = 0;
            for (int u : s)
                for (int v : s) {
                    int sx = axis == 0 ? side : u, sy = axis == 1 ? side : (axis == 0 ? u : v), sz = axis == 2 ? side : v;
                    q[k++] = corner(sx, sy, sz, axis);
                }
            b.Tri(q[0], q[1], q[2], out, face, kRigid);
            b.Tri(q[1], q[3], q[2], out, face, kRigid);
        }
    // Edge strips between neighbouring faces, and the corner triangles.
    for (int sx : s)
        for (int sy : s)
            for (int sz : s) {
                Vector3 out{float(sx), float(sy), float(sz)};
                b.Tri(corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2), out, edge, kRigid);
            }
    for (int a = 0; a < 3; ++a) {
        int b1 = (a + 1) % 3, b2 = (a + 2) % 3;  // the edge runs along a; it joins the faces of b1 and b2
        for (int u : s)
            for (int v : s) {
                int sg[3];
                sg[b1] = u;
                sg[b2] = v;
                Vector3 out{};
                (b1 == 0 ? out.x : b1 == 1 ? out.y : out.z) = float(u);
                (b2 == 0 ? out.x : b2 == 1 ? out.y : out.z) = float(v);
                sg[a] = -1;
                Vector3 p0 = corner(sg[0], sg[1], sg[2], b1), p1 = corner(sg[0], sg[1], sg[2], b2);
                sg[a] = 1;
                Vector3 p2 = corner(sg[0], sg[1], sg[2], b1), p3 = corner(sg[0], sg[1], sg[2], b2);
                b.Tri(p0, p1, p2, out, edge, kRigid);
                b.Tri(p1, p3, p2, out, edge, kRigid);
            }
    }
}

// A round tube along z through (x, y): stations of (z, radius), closed at both ends when asked.
void Tube(Builder& b, float x, float y, std::vector<std::pair<float, float>> stations, int sides, Color color,
          bool capStart, bool capEnd) {
    std::vector<Ring> rings;
    for (auto [z, r] : stations) rings.push_back(RingAcross({x, y, z}, {0, 0, 1}, r, r, color, kRigid));
    b.Loft(rings, sides, capStart, capEnd, 0.0f);
}

// A lens: a glass disc facing `facing` (+1 front, -1 back) with a pale glint.
void Lens(Builder& b, Vector3 c, float r, float facing, int sides) {
    Ring ring = RingAcross(c, {0, 0, 1}, r, r, kGlass, kRigid);
    for (int i = 0; i < sides; ++i) {
        float a0 = 6.2831853f * i / sides, a1 = 6.2831853f * (i + 1) / sides;
        Vector3 p0 = c + ring.u * std::cos(a0) + ring.v * std::sin(a0);
        Vector3 p1 = c + ring.u * std::cos(a1) + ring.v * std::sin(a1);
        Color col = (i == sides / 8 || i == sides / 8 + 1) ? Color{0.75f, 0.85f, 0.95f} : Mix(kGlass, Color{0.05f, 0.08f, 0.15f}, 0.5f * i / sides);
        b.Tri(p0, p1, c + Vector3{0, 0, facing * r * 0.15f}, {0, 0, facing}, col, kRigid);
    }
}

void Stock(Builder& b, bool carbine) {
    // Butt, wrist, fore-end: stations (z, centre y, half width, half height).
    struct S { float z, y, w, h; };
    std::vector<S> st = {{-0.42f, -0.1f, 0.022f, 0.075f}, {-0.4f, -0.095f, 0.024f, 0.08f}, {-0.3f, -0.075f, 0.024f, 0.068f},
                         {-0.2f, -0.05f, 0.022f, 0.05f},   {-0.12f, -0.035f, 0.018f, 0.036f}, {-0.06f, -0.03f, 0.02f, 0.038f},
                         {0.02f, -0.022f, 0.024f, 0.032f}, {0.12f, -0.02f, 0.023f, 0.03f}};
    const float end = carbine ? 0.52f : 0.36f;
    for (float z = 0.2f; z <= end + 1e-4f; z += 0.04f) st.push_back({z, -0.018f, 0.021f, 0.026f});
    std::vector<Ring> rings;
    for (const S& s : st) rings.push_back(RingAcross({0, s.y, s.z}, {0, 0, 1}, s.w, s.h, kWood, kRigid));
    b.Loft(rings, 32, true, true, 0.004f);
    // Butt pad.
    b.Loft({RingAcross({0, -0.1f, -0.425f}, {0, 0, 1}, 0.022f, 0.075f, {0.08f, 0.07f, 0.07f}, kRigid),
            RingAcross({0, -0.1f, -0.44f}, {0, 0, 1}, 0.021f, 0.073f, {0.08f, 0.07f, 0.07f}, kRigid)},
           32, false, true, 0.0f);
}

void Action(Builder& b) {
    BevelBox(b, {0, 0.012f, 0.08f}, {0.022f, 0.024f, 0.11f}, 0.006f, kSteel, kSteelEdge);    // receiver
    BevelBox(b, {0, -0.045f, 0.02f}, {0.006f, 0.02f, 0.035f}, 0.002f, kSteel, kSteelEdge);    // trigger guard
    BevelBox(b, {0, -0.04f, 0.025f}, {0.003f, 0.012f, 0.004f}, 0.001f, kBright, kBright);     // trigger
    BevelBox(b, {0, 0.04f, 0.0f}, {0.012f, 0.004f, 0.02f}, 0.002f, kSteel, kSteelEdge);       // rear base
}

void Barrel(Builder& b, float length) {
    const float z0 = 0.17f, z1 = 0.17f + length;
    Tube(b, 0, 0.015f, {{z0, 0.013f}, {z0 + 0.04f, 0.0125f}, {z0 + 0.08f, 0.012f}, {(z0 + z1) * 0.5f, 0.0105f}, {z1 - 0.1f, 0.0095f}, {z1, 0.009f}}, 28, kSteel, true, false);
    // Crown: a bright ring round a dark bore.
    Tube(b, 0, 0.015f, {{z1, 0.009f}, {z1 + 0.004f, 0.008f}}, 28, kSteelEdge, false, false);
    Tube(b, 0, 0.015f, {{z1 + 0.004f, 0.008f}, {z1 + 0.004f, 0.004f}, {z1 - 0.02f, 0.004f}}, 28, {0.02f, 0.02f, 0.02f}, false, true);
}

void Scope(Builder& b) {
    const float y = 0.075f;
    Tube(b, 0, y, {{-0.07f, 0.021f}, {-0.05f, 0.021f}, {-0.03f, 0.014f}, {0.15f, 0.014f}, {0.18f, 0.024f}, {0.23f, 0.025f}},
         32, kSteel, false, false);
    Tube(b, 0, y, {{-0.074f, 0.019f}, {-0.07f, 0.021f}}, 40, kSteelEdge, false, false);
    Tube(b, 0, y, {{0.23f, 0.025f}, {0.234f, 0.023f}}, 40, kSteelEdge, false, false);
    Lens(b, {0, y, -0.072f}, 0.019f, -1, 40);
    Lens(b, {0, y, 0.232f}, 0.023f, 1, 40);
    // Turrets on top and at the side, and the rings that hold the tube.
    std::vector<Ring> top = {RingAcross({0, y + 0.012f, 0.05f}, {0, 1, 0}, 0.011f, 0.011f, kSteel, kRigid),
                             RingAcross({0, y + 0.03f, 0.05f}, {0, 1, 0}, 0.011f, 0.011f, kSteelEdge, kRigid)};
    b.Loft(top, 16, false, true);
    std::vector<Ring> side;
    for (float x : {0.012f, 0.03f}) {
        Ring r = RingAcross({x, y, 0.05f}, {0, 0, 1}, 0.01f, 0.01f, x > 0.02f ? kSteelEdge : kSteel, kRigid);
        r.u = {0, 0, 0.01f};
        r.v = {0, 0.01f, 0};
        side.push_back(r);
    }
    b.Loft(side, 16, false, true);
    for (float z : {-0.01f, 0.12f}) {
        Tube(b, 0, y, {{z, 0.017f}, {z + 0.016f, 0.017f}}, 16, kSteelEdge, false, false);
        BevelBox(b, {0, (y + 0.03f) * 0.5f + 0.005f, z + 0.008f}, {0.008f, 0.02f, 0.008f}, 0.002f, kSteel, kSteelEdge);
    }
}

void OpenSights(Builder& b, float muzzle) {
    BevelBox(b, {0, 0.032f, muzzle - 0.03f}, {0.003f, 0.01f, 0.005f}, 0.001f, kSteel, kSteelEdge);
    BevelBox(b, {0, 0.045f, 0.0f}, {0.014f, 0.006f, 0.006f}, 0.002f, kSteel, kSteelEdge);
}

Model Rifles() {
    Model m = ModelWithTop("rifles", "Rifles");
    auto body = [&](const char* name, bool scope, bool carbine) {
        MeshData mesh;
        mesh.name = name;
        Builder b(mesh);
        Action(b);
        Barrel(b, carbine ? 0.42f : 0.5f);
        // Sling swivels under the butt and the fore-end.
        BevelBox(b, {0, -0.158f, -0.33f}, {0.004f, 0.008f, 0.008f}, 0.002f, kSteelEdge, kBright);
        BevelBox(b, {0, -0.05f, carbine ? 0.45f : 0.32f}, {0.004f, 0.008f, 0.008f}, 0.002f, kSteelEdge, kBright);
        if (scope) Scope(b);
        else OpenSights(b, 0.17f + (carbine ? 0.42f : 0.5f));
        m.meshes.push_back(std::move(mesh));
    };
    body("scoped_body", true, false);
    body("open_sights_body", false, false);
    body("carbine_body", false, true);
    // The stocks are meshes of their own: only their pixels pay for reading the walnut picture.
    m.images.push_back(Walnut());
    for (bool carbine : {false, true}) {
        MeshData mesh;
        mesh.name = carbine ? "carbine_stock" : "stock";
        mesh.image = 0;
        Builder b(mesh);
        Stock(b, carbine);
        MapStock(mesh);
        m.meshes.push_back(std::move(mesh));
    }
    {
        MeshData mesh;  // at the template's Bolt: the handle sticks out to +x
        mesh.name = "bolt";
        Builder b(mesh);
        std::vector<Ring> shaft;
        for (float x : {-0.045f, -0.005f}) {
            Ring r = RingAcross({x, 0, 0}, {0, 0, 1}, 0.005f, 0.005f, kBright, kRigid);
            r.u = {0, 0, 0.005f};
            r.v = {0, 0.005f, 0};
            shaft.push_back(r);
        }
        b.Loft(shaft, 16, true, false);
        b.Loft({RingAcross({0, 0, -0.01f}, {0, 0, 1}, 0.012f, 0.012f, kBright, kRigid),
                RingAcross({0, 0, 0.006f}, {0, 0, 1}, 0.016f, 0.016f, kBright, kRigid),
                RingAcross({0, 0, 0.022f}, {0, 0, 1}, 0.012f, 0.012f, kBright, kRigid)},
               20, true, true, 0.004f);
        m.meshes.push_back(std::move(mesh));
    }
    {
        MeshData mesh;
        mesh.name = "magazine";
        Builder b(mesh);
        BevelBox(b, {0, 0, 0}, {0.016f, 0.026f, 0.035f}, 0.004f, kSteel, kSteelEdge);
        BevelBox(b, {0, -0.028f, 0}, {0.018f, 0.004f, 0.038f}, 0.002f, kSteelEdge, kBright);
        m.meshes.push_back(std::move(mesh));
    }
    return m;
}

}  // namespace

Model BuildRifles() { return Rifles(); }

}  // namespace modelgen
