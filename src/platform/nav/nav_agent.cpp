/*
 * Hands an agent's calls on to the navigation system, which does the walking; while the agent is
 * not registered there, its own fields just remember what was asked.
 */
#include "platform/nav/nav_agent.h"

#include "platform/core/engine.h"
#include "platform/nav/nav_system.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(NavAgent, "NavAgent");

void NavAgent::fields(Fields& f) {
    f("speed", speed);
    f("acceleration", acceleration);
    f("angularSpeed", angularSpeed);
    f("stoppingDistance", stoppingDistance);
    f("radius", radius);
    f("height", height);
}

void NavAgent::OnEnable() {
    if (NavSystem* n = Navigation(engine())) n->AddAgent(this);
}

void NavAgent::OnDisable() {
    if (NavSystem* n = Navigation(engine())) n->RemoveAgent(this);
}

bool NavAgent::SetDestination(Vector3 target) {
    NavSystem* n = Navigation(engine());
    // The destination is kept although the answer is false: the walk starts once the agent is
    // placed in the crowd.
    if (!n || !state_) {
        destination_ = target;
        hasDestination_ = true;
        return false;
    }
    return n->SetDestination(this, target);
}

void NavAgent::Stop() {
    stopped_ = true;
    if (NavSystem* n = Navigation(engine()); n && state_) n->Stop(this);
}

void NavAgent::Resume() {
    if (!stopped_) return;
    stopped_ = false;
    if (NavSystem* n = Navigation(engine()); n && state_) n->Resume(this);
}

bool NavAgent::hasPath() const {
    // The object is tested first, so an agent without one answers false before engine() is called.
    NavSystem* n = gameObject() ? Navigation(engine()) : nullptr;
    return n && n->HasPath(this);
}

}  // namespace tg
