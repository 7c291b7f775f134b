// The practice range's living animals end to end: the game binary run headless on the range (found in the
// campaign list by file), driven by input scripts (or the bot), read back through the state dump's "animals"
// section every few frames. Some runs use a copy of the content with one thing changed, named where made.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "binary_runner.h"

namespace tg::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

float Flat(const json& a, const json& b) {
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[2].get<float>() - b[2].get<float>());
}
float Dist(const json& a, const json& b) {
    return std::hypot(Flat(a, b), a[1].get<float>() - b[1].get<float>());
}

// What a run's dumps hold that these tests read, one entry per dump.
struct Frame {
    int frame;
    float time, timeScale;
    json hunter;   // the hunter's position
    json animals;  // the dump's "animals" section
    float health;  // GamePlay.playerHealth
};

// The herd's stags of a dump, in the dump's order (the same animals in every dump while none dies).
std::vector<json> Herd(const Frame& f) {
    std::vector<json> herd;
    for (const json& w : f.animals["walkers"])
        if (w["huntable"].get<bool>() && w["path"] == "/Stag") herd.push_back(w);
    return herd;
}

class RangeRun {
public:
    RangeRun() { content_ = TALLGRASS_CONTENT_DIR; }

    // From here on the run uses a copy of the content, with `from` replaced by `to` in `file` (once).
    void Change(const std::string& file, const std::string& from, const std::string& to) {
        if (content_ == TALLGRASS_CONTENT_DIR) {
            fs::copy(TALLGRASS_CONTENT_DIR, dir_.Path("content"), fs::copy_options::recursive);
            content_ = dir_.Path("content");
        }
        const fs::path p = fs::path(content_) / file;
        std::stringstream ss;
        ss << std::ifstream(p).rdbuf();
        std::string text = ss.str();
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " holds no '" << from << "'";
        text.replace(at, from.size(), to);
        std::ofstream(p) << text;
    }

    // Runs the range for `frames` frames of `dt` with the script (may be empty), dumping every `every` frames.
    std::vector<Frame> Run(int frames, int every, float dt, const std::string& script, const std::string& more = "") {
        const int scene = CampaignIndexOf("scenes/range.json");
        EXPECT_GE(scene, 0);
        const std::string input = script.empty() ? "" : " --input '" + dir_.Write("in.txt", script) + "'";
        const RunResult r = RunGame("--headless --scene " + std::to_string(scene) + " --content '" + content_ +
                                    "' --data-dir '" + dir_.Path("data") + "' --frames " + std::to_string(frames) +
                                    " --dt " + std::to_string(dt) + input + " --dump-state '" + dir_.Path("d.jsonl") +
                                    "' --dump-every " + std::to_string(every) + " " + more);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        std::vector<Frame> out;
        std::ifstream in(dir_.Path("d.jsonl"));
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            const json d = json::parse(line);
            Frame f{d["frame"].get<int>(), d["time"].get<float>(), d["timeScale"].get<float>(), json(), d["animals"],
                    d["shared"]["GamePlay"]["playerHealth"].get<float>()};
            for (const json& t : d["tagged"])
                if (t["tag"] == "Player") f.hunter = t["position"];
            out.push_back(std::move(f));
        }
        return out;
    }

private:
    TempDir dir_;
    std::string content_;
};

// The herd before and after the first shot (at `shotAt` s of game time), at one frame time.
struct HerdStory {
    std::vector<int> pointsReached;           // per stag: patrol points reached before the shot
    std::vector<json> firstPoint;             // the first point each reached
    std::vector<float> firstArrival;          // and when
    float alarmAfterShot = -1.0f;             // game time from the shot to the alarm
    std::vector<float> safeAfterAlarm;        // game time from the alarm to within 2 m of the safety point
    int paceChecks = 0;                       // dump pairs in which a stag walked one leg throughout
};

HerdStory RunHerd(float dt, int every, float shotAt) {
    HerdStory story;
    RangeRun range;
    const int shotFrame = static_cast<int>(std::lround(shotAt / dt));
    const std::vector<Frame> run = range.Run(shotFrame + static_cast<int>(40.0f / dt), every, dt,
                                             "@" + std::to_string(shotFrame) + " mouse button left press\n");
    if (run.size() < 3) {
        ADD_FAILURE() << "no dumps";
        return story;
    }
    const size_t stags = Herd(run[0]).size();
    EXPECT_EQ(stags, 2u);
    story.pointsReached.assign(stags, 0);
    story.firstPoint.assign(stags, json());
    story.firstArrival.assign(stags, -1.0f);
    story.safeAfterAlarm.assign(stags, -1.0f);
    float alarm = -1.0f;
    std::vector<float> fromHunterAtAlarm(stags, 0.0f);
    for (size_t k = 1; k < run.size(); ++k) {
        const Frame &was = run[k - 1], &now = run[k];
        const std::vector<json> a = Herd(was), b = Herd(now);
        if (b.size() != stags) {
            ADD_FAILURE() << "the herd changed at frame " << now.frame;
            return story;
        }
        if (now.frame < shotFrame) {
            EXPECT_FALSE(now.animals["alarmed"].get<bool>()) << now.frame;
            for (const json& r : now.animals["runners"]) EXPECT_FALSE(r["enabled"].get<bool>()) << now.frame;
        }
        for (size_t i = 0; i < stags; ++i) {
            const json &w0 = a[i], &w1 = b[i];
            if (now.frame >= shotFrame) break;
            const bool sameLeg = w0["moving"].get<bool>() && w1["moving"].get<bool>() &&
                                 w0["destination"] == w1["destination"];
            // Walking a leg the whole time between two dumps: exactly at its pace over the ground.
            story.paceChecks += sameLeg ? 1 : 0;
            if (sameLeg) {
                EXPECT_NEAR(Flat(w0["position"], w1["position"]) * 1.0f,
                            w1["patrolWalkSpeed"].get<float>() * (now.time - was.time), 2e-3f)
                    << "stag " << i << " frame " << now.frame;
            }
            if (w0["moving"].get<bool>() && !w1["moving"].get<bool>()) {
                EXPECT_LT(Flat(w1["position"], w0["destination"]), 0.1f) << "stag " << i << " stopped off its point";
                if (story.pointsReached[i]++ == 0) {
                    story.firstPoint[i] = w0["destination"];
                    story.firstArrival[i] = now.time;
                }
            }
        }
        if (alarm < 0.0f && now.animals["alarmed"].get<bool>()) {
            alarm = now.time;
            story.alarmAfterShot = alarm - shotFrame * dt;
            for (size_t i = 0; i < stags; ++i) fromHunterAtAlarm[i] = Flat(b[i]["position"], now.hunter);
        }
        if (alarm < 0.0f || now.time <= alarm + 2.0f * dt * every) continue;
        // After the alarm: the walkers are off, the runners on, heading for safety, away from the hunter.
        std::vector<json> running;
        for (const json& r : now.animals["runners"])
            if (r["kind"] == "toSafety") running.push_back(r);
        if (running.size() != stags) {
            ADD_FAILURE() << running.size() << " runners for " << stags << " stags";
            return story;
        }
        for (size_t i = 0; i < stags; ++i) {
            EXPECT_FALSE(b[i]["enabled"].get<bool>());
            EXPECT_TRUE(running[i]["enabled"].get<bool>() && running[i]["agentEnabled"].get<bool>());
            if (story.safeAfterAlarm[i] < 0.0f && Flat(running[i]["position"], running[i]["heading"]) < 2.0f)
                story.safeAfterAlarm[i] = now.time - alarm;
            if (now.time > alarm + 3.0f && story.safeAfterAlarm[i] < 0.0f) {
                EXPECT_GT(Flat(running[i]["position"], now.hunter), fromHunterAtAlarm[i] + 5.0f) << "stag " << i;
            }
        }
    }
    return story;
}

TEST(RangeWildlifeBinary, TheHerdPatrolsAtItsPaceBoltsASecondAfterTheShotAndKeepsItsPointsAtFifteenFrames) {
    // Dumps 1/15 s apart at both frame times. Shot at 30 s the stags have covered their patrol; shot at 4 s
    // they bolt from the first leg, before any random pause could set the two frame times apart.
    const HerdStory sixty = RunHerd(1.0f / 60, 4, 30.0f), fifteen = RunHerd(1.0f / 15, 1, 30.0f);
    const HerdStory sixtyEarly = RunHerd(1.0f / 60, 4, 4.0f), fifteenEarly = RunHerd(1.0f / 15, 1, 4.0f);
    for (const HerdStory* s : {&sixty, &fifteen, &sixtyEarly, &fifteenEarly}) {
        EXPECT_NEAR(s->alarmAfterShot, 1.0f, 1.0f / 15 + 1e-3f);
        for (size_t i = 0; i < s->safeAfterAlarm.size(); ++i)
            EXPECT_GT(s->safeAfterAlarm[i], 0.0f) << "stag " << i << " never reached safety";
    }
    for (const HerdStory* s : {&sixty, &fifteen}) {
        EXPECT_GT(s->paceChecks, 100);
        for (size_t i = 0; i < s->pointsReached.size(); ++i)
            EXPECT_GE(s->pointsReached[i], 2) << "stag " << i << " did not cover its patrol";
    }
    ASSERT_EQ(sixty.firstPoint.size(), fifteen.firstPoint.size());
    ASSERT_EQ(sixtyEarly.safeAfterAlarm.size(), fifteenEarly.safeAfterAlarm.size());
    for (size_t i = 0; i < sixty.firstPoint.size(); ++i) {
        EXPECT_EQ(sixty.firstPoint[i], fifteen.firstPoint[i]) << "stag " << i;
        EXPECT_NEAR(sixty.firstArrival[i], fifteen.firstArrival[i], 0.15f) << "stag " << i;
        EXPECT_NEAR(sixtyEarly.safeAfterAlarm[i], fifteenEarly.safeAfterAlarm[i],
                    0.1f * sixtyEarly.safeAfterAlarm[i] + 0.2f)
            << "stag " << i;
    }
}

// The range with the levels' hunter (the play controller: Escape pauses, R resumes, strikes hurt).
void WithPlayController(RangeRun& range) {
    range.Change("scenes/range.json", R"("template": "@templates/player_rig", "name": "Player")",
                 R"("template": "@templates/hunter", "name": "Player")");
}

std::vector<json> Movers(const Frame& f) {
    std::vector<json> p;
    for (const json& w : Herd(f)) p.push_back(w["position"]);
    for (const json& r : f.animals["runners"]) p.push_back(r["position"]);
    return p;
}

TEST(RangeWildlifeBinary, APausedGameFreezesWalkersAndRunnersWhereTheyStand) {
    RangeRun range;
    WithPlayController(range);
    // Paused on the walk, resumed, the shot, the runners off, paused again.
    const std::vector<Frame> run = range.Run(1500, 5, 1.0f / 60,
                                             "@300 key press Escape\n@600 key press R\n@700 mouse button left press\n"
                                             "@1000 key press Escape\n");
    struct Span {
        int from, to;
        const char* what;
    };
    for (const Span s : {Span{305, 600, "walkers"}, Span{1005, 1500, "runners"}}) {
        const Frame* held = nullptr;
        for (const Frame& f : run) {
            if (f.frame < s.from || f.frame >= s.to) continue;
            EXPECT_EQ(f.timeScale, 0.0f) << s.what << " frame " << f.frame;
            if (!held) {
                held = &f;
                continue;
            }
            const std::vector<json> a = Movers(*held), b = Movers(f);
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i) EXPECT_LT(Dist(a[i], b[i]), 1e-4f) << s.what << " " << f.frame;
        }
        ASSERT_NE(held, nullptr) << s.what;
    }
    // Between the pauses they did move: walking before the shot, running after it.
    auto at = [&](int frame) -> const Frame& {
        for (const Frame& f : run)
            if (f.frame >= frame) return f;
        return run.back();
    };
    EXPECT_GT(Dist(Herd(at(620))[0]["position"], Herd(at(690))[0]["position"]) +
                  Dist(Herd(at(620))[1]["position"], Herd(at(690))[1]["position"]),
              0.5f);
    EXPECT_TRUE(at(1000).animals["alarmed"].get<bool>());
    EXPECT_GT(Dist(at(800).animals["runners"][0]["position"], at(995).animals["runners"][0]["position"]), 2.0f);
}

const json& Boar(const Frame& f) { return f.animals["chargers"][0]; }

TEST(RangeWildlifeBinary, TheChargingBoarHaltsAtItsDistanceAndStrikesAtMostOncePerRepeatTime) {
    {
        RangeRun range;
        const std::vector<Frame> run = range.Run(60 * 25, 3, 1.0f / 60, "");
        ASSERT_FALSE(run.empty());
        for (const Frame& f : run)
            EXPECT_GE(Boar(f)["distanceToTarget"].get<float>(), Boar(f)["dontComeCloserRange"].get<float>() - 1e-3f)
                << f.frame;
        const json& last = Boar(run.back());
        EXPECT_TRUE(last["chasing"].get<bool>());
        EXPECT_NEAR(last["distanceToTarget"].get<float>(), last["dontComeCloserRange"].get<float>(), 0.2f);
        EXPECT_EQ(last["strikes"].get<int>(), 0);  // 4 m is beyond its 3 m reach
    }
    // A boar that comes to 2 m is within its reach: it strikes, and each strike reaches the play controller.
    RangeRun range;
    WithPlayController(range);
    range.Change("templates/boar_charger.json", R"("walkAnim": "run")", R"("walkAnim": "run", "dontComeCloserRange": 2)");
    const std::vector<Frame> run = range.Run(60 * 32, 1, 1.0f / 60, "");
    ASSERT_FALSE(run.empty());
    std::vector<float> strikes;
    for (size_t k = 1; k < run.size(); ++k) {
        const int was = Boar(run[k - 1])["strikes"].get<int>(), now = Boar(run[k])["strikes"].get<int>();
        ASSERT_LE(now - was, 1) << run[k].frame;
        if (now == was) continue;
        strikes.push_back(run[k].time);
        EXPECT_GE(run[k].time, Boar(run[k - 1])["nextStrikeAfter"].get<float>()) << run[k].frame;
        EXPECT_NEAR(run[k - 1].health - run[k].health, 5.0f, 1e-3f) << "the strike's damage, frame " << run[k].frame;
    }
    ASSERT_GE(strikes.size(), 3u);
    for (size_t i = 1; i < strikes.size(); ++i)
        EXPECT_GE(strikes[i] - strikes[i - 1], Boar(run.back())["attackRepeatTime"].get<float>() - 1e-4f);
}

TEST(RangeWildlifeBinary, AKilledSlotAnimalIsReplacedOnceAtItsOriginTheFrameAfter) {
    // The slot keeper's wolf stands 12 m in front of the hunter and falls to one hit, so the bot takes it first.
    RangeRun range;
    range.Change("templates/range_wildlife.json", R"("name": "Enemy_Origin_pt3", "position": [44, 2.33, 14])",
                 R"("name": "Enemy_Origin_pt3", "position": [22.3, 6.2, -38.2])");
    range.Change("templates/wolf_shuttle.json", R"("template": "@templates/wolf",)",
                 R"("template": "@templates/wolf", "overrides": {"components": {"Status5": {"hp": 1}}},)");
    const std::vector<Frame> run = range.Run(900, 1, 1.0f / 60, "", "--bot");
    ASSERT_FALSE(run.empty());
    bool replaced = false;
    for (size_t k = 1; k + 1 < run.size() && !replaced; ++k) {
        const json &before = run[k - 1].animals["slotKeepers"][0], &gone = run[k].animals["slotKeepers"][0],
                   &back = run[k + 1].animals["slotKeepers"][0];
        if (!gone["slots"][2]["animal"].get<std::string>().empty()) continue;
        replaced = true;
        ASSERT_FALSE(before["slots"][2]["animal"].get<std::string>().empty());
        EXPECT_EQ(gone["made"], before["made"]);
        EXPECT_EQ(back["made"].get<int>(), before["made"].get<int>() + 1);
        ASSERT_FALSE(back["slots"][2]["animal"].get<std::string>().empty()) << "not back the frame after";
        EXPECT_LT(Dist(back["slots"][2]["animalPosition"], back["slots"][2]["originPosition"]), 1e-3f);
        for (int s : {0, 1}) {  // the other slots keep their animals
            EXPECT_FALSE(back["slots"][s]["animal"].get<std::string>().empty());
            EXPECT_LT(Dist(back["slots"][s]["animalPosition"], gone["slots"][s]["animalPosition"]), 0.5f);
        }
        if (k + 10 < run.size()) {
            EXPECT_EQ(run[k + 10].animals["slotKeepers"][0]["made"].get<int>(), back["made"].get<int>())
                << "made again without a kill";
        }
    }
    EXPECT_TRUE(replaced) << "the bot never killed the slot's wolf";
}

TEST(RangeWildlifeBinary, EveryMovingAnimalPlaysTheClipOfItsPaceAndTheMeadowStaysStocked) {
    RangeRun range;
    const std::vector<Frame> run = range.Run(60 * 40, 5, 1.0f / 60, "@1200 mouse button left press\n");
    ASSERT_FALSE(run.empty());
    std::map<std::string, int> moving, standing;  // dumps per blender path
    int meadowMost = 0;
    for (const Frame& f : run) {
        for (const json& b : f.animals["blenders"]) {
            const float speed = b["speed"].get<float>();
            const std::string clip = b["clip"].get<std::string>(), path = b["path"].get<std::string>();
            if (speed == 0.0f) {
                EXPECT_EQ(clip, "") << path << " stands still with its legs going, frame " << f.frame;
                standing[path] += 1;
            } else if (speed >= 1.2f && f.time > 2.0f) {
                // Between two clips' paces the nearer one plays: never a walk for a run or a run for a walk.
                const float ratio = speed / b["clipSpeed"].get<float>();
                EXPECT_TRUE(ratio > 0.6f && ratio < 1.7f)
                    << path << " at " << speed << " m/s plays '" << clip << "', frame " << f.frame;
                moving[path] += 1;
            }
        }
        int meadow = 0;
        for (const json& w : f.animals["walkers"]) meadow += w["path"] == "/Boar" ? 1 : 0;
        EXPECT_LE(meadow, 2) << f.frame;
        meadowMost = std::max(meadowMost, meadow);
    }
    EXPECT_EQ(meadowMost, 2) << "the meadow's spawner stocked it";
    // All the kinds that move were seen moving: fox (roams), charging boar, herd, wolf, meadow boars.
    for (const char* p : {"/Fox2", "/Boar2", "/Stag", "/Wolf", "/Boar"}) EXPECT_GT(moving[p], 10) << p;
    for (const char* p : {"/Boar2", "/Stag"}) EXPECT_GT(standing[p], 10) << p;
}

}  // namespace
}  // namespace tg::testing
