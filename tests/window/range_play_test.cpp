// Playing the practice range in a real window (Xvfb in CI) through SDL's own event queue: the test pushes
// the events SDL would send for a locked mouse, a keyboard and a touch screen, and reads what the game did
// with them from the game state (view angles, shots, the gun's rounds, an animal's health).
//
// Each test runs the window in a forked child with a test-only component in the range; the component
// pushes events from its Update (the window reads them before the next frame), records values into a
// file and ends the run when its script is done. Scripts wait on game state, never on frame counts, so a
// slow or fast machine plays the same game.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "ballistics/animal_health.h"
#include "platform/app/options.h"
#include "platform/app/screen.h"
#include "platform/app/window_runner.h"
#include "content_copy_fixture.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "player/fps_controller.h"
#include "player/fps_input_controller.h"
#include "player/gun.h"
#include "shared/stored_keys.h"

namespace {

namespace fs = std::filesystem;
using Results = std::map<std::string, double>;

constexpr float kPi = 3.14159265f;

// --- events as SDL sends them ------------------------------------------------------------------------

Uint32 WindowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

void Push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

// Relative motion of a locked cursor: the position stays put, only xrel/yrel (window units, y down) move.
void MouseMotion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.which = 0;
    e.motion.x = 640;
    e.motion.y = 360;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Push(e);
}

void LeftButton(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = 640;
    e.button.y = 360;
    Push(e);
}

void KeyR(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_R;
    e.key.keysym.sym = SDLK_r;
    Push(e);
}

// A finger on the touch screen; x and y are normalised to the window, y down.
void Finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0.0f, float dy = 0.0f) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = WindowId();
    Push(e);
}

// --- the playing side ----------------------------------------------------------------------------------

// A script plays one frame at a time; Step returns true when it is done.
class Script {
public:
    virtual ~Script() = default;
    virtual bool Step(tg::Behaviour& self) = 0;
    int stage() const { return stage_; }
    Results results;

protected:
    static float Now(tg::Behaviour& self) { return self.engine().time().time; }
    static game::FPSController* Look(tg::Behaviour& self) { return self.FindObjectOfType<game::FPSController>(); }
    static game::Gun* GunInHand(tg::Behaviour& self) {
        for (game::Gun* g : self.FindObjectsOfType<game::Gun>())
            if (g->Active) return g;
        return nullptr;
    }
    // Heading (degrees, positive to the right of +z) and elevation (degrees, positive up) of `v`.
    static float Yaw(tg::Vector3 v) { return std::atan2(v.x, v.z) * 180.0f / kPi; }
    static float Pitch(tg::Vector3 v) { return std::asin(v.y / v.magnitude()) * 180.0f / kPi; }
    static float Wrap(float a) {
        while (a > 180.0f) a -= 360.0f;
        while (a < -180.0f) a += 360.0f;
        return a;
    }
    static tg::Transform* View(tg::Behaviour& self) {
        tg::Camera* cam = tg::Camera::main(self.engine());
        return cam ? cam->transform() : nullptr;
    }
    // The hunter has his gun up and nothing is pending.
    bool Ready(tg::Behaviour& self) {
        game::Gun* gun = GunInHand(self);
        return Now(self) > 1.0f && gun && gun->gunState == game::kGunReady && Look(self) && View(self);
    }
    // Counts shots of the gun in hand by the clock of its last shot.
    void CountShots(tg::Behaviour& self) {
        game::Gun* gun = GunInHand(self);
        if (!gun) return;
        if (gun->timefire != lastShot_) {
            lastShot_ = gun->timefire;
            results["shots"] += 1;
        }
        const double bullets = static_cast<double>(self.FindGameObjectsWithTag("Bullet").size());
        if (bullets > results["bulletsSeen"]) results["bulletsSeen"] = bullets;
    }
    int stage_ = 0;
    float since_ = 0.0f;
    int frames_ = 0;

private:
    float lastShot_ = 0.0f;
};

Script* gScript = nullptr;
std::string gResultsFile;

void WriteResults(const Results& r) {
    std::ofstream out(gResultsFile);
    for (const auto& [k, v] : r) out << k << ' ' << v << '\n';
}

class PlayScript : public tg::Behaviour {
public:
    void Update() override {
        if (done_ || !gScript) return;
        done_ = gScript->Step(*this);
        gScript->results["stage"] = gScript->stage();
        if (done_) {
            gScript->results["done"] = 1;
            WriteResults(gScript->results);
            tg::QuitApplication(engine());
        }
    }
    void OnDestroy() override {
        if (gScript && !done_) WriteResults(gScript->results);
    }

private:
    bool done_ = false;
};
TG_REGISTER_COMPONENT(PlayScript, "PlayScript");

// --- the scripts -----------------------------------------------------------------------------------------

// Turns right with the mouse, then aims at the stag with the mouse and holds the left button.
class MouseAimAndHold : public Script {
public:
    static constexpr int kTurnFrames = 10, kTurnPixels = 20;

    bool Step(tg::Behaviour& self) override {
        game::FPSController* look = Look(self);
        tg::Transform* view = View(self);
        CountShots(self);
        switch (stage_) {
            case 0:
                if (!Ready(self)) return false;
                results["relativeMouse"] = SDL_GetRelativeMouseMode() == SDL_TRUE;
                results["sensitivityX"] = look->sensitivityX * look->sensitivityXMult;
                results["yaw0"] = Yaw(view->forward());
                results["shots"] = 0;
                stage_ = 1;
                return false;
            case 1:
                MouseMotion(kTurnPixels, 0);
                if (++frames_ == kTurnFrames) stage_ = 2;
                return false;
            case 2:
                // Wait for the last motion to be read, then for the smoothed view to catch up with it.
                if (++frames_ < kTurnFrames + 3 || std::fabs(look->rotationXtemp - look->rotationX) > 0.01f)
                    return false;
                results["turned"] = Wrap(Yaw(view->forward()) - static_cast<float>(results["yaw0"]));
                stageFrames_ = 0;
                stage_ = 3;
                return false;
            case 3: {
                tg::GameObject* body = self.Find("Stag1/Body");
                if (!body) return true;
                const tg::Vector3 to = body->transform()->position() - view->position();
                const tg::Vector3 f = view->forward();
                const float yawErr = Wrap(Yaw(to) - Yaw(f)), pitchErr = Pitch(to) - Pitch(f);
                const float perPixel = 0.1f * look->sensitivityX * look->sensitivityXMult;
                const float pendingYaw = look->rotationXtemp - look->rotationX;
                const float pendingPitch = look->rotationYtemp - look->rotationY;
                results["aimYawError"] = yawErr;
                results["aimPitchError"] = pitchErr;
                if (std::fabs(yawErr) < 0.2f && std::fabs(pitchErr) < 0.2f && std::fabs(pendingYaw) < 0.01f &&
                    std::fabs(pendingPitch) < 0.01f) {
                    results["aimed"] = 1;
                    results["stagHp0"] = self.Find("Stag1")->GetComponent<game::Status5>()->hp;
                    results["shotsBeforeFire"] = results["shots"];
                    LeftButton(true);
                    stageFrames_ = 0;
                    stage_ = 4;
                    return false;
                }
                // Budgets count frames, not seconds: aiming takes frames (the view is smoothed per frame), and
                // a loaded machine runs few frames a second of game time.
                if (++stageFrames_ > 600) return true;  // never got on target
                // Motion pushed now is read next frame and may reach the view only in the one after.
                if (wait_ > 0) {
                    --wait_;
                    return false;
                }
                const int px = static_cast<int>(std::lround((yawErr - pendingYaw) / perPixel));
                const int py = static_cast<int>(std::lround((pitchErr - pendingPitch) / perPixel));
                if (px != 0 || py != 0) {
                    MouseMotion(std::clamp(px, -60, 60), -std::clamp(py, -60, 60));
                    wait_ = 2;
                }
                return false;
            }
            case 4: {
                // The button stays down until the stag takes a bullet, or a shot was fired and every bullet
                // has ended without striking it (then the test reports the miss).
                tg::GameObject* stag = self.Find("Stag1");
                const int hp = stag ? stag->GetComponent<game::Status5>()->hp : 0;
                results["stagHp"] = hp;
                const bool missed = results["shots"] >= 1 && self.FindGameObjectsWithTag("Bullet").empty();
                if (hp < results["stagHp0"] || missed || ++stageFrames_ > 600) {
                    LeftButton(false);
                    return true;
                }
                return false;
            }
        }
        return true;
    }

private:
    int wait_ = 0;
    int stageFrames_ = 0;
};

// Clicks the left button twice and taps R, each press released before the next frame runs.
class ClicksAndReloadTap : public Script {
public:
    bool Step(tg::Behaviour& self) override {
        game::Gun* gun = GunInHand(self);
        CountShots(self);
        switch (stage_) {
            case 0:
                if (!Ready(self)) return false;
                results["clip0"] = gun->Clip;
                results["clipSize"] = gun->ClipSize;
                results["shots"] = 0;
                stage_ = 1;
                return false;
            case 1:
            case 3:
                // Clicks come only once the gun may fire again, so each one can make a shot.
                if (gun->gunState != game::kGunReady || Now(self) <= gun->timefire + gun->FireRate + 0.05f)
                    return false;
                LeftButton(true);
                LeftButton(false);
                since_ = Now(self);
                ++stage_;
                return false;
            case 2:
            case 4:
                if (Now(self) - since_ < 0.2f) return false;
                results[stage_ == 2 ? "shotsAfterClick1" : "shotsAfterClick2"] = results["shots"];
                ++stage_;
                return false;
            case 5:
                results["clipAfterClicks"] = gun->Clip;
                if (gun->gunState != game::kGunReady) return false;
                KeyR(true);
                KeyR(false);
                since_ = Now(self);
                stage_ = 6;
                return false;
            case 6:
                if (gun->gunState == game::kGunReloadWanted || gun->gunState == game::kGunReloading)
                    results["reloadStarted"] = 1;
                if (results["reloadStarted"] > 0 && gun->gunState == game::kGunReady) {
                    results["clipAfterReload"] = gun->Clip;
                    return true;
                }
                return Now(self) - since_ > 4.0f;
        }
        return true;
    }
};

// One finger drags right across the aim zone while another is held still on the fire button; then both
// are lifted.
class TouchAimAndFire : public Script {
public:
    static constexpr SDL_FingerID kAim = 101, kFire = 202;
    static constexpr float kAimX = 0.40f, kAimY = 0.40f, kStep = 0.01f, kFireX = 0.90f, kFireY = 0.87f;
    static constexpr int kDragFrames = 10;

    bool Step(tg::Behaviour& self) override {
        game::FPSController* look = Look(self);
        CountShots(self);
        switch (stage_) {
            case 0:
                if (!Ready(self)) return false;
                results["sensitivityX"] = look->sensitivityX * look->sensitivityXMult;
                results["touchSens"] = self.FindObjectOfType<game::FPSInputController>()->TouchSensMult;
                results["yaw0"] = look->rotationXtemp;
                results["shots"] = 0;
                Finger(SDL_FINGERDOWN, kAim, kAimX, kAimY);
                Finger(SDL_FINGERDOWN, kFire, kFireX, kFireY);
                stage_ = 1;
                return false;
            case 1: {
                ++frames_;
                Finger(SDL_FINGERMOTION, kAim, kAimX + kStep * frames_, kAimY, kStep, 0.0f);
                if (frames_ == kDragFrames) {
                    since_ = Now(self);
                    stage_ = 2;
                }
                return false;
            }
            case 2:
                // Both fingers rest; the fire finger is stationary from here on.
                results["touches"] = self.Input().touchCount();
                if (Now(self) - since_ < 0.2f) return false;
                results["turned"] = look->rotationXtemp - results["yaw0"];
                results["shotsAtRest"] = results["shots"];
                since_ = Now(self);
                stage_ = 3;
                return false;
            case 3:
                if (Now(self) - since_ < 1.5f) return false;
                results["shotsHeld"] = results["shots"] - results["shotsAtRest"];
                Finger(SDL_FINGERUP, kAim, kAimX + kStep * kDragFrames, kAimY);
                Finger(SDL_FINGERUP, kFire, kFireX, kFireY);
                since_ = Now(self);
                stage_ = 4;
                return false;
            case 4:
                if (Now(self) - since_ < 0.2f) return false;
                results["touchesAfterLift"] = self.Input().touchCount();
                results["shotsAtLift"] = results["shots"];
                since_ = Now(self);
                stage_ = 5;
                return false;
            case 5:
                if (Now(self) - since_ < 0.8f) return false;
                results["shotsAfterLift"] = results["shots"] - results["shotsAtLift"];
                return true;
        }
        return true;
    }
};

// --- the test side -----------------------------------------------------------------------------------------

class RangePlay : public tg::testing::ContentCopyTest {
protected:
    void SetUp() override {
        CopyContent("tallgrass-play-");
        if (IsSkipped()) return;
        // The range with one more object, the player of the script.
        ASSERT_TRUE(RangeWith(R"({"name": "Player1", "components": [{"type": "PlayScript"}]})",
                              "scenes/range_play.json"));
        OnlyScene("scenes/range_play.json");
    }

    // Plays `script` with gun `gunSelect` in a child process and returns what it recorded.
    Results Play(std::unique_ptr<Script> script, int gunSelect) {
        ChooseGun(gunSelect);
        const fs::path file = dir_ / "results.txt";
        const pid_t child = fork();
        if (child == 0) {
            gScript = script.get();
            gResultsFile = file.string();
            tg::AppOptions o;
            o.contentDir = (dir_ / "content").string();
            o.dataDir = (dir_ / "data").string();
            o.frames = 3000;  // a script that never finishes still ends
            _exit(tg::RunWindow(o));
        }
        Results r;
        EXPECT_GE(child, 0);
        if (child < 0) return r;
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "window run failed";
        std::ifstream in(file);
        std::string key;
        double value;
        while (in >> key >> value) r[key] = value;
        EXPECT_EQ(r["done"], 1) << "the script stopped at stage " << r["stage"];
        return r;
    }
};

TEST_F(RangePlay, TheLockedMouseTurnsTheViewAndTheHeldLeftButtonShootsTheStag) {
    Results r = Play(std::make_unique<MouseAimAndHold>(), 0);
    EXPECT_EQ(r["relativeMouse"], 1) << "the game locks the cursor";
    // Mouse X is 0.1 per pixel, times the rig's sensitivity in degrees.
    const double want = MouseAimAndHold::kTurnFrames * MouseAimAndHold::kTurnPixels * 0.1 * r["sensitivityX"];
    EXPECT_GT(want, 0);
    EXPECT_NEAR(r["turned"], want, 0.5);
    ASSERT_EQ(r["aimed"], 1) << "the mouse never brought the crosshair onto the stag; last error (yaw, pitch): "
                             << r["aimYawError"] << ", " << r["aimPitchError"];
    EXPECT_EQ(r["shotsBeforeFire"], 0);
    EXPECT_GE(r["shots"], 1);
    EXPECT_GE(r["bulletsSeen"], 1);
    EXPECT_LT(r["stagHp"], r["stagHp0"]) << "the stag was not hit";
}

TEST_F(RangePlay, ClicksAndAnRTapShorterThanAFrameStillShootAndReload) {
    // The carbine: every shot takes a round from the magazine at once.
    Results r = Play(std::make_unique<ClicksAndReloadTap>(), 1);
    EXPECT_EQ(r["shotsAfterClick1"], 1);
    EXPECT_EQ(r["shotsAfterClick2"], 2);
    EXPECT_EQ(r["clipAfterClicks"], r["clip0"] - 2);
    EXPECT_EQ(r["reloadStarted"], 1);
    EXPECT_EQ(r["clipAfterReload"], r["clipSize"]);
}

TEST_F(RangePlay, AFingerDraggedInTheAimZoneTurnsAndOneHeldOnTheFireButtonKeepsShooting) {
    Results r = Play(std::make_unique<TouchAimAndFire>(), 1);
    EXPECT_EQ(r["touches"], 2);
    // Drawable pixels dragged, times the controller's touch factor, times the rig's sensitivity.
    const double pixels = TouchAimAndFire::kDragFrames * TouchAimAndFire::kStep * 1280;
    EXPECT_GT(r["sensitivityX"] * r["touchSens"], 0);
    EXPECT_NEAR(r["turned"], pixels * r["touchSens"] * r["sensitivityX"], 0.5);
    EXPECT_GE(r["shotsAtRest"], 1) << "the finger going down fires";
    // The carbine may fire every 0.3 s; a finger held still for 1.5 s keeps firing.
    EXPECT_GE(r["shotsHeld"], 3);
    EXPECT_EQ(r["touchesAfterLift"], 0);
    EXPECT_EQ(r["shotsAfterLift"], 0);
}

}  // namespace
