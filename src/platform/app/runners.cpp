/*
 * Keeps a table from name to runner function and picks from it the one the options call for. Other
 * files fill the table through RegisterRunner while statics are initialised, before RunSelected
 * looks anything up. A name that was not registered is an ordinary case, answered with a log line
 * and an exit code or, for the window, by running headless.
 */
#include "platform/app/runners.h"

#include <set>
#include <string>
#include <unordered_map>

#include "platform/app/headless_runner.h"
#include "platform/app/print_scene_lists.h"
#include "platform/core/log.h"

namespace tg {
namespace {
// A static inside the function is built on first use, so registration works whatever order the
// files' statics run in.
std::unordered_map<std::string, RunnerFn>& Runners() {
    static std::unordered_map<std::string, RunnerFn> r;
    return r;
}
RunnerFn Lookup(const char* name) {
    auto it = Runners().find(name);
    return it == Runners().end() ? nullptr : it->second;
}
// " a b": the registered suites' names, sorted.
std::string BenchSuites() {
    std::set<std::string> names;
    // The prefix "bench " is 6 characters long: "bench animals" is reported as "animals".
    for (const auto& [name, fn] : Runners())
        if (name.rfind("bench ", 0) == 0) names.insert(name.substr(6));
    std::string out;
    for (const auto& n : names) out += " " + n;
    return out.empty() ? " none" : out;
}
}  // namespace

bool RegisterRunner(const char* name, RunnerFn fn) {
    Runners()[name] = fn;
    return true;
}

// The order of the tests is the precedence when several options are given: a bench suite wins over
// --check-scenes, for instance. --bench without a suite name does not choose a runner here.
int RunSelected(const AppOptions& options) {
    if (options.printLists) return PrintSceneLists(options);
    if (!options.benchSuite.empty()) {
        if (RunnerFn f = Lookup(("bench " + options.benchSuite).c_str())) return f(options);
        Log("tallgrass: --bench " + options.benchSuite + ": no such suite (this build has:" + BenchSuites() + ")");
        return 2;
    }
    if (options.checkScenes) {
        if (RunnerFn f = Lookup("check-scenes")) return f(options);
        Log("this build cannot check scenes");
        return 1;
    }
    if (options.buildNavMeshes) {
        if (RunnerFn f = Lookup("build-navmeshes")) return f(options);
        Log("this build cannot build navmeshes");
        return 1;
    }
    if (options.headless) {
        if (!options.screenshot.empty()) {
            Log("--screenshot needs a GL context: run it without --headless (under Xvfb if there is no display)");
            return 2;
        }
        return RunHeadless(options);
    }
    if (RunnerFn f = Lookup("window")) return f(options);
    Log("this build has no window; running headless");
    return RunHeadless(options);
}

}  // namespace tg
