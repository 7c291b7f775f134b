// GlRenderer::WarmUp: each program's first draw in each state the frame draws it in, made before the
// first frame.
#include <functional>
#include <vector>

#include "platform/render/gl_renderer_impl.h"

namespace tg {
namespace {

enum class Blend { Off, Over, Add };

// A pass's state as it draws (the camera passes in gl_camera_passes.cpp, DrawGui, DrawStretched).
// llvmpipe makes code per program and state: its fragment code per blend, depth and target format (kept
// in Mesa's shader cache, under a millisecond each to read back), its triangle set-up code per program
// inputs and polygon offset (never cached: about 5 ms each).
struct PassState {
    bool depthTest;
    bool depthWrite;
    Blend blend;
    bool offset;  // the blob shadows' polygon offset
    bool cull;
};
constexpr PassState kOpaque{true, true, Blend::Off, false, true};
constexpr PassState kSky{true, false, Blend::Off, false, false};
constexpr PassState kSunGlow{true, false, Blend::Add, false, false};
constexpr PassState kBlended{true, false, Blend::Over, false, false};  // clouds, transparent, lines, rain
constexpr PassState kBlobShadows{true, false, Blend::Over, true, false};
constexpr PassState kGuiBlended{false, true, Blend::Over, false, false};
constexpr PassState kGuiOpaque{false, true, Blend::Off, false, false};  // also the stretched picture

void Apply(const PassState& s) {
    if (s.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.blend == Blend::Off) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    if (s.blend == Blend::Add) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (s.blend == Blend::Over) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (s.offset) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (s.cull) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
}

// One triangle through `program` and `vao`: the driver makes its code for the state before it looks at
// the pixels. `vbo` 0 leaves the vao's buffer alone (fixed corners), else it gets `vertexBytes` zero bytes
// per vertex.
void DrawOnce(GLuint program, GLuint vao, GLuint vbo, size_t vertexBytes) {
    glUseProgram(program);
    glBindVertexArray(vao);
    if (vbo) {
        const std::vector<unsigned char> zeros(vertexBytes * 3, 0);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(zeros.size()), zeros.data(), GL_STREAM_DRAW);
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

// Drawn here, while the first scene loads, what the first frame would otherwise make on the main thread
// (40-60 ms on the range): the world's passes into the window's own buffers (so the fragment code made is
// the frame's too), then into a picture like the kept cameras' and the scaled scene's, then the GUI's.
void GlRenderer::WarmUp(const std::function<bool()>& enough) {
    Impl& I = *impl_;
    GLint viewport[4], scissor[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
    glGenRenderbuffers(1, &depth);
    const bool picture = SizePictureTarget(fbo, color, depth, 1, 1, GL_LINEAR);
    glViewport(0, 0, 1, 1);
    // The sky's grid and the stretched picture have real corners: nothing may reach the window's pixels.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    const GLuint white = TextureId(*I.white);
    // Each draw is skipped once `enough` says so: the frame then makes what is left, as it would have.
    auto draw = [&](const PassState& s, GLuint program, GLuint vao, GLuint vbo, size_t bytes) {
        if (enough && enough()) return;
        Apply(s);
        glBindTexture(GL_TEXTURE_2D, white);
        DrawOnce(program, vao, vbo, bytes);
    };
    auto mesh = [&](const PassState& s, GLuint program) { draw(s, program, I.streamVao, I.streamVbo, sizeof(MeshVertex)); };
    auto world = [&] {
        for (GLuint v : I.variants) mesh(kOpaque, v);
        draw(kSky, I.skyProgram, I.skyVao, 0, 0);
        mesh(kSunGlow, I.meshProgram);
        for (GLuint v : I.variants) mesh(kBlended, v);
        mesh(kBlobShadows, I.meshProgram);
    };
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    world();
    if (picture) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        world();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    draw(kGuiOpaque, I.stretchProgram, I.stretchVao, 0, 0);
    for (const PassState* s : {&kGuiBlended, &kGuiOpaque}) {
        draw(*s, I.guiProgram, I.guiVao, I.guiVbo, 8 * sizeof(float));
        draw(*s, I.guiPlainProgram, I.guiVao, I.guiVbo, 8 * sizeof(float));
    }
    // Back to the state the constructor left.
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, 0.0f);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
}

}  // namespace tg
