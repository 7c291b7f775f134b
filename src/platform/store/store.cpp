/*
 * Keeps settings in a map and hands only the changed ones to a backend. The setters go through
 * Slot, which marks an entry dirty and queues its key once; Save turns the queue into one batch
 * and empties it only when the backend accepts. The flags and the queue must therefore change
 * together. The backend that stores nothing and the choice of data and cache folders are here too.
 */
#include "platform/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/store/store_backend.h"

namespace tg {
namespace {

// Write reports success without keeping anything, so Save empties the dirty queue as it would for
// a file; the values live on in the Store's map.
class MemoryBackend final : public StoreBackend {
public:
    bool Write(std::span<const StoreWrite>, std::string&) override { return true; }
    bool OnDisk() const override { return false; }
    std::string Where() const override { return "memory"; }
};

// An empty HOME counts as unset; the account database is asked next, and the working folder is the
// last resort.
std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

Store::Store(std::unique_ptr<StoreBackend> backend, Contents loaded) : backend_(std::move(backend)) {
    // Loaded entries start clean, so a run that changes nothing writes nothing.
    for (auto& [key, value] : loaded) entries_.emplace(key, Entry{std::move(value), false});
}

// Members are destroyed after this body, so the backend is still there for the last write.
Store::~Store() { Flush(); }

int Store::GetInt(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return 0;
    const int* v = std::get_if<int>(&it->second.value);
    return v ? *v : 0;
}

std::string Store::GetString(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second.value);
    return v ? *v : std::string();
}

// Finds or creates the entry and queues its key for the next save. A new entry holds int 0 until
// the caller assigns the value.
Store::Entry& Store::Slot(std::string_view key) {
    auto it = entries_.lower_bound(key);
    if (it == entries_.end() || it->first != key) it = entries_.emplace_hint(it, std::string(key), Entry{});
    Entry& e = it->second;
    if (!e.dirty) {
        e.dirty = true;
        dirty_.push_back(it->first);
    }
    return e;
}

// A missing key is stored even when the value is 0, though GetInt would return 0 either way.
void Store::SetInt(std::string_view key, int value) {
    auto it = entries_.find(key);
    // Rewriting the same value (menus normalise switches on every start) costs nothing at the next save.
    if (it != entries_.end() && it->second.value == Value(value)) return;
    Slot(key).value = value;
}

void Store::SetString(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        const std::string* s = std::get_if<std::string>(&it->second.value);
        if (s && *s == value) return;
    }
    Slot(key).value = std::string(value);
}

void Store::SyncFromNowOn() { backend_->SyncFromNowOn(); }

void Store::Save() {
    if (dirty_.empty()) return;
    std::vector<StoreWrite> batch;
    batch.reserve(dirty_.size());
    // The batch points at values inside the map, so entries must stay put until Write returns. The
    // lookup always succeeds: Slot inserted each queued key, and nothing erases entries.
    for (const std::string& key : dirty_) batch.push_back({key, &entries_.find(key)->second.value});
    std::string error;
    if (!backend_->Write(batch, error)) {
        // Keep everything dirty: the next save retries it. One line per run of failures, not one per frame.
        if (!save_failing_) Log("store: saving to " + backend_->Where() + " failed (" + error + "); will retry");
        save_failing_ = true;
        return;
    }
    if (save_failing_) Log("store: saving to " + backend_->Where() + " works again");
    save_failing_ = false;
    // With a flag left set, Slot would not queue that key again and its later changes would never
    // be saved.
    for (const std::string& key : dirty_) entries_.find(key)->second.dirty = false;
    dirty_.clear();
}

void Store::Flush() { Save(); }

bool Store::OnDisk() const { return backend_->OnDisk(); }

std::unique_ptr<Store> OpenMemoryStore() {
    return std::make_unique<Store>(std::make_unique<MemoryBackend>(), Store::Contents{});
}

std::filesystem::path DefaultDataDir() {
    // Relative values are invalid for XDG variables and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "tallgrass";
    }
    return HomeDir() / ".local" / "share" / "tallgrass";
}

std::filesystem::path DefaultCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "tallgrass";
    }
    // Only HOME itself: a cache in the account database's folder or the working folder would surprise.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return std::filesystem::path(home) / ".cache" / "tallgrass";
    }
    return {};
}

// Copies from the map, so writes not yet saved are included.
Store::Contents Store::Snapshot() const {
    Contents out;
    for (auto& [key, entry] : entries_) out.emplace(key, entry.value);
    return out;
}

}  // namespace tg
