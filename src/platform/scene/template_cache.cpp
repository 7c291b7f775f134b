// Parsed template files, cached by file. A file is looked at (exists, time, size) on its first use after each
// scene load only, so instantiating a template mid-level (a bullet, an effect) costs no file-system calls.
#include <filesystem>
#include <map>

#include "platform/scene/json_text.h"
#include "platform/scene/template_data.h"

namespace tg {
namespace {

struct Entry {
    std::filesystem::file_time_type stamp;
    uintmax_t size = 0;
    unsigned round = 0;  // the check round in which the file was last looked at
    std::shared_ptr<const TemplateData> data;
};

unsigned gRound = 1;

std::map<std::string, Entry>& Cache() {
    static std::map<std::string, Entry> c;
    return c;
}

}  // namespace

std::shared_ptr<const TemplateData> LoadTemplate(const std::string& contentDir, const std::string& ref,
                                                 std::string& error) {
    if (ref.size() < 2 || ref.front() != '@') {
        error = "template reference '" + ref + "' must look like \"@templates/name\"";
        return nullptr;
    }
    std::string rel = ref.substr(1);
    if (!rel.ends_with(".json")) rel += ".json";
    if (!IsSafeContentPath(rel)) {
        error = "template reference '" + ref + "' must stay inside the content folder";
        return nullptr;
    }
    std::filesystem::path file = std::filesystem::path(contentDir) / rel;
    const std::string key = file.lexically_normal().string();
    auto& cache = Cache();
    auto cached = cache.find(key);
    if (cached != cache.end() && cached->second.round == gRound) return cached->second.data;

    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "missing template '" + ref + "' (no file " + rel + ")";
        return nullptr;
    }
    auto stamp = std::filesystem::last_write_time(file, ec);
    uintmax_t size = std::filesystem::file_size(file, ec);
    if (cached != cache.end() && cached->second.stamp == stamp && cached->second.size == size) {
        cached->second.round = gRound;
        return cached->second.data;
    }

    auto data = std::make_shared<TemplateData>();
    data->path = ref;
    data->file = rel;
    std::string why;
    if (!ReadJsonFile(file, data->root, why)) {
        error = "template '" + ref + "' (" + rel + "): " + why;
        return nullptr;
    }
    if (!data->root.is_object()) {
        error = "template '" + ref + "' (" + rel + ") must hold one object, not " + JsonKindName(data->root);
        return nullptr;
    }
    cache[key] = Entry{stamp, size, gRound, data};
    return data;
}

void ClearTemplateCache() { Cache().clear(); }

void RecheckTemplatesOnNextUse() { ++gRound; }

}  // namespace tg
