// What every store does within one run, whether it keeps its keys in memory or in a file.
#include "platform/store/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/store/store_backend.h"
#include "store_test_support.h"

namespace tg {
namespace {

enum class Kind { kMemory, kSqlite };

// Runs each test once per kind of store, so what is expected here has to hold for both.
class StoreSemanticsTest : public testing::StoreFileTest, public ::testing::WithParamInterface<Kind> {
protected:
    // For the file kind each call opens the same file_, so a test that opens more than once must
    // clear the folder in between, as LastWriteDecidesTheType does.
    std::unique_ptr<Store> Open() {
        return GetParam() == Kind::kMemory ? OpenMemoryStore() : OpenSqliteStore(file_);
    }
};

TEST_P(StoreSemanticsTest, WritesAreReadBackAtOnce) {
    auto store = Open();
    store->SetInt("Sscore", 420);
    store->SetString("MusicOn", "False");
    EXPECT_EQ(store->GetInt("Sscore"), 420);
    EXPECT_EQ(store->GetString("MusicOn"), "False");

    store->SetInt("Sscore", -80);
    store->SetString("MusicOn", "True");
    EXPECT_EQ(store->GetInt("Sscore"), -80);
    EXPECT_EQ(store->GetString("MusicOn"), "True");

    // Saving must leave the values readable, and a write after it must show at once, before any
    // further save.
    store->Save();
    store->SetInt("Sscore", 7);
    EXPECT_EQ(store->GetInt("Sscore"), 7);
    EXPECT_EQ(store->GetString("MusicOn"), "True");
    EXPECT_EQ(store->OnDisk(), GetParam() == Kind::kSqlite);
}

TEST_P(StoreSemanticsTest, MissingKeysReadZeroAndEmpty) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("Fox2"), 0);
    EXPECT_EQ(store->GetString("SoundOn"), "");
    // These keys are close to the missing ones, and writing and saving them must not make Fox2 or
    // SoundOn appear.
    store->SetInt("Fox3", 3);
    store->SetString("Sound Status", "True");
    store->Save();
    EXPECT_EQ(store->GetInt("Fox2"), 0);
    EXPECT_EQ(store->GetString("SoundOn"), "");
}

TEST_P(StoreSemanticsTest, KeysMatchOnlyCharacterForCharacter) {
    const std::vector<std::string> keys = {"Level3Completed", " Level3Completed", "Level3Completed ",
                                           "level3completed", "MusicOn",          "Music On",
                                           "SoundOn",         "Sound Status",     ""};
    auto store = Open();
    // The values run from 1 to 9 and so are never 0, the answer for a missing key. Keys that were
    // trimmed or compared without case would share a value: "Level3Completed" would then read 4,
    // written for "level3completed", and not 1.
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 1);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 1) << '"' << keys[i] << '"';
    }
}

TEST_P(StoreSemanticsTest, LastWriteDecidesTheType) {
    // A key holds one value of one type, so each case states both answers: the getter of the other
    // type gives 0 or an empty string, even where the text is all digits.
    struct Case {
        const char* name;
        void (*write)(Store&);
        int as_int;
        std::string as_string;
    };
    const Case cases[] = {
        {"string over int", [](Store& s) { s.SetInt("k", 7); s.SetString("k", "7"); }, 0, "7"},
        {"int over string", [](Store& s) { s.SetString("k", "True"); s.SetInt("k", 2); }, 2, ""},
        {"digits stay a string", [](Store& s) { s.SetString("k", "123"); }, 0, "123"},
        {"an int is no string", [](Store& s) { s.SetInt("k", 5); }, 5, ""},
    };
    for (const Case& c : cases) {
        auto store = Open();
        c.write(*store);
        EXPECT_EQ(store->GetInt("k"), c.as_int) << c.name;
        EXPECT_EQ(store->GetString("k"), c.as_string) << c.name;
        // The store is destroyed before its folder is removed, so that its closing commit cannot
        // leave k behind for the next case.
        store.reset();
        std::filesystem::remove_all(dir_);
    }
}

// Stands in for the disk: records every batch and fails while told to.
class RecordingBackend final : public StoreBackend {
public:
    using Batch = std::vector<std::pair<std::string, Store::Value>>;
    explicit RecordingBackend(std::vector<Batch>& batches, bool& fail) : batches_(batches), fail_(fail) {}
    // A failed write records nothing and gives its reason in error. A successful one copies keys
    // and values out of the batch, so it can still be compared after the store has changed or
    // gone.
    bool Write(std::span<const StoreWrite> batch, std::string& error) override {
        if (fail_) {
            error = "disk full";
            return false;
        }
        Batch& b = batches_.emplace_back();
        for (const StoreWrite& w : batch) b.emplace_back(std::string(w.key), *w.value);
        // Sorted so that the tests do not depend on the order in which the store sends its keys:
        // Sscore is set before LevelSel10 below but is expected after it.
        std::sort(b.begin(), b.end());
        return true;
    }
    bool OnDisk() const override { return true; }
    std::string Where() const override { return "the test disk"; }

private:
    // References to variables of the test, which reads the batches and flips the failure while the
    // store owns this object. Both must outlive the store, whose destructor can still write.
    std::vector<Batch>& batches_;
    bool& fail_;
};

using Batch = RecordingBackend::Batch;
using StoreCommitTest = testing::StoreFileTest;

TEST_F(StoreCommitTest, SaveSendsEachChangedKeyOnceInOneBatch) {
    std::vector<Batch> batches;
    bool fail = false;
    // The second argument is what the store holds from the start, here SoundOn as "True" and
    // Sscore as 90.
    Store store(std::make_unique<RecordingBackend>(batches, fail), {{"SoundOn", std::string("True")}, {"Sscore", 90}});

    store.SetInt("Sscore", 100);
    store.SetString("MusicOn", "False");
    store.SetInt("Sscore", 120);
    store.SetString("SoundOn", "True");  // what it already holds: nothing to write
    store.Save();
    store.Save();
    store.SetInt("Sscore", 120);
    store.Save();
    store.SetString("Sscore", "120");  // same text, other type: a change
    store.Save();

    // Four saves make two batches. Sscore goes from 90 over 100 to 120 and is sent once, as 120;
    // the second save has nothing new, and neither has the third, after 120 was set again. The
    // text "120" then makes the second batch.
    const std::vector<Batch> expected = {
        {{"MusicOn", std::string("False")}, {"Sscore", 120}},
        {{"Sscore", std::string("120")}},
    };
    EXPECT_EQ(batches, expected);
}

TEST_F(StoreCommitTest, FailedSaveIsKeptForTheNextOneAndLoggedOnce) {
    std::vector<Batch> batches;
    bool fail = true;
    {
        Store store(std::make_unique<RecordingBackend>(batches, fail), {});
        store.SetInt("Sscore", 5);
        store.Save();
        // A change made between two failures joins the one still waiting, and both go out in one
        // batch once writing works.
        store.SetInt("LevelSel10", 10);
        store.Save();
        store.Save();
        EXPECT_EQ(log_.size(), 1u);
        EXPECT_EQ(store.GetInt("Sscore"), 5);

        fail = false;
        store.Save();
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_EQ(batches[0], (Batch{{"LevelSel10", 10}, {"Sscore", 5}}));
        EXPECT_EQ(log_.size(), 2u);  // and one line when it recovers

        fail = true;
        store.SetInt("Sscore", 6);
        store.Save();
        EXPECT_EQ(log_.size(), 3u);  // a new run of failures is news again
        // Writing works again just before the scope ends, so the destructor's own attempt succeeds
        // without another Save.
        fail = false;
    }
    ASSERT_EQ(batches.size(), 2u);  // the destructor retried
    EXPECT_EQ(batches[1], (Batch{{"Sscore", 6}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreSemanticsTest, ::testing::Values(Kind::kMemory, Kind::kSqlite),
                         [](const auto& p) { return p.param == Kind::kMemory ? "Memory" : "Sqlite"; });

}  // namespace
}  // namespace tg
