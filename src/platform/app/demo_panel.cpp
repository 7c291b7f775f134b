// DemoPanel: the GUI of the renderer's demo scene: a skinned panel with a caption, a button and a picture
// (a negative width or height in `imageRect` mirrors it). Rectangles are GUI pixels, origin top-left;
// with `relative` set they are fractions of the screen instead.
#include "platform/core/component.h"
#include "platform/gui/gui.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {
namespace {

class DemoPanel : public Behaviour {
public:
    Asset<GUISkin> skin;
    bool relative = true;
    Rect panelRect{0.02f, 0.70f, 0.30f, 0.26f};
    std::string caption = "Tallgrass";
    Rect buttonRect{0.04f, 0.80f, 0.26f, 0.07f};
    std::string buttonText = "Play";
    int buttonStyle = -1;  // custom style index of the skin; -1: the skin's button
    Rect imageRect{0.80f, 0.04f, 0.16f, 0.16f};
    Asset<Texture> image;
    int clicks = 0;

    void fields(Fields& f) override {
        f("skin", skin);
        f("relative", relative);
        f("panelRect", panelRect);
        f("caption", caption);
        f("buttonRect", buttonRect);
        f("buttonText", buttonText);
        f("buttonStyle", buttonStyle);
        f("imageRect", imageRect);
        f("image", image);
    }

    void OnGUI() override {
        GUI::skin = skin.get();
        if (panelRect.width != 0 && panelRect.height != 0) GUI::Box(Place(panelRect), caption);
        bool pressed = buttonStyle >= 0 ? GUI::Button(Place(buttonRect), buttonText, buttonStyle)
                                        : GUI::Button(Place(buttonRect), buttonText);
        if (pressed) ++clicks;
        if (image) GUI::DrawTexture(Place(imageRect), image.get());
    }

private:
    Rect Place(Rect r) const {
        if (!relative) return r;
        const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
        return {r.x * W, r.y * H, r.width * W, r.height * H};
    }
};

TG_REGISTER_COMPONENT(DemoPanel, "DemoPanel");

}  // namespace
}  // namespace tg
