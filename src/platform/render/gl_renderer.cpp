#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <unordered_map>
#include <vector>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/gui_draw_list.h"
#include "platform/render/ground_cues.h"
#include "platform/render/camera.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/instances.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_look.h"
#include "platform/render/sky_drawing.h"
#include "platform/render/terrain_drawing.h"
#include "platform/render/texture.h"
#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

int gLiveRenderers = 0;

constexpr int kSkyRows = 24, kSkyColumns = 16;

struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    ~GpuTexture() {
        if (GlContextAlive()) glDeleteTextures(1, &id);
    }
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    ~GpuMesh() {
        if (!GlContextAlive()) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

void MeshAttributes() {
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

GLuint TextureId(const Texture& tcon) {
    auto& t = const_cast<Texture&>(tcon);  // the GPU copy is a cache beside the pixels
    auto gpu = std::static_pointer_cast<GpuTexture>(t.gpu);
    if (gpu && !t.dirty) return gpu->id;
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < static_cast<size_t>(t.width) * t.height * 4) return 0;
    if (!gpu) {
        gpu = std::make_shared<GpuTexture>();
        glGenTextures(1, &gpu->id);
        t.gpu = gpu;
    }
    glBindTexture(GL_TEXTURE_2D, gpu->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (gpu->width == t.width && gpu->height == t.height)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
    gpu->width = t.width;
    gpu->height = t.height;
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Tiled surface textures get mipmaps so distant ground does not shimmer; GUI images are drawn near 1:1.
    const bool mips = t.repeat && t.smooth;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mips ? GL_LINEAR_MIPMAP_NEAREST : (t.smooth ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.smooth ? GL_LINEAR : GL_NEAREST);
    t.glId = gpu->id;
    t.dirty = false;
    return gpu->id;
}

GpuMesh* MeshGpu(const Mesh& mcon) {
    auto& m = const_cast<Mesh&>(mcon);
    auto gpu = std::static_pointer_cast<GpuMesh>(m.gpu);
    if (gpu && !m.dirty) return gpu.get();
    if (!gpu) {
        gpu = std::make_shared<GpuMesh>();
        glGenVertexArrays(1, &gpu->vao);
        glGenBuffers(1, &gpu->vbo);
        glGenBuffers(1, &gpu->ibo);
        m.gpu = gpu;
    }
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    MeshAttributes();
    glBindVertexArray(0);
    gpu->count = static_cast<GLsizei>(m.indices.size());
    m.dirty = false;
    return gpu.get();
}

// Inverse transpose of the upper 3x3, for normals under non-uniform scale.
void NormalMatrix(const Matrix4& m, float out[9]) {
    Matrix4 inv = m.inverse();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c * 3 + r] = inv.at(c, r);
}

struct Plane {
    float a, b, c, d;
};

struct Uniforms {
    GLint model, normalMat, viewProj, camPos, lit, ambient, sunDir, sunColor, lightCount, lightPos, lightColor,
        lightSpot, uv, fog, tex, color, fogColor, textured, sway, rim, detail, glint;
};

struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    Matrix4 model;
    float distance;
    Color rim = Color::clear();
};

}  // namespace

bool GlContextAlive() { return gLiveRenderers > 0; }

struct GlRenderer::Impl {
    GLuint meshProgram = 0, skyProgram = 0, guiProgram = 0;
    Uniforms u{};  // of meshProgram, the plain variant
    GLuint variants[kMeshVariants] = {};
    Uniforms variantU[kMeshVariants]{};
    int currentVariant = 0;
    void UseVariant(int v) {
        if (v == currentVariant) return;
        glUseProgram(variants[v]);
        currentVariant = v;
    }
    GLint skyForward = -1, skyRight = -1, skyUp = -1, skyZenith = -1, skyHorizon = -1, skyGround = -1;
    GLint skySun = -1, skySunGlow = -1;
    GLint guiScreen = -1, guiTex = -1;
    GLuint skyVao = 0, skyVbo = 0;
    GLuint streamVao = 0, streamVbo = 0;  // lines and particles, rebuilt each draw
    GLuint guiVao = 0, guiVbo = 0;
    std::shared_ptr<Texture> white, dot, sunGlow, sunDisc, cloud;
    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    int targetW = 0, targetH = 0;
    bool offscreen = false;
    std::vector<MeshVertex> stream;
    std::vector<float> guiVerts;
    std::vector<DrawItem> opaque, transparent;
    TerrainDrawing terrain;

    void DrawMesh(const DrawItem& item, float time, int& calls);
    float wind = 0.5f;
    void DrawStream(GLuint texture, int& calls);
    void BeginStream();  // mesh program state for world-space quads: unlit, untextured tint, no culling
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
    ++gLiveRenderers;
    Impl& I = *impl_;
    for (int v = 0; v < kMeshVariants; ++v) {
        const std::string vs = MeshShaderSource(kMeshVertexShader, v), fs = MeshShaderSource(kMeshFragmentShader, v);
        const GLuint prog = BuildProgram(vs.c_str(), fs.c_str(), "mesh");
        auto loc = [&](const char* n) { return glGetUniformLocation(prog, n); };
        I.variants[v] = prog;
        I.variantU[v] = {loc("uModel"),      loc("uNormalMat"), loc("uViewProj"),  loc("uCamPos"),     loc("uLit"),
                         loc("uAmbient"),    loc("uSunDir"),    loc("uSunColor"),  loc("uLightCount"), loc("uLightPos"),
                         loc("uLightColor"), loc("uLightSpot"), loc("uUV"),        loc("uFog"),        loc("uTex"),
                         loc("uColor"),      loc("uFogColor"),  loc("uTextured"),  loc("uSway"),       loc("uRim"),
                         loc("uDetail"),     loc("uGlint")};
    }
    I.meshProgram = I.variants[0];
    I.u = I.variantU[0];
    I.skyProgram = BuildProgram(kSkyVertexShader, kSkyFragmentShader, "sky");
    I.guiProgram = BuildProgram(kGuiVertexShader, kGuiFragmentShader, "GUI");
    I.skyForward = glGetUniformLocation(I.skyProgram, "uForward");
    I.skyRight = glGetUniformLocation(I.skyProgram, "uRight");
    I.skyUp = glGetUniformLocation(I.skyProgram, "uUp");
    I.skyZenith = glGetUniformLocation(I.skyProgram, "uZenith");
    I.skyHorizon = glGetUniformLocation(I.skyProgram, "uHorizon");
    I.skyGround = glGetUniformLocation(I.skyProgram, "uGround");
    I.skySun = glGetUniformLocation(I.skyProgram, "uTowardSun");
    I.skySunGlow = glGetUniformLocation(I.skyProgram, "uSunGlow");
    I.guiScreen = glGetUniformLocation(I.guiProgram, "uScreen");
    I.guiTex = glGetUniformLocation(I.guiProgram, "uTex");

    // A grid of triangles covering the viewport, fine enough for the gradient worked out at its corners.
    std::vector<float> grid;
    for (int r = 0; r < kSkyRows; ++r)
        for (int c = 0; c < kSkyColumns; ++c) {
            float x0 = -1.0f + 2.0f * c / kSkyColumns, x1 = -1.0f + 2.0f * (c + 1) / kSkyColumns;
            float y0 = -1.0f + 2.0f * r / kSkyRows, y1 = -1.0f + 2.0f * (r + 1) / kSkyRows;
            grid.insert(grid.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
        }
    glGenVertexArrays(1, &I.skyVao);
    glGenBuffers(1, &I.skyVbo);
    glBindVertexArray(I.skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.skyVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenVertexArrays(1, &I.streamVao);
    glGenBuffers(1, &I.streamVbo);
    glBindVertexArray(I.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.streamVbo);
    MeshAttributes();

    glGenVertexArrays(1, &I.guiVao);
    glGenBuffers(1, &I.guiVbo);
    glBindVertexArray(I.guiVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.guiVbo);
    const GLsizei gs = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, gs, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, gs, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, gs, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    std::string error;
    I.white = MakeTextureFromRecipe({{"recipe", "solid"}, {"size", 1}}, error);
    I.dot = MakeTextureFromRecipe({{"recipe", "circle"}, {"size", 32}, {"softness", 12.0}}, error);
    I.sunGlow = MakeTextureFromRecipe({{"recipe", "circle"}, {"size", 64}, {"radius", 0.7}, {"softness", 18.0}}, error);
    I.sunDisc = MakeTextureFromRecipe({{"recipe", "circle"}, {"size", 64}, {"radius", 0.9}, {"softness", 3.0}}, error);
    I.cloud = MakeTextureFromRecipe({{"recipe", "cloud"}, {"width", 128}, {"height", 64}, {"seed", 3}}, error);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
}

GlRenderer::~GlRenderer() {
    Impl& I = *impl_;
    I.white.reset();
    I.dot.reset();
    I.sunGlow.reset();
    I.sunDisc.reset();
    I.cloud.reset();
    I.terrain = TerrainDrawing();
    for (GLuint p : I.variants) glDeleteProgram(p);
    glDeleteProgram(I.skyProgram);
    glDeleteProgram(I.guiProgram);
    GLuint vaos[3] = {I.skyVao, I.streamVao, I.guiVao}, bufs[3] = {I.skyVbo, I.streamVbo, I.guiVbo};
    glDeleteVertexArrays(3, vaos);
    glDeleteBuffers(3, bufs);
    if (I.fbo) {
        glDeleteFramebuffers(1, &I.fbo);
        glDeleteRenderbuffers(1, &I.fboColor);
        glDeleteRenderbuffers(1, &I.fboDepth);
    }
    --gLiveRenderers;
}

void GlRenderer::BeginTarget(int width, int height, bool offscreen) {
    Impl& I = *impl_;
    I.targetW = std::max(1, width);
    I.targetH = std::max(1, height);
    I.offscreen = offscreen;
    if (!offscreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!I.fbo) {
        glGenFramebuffers(1, &I.fbo);
        glGenRenderbuffers(1, &I.fboColor);
        glGenRenderbuffers(1, &I.fboDepth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, I.fboColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, I.targetW, I.targetH);
    glBindRenderbuffer(GL_RENDERBUFFER, I.fboDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, I.targetW, I.targetH);
    glBindFramebuffer(GL_FRAMEBUFFER, I.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, I.fboColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, I.fboDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log("render: the offscreen target of " + std::to_string(I.targetW) + "x" + std::to_string(I.targetH) +
            " is not usable");
}

Image GlRenderer::ReadTarget() const {
    const Impl& I = *impl_;
    Image img;
    img.width = I.targetW;
    img.height = I.targetH;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    std::vector<uint8_t> raw(img.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const size_t row = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)  // GL reads bottom row first
        std::memcpy(&img.rgba[y * row], &raw[(img.height - 1 - y) * row], row);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // a picture, not a mask
    return img;
}

void GlRenderer::EndTarget() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void GlRenderer::ClearTarget() {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, impl_->targetW, impl_->targetH);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Impl::DrawMesh(const DrawItem& item, float time, int& calls) {
    const Mesh& mesh = *item.mesh;
    const Material& mat = *item.material;
    const Matrix4& model = item.model;
    GpuMesh* gpu = MeshGpu(mesh);
    if (!gpu || gpu->count == 0) return;
    const Texture* tex = mat.mainTexture.get();
    GLuint id = tex ? TextureId(*tex) : 0;
    const int variant = !id ? 0 : mat.kind == MaterialKind::Water ? 2 : mat.HasProperty("_Detail") ? 1 : 0;
    UseVariant(variant);
    const Uniforms& u = variantU[variant];
    float nm[9];
    NormalMatrix(model, nm);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, model.m);
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, nm);
    glUniform1i(u.lit, mat.kind != MaterialKind::Unlit);
    glUniform4f(u.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    Vector2 off = mat.mainTextureOffset;
    if (mat.kind == MaterialKind::Water) {
        Vector4 w = mat.HasProperty("_WaveSpeed") ? mat.GetVector("_WaveSpeed") : Vector4{0.02f, 0.01f, 0, 0};
        off = off + Vector2{w.x, w.y} * time;
        // Scripts that ripple water drift "_WaveAndDistance" x and y; they shift the pattern as well.
        if (mat.HasProperty("_WaveAndDistance")) {
            const Vector4 drift = mat.GetVector("_WaveAndDistance");
            off = off + Vector2{drift.x, drift.y};
        }
    }
    glUniform4f(u.uv, mat.mainTextureScale.x, mat.mainTextureScale.y, off.x, off.y);
    glUniform1i(u.textured, id != 0);
    if (variant == 1) glUniform1f(u.detail, mat.GetVector("_Detail").x);
    // "_Sway": x scales the wind's lean in metres at the top, y = 1 takes the weights from uv.y.
    const Vector4 sway = mat.HasProperty("_Sway") ? mat.GetVector("_Sway") : Vector4{};
    glUniform4f(u.sway, sway.x * wind * 0.35f, time, sway.y, 0);
    glUniform3f(u.rim, item.rim.r, item.rim.g, item.rim.b);
    glBindTexture(GL_TEXTURE_2D, id ? id : TextureId(*white));
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->count, GL_UNSIGNED_INT, nullptr);
    ++calls;
}

void GlRenderer::Impl::BeginStream() {
    glDisable(GL_CULL_FACE);
    const Matrix4 identity;
    float nm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix4fv(u.model, 1, GL_FALSE, identity.m);
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, nm);
    glUniform1i(u.lit, 0);
    glUniform4f(u.color, 1, 1, 1, 1);
    glUniform4f(u.uv, 1, 1, 0, 0);
    glUniform1i(u.textured, 1);
    glUniform4f(u.sway, 0, 0, 0, 0);
    glUniform3f(u.rim, 0, 0, 0);
}

void GlRenderer::Impl::DrawStream(GLuint texture, int& calls) {
    if (stream.empty()) return;
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(MeshVertex)), stream.data(),
                 GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream.size()));
    ++calls;
    stream.clear();
}

void GlRenderer::DrawCamera(Engine& engine, Camera& cam, float scale) {
    Impl& I = *impl_;
    Rect r = cam.pixelRect();
    int x = static_cast<int>(r.x * scale + 0.5f), y = static_cast<int>(r.y * scale + 0.5f);
    int w = static_cast<int>(r.width * scale + 0.5f), h = static_cast<int>(r.height * scale + 0.5f);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const RenderSettings* rs = RenderSettings::Find(engine);
    const RenderSettings defaults;
    const SceneLook look = ResolveLook(rs ? *rs : defaults);
    I.wind = look.wind;
    const Transform* ct = cam.transform();
    const Vector3 camPos = ct->position();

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
            break;
    }

    // Per-camera state: matrices, lights, fog.
    const Matrix4 vp = cam.viewProjection();
    Plane planes[6];
    for (int i = 0; i < 6; ++i) {
        int row = i / 2;
        float s = (i % 2) ? -1.0f : 1.0f;
        Plane p{vp.at(3, 0) + s * vp.at(row, 0), vp.at(3, 1) + s * vp.at(row, 1), vp.at(3, 2) + s * vp.at(row, 2),
                vp.at(3, 3) + s * vp.at(row, 3)};
        float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        planes[i] = {p.a / len, p.b / len, p.c / len, p.d / len};
    }
    auto visible = [&](Vector3 c, float radius) {
        for (auto& p : planes)
            if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -radius) return false;
        return true;
    };
    const int mask = cam.cullingMask;
    auto inMask = [mask](const GameObject* o) { return (mask >> o->layer()) & 1; };

    glUseProgram(I.meshProgram);
    I.currentVariant = 0;
    glUniformMatrix4fv(I.u.viewProj, 1, GL_FALSE, vp.m);
    glUniform3f(I.u.camPos, camPos.x, camPos.y, camPos.z);
    glUniform3f(I.u.ambient, look.ambient.r, look.ambient.g, look.ambient.b);
    glUniform1i(I.u.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    const Light* sun = nullptr;
    struct Near {
        const Light* light;
        float d;
    };
    std::vector<Near> near;
    Instances<Light>::ForEachLive(engine, [&](Light* l) {
        if (l->type == LightType::Directional) {
            if (!sun || l->intensity > sun->intensity) sun = l;
        } else {
            near.push_back({l, (l->transform()->position() - camPos).sqrMagnitude()});
        }
    });
    Vector3 sunDir = sun ? sun->transform()->forward() : Vector3{0, -1, 0};
    Color sunColor = sun ? (look.presetSun ? look.sun : sun->color) * sun->intensity : Color::black();
    glUniform3f(I.u.sunDir, sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(I.u.sunColor, sunColor.r, sunColor.g, sunColor.b);
    glUniform3f(I.u.glint, sunColor.r * 0.6f, sunColor.g * 0.6f, sunColor.b * 0.6f);
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.d < b.d; });
    float lp[16] = {}, lc[16] = {}, ls[16] = {};
    int nl = std::min<int>(4, static_cast<int>(near.size()));
    for (int i = 0; i < nl; ++i) {
        const Light* l = near[i].light;
        Vector3 p = l->transform()->position(), d = l->transform()->forward();
        lp[i * 4 + 0] = p.x, lp[i * 4 + 1] = p.y, lp[i * 4 + 2] = p.z, lp[i * 4 + 3] = l->range;
        lc[i * 4 + 0] = l->color.r * l->intensity, lc[i * 4 + 1] = l->color.g * l->intensity;
        lc[i * 4 + 2] = l->color.b * l->intensity;
        ls[i * 4 + 0] = d.x, ls[i * 4 + 1] = d.y, ls[i * 4 + 2] = d.z;
        ls[i * 4 + 3] = l->type == LightType::Spot ? Mathf::Cos(l->spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f;
    }
    glUniform1i(I.u.lightCount, nl);
    glUniform4fv(I.u.lightPos, 4, lp);
    glUniform4fv(I.u.lightColor, 4, lc);
    glUniform4fv(I.u.lightSpot, 4, ls);
    auto fogOn = [&] {
        if (look.fog)
            glUniform4f(I.u.fog, look.fogMode == FogMode::Linear ? 1.0f : 2.0f, look.fogStart, look.fogEnd,
                        look.fogDensity);
        else
            glUniform4f(I.u.fog, 0, 0, 0, 0);
    };
    fogOn();
    glUniform3f(I.u.fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
    // The other variants take the same camera state.
    for (int v = 1; v < kMeshVariants; ++v) {
        const Uniforms& vu = I.variantU[v];
        glUseProgram(I.variants[v]);
        glUniformMatrix4fv(vu.viewProj, 1, GL_FALSE, vp.m);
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
        glUniform4f(vu.fog, look.fog ? (look.fogMode == FogMode::Linear ? 1.0f : 2.0f) : 0.0f, look.fogStart,
                    look.fogEnd, look.fogDensity);
        glUniform3f(vu.fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
    }
    glUseProgram(I.meshProgram);

    // Objects lit round their silhouettes: every object below a RimLight.
    std::unordered_map<const GameObject*, Color> rims;
    Instances<RimLight>::ForEachLive(engine, [&](RimLight* r) {
        const Color c = r->color * r->strength;
        std::vector<const Transform*> open{r->transform()};
        while (!open.empty()) {
            const Transform* t = open.back();
            open.pop_back();
            rims[t->gameObject()] = c;
            for (const Transform* child : t->children()) open.push_back(child);
        }
    });

    // Gather what this camera sees.
    I.opaque.clear();
    I.transparent.clear();
    Instances<MeshRenderer>::ForEachLive(engine, [&](MeshRenderer* mr) {
        if (!mr->drawnMesh() || !inMask(mr->gameObject())) return;
        Vector3 c;
        float radius;
        mr->WorldBounds(c, radius);
        if (!visible(c, radius)) return;
        const float d2 = (c - camPos).sqrMagnitude();
        DrawItem item{mr->drawnMesh(cam.ApparentDistance(std::sqrt(d2))), &mr->material, mr->transform()->localToWorldMatrix(), d2};
        if (!rims.empty()) {
            auto rim = rims.find(mr->gameObject());
            if (rim != rims.end()) item.rim = rim->second;
        }
        (mr->material.transparent() ? I.transparent : I.opaque).push_back(item);
    });
    I.terrain.Collect(engine, mask, rs ? rs->biome : std::string(), camPos,
                      [&](const Mesh& m, const Material& mat, const Matrix4& model) {
        Vector3 c = model.MultiplyPoint3x4(m.boundsCenter());
        float radius = m.boundsRadius() * std::max({std::fabs(model.at(0, 0)) + std::fabs(model.at(1, 0)) +
                                                        std::fabs(model.at(2, 0)),
                                                    std::fabs(model.at(0, 1)) + std::fabs(model.at(1, 1)) +
                                                        std::fabs(model.at(2, 1)),
                                                    std::fabs(model.at(0, 2)) + std::fabs(model.at(1, 2)) +
                                                        std::fabs(model.at(2, 2))});
        if (visible(c, radius)) I.opaque.push_back({&m, &mat, model, (c - camPos).sqrMagnitude()});
    });

    const float time = engine.time().time;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Near to far, so the depth test throws away hidden fragments early.
    std::sort(I.opaque.begin(), I.opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    for (auto& d : I.opaque) I.DrawMesh(d, time, drawCalls);
    I.UseVariant(0);

    if (cam.clearFlags == CameraClearFlags::Skybox) {
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glUseProgram(I.skyProgram);
        float ty = cam.orthographic ? 0.0f : Mathf::Tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
        float tx = ty * cam.aspect();
        Vector3 f = ct->forward(), rt = ct->right() * tx, up = ct->up() * ty;
        glUniform3f(I.skyForward, f.x, f.y, f.z);
        glUniform3f(I.skyRight, rt.x, rt.y, rt.z);
        glUniform3f(I.skyUp, up.x, up.y, up.z);
        glUniform3f(I.skyZenith, look.zenith.r, look.zenith.g, look.zenith.b);
        glUniform3f(I.skyHorizon, look.horizon.r, look.horizon.g, look.horizon.b);
        glUniform3f(I.skyGround, look.ground.r, look.ground.g, look.ground.b);
        const Vector3 toSun = -sunDir;
        const Color glow = look.sun * (sun ? look.sunDisc : 0.0f);
        glUniform3f(I.skySun, toSun.x, toSun.y, toSun.z);
        glUniform3f(I.skySunGlow, glow.r, glow.g, glow.b);
        glBindVertexArray(I.skyVao);
        glDrawArrays(GL_TRIANGLES, 0, kSkyRows * kSkyColumns * 6);
        ++drawCalls;
        glUseProgram(I.meshProgram);
        if (!cam.orthographic) {
            // Sun and clouds: blended over the sky, behind anything nearer, never fogged.
            SkyView view{camPos, ct->right(), ct->up(), ct->forward(), cam.farClipPlane, toSun, time};
            I.BeginStream();
            glUniform4f(I.u.fog, 0, 0, 0, 0);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            if (sun) {
                // Light adds to the sky behind it; blended over it the glow would darken a bright dusk.
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                PushSun(I.stream, look, view);
                if (I.stream.size() >= 12) {
                    std::vector<MeshVertex> disc(I.stream.end() - 6, I.stream.end());
                    I.stream.resize(I.stream.size() - 6);
                    I.DrawStream(TextureId(*I.sunGlow), drawCalls);
                    I.stream = std::move(disc);
                    I.DrawStream(TextureId(*I.sunDisc), drawCalls);
                }
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            PushClouds(I.stream, look, view);
            I.DrawStream(TextureId(*I.cloud), drawCalls);
            fogOn();
        }
    }

    // Blob shadows: soft dark discs laid on the ground under animals, rocks and trees, before anything
    // transparent so water and smoke still cover them.
    I.BeginStream();
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    auto shadow = [&](Vector3 p, float radius, float opacity) {
        if (!visible(p, radius)) return;
        const Vector3 c = p + Vector3{0, 0.08f, 0}, rx{radius, 0, 0}, rz{0, 0, radius};
        const Color k{0, 0, 0, opacity};
        I.stream.insert(I.stream.end(), {{c - rx - rz, Vector3::up(), k, {0, 0}}, {c + rx - rz, Vector3::up(), k, {1, 0}},
                                         {c + rx + rz, Vector3::up(), k, {1, 1}}, {c - rx - rz, Vector3::up(), k, {0, 0}},
                                         {c + rx + rz, Vector3::up(), k, {1, 1}}, {c - rx + rz, Vector3::up(), k, {0, 1}}});
    };
    Instances<BlobShadow>::ForEachLive(engine, [&](BlobShadow* b) {
        if (!inMask(b->gameObject())) return;
        const Vector3 sc = b->transform()->lossyScale();
        shadow(b->transform()->position(), b->radius * std::max(std::fabs(sc.x), std::fabs(sc.z)), b->opacity);
    });
    if (cam.clearFlags == CameraClearFlags::Skybox) {
        I.terrain.ForEachTree([&](const TreePlacement& t) {
            if ((t.position - camPos).sqrMagnitude() < 140.0f * 140.0f) shadow(t.position, t.width * 0.6f, 0.4f);
        });
    }
    I.DrawStream(TextureId(*I.sunGlow), drawCalls);  // round and soft to its rim
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUseProgram(I.meshProgram);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::stable_sort(I.transparent.begin(), I.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    for (auto& d : I.transparent) I.DrawMesh(d, time, drawCalls);
    I.UseVariant(0);

    // Lines and particles: camera-facing bands and quads, built in world space.
    I.BeginStream();
    const Vector3 camRight = ct->right(), camUp = ct->up();
    auto push = [&](Vector3 p, Color c, Vector2 uv) { I.stream.push_back({p, Vector3::up(), c, uv}); };
    Instances<LineRenderer>::ForEachLive(engine, [&](LineRenderer* lr) {
        if (lr->positions.size() < 2 || !inMask(lr->gameObject())) return;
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
    I.DrawStream(TextureId(*I.white), drawCalls);
    Instances<ParticleSystem>::ForEachLive(engine, [&](ParticleSystem* ps) {
        if (ps->particles().empty() || !inMask(ps->gameObject())) return;
        for (const Particle& p : ps->particles()) {
            Vector3 rx = camRight * (p.size * 0.5f), ry = camUp * (p.size * 0.5f);
            push(p.position - rx - ry, p.color, {0, 0});
            push(p.position + rx - ry, p.color, {1, 0});
            push(p.position + rx + ry, p.color, {1, 1});
            push(p.position - rx - ry, p.color, {0, 0});
            push(p.position + rx + ry, p.color, {1, 1});
            push(p.position - rx + ry, p.color, {0, 1});
        }
        const Texture* t = ps->texture ? ps->texture.get() : I.dot.get();
        I.DrawStream(TextureId(*t), drawCalls);
    });
    if (cam.clearFlags == CameraClearFlags::Skybox && !cam.orthographic) {
        SkyView view{camPos, camRight, camUp, ct->forward(), cam.farClipPlane, -sunDir, time};
        PushPrecipitation(I.stream, look, view);
        I.DrawStream(TextureId(look.precipitation == Precipitation::Snow ? *I.dot : *I.white), drawCalls);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawGui(const GuiDrawList& list, float scale) {
    Impl& I = *impl_;
    if (list.quads.empty()) return;
    // The GUI lists its quads back to front already (higher depth first), so they are drawn as listed,
    // batched into one buffer with one draw per run of the same texture and blending.
    I.guiVerts.clear();
    I.guiVerts.reserve(list.quads.size() * 6 * 8);
    struct Run {
        GLuint tex;
        bool blend;
        GLint first;
        GLsizei count;
    };
    std::vector<Run> runs;
    const GLuint white = TextureId(*I.white);
    static const int corner[6] = {0, 1, 2, 0, 2, 3};
    for (const GuiQuad& q : list.quads) {
        GLuint tex = q.texture ? TextureId(*q.texture) : white;
        if (!tex) tex = white;
        GLint first = static_cast<GLint>(I.guiVerts.size() / 8);
        for (int k : corner) {
            const Vector2 p = q.corners[k] * scale;
            I.guiVerts.insert(I.guiVerts.end(),
                              {p.x, p.y, q.uv[k].x, q.uv[k].y, q.color.r, q.color.g, q.color.b, q.color.a});
        }
        if (!runs.empty() && runs.back().tex == tex && runs.back().blend == q.alphaBlend)
            runs.back().count += 6;
        else
            runs.push_back({tex, q.alphaBlend, first, 6});
    }
    glViewport(0, 0, I.targetW, I.targetH);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(I.guiProgram);
    glUniform2f(I.guiScreen, static_cast<float>(I.targetW), static_cast<float>(I.targetH));
    glUniform1i(I.guiTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(I.guiVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.guiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(I.guiVerts.size() * sizeof(float)), I.guiVerts.data(),
                 GL_STREAM_DRAW);
    for (auto& r : runs) {
        if (r.blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, r.tex);
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
        ++drawCalls;
    }
    glDisable(GL_BLEND);
}

}  // namespace tg
