/*
 * Carries a run's automation options from start to exit. Open reads the script and opens the
 * output files, Attach connects recorder and script to the input, AfterFrame appends a dump line
 * at the chosen interval, and Finish writes the recording's footer, the last dump and the hash.
 * The open dump stream, dumpLines_, is what tells AfterFrame and Finish which dump mode is
 * running.
 */
#include "platform/app/automation.h"

#include <cerrno>
#include <cstring>

#include "platform/app/state_dump.h"
#include "platform/app/state_hash.h"
#include "platform/input/input_script.h"

namespace tg {
namespace {

// Reads errno, so call it straight after the call that failed, before another library call can
// change it.
std::string Reason() { return std::strerror(errno); }

// `list`: the list the run played (the command line's, or the one the store chose).
std::string ReplayCommand(const AppOptions& o, const std::string& list, int frames, const std::string& script) {
    char dt[32];
    // Nine significant digits bring a float back exactly: 1/60 prints as 0.0166666675, and the
    // replay steps by the same dt.
    std::snprintf(dt, sizeof dt, "%.9g", static_cast<double>(o.dt));
    std::string cmd = "tallgrass --headless";
    if (!list.empty()) cmd += " --list " + list;
    if (o.scene >= 0) cmd += " --scene " + std::to_string(o.scene);
    cmd += " --seed " + std::to_string(o.seed) + " --dt " + dt + " --windowed " + std::to_string(o.width) + "x" +
           std::to_string(o.height) + " --frames " + std::to_string(frames) + " --input " + script;
    if (!o.contentDir.empty()) cmd += " --content " + o.contentDir;
    if (o.bot) cmd += " --bot";
    return cmd;
}

bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "--dump-state " + path + ": " + Reason();
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose can change errno, so the value left by fwrite is saved first. The file is closed even
    // after a short write, and a failing close counts as a failure because buffered text may only
    // reach the disk then.
    int saved = errno;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        errno = saved ? saved : errno;
        error = "--dump-state " + path + ": " + Reason();
    }
    return ok;
}

}  // namespace

Automation::Automation() = default;

Automation::~Automation() {
    // Closes the stream of a run that never got to Finish, which otherwise closes it and sets the
    // pointer to null.
    if (dumpLines_) std::fclose(dumpLines_);
}

bool Automation::Open(const AppOptions& options, std::string& error) {
    options_ = options;
    if (!options.inputScript.empty() && !ReadInputScript(options.inputScript, script_, error)) return false;
    if (!options.recordFile.empty()) {
        std::string header = "# tallgrass input recording (format: docs/automation.md)\n";
        if (!options.headless && !options.dtGiven)
            header += "# recorded without --dt: frame times followed the clock, so a replay may drift\n";
        if (!recorder_.Open(options.recordFile, header, error)) return false;
    }
    if (!options.dumpState.empty()) {
        // Opened now, so a path that cannot be written stops the run before it starts.
        std::FILE* f = std::fopen(options.dumpState.c_str(), "w");
        if (!f) {
            error = "--dump-state " + options.dumpState + ": " + Reason();
            return false;
        }
        // With an interval the stream stays open for the whole run. Without one this open only
        // tests and empties the file, and Finish opens it again to write the single dump.
        if (options.dumpEvery > 0) dumpLines_ = f;
        else std::fclose(f);
    }
    return true;
}

void Automation::Attach(Engine& /*engine*/, EventInput& input) {
    if (recorder_.open()) recorder_.Attach(input);
    if (!script_.empty()) input.QueueScript(std::move(script_));
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    script_.clear();
}

bool Automation::WriteDumpLine(Engine& engine, std::string& error) {
    std::string line = StateToJson(DumpState(engine), /*pretty=*/false) + "\n";
    // Flushed line by line, so the lines already written outlast a crash of the process.
    if (std::fputs(line.c_str(), dumpLines_) < 0 || std::fflush(dumpLines_) != 0) {
        error = "--dump-state " + options_.dumpState + ": " + Reason();
        return false;
    }
    return true;
}

bool Automation::AfterFrame(Engine& engine, std::string& error) {
    // dumpLines_ is set only when dumpEvery is above 0, so the null test also keeps the modulo
    // from dividing by zero.
    if (!dumpLines_ || engine.time().frameCount % options_.dumpEvery != 0) return true;
    return WriteDumpLine(engine, error);
}

// Carries on after a failure, so a recording that cannot be closed does not cost the run its dump
// or hash. The calls stand to the left of `&& ok` for that reason: on the right they would be
// skipped once ok is false.
bool Automation::Finish(Engine& engine, int framesRun, std::string& error) {
    bool ok = true;
    if (recorder_.open()) {
        std::string footer = "# " + std::to_string(framesRun) + (framesRun == 1 ? " frame" : " frames") +
                             "; replay: " +
                             ReplayCommand(options_, engine.info().sceneList, framesRun, options_.recordFile) +
                             "\n# replay with the stored keys this run started with (a fresh --data-dir for both)\n";
        ok = recorder_.Close(footer, error) && ok;
    }
    if (!options_.dumpState.empty()) {
        // Kept apart from `error`, so that a message from the recording is not overwritten; the
        // first failure is the one reported.
        std::string e;
        // With dumpEvery 10 and a run ending at frame 25, the lines are those of frames 10 and 20
        // plus one for 25. A run ending at 20 adds none.
        if (dumpLines_) {
            // The state at exit, unless the last frame's line already holds it.
            if (options_.dumpEvery <= 0 || engine.time().frameCount % options_.dumpEvery != 0 || framesRun == 0)
                ok = WriteDumpLine(engine, e) && ok;
            if (std::fclose(dumpLines_) != 0 && e.empty()) e = "--dump-state " + options_.dumpState + ": " + Reason();
            dumpLines_ = nullptr;
        } else {
            ok = WriteWhole(options_.dumpState, StateToJson(DumpState(engine), /*pretty=*/true) + "\n", e) && ok;
        }
        if (!e.empty()) {
            ok = false;
            if (error.empty()) error = e;
        }
    }
    if (options_.stateHash) {
        std::printf("%s\n", StateHashLine(engine).c_str());
        std::fflush(stdout);
    }
    return ok;
}

}  // namespace tg
