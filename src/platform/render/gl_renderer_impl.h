#pragma once
// The GL renderer's inside, shared by its files: gl_renderer.cpp (programs, targets, meshes and the GUI)
// and gl_camera_passes.cpp (one camera's draw, pass by pass). Render-module internal.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gui_bands.h"
#include "platform/render/gui_batches.h"
#include "platform/render/gui_draw_list.h"
#include "platform/render/gui_kept.h"
#include "platform/render/laid_shadows.h"
#include "platform/render/mesh.h"
#include "platform/render/pass_timer.h"
#include "platform/render/rim_lights.h"
#include "platform/render/scene_look.h"
#include "platform/render/still_shadows.h"
#include "platform/render/terrain_drawing.h"

namespace tg {

class GameObject;
class Light;
class Transform;
struct Material;

constexpr int kSkyRows = 24, kSkyColumns = 16;

// The texture's GL name, uploading it first when it is new or dirty; 0 for a texture without pixels.
GLuint TextureId(const Texture& texture);
// Uploads the texture as TextureId does; then a number that differs for every upload of any texture, 0 for
// a texture without pixels: what the GPU holds of it.
uint64_t PictureStamp(const Texture& texture);

// Sizes a colour texture (sampled with `filter`, clamped at its edges) and a depth-stencil buffer to w x h
// and attaches both to `fbo`, which stays bound; false when the driver cannot draw into them.
bool SizePictureTarget(GLuint fbo, GLuint color, GLuint depth, int w, int h, GLint filter);

struct Plane {
    float a, b, c, d;
};

// The six planes of a view-projection, normalised, to cull bounding spheres.
struct Frustum {
    Plane planes[6];
    explicit Frustum(const Matrix4& viewProjection);
    bool Sees(Vector3 centre, float radius) const;
};

struct Uniforms {
    GLint model, normalMat, viewProj, camPos, lit, ambient, sunDir, sunColor, lightCount, lightPos, lightColor,
        lightSpot, uv, fog, tex, color, fogColor, textured, sway, rim, detail, glint;
};

enum class DrawKind : int { Ground, Tree, Animal, Other };  // for timing passes apart

struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    Matrix4 model;
    float distance;
    Color rim = Color::clear();
    DrawKind kind = DrawKind::Other;
};

// What every pass of one camera's draw reads, worked out once per camera.
struct CameraView {
    const Camera& cam;
    const Transform* transform;
    Vector3 position;
    Matrix4 viewProjection;
    Frustum frustum;
    int mask;
    SceneLook look;
    std::string biome;
    const Light* sun = nullptr;  // the brightest directional light
    Vector3 sunDir{0, -1, 0};    // the way its light travels
    Color sunColor = Color::black();
    float time = 0;
    float viewportPixels = 1;    // the viewport's height in target pixels
    bool InMask(const GameObject* object) const;
    bool ClearsToSky() const;
};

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
    GLuint guiPlainProgram = 0;
    GLint guiPlainScreen = -1;
    GLuint skyVao = 0, skyVbo = 0;
    GLuint streamVao = 0, streamVbo = 0;  // lines and particles, rebuilt each draw
    GLuint guiVao = 0, guiVbo = 0;  // the GUI's vertex layout, for the warm-up
    // The GUI geometry of the last pass drawn from each of two lists (the GUI's and the overlays'), in
    // buffers of their own, drawn again as it is while its list stays the same (gui_kept.h).
    struct GuiSlot {
        const GuiDrawList* source = nullptr;
        uint64_t used = 0;  // guiPasses when last drawn
        GLuint vao = 0, vbo = 0;
        KeptGuiGeometry kept;
    };
    std::array<GuiSlot, 2> guiSlots;
    uint64_t guiPasses = 0;
    std::vector<uint64_t> guiStamps;  // this pass's, one per quad
    void ReadGuiStamps(const GuiDrawList& list);
    GuiSlot& GuiSlotFor(const GuiDrawList& list);  // the least recently drawn one for a new list
    void BuildGui(const GuiDrawList& list, float scale, KeptGuiGeometry& kept);
    std::shared_ptr<Texture> white, dot, sunGlow, sunDisc, cloud;
    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    int targetW = 0, targetH = 0;
    int viewportH = 1;  // of the camera being drawn
    // The render scale's smaller picture, and the target it is stretched over.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneW = 0, sceneH = 0, outerW = 0, outerH = 0;
    GLuint outerFbo = 0;
    GLuint stretchProgram = 0, stretchVao = 0, stretchVbo = 0;
    GLint stretchTex = -1;
    bool offscreen = false;
    // Pictures of cameras drawn by hand, kept between their refreshes (gl_kept_cameras.cpp).
    struct KeptPicture {
        GLuint fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
        int x = -1, y = -1;  // where it was last copied to
    };
    std::unordered_map<const Camera*, KeptPicture> kept;
    void FreeKept(KeptPicture& k);
    bool MakeKept(KeptPicture& k, int w, int h);
    void SplitGuiQuad(const GuiQuad& quad);
    // The pieces one GUI quad is drawn as, appended (gui_kept.h).
    void GuiPieces(const GuiQuad& quad, float scale, std::vector<float>& floats, std::vector<GuiPiece>& pieces);
    std::vector<MeshVertex> stream;
    std::vector<GuiQuad> guiQuads;  // a quad's parts after trimming
    std::vector<BandAxis> guiAxes;  // how each of them is drawn: sampled (None) or as plain bands
    GuiBatcher guiBatches;
    GuiDrawList overlayList;  // a camera's overlay as one GUI quad
    std::vector<DrawItem> opaque, transparent;
    TerrainDrawing terrain;
    StillShadows treeShadows;
    std::vector<StillDisc> treeDiscs;
    std::vector<GLsizei> partFirsts, partCounts;
    PassTimer timer;
    using PassStop = std::function<void(const char*)>;

    void DrawMesh(const DrawItem& item, float time, int& calls);
    // A software renderer rasterises only what has been flushed to it, and the swap waits for it: handing
    // it the frame in parts lets its threads fill pixels while this one still sets up triangles.
    int trianglesSinceFlush = 0;
    void Submitted(int triangles);
    float wind = 0.5f;
    void DrawStream(GLuint texture, int& calls);
    // Parts of a mesh as it is stored (index ranges: first, count), with `texture`, in one call; the
    // program's state as BeginStream leaves it.
    void DrawMeshParts(const Mesh& mesh, const std::vector<GLsizei>& firsts, const std::vector<GLsizei>& counts,
                       GLuint texture, int& calls);
    // `texture` over the whole viewport, one smooth read per pixel: no depth, culling or blending.
    void DrawStretched(GLuint texture, int& calls);
    void BeginStream();  // mesh program state for world-space quads: unlit, untextured tint, no culling

    // The passes of one camera, in DrawCamera's order (gl_camera_passes.cpp).
    static PixelBox ViewportOf(const Camera& cam, float scale);  // its pixel rectangle times `scale`
    bool SetViewport(PixelBox box);  // false for an empty rectangle
    void Clear(const Camera& cam);
    void FindLights(Engine& engine, CameraView& view, std::vector<const Light*>& nearest);
    void SetCameraUniforms(const CameraView& view, const std::vector<const Light*>& nearest);
    void Gather(Engine& engine, const CameraView& view);  // what the camera sees, into opaque and transparent
    RimLights rims;  // this camera's
    void DrawOpaque(const CameraView& view, int& calls, const PassStop& stop);
    void DrawSky(const CameraView& view, int& calls);
    // The runs of the sky grid's cells (first vertex, count) that no terrain surely hides, into skyFirsts and
    // skyCounts (kept, so a frame allocates nothing for them).
    void SkyCellsToDraw(const CameraView& view, Vector3 forward, Vector3 right, Vector3 up);
    std::vector<GLint> skyFirsts;
    std::vector<GLsizei> skyCounts;
    std::vector<GroundExtent> skyTerrains;
    void DrawSunAndClouds(const CameraView& view, int& calls);
    void DrawBlobShadows(Engine& engine, const CameraView& view, int& calls);
    // The tree shadows' mesh (treeShadows, made for this frame's trees) where the camera sees them.
    void DrawTreeShadows(const CameraView& view, GLuint texture, int& calls);
    LaidShadows laidShadows;  // the BlobShadows' discs, kept while they stand still
    void DrawTransparent(const CameraView& view, int& calls);
    void DrawLinesAndParticles(Engine& engine, const CameraView& view, int& calls);
    void DrawPrecipitation(const CameraView& view, int& calls);
    // Everything after the opaque meshes, from the sky to the rain, in that order.
    void DrawRest(Engine& engine, const CameraView& view, int& calls, const PassStop& stop);
};

}  // namespace tg
