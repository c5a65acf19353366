// What network "1"'s SDK offers: banner views placed by a vertical offset, and
// interstitials of a placement (its rewarded advertisement is an interstitial of the
// rewarded placement). Each object is registered with a host scene object. Events may
// arrive on any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace host {
class GameObject;
}

namespace ads::sdk1 {

struct BannerCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed;
    std::function<void()> impression;
    std::function<void()> click;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void SetHost(host::GameObject* hostObject) = 0;
    virtual void SetCallbacks(BannerCallbacks callbacks) = 0;
    virtual void Load() = 0;
    virtual void ShowAtBottom() = 0;
    /// Places the view this far below its normal place; 1000 puts it off the screen.
    virtual void SetVerticalOffset(double offset) = 0;
    virtual void SetAutoRefresh(bool on) = 0;
    /// Frees the view; no callback arrives afterwards.
    virtual void Dispose() = 0;
};

struct InterstitialCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed;
    std::function<void()> impression;
    std::function<void()> click;
    std::function<void()> closed;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void SetHost(host::GameObject* hostObject) = 0;
    virtual void SetCallbacks(InterstitialCallbacks callbacks) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Dispose() = 0;
};

class Sdk {
  public:
    virtual ~Sdk() = default;
    /// A banner view `heightUnits` high (the network's sizes are 50 and 90).
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& placementId, int heightUnits) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& placementId) = 0;
};

}  // namespace ads::sdk1
