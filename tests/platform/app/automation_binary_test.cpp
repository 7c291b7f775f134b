// The automation interface end to end: the game binary run headless with input scripts, recordings, the
// state dump and the state hash, as a test or a bug report would run it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "binary_runner.h"

namespace tg {
namespace {

using testing::HashOf;
using testing::RunGame;
using testing::RunResult;
using testing::TempDir;

// The practice range's index in the shipped campaign list, looked up by file.
int RangeIndex() { return testing::CampaignIndexOf("scenes/range.json"); }

// Names no list, so the index counts in the one the game picks by default; the dump test below
// expects that to be the campaign, the list RangeIndex looks in.
std::string Range() { return "--headless --scene " + std::to_string(RangeIndex()); }

TEST(AutomationBinary, ABadScriptLineStopsTheRunBeforeItStarts) {
    TempDir dir;
    // The first line is a comment and the second is valid, so the error on the third shows that
    // comment lines count towards the line number.
    std::string script = dir.Write("bad.txt", "# opens the pause menu\n@10 key down Escape\n@12 key dwn Escape\n");
    RunResult r = RunGame(Range() + " --frames 5 --input " + script + " --state-hash");
    EXPECT_EQ(r.exitCode, 2);
    // Comparing the whole output, not a part of it, also proves that no hash was printed although
    // --state-hash was given: the run never got that far.
    EXPECT_EQ(r.out, "tallgrass: " + script + ":3: expected 'key down|up|press NAME'\n");

    r = RunGame(Range() + " --input " + dir.Path("missing.txt"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "tallgrass: " + dir.Path("missing.txt") + ": cannot read the input script\n");
}

TEST(AutomationBinary, TheSameSeedAndScriptGiveTheSameHashAndAnotherSeedAnother) {
    TempDir dir;
    std::string script = dir.Write("look.txt", "@5 mouse move 40 -10\n@30 mouse button left press\n");
    const std::string args = Range() + " --bot --frames 300 --input " + script + " --state-hash";
    std::string first = HashOf(RunGame(args + " --seed 7"));
    // Checked before the comparisons, so that two runs which both failed to print a hash cannot
    // pass as equal.
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(HashOf(RunGame(args + " --seed 7")), first);
    EXPECT_NE(HashOf(RunGame(args + " --seed 8")), first);
}

TEST(AutomationBinary, TheScriptReachesTheGameAsInput) {
    TempDir dir;
    std::string script = dir.Write("turn.txt", "@5 mouse move 200 0\n");
    // The two command lines differ only in --input, so a different hash is put down to the mouse
    // move at frame 5.
    const std::string args = Range() + " --frames 30 --state-hash";
    std::string still = HashOf(RunGame(args));
    std::string turned = HashOf(RunGame(args + " --input " + script));
    ASSERT_FALSE(still.empty());
    EXPECT_NE(turned, still);
}

TEST(AutomationBinary, ARecordingReplaysToTheSameHash) {
    TempDir dir;
    std::string script = dir.Write("walk.txt",
                                   "@5 mouse move 40 -10\n@30 mouse button left press\n@40 key down W\n"
                                   "@100 key up W\n@120 tap 640 360\n");
    const std::string args = Range() + " --frames 200 --state-hash";
    // Records while the script plays. The second run is then fed rec.txt instead of walk.txt, so
    // the recording has to carry all the input that matters to the hash.
    RunResult recorded = RunGame(args + " --input " + script + " --record " + dir.Path("rec.txt"));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
    const std::string rec = dir.Read("rec.txt");
    // The newlines on both sides make the event match as a whole line, with the same frame number
    // and values as in the script.
    EXPECT_NE(rec.find("\n@5 mouse move 40 -10\n"), std::string::npos) << rec;
    EXPECT_NE(rec.find("\n@100 key up W\n"), std::string::npos) << rec;
    // Replays without --record, so equal hashes also show that recording does not itself change
    // the state.
    RunResult replayed = RunGame(args + " --input " + dir.Path("rec.txt"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
    EXPECT_EQ(HashOf(replayed), HashOf(recorded));
    EXPECT_FALSE(HashOf(recorded).empty());
}

TEST(AutomationBinary, TheDocumentedExampleRunsAsWritten) {
    // Read from the docs folder, not copied here, so an edit that makes the example unreadable to
    // the game fails this test.
    const std::string example = std::string(TALLGRASS_TEST_DIR) + "/../docs/examples/look_fire_walk.txt";
    RunResult r = RunGame(Range() + " --frames 200 --input " + example + " --state-hash");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(HashOf(r).size(), 16u) << r.out;
}

TEST(AutomationBinary, FilesThatCannotBeWrittenStopTheRunWithTheirPath) {
    struct Case {
        const char* option;
    };
    // Both options name an output file, and both must report a bad path in the same form, with
    // exit code 2 as for a bad script.
    const Case cases[] = {{"--record"}, {"--dump-state"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        RunResult r = RunGame(Range() + " --frames 5 " + c.option + " /nonexistent/dir/out.txt");
        EXPECT_EQ(r.exitCode, 2);
        // The tail is the system's own text for a missing directory, as POSIX platforms word it.
        // The exact match also rules out any other output.
        EXPECT_EQ(r.out,
                  std::string("tallgrass: ") + c.option + " /nonexistent/dir/out.txt: No such file or directory\n");
    }
}

TEST(AutomationBinary, TheDumpHoldsTheRunsStateAtExit) {
    TempDir dir;
    RunResult r = RunGame(Range() + " --frames 30 --dump-state " + dir.Path("state.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto d = nlohmann::json::parse(dir.Read("state.json"));
    EXPECT_EQ(d["schema"], 1);
    EXPECT_EQ(d["frame"], 30);
    // 30 frames at a fixed 60 steps a second make 0.5 s of game time, however long the run really
    // took.
    EXPECT_NEAR(d["time"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(d["scene"]["list"], "campaign");
    EXPECT_EQ(d["scene"]["index"], RangeIndex());
    EXPECT_EQ(d["scene"]["file"], "scenes/range.json");
    EXPECT_EQ(d["objectCounts"]["byTag"]["Player"], 1);
    // Stays false when no tagged entry is the player, so an empty list fails too. The count of 1
    // checked above means that a later entry cannot overwrite the result.
    bool player = false;
    for (auto& t : d["tagged"])
        if (t["tag"] == "Player") player = t["active"] == true && t["position"].size() == 3;
    EXPECT_TRUE(player);
    ASSERT_FALSE(d["cameras"].empty());
    EXPECT_EQ(d["cameras"][0]["viewport"].size(), 4u);
    EXPECT_FALSE(d["gui"].empty());
    EXPECT_TRUE(d["shared"]["Score"].contains("score"));
    EXPECT_TRUE(d["shared"]["GamePlay"].contains("playerHealth"));
    EXPECT_TRUE(d["shared"]["TimerClass9"].contains("min"));
    EXPECT_TRUE(d["store"].is_object());
    EXPECT_TRUE(d["delayedCalls"].is_array());
    EXPECT_TRUE(d["log"].is_array());
}

TEST(AutomationBinary, DumpEveryWritesOneLinePerStepAndOneAtExit) {
    TempDir dir;
    RunResult r = RunGame(Range() + " --frames 25 --dump-every 10 --dump-state " + dir.Path("lines.jsonl"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::istringstream lines(dir.Read("lines.jsonl"));
    std::vector<int> frames;
    for (std::string line; std::getline(lines, line);) frames.push_back(nlohmann::json::parse(line)["frame"]);
    // Steps 10 and 20 are multiples of 10. The run ends at 25, which is not, so the last line
    // comes from the dump at exit.
    EXPECT_EQ(frames, (std::vector<int>{10, 20, 25}));
}

// The states of a --dump-every 1 run, by frame.
std::vector<nlohmann::json> States(const TempDir& dir, const std::string& file) {
    // The first line is frame 1, so in a run with --dump-every 1 the state of frame n is at index
    // n - 1.
    std::vector<nlohmann::json> states;
    std::istringstream lines(dir.Read(file));
    for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line));
    return states;
}

// The GUI item of `kind` and `styleIndex` in a state, or null.
const nlohmann::json* GuiItem(const nlohmann::json& state, const std::string& kind, int styleIndex) {
    // Returns the first match as a pointer into the given state, so the state must outlive the
    // pointer and must not be changed meanwhile.
    for (const auto& item : state["gui"])
        if (item["kind"] == kind && item["styleIndex"] == styleIndex) return &item;
    return nullptr;
}

// As a player would: Escape opens the main menu's quit dialog, a tap on its "no" button (found in the dump)
// closes it again, and the game carries on.
TEST(AutomationBinary, AScriptOpensAndClosesTheQuitDialogThroughTheDump) {
    constexpr int kDialog = 21, kStay = 23;  // the dialog's box and its "stay" button, by skin style
    TempDir dir;
    // Both runs use the same menu scene and a data folder inside the temporary one, which keeps
    // them apart from any data outside the test.
    const std::string menu = "--headless --data-dir " + dir.Path("data") + " --list campaign --scene " +
                             std::to_string(testing::CampaignIndexOf("scenes/main_menu.json"));
    const std::string open = dir.Write("open.txt", "@10 key press Escape\n");
    RunResult opened = RunGame(menu + " --frames 20 --input " + open + " --dump-state " + dir.Path("open.json"));
    ASSERT_EQ(opened.exitCode, 0) << opened.out;
    auto state = nlohmann::json::parse(dir.Read("open.json"));
    // Must stop the test on failure, because the next line dereferences the same lookup.
    ASSERT_NE(GuiItem(state, "Box", kDialog), nullptr) << state["gui"].dump();
    EXPECT_NE((*GuiItem(state, "Box", kDialog))["skin"], "default");  // drawn with the menu's own skin
    const nlohmann::json* stay = GuiItem(state, "Button", kStay);
    ASSERT_NE(stay, nullptr);
    // The rect is x, y, width and height, so the tap goes to the middle: [600, 400, 100, 40] would
    // give 650, 420. Taking it from the dump lets the layout move without breaking the test.
    const auto& r = (*stay)["rect"];
    const int x = static_cast<int>(r[0].get<float>() + r[2].get<float>() / 2);
    const int y = static_cast<int>(r[1].get<float>() + r[3].get<float>() / 2);

    // A new process starts from the menu again, so the script repeats the Escape at frame 10 to
    // reopen the dialog. The tap at 30 comes well after frame 20, where the first run saw the
    // button.
    const std::string both = dir.Write("both.txt", "@10 key press Escape\n@30 tap " + std::to_string(x) + " " +
                                                       std::to_string(y) + "\n");
    RunResult closed = RunGame(menu + " --frames 40 --dump-every 1 --input " + both + " --dump-state " +
                               dir.Path("both.jsonl"));
    ASSERT_EQ(closed.exitCode, 0) << closed.out;
    auto states = States(dir, "both.jsonl");
    ASSERT_EQ(states.size(), 40u);
    EXPECT_EQ(GuiItem(states[8], "Box", kDialog), nullptr);   // frame 9: not yet
    EXPECT_NE(GuiItem(states[19], "Box", kDialog), nullptr);  // frame 20: open
    // Keeps the last frame in which the button reports a click. It stays 0 when there is none,
    // which fails the check for 30 or later.
    int clickedAt = 0;
    for (const auto& s : states)
        if (const auto* b = GuiItem(s, "Button", kStay); b && (*b)["clicked"] == true) clickedAt = s["frame"];
    EXPECT_GE(clickedAt, 30);
    EXPECT_EQ(GuiItem(states.back(), "Box", kDialog), nullptr);  // closed again
    EXPECT_NE(GuiItem(states.back(), "Box", 12), nullptr);          // the main page is back
}

}  // namespace
}  // namespace tg
