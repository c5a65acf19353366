// The HUD fades while an enemy is behind it, and comes back once nothing is.
#include <gtest/gtest.h>

#include "enemies/EnemyYard.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"
#include "level/GameManager.h"
#include "level/HudFade.h"

namespace {

using enemies_test::EnemyYard;

TEST(HudFade, AnEnemyOnAGirderBehindTheCountsFadesTheHudUntilItHasGone) {
    EnemyYard y;
    // The view's top-left corner is at (-6.2, 5.5) on a 16:9 screen: the counts cover about
    // (-6.1 .. -2.8, 4.2 .. 5.4). A gunner stands there, held in place as if on a girder. It starts
    // on the screen, off the counts: one far off would rest where it stands until the view came.
    y.Load(R"({"name": "View", "tag": "MainCamera", "position": [0, 2, -10],)"
           R"( "components": [{"type": "Camera", "orthographicSize": 3.5}]},)"
           R"( {"name": "LevelUI", "template": "LevelUI"}, )" +
               EnemyYard::Enemy("Gunner", "ShooterIdleBlue", 4.0f, 4.8f,
                                R"({"type": "Body", "bodyType": "Kinematic"}, {"type": "EnemyShoot", "speed": 0})"),
           0.0f);
    auto* fade = host::World::Current().FindFirstActive<level::HudFade>();
    ASSERT_NE(fade, nullptr);
    auto* backing = fade->area->gameObject->GetComponent<host::UiImage>();
    const float own = backing->color.a;
    const host::UiText* coins = level::GameManager::Instance()->textCoin.Get();
    y.Frames(30);
    EXPECT_FALSE(fade->SomethingBehind());
    EXPECT_FLOAT_EQ(backing->color.a, own);

    y.tw.world.Find("Gunner")->SetPosition(host::Vec2{-4.5f, 4.8f});
    y.Frames(30);
    EXPECT_TRUE(fade->SomethingBehind());
    EXPECT_FLOAT_EQ(backing->color.a, own * fade->fadedOpacity);
    EXPECT_FLOAT_EQ(coins->color.a, fade->fadedOpacity);

    y.tw.world.Find("Gunner")->SetPosition(host::Vec2{4.0f, 4.8f});
    y.Frames(30);
    EXPECT_FLOAT_EQ(backing->color.a, own);
    EXPECT_FLOAT_EQ(coins->color.a, 1.0f);
}

}  // namespace
