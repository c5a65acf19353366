// Breaking boxes: how many coins, from which slots, the effect, the box gone; the coin yard end to end.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjectsWorld.h"
#include "host/core/Random.h"
#include "objects/BoxController.h"

namespace {

using objects::BoxController;
using objects::Coin;
using objects_test::GroundObject;
using objects_test::ObjectsWorld;

TEST(BoxController, ReleasesOneToDefaultPlusOneCoinsFromTheCoinSlotsAndTheEffect) {
    struct Case {
        int amountCointDefault;
        std::set<int> counts;  ///< every count the draws must produce, and nothing else
    };
    // A default of 0 leaves one outcome, a single coin; a default of 2 must give 1, 2 and 3
    // somewhere in the 24 seeds, so a count that never turns up fails the set comparison just as
    // an extra one does.
    const Case cases[] = {{0, {1}}, {2, {1, 2, 3}}};
    for (const Case& c : cases) {
        std::set<int> counts, slots;
        // A fresh world for each seed keeps coins of earlier rounds out of the active counts.
        for (uint64_t seed = 1; seed <= 24; ++seed) {
            ObjectsWorld w;
            std::string crate = GroundObject();
            crate.append(R"(, {"name": "Crate", "template": "Box", "position": [3, 0.5],)")
                .append(R"( "components": [{"type": "BoxController", "amountCointDefault": )")
                .append(std::to_string(c.amountCointDefault))
                .append("}]}");
            w.Load(crate);
            w.Frames(1);
            host::GameObject* box = w.tw.world.Find("Crate");
            host::Ref<host::GameObject> alive = box;
            // Seeded after loading and the first frame, so draws made during setup cannot shift
            // the ones the box makes.
            host::Random::Seed(seed);
            box->GetComponent<BoxController>()->TriggerPlayerAttackBox();

            const int released = w.ActiveIn(8) + w.ActiveIn(9);
            counts.insert(released);
            // The box can still be read here because it is only removed when the frame runs; an
            // amountCoint of 2 means 3 coins released.
            EXPECT_EQ(released, box->GetComponent<BoxController>()->amountCoint + 1);
            for (int slot : {8, 9}) {
                for (host::GameObject* o : w.Pool().listPool[static_cast<size_t>(slot)]) {
                    if (!o->ActiveInHierarchy()) continue;
                    slots.insert(slot);
                    EXPECT_EQ(o->Position2(), (host::Vec2{3.0f, 0.5f}));
                    // The flag clears in a coin's first frame, so this has to be checked before
                    // the world advances.
                    EXPECT_TRUE(o->GetComponent<Coin>()->checkCoinBorn);
                }
            }
            ASSERT_EQ(w.ActiveIn(13), 1);
            for (host::GameObject* o : w.Pool().listPool[13]) {
                if (o->ActiveInHierarchy()) {
                    EXPECT_EQ(o->Position2(), (host::Vec2{3.0f, 0.5f}));
                }
            }
            // Breaking a box is not a pickup, so the pick effect and the coin text stay inactive.
            EXPECT_EQ(w.ActiveIn(14) + w.ActiveIn(18), 0);
            w.Frames(1);
            EXPECT_FALSE(alive) << "the box goes at the end of the frame";
        }
        EXPECT_EQ(counts, c.counts) << "amountCointDefault " << c.amountCointDefault;
        // Checked for each default: even with one coin per box, both slots must come up across the
        // seeds.
        EXPECT_EQ(slots, (std::set<int>{8, 9}));
    }
}

TEST(CoinYard, BrokenBoxesLeaveTheirCoinsRestingOnPlatforms) {
    ObjectsWorld w;
    host::Random::Seed(7);
    w.tw.world.LoadSceneNow("CoinYard");
    w.Frames(1);
    std::vector<BoxController*> boxes;
    // Looks at root objects only, so a box nested under a parent would leave the count below 3.
    for (host::GameObject* root : w.tw.world.Roots()) {
        if (auto* box = root->GetComponent<BoxController>()) boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 3u);
    int expected = 0;
    for (BoxController* box : boxes) {
        box->TriggerPlayerAttackBox();
        // Read before any frame runs, while the broken boxes still exist.
        expected += box->amountCoint + 1;
    }
    w.Frames(180);
    int resting = 0;
    for (int slot : {8, 9}) {
        for (host::GameObject* o : w.Pool().listPool[static_cast<size_t>(slot)]) {
            if (!o->ActiveInHierarchy()) continue;
            const Coin* coin = o->GetComponent<Coin>();
            // A coin drops its gravity when it comes to rest, so zero here means landed.
            EXPECT_EQ(coin->theBody2D->GravityScale(), 0.0f) << o->Path();
            EXPECT_GT(o->Position().y, 0.0f) << o->Path();
            ++resting;
        }
    }
    // Also catches coins that were lost or deactivated on the way down.
    EXPECT_EQ(resting, expected);
    EXPECT_EQ(w.ActiveIn(13), 0) << "the break effects have run out";
}

}  // namespace
