/*
 * Uploads textures and meshes to OpenGL and draws meshes, streamed triangles and GUI lists into
 * the window, an offscreen target or a separately sized scene picture. Textures and meshes carry
 * their GPU copies with them, and a dirty flag makes the next use upload again. A frame starts
 * with BeginTarget, may draw its scene between BeginScaledScene and PresentScaledScene, and
 * finishes with EndFrame; targetW and targetH are switched together with the framebuffer. GUI
 * lists are drawn from slots that keep their vertices, rebuilt when the quads, the scale or a
 * texture's upload stamp no longer match.
 */
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_renderer_impl.h"
#include "platform/render/gui_draw_list.h"
#include "platform/render/gui_bands.h"
#include "platform/render/gui_trim.h"
#include "platform/render/material.h"
#include "platform/render/mip_chain.h"
#include "platform/render/texture.h"
#include "platform/render/texture_recipes.h"

namespace tg {
namespace {

// Textures and meshes can outlive the renderer, so the destructors of their GPU copies look at
// this count before they call GL.
std::atomic<int> gLiveRenderers = 0;  // made on the window's opening thread

// Moves at every texture upload: a GPU copy's stamp tells one upload of its pixels from any other.
std::atomic<uint64_t> gTextureUploads = 0;

// Owned by the Texture through its shared gpu pointer. Once no renderer is left, the destructor
// skips the GL call, since there may be no context to delete the name in.
struct GpuTexture {
    GLuint id = 0;
    // Size of the storage in GL, zero before the first upload, so a first upload cannot match a
    // real size and has to allocate.
    int width = 0, height = 0;
    uint64_t stamp = 0;  // gTextureUploads at the last upload
    // Of the pixels uploaded, worked out when a big GUI quad needs them (gui_bands.h, gui_trim.h).
    bool plainKnown = false;
    // Runs, cells and visible may be read only while plainKnown is true; an upload sets it back to
    // false.
    PlainRuns runs;
    TrimCells cells;
    VisibleTexels visible;
    ~GpuTexture() {
        if (GlContextAlive()) glDeleteTextures(1, &id);
    }
};

// The vertex array remembers the attribute layout and the index buffer, so a draw needs to bind
// just vao.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Counts indices, not triangles: a quad of two triangles gives 6.
    GLsizei count = 0;
    // Compared with the mesh's present vertex count, to know that new vertices fit the buffer
    // exactly.
    size_t vertices = 0;  // as uploaded
    ~GpuMesh() {
        if (!GlContextAlive()) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// Writes into the vertex array bound now and takes its data from the GL_ARRAY_BUFFER bound now, so
// both must be bound first. Mesh and stream vertices share this layout, which lets both go through
// the mesh programs.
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

// Needs the vertex array and its buffer bound, as MeshAttributes does. Position starts at float 0,
// uv at 2 and colour at 4, the order in which GuiPieces writes its 8 floats per corner.
void GuiAttributes() {
    const GLsizei stride = kGuiVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
}

}  // namespace

// Returns the GL name, uploading first if the pixels changed, or 0 if there are no usable pixels.
// An upload leaves this texture bound on the active unit, so callers must bind what they draw with
// after this call, not before.
GLuint TextureId(const Texture& tcon) {
    auto& t = const_cast<Texture&>(tcon);  // the GPU copy is a cache beside the pixels
    if (!t.dirty && t.gpu) return static_cast<const GpuTexture*>(t.gpu.get())->id;  // no count taken: per draw
    auto gpu = std::static_pointer_cast<GpuTexture>(t.gpu);
    // The dirty flag stays set on this way out, so pixels that arrive later are picked up by the
    // next call. The cast comes first so that the whole product is worked out in size_t and cannot
    // overflow int.
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < static_cast<size_t>(t.width) * t.height * 4) return 0;
    // A later upload keeps the same GL name, which is why the name alone cannot show that the
    // pixels changed and a stamp is needed.
    if (!gpu) {
        gpu = std::make_shared<GpuTexture>();
        glGenTextures(1, &gpu->id);
        t.gpu = gpu;
    }
    glBindTexture(GL_TEXTURE_2D, gpu->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage of the same size is written in place; any other size is allocated anew.
    if (gpu->width == t.width && gpu->height == t.height)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
    gpu->width = t.width;
    gpu->height = t.height;
    // Incremented before it is read, so the first stamp is 1 and 0 stays free to mean no picture.
    gpu->stamp = ++gTextureUploads;
    // These results describe the old pixels; SplitGuiQuad works them out again if a big quad asks
    // for them.
    gpu->plainKnown = false;
    gpu->runs = PlainRuns{};
    gpu->visible = VisibleTexels{};
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Tiled surface textures get mipmaps so distant ground does not shimmer; GUI images are drawn near 1:1.
    const bool mips = t.repeat && t.smooth;
    // The chain starts below the full image, so chain[0] goes to level 1. The mipmap filters
    // chosen below need these levels, or GL would treat the texture as incomplete.
    if (mips) {
        const auto chain = MipChain(t.pixels.data(), t.width, t.height);
        for (size_t i = 0; i < chain.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, chain[i].width, chain[i].height, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, chain[i].rgba.data());
    }
    // nearestTexel counts only for mipmapped textures. With repeat, smooth and nearestTexel all
    // set, both filters pick single texels; without mipmaps, smooth alone decides between
    // GL_LINEAR and GL_NEAREST.
    const bool nearest = mips && t.nearestTexel;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    nearest ? GL_NEAREST_MIPMAP_NEAREST
                            : mips ? GL_LINEAR_MIPMAP_NEAREST : (t.smooth ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.smooth && !nearest ? GL_LINEAR : GL_NEAREST);
    t.glId = gpu->id;
    t.dirty = false;
    return gpu->id;
}

// TextureId runs first, so a pending upload happens here and the stamp returned belongs to the new
// pixels rather than the old ones. A texture without usable pixels gives 0.
uint64_t PictureStamp(const Texture& t) {
    if (!TextureId(t)) return 0;
    return static_cast<const GpuTexture*>(t.gpu.get())->stamp;
}

namespace {

// Gives the mesh's GPU copy, brought up to date by one of three ways: as it is, new vertices
// alone, or everything. The pointer is owned by the mesh and must not be kept beyond it.
GpuMesh* MeshGpu(const Mesh& mcon) {
    auto& m = const_cast<Mesh&>(mcon);
    auto* kept = static_cast<GpuMesh*>(m.gpu.get());
    if (kept && !m.dirty) return kept;
    // If the vertex count changed, verticesOnly is not enough and the full upload below runs,
    // because glBufferSubData cannot resize a buffer.
    if (kept && m.verticesOnly && kept->vertices == m.vertices.size()) {
        // A posed copy: new places for the same vertices, the triangles as they were.
        glBindBuffer(GL_ARRAY_BUFFER, kept->vbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)),
                        m.vertices.data());
        m.dirty = m.verticesOnly = false;
        return kept;
    }
    auto gpu = std::static_pointer_cast<GpuMesh>(m.gpu);
    if (!gpu) {
        gpu = std::make_shared<GpuMesh>();
        glGenVertexArrays(1, &gpu->vao);
        glGenBuffers(1, &gpu->vbo);
        glGenBuffers(1, &gpu->ibo);
        m.gpu = gpu;
    }
    // The vertex array is bound before the index buffer because it records that binding; the other
    // way round, draws would find no indices here.
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    MeshAttributes();
    // Unbound so that an index buffer bound later does not replace the one recorded in this mesh's
    // vertex array.
    glBindVertexArray(0);
    gpu->count = static_cast<GLsizei>(m.indices.size());
    gpu->vertices = m.vertices.size();
    m.dirty = m.verticesOnly = false;
    return gpu.get();
}

// Inverse transpose of the upper 3x3, for normals under non-uniform scale.
void NormalMatrix(const Matrix4& m, float out[9]) {
    // Row and column are swapped between out and inv, which makes the transpose. A model scaled by
    // (2, 1, 1) gives 0.5, 1, 1 on the diagonal, so normals lean the right way on the stretched
    // surface.
    Matrix4 inv = m.inverse();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c * 3 + r] = inv.at(c, r);
}

}  // namespace

// Counts renderers rather than asking GL, so it can be called when no context exists.
bool GlContextAlive() { return gLiveRenderers > 0; }

// Needs a current GL context. The renderer is counted first, and the destructor takes it off the
// count last, so GPU copies freed in between are really deleted.
GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
    ++gLiveRenderers;
    Impl& I = *impl_;
    // Uniform locations belong to one program, so each variant keeps its own set and the two must
    // be switched together.
    for (int v = 0; v < kMeshVariants; ++v) {
        const std::string vs = MeshShaderSource(kMeshVertexShader, v), fs = MeshShaderSource(kMeshFragmentShader, v);
        const GLuint prog = BuildProgram(vs.c_str(), fs.c_str(), "mesh");
        auto loc = [&](const char* n) { return glGetUniformLocation(prog, n); };
        I.variants[v] = prog;
        // Filled by position, so this list must keep the order of the fields in Uniforms. A name
        // that a variant does not use gives -1, and GL ignores values set at -1.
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
    I.stretchProgram = BuildProgram(kStretchVertexShader, kStretchFragmentShader, "stretch");
    I.stretchTex = glGetUniformLocation(I.stretchProgram, "uTex");
    I.guiPlainProgram = BuildProgram(kGuiVertexShader, kGuiPlainFragmentShader, "plain GUI");
    I.guiPlainScreen = glGetUniformLocation(I.guiPlainProgram, "uScreen");
    I.guiScreen = glGetUniformLocation(I.guiProgram, "uScreen");
    I.guiTex = glGetUniformLocation(I.guiProgram, "uTex");

    // A grid of triangles covering the viewport, fine enough for the gradient worked out at its corners.
    std::vector<float> grid;
    for (int r = 0; r < kSkyRows; ++r)
        for (int c = 0; c < kSkyColumns; ++c) {
            // Cell edges in clip space, from -1 to 1. With 4 columns, column 1 would reach from
            // -0.5 to 0.
            float x0 = -1.0f + 2.0f * c / kSkyColumns, x1 = -1.0f + 2.0f * (c + 1) / kSkyColumns;
            float y0 = -1.0f + 2.0f * r / kSkyRows, y1 = -1.0f + 2.0f * (r + 1) / kSkyRows;
            // Two counter-clockwise triangles per cell, 6 corners of 2 floats each.
            grid.insert(grid.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
        }
    glGenVertexArrays(1, &I.skyVao);
    glGenBuffers(1, &I.skyVbo);
    glBindVertexArray(I.skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.skyVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    // One triangle larger than the viewport: its long side runs from (3, -1) to (-1, 3) through
    // (1, 1), so the whole square from -1 to 1 is covered without a seam between two triangles.
    const float corners[6] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &I.stretchVao);
    glGenBuffers(1, &I.stretchVbo);
    glBindVertexArray(I.stretchVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.stretchVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    // The buffer has no storage yet; DrawStream fills it for each batch, and the attributes set
    // here stay valid because they refer to the buffer by name.
    glGenVertexArrays(1, &I.streamVao);
    glGenBuffers(1, &I.streamVbo);
    glBindVertexArray(I.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.streamVbo);
    MeshAttributes();

    glGenVertexArrays(1, &I.guiVao);
    glGenBuffers(1, &I.guiVbo);
    glBindVertexArray(I.guiVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.guiVbo);
    GuiAttributes();
    glBindVertexArray(0);

    std::string error;
    // White has two uses: DrawMesh binds it when a mesh has no texture, and GuiPieces draws quads
    // that use it as plain colour without reading it. It must therefore stay solid white.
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
    if (I.timer.on()) Log("render: " + I.timer.Report());
    for (auto& [cam, k] : I.kept) I.FreeKept(k);
    // Released while this renderer is still counted. Left to Impl's own destruction, which comes
    // after this body, the count could already be zero and the GL textures would not be deleted.
    I.white.reset();
    I.dot.reset();
    I.sunGlow.reset();
    I.sunDisc.reset();
    I.cloud.reset();
    I.terrain = TerrainDrawing();
    for (GLuint p : I.variants) glDeleteProgram(p);
    glDeleteProgram(I.skyProgram);
    glDeleteProgram(I.guiProgram);
    glDeleteProgram(I.guiPlainProgram);
    glDeleteProgram(I.stretchProgram);
    GLuint vaos[4] = {I.skyVao, I.streamVao, I.guiVao, I.stretchVao};
    GLuint bufs[4] = {I.skyVbo, I.streamVbo, I.guiVbo, I.stretchVbo};
    glDeleteVertexArrays(4, vaos);
    glDeleteBuffers(4, bufs);
    // Slots that were never used hold 0 for both names, which GL ignores on delete; the same goes
    // for the framebuffers below if they were never made.
    for (Impl::GuiSlot& slot : I.guiSlots) {
        glDeleteVertexArrays(1, &slot.vao);
        glDeleteBuffers(1, &slot.vbo);
    }
    for (GLuint* f : {&I.fbo, &I.sceneFbo}) glDeleteFramebuffers(1, f);
    GLuint rbos[3] = {I.fboColor, I.fboDepth, I.sceneDepth};
    glDeleteRenderbuffers(3, rbos);
    glDeleteTextures(1, &I.sceneColor);
    --gLiveRenderers;
}

// Sizes below 1 are raised to 1, so a minimised window of 0x0 still gives a valid target. The
// viewport is left alone; ClearTarget and the drawing calls set it.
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
    // Storage is given anew on each call, which covers a change of size but leaves the contents
    // undefined until something clears or paints them.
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

// Reads whichever framebuffer is bound, so it has to come before EndTarget when the target is
// offscreen. The size is taken from targetW and targetH.
Image GlRenderer::ReadTarget() const {
    const Impl& I = *impl_;
    Image img;
    img.width = I.targetW;
    img.height = I.targetH;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    std::vector<uint8_t> raw(img.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // With a height of 3, output row 0 comes from raw row 2, row 1 from row 1 and row 2 from row
    // 0.
    const size_t row = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)  // GL reads bottom row first
        std::memcpy(&img.rgba[y * row], &raw[(img.height - 1 - y) * row], row);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // a picture, not a mask
    return img;
}

// Gives storage to names the caller has already made and returns whether GL accepts the set. It
// leaves fbo bound, so a caller that was drawing elsewhere must bind its own target again.
bool SizePictureTarget(GLuint fbo, GLuint color, GLuint depth, int w, int h, GLint filter) {
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Set explicitly because GL's default minifying filter expects mipmaps, and this texture has a
    // single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Sends drawing into the scene picture until PresentScaledScene. The two calls must alternate: a
// second begin would take the scene's own size for the outer target's.
void GlRenderer::BeginScaledScene(int width, int height) {
    Impl& I = *impl_;
    I.outerFbo = I.offscreen ? I.fbo : 0;
    I.outerW = I.targetW;
    I.outerH = I.targetH;
    width = std::max(1, width);
    height = std::max(1, height);
    if (!I.sceneFbo) {
        glGenFramebuffers(1, &I.sceneFbo);
        glGenTextures(1, &I.sceneColor);
        glGenRenderbuffers(1, &I.sceneDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, I.sceneFbo);
    // At an unchanged size the storage is left alone, and the picture drawn last time is still in
    // it.
    if (width != I.sceneW || height != I.sceneH) {
        // A texture, so the stretch is one smoothly sampled quad (a framebuffer blit costs a software
        // renderer several times as much).
        if (!SizePictureTarget(I.sceneFbo, I.sceneColor, I.sceneDepth, width, height, GL_LINEAR))
            Log("render: the scaled picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " is not usable");
        // Noted even after a failure, so the same size is not tried and logged again every frame.
        I.sceneW = width;
        I.sceneH = height;
    }
    I.targetW = width;
    I.targetH = height;
}

void GlRenderer::PresentScaledScene() {
    Impl& I = *impl_;
    I.timer.Start();
    // The scissor rectangle of the last camera would otherwise cut the stretched picture.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, I.outerFbo);
    I.targetW = I.outerW;
    I.targetH = I.outerH;
    glViewport(0, 0, I.targetW, I.targetH);
    // At the target's own size (a still scene's kept picture) each pixel is copied exactly.
    const GLint filter = I.sceneW == I.targetW && I.sceneH == I.targetH ? GL_NEAREST : GL_LINEAR;
    // The filter is kept in the texture, so it is set again at each present. A 960x540 scene on a
    // 1920x1080 target takes GL_LINEAR, a 1920x1080 scene takes GL_NEAREST.
    glBindTexture(GL_TEXTURE_2D, I.sceneColor);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    I.DrawStretched(I.sceneColor, drawCalls);
    // No depth clear: every camera drawn by hand over the picture clears the depth of its own rectangle.
    I.timer.Stop("stretch to window");
}

void GlRenderer::EndTarget() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

// glClear obeys the scissor rectangle and the depth mask, so both are reset first; otherwise part
// of the target or the whole depth buffer could keep old values.
void GlRenderer::ClearTarget() {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, impl_->targetW, impl_->targetH);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one item with its own uniforms; the item's mesh and material must not be null. Meshes
// without indices are left out and not counted as a call.
void GlRenderer::Impl::DrawMesh(const DrawItem& item, float time, int& calls) {
    const Mesh& mesh = *item.mesh;
    const Material& mat = *item.material;
    const Matrix4& model = item.model;
    GpuMesh* gpu = MeshGpu(mesh);
    if (!gpu || gpu->count == 0) return;
    const Texture* tex = mat.mainTexture.get();
    GLuint id = tex ? TextureId(*tex) : 0;
    // The first match wins: no usable texture gives 3 even for water, water gives 2 even with
    // "_Detail", and "_Detail" gives 1. The detail uniform is therefore set for variant 1 alone.
    const int variant = !id ? 3 : mat.kind == MaterialKind::Water ? 2 : mat.HasProperty("_Detail") ? 1 : 0;
    UseVariant(variant);
    const Uniforms& u = variantU[variant];
    float nm[9];
    NormalMatrix(model, nm);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, model.m);
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, nm);
    glUniform1i(u.lit, mat.kind != MaterialKind::Unlit);
    glUniform4f(u.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    Vector2 off = mat.mainTextureOffset;
    // The pattern's shift grows with time: at the default speed of (0.02, 0.01), a time of 10 adds
    // (0.2, 0.1) to the material's own offset.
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
    // A "_Sway" x of 1 with a wind of 2 sends 0.7. Without the property all of it is zero and the
    // mesh stands still, which also undoes the sway of the item drawn before.
    glUniform4f(u.sway, sway.x * wind * 0.35f, time, sway.y, 0);
    glUniform3f(u.rim, item.rim.r, item.rim.g, item.rim.b);
    glBindTexture(GL_TEXTURE_2D, id ? id : TextureId(*white));
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->count, GL_UNSIGNED_INT, nullptr);
    ++calls;
    Submitted(gpu->count / 3);
}

// Triangles handed to the driver between flushes: a few hundred microseconds of vertex and set-up work on
// llvmpipe, so its raster threads start early in the frame and are never long without work.
constexpr int kFlushTriangles = 2000;

// Counts of 1500 and then 600 reach 2100 and cause a flush. The count then restarts at 0; the 100
// above the limit are not carried over.
void GlRenderer::Impl::Submitted(int triangles) {
    trianglesSinceFlush += triangles;
    if (trianglesSinceFlush < kFlushTriangles) return;
    glFlush();
    trianglesSinceFlush = 0;
}

// Sets the uniforms so that streamed vertices are used as they are: identity model, no light,
// white tint, no sway or rim. It writes through u, so the program those locations belong to must
// be in use.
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

// Fills the current viewport with the texture, so the caller binds the framebuffer and sets the
// viewport first. Depth test, culling and blending are left off afterwards.
void GlRenderer::Impl::DrawStretched(GLuint texture, int& calls) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(stretchProgram);
    // No mesh variant has the index -1, so the record does not go on naming a program that was
    // just replaced.
    currentVariant = -1;
    glUniform1i(stretchTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(stretchVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++calls;
}

// Draws the gathered triangles, three vertices each without indices, then empties the stream for
// the next batch.
void GlRenderer::Impl::DrawStream(GLuint texture, int& calls) {
    if (stream.empty()) return;
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    // New storage for each batch lets the driver keep the old data for draws still waiting,
    // instead of stalling on them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(MeshVertex)), stream.data(),
                 GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream.size()));
    ++calls;
    Submitted(static_cast<int>(stream.size() / 3));
    stream.clear();
}

// Draws several index ranges of one mesh with a single GL call. Firsts and counts go in pairs and
// are measured in indices, not triangles.
void GlRenderer::Impl::DrawMeshParts(const Mesh& mesh, const std::vector<GLsizei>& firsts,
                                     const std::vector<GLsizei>& counts, GLuint texture, int& calls) {
    if (firsts.empty()) return;
    GpuMesh* gpu = MeshGpu(mesh);
    if (!gpu || gpu->count == 0) return;
    std::vector<const void*> offsets(firsts.size());
    GLsizei indices = 0;
    for (size_t i = 0; i < firsts.size(); ++i) {
        // GL wants byte offsets into the index buffer: a range that starts at index 6 starts at
        // byte 24.
        offsets[i] = reinterpret_cast<const void*>(static_cast<uintptr_t>(firsts[i]) * sizeof(uint32_t));
        indices += counts[i];
    }
    glBindVertexArray(gpu->vao);
    glBindTexture(GL_TEXTURE_2D, texture);
    glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(), static_cast<GLsizei>(firsts.size()));
    ++calls;
    Submitted(indices / 3);
}

void GlRenderer::EndFrame() {
    impl_->timer.EndFrame();
    // Handed over now: the raster threads finish the frame while the game updates the next one.
    glFlush();
    impl_->trianglesSinceFlush = 0;
}

// Big pictures lose their clear cells (gui_trim.h), and their plain parts go as bands without a texture
// read (gui_bands.h): the quad's parts into guiQuads, each with the way it is drawn in guiAxes.
void GlRenderer::Impl::SplitGuiQuad(const GuiQuad& q) {
    // The two lists stay in step, one axis for each quad; GuiPieces reads them by the same index.
    guiQuads.clear();
    guiAxes.clear();
    // Width times height in the list's own units, before scaling. Corners (10, 10), (210, 10) and
    // (10, 110) give 200 x 100 = 20000; fabs lets mirrored quads count as well.
    const float area = std::fabs((q.corners[1].x - q.corners[0].x) * (q.corners[3].y - q.corners[0].y));
    if (!q.texture || area < kPlainMinArea || !TextureId(*q.texture)) {
        guiQuads.push_back(q);
        guiAxes.push_back(BandAxis::None);
        return;
    }
    // The pointer is set here because TextureId returned a name above, which it does only with a
    // GPU copy in place.
    auto* gpu = static_cast<GpuTexture*>(q.texture->gpu.get());
    // Done once per upload and for big quads alone, as it goes through the picture's pixels on the
    // CPU. The runs come first because the cells are worked out from them.
    if (!gpu->plainKnown) {
        gpu->runs = FindPlainRuns(*q.texture);
        gpu->cells = FindTrimCells(*q.texture, gpu->runs);
        gpu->visible = CountVisible(*q.texture);
        gpu->plainKnown = true;
    }
    if (PlainAxis(q, *q.texture, gpu->runs) != BandAxis::None)
        guiQuads.push_back(q);
    else
        AppendTrimmed(q, gpu->cells, guiQuads);
    // Parts cut from a trimmed quad are tested one by one, so some can still go as bands while
    // others are sampled.
    for (const GuiQuad& part : guiQuads) guiAxes.push_back(PlainAxis(part, *q.texture, gpu->runs));
}

void GlRenderer::Impl::GuiPieces(const GuiQuad& quad, float scale, std::vector<float>& floats,
                                 std::vector<GuiPiece>& pieces) {
    const GLuint whiteId = TextureId(*white);
    static const int corner[6] = {0, 1, 2, 0, 2, 3};
    SplitGuiQuad(quad);
    for (size_t i = 0; i < guiQuads.size(); ++i) {
        GuiQuad& q = guiQuads[i];
        const size_t first = floats.size();
        // Pieces with no texture (0) are drawn by the plain program: no texture read per pixel.
        if (guiAxes[i] != BandAxis::None && AppendBands(q, *q.texture, guiAxes[i], scale, floats)) {
            pieces.push_back({0, q.alphaBlend, first, floats.size() - first});
            continue;
        }
        // Drops anything AppendBands may have written before it gave up, so the piece starts at
        // first again.
        floats.resize(first);
        GLuint tex = q.texture ? TextureId(*q.texture) : 0;
        if (tex == whiteId || (q.texture && !tex)) tex = 0;  // a picture without pixels shows its colour
        // A sampled quad of a picture drawn big: only the part that can show.
        if (tex) {
            const auto* gpu = static_cast<const GpuTexture*>(q.texture->gpu.get());
            // Here q refers to the entry in guiQuads, so the cut also changes the corners and uv
            // written below. A quad with nothing visible makes no piece at all.
            if (gpu->plainKnown && !CutToVisible(q, *q.texture, gpu->visible)) continue;
        }
        for (int k : corner) {
            const Vector2 p = q.corners[k] * scale;
            floats.insert(floats.end(), {p.x, p.y, q.uv[k].x, q.uv[k].y, q.color.r, q.color.g, q.color.b, q.color.a});
        }
        // Start and length are counted in floats: a sampled quad is 6 corners of 8 floats, so 48.
        pieces.push_back({tex, q.alphaBlend, first, floats.size() - first});
    }
}

// The pass's pieces (the kept ones of unchanged quads, the others made again), batched into kept's
// vertices and draws. The GUI lists its quads back to front already (higher depth first); the batcher keeps
// that order wherever pieces overlap and gathers the rest into one draw per texture and blending.
void GlRenderer::Impl::BuildGui(const GuiDrawList& list, float scale, KeptGuiGeometry& kept) {
    // Relies on guiStamps having been read for this same list just before, as DrawGui does.
    kept.Build(list.quads, scale, guiStamps, [&](const GuiQuad& q, std::vector<float>& floats, std::vector<GuiPiece>& pieces) {
        GuiPieces(q, scale, floats, pieces);
    });
    guiBatches.Clear();
    // The float array is read only after all pieces are made, since growing it may move it; pieces
    // hold offsets rather than pointers for that reason.
    for (const GuiPiece& p : kept.pieces())
        guiBatches.Add(p.texture, p.blend, kept.floats().data() + p.first, p.floats);
    kept.vertices.clear();
    kept.draws.clear();
    for (size_t b = 0; b < guiBatches.size(); ++b) {
        const GuiBatch& r = guiBatches[b];
        // Draws count in vertices, the array in floats: with 96 floats before it, a batch starts
        // at vertex 12.
        const int first = static_cast<int>(kept.vertices.size() / kGuiVertexFloats);
        kept.vertices.insert(kept.vertices.end(), r.vertices.begin(), r.vertices.end());
        kept.draws.push_back({r.texture, r.blend, first, static_cast<int>(r.vertices.size() / kGuiVertexFloats)});
    }
}

// Finds the slot by the list's address, so a caller gains from it by passing the same list object
// each frame. If there is none, the slot used longest ago is taken over: with uses of 7, 3 and 5,
// the one with 3.
GlRenderer::Impl::GuiSlot& GlRenderer::Impl::GuiSlotFor(const GuiDrawList& list) {
    GuiSlot* pick = nullptr;
    for (GuiSlot& s : guiSlots)
        if (s.source == &list) pick = &s;
    if (!pick) {
        pick = &guiSlots[0];
        for (GuiSlot& s : guiSlots)
            if (s.used < pick->used) pick = &s;
        pick->source = &list;
        // Without this, the new list could be compared with the geometry of the slot's former
        // list.
        pick->kept.Forget();
    }
    // Made at the slot's first use and kept when another list takes the slot over.
    if (!pick->vao) {
        glGenVertexArrays(1, &pick->vao);
        glGenBuffers(1, &pick->vbo);
        glBindVertexArray(pick->vao);
        glBindBuffer(GL_ARRAY_BUFFER, pick->vbo);
        GuiAttributes();
    }
    pick->used = ++guiPasses;
    return *pick;
}

// One stamp per quad in the same order, 0 for a quad without a texture. Changed textures are
// uploaded on the way, so this runs before any texture is bound for drawing.
void GlRenderer::Impl::ReadGuiStamps(const GuiDrawList& list) {
    guiStamps.clear();
    for (const GuiQuad& q : list.quads) guiStamps.push_back(q.texture ? PictureStamp(*q.texture) : 0);
}

// Tells whether DrawGui would reuse its kept vertices for this list. It takes no slot and does not
// count as a use, so asking does not push out another list. An empty list gives false.
bool GlRenderer::GuiMatchesLast(const GuiDrawList& list, float scale) {
    Impl& I = *impl_;
    if (list.quads.empty()) return false;
    for (Impl::GuiSlot& s : I.guiSlots) {
        if (s.source != &list) continue;
        I.ReadGuiStamps(list);
        return s.kept.Matches(list.quads, scale, I.guiStamps);
    }
    return false;
}

void GlRenderer::DrawGui(const GuiDrawList& list, float scale) {
    Impl& I = *impl_;
    if (list.quads.empty()) return;
    I.timer.Start();
    I.ReadGuiStamps(list);
    Impl::GuiSlot& slot = I.GuiSlotFor(list);
    glBindVertexArray(slot.vao);
    if (!slot.kept.Matches(list.quads, scale, I.guiStamps)) {
        I.BuildGui(list, scale, slot.kept);
        // Reached only after a rebuild; otherwise the buffer still holds the right vertices from
        // an earlier pass.
        glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(slot.kept.vertices.size() * sizeof(float)),
                     slot.kept.vertices.data(), GL_STATIC_DRAW);
    }
    glViewport(0, 0, I.targetW, I.targetH);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5 over
    // 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // glUniform writes to the program in use, so each program is selected in turn to get the
    // screen size. The textured one comes last and is the one the loop starts with.
    glUseProgram(I.guiPlainProgram);
    glUniform2f(I.guiPlainScreen, static_cast<float>(I.targetW), static_cast<float>(I.targetH));
    glUseProgram(I.guiProgram);
    glUniform2f(I.guiScreen, static_cast<float>(I.targetW), static_cast<float>(I.targetH));
    glUniform1i(I.guiTex, 0);
    GLuint program = I.guiProgram;
    glActiveTexture(GL_TEXTURE0);
    // The order of the draws carries the overlap of the quads, so they must not be sorted by
    // texture or program here.
    for (const KeptGuiDraw& d : slot.kept.draws) {
        if (d.blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        const GLuint want = d.texture ? I.guiProgram : I.guiPlainProgram;
        if (want != program) glUseProgram(program = want);
        if (d.texture) glBindTexture(GL_TEXTURE_2D, d.texture);
        glDrawArrays(GL_TRIANGLES, d.first, d.count);
        ++drawCalls;
    }
    glDisable(GL_BLEND);
    I.timer.Stop("gui");
}

}  // namespace tg
