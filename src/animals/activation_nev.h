#pragma once
// The alarm switches: they keep an animal's runner off until the level is alarmed
// (FPSInputController.attack) and then turn it on in every unpaused frame, so an animal spawned after the
// alarm flees at once. activation_nev also hands the walker over to the runner. Main thread, per frame.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tg {
class Fields;
}

namespace game {

class NevMesh;
class NevMeshInstan;
class PatrolBehavior;

class activation_nev : public tg::Behaviour {
public:
    tg::Ref<NevMesh> nmesh;
    tg::Ref<PatrolBehavior> pbehavior;

    void fields(tg::Fields& f) override;
    void Start() override;   // runner off, walker on
    void Update() override;  // alarmed: runner on, walker off
};

class activation_nevIdle : public tg::Behaviour {
public:
    tg::Ref<NevMesh> nmesh;

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;
};

class activation_nevInstan : public tg::Behaviour {
public:
    tg::Ref<NevMeshInstan> nmesh;

    void fields(tg::Fields& f) override;
    void Start() override;
    void Update() override;
};

}  // namespace game
