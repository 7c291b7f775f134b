#pragma once
// The slot keepers: each slot holds one animal template and takes its origin from the scene object named
// "Enemy_Origin_pt<n>" (looked up by name whenever an animal is made, so its current position counts). A
// keeper makes one animal per slot when it first runs and, from then on, a new one at the slot's origin in
// the first frame after the slot's animal was destroyed. A slot without a template is unused; a slot whose
// origin object is missing is skipped, with one log line naming the origin, and the other slots go on.
// "Enemy Instantiate_me" keeps three slots, "Enemy Instantiate_me1" five. Main thread, per frame.
#include <array>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/template_ref.h"

namespace tg {
class Fields;
class GameObject;
}  // namespace tg

namespace game {

template <int N> class SlotKeeper : public tg::Behaviour {
public:
    std::array<tg::TemplateRef, N> enemy;            // enemy1 ... enemyN
    std::array<tg::Ref<tg::GameObject>, N> enemyIns;  // enemyIns1 ... enemyInsN: the live animals

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;

    // Animals made so far (first ones included), for tests and the state dump.
    int made() const { return made_; }

private:
    void Fill(int slot);
    std::array<bool, N> reported_{};
    int made_ = 0;
};

class Enemy_Instantiate_me : public SlotKeeper<3> {};
class Enemy_Instantiate_me1 : public SlotKeeper<5> {};

}  // namespace game
