// Fuzz target for the whole engine: any input is loaded as a scene into an engine made as the game makes
// one (every system, headless, the real game components and the shipped templates), then run for a few
// frames at 1/60 and at 1/4 s, so terrain, physics, navigation, animation and the components see it.
// Nothing may crash, hang or leak. Built and run by `make fuzz-engine` (clang, -fsanitize=fuzzer,address);
// its seed corpus is every scene and template of content/.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/app/engine_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (tg::SetLogQuiet(true), true);
    (void)quiet;
    tg::EngineOptions o;
    o.info.headless = true;
    o.info.contentDir = FUZZ_CONTENT_DIR;
    o.store = tg::OpenMemoryStore();
    o.input = std::make_unique<tg::ScriptedInput>();
    std::unique_ptr<tg::Engine> engine = tg::MakeEngine(std::move(o));
    tg::LoadSceneText(*engine, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    for (int i = 0; i < 4; ++i) engine->Step(1.0f / 60.0f);
    engine->Step(0.25f);
    return 0;
}
