/*
 * Checks how clip JSON becomes curves and how faulty JSON is refused. Two tests feed inline text
 * to ParseAnimationClip, which returns a clip, or null with the error text filled in. The last
 * test builds a Curve by hand, so easing is tested there apart from parsing.
 */
#include "platform/anim/clip_json.h"

#include <gtest/gtest.h>

namespace tg {
namespace {

using nlohmann::json;

TEST(ClipJson, ReadsKeysInterpolationAndDefaults) {
    json j = json::parse(R"({
        "kind": "clip", "wrapMode": "Loop", "interpolation": "smooth",
        "children": {
            ".":    {"rotation": [[0, 0, 0, 0], [1, 0, 360, 0]]},
            "Bolt": {"position": {"interpolation": "linear", "keys": [[0, 0, 0, 0], {"t": 0.5, "v": [0, 0, -1]}]}}
        }})");
    std::string error;
    auto clip = ParseAnimationClip(j, "Bolt", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "Bolt");  // from the file name
    EXPECT_FLOAT_EQ(clip->length, 1.0f);  // the last key
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    ASSERT_EQ(clip->children.size(), 2u);
    // The "." child comes back with an empty path. Picking by path keeps the test independent of
    // the order in which the children are stored.
    const ChildCurves& self = clip->children[0].path.empty() ? clip->children[0] : clip->children[1];
    const ChildCurves& bolt = clip->children[0].path.empty() ? clip->children[1] : clip->children[0];
    EXPECT_EQ(bolt.path, "Bolt");
    // Smooth keys ease: a quarter of the way in time is well short of a quarter of the turn.
    EXPECT_NEAR(self.rotation.Evaluate(0.25f).y, 360.0f * 0.15625f, 1e-3f);
    // With zero slope at both keys the ease is 3u² - 2u³: 0.1875 - 0.03125 = 0.15625 at u = 0.25
    // above, and exactly one half here.
    EXPECT_NEAR(self.rotation.Evaluate(0.5f).y, 180.0f, 1e-3f);
    EXPECT_NEAR(bolt.position.Evaluate(0.25f).z, -0.5f, 1e-6f);
    EXPECT_NEAR(bolt.position.Evaluate(0.9f).z, -1.0f, 1e-6f);  // held after the last key
}

TEST(ClipJson, BadDataNamesWhereAndWhat) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The two scale cases both fail on length: in one a key at 1 lies past the stated 0.5, in the
    // other the only key is at 0, so the derived length is 0.
    for (Case c : {Case{R"({"children": {"A": {"position": [[0, 1, 2]]}}})", "/children/A/position/0"},
                   Case{R"({"children": {"A": {"position": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}}})",
                        "/children/A/position/1"},
                   Case{R"({"children": {"A": {"wobble": [[0, 0, 0, 0]]}}})", "/children/A/wobble"},
                   Case{R"({"children": {"A": {"position": []}}})", "/children/A/position"},
                   Case{R"({"wrapMode": "Forever", "children": {}})", "/wrapMode"},
                   Case{R"({"length": 0.5, "children": {"A": {"scale": [[1, 1, 1, 1]]}}})", "/length"},
                   Case{R"({"children": {"A": {"scale": [[0, 1, 1, 1]]}}})", "/length"},
                   Case{R"({"speed": 2, "children": {}})", "/speed"},
                   Case{R"({"kind": "sound", "children": {}})", "/kind"}}) {
        std::string error;
        EXPECT_EQ(ParseAnimationClip(json::parse(c.text), "X", error), nullptr) << c.text;
        // rfind with position 0 matches only at the start, so the error must begin with the path
        // while the wording after it stays free.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

TEST(ClipCurve, SmoothKeysNeverOvershootAHold) {
    Curve c;
    c.interpolation = KeyInterpolation::Smooth;
    // A slope averaged from the neighbours would be (1 - 0) / (1 - 0) = 1 at the 0.5 key and would
    // carry x above 1 during the hold.
    c.keys = {{0.0f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1.0f, {1, 0, 0}}, {2.0f, {0, 0, 0}}};
    for (float t = 0.0f; t <= 2.0f; t += 0.01f) {
        float x = c.Evaluate(t).x;
        EXPECT_LE(x, 1.0f + 1e-6f) << t;
        EXPECT_GE(x, -1e-6f) << t;
    }
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f).x, 1.0f);  // the hold stays put
}

}  // namespace
}  // namespace tg
