#pragma once
// Command-line options of the tallgrass executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tg {

struct AppOptions {
    std::string list;               // scene list: campaign | hunts; empty: the one chosen last, else campaign
    int scene = -1;                 // -1: the list's first scene
    std::string contentDir;         // empty: the content folder that ships with the build
    std::string dataDir;            // empty: $XDG_DATA_HOME/tallgrass
    uint64_t seed = 1;
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool headless = false;
    int frames = -1;                // -1: run until quit (window) / 600 (headless)
    float dt = 1.0f / 60.0f;        // headless real frame time
    bool dtGiven = false;           // --dt was given: the window steps by it too, not by the clock
    bool checkScenes = false;
    bool buildNavMeshes = false;    // --build-navmeshes: bring <content>/navmesh up to date and exit
    std::string screenshot;         // save the frame after --frames N to this file
    bool bot = false;
    bool bench = false;
    std::string benchSuite;         // --bench NAME: run that measuring suite instead of a game (e.g. animals)
    int fpsCap = -1;                // --fps-cap: 30, 60 or 0 (none); -1: the stored choice, else the display's
    float renderScale = 0.0f;       // --render-scale, clamped to 0.5..1; 0: the stored choice, else 1
    bool noAds = false;             // no adverts this run (as the stored switch "NoAds" = "True")
    std::string inputScript;        // --input: play this input script
    std::string recordFile;         // --record: write the session's input here
    std::string dumpState;          // --dump-state: write the state dump here at exit
    int dumpEvery = 0;              // --dump-every: also every N frames (JSON lines)
    bool stateHash = false;         // --state-hash: print state_hash=<hex> at exit
    bool printLists = false;        // --list without a value: print the scene lists and exit
    bool help = false;
};

// Parses argv. On a bad option returns nullopt and sets `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace tg
