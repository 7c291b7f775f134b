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
    bool checkScenes = false;
    std::string screenshot;         // save the frame after --frames N to this file
    bool bot = false;
    bool bench = false;
    bool noAds = false;             // no adverts this run (as the stored switch "NoAds" = "True")
    bool help = false;
};

// Parses argv. On a bad option returns nullopt and sets `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace tg
