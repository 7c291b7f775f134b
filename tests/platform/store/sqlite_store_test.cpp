// The file-backed store: what survives a restart, a killed process and a damaged or unusable file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/store.h"
#include "store_test_support.h"

namespace tg {
namespace {

using SqliteStoreTest = testing::StoreFileTest;

// The type the value holds picks the setter in Write and the expected answers in ExpectHolds.
struct KeyValue {
    std::string key;
    Store::Value value;
};

void Write(Store& store, const KeyValue& kv) {
    if (const int* i = std::get_if<int>(&kv.value)) {
        store.SetInt(kv.key, *i);
    } else {
        store.SetString(kv.key, std::get<std::string>(kv.value));
    }
}

// Asks for the key through both getters. The getter of the other type must give its default, 0 or
// an empty string, so a value that came back with its type changed fails even if its text is
// right: {"digits", "123"} has to read as 0 and "123".
void ExpectHolds(const Store& store, const KeyValue& kv) {
    const int* i = std::get_if<int>(&kv.value);
    EXPECT_EQ(store.GetInt(kv.key), i ? *i : 0) << '"' << kv.key << '"';
    EXPECT_EQ(store.GetString(kv.key), i ? "" : std::get<std::string>(kv.value)) << '"' << kv.key << '"';
}

// Strings with a nul inside are built with their length, since the constructor from a bare literal
// would stop at the nul: "a\0b" is 3 characters and the key "key\0with nul" is 12. The list is
// shared so that the writing and the checking loop go over the same pairs.
const std::vector<KeyValue>& AwkwardValues() {
    static const std::vector<KeyValue> values = {
        {"Sscore", 420},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"negative", -1},
        {"MusicOn", std::string("False")},
        {"digits", std::string("123")},  // must not come back as an int
        {"utf8", std::string("Élan, 猎人")},
        {"nul", std::string("a\0b", 3)},
        {"long", std::string(20000, 'x')},
        {"", std::string("the empty key")},
        {std::string("key\0with nul", 12), 9},
    };
    return values;
}

TEST_F(SqliteStoreTest, SavedKeysSurviveReopening) {
    {
        // The inner scope destroys this store before the file is opened again, so what is checked
        // below comes from the file and not from this object's memory.
        auto store = OpenSqliteStore(file_);
        ASSERT_TRUE(store->OnDisk());
        for (const KeyValue& kv : AwkwardValues()) Write(*store, kv);
        store->Save();
    }
    auto reopened = OpenSqliteStore(file_);
    for (const KeyValue& kv : AwkwardValues()) ExpectHolds(*reopened, kv);
    EXPECT_EQ(reopened->GetInt("never written"), 0);
    EXPECT_EQ(reopened->GetString("never written"), "");
    EXPECT_TRUE(log_.empty());
}

// A new file's set-up skips the syncs of each step, so its main file must hold the schema by itself once
// the store is open: a file left empty after a power cut would have SQLite drop the log with the first save.
TEST_F(SqliteStoreTest, AFreshFileHoldsItsSchemaWithoutItsLog) {
    // A file of zero bytes that is already there must get the same set-up as one that does not
    // exist.
    for (const bool emptyFileThere : {false, true}) {
        SCOPED_TRACE(emptyFileThere ? "an empty file" : "no file");
        std::filesystem::remove(file_);
        if (emptyFileThere) WriteFile(file_, "");
        auto store = OpenSqliteStore(file_);
        ASSERT_TRUE(store->OnDisk());
        // Copies the main file alone, without its -wal, and does so while the store is still open:
        // closing the last connection moves the log into the main file, which would hide a schema
        // that had been in the log only.
        const std::filesystem::path alone = dir_ / "alone.db";
        // The second pass finds the first pass's copy at this path, hence overwrite_existing.
        std::filesystem::copy_file(file_, alone, std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(alone.c_str(), &db), SQLITE_OK);
        std::string found;
        // Adds the first column of a row and a semicolon to the string; a NULL column arrives as a
        // null pointer and counts as empty text. Returning 0 lets sqlite3_exec go on to the next
        // row. One schema row and the journal mode row make "settings;wal;", so an extra table or
        // index would fail the check too.
        auto collect = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += std::string(values[0] ? values[0] : "") + ";";
            return 0;
        };
        const char* sql = "SELECT name FROM sqlite_master; PRAGMA journal_mode";
        EXPECT_EQ(sqlite3_exec(db, sql, collect, &found, nullptr), SQLITE_OK);
        sqlite3_close(db);
        EXPECT_EQ(found, "settings;wal;");
        // The file that was set up this way must also take an ordinary save and give it back after
        // the store has closed.
        store->SetInt("Sscore", 5);
        store->Save();
        store.reset();
        EXPECT_EQ(OpenSqliteStore(file_)->GetInt("Sscore"), 5);
    }
    EXPECT_TRUE(log_.empty());
}

TEST_F(SqliteStoreTest, NearlyEqualKeysStayApartOnDisk) {
    const std::vector<std::string> keys = {"Level3Completed", " Level3Completed", "MusicOn", "Music On",
                                           "SoundOn", "Sound Status"};
    {
        auto store = OpenSqliteStore(file_);
        // The keys get the numbers 1 to 6, so two keys that became one on disk would show the
        // wrong number: with leading spaces trimmed, "Level3Completed" would read 2, the value of
        // its neighbour, and not 1.
        for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 1);
        store->Save();
    }
    auto reopened = OpenSqliteStore(file_);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(reopened->GetInt(keys[i]), static_cast<int>(i) + 1) << '"' << keys[i] << '"';
    }
}

// Key a goes from int to string and b from string to int within one run, while c changes its value
// in a later run. ExpectHolds reads both getters, so an old value left behind under the other type
// would show.
TEST_F(SqliteStoreTest, LaterSavesReplaceValueAndType) {
    {
        auto store = OpenSqliteStore(file_);
        store->SetInt("a", 1);
        store->SetString("b", "True");
        store->SetInt("c", 3);
        store->Save();
        store->SetString("a", "one");
        store->SetInt("b", 2);
        store->Save();
    }
    {
        auto store = OpenSqliteStore(file_);  // a second run changes what the first one saved
        store->SetInt("c", 30);
        store->Save();
    }
    auto reopened = OpenSqliteStore(file_);
    ExpectHolds(*reopened, {"a", std::string("one")});
    ExpectHolds(*reopened, {"b", 2});
    ExpectHolds(*reopened, {"c", 30});
}

TEST_F(SqliteStoreTest, DestroyingTheStoreCommitsUnsavedWrites) {
    {
        auto store = OpenSqliteStore(file_);
        store->SetInt("Level1Completed", 1);
        store->Save();
        // These two writes come after the last Save, so only the destructor at the end of the
        // scope can bring them to the file.
        store->SetInt("paused", 1);
        store->SetString("Sound Status", "False");
    }
    auto reopened = OpenSqliteStore(file_);
    EXPECT_EQ(reopened->GetInt("Level1Completed"), 1);
    EXPECT_EQ(reopened->GetInt("paused"), 1);
    EXPECT_EQ(reopened->GetString("Sound Status"), "False");
}

TEST_F(SqliteStoreTest, SaveBlockedByAnotherWriterIsRetriedLater) {
    auto store = OpenSqliteStore(file_);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. Until the ROLLBACK the store cannot commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetInt("bestscore", 77);
    store->Save();
    // The failed save logs one line, and the value can still be read from the store.
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_EQ(store->GetInt("bestscore"), 77);

    // Frees the write lock, so the pending 77 can reach the file without another SetInt.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store->Save();
    store.reset();
    EXPECT_EQ(OpenSqliteStore(file_)->GetInt("bestscore"), 77);
}

// The parameter chooses the commit call under test: true for Flush, false for Save.
class KilledAfterCommitTest : public testing::StoreFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledAfterCommitTest, LosesNothingCommitted) {
    const bool use_flush = GetParam();
    // The store is opened in the child and not before the fork, because an SQLite connection must
    // not be carried across one.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = OpenSqliteStore(file_);
        store->SetInt("Sscore", 610);
        store->SetString("MusicOn", "False");
        use_flush ? store->Flush() : store->Save();
        store->SetInt("after commit", 1);
        raise(SIGKILL);  // no destructor, no atexit: the way a phone kills a backgrounded game
        // Reached only if the signal could not be raised; it keeps the child from running on into
        // the parent's checks.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that crashed earlier or exited by itself would prove nothing about a kill, so the
    // signal is checked before the file is.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;

    auto reopened = OpenSqliteStore(file_);
    EXPECT_EQ(reopened->GetInt("Sscore"), 610);
    EXPECT_EQ(reopened->GetString("MusicOn"), "False");
    EXPECT_EQ(reopened->GetInt("after commit"), 0);  // proves the child died before any clean-exit flush
    EXPECT_TRUE(log_.empty());
}

INSTANTIATE_TEST_SUITE_P(SaveAndFlush, KilledAfterCommitTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Flush" : "Save"; });

// A first launch's file is not synced until its first frame is on screen; what it commits before and
// after still survives a killed process, and its file alone holds what went before once the store closed.
TEST_F(SqliteStoreTest, AFreshFilesSavesBeforeAndAfterTheFirstFrameSurviveAKill) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = OpenSqliteStore(file_);
        store->SetInt("before", 1);
        store->Save();
        // Stands for the first frame; the saves on either side of it must both outlive the kill.
        store->SyncFromNowOn();
        store->SyncFromNowOn();  // once is what counts
        store->SetString("after", "2");
        store->Save();
        // SIGKILL ends the process but does not take back what it has already handed to the
        // kernel, so a commit that was never synced survives here. Only a power cut or a system
        // crash could lose it.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
    {
        // The scope closes this store before the copy is made. Closing the last connection moves
        // the log into the main file, which is what lets the copy below hold the saves by itself.
        auto reopened = OpenSqliteStore(file_);
        EXPECT_EQ(reopened->GetInt("before"), 1);
        EXPECT_EQ(reopened->GetString("after"), "2");
        reopened->SyncFromNowOn();  // not fresh: nothing to do
    }
    const std::filesystem::path alone = dir_ / "alone.db";
    std::filesystem::copy_file(file_, alone, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(OpenSqliteStore(alone)->GetString("after"), "2");
    EXPECT_TRUE(log_.empty());
}

// Gives the name expected for the nth damaged copy, counted from 1: settings.db becomes
// settings.db.damaged-1. The += extends the file name, where / would add a folder level.
std::filesystem::path Damaged(const std::filesystem::path& file, int n) {
    std::filesystem::path p = file;
    p += ".damaged-" + std::to_string(n);
    return p;
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideAndTheGameStartsFresh) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and get the path as their
        // argument. It returns void because the ASSERT macros need that; a failed one leaves the
        // lambda only, not the test.
        void (*damage)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"garbage",
         [](const std::filesystem::path& f) { WriteFile(f, std::string(3000, '\x5a') + "not a database"); }},
        {"a database header over garbage",
         [](const std::filesystem::path& f) {
             // The first 16 bytes are the text every SQLite 3 database starts with, closing nul
             // included, so this file passes a look at its opening bytes and fails on what follows
             // them.
             WriteFile(f, std::string("SQLite format 3\0", 16) + std::string(5000, '\x7f'));
         }},
        {"a torn table page",
         [](const std::filesystem::path& f) {
             {
                 // There is no Save here: the destructor commits the 50 keys and the close brings
                 // them into the main file, whose bytes are then read and torn.
                 auto store = OpenSqliteStore(f);
                 for (int i = 0; i < 50; ++i) store->SetInt("LevelSel" + std::to_string(i), i);
             }
             std::string bytes = ReadFile(f);
             // Offset 4096 is where the second page starts, so the file needs at least two pages.
             // The first page, with the header and the schema, stays whole.
             ASSERT_GE(bytes.size(), 8192u);
             bytes.replace(4096, 4096, std::string(4096, '\xff'));  // the settings table's first page
             WriteFile(f, bytes);
         }},
        {"someone else's database",
         [](const std::filesystem::path& f) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
             // This is a sound database with a table of the same name but with the columns name
             // and data. SQLite reads it without an error, so it has to be told apart by its
             // table.
             sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder: a damaged-1 left by the case before would push this
        // case's copy to damaged-2.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        log_.clear();
        c.damage(file_);
        const std::string damaged_bytes = ReadFile(file_);

        auto store = OpenSqliteStore(file_);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->OnDisk());
        // The torn file was written with 3 under this key. Nothing is carried over from a damaged
        // file, so the fresh one reads 0.
        EXPECT_EQ(store->GetInt("LevelSel3"), 0);
        // Compared with == inside EXPECT_TRUE, so that a mismatch does not print thousands of raw
        // bytes.
        EXPECT_TRUE(ReadFile(Damaged(file_, 1)) == damaged_bytes) << "the damaged copy is not as it was found";
        // A damaged file costs one log line, and that line holds the full path of the copy.
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find(Damaged(file_, 1).string()), std::string::npos) << log_[0];

        // The fresh file is a healthy one: it keeps what is saved and is not moved again.
        store->SetInt("LevelSel2", 2);
        store->Save();
        store.reset();
        auto reopened = OpenSqliteStore(file_);
        EXPECT_EQ(reopened->GetInt("LevelSel2"), 2);
        EXPECT_FALSE(std::filesystem::exists(Damaged(file_, 2)));
        EXPECT_EQ(log_.size(), 1u);
    }
}

// With the numbers 1 and 2 taken, the file has to go to 3, the next free one. The contents of the
// earlier copies serve only to show that they were left alone.
TEST_F(SqliteStoreTest, EarlierDamagedCopiesAreNeverOverwritten) {
    WriteFile(Damaged(file_, 1), "first");
    WriteFile(Damaged(file_, 2), "second");
    WriteFile(file_, "third, and not a database either");

    auto store = OpenSqliteStore(file_);
    EXPECT_EQ(ReadFile(Damaged(file_, 1)), "first");
    EXPECT_EQ(ReadFile(Damaged(file_, 2)), "second");
    EXPECT_EQ(ReadFile(Damaged(file_, 3)), "third, and not a database either");
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SqliteStoreTest, DamagedFileKeepsItsWriteAheadLogAlongside) {
    // A file with many keys, then a run killed right after a save: that save lives only in the log.
    {
        auto store = OpenSqliteStore(file_);
        // The keys k1000 to k1399 are equally long, so their text order is their number order and
        // k1000, changed below, is far from the page that gets torn. With keys of 5 and values of
        // 60 characters the rows come to 26000 characters, more than the four pages of 4096 bytes
        // asked for later.
        for (int i = 0; i < 400; ++i) store->SetString("k" + std::to_string(1000 + i), std::string(60, 'v'));
    }
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = OpenSqliteStore(file_);
        store->SetString("k1000", "latest");
        store->Save();
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::filesystem::path wal = file_;
    wal += "-wal";
    // A clean close would have removed the log, so finding it shows that the child died with the
    // database still open.
    ASSERT_TRUE(std::filesystem::exists(wal));
    // Read while nothing has the database open, since opening it could change the log.
    const std::string wal_bytes = ReadFile(wal);

    // Tear the last page, which holds the highest keys and is not in the log.
    std::string bytes = ReadFile(file_);
    ASSERT_GE(bytes.size(), 4u * 4096u);
    // SQLite reads a page from the log, if it is there, in place of the one in the main file.
    // Damage to a page that the log also holds would therefore go unseen, so the torn page has to
    // be another one.
    bytes.replace(bytes.size() - 4096, 4096, std::string(4096, '\xff'));
    WriteFile(file_, bytes);

    auto store = OpenSqliteStore(file_);
    // Neither "latest" nor the 60 letters from before: the fresh file starts empty, and the last
    // save stays with the moved pair.
    EXPECT_EQ(store->GetString("k1000"), "");
    // SQLite looks for a log under the database's own name plus -wal, so the log has to become
    // settings.db.damaged-1-wal to stay with its file.
    std::filesystem::path moved_wal = Damaged(file_, 1);
    moved_wal += "-wal";
    EXPECT_TRUE(ReadFile(moved_wal) == wal_bytes) << "the log is not as it was found";
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SqliteStoreTest, UnusableLocationRunsInMemoryAndSaysSoOnce) {
    struct Case {
        const char* name;
        // Sets up the obstacle inside dir and returns the path the store is to open.
        std::filesystem::path (*prepare)(const std::filesystem::path& dir);
    };
    const Case cases[] = {
        {"folder cannot be made",
         [](const std::filesystem::path& dir) {
             // A plain file stands where a folder is needed, so nothing can be created below it,
             // not even by root.
             WriteFile(dir / "plain file", "x");
             return dir / "plain file" / "tallgrass" / "settings.db";
         }},
        {"settings file is a folder",
         [](const std::filesystem::path& dir) {
             // The folder has another one inside, so a plain remove of it would fail as well.
             std::filesystem::create_directories(dir / "settings.db" / "inside");
             return dir / "settings.db";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        log_.clear();
        const std::filesystem::path file = c.prepare(dir_);

        auto store = OpenSqliteStore(file);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->OnDisk());
        store->SetInt("Sscore", 5);
        store->Save();
        store->SetString("MusicOn", "True");
        store->Save();
        EXPECT_EQ(store->GetInt("Sscore"), 5);
        EXPECT_EQ(store->GetString("MusicOn"), "True");
        store.reset();
        // Two saves and the destructor have run by now, and the log still holds one line.
        EXPECT_EQ(log_.size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(Damaged(file, 1)));  // nothing of the player's is moved
    }
}

// A settings file the game may not write counts as unusable in every journal mode, WAL included (which
// opens without complaint and would fail every save): the game runs in memory, says so once, and leaves
// the file as it is.
TEST_F(SqliteStoreTest, AReadOnlySettingsFileRunsInMemoryInEveryJournalMode) {
    // Root may write any file, so as root the check runs in a child that has given up root.
    const bool root = geteuid() == 0;
    // mkdtemp makes the folder for its owner alone, while the child below has to create files in
    // it under another user id.
    std::filesystem::permissions(dir_, std::filesystem::perms::all);
    // The value is 0 both in a forked child and in a run without root that never forks, so the
    // code after the parent's branch serves both. Only a parent sees a positive number.
    const pid_t child = root ? fork() : 0;
    ASSERT_GE(child, 0);
    if (child > 0) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child exits with 0 if its checks held, 1 if one failed and 2 if it could not give up
        // root.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged check failed (see above)";
        return;
    }
    // The group has to go first: once setuid has given up root, the process may no longer change
    // its group.
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    for (const char* mode : {"WAL", "DELETE"}) {
        SCOPED_TRACE(mode);
        const std::filesystem::path file = dir_ / (std::string(mode) + ".db");
        {
            auto store = OpenSqliteStore(file);
            store->SetInt("Sscore", 7);
            store->Save();
        }
        // The store leaves its file in WAL mode, so the DELETE case is set from outside, and only
        // after the store has closed, since a change out of WAL needs the database to itself.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + mode).c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        const std::string before = ReadFile(file);
        // Only the file loses its write permission. The folder stays writable, so files can still
        // be created beside it.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        log_.clear();

        auto store = OpenSqliteStore(file);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->OnDisk());
        store->SetInt("Sscore", 9);
        store->Save();
        EXPECT_EQ(store->GetInt("Sscore"), 9);
        store.reset();
        EXPECT_EQ(log_.size(), 1u);
        EXPECT_TRUE(ReadFile(file) == before);
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    // Ends the forked child here, so that it does not go on to TearDown and to the tests after
    // this one; the exit code carries its result to the parent.
    if (root) _exit(HasFailure() ? 1 : 0);
}

// Changes an environment variable for one scope and then puts back what was there, removing the
// variable if it was not set before. Only the pointer to the name is kept, so the name must
// outlive the object, as a string literal does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before the change, because the text getenv points to may not survive setenv or
        // unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // nullopt removes the variable, while an empty string sets it to nothing. The tests below
        // use both, as they are different states.
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirTest, FollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all lead to
    // .local/share under HOME.
    const Case cases[] = {
        {"/srv/data", "/srv/data/tallgrass"},
        {std::nullopt, "/home/hunter/.local/share/tallgrass"},
        {"", "/home/hunter/.local/share/tallgrass"},
        {"relative/data", "/home/hunter/.local/share/tallgrass"},
    };
    // Pinned so that the expected paths do not depend on who runs the test.
    ScopedEnv home("HOME", "/home/hunter");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected)) << c.xdg.value_or("(unset)");
    }
}

TEST(DefaultCacheDirTest, FollowsXdgCacheHomeElseHomeElseNone) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;  // empty: no disk cache
    };
    // HOME matters only when XDG_CACHE_HOME gives no absolute path, and it is held to the same
    // rule: "relative/cache" with "relative/home" leaves no folder at all, and the result is an
    // empty path.
    const Case cases[] = {
        {"/srv/cache", "/home/hunter", "/srv/cache/tallgrass"},
        {"/srv/cache", std::nullopt, "/srv/cache/tallgrass"},
        {std::nullopt, "/home/hunter", "/home/hunter/.cache/tallgrass"},
        {"", "/home/hunter", "/home/hunter/.cache/tallgrass"},
        {"relative/cache", "/home/hunter", "/home/hunter/.cache/tallgrass"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "", ""},
        {"relative/cache", "relative/home", ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_CACHE_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultCacheDir(), std::filesystem::path(c.expected))
            << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

}  // namespace
}  // namespace tg
