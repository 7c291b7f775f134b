#pragma once
// The durable key-value settings store: one flat set of exact string keys, each holding an int or a string.
// Main thread only, any phase. Every key is read into memory when the store opens, so reads never touch the disk;
// writes stay in memory (and are seen at once by later reads) until Save, Flush or the destructor commits them.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tg {

class StoreBackend;  // where committed keys go (store_backend.h)

class Store {
public:
    // One value per key; its type is the type of the last write.
    using Value = std::variant<int, std::string>;
    using Contents = std::map<std::string, Value, std::less<>>;

    // Made by the Open functions below. `loaded` is what the backend already holds.
    Store(std::unique_ptr<StoreBackend> backend, Contents loaded);
    // Commits unsaved writes (clean exit).
    virtual ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The stored int, or 0 when the key is missing or holds a string.
    int GetInt(std::string_view key) const;
    // The stored string, or "" when the key is missing or holds an int.
    std::string GetString(std::string_view key) const;

    // Visible at once to every later read in this run; replaces a value of the other type. Committed by Save.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);

    // Commits every key written since the last commit in one transaction; durable when it returns. A failed commit
    // is logged once and kept in memory to be retried by the next Save. Never throws on disk trouble.
    void Save();
    // Same as Save; the name for the clean-exit path.
    void Flush();

    // Called once the first frame is on screen. A file the game made this launch holds nothing of the
    // player's yet, so until then its commits are not synced to the disk (safe against a killed process, not
    // a power cut): on a busy disk each sync of a first launch's five took up to 1.7 s. From here on every
    // Save is durable again, and what went before is synced on a thread of the store's own.
    void SyncFromNowOn();

    // Every key with its value, sorted by key (for inspection: the state dump).
    Contents Snapshot() const;

    // False when this store keeps its keys only for this run (memory store, or the file could not be used).
    bool OnDisk() const;

private:
    struct Entry {
        Value value;
        bool dirty = false;
    };
    Entry& Slot(std::string_view key);

    std::unique_ptr<StoreBackend> backend_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> dirty_;  // keys with dirty set, in order of first write
    bool save_failing_ = false;       // the current run of failed saves has been logged
};

// Same semantics, nothing on disk. For tests, and the fallback when the file cannot be used.
std::unique_ptr<Store> OpenMemoryStore();

// Opens or creates `file` (and its folders). A damaged file is moved aside to "<file>.damaged-<n>" with one log line
// and the store starts empty; an unusable location is logged once and the store runs in memory. Never throws.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file);

// $XDG_DATA_HOME/tallgrass, or ~/.local/share/tallgrass when that is unset, empty or relative.
std::filesystem::path DefaultDataDir();

// Where the game keeps what it can rebuild (navmeshes): $XDG_CACHE_HOME/tallgrass, or ~/.cache/tallgrass when
// that is unset, empty or relative. Empty when neither gives an absolute folder (no HOME): no disk cache.
std::filesystem::path DefaultCacheDir();

}  // namespace tg
