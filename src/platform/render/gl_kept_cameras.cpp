// Cameras drawn by hand (the minimap) into a picture of their own, so a frame that does not refresh them
// costs one small textured copy instead of drawing their whole view again.
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer_impl.h"

namespace tg {

void GlRenderer::Impl::FreeKept(KeptPicture& k) {
    if (k.fbo) glDeleteFramebuffers(1, &k.fbo);
    if (k.depth) glDeleteRenderbuffers(1, &k.depth);
    if (k.color) glDeleteTextures(1, &k.color);
    k = KeptPicture{};
}

// Makes (or remakes at a new size) the picture and its depth; false when the driver cannot use it.
bool GlRenderer::Impl::MakeKept(KeptPicture& k, int w, int h) {
    FreeKept(k);
    glGenFramebuffers(1, &k.fbo);
    glGenTextures(1, &k.color);
    glGenRenderbuffers(1, &k.depth);
    // Copied at its own size, pixel for pixel.
    if (!SizePictureTarget(k.fbo, k.color, k.depth, w, h, GL_NEAREST)) {
        Log("render: a kept camera picture of " + std::to_string(w) + "x" + std::to_string(h) + " is not usable");
        FreeKept(k);
        return false;
    }
    k.w = w;
    k.h = h;
    return true;
}

bool GlRenderer::DrawCameraKept(Engine& engine, Camera& cam, bool refresh) {
    Impl& I = *impl_;
    // Only a camera that paints every pixel of its viewport has a picture of its own to keep.
    if (cam.clearFlags != CameraClearFlags::Skybox && cam.clearFlags != CameraClearFlags::SolidColor) return false;
    const PixelBox box = Impl::ViewportOf(cam, 1.0f);
    if (box.w <= 0 || box.h <= 0) return true;
    Impl::KeptPicture& k = I.kept[&cam];
    const GLuint outer = I.offscreen ? I.fbo : 0;
    const int outerW = I.targetW, outerH = I.targetH;
    if (k.w != box.w || k.h != box.h) {
        if (!I.MakeKept(k, box.w, box.h)) {
            I.kept.erase(&cam);
            glBindFramebuffer(GL_FRAMEBUFFER, outer);
            return false;
        }
        refresh = true;
    }
    if (refresh) {
        glBindFramebuffer(GL_FRAMEBUFFER, k.fbo);
        I.targetW = box.w;
        I.targetH = box.h;
        DrawCameraIn(engine, cam, PixelBox{0, 0, box.w, box.h});
        if (cam.overlay) DrawOverlayIn(*cam.overlay, PixelBox{0, 0, box.w, box.h});
        I.targetW = outerW;
        I.targetH = outerH;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, outer);
    k.x = box.x;
    k.y = box.y;
    I.timer.Start();
    glViewport(box.x, box.y, box.w, box.h);
    glScissor(box.x, box.y, box.w, box.h);
    glEnable(GL_SCISSOR_TEST);
    I.DrawStretched(k.color, drawCalls);
    glDisable(GL_SCISSOR_TEST);
    I.timer.Stop("kept camera copy");
    return true;
}

bool GlRenderer::KeptCameraHolds(const Camera& cam) const {
    if (cam.clearFlags != CameraClearFlags::Skybox && cam.clearFlags != CameraClearFlags::SolidColor) return false;
    const PixelBox box = Impl::ViewportOf(cam, 1.0f);
    if (box.w <= 0 || box.h <= 0) return true;
    const auto it = impl_->kept.find(&cam);
    if (it == impl_->kept.end()) return false;
    const Impl::KeptPicture& k = it->second;
    return k.x == box.x && k.y == box.y && k.w == box.w && k.h == box.h;
}

void GlRenderer::DrawOverlay(const Camera& cam, float scale) {
    if (cam.overlay) DrawOverlayIn(*cam.overlay, Impl::ViewportOf(cam, scale));
}

// One GUI quad showing the picture over the box (origin bottom-left) of the current target.
void GlRenderer::DrawOverlayIn(const Texture& picture, PixelBox box) {
    GuiDrawList& list = impl_->overlayList;
    list.Clear();
    GuiQuad q;
    q.texture = &picture;
    const float x0 = static_cast<float>(box.x), x1 = static_cast<float>(box.x + box.w);
    const float y0 = static_cast<float>(impl_->targetH - box.y - box.h), y1 = static_cast<float>(impl_->targetH - box.y);
    q.corners[0] = {x0, y0}, q.corners[1] = {x1, y0}, q.corners[2] = {x1, y1}, q.corners[3] = {x0, y1};
    q.uv[0] = {0, 0}, q.uv[1] = {1, 0}, q.uv[2] = {1, 1}, q.uv[3] = {0, 1};
    list.quads.push_back(q);
    DrawGui(list, 1.0f);
}

void GlRenderer::ForgetKept(const Camera* cam) {
    auto it = impl_->kept.find(cam);
    if (it == impl_->kept.end()) return;
    impl_->FreeKept(it->second);
    impl_->kept.erase(it);
}

}  // namespace tg
