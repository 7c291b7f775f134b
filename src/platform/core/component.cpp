/*
 * Links a Behaviour to the engine that owns it. Most methods just forward to that engine, passing
 * this component along where the call concerns it. The enabled flag and the mask of stopped calls
 * are kept in the component itself, and a real change to either is reported to the engine, which
 * decides whom to call.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"

namespace tg {

Behaviour::EnabledFlag& Behaviour::EnabledFlag::operator=(bool v) {
    // Setting the value it already has does nothing, so a repeated `enabled = true` causes no
    // refresh.
    if (value_ != v) {
        value_ = v;
        owner_->EnabledChanged();
    }
    return *this;
}

void Behaviour::EnabledChanged() {
    // A component not yet attached to an object has no engine to tell; the flag just keeps its new
    // value.
    if (gameObject()) engine().RefreshLive(this);
}

void Behaviour::StopCalls(uint32_t entries) {
    // Keeps only calls the type declares and has not stopped yet: entries 3 on a mask of 5 leaves
    // 1, Update alone.
    entries &= entryMask_ & ~stoppedMask_;
    if (!entries) return;
    stoppedMask_ |= entries;
    // Only marks the lists as out of date, since this may be called from inside one of the calls
    // they drive.
    engine().listsDirty_ = true;
}

void Behaviour::ResumeCalls(uint32_t entries) {
    entries &= stoppedMask_;
    if (!entries) return;
    stoppedMask_ &= ~entries;
    engine().ResumeCalls(this, entries);
}

void Behaviour::Invoke(std::string_view method, float seconds) { engine().Invoke(this, method, seconds); }
void Behaviour::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
    engine().Invoke(this, method, seconds, repeatRate);
}
void Behaviour::CancelInvoke(std::string_view method) { engine().CancelInvoke(this, method); }
void Behaviour::CancelInvoke() { engine().CancelInvoke(this); }
bool Behaviour::IsInvoking(std::string_view method) const { return engine().IsInvoking(this, method); }
bool Behaviour::IsInvoking() const { return engine().IsInvoking(this); }

TimeState& Behaviour::Time() const { return engine().time(); }
InputState& Behaviour::Input() const { return engine().input(); }
Store& Behaviour::Settings() const { return engine().store(); }
Random& Behaviour::Rand() const { return engine().random(); }
int Behaviour::ScreenWidth() const { return engine().info().screenWidth; }
int Behaviour::ScreenHeight() const { return engine().info().screenHeight; }
void Behaviour::Destroy(Object* target, float delay) const { engine().Destroy(target, delay); }
void Behaviour::Destroy(GameObject* target, float delay) const { engine().Destroy(target, delay); }
void Behaviour::DontDestroyOnLoad(GameObject* obj) const { engine().DontDestroyOnLoad(obj); }
GameObject* Behaviour::Find(std::string_view n) const { return engine().Find(n); }
GameObject* Behaviour::FindWithTag(std::string_view t) const { return engine().FindWithTag(t); }
std::vector<GameObject*> Behaviour::FindGameObjectsWithTag(std::string_view t) const {
    return engine().FindGameObjectsWithTag(t);
}

}  // namespace tg
