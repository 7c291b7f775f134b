/*
 * Switches the music on or off, requests the next scene and draws a full-screen picture while this
 * one lasts.
 */
#include "levels/tap_to_continue.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(tap_to_continue, "tap_to_continue");

void tap_to_continue::Start() {
    // The null test lets the screen work on an object that has no sound source.
    if (auto* music = GetComponent<tg::AudioSource>()) music->enabled = Settings().GetString(keys::MusicOn) == keys::True;
    engine().LoadScene(1);
}

void tap_to_continue::OnGUI() {
    tg::GUI::DrawTexture({0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())},
                         tap_to_cont.get());
}

}  // namespace game
