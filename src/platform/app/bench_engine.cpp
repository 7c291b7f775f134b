/*
 * Fills in the options of a headless engine and moves them, with the memory store and the scripted
 * input they own, into MakeEngine.
 */
#include "platform/app/bench_engine.h"

#include "platform/app/engine_setup.h"
#include "platform/app/game_setup.h"
#include "platform/input/scripted_input.h"
#include "platform/store/store.h"

namespace tg {

std::unique_ptr<Engine> MakeBenchEngine(const std::string& contentDir) {
    EngineOptions o;
    o.info.headless = true;
    o.info.contentDir = ResolveContentDir(contentDir);
    o.store = OpenMemoryStore();
    o.input = std::make_unique<ScriptedInput>();
    return MakeEngine(std::move(o));
}

}  // namespace tg
