#pragma once
// The scene checker behind `tallgrass --check-scenes`: loads every scene of every list in a content folder
// headless, runs each a little, and collects every problem: faults in scene and template files (with the
// file and JSON path), and failures components hit while running (an entry point that threw, a load of a
// scene outside the list, a delayed call to a method that is not there, an Instantiate that went wrong), and
// shipped navmeshes that are missing or stale (when the content has a navmesh folder).
#include <memory>
#include <string>
#include <vector>

#include "platform/app/options.h"
#include "platform/core/engine.h"

namespace tg {

struct SceneCheckReport {
    int scenes = 0;                     // list entries checked
    std::vector<std::string> problems;  // one line each: "file: /json/path: message" or "file: message"
};

// A fresh headless engine on `contentDir` with an in-memory store and no input, as the checker runs scenes in.
std::unique_ptr<Engine> MakeCheckEngine(const std::string& contentDir);

// Each scene runs in a fresh headless engine with an in-memory store for `frames` frames of 1/60 s.
// Silences the log's stderr while it runs. Main thread, no engine may be running its frame.
SceneCheckReport CheckScenes(const std::string& contentDir, int frames = 120);

// The runner: prints each problem on its own line and a summary; exit code 1 on any problem, else 0.
int RunCheckScenes(const AppOptions& options);

}  // namespace tg
