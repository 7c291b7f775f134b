/*
 * Reduces what the cameras' drawing reads to one SceneInputs value that can be compared with an
 * earlier one. ReadSceneInputs copies the clock, screen size and epoch counters, then walks the
 * scene kind by kind, folding settings, addresses and layers into one hash per kind. Meshes and
 * textures go in by address, so changes inside them, like movement, have to show in the epochs.
 * StillScene compares two such values to decide whether its picture holds; FirstDifference names
 * what changed.
 */
#include "platform/render/still_scene.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/terrain.h"
#include "platform/render/camera.h"
#include "platform/render/content_epoch.h"
#include "platform/render/ground_cues.h"
#include "platform/render/instances.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_look.h"
#include "platform/render/still_shadows.h"

namespace tg {
namespace {

// FNV-1a over the bytes of each value: the same values give the same hash, any changed bit another.
struct Hash {
    uint64_t h = 0xcbf29ce484222325ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        // Order counts here: the same two lights walked the other way round give another hash,
        // which costs only a redraw.
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
    }
    template <class T> void operator()(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        T copy;
        std::memset(&copy, 0, sizeof copy);  // no padding of two equal values may differ
        copy = v;
        Bytes(&copy, sizeof copy);
    }
    // Members go in one at a time, and by their bits: 0.0 and -0.0 count as a change though they
    // compare equal.
    void operator()(const Vector2& v) { (*this)(v.x), (*this)(v.y); }
    void operator()(const Vector3& v) { (*this)(v.x), (*this)(v.y), (*this)(v.z); }
    void operator()(const Vector4& v) { (*this)(v.x), (*this)(v.y), (*this)(v.z), (*this)(v.w); }
    void operator()(const Color& c) { (*this)(c.r), (*this)(c.g), (*this)(c.b), (*this)(c.a); }
    void operator()(const Rect& r) { (*this)(r.x), (*this)(r.y), (*this)(r.width), (*this)(r.height); }
    // The length goes in first so that neighbouring strings can't run together: "ab" then "c"
    // would otherwise feed the same bytes as "a" then "bc".
    void operator()(const std::string& s) {
        (*this)(s.size());
        Bytes(s.data(), s.size());
    }
    // Which component and on which object's layer: a set that changes (added, removed, switched on or
    // off) changes the walk.
    void Owner(const Component* c) {
        (*this)(c);
        (*this)(c->gameObject()->layer());
    }
};

// Shared by the scene's cameras and the hand-drawn one. The camera's place is left out: CameraHash
// leaves it to the world epoch, HandCameraHash adds it itself.
void CameraInto(Hash& h, const Camera& c) {
    h(c.fieldOfView), h(c.nearClipPlane), h(c.farClipPlane), h(c.depth), h(c.clearFlags);
    h(c.backgroundColor), h(c.cullingMask), h(c.rect), h(c.orthographic), h(c.orthographicSize);
}

uint64_t CameraHash(const Engine& engine) {
    Hash h;
    for (const Camera* c : Camera::allCameras(engine)) {
        h.Owner(c);
        CameraInto(h, *c);
    }
    return h.h;
}

uint64_t LookHash(const Engine& engine) {
    Hash h;
    const RenderSettings* rs = RenderSettings::Find(engine);
    const RenderSettings defaults;
    const SceneLook k = ResolveLook(rs ? *rs : defaults);
    h(rs);
    // The biome goes in beside the resolved look because terrain colours and tree models are
    // picked by its name. Without settings, an empty name and the default look are hashed.
    h(rs ? rs->biome : std::string());
    h(k.zenith), h(k.horizon), h(k.ground), h(k.ambient), h(k.fogColor), h(k.fog), h(k.fogMode);
    h(k.fogStart), h(k.fogEnd), h(k.fogDensity), h(k.presetSun), h(k.sun), h(k.sunDisc), h(k.clouds);
    h(k.cloudLit), h(k.cloudShade), h(k.precipitation), h(k.wind);
    return h.h;
}

uint64_t LightHash(const Engine& engine) {
    Hash h;
    Instances<Light>::ForEachLive(engine, [&](const Light* l) {
        h.Owner(l);
        h(l->type), h(l->color), h(l->intensity), h(l->range), h(l->spotAngle);
    });
    return h.h;
}

// The texture is hashed by address, so repainted pixels show only in RenderContentEpoch. The
// parameter count keeps a material's list apart from whatever is hashed next.
void MaterialInto(Hash& h, const Material& m) {
    h(m.kind), h(m.color), h(m.mainTexture.get()), h(m.mainTextureOffset), h(m.mainTextureScale);
    h(m.parameters.size());
    for (const MaterialParameter& p : m.parameters) h(p.name), h(p.value);
}

uint64_t RendererHash(const Engine& engine) {
    Hash h;
    Instances<MeshRenderer>::ForEachLive(engine, [&](const MeshRenderer* r) {
        h.Owner(r);
        // An unset mesh goes in as null, so gaining or losing a level of detail changes the hash.
        h(r->mesh.get()), h(r->lodMesh.get()), h(r->impostorMesh.get()), h(r->deformed.get());
        h(r->deformedLod.get()), h(r->lodDistance), h(r->impostorDistance);
        MaterialInto(h, r->material);
    });
    return h.h;
}

uint64_t TerrainHash(const Engine& engine) {
    Hash h;
    for (const Terrain* t : Terrain::Live(engine)) {
        // A terrain switched off drops out of the hash, by the same test SceneGroundStamp makes.
        if (!t->isActiveAndEnabled()) continue;
        h.Owner(t);
        h(t->version()), h(t->resolutionX()), h(t->resolutionZ());
    }
    // Adds each terrain's position and handle, which the loop leaves out.
    h(SceneGroundStamp(engine));
    return h.h;
}

uint64_t CueHash(const Engine& engine) {
    Hash h;
    Instances<BlobShadow>::ForEachLive(engine, [&](const BlobShadow* b) {
        h.Owner(b);
        h(b->radius), h(b->opacity);
    });
    h(0xb10bull);  // apart from the rims
    Instances<RimLight>::ForEachLive(engine, [&](const RimLight* r) {
        h.Owner(r);
        h(r->color), h(r->strength);
    });
    return h.h;
}

uint64_t LineHash(const Engine& engine) {
    Hash h;
    Instances<LineRenderer>::ForEachLive(engine, [&](const LineRenderer* l) {
        h.Owner(l);
        h(l->width), h(l->color), h(l->useWorldSpace), h(l->positions.size());
        // Points go in as stored; when they are local, the object's own movement shows in the
        // world epoch.
        for (const Vector3& p : l->positions) h(p);
    });
    return h.h;
}

uint64_t ParticleHash(const Engine& engine) {
    Hash h;
    Instances<ParticleSystem>::ForEachLive(engine, [&](const ParticleSystem* ps) {
        h.Owner(ps);
        h(ps->texture.get()), h(ps->particles().size());
        // The cost grows with the number of live particles, on each read.
        for (const Particle& p : ps->particles()) h(p.position), h(p.size), h(p.color);
    });
    return h.h;
}

}  // namespace

uint64_t HandCameraHash(const Camera& camera) {
    Hash h;
    CameraInto(h, camera);
    h(camera.overlay.get());
    // Hashed directly, so this value changes with this camera's own place, while the world epoch
    // changes when any object moves.
    h(camera.transform()->position()), h(camera.transform()->rotation());
    return h.h;
}

SceneInputs ReadSceneInputs(const Engine& engine, float renderScale) {
    SceneInputs in;
    in.time = engine.time().time;
    in.screenW = engine.info().screenWidth;
    in.screenH = engine.info().screenHeight;
    in.renderScale = renderScale;
    in.world = Transform::WorldEpoch();
    in.hierarchy = Transform::HierarchyEpoch();
    in.layers = GameObject::LayerEpoch();
    in.content = RenderContentEpoch();
    // From here on each value is a full walk, made even when the time already differs.
    // StillScene::Drawn needs one read before the drawing and one after: a mesh built in between
    // changes the content epoch, the two differ, and the picture is not held.
    in.cameras = CameraHash(engine);
    in.look = LookHash(engine);
    in.lights = LightHash(engine);
    in.renderers = RendererHash(engine);
    in.terrains = TerrainHash(engine);
    in.cues = CueHash(engine);
    in.lines = LineHash(engine);
    in.particles = ParticleHash(engine);
    return in;
}

// Has to test each field of SceneInputs: CanKeep uses the defaulted ==, so a field left out here
// could refuse the picture while this returns nullptr. With time and cameras both changed, the
// answer is "time".
const char* FirstDifference(const SceneInputs& a, const SceneInputs& b) {
    if (a.time != b.time) return "time";
    if (a.screenW != b.screenW || a.screenH != b.screenH) return "screen";
    if (a.renderScale != b.renderScale) return "render scale";
    if (a.world != b.world) return "world";
    if (a.hierarchy != b.hierarchy) return "hierarchy";
    if (a.layers != b.layers) return "layers";
    if (a.content != b.content) return "content";
    if (a.cameras != b.cameras) return "cameras";
    if (a.look != b.look) return "look";
    if (a.lights != b.lights) return "lights";
    if (a.renderers != b.renderers) return "renderers";
    if (a.terrains != b.terrains) return "terrains";
    if (a.cues != b.cues) return "cues";
    if (a.lines != b.lines) return "lines";
    if (a.particles != b.particles) return "particles";
    return nullptr;
}

}  // namespace tg
