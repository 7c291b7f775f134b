// GlRenderer::WarmUp: each program's first draw, made before the first frame.
#include <functional>
#include <vector>

#include "platform/render/gl_renderer_impl.h"

namespace tg {
namespace {

// One triangle of `vertexBytes` zero bytes per vertex through `program` and `vao`, whose buffer is refilled
// each time it is drawn anyway (or holds its fixed corners: `vbo` 0 leaves it alone).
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

// llvmpipe writes code for a state the first time a draw needs it. Its triangle set-up code (one per
// program's inputs and polygon offset) never goes to Mesa's shader cache: about 5 ms each, 40-50 ms of the
// first frame. Drawn here, into a pixel of its own, it is made while the first scene loads; the programs'
// own shader code is cached and cheap.
void GlRenderer::WarmUp(const std::function<bool()>& enough) {
    Impl& I = *impl_;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
    glGenRenderbuffers(1, &depth);
    if (SizePictureTarget(fbo, color, depth, 1, 1, GL_NEAREST)) {
        glViewport(0, 0, 1, 1);
        // In the order a world's frame first needs them; each draw is skipped once `enough` says so (the
        // frame then makes what is left, as it would have without this).
        auto draw = [&](GLuint program, GLuint vao, GLuint vbo, size_t bytes) {
            if (!enough || !enough()) DrawOnce(program, vao, vbo, bytes);
        };
        draw(I.skyProgram, I.skyVao, 0, 0);
        glEnable(GL_DEPTH_TEST);  // as the world's passes draw
        glDepthFunc(GL_LEQUAL);
        for (GLuint v : I.variants) draw(v, I.streamVao, I.streamVbo, sizeof(MeshVertex));
        glEnable(GL_POLYGON_OFFSET_FILL);  // as the blob shadows draw
        glPolygonOffset(-1.0f, -4.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);  // the window's depth scales the offset (the triangle has no area)
        draw(I.meshProgram, I.streamVao, I.streamVbo, sizeof(MeshVertex));
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        draw(I.meshProgram, I.streamVao, I.streamVbo, sizeof(MeshVertex));  // and a kept camera's picture
        glDisable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(0.0f, 0.0f);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        draw(I.guiProgram, I.guiVao, I.guiVbo, 8 * sizeof(float));
        draw(I.guiPlainProgram, I.guiVao, I.guiVbo, 8 * sizeof(float));
        draw(I.stretchProgram, I.stretchVao, 0, 0);
        glFinish();
    }
    // Back to the state the constructor left.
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
