// The mediation over the four networks, on the game's own test-ads SDKs (loads at once,
// on the game's clock unless a test asks for the window's own-thread SDKs): where the SDKs
// work, rotation, preloads, the last resort, odd remote orders, the banner chain, what
// each network pays for, and input behind the overlay.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "TestAds.h"
#include "TestWorld.h"
#include "ads/AdsManager.h"
#include "ads/RemoteConfigManager.h"
#include "ads/TestAdsOverlay.h"
#include "host/core/Input.h"
#include "host/core/Log.h"
#include "host/ui/UiButton.h"

using ads::AdsManager;
using ads::RemoteConfigManager;
using Order = std::vector<std::string>;

namespace {

class VideoWatcher final : public host::Component {
  public:
    static void Describe(host::Describer<VideoWatcher>&) {}
    int paid = 0;
    void Take() {
        AdsManager::OnRewardBasedVideo = ads::DelegateRewardBasedVideo(this, [this] { ++paid; });
    }
};
RIVET_COMPONENT(VideoWatcher)

constexpr const char* kWithRemote = R"({"objects": [
    {"name": "Ads", "components": [{"type": "AdsManager"}]},
    {"name": "Remote", "components": [{"type": "RemoteConfigManager"}]},
    {"name": "Shop", "components": [{"type": "VideoWatcher"}]},
    {"name": "Level", "components": [{"type": "VideoWatcher"}]}]})";
constexpr const char* kWithoutRemote = R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})";

// A first scene with the ad service on fast test ads.
class Service {
  public:
    explicit Service(std::array<double, 4> fill = {1, 1, 1, 1}, bool remote = true, double latency = 0.0,
                     ads::TestAdsClock clock = ads::TestAdsClock::Game)
        : fast_(fill, 1.0, latency, clock) {
        host::Log::Clear();
        t.Load(remote ? kWithRemote : kWithoutRemote, "Menu");
        t.Frames(1);
        ads = AdsManager::Instance();
    }
    ~Service() { AdsManager::OnRewardBasedVideo = {}; }

    void Frames(int n) { t.Frames(n); }
    bool Until(const std::function<bool()>& done, double seconds = 5.0) {
        return testing_support::FramesUntil([this] { t.Frames(1); }, done, seconds);
    }
    /// Frames for a short stretch of real time, for "nothing more happens" checks.
    void Settle(double seconds = 0.15) {
        Until([] { return false; }, seconds);
    }
    /// Gives the remote configuration node as the database would.
    void Remote(const char* node) { RemoteConfigManager::Instance()->ApplyNode(nlohmann::json::parse(node), false); }
    VideoWatcher* Taker(const char* name) { return t.world.Find(name)->GetComponent<VideoWatcher>(); }

    bool InterstitialReady(const std::string& code) {
        if (code == "0") return ads->theAdsNetwork0->interstitial && ads->theAdsNetwork0->interstitial->IsLoaded();
        if (code == "1") return ads->theAdsNetwork1->isLoadedFull;
        if (code == "2") return ads->Sdks().network2->IsReady("video");
        return ads->Sdks().network3->IsAdvertAvailable(ads->theAdsNetwork3->NETWORK_FULL);
    }
    bool RewardedReady(const std::string& code) {
        if (code == "0")
            return ads->theAdsNetwork0->rewardBasedVideo && ads->theAdsNetwork0->rewardBasedVideo->IsLoaded();
        if (code == "1") return ads->theAdsNetwork1->isLoadedReward;
        if (code == "2") return ads->Sdks().network2->IsReady("rewardedVideo");
        return ads->Sdks().network3->IsAdvertAvailable(ads->theAdsNetwork3->NETWORK_REWARD);
    }

    testing_support::FastTestAds fast_;
    testing_support::TestWorld t;
    AdsManager* ads = nullptr;
};

bool Logged(const std::string& line) {
    for (const std::string& l : host::Log::Lines())
        if (l == line) return true;
    return false;
}

// In a window the SDKs load on their own thread against the wall clock, as real ones do;
// elsewhere on the game's clock, in the frame, so a load lands at the same frame however
// slowly the frames come. Either way the adapters hear of it only inside a frame.
TEST(AdsMediation, SdksWorkOnTheirThreadInAWindowAndInTheFrameOtherwiseAndAdaptersHearOnTheMainLoop) {
    using ads::TestAdsClock;
    using namespace std::chrono_literals;
    constexpr double kLatency = 0.21;  // not a whole number of frames: no tie with the frame clock
    for (TestAdsClock clock : {TestAdsClock::Wall, TestAdsClock::Game}) {
        bool wall = clock == TestAdsClock::Wall;
        SCOPED_TRACE(wall ? "wall clock" : "game clock");
        Service s({1, 1, 1, 1}, true, kLatency, clock);  // the networks started in its first frame
        auto sdkLoaded = [&] { return s.ads->theAdsNetwork0->interstitial->IsLoaded(); };
        // No frame runs meanwhile.
        std::this_thread::sleep_for(400ms);
        if (wall) {
            EXPECT_TRUE(testing_support::FramesUntil([] {}, sdkLoaded));
        }
        EXPECT_EQ(sdkLoaded(), wall);
        EXPECT_FALSE(s.ads->theAdsNetwork1->isLoadedFull);  // its event waits for a frame
        if (wall) {
            EXPECT_TRUE(s.Until([&] { return s.ads->theAdsNetwork1->isLoadedFull; }));
        } else {
            // Due 0.21 s after the first frame: in the 14th (13/60 s later), slow frames or not.
            for (int f = 2; f <= 13; ++f) {
                if (f % 4 == 0) std::this_thread::sleep_for(30ms);
                s.Frames(1);
            }
            EXPECT_FALSE(sdkLoaded());
            EXPECT_FALSE(s.ads->theAdsNetwork1->isLoadedFull);
            s.Frames(1);
            EXPECT_TRUE(sdkLoaded());
            EXPECT_TRUE(s.ads->theAdsNetwork1->isLoadedFull);  // the same frame hands the event over
        }
        // A whole show, close and reload over that path.
        s.Remote(R"({"step_show_ads_new": "0", "step_show_gift_new": "2"})");
        s.ads->ShowInterstitialAds();
        ASSERT_EQ(s.ads->lastInterstitial.shownBy, "0");
        s.ads->Screen()->Close();
        ASSERT_TRUE(s.Until([&] { return s.InterstitialReady("0"); }));
        s.ads->ShowInterstitialAds();
        EXPECT_EQ(s.ads->lastInterstitial.shownBy, "0");
    }
}

TEST(AdsMediation, WithoutRemoteConfigurationTheBuiltInOrdersServeAndNetworkZeroIsTheLastResort) {
    Service s({0, 0, 0, 0}, false);
    EXPECT_EQ(s.ads->InterstitialOrder(), (Order{"1", "0"}));
    EXPECT_EQ(s.ads->RewardedOrder(), (Order{"2", "0"}));
    struct Step {
        Order tried;
        const char* preloaded;
    };
    for (const Step& step : {Step{{"1", "0", "0"}, "0"}, Step{{"0", "1", "0"}, "1"}, Step{{"1", "0", "0"}, "0"}}) {
        s.ads->ShowInterstitialAds();
        EXPECT_EQ(s.ads->lastInterstitial.tried, step.tried);
        EXPECT_EQ(s.ads->lastInterstitial.preloaded, step.preloaded);
        EXPECT_EQ(s.ads->lastInterstitial.shownBy, "");
    }
    s.ads->ShowRewardedVideo();
    EXPECT_EQ(s.ads->lastRewarded.tried, (Order{"2", "0", "0"}));
    EXPECT_EQ(s.ads->lastRewarded.preloaded, "0");
    EXPECT_EQ(s.ads->Screen()->Current(), nullptr);  // nothing could be shown, and nothing was
}

TEST(AdsMediation, ThreeRequestsOverOneZeroThreeStartAtEachInTurnAndPreloadTheNext) {
    Service s;
    s.Remote(R"({"step_show_ads_new": "1,0,3", "step_show_gift_new": "2,0"})");
    ASSERT_TRUE(
        s.Until([&] { return s.InterstitialReady("1") && s.InterstitialReady("0") && s.InterstitialReady("3"); }));
    const char* starts[] = {"1", "0", "3"};
    const char* preloads[] = {"0", "3", "1"};
    for (int i = 0; i < 3; ++i) {
        s.ads->ShowInterstitialAds();
        EXPECT_EQ(s.ads->lastInterstitial.tried, Order{starts[i]});
        EXPECT_EQ(s.ads->lastInterstitial.shownBy, starts[i]);
        EXPECT_EQ(s.ads->lastInterstitial.preloaded, preloads[i]);
    }
    EXPECT_EQ(s.ads->countInitialization, 0);
    EXPECT_EQ(s.ads->shownInterstitial, 3);
}

TEST(AdsMediation, OddRemoteOrdersAreTakenLetterForLetter) {
    struct Case {
        const char* node;
        Order order;
        std::vector<Order> tried;  ///< per request, nothing having an advertisement ready
    };
    const Case cases[] = {
        // A number 3 alone: every request tries network 3, then network 0, and preloads 3.
        {R"({"step_show_ads_new": 3, "step_show_gift_new": "2"})", {"3"}, {{"3", "0"}, {"3", "0"}}},
        // A blank after the comma: " 1" names no network.
        {R"({"step_show_ads_new": "0, 1", "step_show_gift_new": "2"})",
         {"0", " 1"},
         {{"0", " 1", "0"}, {" 1", "0", "0"}}},
        // An empty text is one empty entry, which names no network either.
        {R"({"step_show_ads_new": "", "step_show_gift_new": "2"})", {""}, {{"", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        Service s({0, 1, 0, 0});  // network 1 could serve, but no entry names it
        s.Remote(c.node);
        EXPECT_EQ(RemoteConfigManager::Instance()->arrStringFull, c.order);
        ASSERT_TRUE(s.Until([&] { return s.InterstitialReady("1"); }));
        for (const Order& tried : c.tried) {
            s.ads->ShowInterstitialAds();
            EXPECT_EQ(s.ads->lastInterstitial.tried, tried);
            EXPECT_EQ(s.ads->lastInterstitial.preloaded, c.order[static_cast<size_t>(s.ads->countInitialization)]);
        }
        EXPECT_EQ(s.ads->shownInterstitial, 0);
    }
}

TEST(AdsMediation, AnOrderThatShrinksBelowTheCounterStartsInsideTheNewOne) {
    Service s({0, 0, 0, 0});
    s.Remote(R"({"step_show_ads_new": "1,0,3", "step_show_gift_new": "2"})");
    s.ads->ShowInterstitialAds();
    s.ads->ShowInterstitialAds();
    ASSERT_EQ(s.ads->countInitialization, 2);
    s.Remote(R"({"step_show_ads_new": "3,2", "step_show_gift_new": "2"})");
    s.ads->ShowInterstitialAds();
    EXPECT_EQ(s.ads->lastInterstitial.tried, (Order{"3", "2", "0"}));
    EXPECT_EQ(s.ads->lastInterstitial.preloaded, "2");
    EXPECT_EQ(s.ads->countInitialization, 1);
}

TEST(AdsMediation, ARemoteValueMissingAKeyStopsTheUpdateThere) {
    Service s;
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    s.Remote(R"({"step_show_ads_new": "3", "other": 1})");
    EXPECT_EQ(remote->arrStringFull, Order{"3"});
    EXPECT_EQ(remote->arrStringReward, (Order{"2", "0"}));
    s.Remote(R"({"step_show_gift_new": "0"})");
    EXPECT_EQ(remote->arrStringFull, Order{"3"});
    EXPECT_EQ(remote->arrStringReward, (Order{"2", "0"}));
    s.Remote(R"(["not", "a", "map"])");
    EXPECT_EQ(remote->arrStringFull, Order{"3"});
}

TEST(AdsMediation, ClosingANetworkZeroInterstitialLoadsTheNextAtOnce) {
    Service s({1, 0, 0, 0});
    s.Remote(R"({"step_show_ads_new": "0", "step_show_gift_new": "2"})");
    ASSERT_TRUE(s.Until([&] { return s.InterstitialReady("0"); }));
    s.ads->ShowInterstitialAds();
    ASSERT_EQ(s.ads->lastInterstitial.shownBy, "0");
    s.ads->ShowInterstitialAds();  // the one on the screen is spent: nothing else to show
    EXPECT_EQ(s.ads->lastInterstitial.shownBy, "");
    s.ads->Screen()->Close();
    // No request comes between: the close itself frees the old one and loads the next.
    ASSERT_TRUE(s.Until([&] { return s.InterstitialReady("0"); }));
    s.ads->ShowInterstitialAds();
    EXPECT_EQ(s.ads->lastInterstitial.shownBy, "0");
}

TEST(AdsMediation, ANetworkOneBannerThatFailsFallsBackToNetworkZeros) {
    Service s({1, 0, 1, 1});
    ASSERT_TRUE(s.Until([&] { return s.ads->Screen()->VisibleBanner() != nullptr; }));
    EXPECT_EQ(s.ads->theAdsNetwork1->adView, nullptr);
    EXPECT_TRUE(Logged("=== Banner ZQ ERR: No fill"));
    EXPECT_EQ(s.ads->Screen()->VisibleBanner()->network, 0);  // it obeyed the wish when it arrived
    EXPECT_EQ(s.ads->shownBanner, 1);
    s.ads->HideBanner();
    EXPECT_EQ(s.ads->Screen()->VisibleBanner(), nullptr);
    s.ads->ShowBanner();
    ASSERT_NE(s.ads->Screen()->VisibleBanner(), nullptr);
    EXPECT_EQ(s.ads->Screen()->VisibleBanner()->network, 0);
    EXPECT_EQ(s.ads->shownBanner, 2);
}

TEST(AdsMediation, ABannerThatArrivesWhileUnwantedStaysHiddenUntilAsked) {
    Service s({1, 1, 1, 1}, true, 0.1);
    s.ads->HideBanner();  // before network 1's banner has loaded
    s.Settle(0.3);
    ASSERT_NE(s.ads->theAdsNetwork1->adView, nullptr);
    EXPECT_EQ(s.ads->Screen()->VisibleBanner(), nullptr);
    EXPECT_EQ(s.ads->shownBanner, 0);
    s.ads->ShowBanner();
    ASSERT_NE(s.ads->Screen()->VisibleBanner(), nullptr);
    EXPECT_EQ(s.ads->Screen()->VisibleBanner()->network, 1);
}

TEST(AdsMediation, EachNetworkPaysForWhatItCountsAsEarned) {
    enum class Leave { Watched, Skipped };
    struct Case {
        const char* code;
        Leave leave;
        int paid;
    };
    const Case cases[] = {
        {"0", Leave::Watched, 1}, {"0", Leave::Skipped, 0}, {"1", Leave::Skipped, 1},  // network 1 pays on close
        {"2", Leave::Watched, 1}, {"2", Leave::Skipped, 0}, {"3", Leave::Watched, 1}, {"3", Leave::Skipped, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.leave == Leave::Watched ? " watched" : " skipped"));
        Service s;
        std::string node = R"({"step_show_ads_new": "1", "step_show_gift_new": ")" + std::string(c.code) + "\"}";
        s.Remote(node.c_str());
        if (std::string(c.code) == "1") {
            s.ads->theAdsNetwork1->idReward = "rivetrun-zq-gift";  // its built-in placement is empty
            s.ads->theAdsNetwork1->RequestRewardAD();
        }
        ASSERT_TRUE(s.Until([&] { return s.RewardedReady(c.code); }));
        VideoWatcher* shop = s.Taker("Shop");
        shop->Take();
        s.ads->ShowRewardedVideo();
        ASSERT_EQ(s.ads->lastRewarded.shownBy, c.code);
        ads::TestAdsOverlay* overlay = s.t.world.Find("Ads/TestAds")->GetComponent<ads::TestAdsOverlay>();
        if (c.leave == Leave::Watched) {
            s.Frames(70);  // a one-second video
            overlay->Close();
        } else {
            s.Frames(5);
            if (s.ads->Screen()->Current()->video) {
                overlay->Skip();
            } else {
                overlay->Close();
            }
        }
        EXPECT_EQ(s.ads->Screen()->Current(), nullptr);
        s.Settle();
        EXPECT_EQ(shop->paid, c.paid);
        EXPECT_EQ(s.ads->rewardsPaid, c.paid);
        // Whatever the viewer did, the network gets ready for the next one.
        EXPECT_TRUE(s.Until([&] { return s.RewardedReady(c.code); }));
    }
}

TEST(AdsMediation, AnEmptyRewardedPlacementOnNetworkOneIsPassedOver) {
    Service s;
    s.Remote(R"({"step_show_ads_new": "1", "step_show_gift_new": "1,0"})");
    ASSERT_TRUE(s.Until([&] { return s.RewardedReady("0"); }));
    s.ads->theAdsNetwork1->RequestRewardAD();
    ASSERT_TRUE(s.Until([&] { return Logged("=== Banner ZQ Gift: no ad-unit or placement identifier is set"); }));
    s.ads->ShowRewardedVideo();
    EXPECT_EQ(s.ads->lastRewarded.tried, (Order{"1", "0"}));
    EXPECT_EQ(s.ads->lastRewarded.shownBy, "0");
}

// A reward belongs to the handler that was set when its video was shown: the shop's
// video, finished after a level set the slot, pays the shop and not the level.
TEST(AdsMediation, ARewardPaysTheHandlerSetWhenItsVideoWasShown) {
    Service s;
    ASSERT_TRUE(s.Until([&] { return s.RewardedReady("2"); }));
    VideoWatcher* shop = s.Taker("Shop");
    VideoWatcher* level = s.Taker("Level");
    shop->Take();
    s.ads->ShowRewardedVideo();
    ASSERT_EQ(s.ads->lastRewarded.shownBy, "2");
    level->Take();
    s.Frames(70);
    s.ads->Screen()->Close();
    s.Settle();
    EXPECT_EQ(shop->paid, 1);
    EXPECT_EQ(level->paid, 0);
}

TEST(AdsMediation, AFullScreenAdvertisementHoldsTheGamesInputAndTakesPointerKeysAndPad) {
    Service s({1, 0, 0, 0});
    s.Remote(R"({"step_show_ads_new": "0", "step_show_gift_new": "0"})");
    ASSERT_TRUE(s.Until([&] { return s.InterstitialReady("0") && s.RewardedReady("0"); }));
    host::Input::SetKey(host::Key::Right, true);
    EXPECT_TRUE(host::Input::GetKey(host::Key::Right));
    s.ads->ShowInterstitialAds();
    s.Frames(1);
    EXPECT_TRUE(host::Input::Held());
    EXPECT_FALSE(host::Input::GetKey(host::Key::Right));  // the game let go of it

    // The close button takes pointers; everything else on the screen is covered.
    host::UiButton* close = s.t.world.Find("Ads/TestAds/AdScreen/AdCard/AdClose")->GetComponent<host::UiButton>();
    host::ScreenRect r = close->TouchRect();
    EXPECT_EQ(host::UiInput::HitTest(r.x + r.w / 2, r.y + r.h / 2), close);
    EXPECT_EQ(host::UiInput::HitTest(5.0f, 5.0f), nullptr);
    host::UiInput::PointerDown(-1, r.x + r.w / 2, r.y + r.h / 2);
    host::UiInput::PointerUp(-1, r.x + r.w / 2, r.y + r.h / 2);
    s.Frames(1);
    EXPECT_EQ(s.ads->Screen()->Current(), nullptr);
    EXPECT_FALSE(host::Input::Held());
    EXPECT_TRUE(host::Input::GetKey(host::Key::Right));  // still down: the game has it back

    // A video: escape (the pad's start) skips it; space (the pad's bottom button) does not.
    s.ads->ShowRewardedVideo();
    ASSERT_EQ(s.ads->lastRewarded.shownBy, "0");
    s.Frames(1);
    host::Input::BeginFrame();
    host::Input::SetKey(host::Key::Space, true);
    s.t.world.Frame(1.0 / 60.0);
    EXPECT_NE(s.ads->Screen()->Current(), nullptr);
    host::Input::SetKey(host::Key::Space, false);
    host::Input::BeginFrame();
    host::Input::SetKey(host::Key::Escape, true);
    s.t.world.Frame(1.0 / 60.0);
    EXPECT_EQ(s.ads->Screen()->Current(), nullptr);
    host::Input::ReleaseAll();
}

}  // namespace
