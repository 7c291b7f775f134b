#include "platform/render/sky_drawing.h"

#include <cmath>
#include <cstdint>

namespace tg {
namespace {

float Hash01(uint32_t i, uint32_t salt) {
    uint32_t h = i * 2654435761u ^ salt * 2246822519u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

float Wrap(float v, float size) { return v - size * std::floor(v / size); }

// A quad centred on `c`, spanned by half-vectors `rx` and `ry`; `top` and `bottom` colour its rows.
void Quad(std::vector<MeshVertex>& out, Vector3 c, Vector3 rx, Vector3 ry, Color top, Color bottom, bool flip = false) {
    const float u0 = flip ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const Vector3 n = Vector3::up();
    MeshVertex a{c - rx - ry, n, bottom, {u0, 0}}, b{c + rx - ry, n, bottom, {u1, 0}};
    MeshVertex d{c + rx + ry, n, top, {u1, 1}}, e{c - rx + ry, n, top, {u0, 1}};
    out.insert(out.end(), {a, b, d, a, d, e});
}

float SkyDistance(const SkyView& v) { return std::min(v.farClip * 0.85f, 900.0f); }

}  // namespace

void PushSun(std::vector<MeshVertex>& out, const SceneLook& look, const SkyView& v) {
    if (look.sunDisc <= 0 || v.towardSun.y < -0.05f) return;
    const float d = SkyDistance(v);
    const Vector3 c = v.position + v.towardSun * d;
    Color glow = look.sun * 0.55f;
    glow.a = 0.3f * look.sunDisc;
    const float g = d * 0.12f;
    Quad(out, c, v.right * g, v.up * g, glow, glow);
    Color disc = Color::Lerp(Color::white(), look.sun, 0.25f);
    disc.a = look.sunDisc;
    const float s = d * 0.028f;
    Quad(out, c, v.right * s, v.up * s, disc, disc);
}

int CloudCount(const SceneLook& look) {
    if (look.clouds <= 0) return 0;
    return 4 + static_cast<int>(look.clouds * 22.0f);
}

void PushClouds(std::vector<MeshVertex>& out, const SceneLook& look, const SkyView& v) {
    const int n = CloudCount(look);
    const float d = SkyDistance(v);
    // A slow turn of the whole sky with the wind: a degree every few seconds.
    const float drift = v.time * (0.08f + look.wind * 0.25f);
    for (int i = 0; i < n; ++i) {
        const float az = (i * 137.5f + Hash01(i, 1) * 40.0f + drift) * Mathf::Deg2Rad;
        const float el = (3.5f + Hash01(i, 2) * (10.0f + 14.0f * Hash01(i, 3))) * Mathf::Deg2Rad;
        const Vector3 dir{std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
        const Vector3 c = v.position + dir * d;
        // Cloud quads stand upright and face the camera round the vertical axis, so they never roll.
        Vector3 side = Vector3::Cross(Vector3::up(), dir).normalized();
        const float w = d * (0.06f + 0.08f * Hash01(i, 4)) * (0.7f + 0.7f * look.clouds);
        const float h = w * (0.45f + 0.1f * Hash01(i, 5));
        // Farther down the sky clouds are seen edge on: flatter.
        const float squash = 0.55f + 0.45f * Mathf::Clamp01(el / (22.0f * Mathf::Deg2Rad));
        Color top = look.cloudLit, bottom = look.cloudShade;
        top.a = bottom.a = 0.92f;
        Quad(out, c, side * w, Vector3::up() * (h * squash), top, bottom, Hash01(i, 6) > 0.5f);
    }
}

void PushPrecipitation(std::vector<MeshVertex>& out, const SceneLook& look, const SkyView& v, float radius) {
    if (look.precipitation == Precipitation::None) return;
    const bool rain = look.precipitation == Precipitation::Rain;
    const int n = rain ? 420 : 520;
    const float size = radius * 2, height = rain ? 14.0f : 10.0f, fall = rain ? 11.0f : 1.1f;
    const Vector3 lean{look.wind * (rain ? 1.6f : 0.8f), 0, look.wind * (rain ? 0.6f : 0.4f)};
    Color c = rain ? Color{0.78f, 0.82f, 0.88f, 0.35f} : Color{1, 1, 1, 0.9f};
    for (int i = 0; i < n; ++i) {
        // Each drop loops through a box that moves with the camera, so the cloud never runs out.
        const float t = v.time + Hash01(i, 7) * 100.0f;
        Vector3 p{Hash01(i, 8) * size + lean.x * t, -fall * t, Hash01(i, 9) * size + lean.z * t};
        if (!rain) p.x += std::sin(t * 1.3f + i) * 0.4f;
        p = {v.position.x - radius + Wrap(p.x - v.position.x + radius, size),
             v.position.y - height * 0.5f + Wrap(p.y - v.position.y + height * 0.5f, height),
             v.position.z - radius + Wrap(p.z - v.position.z + radius, size)};
        if (rain) {
            // A thin streak along the fall, widened sideways to the view.
            const Vector3 fallDir = (Vector3{lean.x, -fall, lean.z}).normalized();
            Vector3 side = Vector3::Cross(fallDir, p - v.position).normalized() * 0.012f;
            Quad(out, p, side, fallDir * -0.35f, c, c);
        } else {
            Quad(out, p, v.right * 0.05f, v.up * 0.05f, c, c);
        }
    }
}

}  // namespace tg
