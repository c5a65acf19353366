// Pictures of the first level in play, as a player sees them: each gun firing, the pause
// and buy-life panels. The PNGs land in the test's temporary folder for a human to look at;
// the test checks that each is drawn and differs from the others.
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "foundation/Health.h"
#include "host/app/Application.h"
#include "host/physics/PhysicsWorld.h"
#include "host/view/Presentation.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace {

TEST(Level1Pictures, GunsAndPanelsAreDrawn) {
    testing_support::TestWorld t(testing_support::GameAssets());
    host::RunOptions options;
    options.headless = true;
    host::PhysicsWorld physics(t.world);
    t.world.SetPhysics(&physics);
    host::Presentation presentation(t.world, options);
    presentation.SetDrawEveryFrame(true);
    t.world.SetPresenter(&presentation);
    t.world.LoadSceneNow("Level1");
    t.Frames(30);
    auto* hero = player::Player::Instance();
    ASSERT_TRUE(hero && hero->gunPlay);
    hero->gameObject->SetPosition(host::Vec2{-3.0f, 0.76f});

    std::vector<uint32_t> samples;
    auto shot = [&](const std::string& name) {
        std::string path = ::testing::TempDir() + "/level1-" + name + ".png";
        EXPECT_TRUE(presentation.WriteScreenshot(path)) << path;
        uint32_t sum = 0;
        for (int y = 200; y < 520; y += 7)
            for (int x = 300; x < 1000; x += 11) sum = sum * 31 + presentation.PixelAt(x, y);
        samples.push_back(sum);
    };
    for (int k = 0; k < 5; ++k) {
        hero->gunStyle = static_cast<weapons::GunStyle>(k);
        hero->gunPlay->isFiring = true;
        t.Frames(k == 2 ? 26 : 14);  // the shell is caught as it bursts
        shot("gun" + std::to_string(k + 1));
        hero->gunPlay->isFiring = false;
        t.Frames(60);
    }
    level::GameManager::Instance()->ShowPanePause();
    t.Frames(2);
    shot("pause");
    level::GameManager::Instance()->ContinueGame();
    hero->numberOfLife = 1;
    hero->theHealth->damage = hero->theHealth->maxHealth;
    hero->theHealth->damage -= 10;
    hero->theHealth->Decrease(10);
    t.Frames(90);
    shot("buylife");
    for (size_t i = 1; i < samples.size(); ++i) EXPECT_NE(samples[i], samples[i - 1]) << i;
    host::Time::SetTimeScale(1.0f);
    t.world.SetPresenter(nullptr);
    t.world.SetPhysics(nullptr);
    t.world.Clear();
}

}  // namespace
