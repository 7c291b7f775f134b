/*
 * Flies the object by key: Update flips the mode, renews the input hold while the screen is taken,
 * then moves, and disabling leaves through the same switch-off path.
 */
#include "player/free_camera.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(FreeCamera, "FreeCamera");

void FreeCamera::fields(tg::Fields& f) { f("Speed", Speed); }

void FreeCamera::Start() { transform()->SetParent(nullptr); }

void FreeCamera::Toggle() {
    tg::Camera* own = GetComponent<tg::Camera>();
    tg::AudioListener* ears = GetComponent<tg::AudioListener>();
    if (!on_) {
        // Tested before on_ is set, so a refused press changes nothing.
        if (ScreenTakeover::AnyTaken()) return;
        on_ = true;
        // Without a camera the mode is still on and the object moves, but no screen is taken.
        if (!own) return;
        takeover_.Take(engine(), own, ears);
        own->enabled = true;
        if (ears) ears->enabled = true;
        return;
    }
    on_ = false;
    if (!takeover_.taken()) return;
    if (own) own->enabled = false;
    if (ears) ears->enabled = false;
    takeover_.Give();
}

void FreeCamera::Move() {
    const tg::InputState& in = Input();
    const float m = in.GetKey(tg::Key::LeftShift) ? 2.0f : 1.0f;
    tg::Transform* t = transform();
    // The sum is not normalised: full forward plus full sideways goes about 1.41 times as fast.
    const tg::Vector3 way = t->forward() * in.GetAxis("Vertical") + t->right() * in.GetAxis("Horizontal");
    t->SetPosition(t->position() + way * (Speed * m * Time().unscaledDeltaTime));
}

void FreeCamera::Update() {
    if (Input().GetKeyDown(tg::Key::F2)) Toggle();
    if (!on_) return;
    if (takeover_.taken()) takeover_.HoldInput(engine());
    Move();
}

void FreeCamera::OnDisable() {
    // Toggle from the off state would switch on, hence the test.
    if (on_) Toggle();
}

}  // namespace game
