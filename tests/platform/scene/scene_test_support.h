#pragma once
// Test-only components, an asset type, and a temporary content folder for the scene module's tests.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/scene_problem.h"

namespace tg::scenetest {

struct Token {
    std::string name;
};
extern int g_tokenLoads;  // how often the token loader ran (cache tests)

enum class Mode { Idle, Walk, Run };

struct Waypoint {
    Vector3 at;
    float wait = 0.0f;
    void fields(Fields& f) {
        f("at", at);
        f("wait", wait);
    }
};

struct Probe;

// One field of every kind the reflection supports.
struct AllKinds : Behaviour {
    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    std::string label = "none";
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion rot;
    Color tint = Color::white();
    Rect area;
    Mode mode = Mode::Idle;
    Ref<GameObject> target;
    Ref<Probe> probe;
    Ref<Transform> anchor;
    TemplateRef spawn;
    Asset<Token> token;
    Waypoint home;
    std::vector<Waypoint> path;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> targets;
    void fields(Fields& f) override;
};

// Records what it saw when created, to show fields are set before Awake.
struct Probe : Behaviour {
    Ref<GameObject> target;
    float speed = 0.0f;
    bool awoken = false;
    bool targetSetInAwake = false;
    float speedInAwake = -1.0f;
    void Awake() override {
        awoken = true;
        targetSetInAwake = static_cast<bool>(target);
        speedInAwake = speed;
    }
    void fields(Fields& f) override {
        f("target", target);
        f("speed", speed);
    }
};

// A folder of content files that is removed with the fixture.
class TempContent {
public:
    TempContent();
    ~TempContent();
    void Write(const std::string& rel, const std::string& text) const;
    const std::filesystem::path& dir() const { return dir_; }
    std::string str() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

// An engine whose content folder is `content`.
EngineOptions OptionsFor(const TempContent& content);

// The first problem whose path is `path`, or nullptr.
const SceneProblem* FindProblem(const std::vector<SceneProblem>& problems, const std::string& path);
std::string AllText(const std::vector<SceneProblem>& problems);

}  // namespace tg::scenetest
