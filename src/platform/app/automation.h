#pragma once
// The automation options of one run, shared by the headless and the windowed runner: the input script
// (`--input`), the recording (`--record`), the state dump (`--dump-state`, `--dump-every`) and the state
// hash (`--state-hash`). It knows the input layer, the engine and the state sections, nothing of the game.
//
//   Automation a;                       // before the engine: catches the log from the start
//   if (!a.Open(options, error)) ...    // bad script or unwritable file: exit 2 before the game starts
//   a.Attach(*engine, eventInput);      // before the first frame
//   ... engine->Step(dt); a.AfterFrame(*engine); ...
//   if (!a.Finish(*engine, frames)) ... // something could not be written: exit 1
#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/input_recorder.h"
#include "platform/app/log_tape.h"
#include "platform/app/options.h"
#include "platform/core/engine.h"
#include "platform/input/event_input.h"

namespace tg {

class Automation {
public:
    Automation();
    ~Automation();

    bool Open(const AppOptions& options, std::string& error);
    void Attach(Engine& engine, EventInput& input);
    // After every frame. False (with `error`) when a dump line could not be written.
    bool AfterFrame(Engine& engine, std::string& error);
    // After the last frame: final dump, hash line on stdout, end of the recording. False with `error` when
    // something could not be written.
    bool Finish(Engine& engine, int framesRun, std::string& error);

private:
    bool WriteDumpLine(Engine& engine, std::string& error);

    AppOptions options_;
    LogTape tape_;
    std::vector<TimedInputEvent> script_;
    InputRecorder recorder_;
    std::FILE* dumpLines_ = nullptr;  // --dump-every
};

}  // namespace tg
