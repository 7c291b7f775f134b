// One camera's draw, pass by pass: viewport, clear, lights and camera uniforms, gather, opaque, then the rest
// (sky, sun and clouds, blob shadows, transparent, lines and particles, rain or snow); the frame may draw a
// camera's parts at different times (depth_layers.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/engine.h"
#include "platform/render/blob_shadow_quad.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer_impl.h"
#include "platform/render/ground_cues.h"
#include "platform/render/instances.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/sky_drawing.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

constexpr float kSmallestPixelRadius = 0.5f;

// Bounding-sphere radius of a mesh under `model` (the largest column sum bounds any scale or shear).
float WorldRadius(const Mesh& m, const Matrix4& model) {
    return m.boundsRadius() *
           std::max({std::fabs(model.at(0, 0)) + std::fabs(model.at(1, 0)) + std::fabs(model.at(2, 0)),
                     std::fabs(model.at(0, 1)) + std::fabs(model.at(1, 1)) + std::fabs(model.at(2, 1)),
                     std::fabs(model.at(0, 2)) + std::fabs(model.at(1, 2)) + std::fabs(model.at(2, 2))});
}

void SetFog(const Uniforms& u, const SceneLook& look) {
    if (look.fog)
        glUniform4f(u.fog, look.fogMode == FogMode::Linear ? 1.0f : 2.0f, look.fogStart, look.fogEnd, look.fogDensity);
    else
        glUniform4f(u.fog, 0, 0, 0, 0);
}

}  // namespace

Frustum::Frustum(const Matrix4& vp) {
    for (int i = 0; i < 6; ++i) {
        int row = i / 2;
        float s = (i % 2) ? -1.0f : 1.0f;
        Plane p{vp.at(3, 0) + s * vp.at(row, 0), vp.at(3, 1) + s * vp.at(row, 1), vp.at(3, 2) + s * vp.at(row, 2),
                vp.at(3, 3) + s * vp.at(row, 3)};
        float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        planes[i] = {p.a / len, p.b / len, p.c / len, p.d / len};
    }
}

bool Frustum::Sees(Vector3 c, float radius) const {
    for (const Plane& p : planes)
        if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -radius) return false;
    return true;
}

bool CameraView::InMask(const GameObject* o) const { return (mask >> o->layer()) & 1; }
bool CameraView::ClearsToSky() const { return cam.clearFlags == CameraClearFlags::Skybox; }

PixelBox GlRenderer::Impl::ViewportOf(const Camera& cam, float scale) {
    Rect r = cam.pixelRect();
    return {static_cast<int>(r.x * scale + 0.5f), static_cast<int>(r.y * scale + 0.5f),
            static_cast<int>(r.width * scale + 0.5f), static_cast<int>(r.height * scale + 0.5f)};
}

bool GlRenderer::Impl::SetViewport(PixelBox b) {
    const int x = b.x, y = b.y, w = b.w, h = b.h;
    if (w <= 0 || h <= 0) return false;
    viewportH = h;
    glViewport(x, y, w, h);
    // A software renderer clears a whole target in one sweep but a scissored clear pixel by pixel.
    if (x <= 0 && y <= 0 && x + w >= targetW && y + h >= targetH) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    return true;
}

void GlRenderer::Impl::Clear(const Camera& cam) {
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky is painted after the opaque objects, only where they left the far depth.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            Color c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            return;
    }
    // Handed over at once: a software renderer's threads sweep the cleared buffers while this one gathers
    // and sets up the first meshes, instead of after them.
    glFlush();
    trianglesSinceFlush = 0;
}

void GlRenderer::Impl::FindLights(Engine& engine, CameraView& view, std::vector<const Light*>& nearest) {
    // The brightest directional light is the sun; the four point or spot lights nearest the camera count.
    struct Near {
        const Light* light;
        float d;
    };
    std::vector<Near> near;
    Instances<Light>::ForEachLive(engine, [&](Light* l) {
        if (l->type == LightType::Directional) {
            if (!view.sun || l->intensity > view.sun->intensity) view.sun = l;
        } else {
            near.push_back({l, (l->transform()->position() - view.position).sqrMagnitude()});
        }
    });
    if (const Light* sun = view.sun) {
        view.sunDir = sun->transform()->forward();
        view.sunColor = (view.look.presetSun ? view.look.sun : sun->color) * sun->intensity;
    }
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.d < b.d; });
    nearest.clear();
    for (size_t i = 0; i < near.size() && i < 4; ++i) nearest.push_back(near[i].light);
}

void GlRenderer::Impl::SetCameraUniforms(const CameraView& view, const std::vector<const Light*>& nearest) {
    const SceneLook& look = view.look;
    const Vector3 camPos = view.position, sunDir = view.sunDir;
    const Color sunColor = view.sunColor;
    float lp[16] = {}, lc[16] = {}, ls[16] = {};
    const int nl = static_cast<int>(nearest.size());
    for (int i = 0; i < nl; ++i) {
        const Light* l = nearest[i];
        Vector3 p = l->transform()->position(), d = l->transform()->forward();
        lp[i * 4 + 0] = p.x, lp[i * 4 + 1] = p.y, lp[i * 4 + 2] = p.z, lp[i * 4 + 3] = l->range;
        lc[i * 4 + 0] = l->color.r * l->intensity, lc[i * 4 + 1] = l->color.g * l->intensity;
        lc[i * 4 + 2] = l->color.b * l->intensity;
        ls[i * 4 + 0] = d.x, ls[i * 4 + 1] = d.y, ls[i * 4 + 2] = d.z;
        ls[i * 4 + 3] = l->type == LightType::Spot ? Mathf::Cos(l->spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f;
    }
    // Every variant takes the same camera state; the plain one is left in use.
    for (int v = kMeshVariants - 1; v >= 0; --v) {
        const Uniforms& vu = variantU[v];
        glUseProgram(variants[v]);
        glUniformMatrix4fv(vu.viewProj, 1, GL_FALSE, view.viewProjection.m);
        glUniform3f(vu.camPos, camPos.x, camPos.y, camPos.z);
        glUniform3f(vu.ambient, look.ambient.r, look.ambient.g, look.ambient.b);
        glUniform1i(vu.tex, 0);
        glUniform3f(vu.sunDir, sunDir.x, sunDir.y, sunDir.z);
        glUniform3f(vu.sunColor, sunColor.r, sunColor.g, sunColor.b);
        glUniform3f(vu.glint, sunColor.r * 0.6f, sunColor.g * 0.6f, sunColor.b * 0.6f);
        glUniform1i(vu.lightCount, nl);
        glUniform4fv(vu.lightPos, 4, lp);
        glUniform4fv(vu.lightColor, 4, lc);
        glUniform4fv(vu.lightSpot, 4, ls);
        SetFog(vu, look);
        glUniform3f(vu.fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
    }
    currentVariant = 0;
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::Impl::Gather(Engine& engine, const CameraView& view) {
    rims.Collect(engine);
    const Vector3 camPos = view.position;
    opaque.clear();
    transparent.clear();
    Instances<MeshRenderer>::ForEachLive(engine, [&](MeshRenderer* mr) {
        if (!mr->drawnMesh() || !view.InMask(mr->gameObject())) return;
        Vector3 c;
        float radius;
        mr->WorldBounds(c, radius);
        if (!view.frustum.Sees(c, radius)) return;
        const float d2 = (c - camPos).sqrMagnitude();
        // Less than a pixel across: a software renderer would still set up its every triangle.
        if (view.cam.PixelRadius(radius, std::sqrt(d2), view.viewportPixels) < kSmallestPixelRadius) return;
        DrawItem item{mr->drawnMesh(view.cam.ApparentDistance(std::sqrt(d2))), &mr->material,
                      mr->transform()->localToWorldMatrix(), d2};
        // Timed with the animals at every level of detail: posed near or far, or the impostor of a skinned model.
        const bool skinned = mr->deformed || mr->deformedLod || (item.mesh && item.mesh->skin);
        item.kind = skinned ? DrawKind::Animal : DrawKind::Other;
        if (!rims.empty())
            if (const Color* rim = rims.Of(mr->transform())) item.rim = *rim;
        (mr->material.transparent() ? transparent : opaque).push_back(item);
    });
    terrain.Collect(engine, view.mask, view.biome, camPos, [&](const Mesh& m, const Material& mat, const Matrix4& model) {
        Vector3 c = model.MultiplyPoint3x4(m.boundsCenter());
        if (view.frustum.Sees(c, WorldRadius(m, model)))
            opaque.push_back({&m, &mat, model, (c - camPos).sqrMagnitude(), Color::clear(),
                              mat.HasProperty("_Sway") ? DrawKind::Tree : DrawKind::Ground});
    }, view.cam.ApparentDistance(1.0f));
}

void GlRenderer::Impl::DrawOpaque(const CameraView& view, int& calls, const PassStop& stop) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Near to far, so the depth test throws away hidden fragments early.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    if (timer.on()) {
        // Timed, each kind is drawn on its own (near to far within it) to be timed apart.
        std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.kind < b.kind; });
        static const char* const names[] = {"ground", "trees", "animals", "other meshes"};
        for (size_t i = 0; i < opaque.size(); ++i) {
            DrawMesh(opaque[i], view.time, calls);
            if (i + 1 == opaque.size() || opaque[i + 1].kind != opaque[i].kind) stop(names[static_cast<int>(opaque[i].kind)]);
        }
    } else {
        for (auto& d : opaque) DrawMesh(d, view.time, calls);
    }
    UseVariant(0);
}

void GlRenderer::Impl::DrawSky(const CameraView& view, int& calls) {
    const Camera& cam = view.cam;
    const Transform* ct = view.transform;
    const SceneLook& look = view.look;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram);
    float ty = cam.orthographic ? 0.0f : Mathf::Tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
    float tx = ty * cam.aspect();
    Vector3 f = ct->forward(), rt = ct->right() * tx, up = ct->up() * ty;
    glUniform3f(skyForward, f.x, f.y, f.z);
    glUniform3f(skyRight, rt.x, rt.y, rt.z);
    glUniform3f(skyUp, up.x, up.y, up.z);
    glUniform3f(skyZenith, look.zenith.r, look.zenith.g, look.zenith.b);
    glUniform3f(skyHorizon, look.horizon.r, look.horizon.g, look.horizon.b);
    glUniform3f(skyGround, look.ground.r, look.ground.g, look.ground.b);
    const Vector3 toSun = -view.sunDir;
    const Color glow = look.sun * (view.sun ? look.sunDisc : 0.0f);
    glUniform3f(skySun, toSun.x, toSun.y, toSun.z);
    glUniform3f(skySunGlow, glow.r, glow.g, glow.b);
    glBindVertexArray(skyVao);
    SkyCellsToDraw(view, Vector3(f), rt, up);
    glMultiDrawArrays(GL_TRIANGLES, skyFirsts.data(), skyCounts.data(), static_cast<GLsizei>(skyFirsts.size()));
    ++calls;
    glUseProgram(meshProgram);
}

void GlRenderer::Impl::SkyCellsToDraw(const CameraView& view, Vector3 forward, Vector3 right, Vector3 up) {
    std::vector<GLint>& firsts = skyFirsts;
    std::vector<GLsizei>& counts = skyCounts;
    std::vector<GroundExtent>& ground = skyTerrains;
    firsts.clear();
    counts.clear();
    ground.clear();
    // A camera this far above the ground under it sees the ground beyond its near plane everywhere below.
    const float clearance = std::max(1.0f, 3.0f * view.cam.nearClipPlane);
    if (!view.cam.orthographic) terrain.DrawnGround(view.position, clearance, ground);
    // Which corners of the grid look down onto a terrain: a cell whose four do lies under the ground.
    std::array<char, (kSkyRows + 1) * (kSkyColumns + 1)> hidden{};
    const float depth = view.cam.farClipPlane * 0.99f;
    for (int r = 0; r <= kSkyRows && !ground.empty(); ++r)
        for (int c = 0; c <= kSkyColumns; ++c) {
            const float x = -1.0f + 2.0f * c / kSkyColumns, y = -1.0f + 2.0f * r / kSkyRows;
            const Vector3 dir = forward + right * x + up * y;
            for (const GroundExtent& g : ground)
                if (RayMeetsGround(g, view.position, dir, depth)) hidden[r * (kSkyColumns + 1) + c] = 1;
        }
    auto at = [&](int r, int c) { return hidden[r * (kSkyColumns + 1) + c] != 0; };
    for (int r = 0; r < kSkyRows; ++r)
        for (int c = 0; c < kSkyColumns; ++c) {
            if (at(r, c) && at(r, c + 1) && at(r + 1, c) && at(r + 1, c + 1)) continue;
            const GLint first = (r * kSkyColumns + c) * 6;
            if (!firsts.empty() && firsts.back() + counts.back() == first)
                counts.back() += 6;
            else
                firsts.push_back(first), counts.push_back(6);
        }
}

void GlRenderer::Impl::DrawSunAndClouds(const CameraView& view, int& calls) {
    // Blended over the sky, behind anything nearer, never fogged.
    const Transform* ct = view.transform;
    SkyView sky{view.position, ct->right(), ct->up(), ct->forward(), view.cam.farClipPlane, -view.sunDir, view.time};
    BeginStream();
    glUniform4f(u.fog, 0, 0, 0, 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (view.sun) {
        // Light adds to the sky behind it; blended over it the glow would darken a bright dusk.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        PushSun(stream, view.look, sky);
        if (stream.size() >= 12) {
            std::vector<MeshVertex> disc(stream.end() - 6, stream.end());
            stream.resize(stream.size() - 6);
            DrawStream(TextureId(*sunGlow), calls);
            stream = std::move(disc);
            DrawStream(TextureId(*sunDisc), calls);
        }
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    PushClouds(stream, view.look, sky);
    DrawStream(TextureId(*cloud), calls);
    SetFog(u, view.look);
}

void GlRenderer::Impl::DrawBlobShadows(Engine& engine, const CameraView& view, int& calls) {
    // Soft dark discs laid on the ground under animals, rocks and trees, before anything transparent so
    // water and smoke still cover them.
    BeginStream();
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    // Each disc follows the ground under it; the ground is only asked for by discs laid anew.
    std::optional<GroundHeight> ground;
    auto groundNow = [&]() -> const GroundHeight& {
        if (!ground) ground = SceneGround(engine);
        return *ground;
    };
    const uint64_t stamp = SceneGroundStamp(engine);
    laidShadows.Begin(stamp);
    size_t index = 0;  // among every live shadow, so each keeps its place whatever the camera sees
    Instances<BlobShadow>::ForEachLive(engine, [&](BlobShadow* b) {
        const size_t i = index++;
        if (!view.InMask(b->gameObject())) return;
        const Vector3 sc = b->transform()->lossyScale(), p = b->transform()->position();
        const float radius = b->radius * std::max(std::fabs(sc.x), std::fabs(sc.z));
        if (!view.frustum.Sees(p, radius)) return;
        const std::vector<MeshVertex>& laid = laidShadows.Lay(i, {p, radius, b->opacity}, groundNow);
        stream.insert(stream.end(), laid.begin(), laid.end());
    });
    const GLuint soft = TextureId(*sunGlow);  // round and soft to its rim
    DrawStream(soft, calls);
    if (view.ClearsToSky()) {
        treeDiscs.clear();
        terrain.ForEachTree([&](const TreePlacement& t) { treeDiscs.push_back({t.position, t.width * 0.6f, 0.4f}); });
        if (!treeShadows.Holds(treeDiscs, stamp)) treeShadows.Update(treeDiscs, stamp, groundNow());
        DrawTreeShadows(view, soft, calls);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUseProgram(meshProgram);
}

void GlRenderer::Impl::DrawTreeShadows(const CameraView& view, GLuint texture, int& calls) {
    // Trees never move: their discs are laid on the ground once, and each camera picks those it sees.
    partFirsts.clear();
    partCounts.clear();
    const auto& discs = treeShadows.discs();
    const auto& ranges = treeShadows.ranges();
    for (size_t i = 0; i < discs.size(); ++i) {
        const StillDisc& d = discs[i];
        if ((d.foot - view.position).sqrMagnitude() >= 140.0f * 140.0f || !view.frustum.Sees(d.foot, d.radius)) continue;
        const auto first = static_cast<GLsizei>(ranges[i].first), count = static_cast<GLsizei>(ranges[i].count);
        if (!partFirsts.empty() && partFirsts.back() + partCounts.back() == first)
            partCounts.back() += count;  // neighbours in the mesh: one range
        else
            partFirsts.push_back(first), partCounts.push_back(count);
    }
    DrawMeshParts(treeShadows.mesh(), partFirsts, partCounts, texture, calls);
}

void GlRenderer::Impl::DrawTransparent(const CameraView& view, int& calls) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Far to near, so each blends over what lies behind it.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    for (auto& d : transparent) DrawMesh(d, view.time, calls);
    UseVariant(0);
}

void GlRenderer::Impl::DrawLinesAndParticles(Engine& engine, const CameraView& view, int& calls) {
    // Camera-facing bands and quads, built in world space, blended as the transparent pass left it.
    BeginStream();
    const Vector3 camPos = view.position, camRight = view.transform->right(), camUp = view.transform->up();
    auto push = [&](Vector3 p, Color c, Vector2 uv) { stream.push_back({p, Vector3::up(), c, uv}); };
    Instances<LineRenderer>::ForEachLive(engine, [&](LineRenderer* lr) {
        if (lr->positions.size() < 2 || !view.InMask(lr->gameObject())) return;
        for (int i = 0; i + 1 < lr->positionCount(); ++i) {
            Vector3 a = lr->WorldPosition(i), b = lr->WorldPosition(i + 1);
            Vector3 side = Vector3::Cross(b - a, (a + b) * 0.5f - camPos).normalized() * (lr->width * 0.5f);
            Color c = lr->color;
            push(a - side, c, {0, 0});
            push(a + side, c, {0, 1});
            push(b + side, c, {1, 1});
            push(a - side, c, {0, 0});
            push(b + side, c, {1, 1});
            push(b - side, c, {1, 0});
        }
    });
    DrawStream(TextureId(*white), calls);
    Instances<ParticleSystem>::ForEachLive(engine, [&](ParticleSystem* ps) {
        if (ps->particles().empty() || !view.InMask(ps->gameObject())) return;
        for (const Particle& p : ps->particles()) {
            Vector3 rx = camRight * (p.size * 0.5f), ry = camUp * (p.size * 0.5f);
            push(p.position - rx - ry, p.color, {0, 0});
            push(p.position + rx - ry, p.color, {1, 0});
            push(p.position + rx + ry, p.color, {1, 1});
            push(p.position - rx - ry, p.color, {0, 0});
            push(p.position + rx + ry, p.color, {1, 1});
            push(p.position - rx + ry, p.color, {0, 1});
        }
        const Texture* t = ps->texture ? ps->texture.get() : dot.get();
        DrawStream(TextureId(*t), calls);
    });
}

void GlRenderer::Impl::DrawPrecipitation(const CameraView& view, int& calls) {
    const Transform* ct = view.transform;
    SkyView sky{view.position, ct->right(), ct->up(), ct->forward(), view.cam.farClipPlane, -view.sunDir, view.time};
    PushPrecipitation(stream, view.look, sky);
    DrawStream(TextureId(view.look.precipitation == Precipitation::Snow ? *dot : *white), calls);
}

// An overlay's share of the depth range: its meshes (a rifle a metre long) need little of it.
constexpr double kOverlayDepthShare = 0.01;

void GlRenderer::SetDepthLayer(DepthLayer layer) {
    switch (layer) {
        case DepthLayer::Whole: glDepthRange(0, 1); break;
        case DepthLayer::Behind: glDepthRange(kOverlayDepthShare, 1); break;
        case DepthLayer::Overlay: glDepthRange(0, kOverlayDepthShare); break;
    }
}

void GlRenderer::DrawCamera(Engine& engine, Camera& cam, float scale, unsigned parts) {
    DrawCameraIn(engine, cam, impl_->ViewportOf(cam, scale), parts);
}

void GlRenderer::DrawCameraIn(Engine& engine, Camera& cam, PixelBox box, unsigned parts) {
    Impl& I = *impl_;
    if (!I.SetViewport(box)) return;
    PassTimer& T = I.timer;
    T.Start();
    const RenderSettings* rs = RenderSettings::Find(engine);
    const RenderSettings defaults;
    CameraView view{cam, cam.transform(), cam.transform()->position(), cam.viewProjection(),
                    Frustum(cam.viewProjection()), cam.cullingMask, ResolveLook(rs ? *rs : defaults),
                    rs ? rs->biome : std::string()};
    view.time = engine.time().time;
    view.viewportPixels = static_cast<float>(I.viewportH);
    I.wind = view.look.wind;
    // Timed passes are named by the kind of camera: the world's, a map's (orthographic) or an overlay's.
    const std::string kind = cam.orthographic ? "map " : cam.clearFlags == CameraClearFlags::Depth ? "overlay " : "";
    auto stop = [&](const char* pass) {
        if (T.on()) T.Stop((kind + pass).c_str());
    };
    if (parts & kCameraClear) {
        I.Clear(cam);
        stop("clear");
    }
    if (!(parts & (kCameraOpaque | kCameraRest))) return;
    std::vector<const Light*> nearest;
    I.FindLights(engine, view, nearest);
    I.SetCameraUniforms(view, nearest);
    I.Gather(engine, view);
    stop("gather");
    if (parts & kCameraOpaque) I.DrawOpaque(view, drawCalls, stop);
    if (parts & kCameraRest) I.DrawRest(engine, view, drawCalls, stop);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Impl::DrawRest(Engine& engine, const CameraView& view, int& calls, const PassStop& stop) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const bool sky = view.ClearsToSky(), perspective = !view.cam.orthographic;
    if (sky) {
        DrawSky(view, calls);
        stop("sky");
        if (perspective) DrawSunAndClouds(view, calls);
        stop("sun and clouds");
    }
    DrawBlobShadows(engine, view, calls);
    stop("blob shadows");
    DrawTransparent(view, calls);
    stop("transparent");
    DrawLinesAndParticles(engine, view, calls);
    stop("lines and particles");
    if (sky && perspective) DrawPrecipitation(view, calls);
    stop("rain and snow");
}

}  // namespace tg
