#pragma once
// A navigation agent: walks its object over the scene's navmesh to a destination, steering round other
// agents (a Detour crowd), and turns it to face its motion at angularSpeed. Moved once per frame, after the
// per-frame calls and delayed calls and before the after-frame calls; the object's position is the agent's
// foot on the navmesh. A transform moved by other code is taken as a warp to the nearest navmesh point.
// Without a navmesh (a scene with no static geometry) the agent stands still; that is logged once. While the
// scene's navmesh is still being built on a worker thread it stands still too, and walks once it is there.
// Units: metres, seconds, degrees. Calls allowed in any phase.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tg {

// The navigation system's record of an agent (engine-internal), kept inside the agent: the crowd's two walks
// a frame over every agent read it beside the agent's own fields, not in a heap block of its own.
struct NavAgentState {
    int idx = -1;            // crowd slot
    Vector3 lastPos;         // where we put the transform last
    bool walking = false;    // a move target is set in the crowd
    bool arrived = false;    // stopped at the destination (within the stopping distance)
    Vector3 requested;       // the destination last handed to the crowd
};

class NavAgent : public Behaviour {
public:
    float speed = 3.5f;            // top speed, metres per second
    float acceleration = 8.0f;     // metres per second²
    float angularSpeed = 120.0f;   // degrees per second
    float stoppingDistance = 0.0f; // stops this far short of the destination (path length)
    float radius = 0.5f;
    float height = 2.0f;

    void fields(Fields& f) override;

    // Starts (or re-aims) the walk; false when the point is off the navmesh or there is none.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    // Stops where it is, keeping the destination; Resume walks on towards it.
    void Stop();
    void Resume();
    bool isStopped() const { return stopped_; }
    bool hasPath() const;
    Vector3 velocity() const { return velocity_; }
    // Path length still to walk (0 when there is no path).
    float remainingDistance() const { return remaining_; }

    void OnEnable() override;
    void OnDisable() override;

    NavAgentState* state_ = nullptr;  // &record_ while the navigation system has it; engine-internal
    NavAgentState record_;
    Vector3 destination_;
    bool hasDestination_ = false;
    bool stopped_ = false;
    Vector3 velocity_;
    float remaining_ = 0.0f;
};

}  // namespace tg
