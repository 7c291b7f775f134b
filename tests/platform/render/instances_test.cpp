#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/instances.h"

namespace tg {
namespace {

// A stand-in for a render component: joins the list while it lives.
struct Item {
    int id;
    explicit Item(int i) : id(i) { Instances<Item>::Add(this); }
    ~Item() { Instances<Item>::Remove(this); }
};

std::vector<int> Walk() {
    std::vector<int> ids;
    Instances<Item>::ForEach([&](Item* t) { ids.push_back(t->id); });
    return ids;
}

std::vector<std::unique_ptr<Item>> Make(int n) {
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < n; ++i) items.push_back(std::make_unique<Item>(i));
    return items;
}

TEST(Instances, RemovalKeepsTheOthersInCreationOrder) {
    struct Case {
        std::vector<int> removed;  // in this order
        std::vector<int> left;
    };
    for (const Case& c : {Case{{0}, {1, 2, 3, 4, 5}}, Case{{5}, {0, 1, 2, 3, 4}}, Case{{2, 3}, {0, 1, 4, 5}},
                          Case{{4, 0, 2}, {1, 3, 5}}, Case{{1, 3, 5, 0, 2}, {4}}, Case{{0, 1, 2, 3, 4, 5}, {}}}) {
        auto items = Make(6);
        for (int r : c.removed) items[r].reset();
        EXPECT_EQ(Walk(), c.left) << "first removed " << c.removed.front();
        // One made after the removals comes last; the list holds nothing of the freed ones.
        Item late(9);
        std::vector<int> withLate = c.left;
        withLate.push_back(9);
        EXPECT_EQ(Walk(), withLate);
    }
    EXPECT_TRUE(Walk().empty());
}

TEST(Instances, ManyRemovalsThenAdditionsStayInOrder) {
    // Enough removals that the list closes its gaps several times on the way.
    auto items = Make(300);
    std::vector<int> left;
    for (int i = 0; i < 300; ++i)
        if (i % 7 == 3) left.push_back(i);
        else items[i].reset();
    EXPECT_EQ(Walk(), left);
    Item a(1000), b(1001);
    left.push_back(1000);
    left.push_back(1001);
    EXPECT_EQ(Walk(), left);
    items.clear();
    EXPECT_EQ(Walk(), (std::vector<int>{1000, 1001}));
}

TEST(Instances, RemovedOrAddedDuringAWalk) {
    auto items = Make(8);
    std::unique_ptr<Item> added;
    std::vector<int> seen;
    Instances<Item>::ForEach([&](Item* t) {
        seen.push_back(t->id);
        if (t->id == 2) {
            // Behind the walk and ahead of it (so many that the list would close its gaps); the ones
            // ahead are not visited, the new one is.
            items[1].reset();
            items[4].reset();
            items[5].reset();
            items[6].reset();
            added = std::make_unique<Item>(20);
        }
        if (t->id == 3) items[3].reset();  // itself
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 7, 20}));
    EXPECT_EQ(Walk(), (std::vector<int>{0, 2, 7, 20}));
}

TEST(Instances, RemovingOneNotListedChangesNothing) {
    auto items = Make(3);
    Item* stray = items[1].get();
    Instances<Item>::Remove(stray);
    Instances<Item>::Remove(stray);  // twice: the second finds nothing
    EXPECT_EQ(Walk(), (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace tg
