/*
 * Keeps a copy of each slot's template in the scene by polling. The first run tries to fill each
 * slot, and later frames try again wherever the slot's reference is empty. Both go through the
 * same fill step, so that reference array is the only record of which slots need work.
 */
#include "animals/slot_keeper.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(Enemy_Instantiate_me, "Enemy Instantiate_me");
TG_REGISTER_COMPONENT(Enemy_Instantiate_me1, "Enemy Instantiate_me1");

template <int N> void SlotKeeper<N>::fields(tg::Fields& f) {
    // Static, so the names are built once per N and the c_str() pointers stay valid after the
    // call.
    static const std::array<std::string, N> kEnemy = [] {
        std::array<std::string, N> names;
        for (int i = 0; i < N; ++i) names[static_cast<size_t>(i)] = "enemy" + std::to_string(i + 1);
        return names;
    }();
    static const std::array<std::string, N> kEnemyIns = [] {
        std::array<std::string, N> names;
        for (int i = 0; i < N; ++i) names[static_cast<size_t>(i)] = "enemyIns" + std::to_string(i + 1);
        return names;
    }();
    for (size_t i = 0; i < N; ++i) f(kEnemy[i].c_str(), enemy[i]);
    for (size_t i = 0; i < N; ++i) f(kEnemyIns[i].c_str(), enemyIns[i]);
}

template <int N> void SlotKeeper<N>::Fill(int slot) {
    const size_t i = static_cast<size_t>(slot);
    if (!enemy[i]) return;  // an unused slot
    const std::string origin = "Enemy_Origin_pt" + std::to_string(slot + 1);
    tg::GameObject* point = Find(origin);
    if (!point) {
        // Update comes back each frame while the slot is empty. The flag limits the log to one
        // line, but the lookup is still retried, so an origin that appears later is used.
        if (!reported_[i]) tg::Log(typeName() + " on '" + name() + "': no object named '" + origin + "'; slot " +
                                   std::to_string(slot + 1) + " is skipped");
        reported_[i] = true;
        return;
    }
    enemyIns[i] = Instantiate(enemy[i], point->transform()->position(), tg::Quaternion::identity());
    if (enemyIns[i]) made_ += 1;
}

template <int N> void SlotKeeper<N>::Start() {
    for (int s = 0; s < N; ++s) Fill(s);
}

template <int N> void SlotKeeper<N>::Update() {
    for (int s = 0; s < N; ++s)
        if (!enemyIns[static_cast<size_t>(s)]) Fill(s);
}

// The member bodies live in this .cpp, so a keeper with another N needs its own line here to link.
template class SlotKeeper<3>;
template class SlotKeeper<5>;

}  // namespace game
