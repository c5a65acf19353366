// The test-ads implementations of the four network SDKs and the logging social SDK.
//
// No advertising network serves this desktop build, so each SDK interface has a
// stand-in that behaves like the real SDK in its test mode: loads take the configured
// time and report from the SDK's own thread, fill and failure (with the configured
// error text) follow the per-network settings, and what is shown is drawn by the game
// as a clearly labelled test advertisement (TestAdsScreen, TestAdsOverlay). A phone
// build puts the real SDKs behind the same interfaces.
#pragma once

#include <memory>

#include "ads/AdsSettings.h"
#include "ads/Network0Sdk.h"
#include "ads/Network1Sdk.h"
#include "ads/Network2Sdk.h"
#include "ads/Network3Sdk.h"
#include "ads/SocialSdk.h"
#include "ads/TestAdsScreen.h"

namespace ads {

/// The load thread, the fill draws and the screen the test networks share.
class TestAdsRuntime;

struct TestAdsSdks {
    std::unique_ptr<sdk0::MobileAds> network0;
    std::unique_ptr<sdk1::Sdk> network1;
    std::unique_ptr<sdk2::Advertisement> network2;
    std::unique_ptr<sdk3::Sdk> network3;
    std::unique_ptr<SocialSdk> social;
    std::shared_ptr<TestAdsScreen> screen;
};

/// Builds the test-ads SDKs with the settings' behaviour per network.
TestAdsSdks MakeTestAdsSdks(const AdsSettings& settings);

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
