// What network "0"'s SDK offers: banner views, interstitial objects that are created,
// loaded, shown and destroyed, and one rewarded-video object shared by the whole app.
// Events may arrive on any thread; handlers are set as a whole and cleared at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ads::sdk0 {

/// A load request; the game asks for no targeting of any kind.
struct AdRequest {};

struct AdSize {
    int width = 320;  ///< density-independent pixels
    int height = 50;
    static AdSize Banner() { return {}; }
};

enum class AdPosition { Bottom };

struct AdHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void SetHandlers(AdHandlers handlers) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Frees the banner; no event arrives afterwards.
    virtual void Destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void SetHandlers(AdHandlers handlers) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

struct RewardHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    /// The viewer watched enough to earn the reward.
    std::function<void(const Reward& reward)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;
    /// Empty handlers detach what was attached.
    virtual void SetHandlers(RewardHandlers handlers) = 0;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class MobileAds {
  public:
    virtual ~MobileAds() = default;
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    /// The one rewarded-video object of the app.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};

}  // namespace ads::sdk0
