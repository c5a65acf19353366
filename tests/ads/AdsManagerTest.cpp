// The ad service's contract with its callers: one persistent instance, rewards on the main loop.
#include <gtest/gtest.h>

#include <thread>

#include "TestWorld.h"
#include "ads/AdsManager.h"

using ads::AdsManager;
using testing_support::TestWorld;

namespace {

// Drives the ad service through small JSON scenes and checks what its callers rely on: a single
// instance outlives scene loads, and a reward is paid on the main loop to the handler that holds
// the slot. Each test loads a scene and runs a frame so that its components start, then acts
// through AdsManager. RewardTaker is the owner that reward handlers are bound to, and its fields
// show whether it was paid and on which thread.
class RewardTaker final : public host::Component {
  public:
    static void Describe(host::Describer<RewardTaker>&) {}
    int paid = 0;
    std::thread::id paidOn;
};
RIVET_COMPONENT(RewardTaker)

constexpr const char* kMenu = R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]},
                                               {"name": "Taker", "components": [{"type": "RewardTaker"}]}]})";

TEST(AdsManager, OneInstanceSurvivesReloadsOfTheFirstScene) {
    TestWorld t;
    t.Load(kMenu, "Menu");
    t.Frames(1);
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->isShowBanner);  // asks for the banner at start
    ads->ShowInterstitialAds();
    ads->HideBanner();
    t.Load(R"({"objects": []})", "Level");
    // The menu names an AdsManager again, so this load brings a second one. It must give way to
    // the first, whose request count and hidden banner are checked below.
    t.Load(kMenu, "Menu");
    t.Frames(2);
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(ads->interstitialRequests, 1);
    EXPECT_FALSE(ads->isShowBanner);  // not restarted: the start did not run again
    int copies = 0;
    for (host::GameObject* r : t.world.Roots()) copies += r->GetComponent<AdsManager>() ? 1 : 0;
    EXPECT_EQ(copies, 1);
}

TEST(AdsManager, RewardFromAnotherThreadRunsOnTheMainLoopEvenWhilePaused) {
    TestWorld t;
    t.Load(kMenu, "Menu");
    t.Frames(1);
    auto* first = t.world.Find("Taker")->GetComponent<RewardTaker>();
    host::GameObject* other = t.world.CreateObject("Other");
    auto* second = other->AddComponent<RewardTaker>();
    AdsManager::OnRewardBasedVideo = ads::DelegateRewardBasedVideo(first, [first] { ++first->paid; });
    AdsManager::OnRewardBasedVideo = ads::DelegateRewardBasedVideo(second, [second] {
        ++second->paid;
        second->paidOn = std::this_thread::get_id();
    });
    host::Time::SetTimeScale(0.0f);
    std::thread network([] { AdsManager::ReportRewardEarned(); });
    // Joining first proves that the report has finished, so a count of zero afterwards means the
    // reward is queued for a frame and not merely late.
    network.join();
    EXPECT_EQ(second->paid, 0);  // not inside the network's thread
    t.Frames(1);
    EXPECT_EQ(second->paid, 1);
    EXPECT_EQ(first->paid, 0);  // the slot holds only the last handler
    EXPECT_EQ(second->paidOn, std::this_thread::get_id());
    t.Frames(3);
    EXPECT_EQ(second->paid, 1);  // one video, one payment
    host::Time::SetTimeScale(1.0f);
}

TEST(AdsManager, RewardForAHandlerWhoseSceneIsGoneReachesNothing) {
    TestWorld t;
    t.Load(kMenu, "Shop");
    t.Frames(1);
    auto* taker = t.world.Find("Taker")->GetComponent<RewardTaker>();
    // The counter lives outside the component, so it can still be read once the scene change has
    // destroyed the taker.
    int* paidAfterUnload = new int(0);
    AdsManager::OnRewardBasedVideo = ads::DelegateRewardBasedVideo(taker, [taker, paidAfterUnload] {
        ++*paidAfterUnload;
        ++taker->paid;  // would touch freed memory if it ran
    });
    t.Load(R"({"objects": []})", "Map");
    AdsManager::ReportRewardEarned();
    t.Frames(2);
    EXPECT_EQ(*paidAfterUnload, 0);
    delete paidAfterUnload;
    // The slot is static and outlives this test, so the handler with its dead pointers is cleared
    // here.
    AdsManager::OnRewardBasedVideo = {};
}

}  // namespace
