#pragma once
// AI, the charging animal: stands idle until the hunter (the object tagged "Player") comes within
// `chaseRange`, then turns towards him and charges, halts `dontComeCloserRange` short of him, strikes
// (sending "PlayerDamage" with `maximumHitPoints` to the hunter's object) whenever he is within
// `attackRange` and `attackRepeatTime` has passed, and gives up beyond `giveUpRange`. It moves its own
// object directly, turning only about the vertical axis; with `followGround` it keeps its feet on the
// scene's terrain. It reads the game clock, so a time scale of 0 stops it. Without a "Player" it stands
// idle. Main thread, per frame.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
class GameObject;
class AnimationPlayer;
}  // namespace tg

namespace game {

class AI : public tg::Behaviour {
public:
    tg::Ref<tg::GameObject> target;      // the hunter, found by tag when it first runs
    int moveSpeed = 3;                   // metres per second; rewritten every frame
    int rotationSpeed = 3;               // turn factor per second
    int attackRange = 3;                 // metres
    int chaseRange = 10;
    int giveUpRange = 20;
    float attackRepeatTime = 1.5f;       // seconds of game time between strikes
    tg::Ref<tg::GameObject> anim;        // plays the idle, walk and attack clips
    float maximumHitPoints = 5.0f;       // carried by each "PlayerDamage"
    tg::Asset<tg::AudioClip> attack;     // strike sound, through the own audio source
    bool chasing = false;
    float attackTime = 0.0f;             // no strike before this game time
    std::string idleAnim = "idle";
    std::string walkAnim = "walk";
    std::string attackAnim = "attack";
    int dontComeCloserRange = 4;         // metres
    bool followGround = false;           // stand on the terrain (else move level at its own height)

    void fields(tg::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Strikes counted since it was made (for tests and the state dump).
    int strikes() const { return strikes_; }

private:
    void Chase(float distance);
    void Strike();
    tg::AnimationPlayer* Animator() const;
    int strikes_ = 0;
};

}  // namespace game
