// What the player sees of the test advertisements: the banner strip, an interstitial with
// its close button and a rewarded video with its countdown, drawn over a level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "TestAds.h"
#include "TestPictures.h"
#include "ads/AdsManager.h"
#include "ads/RemoteConfigManager.h"

#include "host/physics/PhysicsWorld.h"
#include "host/view/Camera.h"
#include "host/view/Presentation.h"

namespace {

// 0xAARRGGBB as colour channels 0..1.
host::Color Channels(uint32_t p) {
    return {static_cast<float>((p >> 16) & 255) / 255.0f, static_cast<float>((p >> 8) & 255) / 255.0f,
            static_cast<float>(p & 255) / 255.0f, 1.0f};
}
bool Near(host::Color a, host::Color b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
}

TEST(TestAdsPictures, BannerInterstitialAndVideoAreDrawnOverTheLevel) {
    testing_support::FastTestAds fast({1, 1, 1, 1}, 5.0);
    testing_support::PicturedWorld pictured;
    testing_support::TestWorld& t = pictured.t;
    host::Presentation& presentation = pictured.presentation;
    t.world.LoadSceneNow("Level1");
    t.Frames(1);
    auto frame = [&] { t.Frames(1); };
    ads::AdsManager* ads = ads::AdsManager::Instance();
    ASSERT_TRUE(testing_support::FramesUntil(frame, [&] { return ads->Screen()->VisibleBanner() != nullptr; }));
    t.Frames(2);
    auto shot = [&](const char* name) {
        std::string path = ::testing::TempDir() + "/ads-" + name + ".png";
        EXPECT_TRUE(presentation.WriteScreenshot(path)) << path;
    };
    int w = host::Screen::Width(), h = host::Screen::Height();
    shot("banner");
    // The strip at the bottom centre carries network 1's amber.
    EXPECT_TRUE(Near(Channels(presentation.PixelAt(w / 2 - 220, h - 4)), {0.93f, 0.55f, 0.13f, 1}));

    ads::RemoteConfigManager::Instance()->ApplyNode(
        nlohmann::json::parse(R"({"step_show_ads_new": "0", "step_show_gift_new": "2"})"), false);
    ASSERT_TRUE(testing_support::FramesUntil(frame, [&] {
        return ads->theAdsNetwork0->interstitial && ads->theAdsNetwork0->interstitial->IsLoaded() &&
               ads->Sdks().network2->IsReady("rewardedVideo");
    }));
    ads->ShowInterstitialAds();
    t.Frames(2);
    shot("interstitial");
    uint32_t corner = presentation.PixelAt(4, 4);
    EXPECT_LT(Channels(corner).r + Channels(corner).g + Channels(corner).b, 0.4f);  // the level is covered
    ads->Screen()->Close();
    t.Frames(2);

    ads->ShowRewardedVideo();
    t.Frames(90);  // a second and a half into the five-second video
    shot("video");
    EXPECT_NE(ads->Screen()->Current(), nullptr);
    EXPECT_GT(ads->Screen()->Remaining(), 3.0);
    ads->Screen()->Close();
    t.Frames(2);
}

}  // namespace
