#include "platform/core/object_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace tg {
namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!object_pool::Pooled()) GTEST_SKIP() << "the address sanitizer's build takes everything from the heap";
    }
};

// Sizes only these tests ask for, so no other test's freed places come first.
template <size_t N>
struct Padded final : Behaviour {
    char pad[N] = {};
};
using Big = Padded<720>;
using Bigger = Padded<840>;

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST_F(ObjectPoolTest, ObjectsOfOneSizeLieSideBySideInTheOrderMade) {
    using Alone = Padded<600>;  // a size no other object of this test program has
    std::vector<std::unique_ptr<Alone>> made;
    for (int i = 0; i < 12; ++i) made.push_back(std::make_unique<Alone>());
    const uintptr_t place = (sizeof(Alone) + object_pool::kGrain - 1) / object_pool::kGrain * object_pool::kGrain;
    int breaks = 0;  // where a block ran out and the next began
    for (size_t i = 1; i < made.size(); ++i)
        if (Address(made[i].get()) != Address(made[i - 1].get()) + place) ++breaks;
    EXPECT_LE(breaks, 1);
    for (auto& m : made) EXPECT_EQ(Address(m.get()) % object_pool::kGrain, 0u);
}

TEST_F(ObjectPoolTest, AFreedPlaceGoesToTheNextObjectOfItsSizeOnly) {
    const size_t live = object_pool::LiveCount();
    auto a = std::make_unique<Big>();
    auto b = std::make_unique<Bigger>();
    const uintptr_t bigAt = Address(a.get()), biggerAt = Address(b.get());
    a.reset();
    b.reset();
    EXPECT_EQ(object_pool::LiveCount(), live);
    // Deleted through the base, each place went back to its own size.
    std::unique_ptr<Object> c = std::make_unique<Bigger>();
    std::unique_ptr<Object> d = std::make_unique<Big>();
    EXPECT_EQ(Address(c.get()), biggerAt);
    EXPECT_EQ(Address(d.get()), bigAt);
    EXPECT_EQ(object_pool::LiveCount(), live + 2);
}

TEST_F(ObjectPoolTest, PlacesNeverOverlapAcrossSizesBlocksAndReuse) {
    struct Case {
        size_t bytes;
        int count;
    };
    // Small and large sizes, enough of one to fill several blocks, and sizes past the pooled ones.
    std::vector<std::pair<uintptr_t, size_t>> taken;
    std::vector<std::pair<void*, size_t>> held;
    for (int round = 0; round < 2; ++round) {
        for (Case c : {Case{8, 50}, Case{24, 3000}, Case{100, 400}, Case{1024, 70}, Case{4000, 3}}) {
            for (int i = 0; i < c.count; ++i) {
                void* p = object_pool::Allocate(c.bytes);
                std::fill_n(static_cast<unsigned char*>(p), c.bytes, static_cast<unsigned char>(i));
                held.push_back({p, c.bytes});
            }
        }
        if (round == 0) {  // free every other place: the second round takes them back first
            std::vector<std::pair<void*, size_t>> kept;
            for (size_t i = 0; i < held.size(); ++i) {
                if (i % 2 == 0) object_pool::Free(held[i].first, held[i].second);
                else kept.push_back(held[i]);
            }
            held.swap(kept);
        }
    }
    for (auto& [p, bytes] : held) taken.push_back({Address(p), bytes});
    std::sort(taken.begin(), taken.end());
    for (size_t i = 1; i < taken.size(); ++i)
        EXPECT_LE(taken[i - 1].first + taken[i - 1].second, taken[i].first) << "places " << i - 1 << " and " << i;
    for (auto& [p, bytes] : held) object_pool::Free(p, bytes);
}

TEST_F(ObjectPoolTest, SceneObjectsAndComponentsComeFromThePool) {
    Engine engine;
    const size_t live = object_pool::LiveCount();
    GameObject* obj = engine.CreateGameObject("Pooled");
    obj->AddComponent<Big>();
    EXPECT_EQ(object_pool::LiveCount(), live + 3);  // the object, its transform and the component
    engine.Destroy(obj);
    engine.Step(0.01f);
    EXPECT_EQ(object_pool::LiveCount(), live);
}

}  // namespace
}  // namespace tg
