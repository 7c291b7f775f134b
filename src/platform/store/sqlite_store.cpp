#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/store/store_backend.h"

namespace tg {
namespace fs = std::filesystem;
namespace {

// `value` has no declared type on purpose: a typed column would convert a string such as "123" into an int.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)";
// Another copy of the game saving at the same moment holds the lock for milliseconds; waiting longer would only
// stall the frame that saves.
constexpr int kBusyTimeoutMs = 500;

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

struct StepError {
    int rc = SQLITE_OK;
    std::string message;
    bool damaged = false;
};

// Runs one statement to completion; every row is handed to `row`.
template <typename RowFn>
bool Run(sqlite3* db, const char* sql, StepError& err, RowFn&& row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return true;
    err.rc = rc;
    err.message = sqlite3_errmsg(db);
    err.damaged = IsDamage(rc);
    return false;
}

bool Run(sqlite3* db, const char* sql, StepError& err) {
    return Run(db, sql, err, [](sqlite3_stmt*) {});
}

// Keys and strings may hold any bytes, a NUL included.
std::string ColumnBytes(sqlite3_stmt* st, int column) {
    const void* data = sqlite3_column_blob(st, column);  // null for an empty value
    int size = sqlite3_column_bytes(st, column);
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

void BindBytes(sqlite3_stmt* st, int index, std::string_view bytes) {
    sqlite3_bind_text(st, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

class SqliteBackend final : public StoreBackend {
public:
    SqliteBackend(sqlite3* db, fs::path file, bool unsynced)
        : db_(db), file_(std::move(file)), unsynced_(unsynced) {}
    ~SqliteBackend() override {
        SyncFromNowOn();
        if (syncing_.joinable()) syncing_.join();
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);  // the last connection also folds the WAL back into the file
    }

    bool Write(std::span<const StoreWrite> batch, std::string& error) override {
        StepError err;
        if (!upsert_ && sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
        if (!Run(db_, "BEGIN IMMEDIATE", err)) {
            error = err.message;
            return false;
        }
        for (const StoreWrite& w : batch) {
            sqlite3_reset(upsert_);
            BindBytes(upsert_, 1, w.key);
            if (const int* i = std::get_if<int>(w.value)) {
                sqlite3_bind_int(upsert_, 2, *i);
            } else {
                BindBytes(upsert_, 2, std::get<std::string>(*w.value));
            }
            if (sqlite3_step(upsert_) != SQLITE_DONE) {
                error = sqlite3_errmsg(db_);
                sqlite3_reset(upsert_);
                Run(db_, "ROLLBACK", err);
                return false;
            }
        }
        sqlite3_reset(upsert_);
        if (!Run(db_, "COMMIT", err)) {
            error = err.message;
            // A failed COMMIT (busy, disk full) can leave the transaction open.
            if (!sqlite3_get_autocommit(db_)) Run(db_, "ROLLBACK", err);
            return false;
        }
        return true;
    }

    bool OnDisk() const override { return true; }

    void SyncFromNowOn() override {
        if (!unsynced_) return;
        unsynced_ = false;
        StepError err;
        if (!Run(db_, "PRAGMA synchronous=FULL", err)) Log("settings store: " + err.message);
        // The header and schema the open copied into the file, and the log's commits since: synced beside
        // the frames (a later commit syncs the log again; SQLite writes no more to the file till a checkpoint).
        syncing_ = std::thread([file = file_] {
            for (const fs::path& p : {file, fs::path(file.string() + "-wal")}) {
                const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0) continue;
                ::fdatasync(fd);
                ::close(fd);
            }
            const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
        });
    }
    std::string Where() const override { return file_.string(); }

private:
    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    fs::path file_;
    bool unsynced_;        // a fresh file: synchronous=OFF until SyncFromNowOn
    std::thread syncing_;  // last: joined before the rest goes
};

struct Opened {
    sqlite3* db = nullptr;  // set on success, owned by the caller
    Store::Contents contents;
    StepError error;
    bool fresh = false;  // made by this open: its commits are not synced until SyncFromNowOn
};

// A new, empty file gets its header and schema without a sync each (eight in all): the next checkpoint
// makes them durable at once, and until then there is nothing to lose.
bool PrepareFresh(sqlite3* db, StepError& err) {
    return Run(db, "PRAGMA synchronous=OFF", err) && Run(db, "PRAGMA journal_mode=WAL", err);
}

// Opens, checks and reads the whole file. On failure the connection is closed again.
Opened TryOpen(const fs::path& file) {
    Opened out;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    const bool fresh = ec || size == 0;  // nothing in it yet that a torn write could lose
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        out.error = {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), IsDamage(rc)};
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A file we may not write is opened read-only without a word; every save would then fail and the
    // settings be lost at exit. (In other journal modes switching to WAL fails; in WAL mode nothing would.)
    if (sqlite3_db_readonly(db, "main") == 1) {
        out.error = {SQLITE_READONLY, "the settings file is read-only", false};
        sqlite3_close(db);
        return out;
    }

    StepError& err = out.error;
    bool healthy = true;
    auto check = [&](sqlite3_stmt* st) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        if (!text || std::string_view(reinterpret_cast<const char*>(text)) != "ok") healthy = false;
    };
    auto load = [&](sqlite3_stmt* st) {
        std::string key = ColumnBytes(st, 0);
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(st, 1);
                out.contents[std::move(key)] = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
                break;
            }
            case SQLITE_TEXT: {
                out.contents[std::move(key)] = ColumnBytes(st, 1);
                break;
            }
            default:  // nothing we write; read as missing
                break;
        }
    };

    // Until the file is known to be healthy, closing must not fold its WAL into it: a damaged file and its log
    // are moved aside as they were found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool ok = Run(db, "PRAGMA quick_check", err, check);
    if (ok && !healthy) {
        err = {SQLITE_CORRUPT, "quick_check found damage", true};
        ok = false;
    }
    if (ok && fresh) ok = PrepareFresh(db, err);
    if (ok) ok = Run(db, kSchema, err);
    if (ok) {
        ok = Run(db, "SELECT key, value FROM settings", err, load);
        // A settings table of another shape is no file of ours; move it aside rather than write into it.
        if (!ok && (err.rc & 0xff) == SQLITE_ERROR) err.damaged = true;
    }
    // Only now that the file is ours may its header change. FULL syncs the WAL on every commit, so a Save
    // survives power loss, not only a killed process; a fresh file stays at OFF until the first frame is on
    // screen (SyncFromNowOn).
    if (ok && !fresh) ok = Run(db, "PRAGMA journal_mode=WAL", err) && Run(db, "PRAGMA synchronous=FULL", err);
    // A fresh file's schema goes from the WAL into the file now: were the file left empty, opening it would
    // throw away a WAL holding the first save.
    if (ok && fresh) ok = Run(db, "PRAGMA wal_checkpoint(TRUNCATE)", err);
    out.fresh = fresh;
    if (!ok) {
        if (err.message.empty()) err.message = sqlite3_errstr(err.rc);
        sqlite3_close(db);
        out.contents.clear();
        return out;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    out.db = db;
    return out;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;  // unreadable counts as taken
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Renames without ever replacing `to`; EEXIST means the name is taken.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot promise it; checking first is the best we can do there.
    if (Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves the file (and its WAL, which must never be replayed into the fresh file) to the first unused
// "<file>.damaged-<n>"; earlier damaged copies are kept.
bool MoveAside(const fs::path& file, fs::path& moved, std::string& error) {
    constexpr int kMaxCopies = 10000;
    for (int n = 1; n <= kMaxCopies; ++n) {
        moved = WithSuffix(file, ".damaged-" + std::to_string(n));
        if (Exists(WithSuffix(moved, "-wal")) || Exists(WithSuffix(moved, "-journal"))) continue;
        int rc = RenameNoReplace(file, moved);
        if (rc == EEXIST) continue;
        if (rc != 0) {
            error = std::strerror(rc);
            return false;
        }
        for (const char* side : {"-wal", "-journal"}) {
            if (Exists(WithSuffix(file, side))) RenameNoReplace(WithSuffix(file, side), WithSuffix(moved, side));
        }
        std::error_code ec;
        fs::remove(WithSuffix(file, "-shm"), ec);  // only an index of the WAL
        return true;
    }
    error = "too many damaged copies";
    return false;
}

std::unique_ptr<Store> InMemoryBecause(const fs::path& file, const std::string& why) {
    Log("store: cannot use " + file.string() + " (" + why + "); settings last only for this run");
    return OpenMemoryStore();
}

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return InMemoryBecause(file, ec.message());
    }

    Opened opened = TryOpen(file);
    if (!opened.db && opened.error.damaged) {
        fs::path moved;
        std::string move_error;
        if (!MoveAside(file, moved, move_error)) {
            return InMemoryBecause(file, "damaged: " + opened.error.message + "; moving it aside failed: " +
                                             move_error);
        }
        Log("store: " + file.string() + " is damaged (" + opened.error.message + "); moved it to " +
            moved.string() + " and starting fresh");
        opened = TryOpen(file);
    }
    if (!opened.db) return InMemoryBecause(file, opened.error.message);

    return std::make_unique<Store>(std::make_unique<SqliteBackend>(opened.db, file, opened.fresh), std::move(opened.contents));
}

}  // namespace tg
