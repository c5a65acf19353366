// The kill zone keeps itself under the player sideways and stays put without one.
#include <gtest/gtest.h>

#include "ObjectsWorld.h"

namespace {

using objects_test::GroundObject;
using objects_test::ObjectsWorld;

TEST(KillZone, FollowsThePlayersXOnlyAndStaysWithoutAPlayer) {
    ObjectsWorld w;
    std::string objects = GroundObject();
    // The zone's height of -8 and depth of 0.5 differ from the player's, so copying more than x
    // would show up in the checks below.
    objects.append(R"(, {"name": "Hero", "template": "Player", "position": [0, 1]})")
        .append(R"(, {"name": "KillZone", "template": "KillZone", "position": [0, -8, 0.5]})");
    w.Load(objects);
    host::GameObject* hero = w.tw.world.Find("Hero");
    host::GameObject* zone = w.tw.world.Find("KillZone");
    ASSERT_TRUE(hero && zone);
    EXPECT_EQ(zone->tag, "Area");
    // Right, left and right again, with the player also raised to 3, which the zone must ignore.
    for (float x : {4.0f, -7.5f, 0.25f}) {
        hero->SetPosition(host::Vec2{x, 3.0f});
        w.Frames(1);
        EXPECT_EQ(zone->Position().x, hero->Position().x);
        EXPECT_EQ(zone->Position().y, -8.0f);
        EXPECT_EQ(zone->Position().z, 0.5f);
    }
    const float lastX = zone->Position().x;
    w.tw.world.Destroy(hero);
    // Several frames without a player must neither move the zone nor reset it.
    w.Frames(3);
    EXPECT_EQ(zone->Position().x, lastX);
}

}  // namespace
