#pragma once
// What the bullet and the health components need of the scene's action camera director. The director
// component itself (its camera take-over, slow motion and placement) derives from this; until a scene has
// one, every caller finds none and goes on without camera reports.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class AS_ActionPreset;

class ActionDirector : public tg::Behaviour {
public:
    // Run-time state shared with the presets and the health components. Both are scene objects or none.
    tg::Ref<tg::GameObject> ObjectLookAt;      // what the camera aims at; written on a death
    tg::Ref<tg::GameObject> ObjectLookAtRoot;  // top object of the target being filmed

    // The preset a new bullet reports to, or nullptr. Called from the bullet's creation (any phase that
    // may create objects). The preset is a scene component; callers keep it only as a Ref.
    virtual AS_ActionPreset* GetPresets() = 0;
};

}  // namespace game
