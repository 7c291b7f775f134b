#include "platform/app/engine_setup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tg {
namespace {
struct Entry {
    int order;
    std::string name;
    SystemFactory factory;
};
std::vector<Entry>& Factories() {
    static std::vector<Entry> f;
    return f;
}
}  // namespace

bool RegisterSystem(int order, const char* name, SystemFactory factory) {
    Factories().push_back({order, name, std::move(factory)});
    return true;
}

std::unique_ptr<Engine> MakeEngine(EngineOptions options) {
    auto engine = std::make_unique<Engine>(std::move(options));
    auto entries = Factories();
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& e : entries)
        if (auto s = e.factory(*engine)) engine->AddSystemBase(std::move(s));
    return engine;
}

}  // namespace tg
