// Fuzz target for the scene and template loader: any input is loaded as a scene (with templates from
// fuzz/content), the result is written back, copied with Instantiate and run for two frames. Nothing may
// crash or leak. Built and run by `make fuzz` (clang, -fsanitize=fuzzer,address).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/assets.h"
#include "platform/scene/fields.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/json_field_writer.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_loader.h"

namespace fuzz {

struct Blob {
    std::string text;
};

enum class Kind { A, B, C };

struct Part {
    tg::Vector3 at;
    float weight = 0;
    std::vector<tg::Ref<tg::GameObject>> links;
    void fields(tg::Fields& f) {
        f("at", at);
        f("weight", weight);
        f("links", links);
    }
};

// One field of every kind, and an Update that reaches through its references.
struct Everything : tg::Behaviour {
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    tg::Vector2 v2;
    tg::Vector3 v3;
    tg::Vector4 v4;
    tg::Quaternion q;
    tg::Color c;
    tg::Rect r;
    Kind k = Kind::A;
    tg::Ref<tg::GameObject> obj;
    tg::Ref<Everything> peer;
    tg::Ref<tg::Transform> xf;
    tg::TemplateRef spawn;
    tg::Asset<Blob> blob;
    Part part;
    std::vector<Part> parts;
    std::vector<std::vector<int>> grid;
    void fields(tg::Fields& fl) override {
        fl("b", b);
        fl("i", i);
        fl("f", f);
        fl("s", s);
        fl("v2", v2);
        fl("v3", v3);
        fl("v4", v4);
        fl("q", q);
        fl("c", c);
        fl("r", r);
        fl.Enum("k", k, {"A", "B", "C"});
        fl("obj", obj);
        fl("peer", peer);
        fl("xf", xf);
        fl("spawn", spawn);
        fl("blob", blob);
        fl("part", part);
        fl("parts", parts);
        fl("grid", grid);
    }
    void Update() override {
        if (obj) obj->SetName(obj->name());
        if (peer) peer->i++;
        if (spawn && i < 3) Instantiate(spawn);
    }
};
TG_REGISTER_COMPONENT(Everything, "Everything");

const bool kBlobLoader = tg::RegisterAssetLoader<Blob>(
    "blob", [](const tg::AssetSource& src, std::string& error) -> std::shared_ptr<Blob> {
        if (src.recipe && src.recipe->is_object() && src.recipe->contains("fail")) {
            error = "asked to fail";
            return nullptr;
        }
        auto b = std::make_shared<Blob>();
        b->text = src.recipe ? src.recipe->dump() : src.path;
        return b;
    });

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (tg::SetLogQuiet(true), true);
    (void)quiet;
    tg::EngineOptions options;
    options.info.contentDir = FUZZ_CONTENT_DIR;
    {
        tg::Engine engine(std::move(options));
        std::string_view text(reinterpret_cast<const char*>(data), size);
        tg::LoadSceneText(engine, text, "fuzz.json");
        for (tg::GameObject* root : engine.RootObjects()) {
            (void)tg::WriteObjectJson(*root).dump();
            tg::InstantiateObject(engine, root);
        }
        engine.Step(0.02f);
        engine.Step(0.02f);
    }
    tg::ClearAssetCache();
    return 0;
}
