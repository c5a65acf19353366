// The damage counter's callbacks and its empty state.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "foundation/Health.h"

namespace {

// Drives a damage counter through rows of hits and compares the callbacks it makes and the damage
// left. Damage counts up towards the maximum: a hit that stays below it calls OnDecreased, and one
// that reaches it calls only OnEmpty, after which the count is back at 0. With no OnEmpty set the
// count stays full and later hits are ignored.
struct Case {
    const char* what;
    float maxHealth;
    bool withEmpty;
    std::vector<float> hits;
    std::string calls;  ///< one letter per callback: d = decreased, e = empty
    float damageAfter;
};

TEST(Health, HitsCallTheRightSlot) {
    // In the third row 10 calls back, 15 brings the count to 25 of 20 in silence, and both 5s are
    // ignored.
    const Case cases[] = {
        {"three hits to empty", 30, true, {10, 10, 10}, "dde", 0},
        {"one big hit", 10, true, {25}, "e", 0},
        {"no empty slot stays empty", 20, false, {10, 15, 5, 5}, "d", 25},
        {"maximum 0 starts empty", 0, true, {10}, "", 0},
        {"negative heals and still reports", 30, true, {20, -15, 20}, "ddd", 25},
        {"zero is a hit", 30, true, {0}, "d", 0},
        {"next life starts full", 20, true, {20, 10}, "ed", 10},
    };
    testing_support::TestWorld t;
    t.Load(R"({"objects": [{"name": "H", "components": [{"type": "Health"}]}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* h = t.world.Find("H")->GetComponent<foundation::Health>();
        h->damage = 0;
        h->Maxhealth(c.maxHealth);
        std::string calls;
        h->OnDecreased = [&] { calls += 'd'; };
        // The rounds share one component and the lambdas refer to this round's string, so both
        // slots are replaced before the next hit.
        h->OnEmpty = nullptr;
        if (c.withEmpty) h->OnEmpty = [&] { calls += 'e'; };
        for (float hit : c.hits) h->Decrease(hit);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FLOAT_EQ(h->damage, c.damageAfter);
    }
}

TEST(Health, AHitDuringTheEmptyCallbackIsIgnored) {
    testing_support::TestWorld t;
    t.Load(R"({"objects": [{"name": "H", "components": [{"type": "Health", "maxHealth": 10}]}]})");
    auto* h = t.world.Find("H")->GetComponent<foundation::Health>();
    int empties = 0;
    h->OnEmpty = [&] {
        ++empties;
        // If this inner hit counted, it would empty the health again and call back without end.
        h->Decrease(10);
    };
    h->Decrease(10);
    EXPECT_EQ(empties, 1);
    EXPECT_FLOAT_EQ(h->damage, 0.0f);
}

}  // namespace
