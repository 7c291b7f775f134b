#pragma once
// Running the game binary from a test, as a script, a bug report or CI would: the run's exit code and
// output, a folder of its own for the run's files, and scene indices looked up by file.
#include "test_paths.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/scene_list.h"

namespace tg::testing {

struct RunResult {
    int exitCode;
    std::string out;  // stdout and stderr
};

// Runs `tallgrass ARGS` through the shell; `before` goes in front of it (`env -u DISPLAY `, `timeout 60 `).
inline RunResult RunGame(const std::string& args, const std::string& before = "") {
    std::string cmd = before + std::string(TALLGRASS_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, "cannot start " + cmd};
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The value of the one `state_hash=` line of a run's output, or "" when there is not exactly one.
inline std::string HashOf(const RunResult& r) {
    std::string hash;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("state_hash=", 0) != 0) continue;
        if (!hash.empty()) return "";
        hash = line.substr(11);
    }
    return hash;
}

// The last line of a run's output, without its newline.
inline std::string LastLine(const std::string& out) {
    std::string s = out;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    auto at = s.rfind('\n');
    return at == std::string::npos ? s : s.substr(at + 1);
}

// A folder of its own for the files of one test, removed at the end.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("tg_run_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name) << text;
        return Path(name);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

// The index of `file` in the shipped campaign list, -1 when it is not there.
inline int CampaignIndexOf(const std::string& file) {
    std::vector<SceneProblem> problems;
    auto list = ReadSceneList(TALLGRASS_CONTENT_DIR, "campaign", problems);
    if (!list) return -1;
    for (size_t i = 0; i < list->scenes.size(); ++i)
        if (list->scenes[i] == file) return static_cast<int>(i);
    return -1;
}

}  // namespace tg::testing
