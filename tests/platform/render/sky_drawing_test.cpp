/*
 * Builds sky geometry for a made-up camera and measures the vertex lists, with no picture
 * rendered. A time of day and a weather are resolved into a look, the look and a view go to a push
 * function, and the test examines the vector it fills. Between two calls with one look only the
 * view's time differs, so movement is checked by comparing vertices at the same index in both
 * lists.
 */
#include <gtest/gtest.h>

#include "platform/render/sky_drawing.h"

namespace tg {
namespace {

// The camera stands away from the origin on purpose of the checks below: drops laid round the
// world's origin would be 30 off in z, past the 19 allowed.
SkyView View(float time) {
    SkyView v;
    v.position = {10, 2, -30};
    v.right = {1, 0, 0};
    v.up = {0, 1, 0};
    v.forward = {0, 0, 1};
    v.farClip = 600;
    v.towardSun = Vector3{0, 0.3f, 1}.normalized();
    v.time = time;
    return v;
}

SceneLook Look(const char* time, const char* weather) {
    RenderSettings s;
    s.timeOfDay = time;
    s.weather = weather;
    return ResolveLook(s);
}

TEST(SkyDrawing, TheSunShowsAsGlowAndDiscUnlessCloudedOrSet) {
    struct Case {
        const char* weather;
        Vector3 towardSun;
        size_t vertices;
    };
    // Twelve vertices are two quads of six, one for the glow and one for the disc. Full cloud, or
    // a sun direction with a negative y, must push nothing at all.
    for (Case c : {Case{"clear", {0, 0.3f, 1}, 12u}, Case{"overcast", {0, 0.3f, 1}, 0u},
                   Case{"clear", {0, -0.5f, 1}, 0u}}) {
        SkyView v = View(0);
        v.towardSun = c.towardSun.normalized();
        std::vector<MeshVertex> out;
        PushSun(out, Look("noon", c.weather), v);
        ASSERT_EQ(out.size(), c.vertices) << c.weather;
        // In the sun's direction, beyond every hill and inside the far plane.
        for (auto& p : out) {
            Vector3 d = p.position - v.position;
            // A cosine of 0.9 allows about 26 degrees off the sun's direction, which leaves room
            // for the corners of the quads.
            EXPECT_GT(Vector3::Dot(d.normalized(), v.towardSun), 0.9f);
            EXPECT_LT(d.magnitude(), v.farClip);
        }
    }
}

TEST(SkyDrawing, MoreCloudsUnderCoverAllAboveTheHorizonAndTheyDrift) {
    EXPECT_GT(CloudCount(Look("noon", "overcast")), CloudCount(Look("noon", "cloudy")));
    EXPECT_GT(CloudCount(Look("noon", "cloudy")), CloudCount(Look("noon", "clear")));
    std::vector<MeshVertex> now, later;
    PushClouds(now, Look("noon", "cloudy"), View(0));
    PushClouds(later, Look("noon", "cloudy"), View(30));
    ASSERT_EQ(now.size(), static_cast<size_t>(CloudCount(Look("noon", "cloudy"))) * 6);
    ASSERT_EQ(now.size(), later.size());
    float moved = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_GT(now[i].position.y, View(0).position.y) << i;
        // Distances are summed over all vertices and averaged below, so some clouds may move
        // little as long as the mean passes one unit in 30 seconds.
        moved += (later[i].position - now[i].position).magnitude();
    }
    EXPECT_GT(moved / now.size(), 1.0f);
}

TEST(SkyDrawing, RainAndSnowFallInsideABoxRoundTheCameraAtAnyFrameRate) {
    EXPECT_TRUE([] {
        std::vector<MeshVertex> dry;
        PushPrecipitation(dry, Look("noon", "clear"), View(0));
        return dry.empty();
    }());
    for (const char* weather : {"rain", "snow"}) {
        const SceneLook look = Look("noon", weather);
        // The drops' places follow the clock alone: 10 steps of 1/10 s or 60 of 1/60 s end in the same spot.
        for (float dt : {1.0f / 60.0f, 1.0f / 10.0f}) {
            float t = 0;
            // Adding a half before the cast rounds to the nearest count, so an inexact 1/dt still
            // gives 60 or 10 steps.
            for (int i = 0; i < static_cast<int>(1.0f / dt + 0.5f); ++i) t += dt;
            std::vector<MeshVertex> a, b;
            PushPrecipitation(a, look, View(t));
            PushPrecipitation(b, look, View(1.0f));
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); i += 97) EXPECT_NEAR(a[i].position.y, b[i].position.y, 0.05f) << weather;
        }
        std::vector<MeshVertex> out, later;
        PushPrecipitation(out, look, View(2.0f));
        PushPrecipitation(later, look, View(2.05f));
        ASSERT_FALSE(out.empty());
        int fell = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            Vector3 d = out[i].position - View(2).position;
            EXPECT_LT(std::fabs(d.x), 19.0f) << weather;
            EXPECT_LT(std::fabs(d.z), 19.0f) << weather;
            EXPECT_LT(std::fabs(d.y), 8.0f) << weather;
            // The comparison adds 0 or 1. A drop that wrapped to the top within the 0.05 s counts
            // as not fallen, hence the nine tenths asked for below.
            fell += later[i].position.y < out[i].position.y;
        }
        EXPECT_GT(fell, static_cast<int>(out.size() * 0.9)) << weather;  // a few wrap to the top
    }
}

}  // namespace
}  // namespace tg
