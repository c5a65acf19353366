// The test-ads implementations of the four network SDKs and the logging social SDK.
//
// No advertising network serves this desktop build, so each SDK interface has a
// stand-in that behaves like the real SDK in its test mode: loads take the configured
// time, fill and failure (with the configured error text) follow the per-network
// settings, and what is shown is drawn by the game as a clearly labelled test
// advertisement (TestAdsScreen, TestAdsOverlay). A phone build puts the real SDKs
// behind the same interfaces.
//
// In a window the stand-ins report from a thread of their own after wall-clock delays,
// as a real SDK does. Headless runs and tests must replay frame for frame, so there they
// keep the game's time instead: delays count on the host's real-time clock (exactly one
// frame length per headless frame), and their work runs at one point of the frame, when
// the ad service calls `runDue`. Either way their events reach the adapters through the
// same main-loop queue.
#pragma once

#include <functional>
#include <memory>

#include "ads/AdsSettings.h"
#include "ads/Network0Sdk.h"
#include "ads/Network1Sdk.h"
#include "ads/Network2Sdk.h"
#include "ads/Network3Sdk.h"
#include "ads/SocialSdk.h"
#include "ads/TestAdsScreen.h"

namespace ads {

/// The clock, the work queue, the fill draws and the screen the test networks share.
class TestAdsRuntime;

/// Where the test SDKs keep time and do their work.
enum class TestAdsClock {
    Wall,  ///< their own thread, wall-clock delays (a window)
    Game,  ///< the main loop, delays on the host's real-time clock (headless runs, tests)
};

/// The clock this process should give the test SDKs: the wall clock in a window run,
/// the game's clock in a headless run, outside a run (tests) and in a browser page.
TestAdsClock TestAdsClockOfThisRun();

struct TestAdsSdks {
    std::unique_ptr<sdk0::MobileAds> network0;
    std::unique_ptr<sdk1::Sdk> network1;
    std::unique_ptr<sdk2::Advertisement> network2;
    std::unique_ptr<sdk3::Sdk> network3;
    std::unique_ptr<SocialSdk> social;
    std::shared_ptr<TestAdsScreen> screen;
    /// On the game's clock: runs the SDKs' work that is due by now (the ad service calls it
    /// once a frame, before it hands their events to the adapters). Empty on the wall clock.
    std::function<void()> runDue;
};

/// Builds the test-ads SDKs with the settings' behaviour per network.
TestAdsSdks MakeTestAdsSdks(const AdsSettings& settings, TestAdsClock clock = TestAdsClockOfThisRun());

/// The social SDK of this build: it writes what it is asked to do to the diagnostic log.
class LoggingSocialSdk final : public SocialSdk {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;

  private:
    bool initialized_ = false;
};

}  // namespace ads
